#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <stdexcept>
#include <vector>

// Thrown by Dictionary::Value for a key that is not there.
class KeyNotFoundException : public std::out_of_range
{
public:
    explicit KeyNotFoundException(const QString& key)
        : std::out_of_range("key not found: " + key.toStdString()) {}
};

// The dictionary the model is built on: keys and values of any kind, entries kept in the
// order they were added, and text keys compared without regard to letter case.
// A replaced entry keeps the letter case of the key it was first stored under.
class Dictionary
{
public:
    Dictionary() = default;
    virtual ~Dictionary() = default;

    int Count() const { return static_cast<int>(mEntries.size()); }
    bool HasKey(const QVariant& key) const;
    // Key and value at an index 0 to Count - 1.
    QVariant Key(int index) const;
    QVariant ValueAt(int index) const;
    // The value under key; throws KeyNotFoundException when absent.
    QVariant Value(const QVariant& key) const;
    void SetValue(const QVariant& key, const QVariant& value);
    // SetValue for a key expected at an index, as in a record read back in the order it was
    // saved: a key of exactly that text there is replaced without hashing. Answers the index
    // the value went to.
    int SetValueExpectedAt(int expected, const QVariant& key, const QVariant& value);
    // Adds the entry unless the key is there (one hash, where HasKey and SetValue take two).
    void AddIfAbsent(const QVariant& key, const QVariant& value);
    QVariant Lookup(const QVariant& key, const QVariant& defaultValue) const;
    void Remove(const QVariant& key);
    // Makes room for count entries in all, so that adding up to that many allocates nothing.
    void Reserve(int count);
    void Clear();
    QList<QVariant> Keys() const;
    QList<QVariant> Values() const;

private:
    struct Entry
    {
        QVariant key;
        QVariant value;
        size_t hash;
    };
    // Keys match when both are text equal but for letter case, both integers (of any width) of
    // one value, or else of one kind with one text. Hash and match copy nothing for text and
    // integer keys, so a lookup allocates nothing.
    static size_t HashOf(const QVariant& key);
    static bool KeysMatch(const QVariant& a, const QVariant& b);
    int IndexOf(const QVariant& key, size_t hash) const;
    int IndexOf(const QVariant& key) const { return IndexOf(key, HashOf(key)); }
    void Append(const QVariant& key, const QVariant& value, size_t hash);
    void PlaceInSlot(int index);
    // Slots for room entries, every entry placed anew.
    void Reindex(size_t room);

    std::vector<Entry> mEntries;
    // Open addressing over mEntries: each slot holds an entry's index or -1; at most three quarters full.
    std::vector<int> mSlots;
};
