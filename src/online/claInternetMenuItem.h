#pragma once

#include <QAction>

// One link of the internet submenu: its caption is the link text, its Tag the address, which
// choosing the entry opens in the user's web browser (http and https addresses only).
class claInternetMenuItem : public QAction
{
    Q_OBJECT
public:
    claInternetMenuItem(const QString& caption, const QString& tag, QObject* parent);

    QString Tag() const { return mTag; }

    // Opens an address in the browser; tests replace it.
    using BrowserOpener = std::function<void(const QUrl& address)>;
    static void SetBrowserOpener(BrowserOpener opener);
    static void ShowURL(const QString& address);

private:
    QString mTag;
};
