/*
 * Answers caret moves as offsets, using a grapheme finder for characters and a text layout for
 * words. Each call clamps its offset first and builds its finder or layout anew, so nothing is
 * kept between calls.
 */
#include "text/TextBoundaries.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

namespace {

int32_t Clamped(const QString& text, int32_t offset)
{
    return std::clamp(offset, 0, static_cast<int32_t>(text.size()));
}

// The finder holds its own copy of the text, so it can be returned by value.
QTextBoundaryFinder Characters(const QString& text, int32_t offset)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(Clamped(text, offset));
    return finder;
}

}

namespace TextBoundaries {

int32_t NextCharacter(const QString& text, int32_t offset)
{
    QTextBoundaryFinder finder = Characters(text, offset);
    // At the end of the text the finder answers -1, which becomes the length.
    const qsizetype next = finder.toNextBoundary();
    return static_cast<int32_t>(next < 0 ? text.size() : next);
}

int32_t PreviousCharacter(const QString& text, int32_t offset)
{
    QTextBoundaryFinder finder = Characters(text, offset);
    return static_cast<int32_t>(std::max<qsizetype>(finder.toPreviousBoundary(), 0));
}

int32_t StartOfCharacter(const QString& text, int32_t offset)
{
    offset = Clamped(text, offset);
    QTextBoundaryFinder finder = Characters(text, offset);
    // With "a" followed by a surrogate pair, offset 2 cuts the pair and the answer is 1.
    if (offset == 0 || offset == text.size() || finder.isAtBoundary())
        return offset;
    return static_cast<int32_t>(std::max<qsizetype>(finder.toPreviousBoundary(), 0));
}

// Qt's fields move by words through their text layout, which knows its word separators.
int32_t NextWord(const QString& text, int32_t offset)
{
    return QTextLayout(text).nextCursorPosition(Clamped(text, offset), QTextLayout::SkipWords);
}

int32_t PreviousWord(const QString& text, int32_t offset)
{
    return QTextLayout(text).previousCursorPosition(Clamped(text, offset), QTextLayout::SkipWords);
}

}
