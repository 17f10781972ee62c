/*
 * Packs a QVariant into one 64-bit word and unpacks it again. The constructor picks a kind from
 * the variant's type id, and reads, comparisons and the destructor then branch on that kind, since
 * the same bits are a number under one kind and an address under another. Copies of a text or
 * other value share one counted block, which the last of them deletes.
 */
#include "platform/DictionaryValue.h"

#include "platform/DictionaryKeys.h"

#include <utility>

namespace {

// A colour that QColor(rgb) gives back exactly: opaque, in RGB, eight bits a channel.
bool IsPlainColour(const QColor& colour)
{
    return QColor(colour.rgb()) == colour;
}

}

DictionaryValue::DictionaryValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
        // The number fills the upper 32 bits: -1 becomes 0xFFFFFFFF there, and the cast back to
        // int32_t gives -1 again.
        SetInPlace(Kind::Integer, static_cast<uint32_t>(value.toInt()));
        return;
    case QMetaType::Bool:
        SetInPlace(Kind::Boolean, value.toBool());
        return;
    case QMetaType::QColor:
        // A half-transparent colour fails this, as rgb() drops its alpha, and is kept whole as
        // Kind::Other.
        if (IsPlainColour(value.value<QColor>())) {
            SetInPlace(Kind::Colour, value.value<QColor>().rgb());
            return;
        }
        break;
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(value.constData());
        if (text.isEmpty())
            SetInPlace(text.isNull() ? Kind::NullText : Kind::EmptyText, 0);
        else
            Keep(Kind::Text, text);
        return;
    }
    default:
        // An invalid variant leaves mBits at 0, which reads as Kind::Invalid.
        if (!value.isValid())
            return;
        break;
    }
    Keep(Kind::Other, value);
}

DictionaryValue::DictionaryValue(const DictionaryValue& other)
    : mBits(other.mBits)
{
    if (KeepsBeside())
        Beside()->ref.ref();
}

// The source is left at 0, the invalid kind, so its destructor releases nothing and the count
// stays right.
DictionaryValue::DictionaryValue(DictionaryValue&& other) noexcept
    : mBits(std::exchange(other.mBits, 0))
{
}

// The parameter is already a copy or a moved value; after the swap it carries the old bits away
// and releases them, which also covers self-assignment.
DictionaryValue& DictionaryValue::operator=(DictionaryValue other) noexcept
{
    std::swap(mBits, other.mBits);
    return *this;
}

DictionaryValue::~DictionaryValue()
{
    // The last holder deletes what is kept beside; the others may be on other threads.
    if (!KeepsBeside() || Beside()->ref.deref())
        return;
    // The block's base has no virtual destructor, so it must be deleted as the exact type that
    // Keep made.
    if (KindOf() == Kind::Text)
        delete KeptBeside<QString>();
    else
        delete KeptBeside<QVariant>();
}

QVariant DictionaryValue::ToVariant() const
{
    switch (KindOf()) {
    case Kind::Invalid:
        return {};
    case Kind::Integer:
        return static_cast<int32_t>(InPlace());
    case Kind::Boolean:
        return InPlace() != 0;
    case Kind::Colour:
        return QColor(static_cast<QRgb>(InPlace()));
    case Kind::NullText:
        return QString();
    case Kind::EmptyText:
        return QStringLiteral("");
    case Kind::Text:
        return Text();
    case Kind::Other:
        break;
    }
    return Other();
}

std::optional<int32_t> DictionaryValue::Number() const
{
    if (KindOf() == Kind::Integer)
        return static_cast<int32_t>(InPlace());
    if (KindOf() == Kind::Boolean)
        return InPlace() != 0 ? 1 : 0;
    return std::nullopt;
}

bool DictionaryValue::Holds(const QVariant& value) const
{
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(value.constData());
        if (KindOf() == Kind::Text)
            return DictionaryKeys::SameString(Text(), text);
        // A null text and an empty one differ here, because ToVariant gives each back as it was
        // stored.
        return text.isEmpty() && KindOf() == (text.isNull() ? Kind::NullText : Kind::EmptyText);
    }
    case QMetaType::Int:
        return KindOf() == Kind::Integer && static_cast<int32_t>(InPlace()) == value.toInt();
    case QMetaType::Bool:
        return KindOf() == Kind::Boolean && (InPlace() != 0) == value.toBool();
    case QMetaType::QColor:
        // Red at half alpha has the same rgb() as opaque red, so the value must be plain before
        // the bits are compared.
        if (KindOf() == Kind::Colour)
            return IsPlainColour(value.value<QColor>()) && InPlace() == value.value<QColor>().rgb();
        return KindOf() == Kind::Other && Other().typeId() == QMetaType::QColor && Other() == value;
    default:
        return false;
    }
}

bool DictionaryValue::HoldsText(QLatin1StringView text) const
{
    if (KindOf() == Kind::Text)
        return Text() == text;
    return text.isEmpty() && KindOf() == (text.isNull() ? Kind::NullText : Kind::EmptyText);
}

static_assert(sizeof(DictionaryValue) == 8, "a value takes a quarter of a QVariant");
