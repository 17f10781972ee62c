#include "TextItemTestSupport.h"

#include "build/BuildErrorRecorder.h"
#include "build/BuildTestSupport.h"
#include "build/claWebsiteExport.h"
#include "items/code/claItemCode.h"
#include "items/shape/claItemShape.h"
#include "pages/claPageArea.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A project of many pages, more than the build makes at a time, whose items share styles, link,
// feed and render pictures: built on one thread and on several, every file must be the same.
class ParallelBuildTest : public TextItemFixture
{
protected:
    static constexpr int Pages = 300;

    ParallelBuildTest()
    {
        project.Bag().SetValue(QStringLiteral("WebsiteId"), 4711);
        project.Bag().SetValue(QStringLiteral("PageUrl"), QStringLiteral("http://www.example.org"));
        App::Preferences().RenameStyleSheetsAtUpdates = false;
        auto home = AddPage(0, QString());
        home->Bag().SetValue(QStringLiteral("HasNewsFeed"), true);
        auto banner = NewArea({Styled(0)});
        project.TemplateArea.Append(banner);
        home->Area.Append(NewArea({Styled(1), Shape(1)}));
        for (int n = 2; n <= Pages; ++n) {
            auto page = AddPage(home->Id(), QStringLiteral("page%1").arg(n));
            auto area = NewArea({Styled(n), Styled(n + 1), Shape(n), Code(n)});
            if (n % 3 == 0)
                area->Bag().SetValue(QStringLiteral("TemplateArea"), banner->Id());
            page->Area.Append(area);
        }
    }
    ~ParallelBuildTest() override
    {
        App::Preferences().RenameStyleSheetsAtUpdates = true;
        claWebsiteExport::SetThreads(0);
    }

    std::shared_ptr<claPage> AddPage(int parent, const QString& name)
    {
        auto page = std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), ++lastId, parent, name);
        page->Bag().SetValue(QStringLiteral("HasSubPages"), parent == 0);
        page->Bag().SetValue(QStringLiteral("Title"), QStringLiteral("Page %1").arg(lastId));
        project.Page.Append(page);
        return page;
    }
    std::shared_ptr<claPageArea> NewArea(const QList<PageItemPtr>& items)
    {
        auto area = std::make_shared<claPageArea>(&project, std::make_shared<claDynamicVariables>(), ++lastId, QString());
        area->Bag().SetValue(QStringLiteral("Width"), 600);
        area->Bag().SetValue(QStringLiteral("Height"), 400);
        for (const PageItemPtr& added : items)
            area->Item.Append(added);
        return area;
    }
    // Texts of six looks and four link colours, so pages share some styles and bring new ones;
    // every fifth is a picture, every second a feed entry.
    PageItemPtr Styled(int n)
    {
        item = NewItem(QStringLiteral("Text %1 with a link & more\rsecond line\rthird <line>").arg(n));
        item->Bag().SetValue(QStringLiteral("AddToRssFeed"), n % 2 == 0);
        item->Bag().SetValue(QStringLiteral("FeedEntryTitle"), QStringLiteral("Entry %1").arg(n));
        item->Bag().SetValue(QStringLiteral("LinkColor"), QColor::fromHsv((n % 4) * 90, 255, 160));
        item->Bag().SetValue(QStringLiteral("Top"), 10 * (n % 7));
        Bold(0, 4);
        Colour(5, 7, QColor::fromHsv((n % 6) * 60, 200, 200));
        Link(15, 19, QStringLiteral("3\t1\thttp://example.org/%1?a=1&b=2").arg(n % 4));
        TextType(30, 40, n % 2 == 0 ? claStyle::TypeListDisc : 2);
        if (n % 5 == 0) {
            item->Bag().SetValue(QStringLiteral("RenderAsPicture"), true);
            item->Bag().SetValue(QStringLiteral("Width"), 200 + n % 3);
            item->Bag().SetValue(QStringLiteral("Height"), 60);
        }
        return item;
    }
    PageItemPtr Shape(int n)
    {
        auto shape = claPageItem::New<claItemShape>(&project, std::make_shared<claDynamicVariables>());
        shape->Bag().SetValue(QStringLiteral("Left"), 300);
        shape->Bag().SetValue(QStringLiteral("Width"), 40 + n % 4);
        shape->Bag().SetValue(QStringLiteral("Height"), 30);
        return shape;
    }
    PageItemPtr Code(int n)
    {
        auto code = claPageItem::New<claItemCode>(&project, std::make_shared<claDynamicVariables>());
        code->Bag().SetValue(QStringLiteral("Top"), 300);
        code->Bag().SetValue(QStringLiteral("Code"), QStringLiteral("<p>Code %1</p>").arg(n % 3));
        return code;
    }

    // Every file of the site built with threads, by its path inside the site; the publish
    // info file without its dates, which are the clock's.
    QHash<QString, QByteArray> Built(int threads)
    {
        claWebsiteExport::SetThreads(threads);
        const QString site = folder.filePath(QStringLiteral("site%1").arg(threads));
        EXPECT_TRUE(claWebsiteExport::Export(project, site, false, QStringLiteral("Site"))) << errors.Shown.toStdString();
        QHash<QString, QByteArray> files;
        QDirIterator walk(site, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString path = walk.next();
            QByteArray bytes = ReadBytes(path);
            if (path.endsWith(QStringLiteral("pavlune_info.txt")))
                bytes = QString::fromUtf8(bytes).remove(QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"))).toUtf8();
            files.insert(path.mid(site.size()), bytes);
        }
        return files;
    }

    PreferencesGuard preferences;
    QTemporaryDir folder;
    BuildErrorRecorder errors;
    int lastId = 0;
};

TEST_F(ParallelBuildTest, EveryFileOfABuildOnSeveralThreadsIsTheSameAsOnOne)
{
    const QHash<QString, QByteArray> one = Built(1);
    const QHash<QString, QByteArray> several = Built(4);
    ASSERT_GT(one.size(), Pages);
    EXPECT_EQ(QStringList(several.keys()).size(), QStringList(one.keys()).size());
    for (auto file = one.cbegin(); file != one.cend(); ++file)
        EXPECT_TRUE(several.value(file.key()) == file.value()) << file.key().toStdString();
    EXPECT_TRUE(one.value(QStringLiteral("/page%1.htm").arg(Pages)).contains("font_style_"));
}

// An opened project keeps its texts unread: a build reads each for itself and lets it go
// again, and writes the same files as when the texts are read. A feed page reads the texts of
// its sub pages for good meanwhile, and those stay read.
TEST_F(ParallelBuildTest, TextsStillUnreadAfterAnOpenBuildTheSameFilesAndStayWhole)
{
    const QHash<QString, QByteArray> read = Built(4);
    QList<std::shared_ptr<claItemText>> texts;
    QStringList stored;
    for (const auto& page : project.Page) {
        for (const PageAreaPtr& area : page->Area) {
            for (const PageItemPtr& each : area->Item) {
                if (auto text = std::dynamic_pointer_cast<claItemText>(each)) {
                    text->CallSave();
                    stored << text->Bag().StringValue(claItemText::KeyText);
                    text->CallLoad();
                    texts << text;
                }
            }
        }
    }
    ASSERT_FALSE(texts.isEmpty());
    folder.remove();
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    const QHash<QString, QByteArray> unread = Built(4);
    EXPECT_EQ(unread.size(), read.size());
    for (auto file = read.cbegin(); file != read.cend(); ++file)
        EXPECT_TRUE(unread.value(file.key()) == file.value()) << file.key().toStdString();
    for (qsizetype k = 0; k < texts.size(); ++k) {
        texts[k]->CallSave();
        EXPECT_EQ(texts[k]->Bag().StringValue(claItemText::KeyText), stored[k]);
    }
}

} // namespace
