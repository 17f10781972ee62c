#pragma once

#include <QObject>
#include <QUrl>

class claWebView;

// How the help viewer goes from page to page. It loads the program's own loading page, the
// online help (any web address equal to the help address up to its "?") and reloads; other web
// addresses go to the user's browser; every other scheme (file, data, javascript ...) is
// refused. A request for a new window loads in the same viewer.
class claHelpPage : public QObject
{
    Q_OBJECT
public:
    enum class Decision { Load, Browser, Refuse };

    // Answers the questions of view, which owns it.
    claHelpPage(const QString& helpAddress, claWebView* view);

    // What becomes of a navigation of the main frame to url.
    static Decision Decide(const QUrl& url, const QString& helpAddress);
    // Loads the loading page's text with base as the folder of its relative references.
    void LoadOwnPage(const QString& html, const QUrl& base);

private:
    bool AcceptNavigation(const QUrl& url, bool isReload, bool isMainFrame);

    claWebView* mView;
    QString mHelpAddress;
    bool mOwnPagePending = false;
};
