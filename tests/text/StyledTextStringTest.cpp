/*
 * Checks the string form of a styled text in both directions: values in a run's bag must come out
 * of GetStyledText as fixed tokens, and SetStyledText must turn tokens back into bag values.
 * Pasting reads the same form, and Duplicate is compared, through StateOf, with a text that read
 * the string back. The tests share the fixture's text, project and measurer, and fill the runs
 * through SetRuns, by reading a string or by editing. Runs count from 1, because SetRuns keeps the
 * entry at index 0 of Style.
 */
#include "TextTestSupport.h"

#include "media/claMedia.h"
#include "parts/claEffects.h"
#include "parts/claLink.h"
#include "support/MediaEntries.h"

#include <algorithm>

namespace {

// What a run with default attributes writes after its text. The value of d is Alignment plus one,
// c is red, green and blue with three digits each, and t is TextType, ListPadding and
// ListPictureId.
const QString kDefaults = QStringLiteral("d~1|f~Lucida Grande\rLucida Sans\rArial\rsans-serif|x~0|c~000000000|s~12|z~5|t~0~20~0|");

class StyledTextStringTest : public StyledTextFixture
{
protected:
    // The whole text's string.
    QString Written() { return text.GetStyledText(0, text.GetCharCount()); }
    // The bag of a run made from one record.
    const claDynamicVariables& ReadOne(const QString& record)
    {
        // The returned bag belongs to a run of text, so look at it before the text is set again.
        text.SetStyledText(record);
        return *Run(1).Dyn;
    }
};

// Flags that are off leave no token, nor does a missing link. Alignment, font, template, colour,
// size, line space and text type are written even at their defaults.
TEST_F(StyledTextStringTest, DefaultRunIsWrittenWithItsAlwaysTokens)
{
    SetRuns({"abc"});
    EXPECT_EQ(Written(), "abc|" + kDefaults + "\\");
}

// Font, colour and size are written although FontEnabled, ColorEnabled and SizeEnabled are not
// set: a value does not depend on its flag.
TEST_F(StyledTextStringTest, WorkedExampleOfABoldRedRun)
{
    SetRuns({"Hi"});
    claDynamicVariables& run = *Run(1).Dyn;
    run.SetValue("Bold", true);
    run.SetValue("Size", 14);
    run.SetValue("Color", QColor(255, 0, 0));
    run.SetValue("Font", "Arial");
    EXPECT_EQ(Written(), "Hi|d~1|f~Arial|x~0|c~255000000|s~14|b|z~5|t~0~20~0|\\");
}

TEST_F(StyledTextStringTest, EveryTokenInItsPlace)
{
    // A bar ends a field and a backslash ends a record, so both must be escaped inside the text.
    SetRuns({"a|b\\c"});
    claDynamicVariables& run = *Run(1).Dyn;
    // ListHasPicture gets no token of its own. Reading derives it from the picture id, the third
    // field of t, which is 4 here.
    for (const char* flag : {"AlignmentEnabled", "FontEnabled", "ColorEnabled", "SizeEnabled", "StyleEnabled",
                             "LineSpaceEnabled", "Bold", "Italic", "Underline", "HasLink", "ListHasPicture"})
        run.SetValue(flag, true);
    run.SetValue("Alignment", 2);
    run.SetValue("Font", "Arial");
    run.SetValue("TemplateFont", 3);
    run.SetValue("Color", QColor(1, 2, 3));
    run.SetValue("LineSpace", -2);
    run.SetValue("TextType", 12);
    run.SetValue("ListPadding", 30);
    run.SetValue("ListPictureId", 4);
    run.SetValue("Link", "3\t1\thttp://example.org/a");
    EXPECT_EQ(Written(), "a<$%special-i%$>b<$%special-/%$>c|de~1|d~3|fe~1|f~Arial|x~3|ce~1|c~001002003|se~1|s~12|"
                         "be~1|b|i|u|ze~1|z~-2|t~12~30~4|q~3\t1\thttp://example.org/a|\\");
}

// The arguments are a start and a count. (2, 2) takes the c of the first run and the d of the
// second, which gives two records, each with the tokens of its own run.
TEST_F(StyledTextStringTest, RangesCutRunsAtTheirEnds)
{
    SetRuns({"abc", "def"});
    Run(2).Dyn->SetValue("Size", 20);
    EXPECT_EQ(text.GetStyledText(1, 1), "b|" + kDefaults + "\\");
    EXPECT_EQ(text.GetStyledText(2, 2),
              "c|" + kDefaults + "\\d|" + QString(kDefaults).replace("s~12", "s~20") + "\\");
    // A count of 0 writes nothing here, while GetText takes (0, 0) as the whole text.
    EXPECT_EQ(text.GetStyledText(2, 0), "");
    EXPECT_EQ(text.GetText(0, 0), "abcdef");
}

TEST_F(StyledTextStringTest, EmptyTextWritesNothing)
{
    EXPECT_EQ(Written(), "");
}

// A record to read, the key to look up in the bag of its run and the value expected there. Name
// ends the name of the test, so it must be unique in the table.
struct TokenCase
{
    const char* Name;
    QString Record;
    const char* Key;
    QVariant Expected;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TokenTableTest : public StyledTextStringTest, public testing::WithParamInterface<TokenCase>
{
};

TEST_P(TokenTableTest, TokenSetsItsKey)
{
    const claDynamicVariables& run = ReadOne(GetParam().Record);
    EXPECT_TRUE(claStyle::SameValue(run.Value(GetParam().Key), GetParam().Expected))
        << run.Value(GetParam().Key).toString().toStdString();
}

// Rules the table fixes: a flag counts by being there, so de~0 still switches it on; d~3 gives
// Alignment 2; a colour part above 255 becomes 255, so 999000000 is pure red; a number that cannot
// be read gives 0; a value ends at its first tilde; and of two equal tokens the later one wins.
INSTANTIATE_TEST_SUITE_P(
    Tokens, TokenTableTest,
    testing::Values(
        TokenCase{"AlignmentFlagWhateverValue", "a|de~0|\\", "AlignmentEnabled", true},
        TokenCase{"AlignmentLeft", "a|d~1|\\", "Alignment", 0}, TokenCase{"AlignmentRight", "a|d~3|\\", "Alignment", 2},
        TokenCase{"FontFlag", "a|fe~1|\\", "FontEnabled", true},
        TokenCase{"FontList", "a|f~Arial\rsans-serif|\\", "Font", "Arial\rsans-serif"},
        TokenCase{"Template", "a|x~4|\\", "TemplateFont", 4}, TokenCase{"ColorFlag", "a|ce~1|\\", "ColorEnabled", true},
        TokenCase{"Color", "a|c~001002255|\\", "Color", QColor(1, 2, 255)},
        TokenCase{"ColorOutOfRange", "a|c~999000000|\\", "Color", QColor(255, 0, 0)},
        TokenCase{"SizeFlag", "a|se~1|\\", "SizeEnabled", true}, TokenCase{"Size", "a|s~18|\\", "Size", 18},
        TokenCase{"StyleFlag", "a|be~1|\\", "StyleEnabled", true}, TokenCase{"Bold", "a|b|\\", "Bold", true},
        TokenCase{"BoldUpperCase", "a|B|\\", "Bold", true}, TokenCase{"Italic", "a|i|\\", "Italic", true},
        TokenCase{"Underline", "a|u|\\", "Underline", true},
        TokenCase{"LineSpaceFlag", "a|ze~1|\\", "LineSpaceEnabled", true},
        TokenCase{"LineSpace", "a|z~9|\\", "LineSpace", 9}, TokenCase{"TextType", "a|t~12~25~3|\\", "TextType", 12},
        TokenCase{"ListPadding", "a|t~12~25~3|\\", "ListPadding", 25},
        TokenCase{"ListPicture", "a|t~12~25~3|\\", "ListPictureId", 3},
        TokenCase{"ListHasPictureFromId", "a|t~12~25~3|\\", "ListHasPicture", true},
        TokenCase{"NoPictureNoFlag", "a|t~12~20~0|\\", "ListHasPicture", false},
        TokenCase{"LinkFlag", "a|q~0\t0\t1|\\", "HasLink", true},
        TokenCase{"LinkRecord", "a|q~0\t0\t1|\\", "Link", "0\t0\t1"},
        TokenCase{"LaterTokenWins", "a|s~10|s~11|\\", "Size", 11},
        TokenCase{"UnknownTokenIgnored", "a|zz~3|s~10|\\", "Size", 10},
        TokenCase{"TokenWithoutItsBarDropped", "x|b\\", "Bold", false},
        TokenCase{"RecordWithoutBarHasDefaults", "abc\\", "Size", 12},
        TokenCase{"NotANumber", "a|s~big|\\", "Size", 0}, TokenCase{"ValueCutAtTilde", "a|f~A~B|\\", "Font", "A"},
        TokenCase{"EmptyTokenIgnored", "a||s~10|\\", "Size", 10}),
    [](const testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.Name); });

TEST_F(StyledTextStringTest, RecordsAreCutAtBackslashesAndTheirTextUnescaped)
{
    // What follows the last backslash is no record and is dropped. The escapes shrink to one
    // character each, so the text has 5 characters and the selection ends behind them.
    text.SetStyledText("a<$%special-i%$>b<$%special-/%$>c|\\no record");
    EXPECT_EQ(text.GetText(0, 0), "a|b\\c");
    EXPECT_EQ(text.SelTo, 5);
    EXPECT_TRUE(text.ActionItemEdited);
    // Without a backslash there is no record at all, yet the earlier text is still replaced, by an
    // empty one.
    text.SetStyledText("no backslash");
    EXPECT_EQ(text.GetCharCount(), 0);
    EXPECT_EQ(text.SelTo, 0);
}

TEST_F(StyledTextStringTest, TokensInAnyOrderGiveTheSameRun)
{
    SetRuns({"Hi"});
    Run(1).Dyn->SetValue("Bold", true);
    Run(1).Dyn->SetValue("Size", 14);
    const QString forward = Written();
    // Cuts off the closing bar and backslash, so that split leaves the text followed by the
    // tokens. The text must stay in front; only the tokens are reversed.
    QStringList fields = forward.chopped(2).split('|');
    const QString head = fields.takeFirst();
    std::reverse(fields.begin(), fields.end());
    text.SetStyledText(head + '|' + fields.join('|') + "|\\");
    EXPECT_EQ(Written(), forward);
}

TEST_F(StyledTextStringTest, PasteReplacesTheSelection)
{
    text.InsertText("abcdef");
    text.SetSelection(1, 4);
    // The selection from 1 to 4 holds "bcd". Two characters replace it, so the caret ends at 1 + 2
    // = 3 with nothing selected.
    text.SetStyledTextInSelection("XY|" + kDefaults + "\\");
    EXPECT_EQ(text.GetText(0, 0), "aXYef");
    EXPECT_EQ(text.SelFrom, 3);
    EXPECT_EQ(text.SelTo, 3);
    EXPECT_TRUE(text.ActionItemEdited);
}

// A tilde separates a token's name from its value, so it is escaped in fonts and links. The text
// of a record is not split at tildes and keeps its own as it is.
TEST_F(StyledTextStringTest, TildesInFontAndLinkSurvive)
{
    SetRuns({"a~b"});
    Run(1).Dyn->SetValue("Font", "Odd~Font");
    Run(1).Dyn->SetValue("HasLink", true);
    Run(1).Dyn->SetValue("Link", "3\t0\thttp://example.org/~me|x\\y");
    const QString written = Written();
    EXPECT_EQ(written, "a~b|d~1|f~Odd<$%special-t%$>Font|x~0|c~000000000|s~12|z~5|t~0~20~0|"
                       "q~3\t0\thttp://example.org/<$%special-t%$>me<$%special-i%$>x<$%special-/%$>y|\\");
    claStyledText copy(std::make_shared<claDynamicVariables>(), &project, measurer);
    copy.SetStyledText(written);
    EXPECT_EQ(copy.GetText(0, 0), "a~b");
    EXPECT_EQ(copy.Style.at(1)->Dyn->StringValue("Font"), "Odd~Font");
    EXPECT_EQ(copy.Style.at(1)->Dyn->StringValue("Link"), "3\t0\thttp://example.org/~me|x\\y");
    EXPECT_EQ(copy.GetStyledText(0, 3), written);
}

TEST_F(StyledTextStringTest, WholeTextRoundTrips)
{
    text.InsertText("one two\rthree\r");
    // Selects "two", the return and the "t" of "three", so the styled part crosses a paragraph end
    // and cuts a word.
    text.SetSelection(4, 9);
    text.SelectionDyn->SetValue("Italic", true);
    text.SelectionChanged.SetValue("Style", true);
    text.SelectionDyn->SetValue("TextType", 9);
    text.SelectionChanged.SetValue("TextType", true);
    text.SetStyleOfSelection(true);
    const QString written = Written();
    claStyledText copy(std::make_shared<claDynamicVariables>(), &project, measurer);
    copy.SetStyledText(written);
    EXPECT_EQ(copy.GetStyledText(0, copy.GetCharCount()), written);
}

// Copying into another project also has to copy the media that the runs refer to.
TEST_F(StyledTextStringTest, DuplicateCopiesBagTextAndMedia)
{
    AddMediaEntries(*project.Media, {{5, "bullet"}, {6, "file"}});
    text.InsertText("item");
    Run(1).Dyn->SetValue("TextType", 12);
    Run(1).Dyn->SetValue("ListPictureId", 5);
    Run(1).Dyn->SetValue("HasLink", true);
    Run(1).Dyn->SetValue("Link", "2\t0\t6");
    bag->SetValue("LinkColor", QColor(1, 2, 3));
    claProject other;
    const auto copy = text.Duplicate(&other, project.Media.get(), other.Media.get());
    EXPECT_EQ(copy->Base, &other);
    EXPECT_EQ(copy->GetText(0, 0), "item");
    const claDynamicVariables& run = *copy->Style.at(1)->Dyn;
    // Looked up through the ids in the copied run, because the other project may number its
    // entries differently. In a link to media the id is the third field, 6 in the original.
    EXPECT_EQ(other.Media->GetMedia(run.IntegerValue("ListPictureId")), "bullet");
    EXPECT_EQ(other.Media->GetMedia(claLink::NumericField(run.Value("Link"), 3)), "file");
    EXPECT_EQ(copy->Dyn->ColorValue("LinkColor"), QColor(1, 2, 3));
    // A change to the copy's bag must not reach the original, so the two may not share it.
    copy->Dyn->SetValue("LinkColor", QColor(9, 9, 9));
    EXPECT_EQ(bag->ColorValue("LinkColor"), QColor(1, 2, 3));
    EXPECT_TRUE(copy->ActionItemEdited);
}

// When a bag is passed in, the copy uses that very bag instead of making its own, and its link and
// hover fonts read from it too.
TEST_F(StyledTextStringTest, DuplicateOverTheCopiedItemsBagKeepsItsLinkStyleThere)
{
    bag->SetValue("LinkColor", QColor(1, 2, 3));
    text.InsertText("item");
    const auto itemCopy = bag->Duplicate();
    const auto copy = text.Duplicate(&project, nullptr, nullptr, itemCopy);
    EXPECT_EQ(copy->Dyn, itemCopy);
    EXPECT_EQ(copy->LinkFont->Dyn, itemCopy);
    EXPECT_EQ(copy->Effects->HoverFont->Dyn, itemCopy);
    EXPECT_EQ(itemCopy->ColorValue("LinkColor"), QColor(1, 2, 3));
    EXPECT_EQ(copy->GetText(0, 0), "item");
}

// With the same store on both sides nothing needs a new id, so 5 stays although this test adds no
// such entry.
TEST_F(StyledTextStringTest, DuplicateInTheSameProjectKeepsMediaIds)
{
    text.InsertText("item");
    Run(1).Dyn->SetValue("ListPictureId", 5);
    const auto copy = text.Duplicate(&project, project.Media.get(), project.Media.get());
    EXPECT_EQ(copy->Style.at(1)->Dyn->IntegerValue("ListPictureId"), 5);
}

}

// A copy is what reading this text's styled text string back makes, for runs that the string
// changes (numbers, colours, flags it leaves out, the escapes in the text) and runs it joins.
TEST_F(StyledTextStringTest, DuplicateIsWhatReadingTheStringBackMakes)
{
    // Run 3 is empty, and run 4 holds the letters of an escape as typed text, which reading back
    // turns into a bar.
    SetRuns({"plain | back\\slash ", "bold words\r", "", "big <$%special-i%$> and ", "same size\r", "link", " tail"});
    Run(2).Dyn->SetValue("StyleEnabled", true);
    Run(2).Dyn->SetValue("Bold", true);
    Run(4).Dyn->SetValue("SizeEnabled", true);
    Run(4).Dyn->SetValue("Size", 17.6);
    Run(5).Dyn->SetValue("SizeEnabled", true);
    Run(5).Dyn->SetValue("Size", 17);
    // Set without a picture id, so the string carries id 0 and reading back leaves the flag off.
    Run(5).Dyn->SetValue("ListHasPicture", true);
    // The c token has no place for the alpha value 40.
    Run(5).Dyn->SetValue("Color", QColor(10, 20, 30, 40));
    Run(6).Dyn->SetValue("HasLink", true);
    Run(6).Dyn->SetValue("Link", "1\tx|y~z");
    Run(6).Dyn->SetValue("Alignment", 2);
    // No token exists for this key, so the copy must not have it either.
    Run(7).Dyn->SetValue("Unsaved", 5);
    // This selection must not pass to the copy, whose selection has to be the one that reading a
    // string leaves.
    text.SelFrom = 3;
    text.SelTo = 9;
    // Gives the words of the source measured widths and positions, while readBack is never drawn.
    Draw(120);

    claStyledText readBack(std::make_shared<claDynamicVariables>(), &project, measurer);
    readBack.SetStyledText(text.GetStyledText(0, text.GetCharCount()));
    // Taken after GetStyledText, because writing the string changes the state of the runs itself.
    const QStringList source = StateOf(text);
    const auto copy = text.Duplicate(&project, nullptr, nullptr);
    EXPECT_EQ(StateOf(text), source) << "the copied text is left as writing its string leaves it";
    EXPECT_EQ(StateOf(*copy), StateOf(readBack));

    claProject other;
    // A copy of a copy must lose nothing more, even when it moves to another project.
    const auto elsewhere = copy->Duplicate(&other, nullptr, nullptr);
    EXPECT_EQ(StateOf(*elsewhere), StateOf(readBack));
    for (const StylePtr& run : elsewhere->Style) {
        EXPECT_EQ(run->Font->Base, &other) << "the runs belong to the copy's project";
        EXPECT_EQ(run->LinkFont, elsewhere->LinkFont) << "and take the copy's link style";
    }
}

// The copy at each key knows from the run whether a word holds an escape: an edit that types one
// must be seen, or the copy keeps the escape's letters where reading back makes a bar.
TEST_F(StyledTextStringTest, ACopyAfterAnEditThatTypesAnEscapeIsWhatReadingBackMakes)
{
    SetRuns({"plain words here ", "tail"});
    Draw(120);
    // Writing the string, as reading it back needs, leaves the runs as if set anew: each copy is
    // made first.
    const auto copyThenReadBack = [&] {
        const auto copy = text.Duplicate(&project, nullptr, nullptr);
        claStyledText read(std::make_shared<claDynamicVariables>(), &project, measurer);
        read.SetStyledText(text.GetStyledText(0, text.GetCharCount()));
        EXPECT_EQ(StateOf(*copy), StateOf(read));
    };
    // The result is not needed: this copy is made before the edit so that anything the runs
    // remember from it is out of date afterwards.
    text.Duplicate(&project, nullptr, nullptr);
    text.SetSelection(6, 6);
    text.InsertText("x<$%special-i%$>y");
    copyThenReadBack();
    // The inserted text is 17 characters long, an escape of 15 between x and y. Replacing it by z
    // checks the way back, from a word with an escape to one without.
    text.SetSelection(6, 6 + 17);
    text.InsertText("z");
    copyThenReadBack();
}
