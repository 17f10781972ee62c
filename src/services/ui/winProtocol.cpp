/*
 * Keeps at most one log window and writes into its read-only field. AddLine gets the window
 * through Instance, which creates and shows one when the guarded pointer is empty, so callers need
 * no set-up call first.
 */
#include "services/ui/winProtocol.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>

namespace {
// Turns null by itself when the window is destroyed, so Instance makes a new one instead of using
// a dangling pointer.
QPointer<winProtocol> openWindow;
}

winProtocol::winProtocol()
    : mContent(new QWidget(this))
    , mLayout(mContent, {{"txtProtocol", ControlKind::TextArea, -1, -1, 676, 458}})
{
    setCentralWidget(mContent);
    mLayout.Build();
    mTxtProtocol = mLayout.Control<QPlainTextEdit>("txtProtocol");
    SetTitle(QStringLiteral("Protocol"));
    setMinimumSize(WithMenuBar(QSize(64, 64)));
    setMaximumSize(32000, 32000);
    resize(WithMenuBar(QSize(674, 456)));
    // Must follow resize: rect() supplies the half size that centres the window. Without a screen
    // the position is left alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    txtProtocol()->setReadOnly(true);
    txtProtocol()->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtProtocol()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtProtocol()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtProtocol()->setAttribute(Qt::WA_MacShowFocusRect, false);
}

winProtocol* winProtocol::Instance()
{
    if (!openWindow) {
        openWindow = new winProtocol;
        openWindow->show();
    }
    return openWindow;
}

void winProtocol::AddLine(const QString& text)
{
    QPlainTextEdit* field = Instance()->txtProtocol();
    // A separate cursor writes through the document, which the field's read-only state does not
    // block.
    QTextCursor end(field->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString(text).replace(u'\r', u'\n') + u'\n');
}

// The field stays one pixel larger than the content on every side, so its border lies outside.
void winProtocol::FitField()
{
    const QSize content = mContent->size();
    txtProtocol()->setGeometry(-1, -1, content.width() + 2, content.height() + 2);
}
