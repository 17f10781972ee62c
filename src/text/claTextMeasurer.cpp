/*
 * Measures text through Qt font metrics and keeps the rounded word widths in one table per font,
 * remembering the last font used.
 */
#include "text/claTextMeasurer.h"

#include "platform/NumberUtils.h"

#include <QFontMetricsF>
#include <cmath>

double claTextMeasurer::StringWidth(const QFont& font, const QString& text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

double claTextMeasurer::TextHeight(const QFont& font)
{
    return QFontMetricsF(font).height();
}

int32_t claTextMeasurer::WordWidth(const QFont& font, const QString& word)
{
    // A run's words come one after the other in the same font.
    if (!mLastWidths || font != mLastFont) {
        mLastFont = font;
        // The pointer stays good because only this line adds a font to the outer table, and it
        // takes the new address right away.
        mLastWidths = &mWordWidths[font];
    }
    QHash<QString, int32_t>& widths = *mLastWidths;
    const auto known = widths.constFind(word);
    if (known != widths.constEnd())
        return *known;
    if (widths.size() >= MaxWordsPerFont)
        widths.clear();
    const int32_t width = Pixels(StringWidth(font, word));
    widths.insert(word, width);
    return width;
}

int32_t claTextMeasurer::Pixels(double value)
{
    return DoubleToInt32(std::round(value));
}
