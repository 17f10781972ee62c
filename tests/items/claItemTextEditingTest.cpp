#include "TextItemTestSupport.h"

#include "support/CaseNames.h"
#include "text/claCursorBlinkTimer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSet>

namespace {

const QString kThirtyFive = QStringLiteral("0123456789abcdefghij0123456789ABCDE");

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
        Text().DrawLineStart = {0, 10, 20, 30};
    }
    void Select(int anchor, int caret) { Text().SetSelection(anchor, caret); }
    std::pair<int, int> Selection() { return {Text().SelFrom, Text().SelTo}; }
};

TEST_F(ItemTextEditingTest, LineFunctionsFollowTheLinesOfTheLastDrawing)
{
    UseLines();
    EXPECT_EQ(item->GetNextLineStart(5), 10);
    EXPECT_EQ(item->GetNextLineStart(10), 20);
    EXPECT_EQ(item->GetNextLineStart(32), 35);
    EXPECT_EQ(item->GetLastLineStart(15), 10);
    EXPECT_EQ(item->GetLastLineStart(10), 0);
    EXPECT_EQ(item->GetLastLineStart(0), 0);
    EXPECT_EQ(item->GetLastLine(25), 15);
    EXPECT_EQ(item->GetLastLine(15), 5);
    EXPECT_EQ(item->GetLastLine(5), 0);
    EXPECT_EQ(item->GetNextLine(15), 25);
    EXPECT_EQ(item->GetNextLine(0), 10);
    EXPECT_EQ(item->GetNextLine(32), 37);
}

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
    EXPECT_EQ(editor.SelectionUpdates, 1);
    EXPECT_EQ(editor.SaveChanges, 0);
}

constexpr auto None = Qt::NoModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Command = Qt::ControlModifier;
constexpr auto Control = Qt::MetaModifier;

INSTANTIATE_TEST_SUITE_P(
    Keys, ArrowKeyTest,
    testing::Values(ArrowCase{"LeftAtTheStartStays", 0, 0, 28, None, 0, 0},
                    ArrowCase{"RightAtTheEndStays", 35, 35, 29, None, 35, 35},
                    ArrowCase{"ShiftLeftAtTheStartKeepsTheSelection", 4, 0, 28, Shift, 4, 0},
                    ArrowCase{"LeftMovesOneBack", 7, 7, 28, None, 6, 6},
                    ArrowCase{"LeftCollapsesALeftwardSelectionAtItsLeftEnd", 9, 3, 28, None, 3, 3},
                    ArrowCase{"RightCollapsesASelectionAtTheCaret", 3, 9, 29, None, 9, 9},
                    ArrowCase{"ShiftRightGrowsTheSelection", 3, 9, 29, Shift, 3, 10},
                    ArrowCase{"CommandLeftAtALineStartGoesToThePreviousLine", 10, 10, 28, Command, 0, 0},
                    ArrowCase{"ControlLeftGoesToTheLineStart", 15, 15, 28, Control, 10, 10},
                    ArrowCase{"CommandRightGoesBeforeTheNextLine", 5, 5, 29, Command, 9, 9},
                    ArrowCase{"CommandRightOnTheLastLineStopsBeforeTheLastCharacter", 32, 32, 29, Command, 34, 34},
                    ArrowCase{"UpInTheFirstLineGoesToTheStart", 5, 5, 30, None, 0, 0},
                    ArrowCase{"UpAtTheSecondLinesStartGoesToTheStart", 10, 10, 30, None, 0, 0},
                    ArrowCase{"UpMovesOneLine", 25, 25, 30, None, 15, 15},
                    ArrowCase{"ControlUpMovesOneLine", 25, 25, 30, Control, 15, 15},
                    ArrowCase{"CommandUpGoesToTheStart", 25, 25, 30, Command, 0, 0},
                    ArrowCase{"DownOnTheLastLineGoesToTheEnd", 32, 32, 31, None, 35, 35},
                    ArrowCase{"ControlDownMovesOneLine", 15, 15, 31, Control, 25, 25},
                    ArrowCase{"CommandDownGoesToTheEnd", 5, 5, 31, Command, 35, 35},
                    ArrowCase{"ShiftDownSelectsALine", 5, 5, 31, Shift, 5, 15}),
    CaseNames<ArrowCase>([](const ArrowCase& c) { return QString::fromLatin1(c.name); }));

TEST_F(ItemTextEditingTest, OptionArrowsMoveByWordsWithinARun)
{
    item = NewItem(QStringLiteral("one two three"));
    Bold(8, 13);
    Select(5, 5);
    item->PressKey(Key(29), Qt::AltModifier);
    EXPECT_EQ(Text().SelTo, 8);
    item->PressKey(Key(29), Qt::AltModifier);
    EXPECT_EQ(Text().SelTo, 8) << "the end of a run keeps the caret";
    item->PressKey(Key(28), Qt::AltModifier);
    EXPECT_EQ(Text().SelTo, 4);
    item->PressKey(Key(28), Qt::AltModifier);
    EXPECT_EQ(Text().SelTo, 0);
    item->PressKey(Key(28), Qt::AltModifier);
    EXPECT_EQ(Text().SelTo, 0);
}

TEST_F(ItemTextEditingTest, TypingReplacesTheSelectionAndReturnStartsAParagraph)
{
    Select(6, 10);
    for (const QString& key : {QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("g"), Key(13)})
        EXPECT_TRUE(item->PressKey(key, None));
    item->PressKey(QStringLiteral("ø"), Qt::AltModifier);
    EXPECT_EQ(Text().GetText(0, 0), "Hello big\rø world\rsecond line");
    EXPECT_EQ(editor.SaveChanges, 5);
    EXPECT_EQ(editor.Beeps, 0);
}

TEST_F(ItemTextEditingTest, ControlKeysAndCommandLettersBeepAndChangeNothing)
{
    for (int code : {3, 9, 1, 4, 11, 12})
        EXPECT_TRUE(item->PressKey(Key(code), None));
    EXPECT_TRUE(item->PressKey(QStringLiteral("k"), Command));
    EXPECT_TRUE(item->PressKey(QStringLiteral("k"), Control));
    EXPECT_EQ(editor.Beeps, 8);
    EXPECT_EQ(editor.SaveChanges, 0);
    EXPECT_EQ(Text().GetText(0, 0), "Hello bold world\rsecond line");
}

TEST_F(ItemTextEditingTest, BackspaceAndForwardDeleteRemoveACharacterOrTheSelection)
{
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
    EXPECT_FALSE(item->PressKey(Key(27), None));
    EXPECT_EQ(Selection(), std::make_pair(2, 4));
    EXPECT_EQ(editor.SelectionUpdates, 0);
}

TEST_F(ItemTextEditingTest, EditModeStartsAtTheBeginningAndEndsWithoutAStepWhenEverythingIsRecorded)
{
    Select(7, 9);
    EXPECT_TRUE(item->CallEditActivate(120, 40));
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    EXPECT_TRUE(editor.LockUndo);
    EXPECT_TRUE(editor.TextCursor);
    EXPECT_TRUE(Text().BlinkTimer->CursorVisible);
    EXPECT_EQ(Text().BlinkTimer->Mode(), claCursorBlinkTimer::ModeRepeating);

    item->PressKey(QStringLiteral("x"), None);
    item->PressKey(QStringLiteral("y"), None);
    Select(3, 5);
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
    TextType(0, 3, 9);
    EXPECT_TRUE(editor.Runs.isEmpty()) << "outside edit mode the window records inspector changes";
    item->CallEditActivate(-32000, -32000);
    item->PressKey(QStringLiteral("x"), None);
    item->PressKey(QStringLiteral("y"), None);
    item->PressKey(Key(8), None);
    item->PressKey(Key(8), None);
    item->PressKey(Key(29), None);
    item->PressKey(QStringLiteral("z"), None);
    TextType(0, 3, 0);
    item->PressKey(QStringLiteral("w"), None);
    item->CallMenuEditSelectAll();
    item->CallMenuEditClear();
    item->CallEditDeactivate(0, 0);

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

TEST_F(ItemTextEditingTest, ADragSelectsFromWhereTheMouseWentDown)
{
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&image);
    item->CallUpdate(g, 0, 0, 300, 120, 1.0);
    const claWord& bold = Text().Style.at(1)->Word(2);
    const int y = bold.DrawY + bold.DrawHeight / 2;
    EXPECT_TRUE(item->CallMouseDown(bold.DrawX + bold.DrawWidth + 40, y));
    const int down = Text().SelTo;
    EXPECT_EQ(Text().SelFrom, down);
    item->CallMouseDrag(bold.DrawX, y);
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
    const QList<std::tuple<int, int, bool>> cases = {
        {10, 30, false}, {11, 30, true}, {110, 70, true}, {111, 70, false}, {50, 20, false}, {50, 71, false}};
    for (const auto& [x, y, inside] : cases) {
        item->CallMouseMove(x, y);
        EXPECT_EQ(editor.TextCursor, inside) << x << "," << y;
    }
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
    EXPECT_EQ(QString::fromUtf8(data->data(claItemText::StyledTextMimeType)), Text().GetStyledText(6, 10));

    Select(0, 0);
    item->CallMenuEditPaste();
    EXPECT_EQ(Text().GetText(0, 0), "bold worldHello bold world\rsecond line");
    EXPECT_TRUE(Text().Style.at(1)->Dyn->BooleanValue(claStyle::KeyBold));
    EXPECT_EQ(editor.SaveChanges, 1);
}

TEST_F(ItemTextEditingTest, PlainTextIsPastedInTheSelectionsStyle)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("new"));
    Bold(6, 10);
    Select(6, 10);
    item->CallMenuEditPaste();
    EXPECT_EQ(Text().GetText(0, 0), "Hello new world\rsecond line");
    Text().SetSelection(7, 7);
    EXPECT_TRUE(Text().SelectionDyn->BooleanValue(claStyle::KeyBold));
}

TEST_F(ItemTextEditingTest, CutCopiesThenDeletes)
{
    Select(0, 6);
    item->CallMenuEditCut();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Hello ");
    EXPECT_EQ(Text().GetText(0, 0), "bold world\rsecond line");
    EXPECT_EQ(editor.SaveChanges, 1);
}

TEST_F(ItemTextEditingTest, SelectAllDeselectAllAndClear)
{
    item->CallMenuEditSelectAll();
    EXPECT_EQ(Selection(), std::make_pair(0, 28));
    Select(9, 3);
    item->CallMenuEditDeselectAll();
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
    editor.Enabled.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    item->CallMenuEditSelectAll();
    item->CallEnableMenuItems();
    EXPECT_EQ(editor.Enabled, QStringList({"EditPaste", "EditDeselectAll", "EditClear", "EditCopy", "EditCut"}));
}

} // namespace
