#include "platform/ClipboardFormats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>
#include <optional>

namespace {

struct Offered
{
    bool Text = false;
    QStringList Formats;
};

struct Kept
{
    QClipboard* Clipboard = nullptr;
    // What the clipboard offered when last asked; none after it may have changed.
    std::optional<Offered> Offer;
};

Kept& Known()
{
    static Kept known;
    return known;
}

// The clipboard, watched for changes. A user who copied in another program comes back to this
// one first, so coming back counts as a change too, should the display server not have told.
QClipboard& Watched()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    Kept& known = Known();
    if (known.Clipboard != clipboard) {
        known = {clipboard, std::nullopt};
        QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] { Known().Offer.reset(); });
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, clipboard, [](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                Known().Offer.reset();
        });
    }
    return *clipboard;
}

}

bool ClipboardFormats::HasTextOr(const QString& format)
{
    QClipboard& clipboard = Watched();
    std::optional<Offered>& offer = Known().Offer;
    if (!offer) {
        const QMimeData* data = clipboard.mimeData();
        offer = data ? Offered{data->hasText(), data->formats()} : Offered{};
    }
    return offer->Text || offer->Formats.contains(format);
}
