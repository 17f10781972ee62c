/*
 * Fixes the byte format in which a bag of named values is saved, and how reading it back treats
 * values already there. A record is a count followed by the entries, each with a type code, a key
 * behind a length byte and the value, numbers with the high byte first. The tests go from single
 * records through loading over filled bags and damaged data to conversions on reading. Loading
 * overlays: it changes or adds keys and never clears the bag, which is why many tests first fill
 * it with defaults. Keys are matched without regard to letter case.
 */
#include "model/claDynamicVariables.h"
#include "platform/BinaryStream.h"
#include "platform/LoadError.h"

#include <QPoint>
#include <QTimeZone>
#include "support/StoredBytes.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Takes the bytes by value because the stream wants a pointer to an array it may change; callers
// can then pass temporaries or constants. Each call reads from the start of the record.
void LoadInto(claDynamicVariables& bag, QByteArray bytes)
{
    BinaryStream stream(&bytes);
    bag.Load(stream);
}

}

TEST(claDynamicVariables, EmptyBagIsFourZeroBytes)
{
    claDynamicVariables bag;
    EXPECT_EQ(Saved(bag), QByteArray::fromHex("00000000"));
    // A count of zero is a valid record and leaves the entry that was there.
    bag.SetValue(QStringLiteral("Width"), 600);
    LoadInto(bag, QByteArray::fromHex("00000000"));
    EXPECT_EQ(bag.Count(), 1);
}

// The 18 bytes are the count 1, the type code 2, the length 5 with the letters of Width, and 600
// as hexadecimal 258. The key is saved in the letter case it was set with.
TEST(claDynamicVariables, OneEntryRecordBytes)
{
    claDynamicVariables bag;
    bag.SetValue(QStringLiteral("Width"), 600);
    EXPECT_EQ(Saved(bag), QByteArray::fromHex("00000001" "00000002" "055769647468" "00000258"));
}

TEST(claDynamicVariables, ValueFieldsByKind)
{
    struct Case {
        QVariant value;
        // What follows the count: type code, the key x and the value. The date is a double of
        // seconds from the start of 1904 in UTC, so one minute past midnight is 60.0. A text has a
        // four-byte length that counts UTF-8 bytes, which makes it 2 for the single letter ä. A
        // colour is three whole numbers.
        QByteArray field;
    };
    const Case cases[] = {
        {QVariant(-1), QByteArray::fromHex("00000002" "0178" "ffffffff")},
        {QVariant(0.5), QByteArray::fromHex("00000005" "0178" "3fe0000000000000")},
        {QVariant(QDateTime(QDate(1904, 1, 1), QTime(0, 1), QTimeZone::utc())),
         QByteArray::fromHex("00000007" "0178" "404e000000000000")},
        {QVariant(QString()), QByteArray::fromHex("00000008" "0178" "00000000")},
        {QVariant(QStringLiteral("ä")), QByteArray::fromHex("00000008" "0178" "00000002c3a4")},
        {QVariant(true), QByteArray::fromHex("0000000b" "0178" "01")},
        {QVariant(QColor(51, 102, 153)), QByteArray::fromHex("00000010" "0178" "00000033" "00000066" "00000099")},
    };
    for (const Case& c : cases) {
        claDynamicVariables bag;
        bag.SetValue(QStringLiteral("x"), c.value);
        const QByteArray bytes = Saved(bag);
        EXPECT_EQ(bytes, QByteArray::fromHex("00000001") + c.field) << c.value.typeName();

        claDynamicVariables back;
        LoadInto(back, bytes);
        ASSERT_EQ(back.Count(), 1);
        const QVariant loaded = back.Value(QStringLiteral("x"));
        // The kind is compared apart from the value, since a QVariant comparison may convert
        // between number kinds and would let a wrong one pass.
        EXPECT_EQ(loaded.typeId(), c.value.typeId()) << c.value.typeName();
        EXPECT_EQ(loaded, c.value) << c.value.typeName();
    }
}

// The stored key is width in small letters, yet it replaces Width instead of adding a third entry.
// Height is not in the record and keeps its 20.
TEST(claDynamicVariables, LoadOverlaysWithoutClearing)
{
    claDynamicVariables bag;
    bag.SetValue(QStringLiteral("Width"), 600);
    bag.SetValue(QStringLiteral("Height"), 20);
    LoadInto(bag, QByteArray::fromHex("00000001" "00000002" "057769647468" "0000000a"));
    EXPECT_EQ(bag.Count(), 2);
    EXPECT_EQ(bag.IntegerValue(QStringLiteral("WIDTH")), 10);
    EXPECT_EQ(bag.IntegerValue(QStringLiteral("Height")), 20);
}

// An entry with an unknown type code has no value bytes: right after the key a the next entry
// begins, and b must still come out as 7. Saving a kind without a code, like QPoint, has to keep
// to this, or the entries behind it would be read from the wrong place.
TEST(claDynamicVariables, UnknownTypeCodeDropsOnlyThatEntry)
{
    claDynamicVariables bag;
    LoadInto(bag, QByteArray::fromHex("00000002" "00000009" "0161" "00000002" "0162" "00000007"));
    EXPECT_FALSE(bag.HasKey(QStringLiteral("a")));
    EXPECT_EQ(bag.IntegerValue(QStringLiteral("b")), 7);

    claDynamicVariables odd;
    odd.SetValue(QStringLiteral("p"), QPoint(1, 2));
    odd.SetValue(QStringLiteral("q"), 3);
    claDynamicVariables back;
    LoadInto(back, Saved(odd));
    EXPECT_FALSE(back.HasKey(QStringLiteral("p")));
    EXPECT_EQ(back.IntegerValue(QStringLiteral("q")), 3);
}

// Reads as -1 and ends the load after the four bytes of the count, without an error. The position
// matters to whoever reads on from the same stream.
TEST(claDynamicVariables, NegativeCountLoadsNothing)
{
    QByteArray bytes = QByteArray::fromHex("ffffffff" "00000002");
    BinaryStream stream(&bytes);
    claDynamicVariables bag;
    bag.Load(stream);
    EXPECT_EQ(bag.Count(), 0);
    EXPECT_EQ(stream.Position(), 4);
}

// Data that ends too early must raise LoadError, however large the count or length claims to be. A
// negative text length is an error too, unlike a negative count.
TEST(claDynamicVariables, DamagedRecordsThrow)
{
    const QByteArray damaged[] = {
        QByteArray::fromHex("00000002" "00000002" "0161" "00000001"),    // second entry missing
        QByteArray::fromHex("7fffffff" "00000002"),                      // absurd count
        QByteArray::fromHex("00000001" "00000008" "0161" "7fffffff" "61"), // text longer than the data
        QByteArray::fromHex("00000001" "00000008" "0161" "ffffffff"),    // negative text length
        QByteArray::fromHex("00000001" "00000002" "0961"),               // key cut short
    };
    for (const QByteArray& bytes : damaged) {
        claDynamicVariables bag;
        EXPECT_THROW(LoadInto(bag, bytes), LoadError) << bytes.toHex().constData();
    }
}

TEST(claDynamicVariables, SetDefaultKeepsPresentKeys)
{
    claDynamicVariables bag;
    bag.SetValue(QStringLiteral("WIDTH"), 600);
    bag.SetDefault(QStringLiteral("Width"), 5);
    bag.SetDefault(QStringLiteral("Height"), 5);
    EXPECT_EQ(bag.IntegerValue(QStringLiteral("width")), 600);
    EXPECT_EQ(bag.IntegerValue(QStringLiteral("height")), 5);
}

// The first key is the one to write, the last the one to look up in the source. If the source
// lacks it, the bag's own value stays, so 9 survives until oldsize is found and gives 12.
TEST(claDynamicVariables, SetSaveTakesSourceValueOrKeepsOwn)
{
    claDynamicVariables source;
    source.SetValue(QStringLiteral("OldSize"), 12);
    claDynamicVariables bag;
    bag.SetValue(QStringLiteral("Size"), 9);
    bag.SetSave(QStringLiteral("Size"), source, QStringLiteral("Size"));
    EXPECT_EQ(bag.IntegerValue(QStringLiteral("Size")), 9);
    bag.SetSave(QStringLiteral("Size"), source, QStringLiteral("oldsize"));
    EXPECT_EQ(bag.IntegerValue(QStringLiteral("Size")), 12);

    // The bag must already have the key, even though the source could supply a value: SetSave does
    // not add keys.
    claDynamicVariables empty;
    EXPECT_THROW(empty.SetSave(QStringLiteral("Size"), source, QStringLiteral("OldSize")), KeyNotFoundException);
}

TEST(claDynamicVariables, DuplicateAndCopyAreIndependent)
{
    const QDateTime moment(QDate(2020, 5, 1), QTime(12, 0), QTimeZone::utc());
    claDynamicVariables bag;
    bag.SetValue(QStringLiteral("Date"), moment);
    auto copy = bag.Duplicate();
    copy->SetValue(QStringLiteral("Date"), moment.addDays(1));
    EXPECT_EQ(bag.DateValue(QStringLiteral("Date")), moment);
    EXPECT_EQ(copy->DateValue(QStringLiteral("Date")), moment.addDays(1));

    // Copying adds to the target and leaves its other keys, so Extra and Date make two.
    claDynamicVariables target;
    target.SetValue(QStringLiteral("Extra"), 1);
    bag.CopyValuesToDyn(target);
    EXPECT_EQ(target.Count(), 2);
}

TEST(claDynamicVariables, ReadsConvertBetweenKinds)
{
    claDynamicVariables bag;
    bag.SetValue(QStringLiteral("HasMenuTitle"), QStringLiteral("True"));
    bag.SetValue(QStringLiteral("Off"), QStringLiteral("False"));
    bag.SetValue(QStringLiteral("Ratio"), 2.75);
    bag.SetValue(QStringLiteral("Color"), 0x3366CC);
    EXPECT_TRUE(bag.BooleanValue(QStringLiteral("HasMenuTitle")));
    EXPECT_FALSE(bag.BooleanValue(QStringLiteral("Off")));
    // The fraction is cut off, not rounded: 2.75 gives 2.
    EXPECT_EQ(bag.IntegerValue(QStringLiteral("Ratio")), 2);
    EXPECT_EQ(bag.ColorValue(QStringLiteral("Color")), QColor(0x33, 0x66, 0xCC));
}

// Numbers and switches are read without a QVariant: each read must give what converting the
// stored value gives, whatever its kind.
TEST(claDynamicVariables, NumberAndSwitchReadsGiveWhatTheStoredValueConvertsTo)
{
    struct Case {
        QVariant value;
        int32_t number;
        bool on;
    };
    // The two reads do not always agree. A number is on when it is not zero, but a colour is never
    // on although it reads as its RGB number. Blanks around a text number are skipped, so " 12 "
    // gives 12, yet as a switch only the word true counts: it is off, while "true" is on and gives
    // 0. An invalid QVariant reads as 0 and off.
    const Case cases[] = {
        {0, 0, false},
        {1, 1, true},
        {-7, -7, true},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), true},
        {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(), true},
        {true, 1, true},
        {false, 0, false},
        {QColor(0x33, 0x66, 0xCC), 0x3366CC, false},
        {2.75, 2, true},
        {QStringLiteral(" 12 "), 12, false},
        {QStringLiteral("true"), 0, true},
        {QString(), 0, false},
        {QStringLiteral(""), 0, false},
        {QVariant(), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString() + " of kind " + std::to_string(c.value.typeId()));
        claDynamicVariables bag;
        bag.SetValue(QStringLiteral("Value"), c.value);
        EXPECT_EQ(bag.IntegerValue(QStringLiteral("value")), c.number);
        EXPECT_EQ(bag.BooleanValue(QStringLiteral("value")), c.on);
        // Holds the direct read against the conversion of the same stored value, so a change to
        // one of the two ways alone is noticed.
        EXPECT_EQ(bag.IntegerValue(QStringLiteral("Value")), claDynamicVariables::ToInteger(bag.Value(QStringLiteral("Value"))));
        EXPECT_EQ(bag.BooleanValue(QStringLiteral("Value")), claDynamicVariables::ToBoolean(bag.Value(QStringLiteral("Value"))));
    }
    const claDynamicVariables empty;
    EXPECT_THROW(empty.IntegerValue(QStringLiteral("Value")), KeyNotFoundException);
    EXPECT_THROW(empty.BooleanValue(QStringLiteral("Value")), KeyNotFoundException);
}

TEST(claDynamicVariables, KeysThatAreNoUtf8AndDifferOnlyBeyondWhatAKeyHoldsLoadAsOneKey)
{
    // Found by fuzzing: each key read as 85 replacement characters and more, was cut on saving,
    // and the two keys then came back as one, so the saved bag did not load to itself.
    const QByteArray invalid(254, char(0xFF));
    QByteArray bytes = QByteArray::fromHex("00000002");
    // Each key fills the 255 bytes a length byte can announce and differs in its last byte only. A
    // replacement character takes three bytes in UTF-8, so 85 of them use up the 255 and the a or
    // b no longer fits.
    for (const char* last : {"a", "b"})
        bytes += QByteArray::fromHex("00000002") + QByteArray(1, char(255)) + invalid + last + QByteArray::fromHex("00000007");
    claDynamicVariables bag;
    LoadInto(bag, bytes);
    EXPECT_EQ(bag.Count(), 1);
    claDynamicVariables again;
    LoadInto(again, Saved(bag));
    EXPECT_EQ(Saved(again), Saved(bag));
}

TEST(claDynamicVariables, LoadOverDefaultsKeepsTheirOrderLetterCaseAndMissingValues)
{
    claDynamicVariables bag;
    for (const char* key : {"Left", "Top", "Width", "Height"})
        bag.SetDefault(QLatin1String(key), 0);
    // Out of order, in another letter case, twice, unknown, and without Height.
    claDynamicVariables stored;
    stored.SetValue(QStringLiteral("top"), 5);
    stored.SetValue(QStringLiteral("Extra"), QStringLiteral("x"));
    stored.SetValue(QStringLiteral("Left"), 1);
    stored.SetValue(QStringLiteral("WIDTH"), 7);
    stored.SetValue(QStringLiteral("Later"), true);
    QByteArray record = Saved(stored);
    // The bag cannot hold one key twice, so the second Top is added by hand: the count goes from 5
    // to 6 and a further entry TOP with 9 is appended.
    record.replace(0, 4, Int32(6));
    record += Int32(claDynamicVariables::TypeInt32) + PString(QStringLiteral("TOP")) + Int32(9);
    LoadInto(bag, record);

    EXPECT_EQ(bag.Keys(), (QList<QVariant>{QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
                                            QStringLiteral("Height"), QStringLiteral("Extra"), QStringLiteral("Later")}));
    // Top is 9, not 5, because the later entry wins. Height was not stored and keeps its default,
    // and the unknown keys follow the defaults in the order they were stored.
    EXPECT_EQ(bag.Values(), (QList<QVariant>{1, 9, 7, 0, QStringLiteral("x"), true}));
    claDynamicVariables again;
    for (const char* key : {"Left", "Top", "Width", "Height"})
        again.SetDefault(QLatin1String(key), 0);
    LoadInto(again, Saved(bag));
    EXPECT_EQ(Saved(again), Saved(bag));
}

TEST(claDynamicVariables, TextsLoadOverTextDefaultsAsStoredAndAnEqualOneKeepsTheDefaultsData)
{
    const QString longText(300, QLatin1Char('a'));
    struct Case {
        QString fallback;
        QString stored;
    };
    // The pairs cover what a comparison with the default could get wrong: one text beginning with
    // the other, in both directions, a difference in letter case alone, a text with more bytes
    // than characters, and one too long for a length byte.
    const Case cases[] = {
        {QStringLiteral("Arial"), QStringLiteral("Arial")},
        {QStringLiteral("Arial"), QStringLiteral("Arial Black")},
        {QStringLiteral("Arial Black"), QStringLiteral("Arial")},
        {QStringLiteral("Arial"), QStringLiteral("arial")},
        {QStringLiteral("Caf\u00e9"), QStringLiteral("Caf\u00e9")},
        {QStringLiteral("x"), QStringLiteral("")},
        {longText, longText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        claDynamicVariables bag;
        bag.SetDefault(QStringLiteral("Before"), 1);
        bag.SetDefault(QStringLiteral("Font"), c.fallback);
        claDynamicVariables stored;
        stored.SetValue(QStringLiteral("Before"), 2);
        stored.SetValue(QStringLiteral("Font"), c.stored);
        LoadInto(bag, Saved(stored));
        EXPECT_EQ(bag.StringValue(QStringLiteral("Font")), c.stored);
        EXPECT_EQ(Saved(bag), Saved(stored));
        // Equal pointers show that the bag still shares the default's character data, so loading
        // an unchanged text makes no new copy of it.
        if (c.stored == c.fallback)
            EXPECT_EQ(bag.StringValue(QStringLiteral("Font")).constData(), c.fallback.constData());
    }
}

// The stored kind decides, not the kind of the default: the text 5 must not turn into the number
// or the colour it would equal after conversion.
TEST(claDynamicVariables, ATextLoadsOverADefaultOfAnotherKindAsAText)
{
    const QVariant defaults[] = {5, true, QColor(0x000005), QString()};
    for (const QVariant& fallback : defaults) {
        SCOPED_TRACE(fallback.typeName());
        claDynamicVariables bag;
        bag.SetDefault(QStringLiteral("Value"), fallback);
        claDynamicVariables stored;
        stored.SetValue(QStringLiteral("Value"), QStringLiteral("5"));
        LoadInto(bag, Saved(stored));
        EXPECT_EQ(bag.Value(QStringLiteral("Value")), QVariant(QStringLiteral("5")));
    }
}
