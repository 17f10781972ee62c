#include "platform/Dictionary.h"

QString Dictionary::Normalized(const QVariant& key)
{
    switch (key.typeId()) {
    case QMetaType::QString:
        return QStringLiteral("s") + key.toString().toCaseFolded();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return QStringLiteral("i") + QString::number(key.toLongLong());
    default:
        return QString::number(key.typeId()) + QLatin1Char(':') + key.toString();
    }
}

int Dictionary::IndexOf(const QVariant& key) const
{
    return mIndex.value(Normalized(key), -1);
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
    const QString normalized = Normalized(key);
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
        mIndex.insert(Normalized(mEntries.at(i).key), i);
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
