#include "online/claHelpPage.h"

#include "online/claInternetMenuItem.h"
#include "online/claOnlineServices.h"

claHelpPage::claHelpPage(const QString& helpAddress, QObject* parent)
    : QWebEnginePage(parent)
    , mHelpAddress(helpAddress)
{
}

claHelpPage::Decision claHelpPage::Decide(const QUrl& url, const QString& helpAddress)
{
    if (!claOnlineServices::IsWebAddress(url))
        return Decision::Refuse;
    const QString address = url.toString();
    const QString page = address.section(QLatin1Char('?'), 0, 0);
    const QString help = helpAddress.section(QLatin1Char('?'), 0, 0);
    return page.compare(help, Qt::CaseInsensitive) == 0 ? Decision::Load : Decision::Browser;
}

void claHelpPage::LoadOwnPage(const QString& html, const QUrl& base)
{
    mOwnPagePending = true;
    setHtml(html, base);
}

bool claHelpPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (mOwnPagePending) {
        mOwnPagePending = false;
        return true;
    }
    if (type == NavigationTypeReload)
        return true;
    const Decision decision = Decide(url, mHelpAddress);
    if (decision == Decision::Browser && isMainFrame)
        claInternetMenuItem::ShowURL(url.toString());
    return decision == Decision::Load;
}

QWebEnginePage* claHelpPage::createWindow(WebWindowType)
{
    return this;
}
