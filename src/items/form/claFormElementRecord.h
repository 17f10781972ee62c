#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>

// The text form of form elements. Records are separated by LF, their fields by VT, the fields
// of a kind part by FF, option texts by CR and options by SO. A separator inside a field is
// written as DLE followed by the character's code plus 0x40, so any text survives; records
// written before that escape existed hold no DLE and read the same.
class claFormElementRecord
{
public:
    static constexpr QChar RecordEnd = QChar(0x0A);
    static constexpr QChar FieldSeparator = QChar(0x0B);
    static constexpr QChar KindSeparator = QChar(0x0C);
    static constexpr QChar OptionTextSeparator = QChar(0x0D);
    static constexpr QChar OptionEnd = QChar(0x0E);

    // A free text for any field; CR stays as it is (a text area's line break).
    static QString Escape(const QString& text);
    // An option text, where CR separates too.
    static QString EscapeOption(const QString& text);
    static QString Unescape(const QString& text);

    // The pieces of text between separators, counted from 0; a piece beyond the last is "".
    static QString Field(const QStringList& fields, int index);
    // The pieces that end with end, in order; text after the last end is not read.
    static QStringList Terminated(const QString& text, QChar end);

    static QString Flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
    static bool IsSet(const QString& flag) { return flag == QLatin1String("1"); }
    // The decimal number at the start of text; 0 when there is none.
    static int32_t Number(const QString& text);
};
