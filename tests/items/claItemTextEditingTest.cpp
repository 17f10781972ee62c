/*
 * Drives a text item through the keys, mouse events and menu commands that edit it, and compares
 * the text, the selection and what the recording editor has counted. Keys go to PressKey as text,
 * and a selection is a pair of anchor and caret in which the caret may come first. Line keys and
 * mouse hits rely on the layout of the last drawing, so the tests either draw the item first or
 * write the line starts by hand. The last part draws the whole item before and after a key and
 * checks that nothing changed outside the rows the key reported for repainting.
 */
#include "TextItemTestSupport.h"

#include "pages/claItemContentZoom.h"
#include "platform/NilObjectException.h"
#include "support/CaseNames.h"
#include "text/claCursorBlinkTimer.h"
#include "text/claWord.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSet>

namespace {

// It has no blank and no paragraph end, so the line keys find nothing to stop before at the end of
// a line.
const QString kThirtyFive = QStringLiteral("0123456789abcdefghij0123456789ABCDE");

// Keys that type nothing reach PressKey as a string of one control character: 28 to 31 are left,
// right, up and down, 8 is backspace, 127 forward delete and 13 return.
QString Key(int code)
{
    return QString(QChar(code));
}

class ItemTextEditingTest : public TextItemFixture
{
protected:
    // A text of 35 characters drawn in lines starting at 0, 10, 20 and 30.
    void UseLines()
    {
        item = NewItem(kThirtyFive);
        // Written by hand in place of a drawing, which makes the line ends independent of fonts
        // and widths.
        Text().DrawLineStart = {0, 10, 20, 30};
    }
    void Select(int anchor, int caret) { Text().SetSelection(anchor, caret); }
    // The pair is not sorted: the anchor stands first even when the caret is to its left, as in
    // (9, 3).
    std::pair<int, int> Selection() { return {Text().SelFrom, Text().SelTo}; }
};

TEST_F(ItemTextEditingTest, LineFunctionsFollowTheLinesOfTheLastDrawing)
{
    UseLines();
    // The next start lies strictly after the position and the last start strictly before it, so at
    // 10, itself a line start, they give 20 and 0. Beyond the last line the length of the text,
    // 35, stands in for a next start.
    EXPECT_EQ(item->GetNextLineStart(5), 10);
    EXPECT_EQ(item->GetNextLineStart(10), 20);
    EXPECT_EQ(item->GetNextLineStart(32), 35);
    EXPECT_EQ(item->GetLastLineStart(15), 10);
    EXPECT_EQ(item->GetLastLineStart(10), 0);
    EXPECT_EQ(item->GetLastLineStart(0), 0);
    // The moves by a line keep the distance from the line's start: 25 is 5 into the line at 20 and
    // goes to 15, which is 5 into the line at 10. From the first line there is no line above, and
    // the result is 0.
    EXPECT_EQ(item->GetLastLine(25), 15);
    EXPECT_EQ(item->GetLastLine(15), 5);
    EXPECT_EQ(item->GetLastLine(5), 0);
    EXPECT_EQ(item->GetNextLine(15), 25);
    EXPECT_EQ(item->GetNextLine(0), 10);
    // This may exceed the length of the text: 2 into the last line gives 35 + 2 = 37. The down key
    // brings it back, since from 32 it ends at 35 in the cases below.
    EXPECT_EQ(item->GetNextLine(32), 37);
}

// One key press with the selection before and after it. Two suites use it, each with a text and
// line starts of its own, so the positions mean something only together with the test that reads
// them.
struct ArrowCase
{
    const char* name;
    int anchor;
    int caret;
    int key;
    Qt::KeyboardModifiers modifiers;
    int expectedAnchor;
    int expectedCaret;
};

class ArrowKeyTest : public ItemTextEditingTest, public testing::WithParamInterface<ArrowCase>
{
};

TEST_P(ArrowKeyTest, MovesTheCaretAndKeepsTheAnchorOnlyWithShift)
{
    UseLines();
    const ArrowCase& c = GetParam();
    Select(c.anchor, c.caret);
    EXPECT_TRUE(item->PressKey(Key(c.key), c.modifiers));
    EXPECT_EQ(Selection(), std::make_pair(c.expectedAnchor, c.expectedCaret));
    // In these cases one key press counts as one selection update even where the caret cannot
    // move, and a caret move is never reported as a change to be saved.
    EXPECT_EQ(editor.SelectionUpdates, 1);
    EXPECT_EQ(editor.SaveChanges, 0);
}

constexpr auto None = Qt::NoModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Ctrl = Qt::ControlModifier;
// Home and End as PressKey receives them, spelled out here to keep the tables readable.
constexpr int Home = 1;
constexpr int End = 4;

// Without Shift, left and right drop a selection and stay at its caret instead of stepping
// further: (9, 3) becomes 3 on left, and (3, 9) becomes 9 on right. With Shift the anchor stays
// and only the caret moves. Up from 25 gives 15, while up from 5 or 10 ends at 0, the start of the
// text.
INSTANTIATE_TEST_SUITE_P(
    Keys, ArrowKeyTest,
    testing::Values(ArrowCase{"LeftAtTheStartStays", 0, 0, 28, None, 0, 0},
                    ArrowCase{"RightAtTheEndStays", 35, 35, 29, None, 35, 35},
                    ArrowCase{"ShiftLeftAtTheStartKeepsTheSelection", 4, 0, 28, Shift, 4, 0},
                    ArrowCase{"LeftMovesOneBack", 7, 7, 28, None, 6, 6},
                    ArrowCase{"LeftCollapsesALeftwardSelectionAtItsLeftEnd", 9, 3, 28, None, 3, 3},
                    ArrowCase{"RightCollapsesASelectionAtTheCaret", 3, 9, 29, None, 9, 9},
                    ArrowCase{"ShiftRightGrowsTheSelection", 3, 9, 29, Shift, 3, 10},
                    ArrowCase{"UpInTheFirstLineGoesToTheStart", 5, 5, 30, None, 0, 0},
                    ArrowCase{"UpAtTheSecondLinesStartGoesToTheStart", 10, 10, 30, None, 0, 0},
                    ArrowCase{"UpMovesOneLine", 25, 25, 30, None, 15, 15},
                    ArrowCase{"CtrlUpGoesToTheStart", 25, 25, 30, Ctrl, 0, 0},
                    ArrowCase{"DownOnTheLastLineGoesToTheEnd", 32, 32, 31, None, 35, 35},
                    ArrowCase{"CtrlDownGoesToTheEnd", 5, 5, 31, Ctrl, 35, 35},
                    ArrowCase{"ShiftDownSelectsALine", 5, 5, 31, Shift, 5, 15},
                    ArrowCase{"HomeWithoutABlankGoesToTheLineStart", 15, 15, Home, None, 10, 10},
                    ArrowCase{"EndWithoutABlankGoesToTheNextLinesStart", 15, 15, End, None, 20, 20}),
    CaseNames<ArrowCase>([](const ArrowCase& c) { return QString::fromLatin1(c.name); }));

// Drawn lines "one two ", "three" with its paragraph end, and the last line "four five".
class LineAndWordKeyTest : public ArrowKeyTest
{
};

// Deriving from ArrowKeyTest only borrows its parameter type; the base's own test is not run with
// these cases, because a parameterized test belongs to the suite it names.
TEST_P(LineAndWordKeyTest, MoveAsInQtsTextFields)
{
    item = NewItem(QStringLiteral("one two three\rfour five"));
    // The list has one entry ahead of the lines, so three lines need four entries. The lines begin
    // at 0, 8 and 14; the blank that ends the first is character 7, the paragraph end is 13, and
    // the text is 23 long.
    Text().DrawLineStart = {0, 0, 8, 14};
    const ArrowCase& c = GetParam();
    Select(c.anchor, c.caret);
    EXPECT_TRUE(item->PressKey(Key(c.key), c.modifiers));
    EXPECT_EQ(Selection(), std::make_pair(c.expectedAnchor, c.expectedCaret));
    EXPECT_EQ(editor.Beeps, 0);
}

// End stops before the character that closes the line, at 7 before the blank and at 13 before the
// paragraph end, so the caret stays on its line. Word moves to the right land on the start of the
// next word, 0 to 4 to 8, and treat the paragraph end like a blank: from 9 to 14, and back from 14
// to 8.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineAndWordKeyTest,
    testing::Values(ArrowCase{"HomeGoesToTheLineStart", 11, 11, Home, None, 8, 8},
                    ArrowCase{"HomeAtALineStartStays", 8, 8, Home, None, 8, 8},
                    ArrowCase{"HomeCollapsesASelection", 3, 11, Home, None, 8, 8},
                    ArrowCase{"EndStopsBeforeTheBlankOfAWrappedLine", 1, 1, End, None, 7, 7},
                    ArrowCase{"EndStopsBeforeTheParagraphEnd", 9, 9, End, None, 13, 13},
                    ArrowCase{"EndOnTheLastLineGoesToTheEndOfTheText", 15, 15, End, None, 23, 23},
                    ArrowCase{"ShiftHomeSelectsToTheLineStart", 11, 11, Home, Shift, 11, 8},
                    ArrowCase{"ShiftEndGrowsTheSelection", 9, 10, End, Shift, 9, 13},
                    ArrowCase{"CtrlHomeGoesToTheStart", 11, 11, Home, Ctrl, 0, 0},
                    ArrowCase{"CtrlEndGoesToTheEnd", 3, 3, End, Ctrl, 23, 23},
                    ArrowCase{"CtrlShiftHomeSelectsToTheStart", 11, 11, Home, Ctrl | Shift, 11, 0},
                    ArrowCase{"CtrlShiftEndSelectsToTheEnd", 3, 3, End, Ctrl | Shift, 3, 23},
                    ArrowCase{"CtrlRightGoesToTheNextWord", 0, 0, 29, Ctrl, 4, 4},
                    ArrowCase{"CtrlRightInAWordGoesToTheNextWord", 5, 5, 29, Ctrl, 8, 8},
                    ArrowCase{"CtrlRightPassesTheParagraphEnd", 9, 9, 29, Ctrl, 14, 14},
                    ArrowCase{"CtrlRightAtTheEndStays", 23, 23, 29, Ctrl, 23, 23},
                    ArrowCase{"CtrlLeftGoesToTheWordsStart", 10, 10, 28, Ctrl, 8, 8},
                    ArrowCase{"CtrlLeftAtAWordsStartGoesToThePreviousWord", 8, 8, 28, Ctrl, 4, 4},
                    ArrowCase{"CtrlLeftAfterTheParagraphEnd", 14, 14, 28, Ctrl, 8, 8},
                    ArrowCase{"CtrlLeftAtTheStartStays", 0, 0, 28, Ctrl, 0, 0},
                    ArrowCase{"CtrlShiftLeftSelectsTheWordBefore", 13, 13, 28, Ctrl | Shift, 13, 8},
                    ArrowCase{"CtrlShiftRightGrowsTheSelection", 0, 4, 29, Ctrl | Shift, 0, 8}),
    CaseNames<ArrowCase>([](const ArrowCase& c) { return QString::fromLatin1(c.name); }));

TEST_F(ItemTextEditingTest, CtrlArrowsMoveByWordsAcrossRuns)
{
    item = NewItem(QStringLiteral("one two three"));
    // The bold run begins inside "two", at 5, and ends inside "three", at 10. Both words are split
    // between runs, and a move that took a run's edge for a word's edge would stop there.
    Bold(5, 10);
    Select(0, 0);
    // The words start at 0, 4 and 8 and the text ends at 13. The repeated last value in each
    // direction checks that a further press at the end stays put.
    for (int expected : {4, 8, 13, 13}) {
        item->PressKey(Key(29), Ctrl);
        EXPECT_EQ(Text().SelTo, expected);
    }
    for (int expected : {8, 4, 0, 0}) {
        item->PressKey(Key(28), Ctrl);
        EXPECT_EQ(Text().SelTo, expected);
    }
}

// Characters as the user sees them: an emoji (a surrogate pair), a flag (two pairs), e with a
// combining accent, and an emoji with a skin-tone modifier.
const QString kCharacters = QStringLiteral(u"a\U0001F600b\U0001F1E9\U0001F1EAce\u0301d\U0001F44D\U0001F3FD");

// Positions count UTF-16 units: a is 0, the emoji 1 and 2, b 3, the flag 4 to 7, c 8, e with its
// accent 9 and 10, d 11, and the emoji with its modifier 12 to 15, so the text is 16 long. The
// caret may stand at 0, 1, 3, 4, 8, 9, 11, 12 and 16.
struct CharacterCase
{
    const char* name;
    int caret;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString expectedText;
    int expectedAnchor;
    int expectedCaret;
};

class CharacterKeyTest : public ItemTextEditingTest, public testing::WithParamInterface<CharacterCase>
{
};

TEST_P(CharacterKeyTest, MovesAndDeletesWholeCharacters)
{
    item = NewItem(kCharacters);
    const CharacterCase& c = GetParam();
    Select(c.caret, c.caret);
    EXPECT_TRUE(item->PressKey(Key(c.key), c.modifiers));
    // GetText(0, 0) stands for the whole text here and in the other tests, not for an empty range.
    EXPECT_EQ(Text().GetText(0, 0), c.expectedText);
    EXPECT_EQ(Selection(), std::make_pair(c.expectedAnchor, c.expectedCaret));
}

// Deleting takes the same units as moving: backspace at 11 removes the accent together with its
// letter and leaves the caret at 9, and delete at 4 removes all four units of the flag with the
// caret unmoved.
INSTANTIATE_TEST_SUITE_P(
    Keys, CharacterKeyTest,
    testing::Values(
        CharacterCase{"RightOverAnEmoji", 1, 29, None, kCharacters, 3, 3},
        CharacterCase{"LeftOverAnEmoji", 3, 28, None, kCharacters, 1, 1},
        CharacterCase{"RightOverAFlag", 4, 29, None, kCharacters, 8, 8},
        CharacterCase{"LeftOverAFlag", 8, 28, None, kCharacters, 4, 4},
        CharacterCase{"RightOverACombiningAccent", 9, 29, None, kCharacters, 11, 11},
        CharacterCase{"LeftOverACombiningAccent", 11, 28, None, kCharacters, 9, 9},
        CharacterCase{"RightOverAModifiedEmoji", 12, 29, None, kCharacters, 16, 16},
        CharacterCase{"LeftOverAModifiedEmoji", 16, 28, None, kCharacters, 12, 12},
        CharacterCase{"ShiftRightSelectsAFlag", 4, 29, Shift, kCharacters, 4, 8},
        CharacterCase{"BackspaceDeletesAnEmoji", 3, 8, None,
                      QStringLiteral(u"ab\U0001F1E9\U0001F1EAce\u0301d\U0001F44D\U0001F3FD"), 1, 1},
        CharacterCase{"DeleteDeletesAFlag", 4, 127, None, QStringLiteral(u"a\U0001F600bce\u0301d\U0001F44D\U0001F3FD"),
                      4, 4},
        CharacterCase{"BackspaceDeletesTheLetterWithItsAccent", 11, 8, None,
                      QStringLiteral(u"a\U0001F600b\U0001F1E9\U0001F1EAcd\U0001F44D\U0001F3FD"), 9, 9},
        CharacterCase{"DeleteDeletesTheLetterWithItsAccent", 9, 127, None,
                      QStringLiteral(u"a\U0001F600b\U0001F1E9\U0001F1EAcd\U0001F44D\U0001F3FD"), 9, 9},
        CharacterCase{"BackspaceDeletesAModifiedEmoji", 16, 8, None,
                      QStringLiteral(u"a\U0001F600b\U0001F1E9\U0001F1EAce\u0301d"), 12, 12}),
    CaseNames<CharacterCase>([](const CharacterCase& c) { return QString::fromLatin1(c.name); }));

TEST_F(ItemTextEditingTest, AClickOrDragNeverPutsTheCaretInsideACharacter)
{
    item = NewItem(kCharacters);
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&image);
    // The words get their places from a drawing, so it has to come before any word is read or
    // clicked.
    item->CallUpdate(g, 0, 0, 300, 120, 1.0);
    const claWord& word = Text().Style.at(1)->Word(1);
    ASSERT_EQ(word.Text, kCharacters);
    const int y = word.DrawY + word.DrawHeight / 2;
    QSet<int> carets;
    // Goes over the word pixel by pixel, starting and ending 2 pixels outside it, and notes the
    // caret after the press as well as after the drag.
    for (int x = word.DrawX - 2; x <= word.DrawX + word.DrawWidth + 2; ++x) {
        item->CallMouseDown(x, y);
        carets << Text().SelTo;
        item->CallMouseDrag(x + 1, y);
        carets << Text().SelTo;
    }
    // Equality of the sets checks two things: no position inside a character turned up, and every
    // border between characters can be reached with the mouse.
    EXPECT_EQ(carets, QSet<int>({0, 1, 3, 4, 8, 9, 11, 12, 16}));
}

TEST_F(ItemTextEditingTest, TypingReplacesTheSelectionAndReturnStartsAParagraph)
{
    // Selects "bold"; the first letter typed replaces it and the following ones are inserted after
    // that letter.
    Select(6, 10);
    for (const QString& key : {QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("g"), Key(13)})
        EXPECT_TRUE(item->PressKey(key, None));
    // Alt counts as part of typing a character, whereas Ctrl or Meta with a letter only beeps.
    item->PressKey(QStringLiteral("ø"), Qt::AltModifier);
    EXPECT_EQ(Text().GetText(0, 0), "Hello big\rø world\rsecond line");
    EXPECT_EQ(editor.SaveChanges, 5);
    EXPECT_EQ(editor.Beeps, 0);
}

// Page Down and Page Up move the caret by the height of the canvas's view; Shift keeps the anchor.
TEST_F(ItemTextEditingTest, PageKeysMoveTheCaretByTheViewsHeight)
{
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&image);
    item->CallUpdate(g, 0, 0, 300, 120, 1.0);
    // Kept as a copy of the starts, with one entry ahead of the lines: for two lines the list has
    // three entries, and at(2) is the start of the second line.
    const QList<int32_t> lineStarts = Text().DrawLineStart;
    ASSERT_EQ(lineStarts.size(), 3) << "two lines";
    Select(8, 8);
    editor.ShownHeight = 0;
    EXPECT_TRUE(item->PressKey(Key(12), None));
    EXPECT_EQ(Selection(), std::make_pair(8, 8)) << "a view no taller than nothing keeps the caret on its line";
    editor.ShownHeight = 400;
    // Code 12 is Page Down and 11 is Page Up. A view of 400 is taller than the text, so the move
    // ends on the last line; Shift leaves the anchor at 8.
    EXPECT_TRUE(item->PressKey(Key(12), Qt::ShiftModifier));
    EXPECT_EQ(Selection().first, 8);
    EXPECT_GT(Selection().second, lineStarts.at(2)) << "on the last line, away from its start as the caret was";
    EXPECT_TRUE(item->PressKey(Key(11), None));
    EXPECT_EQ(Selection().first, Selection().second) << "without Shift the selection goes";
    // The caret went down from within the line, so it must come back to a place within the first
    // line too, neither at 0 nor on the second line.
    EXPECT_GT(Selection().second, 0);
    EXPECT_LT(Selection().second, lineStarts.at(2)) << "back on the first line";
    EXPECT_EQ(editor.Beeps, 0);
}

TEST_F(ItemTextEditingTest, ControlKeysAndCtrlLettersBeepAndChangeNothing)
{
    // These codes have no meaning in the text, yet the key counts as handled: PressKey returns
    // true and beeps. Four codes and two letters with a command modifier make the six beeps.
    for (int code : {3, 9, 14, 16})
        EXPECT_TRUE(item->PressKey(Key(code), None));
    EXPECT_TRUE(item->PressKey(QStringLiteral("k"), Ctrl));
    EXPECT_TRUE(item->PressKey(QStringLiteral("k"), Qt::MetaModifier));
    EXPECT_EQ(editor.Beeps, 6);
    EXPECT_EQ(editor.SaveChanges, 0);
    EXPECT_EQ(Text().GetText(0, 0), "Hello bold world\rsecond line");
}

TEST_F(ItemTextEditingTest, BackspaceAndForwardDeleteRemoveACharacterOrTheSelection)
{
    // The caret stands after "Hello": backspace takes the o and forward delete the blank behind
    // the caret. In what is left, 4 to 9 is "bold " with its blank. That makes three changes to
    // save, one for each key.
    Select(5, 5);
    item->PressKey(Key(8), None);
    item->PressKey(Key(127), None);
    EXPECT_EQ(Text().GetText(0, 0), "Hellbold world\rsecond line");
    Select(4, 9);
    item->PressKey(Key(127), None);
    EXPECT_EQ(Text().GetText(0, 0), "Hellworld\rsecond line");
    EXPECT_EQ(editor.SaveChanges, 3);
}

TEST_F(ItemTextEditingTest, EscapeIsLeftToTheArea)
{
    Select(2, 4);
    // False tells the caller that the key was not used, and the selection stays for it to deal
    // with.
    EXPECT_FALSE(item->PressKey(Key(27), None));
    EXPECT_EQ(Selection(), std::make_pair(2, 4));
    EXPECT_EQ(editor.SelectionUpdates, 0);
}

TEST_F(ItemTextEditingTest, EditModeStartsAtTheBeginningAndEndsWithoutAStepWhenEverythingIsRecorded)
{
    Select(7, 9);
    EXPECT_TRUE(item->CallEditActivate(120, 40));
    // The selection goes to the start of the text whatever it was before and wherever the
    // activating coordinates lie.
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    EXPECT_TRUE(editor.LockUndo);
    EXPECT_TRUE(editor.TextCursor);
    EXPECT_TRUE(Text().BlinkTimer->CursorVisible);
    EXPECT_EQ(Text().BlinkTimer->Mode(), claCursorBlinkTimer::ModeRepeating);

    item->PressKey(QStringLiteral("x"), None);
    item->PressKey(QStringLiteral("y"), None);
    Select(3, 5);
    // Each key is recorded when it is pressed, so leaving edit mode has nothing left to add; doing
    // so a second time adds nothing either.
    EXPECT_EQ(editor.UndoSteps, 2);
    EXPECT_FALSE(item->CallEditDeactivate(0, 0));
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    EXPECT_FALSE(editor.LockUndo);
    EXPECT_FALSE(Text().BlinkTimer->CursorVisible);
    EXPECT_EQ(Text().BlinkTimer->Mode(), claCursorBlinkTimer::ModeOff);
    EXPECT_EQ(editor.UndoSteps, 2) << "the typing is recorded already";
    item->CallEditDeactivate(0, 0);
    EXPECT_EQ(editor.UndoSteps, 2);

    item->CallEditActivate(-32000, -32000);
    item->PressKey(Key(29), None);
    item->CallEditDeactivate(0, 0);
    EXPECT_EQ(editor.UndoSteps, 2) << "moving the caret is no edit";
}

TEST_F(ItemTextEditingTest, EveryEditIsAStepAndTypingOrDeletingInARowIsOneRun)
{
    // Done before edit mode begins, so this style change must not show up among the recorded runs.
    TextType(0, 3, 9);
    EXPECT_TRUE(editor.Runs.isEmpty()) << "outside edit mode the window records inspector changes";
    item->CallEditActivate(-32000, -32000);
    item->PressKey(QStringLiteral("x"), None);
    item->PressKey(QStringLiteral("y"), None);
    item->PressKey(Key(8), None);
    item->PressKey(Key(8), None);
    // The caret move records nothing itself, but it ends the run of deletions, so the next letter
    // opens a new run.
    item->PressKey(Key(29), None);
    item->PressKey(QStringLiteral("z"), None);
    TextType(0, 3, 0);
    item->PressKey(QStringLiteral("w"), None);
    item->CallMenuEditSelectAll();
    item->CallMenuEditClear();
    item->CallEditDeactivate(0, 0);

    // One entry per edit: 0 and 1 are x and y, 2 and 3 the two backspaces, 4 is z, 5 the style
    // change, 6 is w and 7 the clearing. Edits that belong together carry the same number, and 0
    // marks a step that joins no run, which is why the four runs of typing and deleting must not
    // contain it.
    const QList<quint64>& runs = editor.Runs;
    ASSERT_EQ(runs.size(), 8);
    EXPECT_EQ(runs.at(0), runs.at(1)) << "typing";
    EXPECT_EQ(runs.at(2), runs.at(3)) << "deleting";
    EXPECT_EQ(QSet<quint64>({runs.at(0), runs.at(2), runs.at(4), runs.at(6)}).size(), 4)
        << "deleting, a caret move and a style change each end a run";
    EXPECT_FALSE(QList<quint64>({runs.at(0), runs.at(2), runs.at(4), runs.at(6)}).contains(0));
    EXPECT_EQ(runs.at(5), 0u) << "a style change is a step of its own";
    EXPECT_EQ(runs.at(7), 0u) << "so is a menu command";
}

TEST_F(ItemTextEditingTest, ADoubleClickSelectsTheWordWithoutItsBlank)
{
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&image);
    item->CallUpdate(g, 0, 0, 300, 120, 1.0);
    // The second word of the first run; like the runs, the words count from 1. A word carries its
    // trailing blank, so "bold " has five characters while the double click must select only 6 to
    // 10.
    const claWord& bold = Text().Style.at(1)->Word(2);
    ASSERT_EQ(bold.Text, "bold ");
    const int x = bold.DrawX;
    const int y = bold.DrawY + bold.DrawHeight / 2;
    EXPECT_FALSE(item->CallDoubleClick(x + 5, y));
    EXPECT_EQ(Selection(), std::make_pair(6, 10));
    // At a word's start the word after the blank is taken; the canvas has drawn the text again.
    item->CallUpdate(g, 0, 0, 300, 120, 1.0);
    EXPECT_FALSE(item->CallDoubleClick(x + 1, y));
    EXPECT_EQ(Selection(), std::make_pair(6, 10));
}

// The canvas draws the text at 100 % and scales it: at 200 % a click is taken back to the
// text as laid out, measured from the content origin.
TEST_F(ItemTextEditingTest, AtZoomTwoADoubleClickFindsTheWordWhereItIsDrawn)
{
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&image);
    item->DrawContentX = 20;
    item->DrawContentY = 10;
    editor.Scale = 2.0;
    item->CallUpdate(g, 20, 10, 300, 120, 1.0);
    const claWord& bold = Text().Style.at(1)->Word(2);
    ASSERT_EQ(bold.Text, "bold ");
    // A point of the layout appears at the origin plus twice its distance. If the word lay at 40,
    // the click 5 into it would be at 20 + 2 * 45 = 110, and the item has to turn that back into
    // (110 - 20) / 2 = 45.
    const int x = 20 + 2 * (bold.DrawX + 5);
    const int y = 10 + 2 * (bold.DrawY + bold.DrawHeight / 2);
    EXPECT_FALSE(item->CallDoubleClick(x, y));
    EXPECT_EQ(Selection(), std::make_pair(6, 10));
}

TEST_F(ItemTextEditingTest, ADragSelectsFromWhereTheMouseWentDown)
{
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&image);
    item->CallUpdate(g, 0, 0, 300, 120, 1.0);
    const claWord& bold = Text().Style.at(1)->Word(2);
    const int y = bold.DrawY + bold.DrawHeight / 2;
    EXPECT_TRUE(item->CallMouseDown(bold.DrawX + bold.DrawWidth + 40, y));
    // Where this press lands depends on the widths of the font, so the position is read back
    // instead of being written as a number.
    const int down = Text().SelTo;
    EXPECT_EQ(Text().SelFrom, down);
    item->CallMouseDrag(bold.DrawX, y);
    // The anchor stays where the button went down and the caret follows the mouse to the left, to
    // the start of "bold" at 6. The press and the drag each count as one selection update.
    EXPECT_EQ(Selection(), std::make_pair(down, 6));
    EXPECT_EQ(editor.SelectionUpdates, 2);
    item->PressKey(Key(28), None);
    EXPECT_EQ(Selection(), std::make_pair(6, 6));
}

TEST_F(ItemTextEditingTest, TheCursorIsTheIBeamInsideTheContentBoxOnly)
{
    item->DrawContentX = 10;
    item->DrawContentY = 20;
    item->DrawContentWidth = 100;
    item->DrawContentHeight = 50;
    // The left and top edges are outside and the right and bottom edges inside: with the box at 10
    // and 100 wide, x runs from 11 to 110, and with 20 and 50 high, y runs from 21 to 70.
    const QList<std::tuple<int, int, bool>> cases = {
        {10, 30, false}, {11, 30, true}, {110, 70, true}, {111, 70, false}, {50, 20, false}, {50, 71, false}};
    for (const auto& [x, y, inside] : cases) {
        item->CallMouseMove(x, y);
        EXPECT_EQ(editor.TextCursor, inside) << x << "," << y;
    }
    // The last case above left the cursor off, so the mouse first goes back into the box;
    // otherwise the exit would have nothing to reset.
    item->CallMouseMove(50, 40);
    item->CallMouseExit();
    EXPECT_FALSE(editor.TextCursor);
}

TEST_F(ItemTextEditingTest, CopyPutsStyledAndPlainTextAndPastePrefersTheStyledText)
{
    Bold(6, 10);
    Select(6, 16);
    item->CallMenuEditCopy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text(), "bold world");
    // The second argument of GetStyledText is a length: ten characters from 6, the selection from
    // 6 to 16. Bold and Select take an end position instead.
    EXPECT_EQ(QString::fromUtf8(data->data(claItemText::StyledTextMimeType)), Text().GetStyledText(6, 10));

    Select(0, 0);
    item->CallMenuEditPaste();
    EXPECT_EQ(Text().GetText(0, 0), "bold worldHello bold world\rsecond line");
    // Bold at the start of the text shows that the styled form was pasted, as the plain form on
    // the clipboard carries no attributes.
    EXPECT_TRUE(Text().Style.at(1)->Dyn->BooleanValue(claStyle::KeyBold));
    EXPECT_EQ(editor.SaveChanges, 1);
}

TEST_F(ItemTextEditingTest, CopiedPlainTextEndsLinesWithLinefeeds)
{
    item = NewItem(QStringLiteral("one\rtwo"));
    item->CallMenuEditSelectAll();
    item->CallMenuEditCopy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    // Only the plain form is converted: inside the item and in the styled form a paragraph still
    // ends with a carriage return, as the last check shows.
    EXPECT_EQ(data->text(), "one\ntwo");
    EXPECT_EQ(QString::fromUtf8(data->data(claItemText::StyledTextMimeType)), Text().GetStyledText(0, 7));
    EXPECT_TRUE(Text().GetStyledText(0, 7).startsWith("one\r|"));
}

TEST_F(ItemTextEditingTest, PastedLinefeedsEndParagraphs)
{
    item = NewItem(QString());
    // The pair of carriage return and linefeed has to become one paragraph end, not two, or an
    // empty paragraph would stand between the first two words.
    QGuiApplication::clipboard()->setText(QStringLiteral("one\r\ntwo\nthree"));
    item->CallMenuEditPaste();
    EXPECT_EQ(Text().GetText(0, 0), "one\rtwo\rthree");
}

TEST_F(ItemTextEditingTest, PlainTextIsPastedInTheSelectionsStyle)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("new"));
    Bold(6, 10);
    Select(6, 10);
    item->CallMenuEditPaste();
    EXPECT_EQ(Text().GetText(0, 0), "Hello new world\rsecond line");
    // Puts the caret inside the pasted word, at 6 to 9, to read the attributes there: the bold of
    // the replaced text has passed on to the new one.
    Text().SetSelection(7, 7);
    EXPECT_TRUE(Text().SelectionDyn->BooleanValue(claStyle::KeyBold));
}

TEST_F(ItemTextEditingTest, CutCopiesThenDeletes)
{
    Select(0, 6);
    item->CallMenuEditCut();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Hello ");
    EXPECT_EQ(Text().GetText(0, 0), "bold world\rsecond line");
    // One change for the whole cut: the copying does not count as an edit.
    EXPECT_EQ(editor.SaveChanges, 1);
}

TEST_F(ItemTextEditingTest, SelectAllDeselectAllAndClear)
{
    item->CallMenuEditSelectAll();
    EXPECT_EQ(Selection(), std::make_pair(0, 28));
    Select(9, 3);
    item->CallMenuEditDeselectAll();
    // The selection collapses at the caret, 3, and not at the anchor, 9.
    EXPECT_EQ(Selection(), std::make_pair(3, 3));
    Select(0, 6);
    item->CallMenuEditClear();
    EXPECT_EQ(Text().GetText(0, 0), "bold world\rsecond line");
}

TEST_F(ItemTextEditingTest, TheEditMenuFollowsTheSelection)
{
    QGuiApplication::clipboard()->clear();
    item->CallEnableMenuItems();
    EXPECT_EQ(editor.Enabled, QStringList({"EditSelectAll"}));
    // The recorder adds up the names, so it is emptied between the two states. Without a selection
    // or clipboard text only Select All is enabled; with everything selected it is the one entry
    // missing. The order of the names is compared as well.
    editor.Enabled.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    item->CallMenuEditSelectAll();
    item->CallEnableMenuItems();
    EXPECT_EQ(editor.Enabled, QStringList({"EditPaste", "EditDeselectAll", "EditClear", "EditCopy", "EditCut"}));
}

} // namespace

namespace {

struct PartialRepaintCase
{
    const char* Name;
    double Zoom;
};

// An edit says above which canvas row and from which row on the drawing stays as it was; the
// drawing after it, made whole, matches the one before outside those rows, wherever the edit
// falls and whatever it does to the lines: words moving to the line before or after, paragraphs
// added and joined, numbered list items renumbered. The layout the edit made to tell is the one
// the next drawing makes.
class PartialRepaintTest : public ItemTextEditingTest, public testing::WithParamInterface<PartialRepaintCase>
{
protected:
    QImage Drawn()
    {
        QImage image(340, 1400, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and two pictures are compared here, so the
        // background has to be filled each time.
        image.fill(Qt::white);
        QPainter g(&image);
        // Drawing also lays the text out anew, so the line starts and word places read after this
        // call are those of the current text.
        claItemContentZoom::Draw(g, *item, GetParam().Zoom);
        return image;
    }
    // Every line's start and top, and every word's place.
    QList<int32_t> Layout()
    {
        QList<int32_t> layout = Text().DrawLineStart + Text().DrawLineTop;
        // Starts at 1 because the runs count from 1.
        for (qsizetype i = 1; i < Text().Style.size(); ++i) {
            for (const claWord& word : Text().Style.at(i)->Word)
                layout << word.DrawX << word.DrawY << word.DrawHeight;
        }
        return layout;
    }
    // Six wrapped paragraphs of other alignments, types and fonts, drawn at the case's zoom with
    // the caret showing; returns the length of a paragraph with its end.
    int DrawParagraphs()
    {
        editor.Scale = GetParam().Zoom;
        QStringList paragraphs;
        for (int p = 0; p < 6; ++p)
            paragraphs << QStringLiteral("Words of paragraph %1 that wrap over lines: a wide Wwwwwwwwww and i i i narrow ones at the end").arg(p);
        item = NewItem(paragraphs.join(u'\r'));
        // The paragraph number has one digit throughout, so all six are equally long and paragraph
        // p begins at p * paragraphLength; the added 1 is the paragraph end.
        const int paragraphLength = static_cast<int>(paragraphs.first().size()) + 1;
        // The range begins in paragraph 3, counted from 0, and ends in paragraph 4, so both become
        // list items. Paragraph 1 gets the other alignment and paragraph 2 a stretch of bold.
        TextType(3 * paragraphLength + 2, 4 * paragraphLength + 2, claStyle::TypeListNumbered);
        Style(paragraphLength + 2, paragraphLength + 3, claStyle::KeyAlignment,
              {{claStyle::KeyAlignmentEnabled, true}, {claStyle::KeyAlignment, 1}});
        Bold(2 * paragraphLength + 10, 2 * paragraphLength + 30);
        // The negative offset puts the beginning of the text above the canvas, so rows reported
        // for repainting may lie outside the picture.
        item->DrawContentX = 7;
        item->DrawContentY = -13;
        Checked(Text().BlinkTimer).CursorVisible = true;
        Drawn();
        return paragraphLength;
    }
    // A key pressed with the selection from Anchor to Caret.
    struct Press
    {
        const char* Name;
        int Anchor;
        int Caret;
        int Code;
        Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
    };
    // Presses the key and checks that the drawing after it, made whole, matches the one before
    // outside the rows the key named, and that the layout the key left is the one the drawing
    // makes. Returns whether the rows below the band stayed as they were.
    bool KeptOutsideItsRows(const Press& press)
    {
        Select(press.Anchor, press.Caret);
        // Drawn after the selection is set, so the old picture shows the selection and caret as
        // they were just before the key.
        const QImage old = Drawn();
        editor.KeptAbove.clear();
        editor.KeptFrom.clear();
        EXPECT_TRUE(item->PressKey(Key(press.Code), press.Modifiers)) << press.Name;
        EXPECT_EQ(editor.KeptAbove.size(), 1) << press.Name;
        // Without a report first() would be called on an empty list, so the press is given up here
        // after the failure is noted.
        if (editor.KeptAbove.size() != 1)
            return false;
        const int32_t above = editor.KeptAbove.first();
        const int32_t from = editor.KeptFrom.first();
        // Must be read before the next drawing: this is the layout the key itself left behind.
        // Drawn() lays the text out again, and reading it only afterwards would compare that
        // layout with itself.
        const QList<int32_t> laidOut = Layout();
        const QImage now = Drawn();
        EXPECT_EQ(laidOut, Layout()) << press.Name << " at " << press.Caret;
        EXPECT_EQ(Rows(old, 0, above), Rows(now, 0, above)) << press.Name << " at " << press.Caret << ", row " << above;
        EXPECT_EQ(Rows(old, from, old.height()), Rows(now, from, now.height()))
            << press.Name << " at " << press.Caret << ", from row " << from;
        // A first kept row at or beyond the bottom of the picture means that everything below the
        // edit was to be painted again.
        return from < old.height();
    }
    static QImage Rows(const QImage& image, int32_t from, int32_t to)
    {
        // Brings the reported rows into the picture and keeps the end from lying before the start.
        // A band that reaches past the canvas gives an empty part for both pictures, and those
        // compare equal.
        from = std::clamp(from, 0, image.height());
        to = std::clamp(to, from, image.height());
        return image.copy(0, from, image.width(), to - from);
    }
};

TEST_P(PartialRepaintTest, TheCanvasOutsideTheRowsAnEditNamesIsUnchanged)
{
    const int paragraphLength = DrawParagraphs();
    const QList<int32_t> lines = Text().DrawLineStart;
    ASSERT_GT(lines.size(), 18);
    QList<Press> edits;
    // Entry 1 is the first line, so starting at 2 keeps start - 1 inside the text, and the bound
    // leaves out the last line.
    for (qsizetype k = 2; k + 1 < lines.size(); k += 2) {
        const int start = lines.at(k);
        edits << Press{"type at a line start", start, start, 'W'} << Press{"type inside a word", start + 2, start + 2, 'W'}
              << Press{"type a narrow letter", start + 3, start + 3, 'i'} << Press{"shorten a line's first word", start, start + 4, 'i'}
              << Press{"backspace at a line start", start, start, claEditorPart::CodeBackspace}
              << Press{"backspace inside a word", start + 3, start + 3, claEditorPart::CodeBackspace}
              << Press{"delete at a line end", start - 1, start - 1, claEditorPart::CodeForwardDelete}
              << Press{"new paragraph", start + 1, start + 1, claEditorPart::CodeReturn}
              << Press{"new paragraph at a line start", start, start, claEditorPart::CodeReturn}
              << Press{"new paragraph at a line end", start - 1, start - 1, claEditorPart::CodeReturn};
    }
    // The offset of the first paragraph's end character; the next position is the start of the
    // second paragraph, where a backspace joins the two.
    const int paragraphEnd = paragraphLength - 1;
    const int end = Text().GetCharCount();
    edits << Press{"join paragraphs", paragraphEnd + 1, paragraphEnd + 1, claEditorPart::CodeBackspace}
          << Press{"type at a paragraph end", paragraphEnd, paragraphEnd, 'x'}
          << Press{"delete across paragraphs", paragraphEnd - 30, paragraphEnd + 40, claEditorPart::CodeBackspace}
          << Press{"join list items", 4 * paragraphLength, 4 * paragraphLength, claEditorPart::CodeBackspace}
          << Press{"type at the start", 0, 0, 'W'} << Press{"type at the end", end, end, 'x'}
          << Press{"new paragraph at the end", end, end, claEditorPart::CodeReturn};
    int bounded = 0;
    // The presses act on one and the same text, each on what the one before left, while their
    // positions come from the lines as first laid out. That way the reported rows are checked
    // against many different layouts.
    for (const Press& edit : edits) {
        const QString before = Text().GetText(0, 0);
        bounded += KeptOutsideItsRows(edit);
        // A key that changed nothing would pass the comparison of the pictures without proving
        // anything.
        EXPECT_NE(Text().GetText(0, 0), before) << edit.Name;
    }
    // Most edits inside a paragraph keep its height: what follows it is not painted again.
    EXPECT_GT(bounded, edits.size() / 3);
}

// A caret move repaints the lines of the caret and selection before and after it: the canvas
// outside them stays as it was, whether the caret goes up or down, by a word, to a line's end or
// a page on, and whether it takes up, grows or drops a selection.
TEST_P(PartialRepaintTest, ACaretMoveRepaintsOnlyTheLinesOfItsOldAndNewSelection)
{
    DrawParagraphs();
    const QList<int32_t> lines = Text().DrawLineStart;
    ASSERT_GT(lines.size(), 18);
    const auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);
    const auto control = Qt::KeyboardModifiers(Qt::ControlModifier);
    QList<Press> moves;
    // The last press of each group reads the start two lines further on, which sets the bound.
    // Moves leave the text alone, so the line starts taken above stay right for all of them.
    for (qsizetype k = 2; k + 2 < lines.size(); k += 4) {
        const int start = lines.at(k);
        moves << Press{"left at a line start", start, start, claEditorPart::CodeLeft}
              << Press{"right at a line end", start - 1, start - 1, claEditorPart::CodeRight}
              << Press{"up", start + 2, start + 2, claEditorPart::CodeUp}
              << Press{"down", start + 2, start + 2, claEditorPart::CodeDown}
              << Press{"word left", start, start, claEditorPart::CodeLeft, control}
              << Press{"word right", start + 1, start + 1, claEditorPart::CodeRight, control}
              << Press{"home", start + 5, start + 5, claEditorPart::CodeHome}
              << Press{"end", start + 5, start + 5, claEditorPart::CodeEnd}
              << Press{"page down", start, start, claEditorPart::CodePageDown}
              << Press{"select down", start, start + 3, claEditorPart::CodeDown, shift}
              << Press{"select up", start + 3, start, claEditorPart::CodeUp, shift}
              << Press{"drop a selection over lines", lines.at(k - 1), lines.at(k + 2), claEditorPart::CodeRight};
    }
    int bounded = 0;
    for (const Press& move : moves) {
        bounded += KeptOutsideItsRows(move);
        EXPECT_NE(Selection(), std::make_pair(move.Anchor, move.Caret)) << move.Name;
    }
    // Stricter than for edits: no move changes the height of the text, so the rows below the band
    // must be kept every time.
    EXPECT_EQ(bounded, moves.size());
}

// A move leaves the inspector as it was while the caret stays among runs of the same
// attributes, and has it built anew when the caret comes into a run of others.
TEST_P(PartialRepaintTest, ACaretMoveRebuildsTheInspectorOnlyWhenTheAttributesChange)
{
    const int boldStart = 2 * DrawParagraphs() + 10;
    const auto rebuildsAfterRight = [this](int caret) {
        Select(caret, caret);
        // Read after Select, so only updates caused by the key itself are counted.
        const int rebuilds = editor.SelectionUpdates;
        EXPECT_TRUE(item->PressKey(Key(claEditorPart::CodeRight), None));
        return editor.SelectionUpdates - rebuilds;
    };
    // Position 5 lies in plain text and boldStart + 3 within the bold stretch of 20 characters, so
    // neither step changes the attributes. At boldStart the caret still has those of the text
    // before it, and one step to the right takes it behind the first bold character.
    EXPECT_EQ(rebuildsAfterRight(5), 0);
    EXPECT_EQ(rebuildsAfterRight(boldStart + 3), 0);
    EXPECT_EQ(rebuildsAfterRight(boldStart), 1);
}

// The names go into the test names unchanged, and those may hold only letters, digits and
// underscores, so the zooms are written as words.
INSTANTIATE_TEST_SUITE_P(Zooms, PartialRepaintTest,
                         testing::Values(PartialRepaintCase{"AtOne", 1.0}, PartialRepaintCase{"Doubled", 2.0},
                                         PartialRepaintCase{"Halved", 0.5}),
                         [](const testing::TestParamInfo<PartialRepaintCase>& info) { return std::string(info.param.Name); });

}
