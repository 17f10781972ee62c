/*
 * Exports a styled text in two ways, once after reading its string into runs and once straight
 * from the string, and expects the same page body, style sheet and errors from both.
 * ExpectBothWritesAlike calls ExportOf for each way; OneExport holds the build, the style sheet
 * store and the page, and its Finish gathers the output into a Written. The strings come from a
 * table of hand-written cases and from one text that is edited and then saved.
 */
#include "TextTestSupport.h"

#include "build/claCreateWebsite.h"
#include "build/claStylesheetStore.h"
#include "pages/ExportRecorders.h"
#include "pages/claPage.h"
#include "parts/FontTestSupport.h"
#include "support/MediaEntries.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// What an export wrote: the page body, the style sheet and the build errors.
struct Written
{
    QString Body;
    QString StyleSheet;
    QStringList Errors;
};

// A styled text exported into a page of a build of its own, in a site folder of its own.
class OneExport
{
public:
    OneExport(claProject& project, const QString& site)
        : Build(&project, site, false)
        , Store(std::make_shared<claStylesheetStore>(std::make_shared<claTextFile>(Build.GetSupportFolder() + "/style.css")))
        , Page(Store, std::make_shared<claTextFile>(site + "/news.htm"),
               std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), 7, 1, QStringLiteral("news")),
               &project)
    {
        // The build and the page share this one store, which is also the one that Finish writes
        // out.
        Build.GolbalStyleSheets = Store;
    }

    // Ends the export: call it after the last Export into Page, since the style sheet is written
    // and its file closed here.
    Written Finish()
    {
        Store->ExportStyle();
        Store->File->Close();
        // The sheet is read back from disk, so ExportStyle and Close have to come first.
        QFile sheet(Store->File->OutputFile);
        EXPECT_TRUE(sheet.open(QIODevice::ReadOnly));
        return {Page.Body, QString::fromUtf8(sheet.readAll()), QStringList(Build.Error.begin(), Build.Error.end())};
    }

    // Members are constructed in this order, and it matters: the path of Store comes from Build,
    // and Page takes Store.
    claCreateWebsite Build;
    std::shared_ptr<claStylesheetStore> Store;
    RecordingHtmlFile Page;
};

// The export of a new text over bag: read from styledText and exported, or exported from
// styledText without reading it.
Written ExportOf(claProject& project, const QString& styledText, bool read, const QString& site)
{
    // A fresh bag for each call, with the same LinkSize, so that neither export sees what the
    // other left behind.
    auto bag = std::make_shared<claDynamicVariables>();
    bag->SetValue(QStringLiteral("LinkSize"), 17);
    claStyledText text(bag, &project);
    // Made before the text is filled, because PrepareExportOf needs the build.
    OneExport exported(project, site);
    if (read)
        text.SetStyledText(styledText);
    else
        text.PrepareExportOf(styledText, exported.Build);
    // From here on both ways run the same calls, so a difference in the output comes from how the
    // text was filled.
    text.Export(exported.Page, exported.Build, 200, 100);
    return exported.Finish();
}

// Both exports of styledText write the same.
void ExpectBothWritesAlike(claProject& project, const QString& styledText, const QTemporaryDir& folder)
{
    // Separate site folders keep the second export from overwriting files of the first.
    const Written read = ExportOf(project, styledText, true, folder.filePath("read"));
    const Written unread = ExportOf(project, styledText, false, folder.filePath("unread"));
    EXPECT_EQ(unread.Body, read.Body);
    EXPECT_EQ(unread.StyleSheet, read.StyleSheet);
    EXPECT_EQ(unread.Errors, read.Errors);
    // Two empty bodies would be equal too, so the body has to hold something, even for the empty
    // string.
    EXPECT_FALSE(read.Body.isEmpty());
}

struct StringCase
{
    // Ends the name of the test, so it must be unique in the table and hold only letters, digits
    // and underscores.
    const char* Name;
    QString StyledText;
};

// A text exported from its styled text string is written as the text that reading the string
// makes: the same markup, class names, style rules, pictures and errors.
class StyledTextStringExportTest : public testing::TestWithParam<StringCase>
{
protected:
    StyledTextStringExportTest()
    {
        // ListKindsOneAfterTheOther and LinkToMedia refer to picture 5. No entry 9 is added, which
        // is what PictureListWithoutItsPicture relies on.
        AddMediaEntries(*project.Media, {{5, RedPng(4, 4)}});
        AddTemplate(project, "Big", 30);
    }

    // Declared before the project, so it is constructed first and destroyed last.
    PreferencesGuard preferences;
    claProject project;
    QTemporaryDir folder;
};

TEST_P(StyledTextStringExportTest, WritesWhatTheReadTextWrites)
{
    ExpectBothWritesAlike(project, GetParam().StyledText, folder);
}

// Tokens of a run with every attribute of its own enabled, in the writer's order.
const QString kEnabled = QStringLiteral("de~1|d~3|fe~1|f~Courier\rmonospace|x~0|ce~1|c~255000128|se~1|s~20|be~1|b|i|u|"
                                        "ze~1|z~9|t~0~20~0|");
// The font list of a run with default attributes, so a record with this token has the same font as
// one without it.
const QString kDefaultFonts = QStringLiteral("f~Lucida Grande\rLucida Sans\rArial\rsans-serif|");

// A record is a text, a bar, tokens that end in a bar, and a closing backslash; a return in the
// text ends a paragraph. EqualRunsJoin, for example, has four records that all carry b and make
// two paragraphs, "a b c" and "d".
INSTANTIATE_TEST_SUITE_P(
    Strings, StyledTextStringExportTest,
    testing::Values(
        StringCase{"Empty", ""},
        StringCase{"NoRecord", "text without its end"},
        StringCase{"OneRunOfDefaults", "Hello|\\"},
        StringCase{"TextAfterTheLastRecord", "a|b|\\rest"},
        StringCase{"TokenWithoutItsBar", "x|b\\"},
        StringCase{"Paragraphs", "one\r|\\two\r|\\three|\\"},
        StringCase{"LastParagraphEnded", "one\r|\\two\r|\\"},
        StringCase{"EmptyParagraphs", "\r|\\\r|\\a\r|\\\r|\\"},
        StringCase{"ReturnsWithinARun", "a\rb\rc|b|\\d|\\"},
        StringCase{"EqualRunsJoin", "a |b|\\b |b|\\c\r|b|\\d|b|\\"},
        StringCase{"RunsEqualButForCaseJoinAsTheFirst", "x|f~Arial|\\y|f~ARIAL|\\z|f~arial|s~14|\\"},
        StringCase{"FirstRunAlikeTheDefaultsButForCase", "a|f~lucida grande\rLUCIDA SANS\rArial\rsans-serif|\\b|\\"},
        StringCase{"DifferentRunsStayApart", "a|b|\\b|\\c|i|\\"},
        StringCase{"EveryAttributeEnabled", "Styled\r|" + kEnabled + "\\plain|\\"},
        StringCase{"TokensInAnyOrderAndCase", "a|T~2~20~0|S~18|B|Q~3\t0\thttp://example.org/|zz~1||\\"},
        StringCase{"TemplateFont", "Big\r|x~1|\\small|se~1|s~9|x~1|\\"},
        StringCase{"Headlines", "Title\r|t~1~20~0|\\Sub\r|t~3~20~0|\\body|\\"},
        StringCase{"NumberedListAroundAParagraph",
                   "one\r|t~8~20~0|\\two\r|t~8~30~0|\\plain\r|\\three|t~8~20~0|\\"},
        StringCase{"ListKindsOneAfterTheOther",
                   "a\r|t~7~20~0|\\b\r|t~9~20~0|\\c\r|t~10~10~0|\\d\r|t~11~20~0|\\e|t~12~20~5|\\"},
        StringCase{"PictureListWithoutItsPicture", "a\r|t~12~20~9|\\b|t~12~20~9|\\"},
        StringCase{"ListEndingTheText", "a\r|t~9~20~0|\\b\r|t~9~20~0|\\"},
        StringCase{"Links", "see |\\here|q~3\t0\thttp://example.org/?a=1&b=2|\\ and |\\there|q~3\t1\thttp://example.org/|\\"},
        StringCase{"LinkStyleFollowsTheLastRun", "a |\\link|b|q~3\t0\thttp://example.org/|\\end|se~1|s~22|be~1|i|\\"},
        StringCase{"LinkToMedia", "file|q~2\t0\t5|\\"},
        StringCase{"EscapesAndEntities", "a<$%special-i%$>b<$%special-/%$>c & <\"> &amp;\t'|\\"},
        StringCase{"RecordsWithoutText", "a|b|\\|\\b|b|\\|i|\\"},
        StringCase{"FirstRecordWithoutText", "|b|\\a|" + kDefaultFonts + "\\"},
        StringCase{"TwentyParagraphs",
                   [] {
                       QString text;
                       // Every record spells out the tokens of a default run. Paragraphs 1 to 19
                       // end with a return, the twentieth does not.
                       for (int n = 1; n <= 20; ++n)
                           text += QStringLiteral("Paragraph %1 of one sentence.%2|d~1|").arg(n).arg(n < 20 ? "\r" : "")
                                   + kDefaultFonts + "x~0|c~000000000|s~12|z~5|t~0~20~0|\\";
                       return text;
                   }()}),
    [](const testing::TestParamInfo<StringCase>& info) { return std::string(info.param.Name); });

// Texts made by editing, as they are saved.
class StyledTextStringOfEditedTextTest : public StyledTextFixture
{
};

TEST_F(StyledTextStringOfEditedTextTest, WritesWhatTheReadTextWrites)
{
    QTemporaryDir folder;
    text.InsertText(QStringLiteral("Head line\rA list item\rAnother & <more>\rlast words"));
    // Applies values to the characters from one position up to, but not including, another. The
    // values go into SelectionDyn, and SelectionChanged names their group, which can cover several
    // keys: "Style" stands for StyleEnabled and Bold below.
    const auto style = [&](int from, int to, const QString& group, const QVariantHash& values) {
        text.SetSelection(from, to);
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            text.SelectionDyn->SetValue(value.key(), value.value());
        text.SelectionChanged.SetValue(group, true);
        text.SetStyleOfSelection(true);
    };
    style(0, 4, "TextType", {{"TextType", 2}});
    style(10, 14, "TextType", {{"TextType", 8}});
    // Covers "& <mo" in the third paragraph, so the borders of the bold run lie among characters
    // that HTML has to escape.
    style(30, 35, "Style", {{"StyleEnabled", true}, {"Bold", true}});
    style(40, 44, "Link", {{"HasLink", true}, {"Link", QStringLiteral("3\t0\thttp://example.org/")}});
    const QString styledText = text.GetStyledText(0, text.GetCharCount());
    // Shows that the edits reached the string; otherwise the comparison could pass on a text
    // without the link.
    ASSERT_TRUE(styledText.contains("q~")) << styledText.toStdString();

    ExpectBothWritesAlike(project, styledText, folder);
}

} // namespace
