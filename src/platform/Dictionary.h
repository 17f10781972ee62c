#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <stdexcept>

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
    QVariant Lookup(const QVariant& key, const QVariant& defaultValue) const;
    void Remove(const QVariant& key);
    void Clear();
    QList<QVariant> Keys() const;
    QList<QVariant> Values() const;

private:
    struct Entry
    {
        QVariant key;
        QVariant value;
    };
    // A key as the index compares it: text without regard to letter case, integers of any
    // width by value, anything else by its kind and text. Made without allocating for text
    // and integer keys, so a lookup copies nothing.
    struct IndexKey
    {
        enum class Kind : char { Text, Integer, Other };
        explicit IndexKey(const QVariant& key);
        bool operator==(const IndexKey& other) const;
        size_t Hash(size_t seed) const;
        friend size_t qHash(const IndexKey& key, size_t seed) { return key.Hash(seed); }

        Kind kind;
        QString text;
        qint64 number = 0;
    };
    int IndexOf(const QVariant& key) const;
    void Reindex();

    QList<Entry> mEntries;
    QHash<IndexKey, int> mIndex;
};
