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
        mKind = Kind::Integer;
        m.Integer = value.toInt();
        return;
    case QMetaType::Bool:
        mKind = Kind::Boolean;
        m.Boolean = value.toBool();
        return;
    case QMetaType::QColor:
        if (IsPlainColour(value.value<QColor>())) {
            mKind = Kind::Colour;
            m.Colour = value.value<QColor>().rgb();
            return;
        }
        break;
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(value.constData());
        if (text.isEmpty()) {
            mKind = text.isNull() ? Kind::NullText : Kind::EmptyText;
        } else {
            mKind = Kind::Text;
            m.Text = new QString(text);
        }
        return;
    }
    default:
        if (!value.isValid())
            return;
        break;
    }
    mKind = Kind::Other;
    m.Other = new QVariant(value);
}

DictionaryValue::DictionaryValue(const DictionaryValue& other)
    : mKind(other.mKind)
{
    switch (mKind) {
    case Kind::Text:
        m.Text = new QString(*other.m.Text);
        break;
    case Kind::Other:
        m.Other = new QVariant(*other.m.Other);
        break;
    default:
        m = other.m;
        break;
    }
}

DictionaryValue::DictionaryValue(DictionaryValue&& other) noexcept
    : mKind(std::exchange(other.mKind, Kind::Invalid))
    , m(other.m)
{
}

DictionaryValue& DictionaryValue::operator=(DictionaryValue other) noexcept
{
    Swap(other);
    return *this;
}

DictionaryValue::~DictionaryValue()
{
    if (mKind == Kind::Text)
        delete m.Text;
    else if (mKind == Kind::Other)
        delete m.Other;
}

void DictionaryValue::Swap(DictionaryValue& other) noexcept
{
    std::swap(mKind, other.mKind);
    std::swap(m, other.m);
}

QVariant DictionaryValue::ToVariant() const
{
    switch (mKind) {
    case Kind::Invalid:
        return {};
    case Kind::Integer:
        return m.Integer;
    case Kind::Boolean:
        return m.Boolean;
    case Kind::Colour:
        return QColor(m.Colour);
    case Kind::NullText:
        return QString();
    case Kind::EmptyText:
        return QStringLiteral("");
    case Kind::Text:
        return *m.Text;
    case Kind::Other:
        break;
    }
    return *m.Other;
}

bool DictionaryValue::Holds(const QVariant& value) const
{
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(value.constData());
        if (mKind == Kind::Text)
            return DictionaryKeys::SameString(*m.Text, text);
        return text.isEmpty() && mKind == (text.isNull() ? Kind::NullText : Kind::EmptyText);
    }
    case QMetaType::Int:
        return mKind == Kind::Integer && m.Integer == value.toInt();
    case QMetaType::Bool:
        return mKind == Kind::Boolean && m.Boolean == value.toBool();
    case QMetaType::QColor:
        if (mKind == Kind::Colour)
            return IsPlainColour(value.value<QColor>()) && m.Colour == value.value<QColor>().rgb();
        return mKind == Kind::Other && m.Other->typeId() == QMetaType::QColor && *m.Other == value;
    default:
        return false;
    }
}

bool DictionaryValue::HoldsText(QLatin1StringView text) const
{
    if (mKind == Kind::Text)
        return *m.Text == text;
    return text.isEmpty() && mKind == (text.isNull() ? Kind::NullText : Kind::EmptyText);
}

static_assert(sizeof(DictionaryValue) == 16, "a value takes half a QVariant");
