#include "FilesTestSupport.h"

#include "items/code/claItemCode.h"
#include "items/counter/claItemCounter.h"
#include "items/gallery/claItemGallery.h"
#include "items/media/claItemMedia.h"
#include "items/menu/claItemMenu.h"
#include "items/picture/claItemPicture.h"
#include "items/shape/claItemShape.h"
#include "items/text/claItemText.h"
#include "pages/claItemKinds.h"
#include "services/MainTypes.h"
#include "support/MediaEntries.h"
#include "support/OldFormatWriter.h"
#include "text/claStyledText.h"

#include <QColor>
#include <QTemporaryDir>

namespace {

using OldFormat::Record;

// A project of the early format with every old item kind and part, converted through the opener.
class OldImportFixtureTest : public WindowsFixture
{
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        RegisterKinds();
        // The protocol tells why a file was refused.
        App::Preferences().DebugMode = true;
    }

    void TearDown() override
    {
        for (const char* tag : {"Text", "Shape", "Picture", "Code", "Counter", "Menu", "Gallery", "Media"})
            claItemKinds::Unregister(QLatin1String(tag));
        WindowsFixture::TearDown();
    }

    static void RegisterKinds()
    {
        claItemKinds::Register<claItemText>(QStringLiteral("Text"));
        claItemKinds::Register<claItemShape>(QStringLiteral("Shape"));
        claItemKinds::Register<claItemPicture>(QStringLiteral("Picture"));
        claItemKinds::Register<claItemCode>(QStringLiteral("Code"));
        claItemKinds::Register<claItemCounter>(QStringLiteral("Counter"));
        claItemKinds::Register<claItemMenu>(QStringLiteral("Menu"));
        claItemKinds::Register<claItemGallery>(QStringLiteral("Gallery"));
        claItemKinds::Register<claItemMedia>(QStringLiteral("Media"));
    }

    static OldFormat::Document Fixture()
    {
        OldFormat::Document document;
        document.Information = QStringLiteral("Everything");
        document.Project = Record({{"LockAlignmentGuides", true}});
        document.Media = {
            {QStringLiteral("logo.png"), QString(), RedPng(30, 20)},
            {QStringLiteral("digits.gif"), QString(), QByteArray("GIF89a")},
            {QStringLiteral("clip.mov"), QString(), QByteArray("movie")},
        };
        document.Template.Record = Record({{"Id", 1000}, {"ParentId", 0}, {"Width", 760}});
        document.Template.Items = {
            Record({{"Type", "Rectangle"}, {"Left", 1}, {"Top", 2}, {"Width", 300}, {"Height", 60},
                    {"HasFillColor", true}, {"FillColor", QColor(0x10, 0x20, 0x30)}, {"Locked", true}}),
            Record({{"Type", "line"}, {"Left", 0}, {"Top", 90}, {"Width", 760}, {"Height", 2}, {"Size", 3},
                    {"LineColor", QColor(0xff, 0, 0)}}),
        };
        document.Template.Guides = {{90, false}};

        OldFormat::Page start{QStringLiteral("index.html"),
                              Record({{"Id", 2}, {"DocumentTitle", "Welcome"}, {"StandardPage", true},
                                      {"ObjectBackgroundPictureFilename", "logo.png"},
                                      {"MetaTagName", "keywords\r"}, {"MetaTagContent", "old\r"}, {"MetaTagHttp", "0\r"}}),
                              {},
                              {{40, true}}};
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
        };
        OldFormat::Page about{QStringLiteral("about.html"), Record({{"Id", 3}, {"ParentId", 2}}), {}, {}};
        document.Pages = {start, about};
        return document;
    }

    TestWindow& Open(const QByteArray& bytes, const QString& name)
    {
        const QString path = mFolder.filePath(name);
        WriteAll(path, bytes);
        Created.clear();
        App::ReadFile(path, false, nullptr);
        FinishJobs();
        EXPECT_EQ(Created.size(), 1u);
        if (Created.empty())
            throw std::runtime_error("no window was opened");
        EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString() << "\n"
                                     << App::ProtocolLines().join('\n').toStdString();
        return *Created.front();
    }

    QTemporaryDir mFolder;
};

template <typename T>
const T& As(const PageItemPtr& item)
{
    const T* typed = dynamic_cast<const T*>(item.get());
    if (!typed)
        throw std::runtime_error(std::string("not a ") + typeid(T).name());
    return *typed;
}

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
    EXPECT_EQ(start.Bag().StringValue(QStringLiteral("MetaTags")), QStringLiteral("keywords\bold\b0\r"));
    ASSERT_EQ(start.Area.Count(), 1);
    const claPageArea& area = *start.Area(1);
    EXPECT_EQ(area.Id(), 1000);
    EXPECT_EQ(area.Bag().IntegerValue(QStringLiteral("TemplateArea")), 1);
    ASSERT_EQ(area.AlignmentGuide.Count(), 1);
    EXPECT_EQ(area.AlignmentGuide(1)->Alignment, 1);

    ASSERT_EQ(area.Item.Count(), 10);
    EXPECT_EQ(PlainText(area.Item(1)), QStringLiteral("Hello"));
    EXPECT_EQ(PlainText(area.Item(2)), QStringLiteral("Title"));
    EXPECT_EQ(PlainText(area.Item(3)), QStringLiteral("One"));
    const claDynamicVariables& picture = As<claItemPicture>(area.Item(4)).Bag();
    EXPECT_EQ(picture.IntegerValue(QStringLiteral("FileId")), 1);
    EXPECT_TRUE(picture.BooleanValue(QStringLiteral("HasPicture")));
    EXPECT_EQ(picture.IntegerValue(QStringLiteral("OrginalWidth")), 30);
    EXPECT_EQ(picture.IntegerValue(QStringLiteral("OrginalHeight")), 20);
    EXPECT_EQ(picture.StringValue(QStringLiteral("Link")), QStringLiteral("0\t0\t2\t0"));
    EXPECT_EQ(As<claItemMenu>(area.Item(5)).Bag().IntegerValue(QStringLiteral("BaseFolder")), 1);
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
    ASSERT_EQ(project.Page(1)->Area(1)->Item.Count(), 10);
    EXPECT_EQ(PlainText(project.Page(1)->Area(1)->Item(1)), QStringLiteral("Hello"));
    EXPECT_EQ(project.Media->GetName(1), QStringLiteral("logo.png"));
}

// A required key missing in an item record is damage like any other.
TEST_F(OldImportFixtureTest, AnItemOrGalleryWithoutItsRequiredKeysIsRefused)
{
    const std::pair<const char*, claDynamicVariables> cases[] = {
        {"no_type", Record({{"Left", 1}})},
        {"gallery_without_files", Record({{"Type", "Gallery"}, {"IconBackgroundEnabled", true}})},
        {"gallery_without_switch", Record({{"Type", "Gallery"}, {"Files", ""}})},
    };
    for (const auto& [name, item] : cases) {
        SCOPED_TRACE(name);
        OldFormat::Document document = Fixture();
        document.Pages[1].Items = {item};
        const QString path = mFolder.filePath(QLatin1String(name) + QStringLiteral(".pvp"));
        WriteAll(path, document.Bytes());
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

} // namespace
