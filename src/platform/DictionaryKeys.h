#pragma once

#include <QVariant>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The keys of dictionaries in the order they were added, shared by every dictionary that added
// the same keys in the same order: thousands of model bags made by one constructor hold one list
// of keys, and each bag only its values. A dictionary holds the first Count() keys of its list.
//
// A list only grows at its end and never changes what it holds, so a dictionary reads its keys
// without a lock. A dictionary that adds the key the list holds next just counts it; one at the
// end of the list writes the key there; one that adds another key moves to a list that goes on
// with that key, made once and then found by every dictionary that takes the same turn.
class DictionaryKeys
{
public:
    using Ptr = std::shared_ptr<DictionaryKeys>;

    // A list with room for capacity keys; parent is the list it branches from, if any.
    DictionaryKeys(int capacity, Ptr parent);
    DictionaryKeys(const DictionaryKeys&) = delete;
    DictionaryKeys& operator=(const DictionaryKeys&) = delete;

    // Keys match when both are text equal but for letter case, both integers (of any width) of
    // one value, or else of one kind with one text. Hash and match copy nothing for text and
    // integer keys, so a lookup allocates nothing.
    static size_t HashOf(const QVariant& key);
    static bool KeysMatch(const QVariant& a, const QVariant& b);
    // Both texts, equal letter for letter, and both null or neither.
    static bool SameText(const QVariant& a, const QVariant& b);
    // Equal letter for letter, and both null or neither.
    static bool SameString(const QString& a, const QString& b);

    // The index of key among the first count keys, or -1.
    int IndexOf(const QVariant& key, size_t hash, int count) const;
    // The key at index, which lies below the count of the dictionary that asks.
    const QVariant& Key(int index) const { return mRecords[index].key; }
    // The keys written so far: where a dictionary's keys lead when it goes the way others went.
    int Size() const { return mSize.load(std::memory_order_acquire); }

    // Points keys (null for none) at a list whose first count keys are the same, followed by
    // key, which none of them matches. room is how many keys the dictionary expects to hold.
    static void Extend(Ptr& keys, int count, const QVariant& key, size_t hash, int room);
    // A list of its own with the first count keys of keys but the one at index.
    static Ptr Without(const DictionaryKeys& keys, int count, int index);

private:
    struct Record
    {
        QVariant key;
        size_t hash = 0;
    };
    // A list that goes on from this one at a position with a key other than the one here.
    struct Branch
    {
        int position;
        Record next;
        std::weak_ptr<DictionaryKeys> keys;
    };

    // Both the same key down to its kind and letter case, so either may stand for the other.
    static bool SameKey(const Record& record, const QVariant& key, size_t hash);
    bool HoldsNext(int count, const QVariant& key, size_t hash) const;
    // Writes a key at the end; the caller holds mMutex or is the only one to know this list.
    void Place(const QVariant& key, size_t hash);
    // A list going on from the first count keys with key, found or made; the caller holds mMutex.
    Ptr BranchFor(const Ptr& self, int count, const QVariant& key, size_t hash, int room);

    const int mCapacity;
    std::unique_ptr<Record[]> mRecords;
    // Open addressing over mRecords: each slot holds a key's index + 1, or 0 while empty.
    // Slots are at least a third more than the capacity, so a search always reaches an empty one.
    size_t mSlotMask;
    std::unique_ptr<std::atomic<int>[]> mSlots;
    // Keys written; a key is complete before the count or a slot shows it.
    std::atomic<int> mSize{0};
    // Keeps the lists this one branched from alive, so later dictionaries find it again.
    const Ptr mParent;
    // Guards writing keys at the end and mBranches.
    std::mutex mMutex;
    std::vector<Branch> mBranches;
};
