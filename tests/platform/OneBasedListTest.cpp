/*
 * Checks a list whose positions start at 1, above all how Replace swaps a stretch of items for
 * another of any length. The helpers turn a string into a list with one item per letter and back,
 * so that each case reads as text: "abcde" with 2 to 3 replaced by "XY" is "aXYde".
 */
#include "platform/OneBasedList.h"

#include <QString>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

OneBasedList<QString> ListOf(const QString& letters)
{
    OneBasedList<QString> list;
    for (const QChar letter : letters)
        list.Append(QString(letter));
    return list;
}

QString LettersOf(const OneBasedList<QString>& list)
{
    QString letters;
    for (const QString& item : list)
        letters += item;
    return letters;
}

QList<QString> ItemsOf(const QString& letters)
{
    return ListOf(letters).Items();
}

}

TEST(OneBasedList, CountsFromOne)
{
    OneBasedList<QString> list{QStringLiteral("a"), QStringLiteral("b")};
    // Inserts before the present first item, which moves "a" to 2 and "b" to 3.
    list.Insert(1, QStringLiteral("z"));
    EXPECT_EQ(list(1), QStringLiteral("z"));
    EXPECT_EQ(list(3), QStringLiteral("b"));
    EXPECT_EQ(list.IndexOf(QStringLiteral("a")), 2);
    // 0 is not a position in the list, so it can stand for "not found".
    EXPECT_EQ(list.IndexOf(QStringLiteral("q")), 0);
    EXPECT_THROW(list(0), std::out_of_range);
    EXPECT_THROW(list(4), std::out_of_range);
}

// Replacing a stretch gives what removing it and inserting the new items there gives, whatever
// the two sizes.
TEST(OneBasedList, ReplaceIsRemoveThenInsert)
{
    // First and Last both belong to the stretch. Last one below First is an empty stretch, and the
    // new items go in before First: 3 and 2 give "abXYcde", and 6 and 5 append to the five items.
    const struct
    {
        const char* Name;
        int First;
        int Last;
        const char* Items;
        const char* Result;
    } cases[] = {{"one by one", 2, 2, "X", "aXcde"},       {"two by two", 2, 3, "XY", "aXYde"},
                 {"three by one", 2, 4, "X", "aXe"},      {"one by three", 2, 2, "XYZ", "aXYZcde"},
                 {"none by two", 3, 2, "XY", "abXYcde"},  {"two by none", 4, 5, "", "abc"},
                 {"after the last", 6, 5, "X", "abcdeX"}, {"all by two", 1, 5, "XY", "XY"},
                 {"none by none", 1, 0, "", "abcde"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        OneBasedList<QString> list = ListOf(QStringLiteral("abcde"));
        list.Replace(each.First, each.Last, ItemsOf(QString::fromLatin1(each.Items)));
        EXPECT_EQ(LettersOf(list), QString::fromLatin1(each.Result));
    }
}

// A copy sharing the list keeps its items.
TEST(OneBasedList, ReplaceLeavesACopyAsItWas)
{
    OneBasedList<QString> list = ListOf(QStringLiteral("abc"));
    const OneBasedList<QString> copy = list;
    list.Replace(2, 2, ItemsOf(QStringLiteral("XY")));
    EXPECT_EQ(LettersOf(copy), QStringLiteral("abc"));
    EXPECT_EQ(LettersOf(list), QStringLiteral("aXYc"));
}

TEST(OneBasedList, ReplaceOutsideTheListThrows)
{
    OneBasedList<QString> list = ListOf(QStringLiteral("abc"));
    // With three items, 0 lies before the first and 4 after the last. 3 to 1 runs backwards by
    // more than the empty stretch does, and 5 to 4 is empty but starts past 4, the place for
    // appending.
    for (const auto& [first, last] : {std::pair{0, 1}, std::pair{2, 4}, std::pair{3, 1}, std::pair{5, 4}})
        EXPECT_THROW(list.Replace(first, last, {}), std::out_of_range) << first << ".." << last;
    // The range is checked before anything changes, so a refused call leaves the items as they
    // were.
    EXPECT_EQ(LettersOf(list), QStringLiteral("abc"));
}
