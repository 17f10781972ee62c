/*
 * Opens web addresses in the browser, for a chosen menu entry as well as for direct callers of
 * ShowURL, through one shared opener.
 */
#include "online/claInternetMenuItem.h"

#include "online/claOnlineServices.h"
#include "services/Pictures.h"

#include <QDesktopServices>
#include <QPixmap>
#include <QUrl>

namespace {

claInternetMenuItem::BrowserOpener& Opener()
{
    // Created on first use and handed out by reference, so SetBrowserOpener replaces it for all
    // entries at once.
    static claInternetMenuItem::BrowserOpener opener = [](const QUrl& address) { QDesktopServices::openUrl(address); };
    return opener;
}

} // namespace

claInternetMenuItem::claInternetMenuItem(const QString& caption, const QString& tag, QObject* parent)
    : QAction(caption, parent)
    , mTag(tag)
{
    if (const ResourceFile::Picture icon = picIconFavorit())
        setIcon(QIcon(QPixmap::fromImage(*icon)));
    connect(this, &QAction::triggered, this, [this] { ShowURL(mTag); });
}

void claInternetMenuItem::SetBrowserOpener(BrowserOpener opener)
{
    // The opener must be callable: ShowURL calls it without a check.
    Opener() = std::move(opener);
}

void claInternetMenuItem::ShowURL(const QString& address)
{
    // The browser gets web addresses only, never a local file or a program's scheme.
    const QUrl url(address);
    if (claOnlineServices::IsWebAddress(url))
        Opener()(url);
}
