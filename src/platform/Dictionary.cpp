#include "platform/Dictionary.h"

namespace {

// The case-folded code points of text, hashed (FNV-1a) without making a folded copy.
size_t FoldedHash(const QString& text, size_t seed)
{
    size_t hash = seed ^ 14695981039346656037ull;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        char32_t code = text.at(i).unicode();
        if (code < 0x80) {
            if (code >= 'A' && code <= 'Z')
                code += 'a' - 'A';
        } else {
            if (QChar::isHighSurrogate(code) && i + 1 < length && text.at(i + 1).isLowSurrogate())
                code = QChar::surrogateToUcs4(static_cast<char16_t>(code), text.at(++i).unicode());
            code = QChar::toCaseFolded(code);
        }
        hash = (hash ^ code) * 1099511628211ull;
    }
    return hash;
}

}

Dictionary::IndexKey::IndexKey(const QVariant& key)
{
    switch (key.typeId()) {
    case QMetaType::QString:
        kind = Kind::Text;
        text = key.toString();
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        kind = Kind::Integer;
        number = key.toLongLong();
        break;
    default:
        kind = Kind::Other;
        text = QString::number(key.typeId()) + QLatin1Char(':') + key.toString();
        break;
    }
}

bool Dictionary::IndexKey::operator==(const IndexKey& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::Text:
        return text.compare(other.text, Qt::CaseInsensitive) == 0;
    case Kind::Integer:
        return number == other.number;
    case Kind::Other:
        break;
    }
    return text == other.text;
}

size_t Dictionary::IndexKey::Hash(size_t seed) const
{
    switch (kind) {
    case Kind::Text:
        return FoldedHash(text, seed);
    case Kind::Integer:
        return qHash(number, seed);
    case Kind::Other:
        break;
    }
    return qHash(text, seed);
}

int Dictionary::IndexOf(const QVariant& key) const
{
    return mIndex.value(IndexKey(key), -1);
}

bool Dictionary::HasKey(const QVariant& key) const
{
    return IndexOf(key) >= 0;
}

QVariant Dictionary::Key(int index) const
{
    return mEntries.at(index).key;
}

QVariant Dictionary::ValueAt(int index) const
{
    return mEntries.at(index).value;
}

QVariant Dictionary::Value(const QVariant& key) const
{
    const int index = IndexOf(key);
    if (index < 0)
        throw KeyNotFoundException(key.toString());
    return mEntries.at(index).value;
}

void Dictionary::SetValue(const QVariant& key, const QVariant& value)
{
    const IndexKey normalized(key);
    const auto found = mIndex.constFind(normalized);
    if (found != mIndex.constEnd()) {
        mEntries[*found].value = value;
        return;
    }
    mIndex.insert(normalized, static_cast<int>(mEntries.size()));
    mEntries.append({key, value});
}

QVariant Dictionary::Lookup(const QVariant& key, const QVariant& defaultValue) const
{
    const int index = IndexOf(key);
    return index < 0 ? defaultValue : mEntries.at(index).value;
}

void Dictionary::Remove(const QVariant& key)
{
    const int index = IndexOf(key);
    if (index < 0)
        return;
    mEntries.removeAt(index);
    Reindex();
}

void Dictionary::Clear()
{
    mEntries.clear();
    mIndex.clear();
}

void Dictionary::Reindex()
{
    mIndex.clear();
    for (int i = 0; i < mEntries.size(); ++i)
        mIndex.insert(IndexKey(mEntries.at(i).key), i);
}

QList<QVariant> Dictionary::Keys() const
{
    QList<QVariant> keys;
    for (const Entry& entry : mEntries)
        keys.append(entry.key);
    return keys;
}

QList<QVariant> Dictionary::Values() const
{
    QList<QVariant> values;
    for (const Entry& entry : mEntries)
        values.append(entry.value);
    return values;
}
