#include "model/claDynamicVariables.h"

#include "platform/BinaryStream.h"
#include "platform/DateUtils.h"
#include "platform/LoadError.h"
#include "platform/NumberUtils.h"

#include <algorithm>

namespace {

constexpr int32_t MostKeysReservedAtOnce = 1024;

void WriteValue(BinaryStream& stream, claDynamicVariables::TypeCode code, const QVariant& value)
{
    switch (code) {
    case claDynamicVariables::TypeInt32:
        stream.WriteInt32(claDynamicVariables::ToInteger(value));
        break;
    case claDynamicVariables::TypeDouble:
        stream.WriteDouble(value.toDouble());
        break;
    case claDynamicVariables::TypeDate:
        stream.WriteDouble(TotalSecondsOfDate(value.toDateTime()));
        break;
    case claDynamicVariables::TypeString: {
        const QByteArray bytes = value.toString().toUtf8();
        stream.WriteInt32(static_cast<int32_t>(bytes.size()));
        stream.WriteBytes(bytes);
        break;
    }
    case claDynamicVariables::TypeBoolean:
        stream.WriteBoolean(value.toBool());
        break;
    case claDynamicVariables::TypeColor: {
        const QRgb rgb = value.value<QColor>().rgb();
        stream.WriteInt32(qRed(rgb));
        stream.WriteInt32(qGreen(rgb));
        stream.WriteInt32(qBlue(rgb));
        break;
    }
    default:
        break;
    }
}

// Texts of up to this many bytes are read onto the stack.
constexpr int32_t ShortText = 256;

bool IsAscii(const char* bytes, int count)
{
    return std::none_of(bytes, bytes + count, [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

// Whether value is the text of the count bytes, all ASCII: told without making a text.
bool HoldsAscii(const QVariant& value, const char* bytes, int count)
{
    if (count <= 0 || value.typeId() != QMetaType::QString || !IsAscii(bytes, count))
        return false;
    return *static_cast<const QString*>(value.constData()) == QLatin1StringView(bytes, count);
}

// A short text is read into bytes (room for ShortText). Mostly it is the one the bag holds at
// index already (a default; -1 for none): then held is set and no text is made.
QVariant ReadText(BinaryStream& stream, const Dictionary& bag, int index, char* bytes, bool& held)
{
    const int32_t count = stream.ReadInt32();
    if (count <= 0 || count > ShortText)
        return QString::fromUtf8(stream.ReadBytes(count));
    stream.ReadInto(bytes, count);
    held = index >= 0 && IsAscii(bytes, count) && bag.HoldsTextAt(index, QLatin1StringView(bytes, count));
    return held ? QVariant() : QVariant(QString::fromUtf8(bytes, count));
}

// Reads the value of a known type code; an invalid QVariant for any other code, or for a text
// the bag holds at index already (held is set then).
QVariant ReadValue(BinaryStream& stream, int32_t code, const Dictionary& bag, int index, char* bytes, bool& held)
{
    switch (code) {
    case claDynamicVariables::TypeInt32:
        return stream.ReadInt32();
    case claDynamicVariables::TypeDouble:
        return stream.ReadDouble();
    case claDynamicVariables::TypeDate:
        return DateOfTotalSeconds(stream.ReadDouble());
    case claDynamicVariables::TypeString:
        return ReadText(stream, bag, index, bytes, held);
    case claDynamicVariables::TypeBoolean:
        return stream.ReadBoolean();
    case claDynamicVariables::TypeColor: {
        const int red = stream.ReadInt32();
        const int green = stream.ReadInt32();
        const int blue = stream.ReadInt32();
        return QColor(red & 0xFF, green & 0xFF, blue & 0xFF);
    }
    default:
        return {};
    }
}

}

claDynamicVariables::TypeCode claDynamicVariables::TypeCodeOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return TypeInt32;
    case QMetaType::Double:
    case QMetaType::Float:
        return TypeDouble;
    case QMetaType::QDateTime:
        return TypeDate;
    case QMetaType::QString:
        return TypeString;
    case QMetaType::Bool:
        return TypeBoolean;
    case QMetaType::QColor:
        return TypeColor;
    default:
        return TypeObject;
    }
}

void claDynamicVariables::Save(BinaryStream& stream) const
{
    stream.WriteInt32(Count());
    for (int i = 0; i < Count(); ++i) {
        const QVariant value = ValueAt(i);
        const TypeCode code = TypeCodeOf(value);
        stream.WriteInt32(code);
        stream.WritePString(Key(i).toString());
        WriteValue(stream, code, value);
    }
}

void claDynamicVariables::Load(BinaryStream& stream)
{
    const int32_t count = stream.ReadInt32();
    // Every entry takes at least five bytes: a count beyond that is damage, not data.
    if (count > stream.BytesLeft() / 5)
        throw LoadError(QStringLiteral("An attribute record claims %1 entries but the data is too short.").arg(count));
    // The bag ends with at least as many keys as the record holds: room for them at once, as
    // many as a bag may plausibly hold, so a damaged count allocates little before it fails.
    Reserve(std::min(count, MostKeysReservedAtOnce));
    // A record saved by this program lists its keys in the order of a bag made by the same
    // constructor, so each key is looked for first just after the one before. A key found there
    // and a text that the bag holds there already are taken from the bag, not made again.
    int expected = 0;
    char bytes[ShortText];
    for (int32_t i = 0; i < count; ++i) {
        const int32_t code = stream.ReadInt32();
        const int keyLength = stream.ReadPStringBytes(bytes);
        int at = expected < Count() && HoldsAscii(Key(expected), bytes, keyLength) ? expected : -1;
        // Made before the value is read over the key's bytes.
        const QVariant key = at < 0 ? QVariant(BinaryStream::PStringText(bytes, keyLength)) : QVariant();
        bool held = false;
        const QVariant value = ReadValue(stream, code, *this, at, bytes, held);
        if (!held && !value.isValid())
            continue;
        if (at < 0)
            at = SetValueExpectedAt(expected, key, value);
        else if (!held)
            ReplaceAt(at, value);
        expected = at + 1;
    }
}

void claDynamicVariables::CopyValuesToDyn(claDynamicVariables& target) const
{
    // QDateTime and the other kinds are value types, so a copy never shares state.
    if (target.Count() == 0)
        target.Reserve(Count());
    for (int i = 0; i < Count(); ++i)
        target.SetValue(Key(i), ValueAt(i));
}

void claDynamicVariables::SetSave(const QString& key, const claDynamicVariables& source, const QString& sourceKey)
{
    const QVariant current = Value(key);
    SetValue(key, source.Lookup(sourceKey, current));
}

void claDynamicVariables::SetDefault(const QString& key, const QVariant& value)
{
    AddIfAbsent(key, value);
}

std::shared_ptr<claDynamicVariables> claDynamicVariables::Duplicate() const
{
    // A copy shares the list of keys and copies only the values: no key is hashed again.
    return std::make_shared<claDynamicVariables>(*this);
}

int32_t claDynamicVariables::ToInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return DoubleToInt32(value.toDouble());
    case QMetaType::QString:
        return DoubleToInt32(value.toString().trimmed().toDouble());
    case QMetaType::QColor:
        return static_cast<int32_t>(value.value<QColor>().rgb() & 0xFFFFFF);
    default:
        return DoubleToInt32(static_cast<double>(value.toLongLong()));
    }
}

bool claDynamicVariables::ToBoolean(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    return value.toBool();
}

QColor claDynamicVariables::ToColor(const QVariant& value)
{
    if (value.typeId() == QMetaType::QColor)
        return QColor(value.value<QColor>().rgb());
    const uint32_t rgb = static_cast<uint32_t>(ToInteger(value)) & 0xFFFFFF;
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

int32_t claDynamicVariables::IntegerValue(const QString& key) const
{
    // Most reads are of numbers and switches kept as such: a build and a paint make millions.
    const DictionaryValue& stored = StoredValue(key);
    const std::optional<int32_t> number = stored.Number();
    return number ? *number : ToInteger(stored.ToVariant());
}

double claDynamicVariables::DoubleValue(const QString& key) const
{
    const QVariant value = Value(key);
    if (value.typeId() == QMetaType::QDateTime)
        return TotalSecondsOfDate(value.toDateTime());
    return value.toDouble();
}

QString claDynamicVariables::StringValue(const QString& key) const
{
    return Value(key).toString();
}

bool claDynamicVariables::BooleanValue(const QString& key) const
{
    const DictionaryValue& stored = StoredValue(key);
    const std::optional<int32_t> number = stored.Number();
    return number ? *number != 0 : ToBoolean(stored.ToVariant());
}

QColor claDynamicVariables::ColorValue(const QString& key) const
{
    return ToColor(Value(key));
}

QDateTime claDynamicVariables::DateValue(const QString& key) const
{
    const QVariant value = Value(key);
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    return DateOfTotalSeconds(value.toDouble());
}
