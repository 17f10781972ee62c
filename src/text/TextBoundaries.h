#pragma once

#include <QString>
#include <cstdint>

// Where a caret may stand in a text and where Qt's own text fields move it. Offsets count
// UTF-16 units; a character is what the user sees as one (a grapheme cluster: a surrogate pair,
// an emoji with its modifiers, a flag, a letter with its combining accents).
namespace TextBoundaries {

// The offset after the character at offset; the text's length at its end.
int32_t NextCharacter(const QString& text, int32_t offset);
// The offset before the character that ends at offset; 0 at the start.
int32_t PreviousCharacter(const QString& text, int32_t offset);
// offset, kept within the text, when it lies between two characters; else the start of the
// character it cuts.
int32_t StartOfCharacter(const QString& text, int32_t offset);
// The start of the next word, behind the blanks that follow the current one (Ctrl+Right).
int32_t NextWord(const QString& text, int32_t offset);
// The start of the current word, or of the one before when offset is at a word's start (Ctrl+Left).
int32_t PreviousWord(const QString& text, int32_t offset);

}
