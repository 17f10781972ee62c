/*
 * Tests how project files of an early format are turned into today's project. Fixture() describes
 * one such project in memory, its bytes go to a temporary folder, and Open() reads them back
 * through App::ReadFile and hands over the resulting window. From there the tests look at the
 * converted values, draw items, build the site, or save and open again to compare both rounds.
 * Damaged records and a picture too large to build have tests of their own. Created and Shown
 * carry the windows and messages of the latest read, so they have to be emptied before a read
 * whose results are counted.
 */
#include "FilesTestSupport.h"

#include "build/BuildErrorRecorder.h"
#include "build/claWebsiteExport.h"

#include "services/MainTypes.h"
#include "support/AllItemKinds.h"
#include "support/LowMemory.h"
#include "support/MediaEntries.h"
#include "support/OldFormatWriter.h"
#include "text/claStyledText.h"

#include <QColor>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

using OldFormat::Record;

// A project of the early format with every old item kind and part, converted through the opener.
class OldImportFixtureTest : public WindowsFixture
{
protected:
    // A failed ASSERT here keeps the test body from running, so no test goes on to write files
    // without a valid temporary folder.
    void SetUp() override
    {
        WindowsFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        // The protocol tells why a file was refused.
        App::Preferences().DebugMode = true;
    }

    // Returns a fresh document by value, so a test can replace items or add sizes before it calls
    // Bytes() without touching what other tests get.
    static OldFormat::Document Fixture()
    {
        OldFormat::Document document;
        document.Information = QStringLiteral("Everything");
        document.Project = Record({{"LockAlignmentGuides", true}});
        // The order matters: the converted file ids are the positions here, counted from 1. So
        // logo.png becomes 1, digits.gif 2 and clip.mov 3, and the expected FileId values below
        // depend on it. The last two hold just a few bytes, not a whole picture or movie.
        document.Media = {
            {QStringLiteral("logo.png"), QString(), RedPng(30, 20)},
            {QStringLiteral("digits.gif"), QString(), QByteArray("GIF89a")},
            {QStringLiteral("clip.mov"), QString(), QByteArray("movie")},
        };
        // Ids in the old records come out one lower: 1000 here becomes template page 999, and
        // pages 2 and 3 become 1 and 2. References such as ParentId, BaseFolderId and
        // LinkInternalAddress have to follow the same shift.
        document.Template.Record = Record({{"Id", 1000}, {"ParentId", 0}, {"Width", 760}});
        document.Template.Items = {
            Record({{"Type", "Rectangle"}, {"Left", 1}, {"Top", 2}, {"Width", 300}, {"Height", 60},
                    {"HasFillColor", true}, {"FillColor", QColor(0x10, 0x20, 0x30)}, {"Locked", true}}),
            Record({{"Type", "line"}, {"Left", 0}, {"Top", 90}, {"Width", 760}, {"Height", 2}, {"Size", 3},
                    {"LineColor", QColor(0xff, 0, 0)}}),
        };
        document.Template.Guides = {{90, false}};

        // The initializers are, in order, file name, page record, items and guides; the items are
        // filled in below. The three meta tag keys are parallel lists whose entries each end in a
        // carriage return, here with one entry apiece.
        OldFormat::Page start{QStringLiteral("index.html"),
                              Record({{"Id", 2}, {"DocumentTitle", "Welcome"}, {"StandardPage", true},
                                      {"ObjectBackgroundPictureFilename", "logo.png"},
                                      {"MetaTagName", "keywords\r"}, {"MetaTagContent", "old\r"}, {"MetaTagHttp", "0\r"}}),
                              {},
                              {{40, true}}};
        // The position of a record here, counted from 1, is its index in the converted area, which
        // the tests and the KindCase table use. A new record belongs at the end, or those indexes
        // shift; the expected count of 13 changes either way. The last four kinds have no
        // converted counterpart and become claItemNotSupported.
        start.Items = {
            Record({{"Type", "Text"}, {"TextFieldText", "Hello|s~14|\\"}, {"TextFieldLineHeight", 2}}),
            Record({{"Type", "Headline"}, {"Text", "Title"}, {"Align", 1}, {"TextFontFont", "Arial"},
                    {"TextFontTextColor", QColor(0, 0, 0x80)}, {"TextFontTextSize", 18}, {"TextFontBold", true},
                    {"TextFontItalic", false}, {"TextFontUnderline", false}}),
            Record({{"Type", "List"}, {"TextFieldText", "One|\\"}, {"TextFieldLineHeight", 1}, {"Bullet", 2}}),
            Record({{"Type", "Picture"}, {"PictureFileName", "logo.png"}, {"LinkInternalAddress", 3}}),
            Record({{"Type", "Menu_2"}, {"BaseFolderId", 2}, {"MenuType", 1}}),
            Record({{"Type", "Gallery"}, {"Files", "logo.png\rmissing.gif"}, {"IconBackgroundEnabled", true}}),
            Record({{"Type", "Code"}, {"Code", "<p>code</p>"}}),
            Record({{"Type", "Media"}, {"MediaFileName", "clip.mov"}, {"Controller", true}}),
            Record({{"Type", "Counter"}, {"PictureFileName", "digits.gif"}, {"Style", 2}}),
            Record({{"Type", "Frame"}, {"Left", 5}, {"BackgroundEnabled", false}}),
            Record({{"Type", "Form"}}),
            Record({{"Type", "Menu"}}),
            Record({{"Type", "Shape"}}),
        };
        OldFormat::Page about{QStringLiteral("about.html"), Record({{"Id", 3}, {"ParentId", 2}}), {}, {}};
        document.Pages = {start, about};
        return document;
    }

    // Writes the bytes under the given name, reads them as a project and returns the one window
    // that this created. Any message to the user fails the test, including one left in Shown from
    // earlier, since only Created is emptied here. Because the next call empties Created again,
    // finish with the returned window before opening another.
    TestWindow& Open(const QByteArray& bytes, const QString& name)
    {
        const QString path = mFolder.filePath(name);
        WriteAll(path, bytes);
        Created.clear();
        App::ReadFile(path, false, nullptr);
        // The jobs have to finish before Created and Shown are examined, or the checks could see a
        // read that is still under way.
        FinishJobs();
        EXPECT_EQ(Created.size(), 1u);
        // ASSERT macros need a function that returns void, so a missing window ends the test by an
        // exception instead; without it, front() would be called on an empty container.
        if (Created.empty())
            throw std::runtime_error("no window was opened");
        EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString() << "\n"
                                     << App::ProtocolLines().join('\n').toStdString();
        return *Created.front();
    }

    // What a build of project into the folder name shows: its numbered errors and its start page.
    struct Build
    {
        QString Errors;
        QString StartPage;
    };
    // The recorder is set up before the export so that it can collect the errors raised during it.
    // The result of Export is not checked here; callers compare the recorded text and the page.
    // Give each build in a test its own folder name, so that the page read back comes from that
    // build.
    Build Built(claProject& project, const QString& name)
    {
        BuildErrorRecorder errors;
        const QString site = mFolder.filePath(name);
        claWebsiteExport::Export(project, site, false, QStringLiteral("Site"));
        return {errors.Shown, QString::fromUtf8(ReadAll(site + QStringLiteral("/index.htm")))};
    }

    AllItemKinds mKinds;
    QTemporaryDir mFolder;
};

// Casts an item to the type a test expects and throws on a mismatch or a null item, which ends
// that test with the type's name. The returned reference owns nothing, so the item has to outlive
// it.
template <typename T>
const T& As(const PageItemPtr& item)
{
    const T* typed = dynamic_cast<const T*>(item.get());
    if (!typed)
        throw std::runtime_error(std::string("not a ") + typeid(T).name());
    return *typed;
}

// Works for old Text, Headline and List items alike, because all three convert to claItemText.
// Formatting codes are not part of the result: "Hello|s~14|\" in the fixture reads back as
// "Hello".
QString PlainText(const PageItemPtr& item)
{
    claStyledText& text = As<claItemText>(item).TheText();
    return text.GetText(0, text.GetCharCount());
}

TEST_F(OldImportFixtureTest, EveryOldKindAndPartConverts)
{
    const claProject& project = *Open(Fixture().Bytes(), QStringLiteral("everything.pvp")).Project;
    EXPECT_TRUE(project.Bag().BooleanValue(QStringLiteral("LockAlignmentGuides")));
    ASSERT_EQ(project.TemplatePage.Count(), 1);
    // 999 is the old template id 1000 less one. The old template is split in two: this page keeps
    // the width, while its items and guide move to the template area checked next.
    EXPECT_EQ(project.TemplatePage(1)->Id(), 999);
    EXPECT_TRUE(project.TemplatePage(1)->Area.IsEmpty());
    EXPECT_EQ(project.TemplatePage(1)->Bag().IntegerValue(QStringLiteral("Width")), 760);

    ASSERT_EQ(project.TemplateArea.Count(), 1);
    const claPageArea& templateArea = *project.TemplateArea(1);
    EXPECT_EQ(templateArea.Id(), 1);
    EXPECT_EQ(templateArea.Bag().IntegerValue(QStringLiteral("Height")), 100);
    EXPECT_FALSE(templateArea.Bag().BooleanValue(QStringLiteral("HasBackgroundColor")));
    ASSERT_EQ(templateArea.Item.Count(), 2);
    const claDynamicVariables& rectangle = As<claItemShape>(templateArea.Item(1)).Bag();
    EXPECT_EQ(rectangle.IntegerValue(QStringLiteral("Shape")), 0);
    EXPECT_TRUE(rectangle.BooleanValue(QStringLiteral("HasShape")));
    EXPECT_EQ(rectangle.ColorValue(QStringLiteral("FillColor")), QColor(0x10, 0x20, 0x30));
    EXPECT_TRUE(rectangle.BooleanValue(QStringLiteral("Locked")));
    EXPECT_EQ(rectangle.IntegerValue(QStringLiteral("Width")), 300);
    const claDynamicVariables& line = As<claItemShape>(templateArea.Item(2)).Bag();
    EXPECT_EQ(line.IntegerValue(QStringLiteral("Shape")), 3);
    EXPECT_EQ(line.IntegerValue(QStringLiteral("LineSize")), 3);
    ASSERT_EQ(templateArea.AlignmentGuide.Count(), 1);
    EXPECT_EQ(templateArea.AlignmentGuide(1)->Pos, 90);

    ASSERT_EQ(project.Page.Count(), 2);
    const claPage& start = *project.Page(1);
    EXPECT_EQ(start.Id(), 1);
    EXPECT_EQ(start.Bag().StringValue(QStringLiteral("Name")), QString());
    EXPECT_EQ(start.Bag().IntegerValue(QStringLiteral("TemplatePage")), 999);
    EXPECT_EQ(start.Bag().IntegerValue(QStringLiteral("BackgroundImage")), 1);
    // In a C++ literal \b is a single backspace character, so this is "keywords", backspace,
    // "old", backspace, "0" and a carriage return. The three old lists of name, content and switch
    // are joined into one entry.
    EXPECT_EQ(start.Bag().StringValue(QStringLiteral("MetaTags")), QStringLiteral("keywords\bold\b0\r"));
    ASSERT_EQ(start.Area.Count(), 1);
    const claPageArea& area = *start.Area(1);
    // Page areas are numbered from 1000 in page order: 1000 for the start page and 1001 for
    // "about". The template area has id 1.
    EXPECT_EQ(area.Id(), 1000);
    EXPECT_EQ(area.Bag().IntegerValue(QStringLiteral("TemplateArea")), 1);
    ASSERT_EQ(area.AlignmentGuide.Count(), 1);
    EXPECT_EQ(area.AlignmentGuide(1)->Alignment, 1);

    ASSERT_EQ(area.Item.Count(), 13);
    EXPECT_EQ(PlainText(area.Item(1)), QStringLiteral("Hello"));
    EXPECT_EQ(PlainText(area.Item(2)), QStringLiteral("Title"));
    EXPECT_EQ(PlainText(area.Item(3)), QStringLiteral("One"));
    const claDynamicVariables& picture = As<claItemPicture>(area.Item(4)).Bag();
    EXPECT_EQ(picture.IntegerValue(QStringLiteral("FileId")), 1);
    EXPECT_TRUE(picture.BooleanValue(QStringLiteral("HasPicture")));
    EXPECT_EQ(picture.IntegerValue(QStringLiteral("OrginalWidth")), 30);
    EXPECT_EQ(picture.IntegerValue(QStringLiteral("OrginalHeight")), 20);
    // The third of the tab-separated fields is the target page: old page id 3 has become 2.
    EXPECT_EQ(picture.StringValue(QStringLiteral("Link")), QStringLiteral("0\t0\t2\t0"));
    EXPECT_EQ(As<claItemMenu>(area.Item(5)).Bag().IntegerValue(QStringLiteral("BaseFolder")), 1);
    // The old list named logo.png and missing.gif. The first is file 1; the second is not among
    // the project's media and becomes 0 instead of being dropped, so the list keeps its length.
    EXPECT_EQ(As<claItemGallery>(area.Item(6)).Bag().StringValue(QStringLiteral("SourceMedia")), QStringLiteral("1 0"));
    EXPECT_EQ(As<claItemCode>(area.Item(7)).Bag().StringValue(QStringLiteral("Code")), QStringLiteral("<p>code</p>"));
    const claDynamicVariables& media = As<claItemMedia>(area.Item(8)).Bag();
    EXPECT_EQ(media.IntegerValue(QStringLiteral("FileId")), 3);
    EXPECT_TRUE(media.BooleanValue(QStringLiteral("HasMedia")));
    EXPECT_TRUE(media.BooleanValue(QStringLiteral("HasController")));
    const claDynamicVariables& counter = As<claItemCounter>(area.Item(9)).Bag();
    EXPECT_EQ(counter.IntegerValue(QStringLiteral("FileId")), 2);
    EXPECT_EQ(counter.IntegerValue(QStringLiteral("Style")), 2);
    const claDynamicVariables& placeholder = As<claItemNotSupported>(area.Item(10)).Bag();
    EXPECT_EQ(placeholder.StringValue(QStringLiteral("Type")), QStringLiteral("Frame"));
    EXPECT_EQ(placeholder.IntegerValue(QStringLiteral("Left")), 5);

    const claPage& about = *project.Page(2);
    EXPECT_EQ(about.Id(), 2);
    EXPECT_EQ(about.Bag().IntegerValue(QStringLiteral("Parent")), 1);
    EXPECT_EQ(about.Bag().StringValue(QStringLiteral("Name")), QStringLiteral("about"));
    EXPECT_EQ(about.Area(1)->Id(), 1001);
    EXPECT_FALSE(project.OpenOldFontHack);
}

// Converts, saves, opens the saved file and saves once more. Equal bytes mean that reading the
// current format loses nothing that the first save wrote, and that saving gives the same output
// for the same project. The comparison is in hex so that a failure prints readable text.
TEST_F(OldImportFixtureTest, TheConvertedFixtureSavesAndReopensIdentically)
{
    TestWindow& converted = Open(Fixture().Bytes(), QStringLiteral("everything.pvp"));
    QString first = mFolder.filePath(QStringLiteral("first.pvp"));
    ASSERT_TRUE(converted.Save(first, true, QString(), MainTypes::Project(), false));
    TestWindow& reopened = Open(ReadAll(first), QStringLiteral("again.pvp"));
    QString second = mFolder.filePath(QStringLiteral("second.pvp"));
    ASSERT_TRUE(reopened.Save(second, true, QString(), MainTypes::Project(), false));
    EXPECT_EQ(ReadAll(second).toHex(), ReadAll(first).toHex());
    const claProject& project = *reopened.Project;
    ASSERT_EQ(project.Page.Count(), 2);
    ASSERT_EQ(project.Page(1)->Area(1)->Item.Count(), 13);
    EXPECT_EQ(PlainText(project.Page(1)->Area(1)->Item(1)), QStringLiteral("Hello"));
    EXPECT_EQ(project.Media->GetName(1), QStringLiteral("logo.png"));
}

// What one converted item shows, builds and saves.
struct KindCase
{
    // Also becomes the name of the test instance, so it must be unique and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* Kind;
    // In the template area, else in the start page's area; the index there.
    bool OnTemplate;
    // Counted from 1 in the order of Fixture(): Picture is the fourth record of the start page, so
    // its index is 4.
    int Index;
    // A colour its drawing shows, give or take the smoothing of edges.
    QRgb Drawn;
    // What the built start page holds of it; nothing for a placeholder.
    const char* Built;
    // A key its save writes, and what the value holds.
    const char* SavedKey;
    const char* Saved;
};

// GoogleTest finds this by its name and argument types and uses it to print the parameter;
// otherwise a failure would show the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.Kind;
}

// One matching pixel is enough. Each channel may differ by up to 0x30, which is 48: for 0x000080,
// blue may lie between 0x50 and 0xb0 while red and green stay at or below 0x30. No colour in the
// case table comes that close to white, so an untouched white background never counts as a match.
bool Shows(const QImage& drawn, QRgb colour)
{
    const auto near = [](int a, int b) { return std::abs(a - b) <= 0x30; };
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb pixel = drawn.pixel(x, y);
            if (near(qRed(pixel), qRed(colour)) && near(qGreen(pixel), qGreen(colour)) && near(qBlue(pixel), qBlue(colour)))
                return true;
        }
    return false;
}

// Runs the same checks once for each KindCase, on the converted project and again on its saved and
// reopened copy.
class OldImportKindTest : public OldImportFixtureTest, public testing::WithParamInterface<KindCase>
{
protected:
    // The fixture with the start page's items one below the other, each large enough to show itself.
    static QByteArray SizedFixture()
    {
        OldFormat::Document document = Fixture();
        int32_t top = 0;
        // Items are 140 high and 150 apart, which leaves a gap of 10: the first starts at 0, the
        // second at 150 and the thirteenth at 1800. Most fixture records have no size of their
        // own, and Drawn() takes its image size from the item. The template's two items already
        // have sizes and stay as they are.
        for (claDynamicVariables& item : document.Pages[0].Items) {
            for (const auto& [key, value] : {std::pair{"Left", 0}, {"Top", top}, {"Width", 320}, {"Height", 140}})
                item.SetValue(QLatin1String(key), value);
            top += 150;
        }
        return document.Bytes();
    }

    PageItemPtr Item(const claProject& project) const
    {
        const claPageArea& area = GetParam().OnTemplate ? *project.TemplateArea(1) : *project.Page(1)->Area(1);
        return area.Item(GetParam().Index);
    }

    QImage Drawn(claPageItem& item) const
    {
        QImage drawn(item.Bag().IntegerValue(QStringLiteral("Width")), item.Bag().IntegerValue(QStringLiteral("Height")),
                     QImage::Format_RGB32);
        // A new QImage has undefined pixels. Without the fill, Shows() could match leftover
        // memory, and the comparison of two drawings would not be repeatable.
        drawn.fill(Qt::white);
        QPainter g(&drawn);
        item.CallUpdate(g, 0, 0, drawn.width(), drawn.height(), 1.0);
        return drawn;
    }

    // What the item shows, builds and saves; its drawing.
    QImage Expect(claProject& project, const QString& when)
    {
        SCOPED_TRACE(when.toStdString());
        const KindCase& c = GetParam();
        const PageItemPtr item = Item(project);
        const QImage drawn = Drawn(*item);
        EXPECT_TRUE(Shows(drawn, c.Drawn));

        BuildErrorRecorder errors;
        // The label doubles as the folder of the built site, so the two calls in a test need
        // different ones; otherwise the second could read a page left by the first.
        const QString site = mFolder.filePath(when);
        EXPECT_TRUE(claWebsiteExport::Export(project, site, false, QStringLiteral("Site"))) << errors.Shown.toStdString();
        const QString page = QString::fromUtf8(ReadAll(site + QStringLiteral("/index.htm")));
        EXPECT_TRUE(page.contains(QLatin1String(c.Built))) << page.toStdString();

        // CallSave() has to come before the bag is read, because the check is about what the item
        // writes there when it saves.
        item->CallSave();
        EXPECT_TRUE(item->Bag().StringValue(QLatin1String(c.SavedKey)).contains(QLatin1String(c.Saved)))
            << item->Bag().StringValue(QLatin1String(c.SavedKey)).toStdString();
        return drawn;
    }
};

// Each old kind, converted, shows, builds and saves what it keeps; saved and opened afresh, it
// does the same.
TEST_P(OldImportKindTest, ShowsBuildsAndSavesWhatItKeepsWhenConvertedAndAfterASaveAndAFreshOpen)
{
    TestWindow& converted = Open(SizedFixture(), QStringLiteral("kinds.pvp"));
    const QImage drawn = Expect(*converted.Project, QStringLiteral("converted"));
    QString saved = mFolder.filePath(QStringLiteral("saved.pvp"));
    ASSERT_TRUE(converted.Save(saved, true, QString(), MainTypes::Project(), false));
    TestWindow& reopened = Open(ReadAll(saved), QStringLiteral("reopened.pvp"));
    // QImage compares size and pixels, so this is stricter than the colour check: the reopened
    // item must draw exactly as the converted one did. The first drawing is a value of its own and
    // does not depend on the first window.
    EXPECT_EQ(Expect(*reopened.Project, QStringLiteral("reopened")), drawn);
}

// Each row ties one fixture record to its expected results. For the rectangle, the fill colour
// 0x10, 0x20, 0x30 has to appear in the drawing as 0x102030, in the page as a rectangle div and in
// the saved FillColor as "#102030". The final function names each instance after its Kind.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OldImportKindTest,
    testing::Values(KindCase{"Rectangle", true, 1, 0x102030, "<div class=\"rectangle_", "FillColor", "#102030"},
                    KindCase{"Line", true, 2, 0xff0000, "<div class=\"line_", "FillColor", "#ff0000"},
                    KindCase{"Text", false, 1, 0x000000, ">Hello</span>", "Text", "Hello"},
                    KindCase{"Headline", false, 2, 0x000080, ">Title</span>", "Text", "Title"},
                    KindCase{"List", false, 3, 0x000000, ">One</span>", "Text", "One"},
                    KindCase{"Picture", false, 4, 0xff0000, "<img src=\"media/logo_1.png\"", "FileId", "1"},
                    KindCase{"Menu_2", false, 5, 0x000000, "<a href=\"about.htm\"", "BaseFolder", "1"},
                    KindCase{"Gallery", false, 6, 0xff0000, "<img src=\"media/logo_pi.png\"", "SourceMedia", "1 0"},
                    KindCase{"Code", false, 7, 0x2f6fd0, "<p>code</p>", "Code", "<p>code</p>"},
                    KindCase{"Media", false, 8, 0x333a44, "value=\"media/clip.mov\"", "FileId", "3"},
                    KindCase{"Counter", false, 9, 0x2e6991, "counter.php?src=media%2Fcounter_picture_2.png", "FileId", "2"},
                    KindCase{"Frame", false, 10, 0xd63b30, "", "Type", "Frame"},
                    KindCase{"Form", false, 11, 0xd63b30, "", "Type", "Form"},
                    KindCase{"Menu", false, 12, 0xd63b30, "", "Type", "Menu"},
                    KindCase{"Shape", false, 13, 0xd63b30, "", "Type", "Shape"}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.Kind); });

// A required key missing in an item record is damage like any other.
TEST_F(OldImportFixtureTest, AnItemOrGalleryWithoutItsRequiredKeysIsRefused)
{
    // Each record lacks one required key: the item type, the gallery's file list, or the gallery's
    // icon background switch. The other gallery key is present in both gallery cases, so the
    // refusal can be put down to the missing one.
    const std::pair<const char*, claDynamicVariables> cases[] = {
        {"no_type", Record({{"Left", 1}})},
        {"gallery_without_files", Record({{"Type", "Gallery"}, {"IconBackgroundEnabled", true}})},
        {"gallery_without_switch", Record({{"Type", "Gallery"}, {"Files", ""}})},
    };
    for (const auto& [name, item] : cases) {
        SCOPED_TRACE(name);
        OldFormat::Document document = Fixture();
        // The bad record sits on the second page, behind a sound template and start page. The
        // empty project checked below therefore shows that a refusal leaves nothing of the earlier
        // parts behind.
        document.Pages[1].Items = {item};
        const QString path = mFolder.filePath(QLatin1String(name) + QStringLiteral(".pvp"));
        WriteAll(path, document.Bytes());
        // Open() cannot be used, as it fails on any message. Both lists are emptied for each case,
        // so the counts of one below belong to this read alone.
        Created.clear();
        Shown.clear();
        App::ReadFile(path, false, nullptr);
        FinishJobs();
        ASSERT_EQ(Shown.size(), 1);
        EXPECT_TRUE(Shown[0].contains(QStringLiteral("is damaged")));
        ASSERT_EQ(Created.size(), 1u);
        EXPECT_TRUE(Created.front()->Closed);
        EXPECT_TRUE(Created.front()->Project->Page.IsEmpty());
        EXPECT_TRUE(Created.front()->Project->TemplateArea.IsEmpty());
    }
}

// Stand-ins for the kinds the old format did not have stay stand-ins once saved and opened
// again: the site gains no frame, form, menu or shape that the user never placed.
TEST_F(OldImportFixtureTest, StandInsForTodaysKindsStayStandInsAfterASaveAndAFreshOpen)
{
    // Both builds link one style sheet name.
    App::Preferences().RenameStyleSheetsAtUpdates = false;
    TestWindow& converted = Open(Fixture().Bytes(), QStringLiteral("standins.pvp"));
    // The result holds copies of the texts, so it can still be compared after the next Open() has
    // replaced the window.
    const Build before = Built(*converted.Project, QStringLiteral("converted"));
    EXPECT_EQ(before.Errors, QString());
    QString saved = mFolder.filePath(QStringLiteral("saved.pvp"));
    ASSERT_TRUE(converted.Save(saved, true, QString(), MainTypes::Project(), false));
    TestWindow& reopened = Open(ReadAll(saved), QStringLiteral("reopened.pvp"));
    const claPageArea& area = *reopened.Project->Page(1)->Area(1);
    ASSERT_EQ(area.Item.Count(), 13);
    for (const auto& [index, type] : {std::pair{10, "Frame"}, {11, "Form"}, {12, "Menu"}, {13, "Shape"}}) {
        EXPECT_EQ(area.Item(index)->Type, QStringLiteral("NotSupported")) << type;
        EXPECT_EQ(area.Item(index)->Bag().StringValue(QStringLiteral("Type")), QLatin1String(type));
    }
    const Build after = Built(*reopened.Project, QStringLiteral("reopened"));
    EXPECT_EQ(after.Errors, QString());
    EXPECT_EQ(after.StartPage, before.StartPage);
    // Equal pages alone would not rule out a frame that both builds wrote, so its absence is
    // checked separately.
    EXPECT_FALSE(after.StartPage.contains(QStringLiteral("<iframe"))) << after.StartPage.toStdString();
}

// Not a case of its own: run by the case below, in a process with little memory. A picture of
// 320 x 7602316 pixels on the page "about", as a damaged file can hold, in the old format and,
// saved, in the current one.
TEST_F(OldImportFixtureTest, InLittleMemoryAHugePictureIsABuildErrorInBothFormats)
{
    // In an ordinary run the case is skipped, as its point is to get by with little memory; only
    // the child process started below goes past this line.
    if (!LowMemory::InChild())
        GTEST_SKIP() << "run by OldImportFixtureTest.AHugePictureIsABuildErrorOfTheOldAndTheCurrentFormat";
    // 320 × 7602316 is 2,432,741,120 pixels, over 24 times the limit of 100 megapixels and more
    // than a signed 32-bit number can count. At 4 bytes a pixel it would take about 9.7 GB. The
    // whole text is compared, so this has to be the only error, with the position and size from
    // the record.
    const QString expected = QStringLiteral(
        "1. The item at 7, 8 on the page \"about.htm\" needs a picture of 320 × 7602316 pixels, more than a build "
        "can make (at most 100 megapixels); it was written without that picture. Make the item smaller.\n");
    OldFormat::Document document = Fixture();
    document.Pages[1].Items = {Record({{"Type", "Picture"}, {"PictureFileName", "logo.png"}, {"Left", 7}, {"Top", 8},
                                       {"Width", 320}, {"Height", 7602316}})};
    TestWindow& converted = Open(document.Bytes(), QStringLiteral("huge.pvp"));
    EXPECT_EQ(Built(*converted.Project, QStringLiteral("old")).Errors, expected);
    QString saved = mFolder.filePath(QStringLiteral("saved.pvp"));
    ASSERT_TRUE(converted.Save(saved, true, QString(), MainTypes::Project(), false));
    TestWindow& reopened = Open(ReadAll(saved), QStringLiteral("reopened.pvp"));
    EXPECT_EQ(Built(*reopened.Project, QStringLiteral("current")).Errors, expected);
    // The error concerns just the picture: the page that holds the item must still be written.
    EXPECT_TRUE(QFileInfo::exists(mFolder.filePath(QStringLiteral("current/about.htm"))));
}

TEST_F(OldImportFixtureTest, AHugePictureIsABuildErrorOfTheOldAndTheCurrentFormat)
{
    // The pattern has to match the name of the case above, so rename both together.
    EXPECT_TRUE(LowMemory::Run(QStringLiteral("OldImportFixtureTest.InLittleMemory*")));
}

} // namespace
