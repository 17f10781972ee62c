/*
 * Escapes, unescapes and splits the texts that form elements are saved as. Writers escape each
 * free text before joining. Readers must split first and unescape the single pieces afterwards, or
 * a separator inside a text would cut it in two.
 */
#include "items/form/claFormElementRecord.h"

#include "platform/TextToInt32.h"

namespace {

// The escape character is itself escaped, so one typed by the user is not taken for the start of a
// pair.
constexpr QChar kEscape = QChar(0x10);
// Moves the control codes to letters, which are no separators: VT, 0x0B, is written as DLE and K,
// 0x4B.
constexpr ushort kShift = 0x40;

QString Escaped(const QString& text, bool optionText)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const bool separator = c == claFormElementRecord::RecordEnd || c == claFormElementRecord::FieldSeparator
            || c == claFormElementRecord::KindSeparator || c == claFormElementRecord::OptionEnd || c == kEscape
            || (optionText && c == claFormElementRecord::OptionTextSeparator);
        if (separator) {
            result += kEscape;
            result += QChar(ushort(c.unicode() + kShift));
        } else {
            result += c;
        }
    }
    return result;
}

}

QString claFormElementRecord::Escape(const QString& text)
{
    return Escaped(text, false);
}

QString claFormElementRecord::EscapeOption(const QString& text)
{
    return Escaped(text, true);
}

QString claFormElementRecord::Unescape(const QString& text)
{
    if (!text.contains(kEscape))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A DLE at the end of the text, or before a character below 0x40, starts no pair and is
        // kept as it stands.
        if (text[i] == kEscape && i + 1 < text.size() && text[i + 1].unicode() >= kShift) {
            result += QChar(ushort(text[++i].unicode() - kShift));
            continue;
        }
        result += text[i];
    }
    return result;
}

QString claFormElementRecord::Field(const QStringList& fields, int index)
{
    return index < fields.size() ? fields[index] : QString();
}

QStringList claFormElementRecord::Terminated(const QString& text, QChar end)
{
    QStringList pieces = text.split(end);
    // split returns at least one piece, and the last is what follows the final end character. With
    // a, SO, b, SO the pieces are a, b and an empty one, which is dropped; an empty text gives an
    // empty list.
    pieces.removeLast();
    return pieces;
}

int32_t claFormElementRecord::Number(const QString& text)
{
    return TextToInt32(text);
}
