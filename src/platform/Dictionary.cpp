#include "platform/Dictionary.h"

#include "platform/DictionaryChanges.h"
#include "platform/DictionaryKeys.h"

#include <algorithm>

namespace {

// Entries a bag grows by at least.
constexpr size_t SmallestGrowth = 8;

// Adds the value of the key that keys hold at the end of values.
void AppendValue(std::vector<DictionaryValue>& values, const QVariant& value, const DictionaryKeys& keys)
{
    // Model bags take dozens of keys one by one and thousands of bags stay open: grow by a
    // quarter (by a few entries while small), so little room is left unused in each bag. A bag
    // made by a constructor that made bags before takes the keys they took: room for all at once.
    if (values.size() == values.capacity()) {
        const size_t grown = values.size() + std::max(SmallestGrowth, values.size() / 4);
        values.reserve(std::max(grown, static_cast<size_t>(keys.Size())));
    }
    values.emplace_back(value);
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

const std::vector<DictionaryValue>& Dictionary::Stored() const
{
    static const std::vector<DictionaryValue> none;
    return mValues ? *mValues : none;
}

std::vector<DictionaryValue>& Dictionary::Writable()
{
    if (!mValues)
        mValues = std::make_shared<std::vector<DictionaryValue>>();
    else if (mValues.use_count() > 1)
        mValues = std::make_shared<std::vector<DictionaryValue>>(*mValues);
    return *mValues;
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

const QVariant& Dictionary::Key(int index) const
{
    CheckIndex(index);
    return mKeys->Key(index);
}

QVariant Dictionary::ValueAt(int index) const
{
    return Stored().at(index).ToVariant();
}

bool Dictionary::HoldsTextAt(int index, QLatin1StringView text) const
{
    return Stored().at(index).HoldsText(text);
}

QVariant Dictionary::Value(const QVariant& key) const
{
    return StoredValue(key).ToVariant();
}

const DictionaryValue& Dictionary::StoredValue(const QVariant& key) const
{
    const int index = IndexOf(key);
    if (index < 0)
        throw KeyNotFoundException(key.toString());
    return (*mValues)[index];
}

void Dictionary::SetValue(const QVariant& key, const QVariant& value)
{
    SetValueExpectedAt(-1, key, value);
}

int Dictionary::SetValueExpectedAt(int expected, const QVariant& key, const QVariant& value)
{
    if (expected >= 0 && expected < Count() && DictionaryKeys::SameText(mKeys->Key(expected), key)) {
        Replace(expected, value);
        return expected;
    }
    const size_t hash = DictionaryKeys::HashOf(key);
    const int found = IndexOf(key, hash);
    if (found >= 0) {
        Replace(found, value);
        return found;
    }
    Append(key, value, hash);
    return Count() - 1;
}

void Dictionary::ReplaceAt(int index, const QVariant& value)
{
    CheckIndex(index);
    Replace(index, value);
}

void Dictionary::AddIfAbsent(const QVariant& key, const QVariant& value)
{
    // A constructor run again over a copied bag asks for its keys in the order they stand.
    if (mNextDefault < Count() && DictionaryKeys::SameText(mKeys->Key(mNextDefault), key)) {
        ++mNextDefault;
        return;
    }
    // A bag made by a constructor that made bags before goes the way their keys went: a key
    // its list holds next is none of the keys before it, so it is added without a lookup.
    if (mKeys && Count() < mKeys->Size() && DictionaryKeys::SameText(mKeys->Key(Count()), key)) {
        DictionaryChanges::Add();
        AppendValue(Writable(), value, *mKeys);
        mNextDefault = Count();
        return;
    }
    const size_t hash = DictionaryKeys::HashOf(key);
    const int found = IndexOf(key, hash);
    if (found >= 0) {
        mNextDefault = found + 1;
        return;
    }
    Append(key, value, hash);
    mNextDefault = Count();
}

void Dictionary::Replace(int index, const QVariant& value)
{
    // An equal text keeps the data of the text there, so a bag read from a file shares the data
    // of the default it was made with and thousands of bags hold one copy of each common text;
    // a copy keeps sharing values that do not change.
    if (Stored()[index].Holds(value))
        return;
    DictionaryChanges::Add();
    Writable()[index] = DictionaryValue(value);
}

void Dictionary::Append(const QVariant& key, const QVariant& value, size_t hash)
{
    DictionaryChanges::Add();
    std::vector<DictionaryValue>& values = Writable();
    DictionaryKeys::Extend(mKeys, Count(), key, hash, static_cast<int>(std::max(values.capacity(), values.size() + 1)));
    AppendValue(values, value, *mKeys);
}

QVariant Dictionary::Lookup(const QVariant& key, const QVariant& defaultValue) const
{
    const int index = IndexOf(key);
    return index < 0 ? defaultValue : (*mValues)[index].ToVariant();
}

void Dictionary::Remove(const QVariant& key)
{
    const int index = IndexOf(key);
    if (index < 0)
        return;
    DictionaryChanges::Add();
    mKeys = DictionaryKeys::Without(*mKeys, Count(), index);
    std::vector<DictionaryValue>& values = Writable();
    values.erase(values.begin() + index);
}

void Dictionary::Reserve(int count)
{
    if (count > 0 && static_cast<size_t>(count) > Stored().capacity())
        Writable().reserve(count);
}

void Dictionary::Clear()
{
    DictionaryChanges::Add();
    mKeys.reset();
    mValues.reset();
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
    QList<QVariant> values;
    values.reserve(Count());
    for (const DictionaryValue& value : Stored())
        values.append(value.ToVariant());
    return values;
}

bool Dictionary::SharesEntriesWith(const Dictionary& other) const
{
    // Shared values are never changed in place and shared keys are only added to, past Count.
    return mValues == other.mValues && (Count() == 0 || mKeys == other.mKeys);
}

bool Dictionary::SameEntries(const Dictionary& other, const QVariant& ignored) const
{
    if (SharesEntriesWith(other))
        return true;
    const int ignoredHere = ignored.isValid() ? IndexOf(ignored) : -1;
    const int ignoredThere = ignored.isValid() ? other.IndexOf(ignored) : -1;
    if (Count() - (ignoredHere >= 0) != other.Count() - (ignoredThere >= 0))
        return false;
    for (int i = 0; i < Count(); ++i) {
        if (i == ignoredHere)
            continue;
        const int there = other.IndexOf(Key(i));
        if (there < 0 || there == ignoredThere || other.ValueAt(there) != ValueAt(i))
            return false;
    }
    return true;
}
