#pragma once

#include <QColor>
#include <QSharedData>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

// One value of a dictionary in 8 bytes, where a QVariant takes 32: a model bag holds dozens of
// numbers, switches and colours, and a large project keeps hundreds of thousands of bags open.
// Whole numbers, switches, plain colours and empty texts are kept in place; other texts and
// every other kind are kept whole beside it, shared by the copies of the value, so copying a bag
// allocates nothing. The value given back is the one stored, kind and all.
class DictionaryValue
{
public:
    DictionaryValue() = default;
    explicit DictionaryValue(const QVariant& value);
    DictionaryValue(const DictionaryValue& other);
    DictionaryValue(DictionaryValue&& other) noexcept;
    DictionaryValue& operator=(DictionaryValue other) noexcept;
    ~DictionaryValue();

    QVariant ToVariant() const;
    // The whole number or switch kept in place (a switch as 0 or 1), read without a QVariant;
    // none for a value of any other kind.
    std::optional<int32_t> Number() const;
    // Whether storing value here would change nothing: an equal text (keeping the text here, so
    // bags share the data of their defaults) or an equal whole number, switch or colour of the
    // same kind. Any other kind always counts as a change.
    bool Holds(const QVariant& value) const;
    // Holds for a text of these letters, told without making one.
    bool HoldsText(QLatin1StringView text) const;

private:
    // The kind sits in the low bits: a number, switch or colour above it, or else the address
    // of what is kept beside it, which is aligned to at least 8.
    enum class Kind : uint8_t { Invalid, Integer, Boolean, Colour, NullText, EmptyText, Text, Other };
    static constexpr uint64_t KindBits = 7;

    // What is kept beside the values that hold it, counted by them: a text or other value, never
    // changed once made.
    template <typename T>
    struct Kept : QSharedData
    {
        explicit Kept(const T& value) : Value(value) {}
        const T Value;
    };

    Kind KindOf() const { return static_cast<Kind>(mBits & KindBits); }
    bool KeepsBeside() const { return KindOf() == Kind::Text || KindOf() == Kind::Other; }
    uint32_t InPlace() const { return static_cast<uint32_t>(mBits >> 32); }
    void SetInPlace(Kind kind, uint32_t value) { mBits = (uint64_t(value) << 32) | uint64_t(kind); }
    QSharedData* Beside() const { return reinterpret_cast<QSharedData*>(mBits & ~KindBits); }
    template <typename T>
    Kept<T>* KeptBeside() const { return static_cast<Kept<T>*>(Beside()); }
    template <typename T>
    void Keep(Kind kind, const T& value)
    {
        QSharedData* kept = new Kept<T>(value);
        kept->ref.ref();
        mBits = reinterpret_cast<uintptr_t>(kept) | uint64_t(kind);
    }
    const QString& Text() const { return KeptBeside<QString>()->Value; }
    const QVariant& Other() const { return KeptBeside<QVariant>()->Value; }

    uint64_t mBits = 0;
};
