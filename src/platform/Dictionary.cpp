#include "platform/Dictionary.h"

#include "platform/DictionaryChanges.h"

#include <QHashFunctions>
#include <algorithm>

namespace {

constexpr size_t InitialRoom = 16;
// Entries a bag grows by at least.
constexpr size_t SmallestGrowth = 8;

enum class KeyKind { Text, Integer, Other };

KeyKind KindOf(const QVariant& key)
{
    switch (key.typeId()) {
    case QMetaType::QString:
        return KeyKind::Text;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return KeyKind::Integer;
    default:
        return KeyKind::Other;
    }
}

// The text a text key holds, without copying it.
const QString& TextOf(const QVariant& key)
{
    return *static_cast<const QString*>(key.constData());
}

// Seeded per run, so no file can be made of keys that all fall into one slot.
size_t Seed()
{
    static const size_t seed = QHashSeed::globalSeed();
    return seed;
}

// The case-folded code points of text, hashed (FNV-1a) without making a folded copy.
size_t FoldedHash(const QString& text)
{
    size_t hash = Seed() ^ 14695981039346656037ull;
    const char16_t* code = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = code + text.size();
    while (code < end) {
        char32_t folded = *code++;
        if (folded < 0x80) {
            // Keys are mostly ASCII: lower the capitals without a table.
            folded |= static_cast<char32_t>(folded - u'A' < 26u) << 5;
        } else {
            if (QChar::isHighSurrogate(folded) && code < end && QChar::isLowSurrogate(*code))
                folded = QChar::surrogateToUcs4(static_cast<char16_t>(folded), *code++);
            folded = QChar::toCaseFolded(folded);
        }
        hash = (hash ^ folded) * 1099511628211ull;
    }
    return hash;
}

// Replaces a value, except by an equal text: a bag read from a file then shares the data of
// the default it was made with, so thousands of bags hold one copy of each common text.
void Replace(QVariant& current, const QVariant& value)
{
    if (KindOf(current) == KeyKind::Text && KindOf(value) == KeyKind::Text && TextOf(current) == TextOf(value)
        && TextOf(current).isNull() == TextOf(value).isNull())
        return;
    current = value;
}

// Kind and text of a key of any other kind.
QString OtherText(const QVariant& key)
{
    return QString::number(key.typeId()) + QLatin1Char(':') + key.toString();
}

}

size_t Dictionary::HashOf(const QVariant& key)
{
    switch (KindOf(key)) {
    case KeyKind::Text:
        return FoldedHash(TextOf(key));
    case KeyKind::Integer:
        return qHash(key.toLongLong(), Seed());
    case KeyKind::Other:
        break;
    }
    return qHash(OtherText(key), Seed());
}

bool Dictionary::KeysMatch(const QVariant& a, const QVariant& b)
{
    const KeyKind kind = KindOf(a);
    if (kind != KindOf(b))
        return false;
    switch (kind) {
    case KeyKind::Text:
        // Keys are mostly looked up in the letter case they were stored in: compare exactly first.
        return TextOf(a) == TextOf(b) || TextOf(a).compare(TextOf(b), Qt::CaseInsensitive) == 0;
    case KeyKind::Integer:
        return a.toLongLong() == b.toLongLong();
    case KeyKind::Other:
        break;
    }
    return OtherText(a) == OtherText(b);
}

int Dictionary::IndexOf(const QVariant& key, size_t hash) const
{
    if (mSlots.empty())
        return -1;
    const size_t mask = mSlots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const int index = mSlots[slot];
        if (index < 0)
            return -1;
        const Entry& entry = mEntries[index];
        if (entry.hash == hash && KeysMatch(entry.key, key))
            return index;
    }
}

void Dictionary::PlaceInSlot(int index)
{
    const size_t mask = mSlots.size() - 1;
    size_t slot = mEntries[index].hash & mask;
    while (mSlots[slot] >= 0)
        slot = (slot + 1) & mask;
    mSlots[slot] = index;
}

void Dictionary::Reindex(size_t room)
{
    size_t size = 2 * InitialRoom;
    while (3 * size < 4 * room)
        size *= 2;
    mSlots.assign(size, -1);
    for (int i = 0; i < Count(); ++i)
        PlaceInSlot(i);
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
    SetValueExpectedAt(-1, key, value);
}

int Dictionary::SetValueExpectedAt(int expected, const QVariant& key, const QVariant& value)
{
    DictionaryChanges::Add();
    if (expected >= 0 && expected < Count()) {
        Entry& entry = mEntries[expected];
        if (KindOf(key) == KeyKind::Text && KindOf(entry.key) == KeyKind::Text && TextOf(entry.key) == TextOf(key)) {
            Replace(entry.value, value);
            return expected;
        }
    }
    const size_t hash = HashOf(key);
    const int found = IndexOf(key, hash);
    if (found >= 0) {
        Replace(mEntries[found].value, value);
        return found;
    }
    Append(key, value, hash);
    return Count() - 1;
}

void Dictionary::AddIfAbsent(const QVariant& key, const QVariant& value)
{
    const size_t hash = HashOf(key);
    if (IndexOf(key, hash) < 0) {
        DictionaryChanges::Add();
        Append(key, value, hash);
    }
}

void Dictionary::Append(const QVariant& key, const QVariant& value, size_t hash)
{
    // Model bags take dozens of keys one by one and thousands of bags stay open: grow by a
    // quarter (by a few entries while small), so little room is left unused in each bag.
    if (mEntries.size() == mEntries.capacity())
        mEntries.reserve(mEntries.size() + std::max(SmallestGrowth, mEntries.size() / 4));
    mEntries.push_back({key, value, hash});
    if (4 * mEntries.size() > 3 * mSlots.size())
        Reindex(mEntries.size());
    else
        PlaceInSlot(Count() - 1);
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
    DictionaryChanges::Add();
    mEntries.erase(mEntries.begin() + index);
    Reindex(mEntries.size());
}

void Dictionary::Reserve(int count)
{
    if (count <= 0 || static_cast<size_t>(count) <= mEntries.capacity())
        return;
    mEntries.reserve(count);
    // Slots placed once for the final size, not each time the bag outgrows them.
    if (3 * mSlots.size() < 4 * static_cast<size_t>(count))
        Reindex(count);
}

void Dictionary::Clear()
{
    DictionaryChanges::Add();
    mEntries.clear();
    mSlots.clear();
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
