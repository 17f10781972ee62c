/*
 * Exports text items and checks the HTML, pictures, style rules and news feed that come out.
 * Single items go through a recording page whose body gathers everything written to it. The tests
 * of build errors, feeds and XHTML validity instead hang pages, areas and items into the project
 * and run the complete website export over it. Both ways write below one temporary site folder,
 * from which pictures and finished files are read back.
 */
#include "TextItemTestSupport.h"

#include "build/BuildErrorRecorder.h"
#include "build/BuildTestSupport.h"
#include "build/claCreateWebsite.h"
#include "build/claWebsiteExport.h"
#include "pages/ExportRecorders.h"
#include "pages/claPageArea.h"
#include "support/XhtmlValidation.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// googletest creates a new fixture object for each test, so the numbering of classes, anchors and
// picture names in the expected strings starts afresh with each one.
class ItemTextExportTest : public TextItemFixture
{
protected:
    ItemTextExportTest()
    {
        // PageUrl is the part the feed puts in front of the page name in its links, so the feed
        // test's expected links must agree with the value set here.
        project.Bag().SetValue(QStringLiteral("WebsiteId"), 4711);
        project.Bag().SetValue(QStringLiteral("PageUrl"), QStringLiteral("http://www.example.org"));
        App::Preferences().RenameStyleSheetsAtUpdates = false;
    }
    // The preference belongs to the application and outlives the fixture, so it is set to true
    // again for tests that run later in the same process.
    ~ItemTextExportTest() override { App::Preferences().RenameStyleSheetsAtUpdates = true; }

    QString Site() const { return folder.filePath(QStringLiteral("site")); }
    QString InSite(const QString& relative) const { return Site() + u'/' + relative; }
    QString Read(const QString& relative) const { return QString::fromUtf8(ReadBytes(InSite(relative))); }

    // The item's block as the page export writes it, at 10/20 of the page.
    QString Exported(claItemText& exported)
    {
        // Body keeps growing from call to call, so a test that exports several items gets the
        // markup of all of them back, not just the last one's. Clear Body first where one item's
        // markup has to stand alone.
        exported.CallExport(*page, build, 10, 20);
        return page->Body;
    }
    void RenderAsPicture(claItemText& rendered, int width, int height)
    {
        rendered.Bag().SetValue("RenderAsPicture", true);
        rendered.Bag().SetValue("Width", width);
        rendered.Bag().SetValue("Height", height);
    }
    std::shared_ptr<claPage> AddPage(int id, int parent, const QString& name)
    {
        auto added = std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), id, parent, name);
        // Only the page with id 1, which the tests use as the home page, is marked as having sub
        // pages.
        added->Bag().SetValue(QStringLiteral("HasSubPages"), id == 1);
        project.Page.Append(added);
        return added;
    }
    std::shared_ptr<claPageArea> NewArea(int id, const QList<PageItemPtr>& items)
    {
        auto area = std::make_shared<claPageArea>(&project, std::make_shared<claDynamicVariables>(), id, QString());
        area->Bag().SetValue(QStringLiteral("Width"), 600);
        area->Bag().SetValue(QStringLiteral("Height"), 200);
        for (const PageItemPtr& added : items)
            area->Item.Append(added);
        return area;
    }
    std::shared_ptr<claItemText> FeedText(const QString& plain, const QString& title)
    {
        auto made = NewItem(plain);
        made->Bag().SetValue("FeedEntryTitle", title);
        made->Bag().SetValue("FeedEntryPublishDate", QDateTime(QDate(2009, 6, 5), QTime(14, 3, 9), Qt::UTC));
        return made;
    }

    PreferencesGuard preferences;
    // The order of these members matters, as they are constructed from top to bottom: build needs
    // the folder's path through Site(), store asks build for the support folder, and page takes
    // store. They are destroyed in reverse, so the folder is removed after everything that writes
    // into it is gone.
    QTemporaryDir folder;
    claCreateWebsite build{&project, Site(), false};
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>(
        std::make_shared<claTextFile>(build.GetSupportFolder() + QStringLiteral("/style.css")));
    std::unique_ptr<RecordingHtmlFile> page = std::make_unique<RecordingHtmlFile>(
        store, std::make_shared<claTextFile>(InSite(QStringLiteral("index.html"))), nullptr, &project);
    BuildErrorRecorder errors;
};

TEST_F(ItemTextExportTest, ATextWithAListAndALinkIsTheAnchorAndTheTextsHtml)
{
    item = NewItem(QStringLiteral("See our garden & shop\rfirst\rsecond"));
    // The two numbers are offsets between characters: "See our " is 8 characters long, so 8 to 14
    // covers exactly "garden".
    Link(8, 14, QStringLiteral("3\t1\thttp://example.org/garden?a=1&b=2"));
    // The first paragraph with its break takes 22 characters, "first" with its break 6 and
    // "second" 6, so 22 to 34 covers both list paragraphs and leaves the first one alone.
    TextType(22, 34, claStyle::TypeListDisc);
    EXPECT_EQ(Exported(*item),
              "<div class=\"page_item_1\"><a name=\"feed_entry_1\" id=\"feed_entry_1\"></a>\r"
              "<p class=\"paragraph_2\"><span class=\"font_style_3\">See our </span>"
              "<a href=\"http://example.org/garden?a=1&amp;b=2\" target=\"_blank\" class=\"link_style_4\">garden</a>"
              "<span class=\"font_style_3\"> &amp; shop<br/></span></p>"
              "<div class=\"list_5\"><ul class=\"list_6\">"
              "<li class=\"list_7\"><span class=\"font_style_3\">first<br/></span></li>"
              "<li class=\"list_7\"><span class=\"font_style_3\">second</span><span class=\"font_style_3\"></span></li>"
              "</ul></div></div>\r");
}

TEST_F(ItemTextExportTest, WithoutTheFeedFlagNoAnchorIsWritten)
{
    item = NewItem(QStringLiteral("Plain"));
    // The flag alone decides about the anchor: the item's block is otherwise built as in the test
    // above, down to the empty span after the last run.
    item->Bag().SetValue("AddToRssFeed", false);
    EXPECT_EQ(Exported(*item), "<div class=\"page_item_1\"><p class=\"paragraph_2\"><span class=\"font_style_3\">Plain</span>"
                               "<span class=\"font_style_3\"></span></p></div>\r");
}

// A new item builds with the text it starts with, also when it was never drawn nor read, in a
// build that prepares its items first and in one that does not; it keeps that text afterwards.
TEST_F(ItemTextExportTest, ANewItemNeverDrawnBuildsItsStartingText)
{
    for (const bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "prepared" : "written at once");
        auto fresh = claPageItem::New<claItemText>(&project, std::make_shared<claDynamicVariables>());
        // Without this the second round would still find the first round's words in the body and
        // pass whatever the second item wrote.
        page->Body.clear();
        if (prepared)
            fresh->PrepareExport(build);
        EXPECT_TRUE(Exported(*fresh).contains(QStringLiteral("Lorem ipsum dolor sit amet")));
        // The text is read again only after FinishExport, so the check also covers what ending the
        // export does to the item.
        fresh->FinishExport();
        EXPECT_TRUE(fresh->TheText().GetText(0, 0).startsWith(QStringLiteral("Lorem ipsum")));
    }
}

TEST_F(ItemTextExportTest, ARenderedTextIsATransparentPictureWithItsTextAsAlternative)
{
    item = NewItem(QStringLiteral("Fish & <chips>\rsaid \"Bob\"\rthird"));
    RenderAsPicture(*item, 200, 90);
    // In the alternative text each paragraph break becomes a space, and the characters &, <, > and
    // the quote are escaped, since the text stands inside a quoted attribute.
    EXPECT_EQ(Exported(*item), "<div class=\"page_item_1\"><a name=\"feed_entry_1\" id=\"feed_entry_1\"></a>\r"
                               "<img src=\"media/rendered_text.png\" alt=\"Fish &amp; &lt;chips&gt; said &quot;Bob&quot; third\""
                               " class=\"rendered_text_2\" />\r</div>\r");
    EXPECT_EQ(store->Rules.last().first, "rendered_text");
    EXPECT_EQ(store->Rules.last().second, "width:200px;\rheight:90px;");
    QImage picture(InSite(QStringLiteral("media/rendered_text.png")));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(200, 90));
    // Pixels count from 0, so 199/89 is the bottom right corner of the 200 by 90 picture. The
    // short text does not reach it, and alpha 0 there shows that the background stayed
    // transparent.
    EXPECT_EQ(qAlpha(picture.pixel(199, 89)), 0);
    // Counts clearly opaque pixels in the top left 60 by 20, where the first line starts. Asking
    // for just over 20 of 1200 proves that something was drawn without depending on the exact
    // shapes of the font.
    int opaque = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            opaque += qAlpha(picture.pixel(x, y)) > 128;
    EXPECT_GT(opaque, 20);
}

} // namespace

namespace {

TEST_F(ItemTextExportTest, EqualRenderedTextsShareOnePictureAndADifferentOneGetsTheNextName)
{
    auto first = NewItem(QStringLiteral("Same words"));
    auto second = NewItem(QStringLiteral("Same words"));
    auto third = NewItem(QStringLiteral("Other words"));
    for (const auto& rendered : {first, second, third})
        RenderAsPicture(*rendered, 120, 30);
    Exported(*first);
    Exported(*second);
    // This body holds all three items, hence two references to the first picture and one to the
    // second. The folder listing below then proves that the repeated words produced no further
    // file.
    const QString body = Exported(*third);
    EXPECT_EQ(body.count(QStringLiteral("src=\"media/rendered_text.png\"")), 2);
    EXPECT_EQ(body.count(QStringLiteral("src=\"media/rendered_text_1.png\"")), 1);
    EXPECT_EQ(QDir(InSite(QStringLiteral("media"))).entryList(QDir::Files),
              QStringList({"rendered_text.png", "rendered_text_1.png"}));
    // Two rendered texts of one size share their class.
    EXPECT_EQ(body.count(QStringLiteral("class=\"rendered_text_2\"")), 3);
}

TEST_F(ItemTextExportTest, APictureLeftByAnEarlierBuildIsReplacedWhenItsBytesDiffer)
{
    QDir().mkpath(InSite(QStringLiteral("media")));
    QFile old(InSite(QStringLiteral("media/rendered_text.png")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older picture");
    // Closing flushes the bytes to disk, so the export meets a complete file with different
    // content.
    old.close();
    RenderAsPicture(*item, 120, 30);
    // The name stays without a number: a file from before this build is overwritten and does not
    // push the picture on to rendered_text_1.png. That it loads as an image afterwards shows the
    // old bytes are gone.
    EXPECT_TRUE(Exported(*item).contains(QStringLiteral("src=\"media/rendered_text.png\"")));
    EXPECT_FALSE(QImage(InSite(QStringLiteral("media/rendered_text.png"))).isNull());
}

TEST_F(ItemTextExportTest, APictureThatCannotBeWrittenIsABuildError)
{
    // The failure has to travel through the whole website export, so the item is placed in an area
    // on a real page of the project instead of being exported by itself.
    auto home = AddPage(1, 0, QString());
    RenderAsPicture(*item, 120, 30);
    home->Area.Append(NewArea(2, {item}));
    // A folder where the picture should go: the write cannot succeed.
    QDir().mkpath(InSite(QStringLiteral("media/rendered_text.png")));
    EXPECT_FALSE(claWebsiteExport::Export(project, Site(), false, QStringLiteral("Site")));
    EXPECT_TRUE(errors.Shown.contains(QStringLiteral("rendered_text.png"))) << errors.Shown.toStdString();
}

// A text of a template area writes its anchor like every text of the page, and is no entry of
// the feed: each of the feed's links names the anchor of its own entry's text.
TEST_F(ItemTextExportTest, TemplateTextsWriteAnchorsAndEachFeedLinkNamesItsOwnText)
{
    auto home = AddPage(1, 0, QString());
    home->Bag().SetValue(QStringLiteral("Title"), QStringLiteral("News"));
    home->Bag().SetValue(QStringLiteral("HasNewsFeed"), true);
    auto unlisted = FeedText(QStringLiteral("Unlisted"), QStringLiteral("Unlisted"));
    unlisted->Bag().SetValue("AddToRssFeed", false);
    // The template area holds one text that is a feed entry by its flag and one that is not.
    // Neither may reach the feed, but the first still gets an anchor on each use.
    auto banner = NewArea(10, {FeedText(QStringLiteral("Template words"), QStringLiteral("Template")), unlisted});
    project.TemplateArea.Append(banner);
    auto top = NewArea(2, {FeedText(QStringLiteral("First\rnews"), QStringLiteral("One & only"))});
    // Both areas of the page refer to the same template area by its id 10, so its texts are
    // written twice, each time ahead of the area's own text.
    top->Bag().SetValue(QStringLiteral("TemplateArea"), 10);
    home->Area.Append(top);
    auto bottom = NewArea(3, {FeedText(QStringLiteral("Second <b>"), QStringLiteral("Two"))});
    bottom->Bag().SetValue(QStringLiteral("TemplateArea"), 10);
    home->Area.Append(bottom);

    ASSERT_TRUE(claWebsiteExport::Export(project, Site(), false, QStringLiteral("Site"))) << errors.Shown.toStdString();
    const QString html = Read(QStringLiteral("index.htm"));
    // The item an anchor stands in, from the anchor on.
    const auto anchored = [&html](int n) {
        // Both places of %1 take the same number. A missing anchor gives an empty string, so the
        // contains check that follows fails instead of searching from a wrong position.
        const qsizetype start = html.indexOf(QStringLiteral("<a name=\"feed_entry_%1\" id=\"feed_entry_%1\"></a>").arg(n));
        return start < 0 ? QString() : html.mid(start, html.indexOf(QStringLiteral("</div>"), start) - start);
    };
    // Two areas with one flagged template text and one text of their own make 2 x 2 = 4 anchors;
    // the unlisted text adds none.
    EXPECT_EQ(html.count(QStringLiteral("<a name=\"feed_entry_")), 4) << html.toStdString();
    // Only "First" is looked for in the second entry, because the paragraph break after it is
    // turned into markup.
    for (const auto& [n, text] : {std::pair{1, "Template words"}, {2, "First"}, {3, "Template words"}, {4, "Second &lt;b&gt;"}})
        EXPECT_TRUE(anchored(n).contains(QLatin1String(text))) << n << html.toStdString();
    // The template's text stands twice on the page, its anchors under two names.
    if (CanValidateXhtml())
        EXPECT_EQ(XhtmlProblems(InSite(QStringLiteral("index.htm"))), std::string());

    const QString feed = Read(QStringLiteral("index.xml"));
    EXPECT_FALSE(feed.contains(QStringLiteral("Template")));
    EXPECT_FALSE(feed.contains(QStringLiteral("Unlisted")));
    const auto entry = [](const char* title, int n) {
        // The number in the link is the anchor's number on the page, not the entry's place in the
        // feed: the two entries link to 2 and 4, as 1 and 3 went to the template's text.
        return QStringLiteral("<title>%1</title>\r\n<link>http://www.example.org/index.htm#feed_entry_%2</link>")
            .arg(QLatin1String(title))
            .arg(n);
    };
    EXPECT_TRUE(feed.contains(entry("One &amp; only", 2))) << feed.toStdString();
    EXPECT_TRUE(feed.contains(entry("Two", 4))) << feed.toStdString();
    // indexOf gives -1 for a missing title, so the comparison has a meaning only together with the
    // two checks above that found both titles.
    EXPECT_LT(feed.indexOf(QStringLiteral("One &amp; only")), feed.indexOf(QStringLiteral("<title>Two")));
    // The feed may keep the paragraph break as it is or write it with a line feed; either form
    // passes.
    EXPECT_TRUE(feed.contains(QStringLiteral("First\rnews")) || feed.contains(QStringLiteral("First\r\nnews")));
}

TEST_F(ItemTextExportTest, ABuiltPageWithStyledListedLinkedAndRenderedTextsIsValidXhtml)
{
    if (!CanValidateXhtml())
        GTEST_SKIP() << "the XHTML DTD is not installed";
    auto home = AddPage(1, 0, QString());
    item = NewItem(QStringLiteral("See our garden & shop\rfirst\rsecond"));
    Bold(0, 3);
    Link(8, 14, QStringLiteral("3\t1\thttp://example.org/garden?a=1&b=2"));
    TextType(22, 34, claStyle::TypeListNumbered);
    auto rendered = NewItem(QStringLiteral("As a picture"));
    RenderAsPicture(*rendered, 150, 40);
    // Moves the picture below the first text: from 150 it reaches to 190, still within the area's
    // height of 200.
    rendered->Bag().SetValue(QStringLiteral("Top"), 150);
    home->Area.Append(NewArea(2, {item, rendered}));
    ASSERT_TRUE(claWebsiteExport::Export(project, Site(), false, QStringLiteral("Site"))) << errors.Shown.toStdString();
    EXPECT_EQ(XhtmlProblems(InSite(QStringLiteral("index.htm"))), "");
}

} // namespace
