/*
 * Checks Dictionary, a bag of QVariant keys and values that keeps the order in which keys were
 * added. Text keys match without regard to letter case, integers by value, and other keys by kind
 * and text. Copies share their entries until one side changes, so many tests change a copy or its
 * original and then look at both, some of them on several threads. Writes that alter nothing must
 * neither end that sharing nor move the count in DictionaryChanges. Two short tests cover the
 * number and date conversions.
 */
#include "platform/Dictionary.h"
#include "platform/DictionaryChanges.h"
#include "platform/NumberUtils.h"
#include "platform/DateUtils.h"

#include <gtest/gtest.h>
#include <QColor>
#include <QTimeZone>
#include <functional>
#include <iterator>
#include <limits>
#include <thread>
#include <vector>

namespace {

// Each entry as the kind and text of its key and its value, in order.
QStringList Entries(const Dictionary& d)
{
    QStringList entries;
    // The type name keeps apart what would print alike: int 5 and qlonglong 5 give "int 5=3" and
    // "qlonglong 5=3".
    for (int i = 0; i < d.Count(); ++i)
        entries.append(QStringLiteral("%1 %2=%3").arg(QString::fromLatin1(d.Key(i).typeName()), d.Key(i).toString(), d.ValueAt(i).toString()));
    return entries;
}

}

TEST(Dictionary, KeysIgnoreLetterCaseAndKeepOrder)
{
    Dictionary d;
    d.SetValue(QStringLiteral("HtmlCodeCode"), 1);
    d.SetValue(QStringLiteral("Width"), 2);
    // Matches the first key, so it replaces that value; the key keeps the spelling it was added
    // with.
    d.SetValue(QStringLiteral("htmlcodecode"), 3);
    ASSERT_EQ(d.Count(), 2);
    EXPECT_EQ(d.Key(0).toString(), QStringLiteral("HtmlCodeCode"));
    EXPECT_EQ(d.Value(QStringLiteral("HTMLCODECODE")).toInt(), 3);
    EXPECT_EQ(d.Key(1).toString(), QStringLiteral("Width"));
    d.Remove(QStringLiteral("HTMLcodeCODE"));
    EXPECT_FALSE(d.HasKey(QStringLiteral("HtmlCodeCode")));
    // Removing the first entry moved this one from index 1 to 0, and it must still be found by its
    // key.
    EXPECT_EQ(d.Value(QStringLiteral("width")).toInt(), 2);
    EXPECT_THROW(d.Value(QStringLiteral("Height")), KeyNotFoundException);
    // Value throws for a missing key, while Lookup gives back the fallback it was handed.
    EXPECT_EQ(d.Lookup(QStringLiteral("Height"), 7).toInt(), 7);
}

TEST(Dictionary, IntegerKeysMatchByValue)
{
    Dictionary used;
    used.SetValue(5, true);
    EXPECT_TRUE(used.HasKey(5));
    // An int and a qint64 are different QVariant kinds, but as keys they are the same integer.
    EXPECT_TRUE(used.HasKey(qint64(5)));
    EXPECT_FALSE(used.HasKey(6));
}

TEST(NumberUtils, DoubleToInt32Saturates)
{
    // NaN has no nearest integer and becomes 0; numbers out of range stop at the nearest limit.
    EXPECT_EQ(DoubleToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(DoubleToInt32(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(DoubleToInt32(-1e12), std::numeric_limits<int32_t>::min());
    // Fractions are dropped towards zero, so this is -2 and not -3.
    EXPECT_EQ(DoubleToInt32(-2.7), -2);
    EXPECT_EQ(DoubleToInt32(42.9), 42);
}

TEST(DateUtils, SecondsCountFrom1904Utc)
{
    // One day after the start of 1904 is 24 * 3600 = 86400 seconds.
    EXPECT_EQ(TotalSecondsOfDate(QDateTime(QDate(1904, 1, 2), QTime(0, 0), QTimeZone::utc())), 86400.0);
    // About 3.88 billion seconds after the start of 1904, more than a signed 32-bit number can
    // hold.
    const QDateTime moment(QDate(2026, 12, 13), QTime(18, 42, 26), QTimeZone::utc());
    EXPECT_EQ(DateOfTotalSeconds(TotalSecondsOfDate(moment)), moment);
}

TEST(Dictionary, KeysMatchByCaseFoldedTextIntegerValueOrKindAndText)
{
    Dictionary d;
    d.SetValue(QStringLiteral("Straße"), 1);
    d.SetValue(QString::fromUtf8("ΣΊΣΥΦΟΣ"), 2);
    d.SetValue(QString::fromUtf8("\U00010400"), 3); // a letter outside the basic plane
    d.SetValue(QStringLiteral("7"), 4);
    d.SetValue(7, 5);
    d.SetValue(1.5, 6);
    d.SetValue(true, 7);
    // The text "7", the number 7, 1.5 and true stay separate keys beside the three words.
    EXPECT_EQ(d.Count(), 7);
    // Replacing the two letters at index 4 turns "STRASSE" into "STRAßE", which differs from the
    // stored key in case alone.
    EXPECT_EQ(d.Value(QStringLiteral("STRASSE").replace(4, 2, QChar(u'ß'))).toInt(), 1);
    EXPECT_EQ(d.Value(QString::fromUtf8("σίσυφοσ")).toInt(), 2);
    // U+10400 and U+10428 are a capital and its small letter, each held as two UTF-16 units, so
    // folding must work on whole code points.
    EXPECT_EQ(d.Value(QString::fromUtf8("\U00010428")).toInt(), 3);
    EXPECT_EQ(d.Value(QStringLiteral("7")).toInt(), 4);
    EXPECT_EQ(d.Value(qint64(7)).toInt(), 5);
    EXPECT_EQ(d.Value(1.5).toInt(), 6);
    EXPECT_EQ(d.Value(true).toInt(), 7);
    // Folding goes letter by letter: ß is not spread out into "ss".
    EXPECT_FALSE(d.HasKey(QStringLiteral("strasse")));
    EXPECT_FALSE(d.HasKey(QStringLiteral("1.5")));
    // The key true does not answer to the integer 1, though it converts to it.
    EXPECT_FALSE(d.HasKey(1));
}

// The index is a hint for where the key probably is. A wrong hint costs a search but never changes
// which entry is written, and the index returned is the one really used.
TEST(Dictionary, ASetValueExpectedAtAnIndexMatchesAsSetValueDoes)
{
    Dictionary d;
    d.SetValue(QStringLiteral("Left"), 0);
    d.SetValue(QStringLiteral("Top"), 0);
    d.SetValue(7, 0);
    // There, elsewhere, in another letter case, past the end, and new.
    EXPECT_EQ(d.SetValueExpectedAt(0, QStringLiteral("Left"), 1), 0);
    // Index 0 holds "Left", so the key is searched for and found at 1.
    EXPECT_EQ(d.SetValueExpectedAt(0, QStringLiteral("Top"), 2), 1);
    EXPECT_EQ(d.SetValueExpectedAt(1, QStringLiteral("TOP"), 3), 1);
    EXPECT_EQ(d.SetValueExpectedAt(2, qint64(7), 4), 2);
    // Index 9 is past the three entries; the key is still found at 0, in another letter case.
    EXPECT_EQ(d.SetValueExpectedAt(9, QStringLiteral("left"), 5), 0);
    // A new key goes to the end, which here is also the index expected.
    EXPECT_EQ(d.SetValueExpectedAt(3, QStringLiteral("Width"), 6), 3);
    ASSERT_EQ(d.Count(), 4);
    EXPECT_EQ(d.Keys(), (QList<QVariant>{QStringLiteral("Left"), QStringLiteral("Top"), 7, QStringLiteral("Width")}));
    // "Left" was written 1 and then 5, "Top" 2 and then 3; the other two were written once.
    EXPECT_EQ(d.Values(), (QList<QVariant>{5, 3, 4, 6}));
    EXPECT_EQ(d.Value(QStringLiteral("wIDTH")).toInt(), 6);
}

TEST(Dictionary, AReservedDictionaryFindsEveryKeyAddedBeforeAndAfterInOrder)
{
    Dictionary d;
    for (int i = 0; i < 5; ++i)
        d.SetValue(QStringLiteral("Before%1").arg(i), i);
    d.Reserve(200);
    // Asking for less room than the five entries already need must not drop any.
    d.Reserve(3);
    for (int i = 0; i < 150; ++i)
        d.SetValue(QStringLiteral("after%1").arg(i), 100 + i);
    ASSERT_EQ(d.Count(), 155);
    // The keys added before the room was reserved must still be found, by index and by another
    // letter case.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d.Key(i).toString(), QStringLiteral("Before%1").arg(i));
        EXPECT_EQ(d.Value(QStringLiteral("BEFORE%1").arg(i)).toInt(), i);
    }
    for (int i = 0; i < 150; ++i) {
        EXPECT_EQ(d.Key(5 + i).toString(), QStringLiteral("after%1").arg(i));
        EXPECT_EQ(d.Value(QStringLiteral("After%1").arg(i)).toInt(), 100 + i);
    }
    // The first number that was not added.
    EXPECT_FALSE(d.HasKey(QStringLiteral("after150")));
}

TEST(Dictionary, AnEqualTextKeepsTheDataOfTheTextThereAndAnyOtherValueReplacesIt)
{
    Dictionary d;
    const QString stored = QStringLiteral("Lucida Grande");
    d.SetValue(QStringLiteral("Font"), stored);
    // An equal text made anew, as a file read makes it.
    d.SetValue(QStringLiteral("Font"), QString::fromUtf8("Lucida Grande"));
    // Comparing addresses, not letters: the bag kept the text data it had and let the equal new
    // one go.
    EXPECT_EQ(d.Value(QStringLiteral("Font")).toString().constData(), stored.constData());
    d.SetValueExpectedAt(0, QStringLiteral("Font"), QString::fromUtf8("Lucida Grande"));
    EXPECT_EQ(d.Value(QStringLiteral("Font")).toString().constData(), stored.constData());

    // Values compare letter by letter, unlike keys, so another letter case is another value.
    d.SetValue(QStringLiteral("Font"), QStringLiteral("lucida grande"));
    EXPECT_EQ(d.Value(QStringLiteral("Font")).toString(), QStringLiteral("lucida grande"));
    d.SetValue(QStringLiteral("Empty"), QString());
    // A null and an empty QString compare equal, yet the empty one must replace the null one.
    d.SetValue(QStringLiteral("Empty"), QStringLiteral(""));
    EXPECT_FALSE(d.Value(QStringLiteral("Empty")).toString().isNull());
    d.SetValue(QStringLiteral("Font"), 12);
    EXPECT_EQ(d.Value(QStringLiteral("Font")).typeId(), QMetaType::Int);
}

// Drawings hold while the count of changes stands still, so a write that leaves every entry as it
// was (a caret move copying its run's values into the selection's bag) is none.
TEST(Dictionary, OnlyAWriteThatChangesAnEntryCountsAsAChange)
{
    // Each row writes to a fresh bag that holds Size=12 and says whether the count should move.
    // The number 12.0 equals 12 but is of another kind, so storing it is a change; a default for a
    // key already there is dropped, so it is none.
    const struct
    {
        const char* Name;
        std::function<void(Dictionary&)> Write;
        bool Changes;
    } writes[] = {
        {"the same value again", [](Dictionary& d) { d.SetValue(QStringLiteral("size"), 12); }, false},
        {"the same value at its index", [](Dictionary& d) { d.ReplaceAt(0, 12); }, false},
        {"a present key's default", [](Dictionary& d) { d.AddIfAbsent(QStringLiteral("Size"), 40); }, false},
        {"another value", [](Dictionary& d) { d.SetValue(QStringLiteral("Size"), 13); }, true},
        {"the same number of another kind", [](Dictionary& d) { d.SetValue(QStringLiteral("Size"), 12.0); }, true},
        {"a new key", [](Dictionary& d) { d.SetValue(QStringLiteral("Bold"), true); }, true},
        {"a new key's default", [](Dictionary& d) { d.AddIfAbsent(QStringLiteral("Bold"), true); }, true},
        {"a key removed", [](Dictionary& d) { d.Remove(QStringLiteral("Size")); }, true},
        {"all cleared", [](Dictionary& d) { d.Clear(); }, true},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.Name);
        Dictionary d;
        d.SetValue(QStringLiteral("Size"), 12);
        // Read after the bag is filled, because adding the first entry counts as a change too.
        const quint64 before = DictionaryChanges::Count();
        write.Write(d);
        // Asks whether the count moved, not by how much.
        EXPECT_EQ(DictionaryChanges::Count() != before, write.Changes);
    }
}

TEST(Dictionary, BagsThatAddTheSameKeysKeepEachTheLetterCaseKindAndOrderItAddedThemIn)
{
    Dictionary first;
    first.SetValue(QStringLiteral("Width"), 1);
    first.SetValue(QStringLiteral("Top"), 2);
    first.SetValue(5, 3);
    Dictionary second;
    second.SetValue(QStringLiteral("WIDTH"), 4);
    second.SetValue(QStringLiteral("Top"), 5);
    // The same key as the first bag's int 5, but this bag must report it as the qint64 it was
    // given.
    second.SetValue(qint64(5), 6);
    // Shorter than the bags it shares its first key with: their later keys are not its own.
    Dictionary third;
    third.SetValue(QStringLiteral("Width"), 7);
    EXPECT_FALSE(third.HasKey(QStringLiteral("top")));
    EXPECT_FALSE(third.HasKey(5));
    third.SetValue(QStringLiteral("TOP"), 8);
    // Replaces the value under "TOP" and leaves that spelling.
    third.SetValue(QStringLiteral("top"), 9);
    Dictionary fourth;
    fourth.SetValue(QStringLiteral("WIDTH"), 10);
    fourth.SetValue(QStringLiteral("Top"), 11);
    fourth.AddIfAbsent(qint64(5), 12);
    // Already there as "WIDTH", so neither the spelling nor the 13 is taken.
    fourth.AddIfAbsent(QStringLiteral("width"), 13);

    // Keys that match across bags still show each bag's own spelling and integer kind, so sharing
    // key lists must not mix them up.
    EXPECT_EQ(Entries(first), (QStringList{"QString Width=1", "QString Top=2", "int 5=3"}));
    EXPECT_EQ(Entries(second), (QStringList{"QString WIDTH=4", "QString Top=5", "qlonglong 5=6"}));
    EXPECT_EQ(Entries(third), (QStringList{"QString Width=7", "QString TOP=9"}));
    EXPECT_EQ(Entries(fourth), (QStringList{"QString WIDTH=10", "QString Top=11", "qlonglong 5=12"}));
    EXPECT_EQ(first.Value(QStringLiteral("width")).toInt(), 1);
    EXPECT_EQ(second.Value(5).toInt(), 6);
    EXPECT_EQ(third.Value(QStringLiteral("Top")).toInt(), 9);
}

TEST(Dictionary, ACopyStaysIndependentOfItsOriginalWhicheverChanges)
{
    // More keys than a bag first has room for.
    Dictionary original;
    QStringList entries;
    for (int i = 0; i < 20; ++i) {
        original.SetValue(QStringLiteral("Key%1").arg(i), i);
        entries.append(QStringLiteral("QString Key%1=%1").arg(i));
    }
    Dictionary copy = original;
    original.SetValue(QStringLiteral("Extra"), 1);
    copy.SetValue(QStringLiteral("Other"), 2);
    // Changes the value in the copy; the key stays "Key3".
    copy.SetValue(QStringLiteral("key3"), 30);
    // The original's "Extra" was added after the copy was made, so here this is a new key with its
    // own spelling.
    copy.SetValue(QStringLiteral("EXTRA"), 3);
    original.Remove(QStringLiteral("KEY0"));
    // Added after a removal, so it must land behind "Extra" in the shortened list.
    original.SetValue(QStringLiteral("Last"), 4);

    // The original lost its first entry, Key0; the copy still has it.
    QStringList originalEntries = entries.mid(1);
    originalEntries << "QString Extra=1" << "QString Last=4";
    QStringList copyEntries = entries;
    copyEntries[3] = QStringLiteral("QString Key3=30");
    copyEntries << "QString Other=2" << "QString EXTRA=3";
    EXPECT_EQ(Entries(original), originalEntries);
    EXPECT_EQ(Entries(copy), copyEntries);
    EXPECT_FALSE(original.HasKey(QStringLiteral("other")));
    EXPECT_FALSE(copy.HasKey(QStringLiteral("last")));
    // Emptying the copy must not reach the entries of the original.
    copy.Clear();
    EXPECT_EQ(Entries(original), originalEntries);
}

// Telling that a bag is as it was copied reads no entry, and any change of either side tells.
TEST(Dictionary, ACopySharesItsOriginalsEntriesUntilEitherChangesOne)
{
    Dictionary original;
    original.SetValue(QStringLiteral("Width"), 1);
    original.SetValue(QStringLiteral("Name"), QStringLiteral("text"));
    // Writes that store an equal value of the same kind keep the sharing. The number stored as
    // text ends it, though both print as 1.
    const struct
    {
        const char* change;
        std::function<void(Dictionary&)> apply;
        bool shares;
    } cases[] = {
        {"nothing", [](Dictionary&) {}, true},
        {"the same number again", [](Dictionary& d) { d.SetValue(QStringLiteral("width"), 1); }, true},
        {"the same text again", [](Dictionary& d) { d.SetValue(QStringLiteral("Name"), QStringLiteral("text")); }, true},
        {"another number", [](Dictionary& d) { d.SetValue(QStringLiteral("Width"), 2); }, false},
        {"the number as text", [](Dictionary& d) { d.SetValue(QStringLiteral("Width"), QStringLiteral("1")); }, false},
        {"a key added", [](Dictionary& d) { d.SetValue(QStringLiteral("Height"), 1); }, false},
        {"a key removed", [](Dictionary& d) { d.Remove(QStringLiteral("Name")); }, false},
        {"cleared", [](Dictionary& d) { d.Clear(); }, false},
    };
    for (const auto& [change, apply, shares] : cases) {
        SCOPED_TRACE(change);
        // Stays untouched while the other copies change, to show at the end of the round that it
        // still shares with the original.
        Dictionary copy = original;
        Dictionary changedCopy = original;
        apply(changedCopy);
        EXPECT_EQ(changedCopy.SharesEntriesWith(original), shares);
        Dictionary changedOriginal = original;
        // The same change made from the other side: here the bag copied from is written to, and
        // the copy must notice.
        const Dictionary kept = changedOriginal;
        apply(changedOriginal);
        EXPECT_EQ(kept.SharesEntriesWith(changedOriginal), shares);
        EXPECT_TRUE(copy.SharesEntriesWith(original));
    }
    // Holds the same keys and values but was filled by itself. SharesEntriesWith asks about common
    // storage, so a false answer does not mean that the entries differ; SameEntries compares
    // those.
    Dictionary alike;
    alike.SetValue(QStringLiteral("Width"), 1);
    alike.SetValue(QStringLiteral("Name"), QStringLiteral("text"));
    EXPECT_FALSE(alike.SharesEntriesWith(original)) << "equal entries of their own";
    // Two bags that never held anything count as sharing.
    EXPECT_TRUE(Dictionary().SharesEntriesWith(Dictionary()));
}

// Two dictionaries hold the same entries when their keys, compared as keys are, and values
// match, in whatever order they were added; an ignored key may differ or be missing.
TEST(Dictionary, SameEntriesComparesKeysAndValuesLeavingOutTheIgnoredKey)
{
    Dictionary one;
    one.SetValue(QStringLiteral("Width"), 1);
    one.SetValue(QStringLiteral("Text"), QStringLiteral("saved"));
    one.SetValue(QStringLiteral("Name"), QStringLiteral("a"));
    Dictionary other;
    // Added first and in another letter case, to show that neither order nor spelling matters.
    other.SetValue(QStringLiteral("name"), QStringLiteral("a"));
    other.SetValue(QStringLiteral("Width"), 1);
    EXPECT_FALSE(one.SameEntries(other));
    // The other bag has no "Text" at all; leaving the key out must cover a missing entry as well
    // as a different one.
    EXPECT_TRUE(one.SameEntries(other, QStringLiteral("Text")));
    EXPECT_TRUE(other.SameEntries(one, QStringLiteral("Text")));
    // Now both have the key, with different values.
    other.SetValue(QStringLiteral("Text"), QStringLiteral("older"));
    EXPECT_FALSE(one.SameEntries(other));
    EXPECT_TRUE(one.SameEntries(other, QStringLiteral("Text")));
    other.SetValue(QStringLiteral("Width"), 2);
    EXPECT_FALSE(one.SameEntries(other, QStringLiteral("Text")));
    other.SetValue(QStringLiteral("Width"), 1);
    // Asked from both sides, because a comparison that walked through just one bag's entries would
    // miss a key the other alone holds.
    other.SetValue(QStringLiteral("Height"), 1);
    EXPECT_FALSE(one.SameEntries(other, QStringLiteral("Text"))) << "a key only one holds";
    EXPECT_FALSE(other.SameEntries(one, QStringLiteral("Text")));
}

// A copy shares its original's values until one of them replaces one.
TEST(Dictionary, AValueReplacedInACopyOrItsOriginalChangesOnlyThatOneAndKeepsTheNewKind)
{
    Dictionary original;
    original.SetValue(QStringLiteral("Width"), 1);
    original.SetValue(QStringLiteral("Ratio"), 1.0);
    Dictionary copy = original;
    original.SetValue(QStringLiteral("Width"), 2);
    // 1 equals the stored 1.0 but is of another kind, so it has to be stored: the copy turns to
    // Int and the original stays Double.
    copy.SetValue(QStringLiteral("Ratio"), 1);
    // Writes what the copy already holds; the original's 2 must not show through.
    copy.SetValue(QStringLiteral("Width"), 1);

    EXPECT_EQ(original.Value(QStringLiteral("Width")).toInt(), 2);
    EXPECT_EQ(copy.Value(QStringLiteral("Width")).toInt(), 1);
    EXPECT_EQ(original.Value(QStringLiteral("Ratio")).typeId(), QMetaType::Double);
    EXPECT_EQ(copy.Value(QStringLiteral("Ratio")).typeId(), QMetaType::Int);
}

TEST(Dictionary, BagsMadeOnSeveralThreadsAtOnceKeepTheirOwnKeys)
{
    constexpr int Threads = 8;
    constexpr int BagsEach = 150;
    // Every bag takes one way through 40 keys, but some turn off it or change a letter case on
    // it, and each ends with a key of its own.
    const auto keysOf = [](int thread, int bag) {
        // Depends on nothing but its two numbers, so the checks below can build the same list
        // again.
        QStringList keys;
        for (int k = 0; k < 40; ++k)
            keys.append(QStringLiteral("Key%1").arg(k));
        // The threads 0, 3 and 6 all turn to "Turn0", so different threads add the same side way
        // at the same time.
        if (bag % 2)
            keys[10] = QStringLiteral("Turn%1").arg(thread % 3);
        // The same key as "Key20" when compared, but the bag must give back this spelling.
        if (bag % 3 == 0)
            keys[20] = QStringLiteral("KEY20");
        keys.append(QStringLiteral("Bag%1.%2").arg(thread).arg(bag));
        return keys;
    };
    // Sized before the threads start. Each thread then appends to its own inner vector, so the
    // workers need no lock for the results.
    std::vector<std::vector<Dictionary>> made(Threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([t, &made, &keysOf] {
            for (int b = 0; b < BagsEach; ++b) {
                Dictionary bag;
                const QStringList keys = keysOf(t, b);
                for (int k = 0; k < keys.size(); ++k)
                    bag.SetValue(keys[k], k);
                made[t].push_back(bag);
            }
        });
    }
    // The results may be read after this point alone, once no worker still writes.
    for (std::thread& worker : workers)
        worker.join();

    for (int t = 0; t < Threads; ++t) {
        for (int b = 0; b < BagsEach; ++b) {
            const Dictionary& bag = made[t][b];
            const QStringList keys = keysOf(t, b);
            // Always 41: the 40 common places and the bag's own last key.
            ASSERT_EQ(bag.Count(), keys.size());
            for (int k = 0; k < keys.size(); ++k) {
                EXPECT_EQ(bag.Key(k).toString(), keys[k]);
                // Looked up in lower case, while the line above wants the exact spelling.
                EXPECT_EQ(bag.Value(keys[k].toLower()).toInt(), k);
            }
            // The last key of the next bag made by this thread, which must not be visible here
            // even where the two share the 40 keys before it.
            EXPECT_FALSE(bag.HasKey(QStringLiteral("Bag%1.%2").arg(t).arg(b + 1)));
        }
    }
}

// A text or other value kept beside is shared by the copies of a bag: copies made, changed and
// let go of on several threads at once leave the original's values whole.
TEST(Dictionary, CopiesChangedAndLetGoOfOnSeveralThreadsLeaveTheOriginalsValues)
{
    Dictionary original;
    original.SetValue(QStringLiteral("Text"), QStringLiteral("kept beside"));
    original.SetValue(QStringLiteral("Colour"), QColor(10, 20, 30, 40));
    original.SetValue(QStringLiteral("Number"), 7);
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t) {
        // Eight threads copy the same original at once. None of them writes to it, so what is
        // tested is the sharing behind the copies.
        workers.emplace_back([t, &original] {
            for (int round = 0; round < 500; ++round) {
                Dictionary copy = original;
                // The copy leaves the shared entries while its text and colour may still be common
                // with the original.
                copy.SetValue(QStringLiteral("Number"), t);
                Dictionary copyOfCopy = copy;
                // Replaces a text that the copy and the original still use; both bags then end
                // with the round, so values are let go of 500 times on each thread.
                copyOfCopy.SetValue(QStringLiteral("Text"), QStringLiteral("changed"));
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();

    // A value let go of once too often would show here, after the copies are gone.
    EXPECT_EQ(original.Value(QStringLiteral("Text")).toString(), QStringLiteral("kept beside"));
    EXPECT_EQ(original.Value(QStringLiteral("Colour")).value<QColor>(), QColor(10, 20, 30, 40));
    EXPECT_EQ(original.Value(QStringLiteral("Number")).toInt(), 7);
}

// Every kind a bag may hold comes back as it was stored, whether it is kept in place or beside.
TEST(Dictionary, EveryKindOfValueComesBackOfTheSameKindAndValue)
{
    QColor translucent(10, 20, 30, 40);
    // Includes pairs that are easily confused: a null and an empty text, an opaque, a translucent
    // and an invalid colour, and an integer of 2 to the 40th that does not fit 32 bits.
    const QVariant values[] = {
        QVariant(),
        42,
        -7,
        true,
        false,
        2.5,
        QVariant::fromValue(uint(7)),
        QVariant::fromValue(qint64(1) << 40),
        QColor(0x4E71F2),
        translucent,
        QColor::fromHsv(120, 200, 100),
        QColor(),
        QString(),
        QStringLiteral(""),
        QStringLiteral("Lucida Grande"),
        QDateTime(QDate(2026, 12, 15), QTime(7, 8), QTimeZone::utc()),
        QByteArray("raw"),
    };
    Dictionary d;
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
        d.SetValue(i, values[i]);
    const Dictionary copy = d;
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
        // Read in three ways: by index, by key from a copy, and from the list of values.
        for (const QVariant& back : {d.ValueAt(i), copy.Value(i), d.Values().at(i)}) {
            EXPECT_EQ(back.typeId(), values[i].typeId()) << i;
            EXPECT_EQ(back, values[i]) << i;
            // Checked on its own, because a null and an empty text compare equal.
            EXPECT_EQ(back.toString().isNull(), values[i].toString().isNull()) << i;
        }
    }
    // Index 10 is the colour made from hue, saturation and value; it must not come back converted
    // to RGB.
    EXPECT_EQ(d.ValueAt(10).value<QColor>().spec(), QColor::Hsv);
    EXPECT_FALSE(d.ValueAt(13).toString().isNull());
}

// A value stored over another is the given one, of its kind and nullness; only an equal text
// keeps the data of the text there.
TEST(Dictionary, AStoredValueIsTheGivenOneUnlessItIsTheSameTextNumberSwitchOrColour)
{
    // The first of each pair is stored and the second written over it. Several pairs are equal by
    // value yet differ in kind or nullness, such as 5 and 5.0. 0x102030 is the colour 16, 32, 48,
    // so the pair with alpha 200 differs in nothing but opacity.
    const std::pair<QVariant, QVariant> cases[] = {
        {5, 5},
        {5, 6},
        {5, 5.0},
        {5, QStringLiteral("5")},
        {true, true},
        {true, 1},
        {1, true},
        {0, false},
        {QColor(0x102030), QColor(0x102030)},
        {QColor(0x102030), QColor(16, 32, 48, 200)},
        {QColor(16, 32, 48, 200), QColor(16, 32, 48, 200)},
        {QColor(0x102030), QColor::fromHsv(0, 0, 0)},
        {QString(), QString()},
        {QString(), QStringLiteral("")},
        {QStringLiteral(""), QString()},
        {QStringLiteral("Arial"), QString::fromUtf8("Arial")},
        {QStringLiteral("Arial"), QStringLiteral("arial")},
        {2.5, 2.5},
    };
    for (const auto& [stored, given] : cases) {
        Dictionary original;
        original.SetValue(QStringLiteral("Key"), stored);
        // The write goes to a copy whose entries are still shared, while the original keeps the
        // stored value.
        Dictionary copy = original;
        copy.SetValue(QStringLiteral("Key"), given);
        const QVariant now = copy.Value(QStringLiteral("Key"));
        const std::string example = stored.toString().toStdString() + " / " + given.toString().toStdString();
        // QVariant's comparison lets 5 equal 5.0 and 1 equal true, so the kind needs a check of
        // its own.
        EXPECT_EQ(now.typeId(), given.typeId()) << example;
        EXPECT_EQ(now, given) << example;
        EXPECT_EQ(now.toString().isNull(), given.toString().isNull()) << example;
        // Empty texts are left out: the kept data matters for equal texts that have letters.
        if (stored.typeId() == QMetaType::QString && !given.toString().isEmpty() && now.toString() == stored.toString())
            EXPECT_EQ(now.toString().constData(), stored.toString().constData()) << example;
    }
}
