/*
 * Draws text with claFont into a small image and checks single pixels. The fixture stores family,
 * colour and size in the font's bag, SetGraphics carries them over to a painter, and DrawString
 * then draws the text with a selection, a caret or a mask. SetGraphics has to come before any
 * measuring, because the expected positions are computed from the painter's font. The painters are
 * ended before their pixels are read.
 */
#include "FontTestSupport.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QtMath>
#include <gtest/gtest.h>

namespace {

// Differs from the white background and the black caret, so the ink can be told apart by colour.
const QColor textColor(200, 0, 0);
constexpr int x = 10;
constexpr int top = 6;
// Counted from top, so the baseline lies at 6 + 20 = 26 and leaves 14 rows of the image for
// descenders.
constexpr int baselineOffset = 20;

// The members are built in the order of their declaration: the installed families are replaced
// first, and the project exists before the font that points to it. The destructor of
// InstalledFonts puts the real families back.
class claFontDrawTest : public testing::Test
{
protected:
    claFontDrawTest()
        : installed({"DejaVu Sans"})
        , image(240, 40, QImage::Format_RGB32)
        , font(NewFont(&project))
    {
        image.fill(Qt::white);
        // A group's own value counts only while its switch is on.
        for (const char* key : {"FontEnabled", "ColorEnabled", "SizeEnabled"})
            font->Dyn->SetValue(key, true);
        // The first family is not among the installed ones, so the second has to be chosen.
        font->Dyn->SetValue("Font", "Lucida Grande\rDejaVu Sans\rsans-serif");
        font->Dyn->SetValue("Color", textColor);
        font->Dyn->SetValue("Size", 18);
    }

    // Right edge of text drawn from x, as the font rounds it.
    int RightOf(const QPainter& g, const QString& text) const
    {
        // Only the advance is rounded, and it is measured for the painter's device, so it matches
        // what is drawn there.
        return x + qRound(QFontMetricsF(g.font(), g.device()).horizontalAdvance(text));
    }

    QColor Pixel(int px, int py) const { return image.pixelColor(px, py); }

    InstalledFonts installed;
    claProject project;
    QImage image;
    std::shared_ptr<claFont> font;
};

const QColor highlight()
{
    // QColor compares the colour model too, so the palette colour is brought to RGB before it is
    // compared with a pixel.
    return QGuiApplication::palette().color(QPalette::Highlight).toRgb();
}

}

TEST_F(claFontDrawTest, SetGraphicsTakesEffectiveValues)
{
    QPainter g(&image);
    font->Dyn->SetValue("StyleEnabled", true);
    font->Dyn->SetValue("Italic", true);
    font->SetGraphics(g);
    EXPECT_EQ(g.font().family(), "DejaVu Sans");
    EXPECT_EQ(g.font().pixelSize(), 18);
    EXPECT_FALSE(g.font().bold());
    EXPECT_TRUE(g.font().italic());
    EXPECT_FALSE(g.font().underline());
    EXPECT_EQ(g.pen().color(), textColor);

    // With no installed family in the list, the generic family takes over.
    font->Dyn->SetValue("Font", "Lucida Grande");
    font->SetGraphics(g);
    EXPECT_EQ(g.font().family(), "sans-serif") << "no family of the list is available";
}

TEST_F(claFontDrawTest, SelectionIsHighlightedOnePixelWiderThanItsText)
{
    struct Case {
        int start;
        int length;
        QString before;
        QString selected;
    };
    // The last two cases reach outside the text and are clipped: start -2 with length 3 covers
    // only index 0, "H", and start 3 with length 9 leaves "lo".
    const Case cases[] = {
        {1, 2, "H", "el"},
        {0, 5, "", "Hello"},
        {-2, 3, "", "H"},
        {3, 9, "Hel", "lo"},
    };
    for (const Case& c : cases) {
        image.fill(Qt::white);
        QPainter g(&image);
        font->SetGraphics(g);
        const int left = RightOf(g, c.before);
        // RightOf already includes x, so it is subtracted once. For the first case this is left
        // plus the width of "el".
        const int right = left + RightOf(g, c.selected) - x;
        const int bottom = top + baselineOffset + qCeil(QFontMetricsF(g.font(), g.device()).descent());
        font->DrawString(g, "Hello", x, top, baselineOffset, nullptr, true, c.start, c.length);
        g.end();

        SCOPED_TRACE(c.selected.toStdString());
        // The right column is included; it is the one pixel by which the highlight exceeds the
        // text.
        for (int column = left; column <= right; ++column) {
            EXPECT_EQ(Pixel(column, top), highlight()) << column;
            EXPECT_EQ(Pixel(column, top + 1), highlight()) << column;
            EXPECT_EQ(Pixel(column, top - 1), QColor(Qt::white)) << column;
            EXPECT_EQ(Pixel(column, bottom - 1), highlight()) << "down to the descenders " << column;
            EXPECT_NE(Pixel(column, bottom), highlight()) << column;
        }
        EXPECT_EQ(Pixel(left - 1, top), QColor(Qt::white)) << "no caret beside a selection";
        EXPECT_EQ(Pixel(right + 1, top), QColor(Qt::white));
        // Counts only pixels of the exact text colour, as smoothed glyph edges blend with the
        // highlight.
        int textPixels = 0;
        for (int column = left; column <= right; ++column) {
            for (int row = top; row < top + baselineOffset; ++row)
                textPixels += Pixel(column, row) == textColor;
        }
        EXPECT_GT(textPixels, 5) << "the selected part is drawn over the highlight";
    }
}

TEST_F(claFontDrawTest, CaretStandsBeforeTheCharacterAtTheSelectionStart)
{
    QPainter g(&image);
    font->SetGraphics(g);
    const int caret = RightOf(g, "He");
    const int bottom = top + baselineOffset + qCeil(QFontMetricsF(g.font(), g.device()).descent());
    // Without a descent, the check at bottom - 1 would not show that the caret goes below the
    // baseline.
    ASSERT_GT(bottom, top + baselineOffset);
    font->DrawString(g, "Hello", x, top, baselineOffset, nullptr, true, 2, 0);
    // The caret is black, but the painter must have the text colour again for whatever is drawn
    // next.
    EXPECT_EQ(g.pen().color(), textColor);
    g.end();
    EXPECT_EQ(Pixel(caret, top), QColor(Qt::black));
    EXPECT_EQ(Pixel(caret, bottom - 1), QColor(Qt::black));
    EXPECT_EQ(Pixel(caret, top - 1), QColor(Qt::white));
    EXPECT_EQ(Pixel(caret, bottom), QColor(Qt::white));
}

TEST_F(claFontDrawTest, NoCaretAtTheEndOfTheRun)
{
    QPainter g(&image);
    font->SetGraphics(g);
    const int end = RightOf(g, "Hello");
    // Start 5 is behind the last of the five characters, so there is none for the caret to stand
    // before.
    font->DrawString(g, "Hello", x, top, baselineOffset, nullptr, true, 5, 0);
    g.end();
    for (int row = top; row < top + baselineOffset; ++row)
        EXPECT_EQ(Pixel(end, row), QColor(Qt::white)) << row;
}

TEST_F(claFontDrawTest, MaskShowsTheGlyphsOfASolidColourRectangle)
{
    // Has the size of the image, so the same coordinates hold on both.
    QImage maskImage(image.size(), QImage::Format_RGB32);
    maskImage.fill(Qt::white);
    QPainter g(&image);
    QPainter mask(&maskImage);
    font->SetGraphics(g);
    font->SetGraphics(mask);
    const int right = RightOf(g, "Mask");
    font->DrawString(g, "Mask", x, top, baselineOffset, &mask, false, 0, 0);
    g.end();
    mask.end();

    // The rectangle begins one font size above the baseline: 6 + 20 - 18 = 8. It reaches down to
    // the bottom edge of the image.
    const int rectangleTop = top + baselineOffset - 18;
    for (int column = x; column < right; ++column) {
        for (int row = rectangleTop; row < image.height(); ++row)
            ASSERT_EQ(Pixel(column, row), textColor) << column << "," << row;
        EXPECT_EQ(Pixel(column, rectangleTop - 1), QColor(Qt::white));
    }
    EXPECT_EQ(Pixel(x - 1, rectangleTop), QColor(Qt::white));
    EXPECT_EQ(Pixel(right, rectangleTop), QColor(Qt::white));
    int black = 0;
    for (int column = 0; column < maskImage.width(); ++column) {
        for (int row = 0; row < maskImage.height(); ++row) {
            const QColor c = maskImage.pixelColor(column, row);
            // Subpixel smoothing would leave coloured edges on the glyphs, so equal channels show
            // that the mask holds only shades of grey.
            ASSERT_TRUE(c.red() == c.green() && c.green() == c.blue()) << "only black ink on the mask";
            black += c == QColor(Qt::black);
            if (column < x || column > right)
                ASSERT_EQ(c, QColor(Qt::white));
        }
    }
    EXPECT_GT(black, 20);
}
