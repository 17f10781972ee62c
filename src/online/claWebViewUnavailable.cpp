/*
 * Fills the viewer's place with one centred label whose translated text carries the given reason.
 */
#include "online/claWebViewUnavailable.h"

#include "services/Multilingual.h"

#include <QLabel>
#include <QVBoxLayout>

claWebViewUnavailable::claWebViewUnavailable(const QString& reason, QWidget* parent)
    : claWebView(parent)
    , mMessage(new QLabel(Multilingual::GetString(QStringLiteral("WebViewerUnavailable"), reason), this))
{
    // Plain text keeps a reason that contains characters such as "<" from being read as markup.
    mMessage->setTextFormat(Qt::PlainText);
    mMessage->setWordWrap(true);
    mMessage->setAlignment(Qt::AlignCenter);
    mMessage->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(mMessage);
}

QString claWebViewUnavailable::Message() const
{
    return mMessage->text();
}
