/*
 * Checks a colour swatch and its text field, which point at each other so that a change in one can
 * reach the other. Typed codes recolour the swatch and raise TextChange; a pick on the swatch
 * writes the code into the field, which raises TextChange, and then raises Action. The fixture
 * logs both signals into one list to make their order visible. The colour picker is a replaceable
 * static function, so the picking tests supply the answer themselves.
 */
#include "parts/ui/claColorEditField.h"
#include "parts/ui/claColorField.h"

#include "support/CaseNames.h"
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ColorPair : public testing::Test
{
protected:
    void SetUp() override
    {
        swatch.Field = &field;
        field.Field = &swatch;
        QObject::connect(&field, &claColorEditField::TextChange, [this] { events << "TextChange"; });
        QObject::connect(&swatch, &claColorField::Action, [this] { events << "Action"; });
    }
    // The picker is static and outlives the test, while some of the lambdas installed hold
    // references to test locals; clearing it keeps them from being called later.
    void TearDown() override { claColorField::SetColorPicker(nullptr); }

    void Click()
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&swatch, &press);
        // Released outside: the swatch took the press, so the release is its own all the same.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&swatch, &release);
    }

    claColorField swatch;
    claColorEditField field;
    QStringList events;
};

struct CodeCase
{
    const char* text;
    QRgb color;
};

class ColorCodes : public ColorPair, public testing::WithParamInterface<CodeCase>
{
};

} // namespace

TEST_P(ColorCodes, TypedCodeRecoloursTheSwatchAndKeepsTheText)
{
    // Starting from another colour makes each case a real change: setting "" on an already empty
    // field would emit no change signal.
    field.setText("#010203");
    field.setText(QString::fromLatin1(GetParam().text));
    // QColor::rgb() reports opaque alpha, which the table leaves out.
    EXPECT_EQ(swatch.ColorValue.rgb(), GetParam().color | 0xff000000u);
    EXPECT_EQ(field.text(), QString::fromLatin1(GetParam().text));
}

// Digits are read in pairs, a lone digit counts as the low one and absent pairs are 0: "#fff"
// gives ff, 0f, 00 and "#12345" gives 12, 34, 05. Digits after the sixth are ignored.
INSTANTIATE_TEST_SUITE_P(Table, ColorCodes,
                         testing::Values(CodeCase{"#ff0000", 0xff0000}, CodeCase{"ff0000", 0xff0000},
                                         CodeCase{"#FF8000", 0xff8000}, CodeCase{"#fff", 0xff0f00},
                                         CodeCase{"", 0x000000}, CodeCase{"#", 0x000000},
                                         CodeCase{"#12345678", 0x123456},
                                         CodeCase{"#12345", 0x123405}),
                         CaseNames<CodeCase>([](const CodeCase& c) {
                             // Spelling out '#' keeps "#ff0000" and "ff0000" apart, as test names
                             // must be unique.
                             return QStringLiteral("code %1").arg(QString::fromUtf8(c.text).replace(QLatin1Char('#'), QStringLiteral("hash ")));
                         }));

TEST_F(ColorPair, EachKeystrokeRaisesTextChange)
{
    field.setText("#ff");
    field.setText("#ff0");
    EXPECT_EQ(events, QStringList({"TextChange", "TextChange"}));
    EXPECT_EQ(swatch.ColorValue, QColor(255, 0, 0));
}

TEST_F(ColorPair, SetColorWithUpdateWritesTheLowerCaseCode)
{
    swatch.SetColor(QColor(0xAB, 0xCD, 0x0E), true);
    EXPECT_EQ(field.text(), "#abcd0e");
    EXPECT_EQ(swatch.ColorValue, QColor(0xAB, 0xCD, 0x0E));
    EXPECT_EQ(events, QStringList({"TextChange"}));
}

TEST_F(ColorPair, SetColorWithoutUpdateLeavesTheFieldAndRaisesNothing)
{
    field.setText("#000000");
    events.clear();
    swatch.SetColor(QColor(0, 0, 255), false);
    EXPECT_EQ(field.text(), "#000000");
    EXPECT_EQ(swatch.ColorValue, QColor(0, 0, 255));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(ColorPair, APickWritesTheCodeThenRaisesAction)
{
    QColor offered;
    claColorField::SetColorPicker([&](const QColor& start) {
        offered = start;
        return std::optional<QColor>(QColor(0x12, 0x34, 0x56));
    });
    // Set directly, so the field's text is untouched and the picker must get its start colour from
    // the swatch.
    swatch.ColorValue = QColor(9, 8, 7);
    Click();
    EXPECT_EQ(offered, QColor(9, 8, 7));
    EXPECT_EQ(field.text(), "#123456");
    EXPECT_EQ(swatch.ColorValue, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(events, QStringList({"TextChange", "Action"}));
}

TEST_F(ColorPair, SpaceOnTheSwatchPicksAsAClickDoes)
{
    claColorField::SetColorPicker([](const QColor&) { return std::optional<QColor>(QColor(0xab, 0xcd, 0xef)); });
    EXPECT_TRUE(swatch.focusPolicy() & Qt::TabFocus);
    QTest::keyClick(&swatch, Qt::Key_Space);
    EXPECT_EQ(field.text(), "#abcdef");
    EXPECT_EQ(events, QStringList({"TextChange", "Action"}));
}

TEST_F(ColorPair, ACancelledPickChangesNothing)
{
    // An empty optional is the picker's cancel.
    claColorField::SetColorPicker([](const QColor&) { return std::optional<QColor>(); });
    field.setText("#010203");
    events.clear();
    Click();
    EXPECT_EQ(field.text(), "#010203");
    EXPECT_EQ(swatch.ColorValue, QColor(1, 2, 3));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(ColorPair, ADisabledSwatchOpensNoPicker)
{
    bool opened = false;
    claColorField::SetColorPicker([&](const QColor&) {
        opened = true;
        return std::optional<QColor>(QColor(255, 255, 255));
    });
    swatch.setEnabled(false);
    Click();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(events.isEmpty());
}

TEST(ColorSwatch, DrawsTheColourInsideItsFrame)
{
    claColorField swatch;
    swatch.resize(20, 10);
    swatch.ColorValue = QColor(10, 20, 30);
    QImage image(20, 10, QImage::Format_RGB32);
    // White differs from the frame and fill colours, so a sampled pixel left undrawn fails the
    // checks.
    image.fill(Qt::white);
    {
        // The painter has to end before the image is read, hence the block.
        QPainter g(&image);
        swatch.Update(g);
    }
    const QRgb dark = qRgb(117, 117, 117);
    const QRgb light = qRgb(200, 200, 200);
    const QRgb fill = qRgb(10, 20, 30);
    // The top row is dark up to both corners, the other three sides are light, and the fill
    // reaches from (1, 1) to (18, 8).
    EXPECT_EQ(image.pixel(0, 0), dark);
    EXPECT_EQ(image.pixel(19, 0), dark);
    EXPECT_EQ(image.pixel(0, 1), light);
    EXPECT_EQ(image.pixel(0, 9), light);
    EXPECT_EQ(image.pixel(10, 9), light);
    EXPECT_EQ(image.pixel(19, 1), light);
    EXPECT_EQ(image.pixel(19, 8), light);
    EXPECT_EQ(image.pixel(1, 1), fill);
    EXPECT_EQ(image.pixel(18, 8), fill);
    EXPECT_EQ(image.pixel(10, 5), fill);
}
