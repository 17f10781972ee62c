/*
 * Answers the view's navigation questions: Decide sorts an address, and AcceptNavigation applies
 * the result after letting the program's own page and reloads through. A single flag, set by
 * LoadOwnPage and cleared by the next navigation asked about, links the two.
 */
#include "online/claHelpPage.h"

#include "online/claInternetMenuItem.h"
#include "online/claOnlineServices.h"
#include "online/web/claWebView.h"

claHelpPage::claHelpPage(const QString& helpAddress, claWebView* view)
    : QObject(view)
    , mView(view)
    , mHelpAddress(helpAddress)
{
    view->AcceptNavigation = [this](const QUrl& url, bool isReload, bool isMainFrame) {
        return AcceptNavigation(url, isReload, isMainFrame);
    };
    view->NewWindow = [] { return true; };
}

claHelpPage::Decision claHelpPage::Decide(const QUrl& url, const QString& helpAddress)
{
    if (!claOnlineServices::IsWebAddress(url))
        return Decision::Refuse;
    const QString address = url.toString();
    // Only the part before "?" counts, in upper or lower case: "Help?a=1" matches "help?b=2".
    const QString page = address.section(QLatin1Char('?'), 0, 0);
    const QString help = helpAddress.section(QLatin1Char('?'), 0, 0);
    return page.compare(help, Qt::CaseInsensitive) == 0 ? Decision::Load : Decision::Browser;
}

void claHelpPage::LoadOwnPage(const QString& html, const QUrl& base)
{
    // Set before the load, so the navigation it causes finds the flag.
    mOwnPagePending = true;
    mView->LoadHtml(html, base);
}

bool claHelpPage::AcceptNavigation(const QUrl& url, bool isReload, bool isMainFrame)
{
    if (mOwnPagePending) {
        mOwnPagePending = false;
        return true;
    }
    if (isReload)
        return true;
    const Decision decision = Decide(url, mHelpAddress);
    // A foreign address in a frame inside the page is refused without opening the browser.
    if (decision == Decision::Browser && isMainFrame)
        claInternetMenuItem::ShowURL(url.toString());
    return decision == Decision::Load;
}
