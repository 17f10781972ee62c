/*
 * Passes the engine's navigation and window requests on to the functions set in the claWebView.
 */
#include "online/web/claWebEnginePage.h"

#include "online/web/claWebView.h"

claWebEnginePage::claWebEnginePage(claWebView& owner, QObject* parent)
    : QWebEnginePage(parent)
    , mOwner(owner)
{
}

bool claWebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (!mOwner.AcceptNavigation)
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    return mOwner.AcceptNavigation(url, type == NavigationTypeReload, isMainFrame);
}

QWebEnginePage* claWebEnginePage::createWindow(WebWindowType)
{
    // Returning this page makes the engine load the new window's content here; null drops the
    // request.
    return mOwner.NewWindow && mOwner.NewWindow() ? this : nullptr;
}
