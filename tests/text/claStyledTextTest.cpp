/*
 * Puts a styled text through edits, caret moves and styling, and checks that its runs, positions
 * and selection still agree afterwards. The runs come either from SetRuns, one per string, or from
 * InsertText, and RunTexts reads them back. Runs count from 1, because entry 0 of Style goes with
 * the selection. Styling has a fixed order: select, write the values into SelectionDyn, flag their
 * group in SelectionChanged, then call SetStyleOfSelection. Setting a selection also joins equal
 * neighbouring runs, so a test that looks at the runs depends on whether a caret was moved before.
 * Two counters of the text bound how many runs an edit or a caret move may look at.
 */
#include "TextTestSupport.h"

#include "parts/claEffects.h"
#include "parts/claLink.h"
#include "text/TextBoundaries.h"
#include "text/claCursorBlinkTimer.h"

#include <functional>

namespace {

class claStyledTextTest : public StyledTextFixture
{
protected:
    // Every run holds the given value under key.
    void SetAll(const char* key, const QVariant& value)
    {
        // Entry 0 shares the selection's font and holds no text of its own, so the runs start at
        // 1.
        for (int i = 1; i < text.Style.size(); ++i)
            Run(i).Dyn->SetValue(key, value);
    }
};

TEST_F(claStyledTextTest, NewTextIsOneEmptyRunWithTheLinkStyleInTheItemBag)
{
    EXPECT_EQ(text.GetCharCount(), 0);
    // Entry 0 and one empty run: a text without characters still has a run to type into.
    ASSERT_EQ(text.Style.size(), 2);
    EXPECT_EQ(text.Style.at(0)->Font, text.SelectionFont);
    EXPECT_EQ(text.DrawLineStart, QList<int32_t>{0});
    EXPECT_FALSE(text.ActionItemEdited);
    EXPECT_FALSE(text.BlinkTimer->CursorVisible);
    EXPECT_EQ(text.BlinkTimer->Mode(), claCursorBlinkTimer::ModeOff);
    for (const QString& group : claStyledText::AttributeGroups())
        EXPECT_FALSE(text.SelectionChanged.Value(group).toBool()) << group.toStdString();
    // The loop above passes over whatever AttributeGroups returns, even an empty list; the fixed
    // count is what notices a flag added or dropped.
    EXPECT_EQ(text.SelectionChanged.Count(), 9);
    EXPECT_EQ(text.SelectionDyn->IntegerValue("ListPadding"), 20);
    EXPECT_EQ(bag->ColorValue("LinkColor"), QColor(0, 0, 255));
    EXPECT_EQ(bag->ColorValue("HoverColor"), QColor(0x00, 0x96, 0xFF));
    EXPECT_EQ(bag->ColorValue("ActiveColor"), QColor(0xFF, 0, 0));
    EXPECT_EQ(bag->ColorValue("VisitedColor"), QColor(0x57, 0x3C, 0x97));
    EXPECT_TRUE(bag->BooleanValue("HoverChangeFont"));
    EXPECT_FALSE(bag->BooleanValue("VisitedChangeFont"));
    // The fonts hang in a chain, hover on link and link on selection. Measuring a linked run
    // points LinkFont at that run's font instead, so this is the state before any such run is
    // measured.
    EXPECT_EQ(text.Effects->HoverFont->ParentFont, text.LinkFont);
    EXPECT_EQ(text.LinkFont->ParentFont, text.SelectionFont);
    EXPECT_FALSE(text.IconNone.isNull());
}

TEST_F(claStyledTextTest, StoredLinkStyleIsKept)
{
    // The values are stored before the text is made, so its constructor meets them while filling
    // in defaults. HoverChangeFont defaults to true, so the stored false also shows that a false
    // value counts as present.
    auto stored = std::make_shared<claDynamicVariables>();
    stored->SetValue("LinkColor", QColor(0, 255, 0));
    stored->SetValue("HoverChangeFont", false);
    claStyledText loaded(stored, &project, measurer);
    EXPECT_EQ(stored->ColorValue("LinkColor"), QColor(0, 255, 0));
    EXPECT_FALSE(stored->BooleanValue("HoverChangeFont"));
}

TEST_F(claStyledTextTest, SetBaseMovesEveryPart)
{
    SetRuns({"a ", "b"});
    claProject other;
    text.SetBase(&other);
    EXPECT_EQ(text.Base, &other);
    EXPECT_EQ(text.BlinkTimer->Base, &other);
    EXPECT_EQ(text.SelectionLink->Base, &other);
    // Each of these fonts keeps its own Base, so one that SetBase missed would go on pointing at
    // the former project.
    for (const auto& font : {text.SelectionFont, text.LinkFont, text.Effects->HoverFont, text.Effects->ActiveFont,
                             text.Effects->VisitedFont, Run(1).Font, Run(2).Font})
        EXPECT_EQ(font->Base, &other);
}

TEST_F(claStyledTextTest, OffsetsBelongToTheRunEndingThere)
{
    SetRuns({"ab", "cd"});
    EXPECT_EQ(text.GetCharCount(), 4);
    // Offset 2 lies between the runs and belongs to "ab", which ends there; offset 0 has no run
    // before it and goes to the first. Offset 5 is past the four characters and gives 0, meaning
    // no run.
    const int expected[] = {1, 1, 1, 2, 2, 0};
    for (int offset = 0; offset < 6; ++offset)
        EXPECT_EQ(text.GetStyleIdOfCharPos(offset), expected[offset]) << offset;
}

// Edits that cut, join, add and remove runs, each after the text's positions were looked up:
// the runs holding the offsets after it are those a walk over the runs finds.
struct PositionsCase
{
    const char* Name;
    // Gets the text with its positions already looked up, and sets whatever selection it needs
    // itself.
    std::function<void(claStyledText&)> Edit;
};

// GoogleTest finds this through the argument's type; without it a failing case would be printed as
// the raw bytes of the struct.
void PrintTo(const PositionsCase& params, std::ostream* out)
{
    *out << params.Name;
}

class PositionsAfterEditTest : public claStyledTextTest, public testing::WithParamInterface<PositionsCase>
{
protected:
    int32_t Runs() const { return static_cast<int32_t>(text.Style.size()) - 1; }
    // The run holding each offset, as a walk over the runs finds it.
    QList<int32_t> Walked()
    {
        QList<int32_t> runs;
        // Goes one offset past the end, where no run is found and 0 is expected.
        for (int32_t offset = 0; offset <= CharCount() + 1; ++offset) {
            int32_t end = 0;
            int32_t holding = 0;
            // Stops at the first run whose end reaches the offset. With runs of 8 and 2
            // characters, offset 8 gives run 1 and offset 9 gives run 2.
            for (int32_t run = 1; run <= Runs() && holding == 0; ++run) {
                end += Run(run).GetCharCount();
                holding = end >= offset ? run : 0;
            }
            runs.append(holding);
        }
        return runs;
    }
    // Covers the same offsets as Walked, so that the two lists can be compared entry by entry.
    QList<int32_t> LookedUp()
    {
        QList<int32_t> runs;
        for (int32_t offset = 0; offset <= CharCount() + 1; ++offset)
            runs.append(text.GetStyleIdOfCharPos(offset));
        return runs;
    }
    // Adds up the runs itself instead of asking GetCharCount of the text, which is one of the
    // answers being checked.
    int32_t CharCount()
    {
        int32_t count = 0;
        for (int32_t run = 1; run <= Runs(); ++run)
            count += Run(run).GetCharCount();
        return count;
    }
};

TEST_P(PositionsAfterEditTest, AreThoseOfAWalkOverTheRuns)
{
    // 33 characters with paragraph ends at 8, 19 and 28. The bold from 10 to 20 begins inside
    // "three" and ends after the "f" of "five", so it cuts runs on both sides of a paragraph end.
    text.InsertText("one two\rthree four\rfive six\rseven");
    text.SetSelection(10, 20);
    text.SelectionDyn->SetValue("Bold", true);
    text.SelectionChanged.SetValue("Style", true);
    text.SetStyleOfSelection(false);
    // Besides checking the start, this makes the text work out its positions, so that the edit has
    // to bring them up to date.
    ASSERT_EQ(LookedUp(), Walked());
    GetParam().Edit(text);
    EXPECT_EQ(text.GetCharCount(), CharCount());
    EXPECT_EQ(LookedUp(), Walked());
}

// Reading is among the edits because GetText cuts runs at the ends of its range.
// DeleteSelection(false) with a caret removes the character before it, so a caret at 8 takes away
// the first paragraph end.
INSTANTIATE_TEST_SUITE_P(
    Edits, PositionsAfterEditTest,
    testing::Values(
        PositionsCase{"TypingWithinARun", [](claStyledText& t) { t.SetSelection(2, 2); t.InsertText("xyz"); }},
        PositionsCase{"TypingAParagraphEnd", [](claStyledText& t) { t.SetSelection(5, 5); t.InsertText("\r"); }},
        PositionsCase{"DeletingACharacter", [](claStyledText& t) { t.SetSelection(12, 12); t.DeleteSelection(false); }},
        PositionsCase{"DeletingAcrossRuns", [](claStyledText& t) { t.SetSelection(3, 25); t.DeleteSelection(false); }},
        PositionsCase{"DeletingAParagraphEnd", [](claStyledText& t) { t.SetSelection(8, 8); t.DeleteSelection(false); }},
        PositionsCase{"StylingAgain",
                      [](claStyledText& t) {
                          // Overlaps the bold from 10 to 20, so a bold run has to be cut at 15.
                          t.SetSelection(15, 28);
                          t.SelectionDyn->SetValue("Bold", false);
                          t.SelectionChanged.SetValue("Style", true);
                          t.SetStyleOfSelection(false);
                      }},
        PositionsCase{"CuttingForText", [](claStyledText& t) { t.GetText(4, 9); }},
        PositionsCase{"PastingStyledText",
                      [](claStyledText& t) {
                          // The copied range straddles 10, where the bold begins, so the pasted
                          // text brings both plain and bold characters.
                          const QString styled = t.GetStyledText(9, 12);
                          t.SetSelection(1, 1);
                          t.SetStyledTextInSelection(styled);
                      }},
        PositionsCase{"ReplacingEverything",
                      [](claStyledText& t) {
                          t.SetSelection(0, t.GetCharCount());
                          t.InsertText("new");
                      }}),
    [](const testing::TestParamInfo<PositionsCase>& info) { return info.param.Name; });

// A key in a text of many paragraphs reads again only the lengths of the runs it changed.
TEST_F(claStyledTextTest, AKeyReadsOnlyTheRunsItChangedForPositions)
{
    QStringList paragraphs;
    for (int p = 0; p < 400; ++p)
        paragraphs << QStringLiteral("paragraph %1 of words").arg(p);
    text.InsertText(paragraphs.join(u'\r'));
    for (const int32_t at : {5, text.GetCharCount() / 2, text.GetCharCount() - 3}) {
        SCOPED_TRACE(at);
        text.SetSelection(at, at);
        // Settles the positions after the caret move, so that the difference of the counter is the
        // work of the key alone.
        text.GetCharCount();
        const quint64 read = text.RunsReadForPositions();
        text.InsertText("q");
        EXPECT_EQ(text.GetStyleIdOfCharPos(at + 1), text.GetStyleIdOfCharPos(at));
        text.GetCharCount();
        // The text has at least one run for each of its 400 paragraphs, so walking over all of
        // them would far exceed this bound.
        EXPECT_LE(text.RunsReadForPositions() - read, 3u);
    }
}

TEST_F(claStyledTextTest, GetTextCutsAndJoinsAgain)
{
    SetRuns({"ab\r", "c"});
    // Two zeros ask for the whole text.
    EXPECT_EQ(text.GetText(0, 0), "ab\rc");
    EXPECT_EQ(text.GetText(1, 2), "b\r");
    SetRuns({"abcd"});
    EXPECT_EQ(text.GetText(1, 2), "bc");
    // Reading is not free of effects: the cut before "b" was joined again, but the one after "c"
    // is still there.
    EXPECT_EQ(RunTexts(), (QStringList{"abc", "d"}));
}

TEST_F(claStyledTextTest, OptimizeDropsEmptyRunsAndJoinsEqualNeighbours)
{
    // Setting the selection is what starts the joining, even for a caret at 0. The empty run at
    // the end is kept.
    SetRuns({"a", "b", "c", ""});
    text.SetSelection(0, 0);
    EXPECT_EQ(RunTexts(), (QStringList{"abc", ""}));
    // A run ending in a carriage return closes its paragraph and is not joined to the next, even
    // with equal attributes.
    SetRuns({"a\r", "b", ""});
    text.SetSelection(0, 0);
    EXPECT_EQ(RunTexts(), (QStringList{"a\r", "b", ""}));
    SetRuns({"a", "", "b", "c"});
    // Run 2 is the empty one, so the size goes away with it. The runs left stay apart although
    // their attributes are equal, so one caret move does not promise fully joined runs.
    Run(2).Dyn->SetValue("Size", 20);
    text.SetSelection(0, 0);
    EXPECT_EQ(RunTexts(), (QStringList{"a", "b", "c"}));
}

// A caret moved again joins what changed since it last moved, a run's attributes as well as
// its text, and looks at no run when nothing did.
TEST_F(claStyledTextTest, ACaretMovedAgainJoinsOnlyWhenTheRunsChanged)
{
    QStringList paragraphs;
    for (int p = 0; p < 400; ++p)
        paragraphs << QStringLiteral("paragraph %1 of words").arg(p);
    text.InsertText(paragraphs.join(u'\r'));
    // The first caret move joins what the insertion left, so the counter is read only after it.
    text.SetSelection(5, 5);
    const quint64 visited = text.RunsVisitedByJoining();
    for (const int32_t at : {200, text.GetCharCount() - 3, 0})
        text.SetSelection(at, at);
    EXPECT_EQ(text.RunsVisitedByJoining(), visited);

    SetRuns({"a", "b", "c", ""});
    Run(2).Dyn->SetValue("Size", 20);
    text.SetSelection(0, 0);
    EXPECT_EQ(RunTexts(), (QStringList{"a", "b", "c", ""}));
    // Only attributes change here, no text. Run 2 already has size 20, so now all three are equal
    // and the next caret move must notice it.
    Run(1).Dyn->SetValue("Size", 20);
    Run(3).Dyn->SetValue("Size", 20);
    text.SetSelection(1, 1);
    EXPECT_EQ(RunTexts(), (QStringList{"abc", ""}));
}

TEST_F(claStyledTextTest, SelectionIsClampedAndGathersMixedGroups)
{
    SetRuns({"abcde", "fghij"});
    Run(2).Dyn->SetValue("Size", 20);
    Run(2).Dyn->SetValue("Italic", true);
    Run(2).Dyn->SetValue("Alignment", 2);
    Run(2).Dyn->SetValue("ListPadding", 30);
    // Both groups are enabled in both runs, so the false values expected below can come only from
    // the runs differing.
    SetAll("SizeEnabled", true);
    SetAll("StyleEnabled", true);
    // Both ends are clamped to the ten characters but not sorted: the anchor 1000 becomes 10 and
    // stays behind the caret at 0.
    text.SetSelection(1000, -5);
    EXPECT_EQ(text.SelFrom, 10);
    EXPECT_EQ(text.SelTo, 0);
    // Held across later SetSelection calls, so those must refill this bag rather than put another
    // in its place.
    const claDynamicVariables& selection = *text.SelectionDyn;
    EXPECT_FALSE(selection.BooleanValue("SizeEnabled"));
    EXPECT_EQ(selection.IntegerValue("Size"), 12);
    EXPECT_FALSE(selection.BooleanValue("StyleEnabled"));
    EXPECT_FALSE(selection.BooleanValue("Italic"));
    // A mixed alignment is shown as -1, while a mixed size keeps the 12 of the first run and only
    // its enabled flag goes off.
    EXPECT_EQ(selection.IntegerValue("Alignment"), -1);
    EXPECT_EQ(selection.IntegerValue("TextType"), 0);

    text.SetSelection(7, 7);
    EXPECT_TRUE(selection.BooleanValue("SizeEnabled"));
    EXPECT_EQ(selection.IntegerValue("Size"), 20);
    text.SetSelection(5, 5);
    EXPECT_EQ(selection.IntegerValue("Size"), 12) << "a caret between runs shows the run before it";
}

TEST_F(claStyledTextTest, CaretShowsAtOnceOnlyWhileTheTimerRuns)
{
    SetRuns({"abc"});
    text.SetSelection(1, 1);
    EXPECT_EQ(text.BlinkTimer->Mode(), claCursorBlinkTimer::ModeOff);
    text.BlinkTimer->Activate();
    // Hidden by hand, so that a visible cursor below can only come from setting a caret; the range
    // set first must leave it hidden.
    text.BlinkTimer->CursorVisible = false;
    text.SetSelection(0, 2);
    EXPECT_FALSE(text.BlinkTimer->CursorVisible);
    text.SetSelection(2, 2);
    EXPECT_TRUE(text.BlinkTimer->CursorVisible);
    text.BlinkTimer->Deactivate();
}

TEST_F(claStyledTextTest, DeleteRemovesTheSelectionOrOneCharacter)
{
    SetRuns({"abcd"});
    text.SetSelection(1, 3);
    text.DeleteSelection(false);
    // Deleting leaves the two remaining pieces apart; the next caret move may join them.
    EXPECT_EQ(RunTexts(), (QStringList{"a", "d"}));
    EXPECT_EQ(text.SelFrom, 1);
    EXPECT_EQ(text.SelTo, 1);
    EXPECT_TRUE(text.ActionItemEdited);

    // Cleared by hand to show that a deletion with nothing before the caret does not mark the text
    // as edited.
    text.ActionItemEdited = false;
    text.SetSelection(0, 0);
    text.DeleteSelection(false);
    EXPECT_EQ(text.GetText(0, 0), "ad");
    EXPECT_FALSE(text.ActionItemEdited);
    text.DeleteSelection(true);
    EXPECT_EQ(text.GetText(0, 0), "d");
    // The caret is now at the end, where deleting forwards finds nothing.
    text.SetSelection(1, 1);
    text.DeleteSelection(true);
    EXPECT_EQ(text.GetText(0, 0), "d");
}

TEST_F(claStyledTextTest, TheSelectionNeverCutsACharacter)
{
    SetRuns({QStringLiteral(u"a\U0001F600b"), QStringLiteral(u"\U0001F1E9\U0001F1EA")});
    // Offsets count UTF-16 units: the emoji takes 1 to 3 and the flag, two surrogate pairs, 4 to
    // 8. So 2 moves back to 1 and 6 to 4.
    text.SetSelection(2, 6);
    EXPECT_EQ(text.SelFrom, 1);
    EXPECT_EQ(text.SelTo, 4);
    text.SetSelection(3, 3);
    text.DeleteSelection(false);
    EXPECT_EQ(text.GetText(0, 0), QStringLiteral(u"ab\U0001F1E9\U0001F1EA"));
    EXPECT_EQ(text.SelTo, 1);
    text.SetSelection(2, 2);
    text.DeleteSelection(true);
    EXPECT_EQ(text.GetText(0, 0), "ab");
}

// The text finds characters from the paragraphs around an offset: the answers are those the
// whole text gives, next to paragraph ends as well.
TEST_F(claStyledTextTest, CharacterStepsAreThoseOfTheWholeText)
{
    // The run borders fall at awkward places: an accent right after a paragraph end, a line feed
    // after two returns, flags side by side and a joined emoji.
    SetRuns({QStringLiteral(u"e\u0301 \U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7 a\r"), QStringLiteral(u"\u0301x\r"),
             QStringLiteral(u"\r\nb \U0001F469\u200D\U0001F4BB\r\r"), QStringLiteral(u"\U0001F600 z")});
    const QString whole = text.GetText(0, 0);
    for (int32_t offset = -1; offset <= whole.size() + 1; ++offset) {
        EXPECT_EQ(text.NextCharacter(offset), TextBoundaries::NextCharacter(whole, offset)) << offset;
        EXPECT_EQ(text.PreviousCharacter(offset), TextBoundaries::PreviousCharacter(whole, offset)) << offset;
        text.SetSelection(offset, offset);
        EXPECT_EQ(text.SelTo, TextBoundaries::StartOfCharacter(whole, offset)) << offset;
    }
}

TEST_F(claStyledTextTest, InsertTextEndsEveryLineWithACarriageReturnRun)
{
    text.InsertText("a\nb");
    EXPECT_EQ(RunTexts(), (QStringList{"a\r", "b", ""}));
    EXPECT_EQ(text.SelTo, 3);
    // The caret stands before the existing return. The pair "\r\n" counts as one line end, so one
    // return is added, not two.
    text.SetSelection(1, 1);
    text.InsertText("\r\n");
    EXPECT_EQ(text.GetText(0, 0), "a\r\rb");
}

TEST_F(claStyledTextTest, TypedTextTakesTheAttributesAtTheCaret)
{
    SetRuns({"ab", "cd"});
    Run(2).Dyn->SetValue("Bold", true);
    // The bold keeps this caret move from joining the two runs.
    text.SetSelection(3, 3);
    text.InsertText("x");
    EXPECT_EQ(RunTexts(), (QStringList{"ab", "cx", "d"}));
    EXPECT_EQ(text.SelTo, 4);
}

TEST_F(claStyledTextTest, StylingSplitsTheRunAndAppliesRunGroupsToTheSelection)
{
    SetRuns({"abcdef"});
    text.SetSelection(2, 4);
    text.SelectionDyn->SetValue("SizeEnabled", true);
    text.SelectionDyn->SetValue("Size", 30);
    text.SelectionChanged.SetValue("Size", true);
    text.SetStyleOfSelection(false);
    // Selecting again joins equal neighbours, so three runs remain only because the middle one
    // really differs.
    text.SetSelection(2, 4);
    EXPECT_EQ(RunTexts(), (QStringList{"ab", "cd", "ef"}));
    EXPECT_EQ(Run(2).Dyn->IntegerValue("Size"), 30);
    EXPECT_EQ(Run(3).Dyn->IntegerValue("Size"), 12);
    EXPECT_FALSE(text.SelectionChanged.Value("Size").toBool());
    EXPECT_TRUE(text.ActionItemEdited);
}

struct ParagraphCase
{
    const char* Name;
    // Equal Anchor and Caret mean a caret without a selection.
    int Anchor;
    int Caret;
    QList<int> Expected; // TextType of the paragraphs "ab\r", "cd\r", "ef"
};

class ParagraphStylingTest : public claStyledTextTest, public testing::WithParamInterface<ParagraphCase>
{
};

TEST_P(ParagraphStylingTest, AppliesToWholeParagraphs)
{
    text.InsertText("ab\rcd\ref");
    text.SetSelection(GetParam().Anchor, GetParam().Caret);
    text.SelectionDyn->SetValue("TextType", 8);
    text.SelectionChanged.SetValue("TextType", true);
    // Paragraph groups such as TextType are applied with true, run groups such as Size with false.
    text.SetStyleOfSelection(true);
    QList<int> types;
    for (int offset : {0, 3, 6}) {
        // One character is selected because a caret at 3 would show the run ending there, which
        // belongs to the paragraph before.
        text.SetSelection(offset, offset + 1);
        types << text.SelectionDyn->IntegerValue("TextType");
    }
    EXPECT_EQ(types, GetParam().Expected);
}

// For styling, a caret at 3 counts to the paragraph it starts. A selection from 1 to 3 ends right
// after the return and leaves the second paragraph alone, while 2 to 4 reaches into it.
INSTANTIATE_TEST_SUITE_P(Paragraphs, ParagraphStylingTest,
                         testing::Values(ParagraphCase{"CaretInside", 1, 1, {8, 0, 0}},
                                         ParagraphCase{"CaretAtStartOfText", 0, 0, {8, 0, 0}},
                                         ParagraphCase{"CaretAtParagraphStart", 3, 3, {0, 8, 0}},
                                         ParagraphCase{"SelectionEndingAfterReturn", 1, 3, {8, 0, 0}},
                                         ParagraphCase{"SelectionAcrossParagraphs", 2, 4, {8, 8, 0}},
                                         ParagraphCase{"CaretAtEnd", 8, 8, {0, 0, 8}}),
                         [](const testing::TestParamInfo<ParagraphCase>& info) { return std::string(info.param.Name); });

TEST_F(claStyledTextTest, RunGroupsWithACaretWaitForTheNextTypedText)
{
    text.InsertText("ab");
    text.SetSelection(1, 1);
    text.SelectionDyn->SetValue("StyleEnabled", true);
    text.SelectionDyn->SetValue("Bold", true);
    text.SelectionChanged.SetValue("Style", true);
    text.SetStyleOfSelection(false);
    // Typed without moving the caret first, since setting a selection fills SelectionDyn from the
    // runs again and would lose the waiting bold.
    text.InsertText("X");
    text.SetSelection(1, 2);
    EXPECT_TRUE(text.SelectionDyn->BooleanValue("Bold"));
    text.SetSelection(0, 1);
    EXPECT_FALSE(text.SelectionDyn->BooleanValue("Bold"));
}

}
