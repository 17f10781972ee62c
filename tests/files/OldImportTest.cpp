/*
 * Checks how documents of the old format, version 1 and below, become projects of today's format.
 * A test fills an OldFormat::Document, Open writes its bytes into a temporary folder and hands the
 * path to App::ReadFile, and FinishJobs then runs the load to its end. The outcome is read from
 * the window in Created and from the messages in Shown. The first tests follow pages, meta tags,
 * media, guides and names into the new project. The later ones spoil a fixed document by cuts,
 * changed numbers and missing keys, and expect it to be refused with an emptied project or opened
 * as a whole.
 */
#include "FilesTestSupport.h"

#include "services/MainTypes.h"
#include "support/CaseNames.h"
#include "support/OldFormatWriter.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <functional>

namespace {

using OldFormat::Record;

// Separators of the new MetaTags value: BS stands between name, content and flag, and CR ends the
// record. A tag a with content x and flag 1 is stored as a BS x BS 1 CR.
const QChar BS(8);
const QChar CR(13);

class OldImportTest : public WindowsFixture
{
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
    }

    QString Path(const QString& name) const { return mFolder.filePath(name); }

    // Opens the bytes as a file of that name and lets the import run; answers the window.
    TestWindow& Open(const QByteArray& bytes, const QString& name = QStringLiteral("old.site.pvp"))
    {
        // Results of an earlier call have to go first, because the size check below expects just
        // the window of this import. For the same reason a reference answered by an earlier call
        // must not be used after the next one.
        Created.clear();
        Shown.clear();
        const QString path = Path(name);
        WriteAll(path, bytes);
        App::ReadFile(path, false, nullptr);
        EXPECT_EQ(Created.size(), 1u) << Shown.join('\n').toStdString();
        // ASSERT needs a void function and so cannot end this one. The exception does, before
        // front() is called on an empty list.
        if (Created.empty())
            throw std::runtime_error("no window was opened");
        // ReadFile returns with the window made and the load still to run, so the flag can be seen
        // set here. Tests of good files expect it cleared again after FinishJobs.
        EXPECT_TRUE(Created.front()->Project->OpenOldFontHack) << "while the import runs";
        FinishJobs();
        return *Created.front();
    }

    TestWindow& OpenConverted(const OldFormat::Document& document)
    {
        TestWindow& window = Open(document.Bytes());
        EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
        return window;
    }

    // A page record of the old format: its id, its parent's id and further keys.
    static OldFormat::Page OldPage(const QString& name, int32_t id, int32_t parent, OldFormat::Keys more = {})
    {
        // The ids are set after the further keys, so a test that wants one of them gone removes it
        // afterwards, as the next test but one does with ParentId. The last list of the page holds
        // its guides.
        claDynamicVariables record = Record(more);
        record.SetValue(QStringLiteral("Id"), id);
        record.SetValue(QStringLiteral("ParentId"), parent);
        return {name, record, {}, {}};
    }

    // Deleted together with its files when the fixture ends, so a test cannot meet the files of
    // another one.
    QTemporaryDir mFolder;
};

const claDynamicVariables& BagOf(const std::shared_ptr<claPage>& page)
{
    return page->Bag();
}

TEST_F(OldImportTest, AnEmptyOldFileGivesTheTemplatePageAndAreaOnly)
{
    OldFormat::Document document;
    document.Information = QStringLiteral("An old site");
    TestWindow& window = OpenConverted(document);

    const claProject& project = *window.Project;
    EXPECT_TRUE(project.Page.IsEmpty());
    ASSERT_EQ(project.TemplatePage.Count(), 1);
    const claDynamicVariables& templatePage = project.TemplatePage(1)->Bag();
    EXPECT_EQ(templatePage.IntegerValue(QStringLiteral("Id")), 999);
    EXPECT_EQ(templatePage.IntegerValue(QStringLiteral("Parent")), 0);
    EXPECT_EQ(templatePage.StringValue(QStringLiteral("Name")), QStringLiteral("Imported layout"));
    EXPECT_TRUE(project.TemplatePage(1)->Area.IsEmpty());
    ASSERT_EQ(project.TemplateArea.Count(), 1);
    const claDynamicVariables& area = project.TemplateArea(1)->Bag();
    EXPECT_EQ(area.IntegerValue(QStringLiteral("Id")), 1);
    EXPECT_EQ(area.StringValue(QStringLiteral("Name")), QStringLiteral("Imported area"));
    EXPECT_EQ(area.IntegerValue(QStringLiteral("Height")), 100);
    EXPECT_FALSE(area.BooleanValue(QStringLiteral("HasBackgroundColor")));
    EXPECT_EQ(project.Bag().StringValue(QStringLiteral("MetaTags")), QString());
    EXPECT_FALSE(project.Bag().BooleanValue(QStringLiteral("LockAlignmentGuides")));
    EXPECT_EQ(project.Information, QStringLiteral("An old site"));
    EXPECT_FALSE(project.OpenOldFontHack);

    // Untitled: a save can never write over the old file.
    EXPECT_TRUE(window.File.isEmpty());
    EXPECT_TRUE(project.FilePath.isEmpty());
    // The suggested name is the file name up to its first dot, so old.site.pvp gives old, with the
    // mark of a conversion added.
    EXPECT_EQ(window.SuggestionName, QStringLiteral("old (converted)"));
    EXPECT_EQ(window.Titles, QStringList{QStringLiteral("old (converted)")});
    EXPECT_EQ(window.UndoSteps, QStringList{QString()});
    EXPECT_EQ(window.PageListUpdates, 1);
    EXPECT_FALSE(window.Closed);
    EXPECT_EQ(ReadAll(Path(QStringLiteral("old.site.pvp"))), document.Bytes());
}

TEST_F(OldImportTest, PagesGetTheirIdsParentsNamesAndKeys)
{
    OldFormat::Document document;
    document.Project = Record({{"LockAlignmentGuides", true}});
    document.Pages = {
        OldPage(QStringLiteral("start.html"), 2, 1, {{"Folder", false}, {"DocumentTitle", "Welcome"}}),
        OldPage(QStringLiteral("about.us.html"), 5, 2,
                {{"StandardPage", true},
                 {"Width", 640},
                 {"Position", 2},
                 {"DocumentTitle", "About us"},
                 {"HasDocumentShortTitle", true},
                 {"DocumentShortTitle", "About"},
                 {"PageBorderPaddingLeft", 11},
                 {"PageBorderPaddingRight", 12},
                 {"PageBorderPaddingTop", 13},
                 {"PageBorderPaddingBottom", 14}}),
        OldPage(QStringLiteral("news"), 3, 2, {{"Folder", true}}),
    };
    document.Pages[0].Record.Remove(QStringLiteral("ParentId")); // the start page needs none
    const claProject& project = *OpenConverted(document).Project;

    EXPECT_TRUE(project.Bag().BooleanValue(QStringLiteral("LockAlignmentGuides")));
    ASSERT_EQ(project.Page.Count(), 3);
    struct Expected {
        int32_t id, parent, area;
        const char* name;
        bool folder;
        const char* title;
    };
    // Page ids come out one lower than in the old file: 5 becomes 4 and parent 2 becomes 1, while
    // the start page gets parent 0. The areas are numbered on from the template page's 999, which
    // gives 1000, 1001 and 1002. A name ends at its first dot, so about.us.html gives about. The
    // start page counts as a folder although its Folder key says false.
    const Expected expected[] = {
        {1, 0, 1000, "", true, "Welcome"},
        {4, 1, 1001, "about", false, "About us"},
        {2, 1, 1002, "news", true, "New page"}, // the default title
    };
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const Expected& e = expected[i - 1];
        const claDynamicVariables& page = BagOf(project.Page(i));
        EXPECT_EQ(page.IntegerValue(QStringLiteral("Id")), e.id);
        EXPECT_EQ(page.IntegerValue(QStringLiteral("Parent")), e.parent);
        EXPECT_EQ(page.StringValue(QStringLiteral("Name")), QString::fromUtf8(e.name));
        EXPECT_EQ(page.BooleanValue(QStringLiteral("HasSubPages")), e.folder);
        EXPECT_EQ(page.StringValue(QStringLiteral("Title")), QString::fromUtf8(e.title));
        // A page gets one area; the ASSERT keeps Area(1) from being asked of an empty list.
        ASSERT_EQ(project.Page(i)->Area.Count(), 1);
        const claDynamicVariables& area = project.Page(i)->Area(1)->Bag();
        EXPECT_EQ(area.IntegerValue(QStringLiteral("Id")), e.area);
        EXPECT_EQ(area.StringValue(QStringLiteral("Name")), QString());
        EXPECT_EQ(area.IntegerValue(QStringLiteral("Height")), 100);
        EXPECT_FALSE(area.BooleanValue(QStringLiteral("HasBackgroundColor")));
    }

    // The second page carries StandardPage and is tied to template page 999 and template area 1.
    // Its Width goes to both the page and the area, Position becomes Alignment, and the four
    // paddings become the margins.
    const claDynamicVariables& about = BagOf(project.Page(2));
    EXPECT_EQ(about.IntegerValue(QStringLiteral("TemplatePage")), 999);
    EXPECT_EQ(project.Page(2)->Area(1)->Bag().IntegerValue(QStringLiteral("TemplateArea")), 1);
    EXPECT_EQ(about.IntegerValue(QStringLiteral("Width")), 640);
    EXPECT_EQ(project.Page(2)->Area(1)->Bag().IntegerValue(QStringLiteral("Width")), 640);
    EXPECT_EQ(about.IntegerValue(QStringLiteral("Alignment")), 2);
    EXPECT_TRUE(about.BooleanValue(QStringLiteral("HasMenuTitle")));
    EXPECT_EQ(about.StringValue(QStringLiteral("MenuTitle")), QStringLiteral("About"));
    EXPECT_EQ(about.IntegerValue(QStringLiteral("MarginLeft")), 11);
    EXPECT_EQ(about.IntegerValue(QStringLiteral("MarginRight")), 12);
    EXPECT_EQ(about.IntegerValue(QStringLiteral("MarginTop")), 13);
    EXPECT_EQ(about.IntegerValue(QStringLiteral("MarginBottom")), 14);

    // Unflagged pages keep the defaults of a new page and area.
    claProject scratch;
    // The defaults come from a page and an area made on the spot, so the comparison still holds
    // when a default value is changed.
    const claPage fresh(&scratch, NewBag(), 7, 1, QStringLiteral("x"));
    const claPageArea freshArea(&scratch, NewBag(), 8, QString());
    for (const QString key : {QStringLiteral("TemplatePage"), QStringLiteral("Width"), QStringLiteral("MarginLeft")})
        EXPECT_EQ(BagOf(project.Page(3)).Value(key), fresh.Bag().Value(key)) << key.toStdString();
    EXPECT_EQ(project.Page(3)->Area(1)->Bag().Value(QStringLiteral("TemplateArea")),
              freshArea.Bag().Value(QStringLiteral("TemplateArea")));
}

// The old format keeps meta tags as three parallel lists whose entries end with CR: names,
// contents and flags. Entry n of each list makes record n of the new value, and the names decide
// how many records there are.
TEST_F(OldImportTest, MetaTagListsBecomeThePagesAndTheProjectsMetaTags)
{
    OldFormat::Document document;
    document.Project = Record({{"MetaTagName", "a\rb\r"}, {"MetaTagContent", "x\ry\r"}, {"MetaTagHttp", "1\r0\r"}});
    // On the first page the last name has no CR, so refresh gives no record although a content and
    // a flag stand ready for it. The second page has two names, one content and no flags: the
    // missing content stays empty, the missing flags become 0.
    document.Pages = {
        OldPage(QStringLiteral("index"), 2, 1,
                {{"MetaTagName", "keywords\rrefresh"}, {"MetaTagContent", "old, site\r5\r"}, {"MetaTagHttp", "0\r1\r"}}),
        OldPage(QStringLiteral("short"), 3, 2, {{"MetaTagName", "one\rtwo\r"}, {"MetaTagContent", "1\r"}, {"MetaTagHttp", ""}}),
        OldPage(QStringLiteral("none"), 4, 2),
    };
    const claProject& project = *OpenConverted(document).Project;
    EXPECT_EQ(project.Bag().StringValue(QStringLiteral("MetaTags")),
              QStringLiteral("a") + BS + "x" + BS + "1" + CR + "b" + BS + "y" + BS + "0" + CR);
    ASSERT_EQ(project.Page.Count(), 3);
    // The last name, without its CR, is no record.
    EXPECT_EQ(BagOf(project.Page(1)).StringValue(QStringLiteral("MetaTags")),
              QStringLiteral("keywords") + BS + "old, site" + BS + "0" + CR);
    // Shorter lists give empty fields.
    EXPECT_EQ(BagOf(project.Page(2)).StringValue(QStringLiteral("MetaTags")),
              QStringLiteral("one") + BS + "1" + BS + "0" + CR + "two" + BS + BS + "0" + CR);
    // A page without the three keys is good and gets an empty value. Names without one of the
    // other two keys are refused, as the damage variants show.
    EXPECT_EQ(BagOf(project.Page(3)).StringValue(QStringLiteral("MetaTags")), QString());
    EXPECT_EQ(project.TemplatePage(1)->Bag().StringValue(QStringLiteral("MetaTags")), QString());
}

// Ids follow the order in the file, starting at 1. A record without bytes or without a usable name
// still takes its id, so the records behind it are not shifted.
TEST_F(OldImportTest, MediaRecordsGetIdsInFileOrderAndNamesTheLibraryAccepts)
{
    OldFormat::Document document;
    document.Media = {
        {QStringLiteral("Logo.png"), QStringLiteral("ignored"), QByteArray("first")},
        {QStringLiteral("logo.PNG"), QString(), QByteArray("second")},
        {QStringLiteral("../up/Ba d.gif"), QString(), QByteArray()}, // no base before the first "."
        {QString(), QString(), QByteArray("nameless")},
    };
    // One second of slack keeps the lower bound valid for a date stored in whole seconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const claProject& project = *OpenConverted(document).Project;
    const claMedia& media = *project.Media;
    // Equal names are found without regard to letter case, so logo.PNG gets _1 in front of its
    // extension. A name with nothing before its first dot falls back to file and keeps .gif. The
    // empty name becomes plain file, which does not clash with file.gif.
    const QStringList names = {QStringLiteral("Logo.png"), QStringLiteral("logo_1.PNG"), QStringLiteral("file.gif"),
                               QStringLiteral("file")};
    const QList<QByteArray> bytes = {"first", "second", "", "nameless"};
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(media.GetName(id), names[id - 1]);
        EXPECT_EQ(media.GetMedia(id), bytes[id - 1]);
        EXPECT_EQ(media.GetComment(id), QString());
        EXPECT_GE(media.GetCreationDate(id), before);
        EXPECT_LE(media.GetCreationDate(id), QDateTime::currentDateTime());
    }
    EXPECT_EQ(media.GetName(5), QString());
}

// References name the media as the old file did: the later of two equal names, and the old
// name of a media file whose name was repaired.
TEST_F(OldImportTest, ReferencesFindTheMediaByTheirOldNames)
{
    OldFormat::Document document;
    document.Media = {
        {QStringLiteral("Logo.png"), QString(), QByteArray("first")},
        {QStringLiteral("logo.PNG"), QString(), QByteArray("second")},
        {QStringLiteral("pics/top.gif"), QString(), QByteArray("third")},
    };
    // LOGO.png fits both logos when case is ignored, and the later one, id 2, is the answer.
    // pics/top.gif finds id 3 under the name it had before the slash was taken out. picstop.gif is
    // that name after the repair, and a reference to it gives 0.
    document.Pages = {
        OldPage(QStringLiteral("index"), 2, 1, {{"ObjectBackgroundPictureFilename", "LOGO.png"}}),
        OldPage(QStringLiteral("b"), 3, 2, {{"ObjectBackgroundPictureFilename", "pics/top.gif"}}),
        OldPage(QStringLiteral("c"), 4, 2, {{"ObjectBackgroundPictureFilename", "picstop.gif"}}),
    };
    const claProject& project = *OpenConverted(document).Project;
    EXPECT_EQ(project.Media->GetName(3), QStringLiteral("picstop.gif"));
    ASSERT_EQ(project.Page.Count(), 3);
    EXPECT_EQ(BagOf(project.Page(1)).IntegerValue(QStringLiteral("BackgroundImage")), 2);
    EXPECT_EQ(BagOf(project.Page(2)).IntegerValue(QStringLiteral("BackgroundImage")), 3);
    EXPECT_EQ(BagOf(project.Page(3)).IntegerValue(QStringLiteral("BackgroundImage")), 0) << "only the old name counts";
}

// Guides of the template go to the template area, those of a page to the page's one area. Order
// and position stay, a negative position included, and the direction turns from true or false into
// Alignment 1 or 0.
TEST_F(OldImportTest, GuidesKeepTheirPositionAndDirection)
{
    OldFormat::Document document;
    document.Template.Guides = {{40, true}, {-3, false}};
    document.Pages = {OldPage(QStringLiteral("index"), 2, 1)};
    document.Pages[0].Guides = {{7, false}};
    const claProject& project = *OpenConverted(document).Project;
    const auto& guides = project.TemplateArea(1)->AlignmentGuide;
    ASSERT_EQ(guides.Count(), 2);
    EXPECT_EQ(guides(1)->Pos, 40);
    EXPECT_EQ(guides(1)->Alignment, 1);
    EXPECT_EQ(guides(2)->Pos, -3);
    EXPECT_EQ(guides(2)->Alignment, 0);
    const auto& pageGuides = project.Page(1)->Area(1)->AlignmentGuide;
    ASSERT_EQ(pageGuides.Count(), 1);
    EXPECT_EQ(pageGuides(1)->Pos, 7);
    EXPECT_EQ(pageGuides(1)->Alignment, 0);
}

// A name is cut at its first dot, loses characters such as the space, and must differ from its
// siblings without regard to case. The pages with parent 2 are such siblings; the page with id 7
// stands alone below page 5. The start page stays unnamed but still occupies index among the pages
// below it.
TEST_F(OldImportTest, PageNamesAreRepairedToTodaysRules)
{
    OldFormat::Document document;
    document.Pages = {
        OldPage(QStringLiteral("index.html"), 2, 1),
        OldPage(QStringLiteral("my page.html"), 3, 2),
        OldPage(QStringLiteral("\u00dcber uns"), 4, 2),
        OldPage(QStringLiteral("news"), 5, 2),
        OldPage(QStringLiteral("NEWS.htm"), 6, 2),
        OldPage(QStringLiteral("news"), 7, 5, {{"Folder", true}}),
        OldPage(QStringLiteral("index"), 8, 2),
        OldPage(QStringLiteral(".html"), 9, 2),
        OldPage(QStringLiteral("a_very_long_page_name_that_goes_on"), 10, 2),
        OldPage(QStringLiteral("ok_name"), 11, 2),
    };
    const claProject& project = *OpenConverted(document).Project;
    // The accent goes and the letter stays in Uberuns. The long name is cut after 22 characters,
    // which leaves an underscore at its end. With nothing before the dot, .html falls back to
    // page.
    const QStringList expected = {
        QString(),                  // the start page has no name
        QStringLiteral("mypage"),
        QStringLiteral("Uberuns"),
        QStringLiteral("news"),
        QStringLiteral("NEWS_1"),   // the later of two equal names among siblings
        QStringLiteral("news"),     // another parent: no clash
        QStringLiteral("index_1"),  // the start page's file sits beside the top pages
        QStringLiteral("page"),
        QStringLiteral("a_very_long_page_name_"),
        QStringLiteral("ok_name"),
    };
    ASSERT_EQ(project.Page.Count(), expected.size());
    for (int i = 1; i <= project.Page.Count(); ++i)
        EXPECT_EQ(BagOf(project.Page(i)).StringValue(QStringLiteral("Name")), expected[i - 1]) << i;
}

// The version is a signed number, so zero and negative values down to the lowest Int32 are tried;
// they take the same path as version 1. The version is part of the file name, and v-3.pvp suggests
// v-3 (converted).
TEST_F(OldImportTest, VersionsOneAndBelowAreImportedThroughReadFile)
{
    for (const int32_t version : {1, 0, -3, INT32_MIN}) {
        SCOPED_TRACE(version);
        OldFormat::Document document;
        document.Version = version;
        document.Pages = {OldPage(QStringLiteral("index.html"), 2, 1)};
        TestWindow& window = Open(document.Bytes(), QStringLiteral("v%1.pvp").arg(version));
        EXPECT_TRUE(Shown.isEmpty());
        EXPECT_EQ(window.Project->Page.Count(), 1);
        EXPECT_EQ(window.SuggestionName, QStringLiteral("v%1 (converted)").arg(version));
        EXPECT_FALSE(window.Project->OpenOldFontHack);
    }
}

// A converted project is a project like any other: saved and opened again, it saves the same bytes.
TEST_F(OldImportTest, AConvertedProjectSavesAndReopensIdentically)
{
    OldFormat::Document document;
    document.Information = QStringLiteral("Converted");
    document.Project = Record({{"MetaTagName", "author\r"}, {"MetaTagContent", "me\r"}, {"MetaTagHttp", "0\r"}});
    document.Media = {{QStringLiteral("a.bin"), QString(), QByteArray("bytes")}};
    document.Template.Guides = {{12, true}};
    document.Pages = {OldPage(QStringLiteral("index.html"), 2, 1, {{"DocumentTitle", "Home"}}),
                      OldPage(QStringLiteral("more.html"), 3, 2, {{"StandardPage", true}, {"Width", 700}})};
    TestWindow& converted = OpenConverted(document);

    QString first = Path(QStringLiteral("first.pvp"));
    ASSERT_TRUE(converted.Save(first, true, QString(), MainTypes::Project(), false));
    // The converted window leaves the list before the saved file is opened, so the count of 1
    // below is about the new window. Do not use converted from here on.
    Created.clear();
    App::ReadFile(first, false, nullptr);
    FinishJobs();
    ASSERT_EQ(Created.size(), 1u);
    EXPECT_TRUE(Shown.isEmpty());
    QString second = Path(QStringLiteral("second.pvp"));
    ASSERT_TRUE(Created.front()->Save(second, true, QString(), MainTypes::Project(), false));
    EXPECT_EQ(ReadAll(second).toHex(), ReadAll(first).toHex());
    EXPECT_EQ(Created.front()->Project->Page.Count(), 2);
}

// One spoilt variant of the old document. The name becomes the last part of the test's name and
// may therefore hold just letters, digits and underscores.
struct Damage
{
    const char* name;
    // A function and not finished bytes: it is called inside the running test, when Whole and the
    // offsets it uses have long been initialised.
    std::function<QByteArray()> bytes;
};

class OldImportDamageTest : public OldImportTest, public testing::WithParamInterface<Damage>
{
};

// An old document with something of everything the job reads itself.
OldFormat::Document Fixture()
{
    // The offsets further down depend on these texts: b takes two bytes with its length, the
    // picture has 8 bytes, and a.png and two.html must not occur in an earlier part. Whoever
    // changes one of them has to adapt the offsets too.
    OldFormat::Document document;
    document.Project = Record({{"MetaTagName", "a\r"}, {"MetaTagContent", "x\r"}, {"MetaTagHttp", "1\r"}});
    document.Media = {{QStringLiteral("a.png"), QStringLiteral("b"), QByteArray("12345678")}};
    document.Template.Guides = {{3, true}};
    document.Pages = {
        {QStringLiteral("index.html"), Record({{"Id", 2}, {"ParentId", 1}, {"MetaTagName", "k\r"}, {"MetaTagContent", "v\r"}, {"MetaTagHttp", "0\r"}}), {}, {{5, false}}},
        {QStringLiteral("two.html"), Record({{"Id", 3}, {"ParentId", 2}}), {}, {}},
    };
    return document;
}

// The bytes with an Int32 replaced at offset.
QByteArray WithInt32(QByteArray bytes, qsizetype at, int32_t value)
{
    // The stream writes the number in the byte order of the files. Four bytes replace four, so the
    // parts behind keep their place, and bytes is a copy, so Whole stays as it is.
    QByteArray number;
    BinaryStream(&number).WriteInt32(value);
    return bytes.replace(at, 4, number);
}

// Offset of the Int32 that stands before the first occurrence of text's PString (its length byte).
qsizetype CountBefore(const QByteArray& bytes, const char* text)
{
    return bytes.indexOf(QByteArray(text)) - 1 - 4;
}

// Also serves the ids that are refused. Since ids come out one lower, 1 would become 0, the parent
// value of the start page, and the lowest Int32 has no number below it. Ids 2 and 1000 belong to
// index.html and the template.
OldFormat::Document WithPageRecord(int index, OldFormat::Keys keys)
{
    // The record is replaced as a whole, so a key missing from keys is missing in the file too,
    // while name and guides stay. index counts from 0; 1 is two.html.
    OldFormat::Document document = Fixture();
    document.Pages[index].Record = Record(keys);
    return document;
}

TEST_P(OldImportDamageTest, IsRefusedAndNothingStays)
{
    // Open also expects a window to be made, so the damage is met by the job once the window
    // exists. That window must then be given up: emptied, bound to no file, without an undo step,
    // and closed.
    Open(GetParam().bytes());
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].contains(QStringLiteral("\"old.site.pvp\" is damaged"))) << Shown[0].toStdString();
    const TestWindow& window = *Created.front();
    EXPECT_TRUE(window.Closed);
    EXPECT_TRUE(window.File.isEmpty());
    EXPECT_TRUE(window.Project->Page.IsEmpty());
    EXPECT_TRUE(window.Project->TemplatePage.IsEmpty());
    EXPECT_TRUE(window.Project->TemplateArea.IsEmpty());
    EXPECT_TRUE(window.Project->Media->GetMedia(1).isEmpty());
    EXPECT_TRUE(window.UndoSteps.isEmpty());
}

// Has to stand above the offsets, which are initialised from it in the order written.
const QByteArray Whole = Fixture().Bytes();
// Steps back over the length byte of the name and the four bytes of the Int32 before it.
const qsizetype MediaCount = Whole.indexOf("a.png") - 1 - 4;
// Steps over the 5 letters of a.png and the 2 bytes of b, its length and its letter.
const qsizetype MediaLength = Whole.indexOf("a.png") + 5 + 2;
// Skips the 4 bytes of the length and the 8 bytes of 12345678.
const qsizetype PageCount = MediaLength + 4 + 8;
const qsizetype SecondPageName = Whole.indexOf("two.html") - 1;

// The cuts end the file inside a part, and the changed numbers make a count or length negative,
// too large or too small for what follows. smaller_page_count leaves bytes unread, which is
// refused like the byte behind the end. The last eight bytes are the item count and the guide
// count of two.html, hence size() - 8 and size() - 4. The later variants can be read as bytes, but
// a record lacks a key or holds an id that cannot be used.
INSTANTIATE_TEST_SUITE_P(
    Variants, OldImportDamageTest,
    testing::Values(
        Damage{"cut_in_project_record", [] { return Whole.left(Fixture().BodyStart() + 6); }},
        Damage{"cut_in_media", [] { return Whole.left(MediaLength + 6); }},
        Damage{"cut_before_page_count", [] { return Whole.left(PageCount); }},
        Damage{"cut_in_template_page", [] { return Whole.left(PageCount + 10); }},
        Damage{"cut_in_page_name", [] { return Whole.left(SecondPageName + 3); }},
        Damage{"cut_in_last_count", [] { return Whole.left(Whole.size() - 1); }},
        Damage{"byte_behind_the_end", [] { return Whole + QByteArray(1, '\0'); }},
        Damage{"huge_media_count", [] { return WithInt32(Whole, MediaCount, INT32_MAX); }},
        Damage{"negative_media_count", [] { return WithInt32(Whole, MediaCount, -1); }},
        Damage{"media_length_beyond_the_end", [] { return WithInt32(Whole, MediaLength, 100000); }},
        Damage{"negative_media_length", [] { return WithInt32(Whole, MediaLength, -8); }},
        Damage{"huge_page_count", [] { return WithInt32(Whole, PageCount, 1000000); }},
        Damage{"negative_page_count", [] { return WithInt32(Whole, PageCount, -1); }},
        Damage{"smaller_page_count", [] { return WithInt32(Whole, PageCount, 1); }},
        Damage{"guide_count_beyond_the_end", [] { return WithInt32(Whole, Whole.size() - 4, 1); }},
        Damage{"negative_guide_count", [] { return WithInt32(Whole, Whole.size() - 4, -2); }},
        Damage{"negative_item_count", [] { return WithInt32(Whole, Whole.size() - 8, -1); }},
        Damage{"huge_item_count", [] { return WithInt32(Whole, Whole.size() - 8, 3); }},
        Damage{"project_record_overruns",
               [] { return WithInt32(Whole, Fixture().BodyStart(), 0x01000000); }},
        Damage{"page_without_id", [] { return WithPageRecord(1, {{"ParentId", 2}}).Bytes(); }},
        Damage{"page_without_parent", [] { return WithPageRecord(1, {{"Id", 3}}).Bytes(); }},
        Damage{"template_without_id",
               [] {
                   OldFormat::Document document = Fixture();
                   document.Template.Record = Record({{"ParentId", 0}});
                   return document.Bytes();
               }},
        Damage{"template_without_parent",
               [] {
                   OldFormat::Document document = Fixture();
                   // The template needs its ParentId, whereas the start page may do without one.
                   document.Template.Record = Record({{"Id", 1000}});
                   return document.Bytes();
               }},
        Damage{"names_without_contents",
               [] { return WithPageRecord(1, {{"Id", 3}, {"ParentId", 2}, {"MetaTagName", "a\r"}, {"MetaTagHttp", "1\r"}}).Bytes(); }},
        Damage{"names_without_flags",
               [] {
                   OldFormat::Document document = Fixture();
                   // Here the key MetaTagHttp is missing altogether, which is damage; an empty
                   // MetaTagHttp is read as a list that is too short.
                   document.Project = Record({{"MetaTagName", "a\r"}, {"MetaTagContent", "x\r"}});
                   return document.Bytes();
               }},
        Damage{"page_id_one", [] { return WithPageRecord(1, {{"Id", 1}, {"ParentId", 2}}).Bytes(); }},
        Damage{"page_id_lowest", [] { return WithPageRecord(1, {{"Id", INT32_MIN}, {"ParentId", 2}}).Bytes(); }},
        Damage{"parent_id_lowest", [] { return WithPageRecord(1, {{"Id", 3}, {"ParentId", INT32_MIN}}).Bytes(); }},
        Damage{"two_pages_one_id", [] { return WithPageRecord(1, {{"Id", 2}, {"ParentId", 2}}).Bytes(); }},
        Damage{"page_id_of_the_template", [] { return WithPageRecord(1, {{"Id", 1000}, {"ParentId", 2}}).Bytes(); }}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// Every cut of the body and every flipped bit: refused or opened, never a crash, never half of it.
TEST_F(OldImportTest, CutsAndFlippedBitsNeverLeaveHalfAProject)
{
    // Starting behind the header keeps the version as it is, so the changed bytes still reach the
    // old import.
    const int start = Fixture().BodyStart();
    const auto check = [&](const QByteArray& bytes, const QString& what) {
        SCOPED_TRACE(what.toStdString());
        TestWindow& window = Open(bytes);
        // No message means that the document could still be read, for instance when a flipped bit
        // merely changed a letter. The window must then be open with its template page; otherwise
        // it must be closed and empty.
        if (Shown.isEmpty()) {
            EXPECT_FALSE(window.Closed);
            EXPECT_EQ(window.Project->TemplatePage.Count(), 1);
            return;
        }
        ASSERT_EQ(Shown.size(), 1);
        EXPECT_TRUE(Shown[0].contains(QStringLiteral("is damaged")));
        EXPECT_TRUE(window.Closed);
        EXPECT_TRUE(window.Project->Page.IsEmpty());
        EXPECT_TRUE(window.Project->TemplatePage.IsEmpty());
    };
    for (int length = start; length < Whole.size(); ++length)
        check(Whole.left(length), QStringLiteral("cut at %1").arg(length));
    // Two bits of a byte are tried, the lowest and the highest. In the last byte of a count bit 0
    // turns 2 into 3; in the first byte bit 7 makes the number negative.
    for (int at = start; at < Whole.size(); ++at)
        for (const int bit : {0, 7}) {
            QByteArray flipped = Whole;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            check(flipped, QStringLiteral("bit %1 of byte %2").arg(bit).arg(at));
        }
}

} // namespace
