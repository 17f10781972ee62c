#pragma once

#include <QPoint>
#include <QString>
#include <memory>

class QPainter;
class QStaticText;

// A text shaped for drawing once and kept so: drawing it again in the same font, at any
// whole-pixel offset, shapes nothing, which is most of what drawing a word costs. It draws
// exactly what QPainter::drawText draws; where that would not hold (an underline, a painter
// that scales or turns) and off the main thread, it draws with drawText.
class ShapedText
{
public:
    ShapedText();
    ~ShapedText();
    // A copy starts unshaped: copies are seldom drawn, and no two threads then share one.
    ShapedText(const ShapedText&);
    ShapedText& operator=(const ShapedText&);
    ShapedText(ShapedText&&) noexcept;
    ShapedText& operator=(ShapedText&&) noexcept;

    // Draws text with its baseline's left end at baseline, in g's font and pen; ascent is that
    // font's ascent on g's device.
    void Draw(QPainter& g, const QString& text, QPoint baseline, qreal ascent);
    // Whether a shape is kept for the next drawing.
    bool Kept() const { return mShaped != nullptr; }
    // Drops the shape kept: the next drawing shapes the text again.
    void Forget();

private:
    std::unique_ptr<QStaticText> mShaped;
};
