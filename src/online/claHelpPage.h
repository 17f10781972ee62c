#pragma once

#include <QUrl>
#include <QWebEnginePage>

#include <functional>

// The page of the help viewer. It loads the program's own loading page, the online help (any
// web address equal to the help address up to its "?") and reloads; other web addresses go to
// the user's browser; every other scheme (file, data, javascript ...) is refused. A request
// for a new window loads in this page.
class claHelpPage : public QWebEnginePage
{
    Q_OBJECT
public:
    enum class Decision { Load, Browser, Refuse };

    claHelpPage(const QString& helpAddress, QObject* parent);

    // What becomes of a navigation of the main frame to url.
    static Decision Decide(const QUrl& url, const QString& helpAddress);
    // Loads the loading page's text with base as the folder of its relative references.
    void LoadOwnPage(const QString& html, const QUrl& base);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    QString mHelpAddress;
    bool mOwnPagePending = false;
};
