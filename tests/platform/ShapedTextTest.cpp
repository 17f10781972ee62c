#include "platform/ShapedText.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <thread>

namespace {

QFont FontOf(int pixels, bool bold = false, bool underline = false)
{
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

// What drawing text with its baseline at (7, 50) leaves on a white image: through shaped when
// given, else through drawText.
QImage Drawn(const QFont& font, const QTransform& transform, const QString& text, ShapedText* shaped)
{
    QImage image(240, 90, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter g(&image);
    g.setTransform(transform);
    g.setFont(font);
    g.setPen(QColor(20, 40, 160));
    const QPoint baseline(7, 50);
    if (shaped)
        shaped->Draw(g, text, baseline, QFontMetricsF(font, g.device()).ascent());
    else
        g.drawText(baseline, text);
    return image;
}

// One shaped text drawn again and again, as a word is at every paint, while its text, font and
// painter change: each drawing is drawText's, pixel for pixel.
TEST(ShapedTextTest, DrawsWhatDrawTextDrawsWhateverChangedSinceTheLastDrawing)
{
    const QString word = QStringLiteral("gypsy ");
    const struct
    {
        const char* what;
        QFont font;
        QTransform transform;
        QString text;
    } drawings[] = {
        {"a word", FontOf(13), {}, word},
        {"the same word again", FontOf(13), {}, word},
        {"moved by whole pixels", FontOf(13), QTransform::fromTranslate(5, 3), word},
        {"another text", FontOf(13), {}, QStringLiteral("quip\tjog\r")},
        {"another font", FontOf(22, true), {}, QStringLiteral("quip\tjog\r")},
        {"a text that reads as markup", FontOf(22, true), {}, QStringLiteral("<b>x</b>&amp; ")},
        {"underlined", FontOf(13, true, true), {}, word},
        {"scaled", FontOf(16), QTransform::fromScale(0.75, 0.75), word},
        {"turned", FontOf(13), QTransform().rotate(10), word},
        {"plain again", FontOf(13), {}, word},
    };
    ShapedText shaped;
    for (const auto& [what, font, transform, text] : drawings) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(Drawn(font, transform, text, &shaped) == Drawn(font, transform, text, nullptr));
    }
}

// An undo step copies every word of a run: the copies keep no shape of the original's, and draw
// as it does once they shape their own.
TEST(ShapedTextTest, ACopyStartsUnshapedAndDrawsAsTheOriginal)
{
    ShapedText shaped;
    const QString word = QStringLiteral("quip ");
    const QImage drawn = Drawn(FontOf(16), {}, word, &shaped);
    ASSERT_TRUE(shaped.Kept());
    ShapedText copy(shaped);
    EXPECT_FALSE(copy.Kept());
    EXPECT_TRUE(Drawn(FontOf(16), {}, word, &copy) == drawn);
    ShapedText assigned;
    Drawn(FontOf(16), {}, QStringLiteral("jog "), &assigned);
    assigned = shaped;
    EXPECT_FALSE(assigned.Kept());
    EXPECT_TRUE(shaped.Kept());
}

// A build draws texts on threads of its own, which end: a shape kept there would hold fonts
// of a thread that is gone. Only the main thread keeps one; both draw drawText's pixels.
TEST(ShapedTextTest, OnlyTheMainThreadKeepsAShape)
{
    ShapedText shaped;
    const QString word = QStringLiteral("gypsy ");
    const QImage expected = Drawn(FontOf(15), {}, word, nullptr);
    QImage onThread;
    std::thread([&] { onThread = Drawn(FontOf(15), {}, word, &shaped); }).join();
    EXPECT_TRUE(onThread == expected);
    EXPECT_FALSE(shaped.Kept());
    EXPECT_TRUE(Drawn(FontOf(15), {}, word, &shaped) == expected);
    EXPECT_TRUE(shaped.Kept());
}

}
