#include "platform/ShapedText.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStaticText>
#include <QThread>

ShapedText::ShapedText() = default;
ShapedText::~ShapedText() = default;
ShapedText::ShapedText(const ShapedText&) {}
ShapedText::ShapedText(ShapedText&&) noexcept = default;
ShapedText& ShapedText::operator=(ShapedText&&) noexcept = default;

ShapedText& ShapedText::operator=(const ShapedText&)
{
    mShaped.reset();
    return *this;
}

void ShapedText::Forget()
{
    mShaped.reset();
}

namespace {

bool OnMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

}

void ShapedText::Draw(QPainter& g, const QString& text, QPoint baseline, qreal ascent)
{
    // A kept shape draws its underline otherwise, and is shaped anew for every other scale. It
    // holds fonts of the thread that shaped it: only the main thread, which paints, keeps one.
    if (g.font().underline() || g.deviceTransform().type() > QTransform::TxTranslate || !OnMainThread()) {
        g.drawText(baseline, text);
        return;
    }
    if (!mShaped || mShaped->text() != text) {
        mShaped = std::make_unique<QStaticText>(text);
        // Else a text that looks like markup would be drawn as rich text.
        mShaped->setTextFormat(Qt::PlainText);
    }
    // Placed by its top left; a font change shapes it anew.
    g.drawStaticText(QPointF(baseline.x(), baseline.y() - ascent), *mShaped);
}
