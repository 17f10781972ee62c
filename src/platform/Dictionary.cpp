#include "platform/Dictionary.h"

#include "platform/DictionaryChanges.h"
#include "platform/DictionaryKeys.h"

#include <algorithm>

namespace {

// Entries a bag grows by at least.
constexpr size_t SmallestGrowth = 8;

// Replaces a value, except by an equal text: a bag read from a file then shares the data of
// the default it was made with, so thousands of bags hold one copy of each common text.
void Replace(QVariant& current, const QVariant& value)
{
    if (!DictionaryKeys::SameText(current, value))
        current = value;
}

}

int Dictionary::IndexOf(const QVariant& key, size_t hash) const
{
    return mKeys ? mKeys->IndexOf(key, hash, Count()) : -1;
}

int Dictionary::IndexOf(const QVariant& key) const
{
    return IndexOf(key, DictionaryKeys::HashOf(key));
}

void Dictionary::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("dictionary index out of range");
}

bool Dictionary::HasKey(const QVariant& key) const
{
    return IndexOf(key) >= 0;
}

QVariant Dictionary::Key(int index) const
{
    CheckIndex(index);
    return mKeys->Key(index);
}

QVariant Dictionary::ValueAt(int index) const
{
    return mValues.at(index);
}

QVariant Dictionary::Value(const QVariant& key) const
{
    const int index = IndexOf(key);
    if (index < 0)
        throw KeyNotFoundException(key.toString());
    return mValues[index];
}

void Dictionary::SetValue(const QVariant& key, const QVariant& value)
{
    SetValueExpectedAt(-1, key, value);
}

int Dictionary::SetValueExpectedAt(int expected, const QVariant& key, const QVariant& value)
{
    DictionaryChanges::Add();
    if (expected >= 0 && expected < Count() && DictionaryKeys::SameText(mKeys->Key(expected), key)) {
        Replace(mValues[expected], value);
        return expected;
    }
    const size_t hash = DictionaryKeys::HashOf(key);
    const int found = IndexOf(key, hash);
    if (found >= 0) {
        Replace(mValues[found], value);
        return found;
    }
    Append(key, value, hash);
    return Count() - 1;
}

void Dictionary::AddIfAbsent(const QVariant& key, const QVariant& value)
{
    const size_t hash = DictionaryKeys::HashOf(key);
    if (IndexOf(key, hash) < 0) {
        DictionaryChanges::Add();
        Append(key, value, hash);
    }
}

void Dictionary::Append(const QVariant& key, const QVariant& value, size_t hash)
{
    // Model bags take dozens of keys one by one and thousands of bags stay open: grow by a
    // quarter (by a few entries while small), so little room is left unused in each bag.
    if (mValues.size() == mValues.capacity())
        mValues.reserve(mValues.size() + std::max(SmallestGrowth, mValues.size() / 4));
    DictionaryKeys::Extend(mKeys, Count(), key, hash, static_cast<int>(mValues.capacity()));
    mValues.push_back(value);
}

QVariant Dictionary::Lookup(const QVariant& key, const QVariant& defaultValue) const
{
    const int index = IndexOf(key);
    return index < 0 ? defaultValue : mValues[index];
}

void Dictionary::Remove(const QVariant& key)
{
    const int index = IndexOf(key);
    if (index < 0)
        return;
    DictionaryChanges::Add();
    mKeys = DictionaryKeys::Without(*mKeys, Count(), index);
    mValues.erase(mValues.begin() + index);
}

void Dictionary::Reserve(int count)
{
    if (count > 0 && static_cast<size_t>(count) > mValues.capacity())
        mValues.reserve(count);
}

void Dictionary::Clear()
{
    DictionaryChanges::Add();
    mKeys.reset();
    mValues.clear();
}

QList<QVariant> Dictionary::Keys() const
{
    QList<QVariant> keys;
    for (int i = 0; i < Count(); ++i)
        keys.append(mKeys->Key(i));
    return keys;
}

QList<QVariant> Dictionary::Values() const
{
    return QList<QVariant>(mValues.begin(), mValues.end());
}
