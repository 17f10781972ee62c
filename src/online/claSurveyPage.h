#pragma once

#include <QWebEnginePage>

// The page of the survey viewer: web addresses load in place; a request for a new window means
// the survey is done, which ends the survey window.
class claSurveyPage : public QWebEnginePage
{
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

signals:
    void NewWindowRequested();

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
};
