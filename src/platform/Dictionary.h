#pragma once

#include "platform/DictionaryValue.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

class DictionaryKeys;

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
// A copy is independent of its original: keys they share are only ever added to, never changed,
// and their values are shared until either changes one (a project's undo copy costs no values).
class Dictionary
{
public:
    Dictionary() = default;
    virtual ~Dictionary() = default;

    int Count() const { return mValues ? static_cast<int>(mValues->size()) : 0; }
    bool HasKey(const QVariant& key) const;
    // Key and value at an index 0 to Count - 1.
    const QVariant& Key(int index) const;
    QVariant ValueAt(int index) const;
    // Whether the value at index is a text of exactly these letters, told without a QVariant.
    bool HoldsTextAt(int index, QLatin1StringView text) const;
    // The value under key; throws KeyNotFoundException when absent.
    QVariant Value(const QVariant& key) const;
    // What Value converts to a QVariant, for typed reads that need none; throws as Value does.
    const DictionaryValue& StoredValue(const QVariant& key) const;
    void SetValue(const QVariant& key, const QVariant& value);
    // SetValue for a key expected at an index, as in a record read back in the order it was
    // saved: a key of exactly that text there is replaced without hashing. Answers the index
    // the value went to.
    int SetValueExpectedAt(int expected, const QVariant& key, const QVariant& value);
    // SetValue for the key at index, which the caller found there.
    void ReplaceAt(int index, const QVariant& value);
    // Adds the entry unless the key is there (one hash, where HasKey and SetValue take two).
    void AddIfAbsent(const QVariant& key, const QVariant& value);
    QVariant Lookup(const QVariant& key, const QVariant& defaultValue) const;
    void Remove(const QVariant& key);
    // Makes room for count values in all, so that adding up to that many never moves them.
    void Reserve(int count);
    void Clear();
    QList<QVariant> Keys() const;
    QList<QVariant> Values() const;
    // Whether the two hold the very same entries, told without reading any: true while neither
    // changed an entry since one was copied from the other (or both from a third).
    bool SharesEntriesWith(const Dictionary& other) const;
    // Whether the two hold the same keys with equal values, the key ignored left out.
    bool SameEntries(const Dictionary& other, const QVariant& ignored = QVariant()) const;

private:
    int IndexOf(const QVariant& key, size_t hash) const;
    int IndexOf(const QVariant& key) const;
    void Append(const QVariant& key, const QVariant& value, size_t hash);
    // Puts value at index unless it would change nothing there.
    void Replace(int index, const QVariant& value);
    void CheckIndex(int index) const;
    const std::vector<DictionaryValue>& Stored() const;
    // The values, made this dictionary's own first if another shares them.
    std::vector<DictionaryValue>& Writable();

    // The keys, shared with other dictionaries that added the same; null while there are none.
    std::shared_ptr<DictionaryKeys> mKeys;
    // The value of each key, in the keys' order, shared with copies; null while there are none.
    std::shared_ptr<std::vector<DictionaryValue>> mValues;
    // Where AddIfAbsent looks first: just after the key it met last.
    int mNextDefault = 0;
};
