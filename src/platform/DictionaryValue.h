#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <cstdint>

// One value of a dictionary in 16 bytes, where a QVariant takes 32: a model bag holds dozens of
// numbers, switches and colours, and a large project keeps hundreds of thousands of bags open.
// Whole numbers, switches, plain colours and empty texts are kept in place; other texts and
// every other kind are kept whole beside it. The value given back is the one stored, kind and all.
class DictionaryValue
{
public:
    DictionaryValue() = default;
    explicit DictionaryValue(const QVariant& value);
    DictionaryValue(const DictionaryValue& other);
    DictionaryValue(DictionaryValue&& other) noexcept;
    DictionaryValue& operator=(DictionaryValue other) noexcept;
    ~DictionaryValue();

    QVariant ToVariant() const;
    // Whether storing value here would change nothing: an equal text (keeping the text here, so
    // bags share the data of their defaults) or an equal whole number, switch or colour of the
    // same kind. Any other kind always counts as a change.
    bool Holds(const QVariant& value) const;
    // Holds for a text of these letters, told without making one.
    bool HoldsText(QLatin1StringView text) const;

private:
    enum class Kind : uint8_t { Invalid, Integer, Boolean, Colour, NullText, EmptyText, Text, Other };

    void Swap(DictionaryValue& other) noexcept;

    Kind mKind = Kind::Invalid;
    union {
        int32_t Integer;
        bool Boolean;
        QRgb Colour;
        QString* Text;
        QVariant* Other;
    } m{};
};
