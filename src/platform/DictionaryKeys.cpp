#include "platform/DictionaryKeys.h"

#include <QHashFunctions>
#include <algorithm>

namespace {

// Keys a list made anew has room for at least.
constexpr int InitialCapacity = 16;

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

// Kind and text of a key of any other kind.
QString OtherText(const QVariant& key)
{
    return QString::number(key.typeId()) + QLatin1Char(':') + key.toString();
}

size_t SlotsFor(int capacity)
{
    size_t count = 2;
    while (3 * count < 4 * static_cast<size_t>(capacity))
        count *= 2;
    return count;
}

// The list every dictionary's first key branches from. Never freed, so a dictionary made while
// the program ends still finds it.
const DictionaryKeys::Ptr& Root()
{
    static const auto* const root = new DictionaryKeys::Ptr(std::make_shared<DictionaryKeys>(0, nullptr));
    return *root;
}

}

DictionaryKeys::DictionaryKeys(int capacity, Ptr parent)
    : mCapacity(capacity)
    , mRecords(std::make_unique<Record[]>(capacity))
    , mSlotMask(SlotsFor(capacity) - 1)
    , mSlots(std::make_unique<std::atomic<int>[]>(mSlotMask + 1))
    , mParent(std::move(parent))
{
}

size_t DictionaryKeys::HashOf(const QVariant& key)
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

bool DictionaryKeys::KeysMatch(const QVariant& a, const QVariant& b)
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

bool DictionaryKeys::SameString(const QString& a, const QString& b)
{
    // Texts of one origin share their data, so most are told equal without comparing letters.
    return a.size() == b.size() && a.isNull() == b.isNull() && (a.constData() == b.constData() || a == b);
}

bool DictionaryKeys::SameText(const QVariant& a, const QVariant& b)
{
    return KindOf(a) == KeyKind::Text && KindOf(b) == KeyKind::Text && SameString(TextOf(a), TextOf(b));
}

bool DictionaryKeys::SameKey(const Record& record, const QVariant& key, size_t hash)
{
    if (record.hash != hash || record.key.typeId() != key.typeId())
        return false;
    switch (KindOf(key)) {
    case KeyKind::Text:
        return SameString(TextOf(record.key), TextOf(key));
    case KeyKind::Integer:
        return record.key.toLongLong() == key.toLongLong();
    case KeyKind::Other:
        break;
    }
    return record.key == key && OtherText(record.key) == OtherText(key);
}

int DictionaryKeys::IndexOf(const QVariant& key, size_t hash, int count) const
{
    for (size_t slot = hash & mSlotMask;; slot = (slot + 1) & mSlotMask) {
        const int stored = mSlots[slot].load(std::memory_order_acquire);
        if (stored == 0)
            return -1;
        const Record& record = mRecords[stored - 1];
        // No two keys of a list match, so one beyond count is not among the first count.
        if (record.hash == hash && KeysMatch(record.key, key))
            return stored <= count ? stored - 1 : -1;
    }
}

bool DictionaryKeys::HoldsNext(int count, const QVariant& key, size_t hash) const
{
    return count < mSize.load(std::memory_order_acquire) && SameKey(mRecords[count], key, hash);
}

void DictionaryKeys::Place(const QVariant& key, size_t hash)
{
    const int index = mSize.load(std::memory_order_relaxed);
    mRecords[index] = {key, hash};
    size_t slot = hash & mSlotMask;
    while (mSlots[slot].load(std::memory_order_relaxed) != 0)
        slot = (slot + 1) & mSlotMask;
    mSlots[slot].store(index + 1, std::memory_order_release);
    mSize.store(index + 1, std::memory_order_release);
}

void DictionaryKeys::Extend(Ptr& keys, int count, const QVariant& key, size_t hash, int room)
{
    const Ptr& list = keys ? keys : Root();
    // Mostly another dictionary has taken this way before: no lock, no write.
    if (list->HoldsNext(count, key, hash))
        return;
    Ptr branch;
    {
        std::lock_guard lock(list->mMutex);
        if (list->mSize.load(std::memory_order_relaxed) == count && count < list->mCapacity) {
            list->Place(key, hash);
            return;
        }
        if (list->HoldsNext(count, key, hash))
            return;
        branch = list->BranchFor(list, count, key, hash, room);
    }
    keys = std::move(branch);
}

DictionaryKeys::Ptr DictionaryKeys::BranchFor(const Ptr& self, int count, const QVariant& key, size_t hash, int room)
{
    for (const Branch& branch : mBranches) {
        if (branch.position == count && SameKey(branch.next, key, hash)) {
            if (Ptr found = branch.keys.lock())
                return found;
        }
    }
    auto made = std::make_shared<DictionaryKeys>(std::max({InitialCapacity, 2 * (count + 1), room}), self);
    for (int i = 0; i < count; ++i)
        made->Place(mRecords[i].key, mRecords[i].hash);
    made->Place(key, hash);
    // Lists no dictionary holds any more are let go of before the branches need more room.
    if (mBranches.size() == mBranches.capacity())
        std::erase_if(mBranches, [](const Branch& branch) { return branch.keys.expired(); });
    mBranches.push_back({count, {key, hash}, made});
    return made;
}

DictionaryKeys::Ptr DictionaryKeys::Without(const DictionaryKeys& keys, int count, int index)
{
    auto made = std::make_shared<DictionaryKeys>(std::max(InitialCapacity, count), nullptr);
    for (int i = 0; i < count; ++i) {
        if (i != index)
            made->Place(keys.mRecords[i].key, keys.mRecords[i].hash);
    }
    return made;
}
