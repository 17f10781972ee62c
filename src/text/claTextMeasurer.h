#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <cstdint>

// How the styled text measures: string widths and line heights of a font, in pixels of a
// surface without transform, so the layout is the same at every zoom. Word widths are kept
// per font and word, so laying out a text again measures only the words not seen before.
class claTextMeasurer
{
public:
    virtual ~claTextMeasurer() = default;

    // The width of text in font, as a real number of pixels.
    virtual double StringWidth(const QFont& font, const QString& text);
    // Ascent plus descent of font.
    virtual double TextHeight(const QFont& font);

    // The whole-pixel width of a word, measured once per font and word.
    int32_t WordWidth(const QFont& font, const QString& word);
    // The engine's one rule for turning a real position or size into a whole pixel.
    static int32_t Pixels(double value);

private:
    // Words seen in one font; a table that grows past this is started afresh.
    static constexpr qsizetype MaxWordsPerFont = 50000;

    QHash<QFont, QHash<QString, int32_t>> mWordWidths;
    QFont mLastFont;
    QHash<QString, int32_t>* mLastWidths = nullptr;
};
