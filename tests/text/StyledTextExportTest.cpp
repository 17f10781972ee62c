/*
 * Compares the markup and style rules that a text exports with exact expected strings. The fixture
 * joins a build in a temporary folder, a store that records the style rules and a page that
 * records its body. A test first makes the runs, then sets their values by key, then exports; the
 * markup comes back as the page's body and the rules can be read from the store only after that.
 * The number in a class name is the place of its rule in the store counted from 1, so paragraph_1
 * belongs to Rules.at(0).
 */
#include "TextTestSupport.h"

#include "build/claCreateWebsite.h"
#include "build/claStyleSheet.h"
#include "build/claStylesheets.h"
#include "media/claMedia.h"
#include "pages/ExportRecorders.h"
#include "services/Multilingual.h"
#include "pages/claPage.h"
#include "support/MediaEntries.h"
#include "support/XhtmlValidation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// What a run without font values of its own exports. It ends in a CR, so a list rule that adds
// "\rlist-style-type" after it has two CRs in a row.
const QString kFontRules = QStringLiteral("font-family:'Lucida Grande','Lucida Sans','Arial',sans-serif;\r"
                                          "font-size:12px;\rcolor:#000000;\rline-height:17px;\rfont-weight:normal;\r"
                                          "font-style:normal;\rtext-decoration:none;\r");

class StyledTextExportTest : public StyledTextFixture
{
protected:
    void SetUp() override
    {
        store = std::make_shared<RecordingStore>(
            std::make_shared<claTextFile>(build.GetSupportFolder() + QStringLiteral("/style.css")));
        // Build and page are given the same store, so the rules are found there whichever of the
        // two the export goes through.
        build.GolbalStyleSheets = store;
        page = std::make_unique<RecordingHtmlFile>(store, std::make_shared<claTextFile>(Site() + "/index.html"), nullptr,
                                                   &project);
    }
    QString Site() const { return folder.filePath(QStringLiteral("site")); }
    QString Export()
    {
        text.Export(*page, build, 200, 100);
        return page->Body;
    }
    // Sets key to value in runs first to last.
    void SetRange(int first, int last, const char* key, const QVariant& value)
    {
        // Runs count from 1 and last is included. The runs must exist already, so SetRuns comes
        // first.
        for (int i = first; i <= last; ++i)
            Run(i).Dyn->SetValue(key, value);
    }

    PreferencesGuard preferences;
    // Must stand before build: members are initialized in the order of their declaration, and
    // build's initializer calls Site(), which reads folder. In reverse, the folder is removed only
    // after the page, the store and the build are gone.
    QTemporaryDir folder;
    claCreateWebsite build{&project, Site(), false};
    std::shared_ptr<RecordingStore> store;
    std::unique_ptr<RecordingHtmlFile> page;
};

TEST_F(StyledTextExportTest, ParagraphWithASpan)
{
    SetRuns({"Hello <&\">\r"});
    // The paragraph end is written as a break inside the span of the run that holds it, not after
    // the span.
    EXPECT_EQ(Export(), "<p class=\"paragraph_1\"><span class=\"font_style_2\">Hello &lt;&amp;&quot;&gt;<br/></span></p>");
    EXPECT_EQ(store->Rules.at(0).second, "margin:0px;\rpadding:0px;\rtext-align:left;\r");
    EXPECT_EQ(store->Rules.at(1).second, kFontRules);
}

TEST_F(StyledTextExportTest, HeadlineAndTheEmptyLastRun)
{
    SetRuns({"Title\r", ""});
    SetRange(1, 2, "TextType", 3);
    // The CR ends the first paragraph, so the empty run after it is a paragraph of its own and
    // still gets its headline and an empty span. Equal rules are stored once, which is why both
    // paragraphs carry the same two class names.
    EXPECT_EQ(Export(), "<h3 class=\"headline_1\"><span class=\"font_style_2\">Title<br/></span></h3>"
                        "<h3 class=\"headline_1\"><span class=\"font_style_2\"></span></h3>");
}

class HeadlineTypeTest : public StyledTextExportTest, public testing::WithParamInterface<int>
{
};

TEST_P(HeadlineTypeTest, IsWrittenAsItsHeadlineElement)
{
    SetRuns({"Title"});
    SetRange(1, 1, "TextType", GetParam());
    // A single arg call fills both %1, the opening and the closing tag.
    EXPECT_EQ(Export(), QStringLiteral("<h%1 class=\"headline_1\"><span class=\"font_style_2\">Title</span></h%1>")
                            .arg(GetParam()));
}

// Range leaves out its end, so the types tested are 1 to 6.
INSTANTIATE_TEST_SUITE_P(Levels, HeadlineTypeTest, testing::Range(1, 7));

TEST_F(StyledTextExportTest, ListParagraphsShareOneContainer)
{
    SetRuns({"one\r", "two\r", "plain\r", "three"});
    SetRange(1, 2, "TextType", 8);
    SetRange(4, 4, "TextType", 8);
    // Neighbouring list paragraphs go into one container. The plain paragraph closes it, and the
    // list item after that opens a second one, which reuses list_1 and list_2 because its rules
    // are the same. The plain paragraph's rule comes fifth, after the four that the first list
    // item needed.
    EXPECT_EQ(Export(), "<div class=\"list_1\"><ol class=\"list_2\">"
                        "<li class=\"list_3\"><span class=\"font_style_4\">one<br/></span></li>"
                        "<li class=\"list_3\"><span class=\"font_style_4\">two<br/></span></li>"
                        "</ol></div>"
                        "<p class=\"paragraph_5\"><span class=\"font_style_4\">plain<br/></span></p>"
                        "<div class=\"list_1\"><ol class=\"list_2\">"
                        "<li class=\"list_3\"><span class=\"font_style_4\">three</span></li>"
                        "</ol></div>");
    EXPECT_EQ(store->Rules.at(0).second, "margin:0px;\rpadding: 0px 0px 0px 20px;\r");
    EXPECT_EQ(store->Rules.at(1).second,
              "margin:0px;\rpadding:0px;\r" + kFontRules + "\rlist-style-type:decimal;");
}

struct ListKindCase
{
    const char* Name;
    int Type;
    // Starts with the bracket that closes the div's tag and is compared character for character,
    // so the space before the bracket in the Plain case counts.
    QString Opening;
    QString Declaration;
};

class ListKindTest : public StyledTextExportTest, public testing::WithParamInterface<ListKindCase>
{
};

TEST_P(ListKindTest, OpensItsContainer)
{
    SetRuns({"a"});
    SetRange(1, 1, "TextType", GetParam().Type);
    // Of the types in the cases, 8 alone opens an ol; the closing tag has to match.
    const QString closing = GetParam().Type == 8 ? "</ol></div>" : "</ul></div>";
    EXPECT_EQ(Export(), "<div class=\"list_1\"" + GetParam().Opening
                            + "<li class=\"list_3\"><span class=\"font_style_4\">a</span></li>" + closing);
    EXPECT_TRUE(store->Rules.at(1).second.endsWith(GetParam().Declaration)) << store->Rules.at(1).second.toStdString();
}

// The last case has the picture type but no picture set, and falls back to a disc.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ListKindTest,
    testing::Values(ListKindCase{"Plain", 7, "><ul class=\"list_2\" >", "\rlist-style-type:none;"},
                    ListKindCase{"Numbered", 8, "><ol class=\"list_2\">", "\rlist-style-type:decimal;"},
                    ListKindCase{"Disc", 9, "><ul class=\"list_2\">", "\rlist-style-type:disc;"},
                    ListKindCase{"Circle", 10, "><ul class=\"list_2\">", "\rlist-style-type:circle;"},
                    ListKindCase{"Square", 11, "><ul class=\"list_2\">", "\rlist-style-type:square;"},
                    ListKindCase{"PictureWithoutFile", 12, "><ul class=\"list_2\">", "\rlist-style-type:disc;"}),
    [](const testing::TestParamInfo<ListKindCase>& info) { return std::string(info.param.Name); });

TEST_F(StyledTextExportTest, PictureBulletIsExportedBesideTheStyleSheet)
{
    AddMediaEntries(*project.Media, {{5, "bullet"}});
    SetRuns({"a"});
    SetRange(1, 1, "TextType", 12);
    SetRange(1, 1, "ListPictureId", 5);
    Export();
    const QString picture = build.GetMediaFolder() + "/file5.bin";
    EXPECT_TRUE(QFile::exists(picture));
    // The address is relative to the style sheet's file and not to the page, since browsers
    // resolve url() against the sheet that contains it.
    EXPECT_TRUE(store->Rules.at(1).second.endsWith(
        "\rlist-style-image:url('" + build.GetPathToFile(store->File->OutputFile, picture) + "');"));
}

TEST_F(StyledTextExportTest, AMissingBulletPictureIsABuildErrorNamingThePage)
{
    LoadEnglish();
    auto named = std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), 7, 1, QStringLiteral("news"));
    // Replaces the page from SetUp, which was given no claPage. It writes to the same store, so
    // the rules are still read from there.
    page = std::make_unique<RecordingHtmlFile>(store, std::make_shared<claTextFile>(Site() + "/news.htm"), named, &project);
    SetRuns({"a"});
    SetRange(1, 1, "TextType", 12);
    // No media entry with this id was added, which is what makes the picture missing.
    SetRange(1, 1, "ListPictureId", 5);
    Export();
    EXPECT_EQ(store->Rules.at(1).second, "margin:0px;\rpadding:0px;\r" + kFontRules + "\rlist-style-type:disc;");
    // Errors count from 1; stopping here on another count keeps the reads below within range.
    ASSERT_EQ(build.Error.Count(), 1);
    EXPECT_EQ(build.Error(1), Multilingual::GetString(QStringLiteral("BuildErrorListPictureMissing"), QStringLiteral("news.htm")));
    // The expected message above comes from a lookup too, so equality alone would not show that
    // the page's name is in the text.
    EXPECT_TRUE(build.Error(1).contains(QStringLiteral("\"news.htm\""))) << build.Error(1).toStdString();
}

TEST_F(StyledTextExportTest, MediaNamesArePercentEncodedInAddresses)
{
    // The %1 in the name takes the entry's id, giving "my bullet's 5.png". The space must become
    // %20, and the apostrophe %27, as it would otherwise end the quoted url('...').
    AddMediaEntries(*project.Media, {{5, "bullet"}}, QStringLiteral("my bullet's %1.png"));
    SetRuns({"a ", "b"});
    SetRange(1, 2, "TextType", 12);
    SetRange(1, 2, "ListPictureId", 5);
    SetRange(2, 2, "HasLink", true);
    // The fields of a link are parted by tabs; here the last one is the id of the media entry,
    // where links of kind 3 hold an address.
    SetRange(2, 2, "Link", "2\t0\t5");
    const QString body = Export();
    // The same file is reached by two addresses: the style sheet has to go up one folder first,
    // the page does not.
    EXPECT_TRUE(store->Rules.at(1).second.endsWith("url('../media/my%20bullet%27s%205.png');"))
        << store->Rules.at(1).second.toStdString();
    EXPECT_TRUE(body.contains("<a href=\"media/my%20bullet%27s%205.png\" title=\"\" class=")) << body.toStdString();
}

TEST_F(StyledTextExportTest, LinksShareOneLinkStyle)
{
    SetRuns({"see ", "here", " and ", "there"});
    SetRange(2, 2, "HasLink", true);
    SetRange(2, 2, "Link", "3\t0\thttp://example.org/?a=1&b=2");
    SetRange(4, 4, "HasLink", true);
    // The 1 in the middle field is what adds target="_blank"; the first link has 0 there and gets
    // no target.
    SetRange(4, 4, "Link", "3\t1\thttp://example.org/");
    // A link stands in place of the span, not inside it, and the ampersand of its address is
    // escaped as in text.
    EXPECT_EQ(Export(), "<p class=\"paragraph_1\"><span class=\"font_style_2\">see </span>"
                        "<a href=\"http://example.org/?a=1&amp;b=2\" class=\"link_style_3\">here</a>"
                        "<span class=\"font_style_2\"> and </span>"
                        "<a href=\"http://example.org/\" target=\"_blank\" class=\"link_style_3\">there</a></p>");
}

TEST_F(StyledTextExportTest, ParagraphsWhoseRunsDifferInTypeStayValid)
{
    if (!CanValidateXhtml())
        GTEST_SKIP() << "XHTML DTD not installed";
    SetRuns({"item ", "rest\r", "head ", "more\r", "x ", "y\r", "z"});
    SetRange(1, 1, "TextType", 8);
    SetRange(2, 2, "TextType", 0);
    SetRange(3, 3, "TextType", 2);
    SetRange(4, 4, "TextType", 9);
    SetRange(5, 5, "TextType", 0);
    SetRange(6, 6, "TextType", 11);
    SetRange(7, 7, "TextType", 99);
    const QString body = Export();
    // The first run decides the type of its paragraph. The first runs have types 8, 2, 0 and 99,
    // which makes one list item; going by the last runs, 0, 9, 11 and 99, there would be two.
    EXPECT_EQ(body.count("<li "), 1);
    const QString file = folder.filePath("page.html");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
               "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
               "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>t</title></head><body><div>"
               + body + "</div></body></html>\n")
                  .toUtf8());
    // Closing writes out what is still buffered, before the validation opens the file by its name.
    out.close();
    EXPECT_EQ(XhtmlProblems(file), "");
}

TEST_F(StyledTextExportTest, LinkStyleSheetOfANewText)
{
    const auto sheet = text.ExportLinkStyle();
    const QString link = "font-family:'Lucida Grande','Lucida Sans','Arial',sans-serif;\rfont-size:12px;\r"
                         "color:#0000ff;\rline-height:12px;\rfont-weight:normal;\rfont-style:normal;\r"
                         "text-decoration:underline;";
    // The order matters in CSS: among rules of equal weight the later one wins, so hover has to
    // follow link and visited, and active has to come last.
    EXPECT_EQ(sheet->Style.Keys(), (QList<QVariant>{"link", "visited", "hover", "active"}));
    EXPECT_EQ(sheet->Style.Value("link").toString(), link);
    EXPECT_EQ(sheet->Style.Value("visited").toString(), link);
    EXPECT_EQ(sheet->Style.Value("hover").toString(), QString(link).replace("#0000ff", "#0096ff"));
    EXPECT_EQ(sheet->Style.Value("active").toString(), QString(link).replace("#0000ff", "#ff0000"));
    // Until this is set, visited links look like unvisited ones. A sheet is built from the current
    // values at the call, so the next one already has the new colour.
    bag->SetValue("VisitedChangeFont", true);
    EXPECT_EQ(text.ExportLinkStyle()->Style.Value("visited").toString(), QString(link).replace("#0000ff", "#573c97"));
    // Two sheets from separate calls are compared, so equality has to go by content and not by
    // identity.
    EXPECT_TRUE(text.ExportLinkStyle()->IsEqual(*text.ExportLinkStyle()));
}

}
