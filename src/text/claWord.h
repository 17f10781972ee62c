#pragma once

#include "platform/ShapedText.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>

// One word of a run: its characters with the space or carriage return that ends it, its
// measured width, and the box the last drawing placed it in.
class claWord
{
public:
    claWord() = default;
    explicit claWord(const QString& text);

    // Same text and width; the box waits for the next drawing.
    claWord Duplicate() const;
    // As read back from its text: no width and no place yet.
    void Unmeasure();
    // True when the word closes a paragraph.
    bool EndsParagraph() const;

    QString Text;
    int32_t DrawWidth = 0;
    int32_t DrawX = 0;
    int32_t DrawY = 0;
    int32_t DrawHeight = 0;
    // The text as the last drawing shaped it: a key redraws the words of its lines unchanged.
    mutable ShapedText Shaped;
};

// Its members move as bytes: a key in a long paragraph moves the words after it in one go.
Q_DECLARE_TYPEINFO(claWord, Q_RELOCATABLE_TYPE);
