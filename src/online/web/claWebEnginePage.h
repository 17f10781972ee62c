#pragma once

#include <QWebEnginePage>

class claWebView;

// The web engine's page of a viewer: it asks the viewer's owner before every navigation and for
// every new window.
class claWebEnginePage : public QWebEnginePage
{
public:
    claWebEnginePage(claWebView& owner, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    claWebView& mOwner;
};
