/*
 * Pins down how translation files are parsed and how texts are looked up and filled in. Load
 * writes raw bytes to a temporary file and has Multilingual read it, so line ends, byte order
 * marks and odd lines reach the parser unchanged. The table is shared by the whole program and
 * replaced by each load, so a test must load its own lines before it asks for a key.
 */
#include "services/Multilingual.h"

#include "platform/LoadError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MultilingualTest : public testing::Test
{
protected:
    // Writes the bytes as a translation file and loads it.
    void Load(const QByteArray& bytes)
    {
        const QString path = mFolder.filePath(QStringLiteral("strings.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closing flushes the buffered bytes; otherwise the loader could read an incomplete file.
        file.close();
        Multilingual::LoadLanguageFile(path);
    }

    static QString Get(const char* key) { return Multilingual::GetString(QString::fromUtf8(key)); }

    QTemporaryDir mFolder;
};

TEST_F(MultilingualTest, FirstOfDuplicateKeysWinsWithLetterCaseIgnored)
{
    Load("ButtonOK: A\nButtonOK: B\n");
    EXPECT_EQ(Get("ButtonOK"), "A");
    EXPECT_EQ(Get("buttonok"), "A");
    // Both lines are stored, and the lookup stops at the first. StringName and StringValue are
    // counted from 1.
    EXPECT_EQ(Multilingual::StringName().Count(), 2);
    EXPECT_EQ(Multilingual::StringValue()(2), "B");
}

TEST_F(MultilingualTest, MacPrefixCountsInFileOrder)
{
    // The prefix is cut off in any letter case and gives no precedence: the earlier line wins,
    // with or without it.
    Load("MAC ButtonOK: X\nButtonOK: Y\n");
    EXPECT_EQ(Get("ButtonOK"), "X");
    Load("ButtonOK: Y\nmac ButtonOK: X\n");
    EXPECT_EQ(Get("ButtonOK"), "Y");
    // After the prefix only the next word is the key, so "Extra" is dropped.
    Load("Mac ButtonCancel Extra: Z\n");
    EXPECT_EQ(Get("ButtonCancel"), "Z");
}

TEST_F(MultilingualTest, LinesForOtherPlatformsIndentedAndWithoutSeparatorAreSkipped)
{
    // A line counts only if a key of one word starts in the first column and is followed by a
    // colon and a blank. "Colon:NoBlank" lacks the blank, and "// Comment" is two words.
    Load("WIN ButtonOK: W\n"
         "Two Words: T\n"
         " Indented: I\n"
         "NoSeparator\n"
         "Colon:NoBlank\n"
         "// Comment: C\n"
         "\n"
         "Kept: K\n");
    EXPECT_EQ(Get("ButtonOK"), "");
    EXPECT_EQ(Get("Words"), "");
    EXPECT_EQ(Get("Indented"), "");
    EXPECT_EQ(Get("Colon"), "");
    EXPECT_EQ(Get(""), "");
    ASSERT_EQ(Multilingual::StringName().Count(), 1);
    EXPECT_EQ(Multilingual::StringName()(1), "Kept");
    EXPECT_EQ(Multilingual::StringValue()(1), "K");
}

TEST_F(MultilingualTest, CommentBlocks)
{
    Load("/*\n"
         "InBlock: 1\n"
         "/*\n"
         "StillInBlock: 2\n"
         "*/\n"
         "AfterBlock: 3\n"
         "*/\n"
         "AfterStrayEnd: 4\n"
         "/* OneLine: 5 */\n"
         "/*OneLine: 6\n"
         "AfterOneLine: 7\n"
         " /*\n"
         "AfterIndentedMarker: 8\n");
    EXPECT_EQ(Get("InBlock"), "");
    EXPECT_EQ(Get("StillInBlock"), "");
    EXPECT_EQ(Get("AfterBlock"), "3");
    EXPECT_EQ(Get("AfterStrayEnd"), "4");
    EXPECT_EQ(Get("/*OneLine"), "6");
    EXPECT_EQ(Get("AfterOneLine"), "7");
    EXPECT_EQ(Get("AfterIndentedMarker"), "8");
}

TEST_F(MultilingualTest, ValueIsEverythingAfterTheFirstSeparator)
{
    Load("Time: at: 12:00 \n"
         "Empty: \n"
         "Blanks:   two  \n"
         "Umlaut: Grüße\n");
    // Later separators and trailing blanks belong to the value; only the first colon and blank are
    // cut out.
    EXPECT_EQ(Get("Time"), "at: 12:00 ");
    EXPECT_EQ(Get("Empty"), "");
    EXPECT_EQ(Get("Blanks"), "  two  ");
    EXPECT_EQ(Get("Umlaut"), QStringLiteral("Grüße"));
}

TEST_F(MultilingualTest, CrLfLineEndsAndByteOrderMark)
{
    // The literal is split because the F of "First" would otherwise be read as another digit of
    // the hex escape. The last line has no line end and must still be read.
    Load("\xEF\xBB\xBF" "First: 1\r\n/*\r\nHidden: 2\r\n*/\r\nLast: 3");
    EXPECT_EQ(Get("First"), "1");
    EXPECT_EQ(Get("Hidden"), "");
    EXPECT_EQ(Get("Last"), "3");
}

TEST_F(MultilingualTest, Placeholders)
{
    Load("Twice: <!%PLACEHOLDER#1%!> and <!%PLACEHOLDER#1%!>\n"
         "Four: <!%placeholder#4%!>-<!%PLACEHOLDER#3%!>-<!%PLACEHOLDER#2%!>-<!%PLACEHOLDER#1%!>\n"
         "Lines: one\\ntwo\\n\n"
         "Bracket: [<!%PLACEHOLDER#1%!>]\n");
    // Only the first occurrence of a marker is filled; the second stays in the text.
    EXPECT_EQ(Multilingual::GetString("Twice", "x"), "x and <!%PLACEHOLDER#1%!>");
    EXPECT_EQ(Multilingual::GetString("Four", "a", "b", "c", "d"), "d-c-b-a");
    // Arguments left out count as empty, so their markers vanish and the three dashes remain.
    EXPECT_EQ(Multilingual::GetString("Four"), "---");
    // A marker brought in by an earlier placeholder is filled by a later one.
    EXPECT_EQ(Multilingual::GetString("Bracket", "<!%PLACEHOLDER#2%!>", "b"), "[b]");
    // Markers are filled in the order 1 to 4. The first argument puts a second marker #2 at the
    // end, then "b" fills the earlier one, so the one brought in is left over.
    EXPECT_EQ(Multilingual::GetString("Four", "<!%PLACEHOLDER#2%!>", "b"), "--b-<!%PLACEHOLDER#2%!>");
    // Marker #1 has had its turn when the second argument brings it in, so it stays.
    EXPECT_EQ(Multilingual::GetString("Four", "a", "<!%PLACEHOLDER#1%!>"), "--<!%PLACEHOLDER#1%!>-a");
    // The file holds a backslash and an n, which become a carriage return; the next check shows
    // the same for arguments.
    EXPECT_EQ(Multilingual::GetString("Lines"), "one\rtwo\r");
    EXPECT_EQ(Multilingual::GetString("Twice", "p\\nq"), "p\rq and <!%PLACEHOLDER#1%!>");
    EXPECT_EQ(Multilingual::GetString("Missing", "x"), "");
}

TEST_F(MultilingualTest, LoadingReplacesTheWholeTable)
{
    Load("Old: 1\nShared: old\n");
    Load("Shared: new\n");
    EXPECT_EQ(Get("Old"), "");
    EXPECT_EQ(Get("Shared"), "new");
    Load("");
    EXPECT_EQ(Get("Shared"), "");
    EXPECT_EQ(Multilingual::StringName().Count(), 0);
}

TEST_F(MultilingualTest, UnreadableFileThrowsAndLeavesAnEmptyTable)
{
    Load("Key: value\n");
    EXPECT_THROW(Multilingual::LoadLanguageFile(mFolder.filePath(QStringLiteral("missing.txt"))), LoadError);
    // The old table is already cleared when the load fails, so callers cannot fall back on the
    // previous texts.
    EXPECT_EQ(Get("Key"), "");
}

TEST_F(MultilingualTest, MenuCaptionLookup)
{
    Load("MenuFile: Datei\nMenuEditDublicate: Duplizieren\n");
    // The item is spelt EditDuplicate but its key MenuEditDublicate, so the caption must come from
    // the table and not from "Menu" plus the item's name.
    EXPECT_EQ(Multilingual::MenuItemCaption("EditDuplicate"), QStringLiteral("Duplizieren"));
    EXPECT_EQ(Multilingual::MenuItemCaption("FileNew"), "");
    EXPECT_EQ(Multilingual::MenuItemCaption("Unknown"), "");
}

TEST(MultilingualMenuTable, KeysAreSpeltAsStored)
{
    const auto& table = Multilingual::MenuCaptions();
    ASSERT_EQ(table.size(), 44);
    EXPECT_EQ(table.first().Item, "HelpAboutPavlune");
    EXPECT_EQ(table.first().Key, "MenuAppAbout");
    EXPECT_EQ(table.last().Key, "MenuHelpPavluneSurvey");
    // This list is counted from 0. The unusual spellings must stay, since a corrected key would no
    // longer match the translation files.
    EXPECT_EQ(table[23].Item, "EditDuplicate");
    EXPECT_EQ(table[23].Key, "MenuEditDublicate");
    EXPECT_EQ(table[25].Item, "EditDeselectAll");
    EXPECT_EQ(table[25].Key, "MenuEditDeSelectAll");
}

}
