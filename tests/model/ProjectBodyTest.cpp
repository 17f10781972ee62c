/*
 * Saves whole projects to bytes in memory, loads them again and duplicates them, checking that
 * nothing needed is lost and nothing is shared by mistake. The fixture builds one project in which
 * four of five media entries are in use; Saved turns it into a body, and LoadBody reads a body
 * back in the order the stream demands. Saving also clears unused media from the project being
 * saved, so the tests look at the source as well as at the result.
 */
#include "services/App.h"
#include "media/claMedia.h"
#include "model/claProject.h"
#include "pages/claItemNotSupported.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "parts/claFont.h"
#include "parts/claFontTemplates.h"
#include "platform/BinaryStream.h"
#include "platform/LoadError.h"
#include "support/MediaEntries.h"

#include "support/StoredBytes.h"

#include <gtest/gtest.h>

namespace {

DynPtr NewBag()
{
    return std::make_shared<claDynamicVariables>();
}

// Reads a body as the file opener does: the information block, then the rest into a new project.
std::unique_ptr<claProject> LoadBody(const QByteArray& body)
{
    // The stream works on a buffer it can change, so it gets a copy and the caller's bytes stay
    // comparable.
    QByteArray copy = body;
    BinaryStream stream(&copy);
    // The first block is stored with its length in front, so it can be skipped without being
    // understood.
    stream.ReadBytes(stream.ReadInt32());
    const QString information = stream.ReadPString();
    auto project = std::make_unique<claProject>();
    // Load does not read the information text; it expects the stream to stand just behind it, so
    // the caller stores the text.
    project->Information = information;
    project->Load(stream);
    // Loading has to use up exactly what saving wrote; left-over bytes would mean the two disagree
    // about the layout.
    EXPECT_TRUE(stream.AtEnd());
    return project;
}

// A project with a page tree, template page and area, items, a font template and media.
class ProjectBodyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Entry 2 is referred to by nothing below, which makes it the one that saving and
        // duplicating must leave behind.
        AddMediaEntries(*project.Media, {{1, "favicon"}, {2, "unused"}, {3, "area"}, {4, "template"}, {5, "item"}});
        project.Information = QStringLiteral("A design");
        project.Bag().SetValue(QStringLiteral("FavIconId"), 1);
        project.Bag().SetValue(QStringLiteral("PageUrl"), QStringLiteral("http://example.org"));
        auto start = AddPage(project.Page, 1, 0, QString());
        start->Bag().SetValue(QStringLiteral("HasSubPages"), true);
        auto about = AddPage(project.Page, 2, 1, QStringLiteral("about"));
        // Pages, areas and template parts draw on one series of ids. They use 1 to 5 here, which
        // later makes 6 the next id.
        auto area = AddArea(*about, 3);
        // Just the picture id is set, not the picture switch; the entry must count as used all the
        // same.
        area->Bag().SetValue(QStringLiteral("BackgroundImage"), 3);
        auto item = claPageItem::New<claItemNotSupported>(&project, NewBag());
        item->Bag().SetValue(QStringLiteral("Type"), QStringLiteral("Video"));
        item->Bag().SetValue(QStringLiteral("BackgroundImage"), 5);
        area->Item.Append(item);
        auto templatePage = AddPage(project.TemplatePage, 4, 0, QStringLiteral("Layout"));
        templatePage->Bag().SetValue(QStringLiteral("BackgroundImage"), 4);
        auto templateArea = std::make_shared<claPageArea>(&project, NewBag(), 5, QStringLiteral("Header"));
        project.TemplateArea.Append(templateArea);
        project.FontTemplates->AddFont(std::make_shared<claFont>(NewBag(), QString(), &project, true), QStringLiteral("Title"));
    }

    std::shared_ptr<claPage> AddPage(OneBasedList<std::shared_ptr<claPage>>& list, int32_t id, int32_t parent, const QString& name)
    {
        // Each page gets a bag of its own, so setting a value on one cannot change another.
        auto page = std::make_shared<claPage>(&project, NewBag(), id, parent, name);
        list.Append(page);
        return page;
    }

    std::shared_ptr<claPageArea> AddArea(claPage& page, int32_t id)
    {
        auto area = std::make_shared<claPageArea>(&project, NewBag(), id, QString());
        page.Area.Append(area);
        return area;
    }

    // Pages, areas and items are created with a plain pointer to this project, so it has to stay
    // in place for as long as they are used.
    claProject project;
};

}

TEST(ProjectBodyNewTest, BodyOfANewProject)
{
    claProject project;
    auto start = std::make_shared<claPage>(&project, NewBag(), project.GetId(), 0, QString());
    start->Bag().SetValue(QStringLiteral("HasSubPages"), true);
    project.Page.Append(start);
    const QByteArray body = Saved(project);
    // The layout in order: an empty information block, an empty text as one zero byte, the
    // project's bag, the page count with its page, zero counts for the two template lists, the
    // font templates, and a zero count for media.
    const QByteArray expected = Int32(0) + QByteArray(1, '\0') + Saved(project.Bag()) + Int32(1) + Saved(*start) + Int32(0)
        + Int32(0) + Saved(*project.FontTemplates) + Int32(0);
    EXPECT_EQ(body, expected);
    EXPECT_EQ(project.Bag().Count(), 8);
}

TEST(ProjectBodyNewTest, EmptyCountsKeepTheDefaults)
{
    claProject source;
    // A body may lack a value that a new project has; reading it after loading must still give an
    // empty text.
    source.Bag().Remove(QStringLiteral("GoogleAnalytics"));
    auto loaded = LoadBody(Saved(source));
    EXPECT_EQ(loaded->Page.Count(), 0);
    EXPECT_EQ(loaded->TemplatePage.Count(), 0);
    EXPECT_EQ(loaded->TemplateArea.Count(), 0);
    EXPECT_EQ(loaded->Bag().StringValue(QStringLiteral("GoogleAnalytics")), QString());
    // The stored id has to replace the one the new project was created with.
    EXPECT_EQ(loaded->Bag().IntegerValue(QStringLiteral("WebsiteId")), source.Bag().IntegerValue(QStringLiteral("WebsiteId")));
}

TEST_F(ProjectBodyTest, RoundTripDropsUnusedMedia)
{
    const QByteArray body = Saved(project);
    // Saving has already removed the unused entry from the source project, not merely left it out
    // of the bytes. A missing entry reads as empty data.
    EXPECT_EQ(project.Media->GetMedia(2), QByteArray());
    EXPECT_EQ(project.Media->GetMedia(5), QByteArray("item"));

    auto loaded = LoadBody(body);
    EXPECT_EQ(loaded->Information, QStringLiteral("A design"));
    ASSERT_EQ(loaded->Page.Count(), 2);
    EXPECT_EQ(loaded->Page(2)->Bag().StringValue(QStringLiteral("Name")), QStringLiteral("about"));
    ASSERT_EQ(loaded->Page(2)->Area.Count(), 1);
    const PageItemPtr item = loaded->Page(2)->Area(1)->Item(1);
    EXPECT_EQ(item->Bag().StringValue(QStringLiteral("Type")), QStringLiteral("Video"));
    EXPECT_EQ(loaded->TemplatePage(1)->Id(), 4);
    EXPECT_EQ(loaded->TemplateArea(1)->Bag().StringValue(QStringLiteral("Name")), QStringLiteral("Header"));
    EXPECT_EQ(loaded->FontTemplates->FontName.at(1), QStringLiteral("Title"));
    EXPECT_EQ(loaded->Media->GetMedia(1), QByteArray("favicon"));
    EXPECT_EQ(loaded->Media->GetMedia(2), QByteArray());
    EXPECT_EQ(loaded->Media->GetMedia(4), QByteArray("template"));
    EXPECT_EQ(loaded->GetId(), 6);
    // Saving the loaded project again must give identical bytes, which also covers values not
    // compared one by one above.
    EXPECT_EQ(Saved(*loaded), body);
}

TEST_F(ProjectBodyTest, DamagedBodyRaisesLoadError)
{
    const QByteArray body = Saved(project);
    QByteArray info = body;
    BinaryStream stream(&info);
    stream.ReadBytes(stream.ReadInt32());
    stream.ReadPString();
    const int64_t start = stream.Position();
    // The body is cut at each length short of the full one, and each cut must raise LoadError. The
    // project is new each time, so a half-finished load cannot affect the next.
    for (int64_t length = start; length < body.size(); ++length) {
        QByteArray cut = body.left(length);
        BinaryStream reader(&cut);
        reader.SetPosition(start);
        claProject loaded;
        EXPECT_THROW(loaded.Load(reader), LoadError) << "cut at " << length;
    }
    // A valid bag is followed by a page count of about a billion with no pages behind it. Loading
    // must end in LoadError, however large the count.
    QByteArray huge = Saved(project.Bag()) + Int32(0x40000000);
    BinaryStream reader(&huge);
    claProject loaded;
    EXPECT_THROW(loaded.Load(reader), LoadError);
}

TEST_F(ProjectBodyTest, DuplicateSharesNothingMutable)
{
    // Without a second argument the copy gets a media library of its own.
    auto copy = project.Duplicate(*project.Media);
    EXPECT_EQ(copy->GetId(), project.GetId());
    EXPECT_EQ(copy->Information, project.Information);
    EXPECT_EQ(copy->Bag().IntegerValue(QStringLiteral("WebsiteId")), project.Bag().IntegerValue(QStringLiteral("WebsiteId")));
    EXPECT_EQ(copy->Bag().StringValue(QStringLiteral("PageUrl")), QStringLiteral("http://example.org"));
    ASSERT_EQ(copy->Page.Count(), 2);
    EXPECT_EQ(copy->Page(2)->Bag().IntegerValue(QStringLiteral("Parent")), 1);
    EXPECT_EQ(copy->Page(2)->Area(1)->Id(), 3);
    EXPECT_EQ(copy->TemplateArea(1)->Bag().StringValue(QStringLiteral("Name")), QStringLiteral("Header"));
    EXPECT_NE(copy->Media, project.Media);
    EXPECT_NE(copy->FontTemplates, project.FontTemplates);
    // The copied parts must point to the copy. A Base still naming the source would tie them to a
    // project that may be gone first.
    EXPECT_EQ(copy->FontTemplates->Base, copy.get());
    EXPECT_EQ(copy->Page(2)->Base, copy.get());
    EXPECT_EQ(copy->Page(2)->Area(1)->Item(1)->Base, copy.get());

    // Entries are numbered in the order met: page areas, items, template areas, template pages, favicon.
    EXPECT_EQ(copy->Page(2)->Area(1)->Bag().IntegerValue(QStringLiteral("BackgroundImage")), 1);
    EXPECT_EQ(copy->Media->GetMedia(1), QByteArray("area"));
    EXPECT_EQ(copy->Page(2)->Area(1)->Item(1)->Bag().IntegerValue(QStringLiteral("BackgroundImage")), 2);
    EXPECT_EQ(copy->TemplatePage(1)->Bag().IntegerValue(QStringLiteral("BackgroundImage")), 3);
    EXPECT_EQ(copy->Bag().IntegerValue(QStringLiteral("FavIconId")), 4);
    EXPECT_EQ(copy->Media->GetMedia(4), QByteArray("favicon"));
    // Four entries are in use, so there is no fifth: the unused one was not carried over.
    EXPECT_EQ(copy->Media->GetMedia(5), QByteArray());

    // The copy is now changed at several depths, from the project's bag down to an item and a
    // template area, and the source is then read to show that none of it got through.
    copy->Bag().SetValue(QStringLiteral("PageUrl"), QStringLiteral("changed"));
    copy->Page(2)->Area(1)->Item(1)->Bag().SetValue(QStringLiteral("Left"), 77);
    copy->Page.RemoveAt(2);
    copy->TemplateArea(1)->Bag().SetValue(QStringLiteral("Width"), 5);
    EXPECT_EQ(project.Bag().StringValue(QStringLiteral("PageUrl")), QStringLiteral("http://example.org"));
    EXPECT_EQ(project.Page.Count(), 2);
    EXPECT_EQ(project.Page(2)->Area(1)->Item(1)->Bag().IntegerValue(QStringLiteral("Left")), 0);
    EXPECT_EQ(project.TemplateArea(1)->Bag().IntegerValue(QStringLiteral("Width")), 0);
}

TEST_F(ProjectBodyTest, DuplicateIntoALibraryHoldingTheSameEntriesKeepsTheIds)
{
    auto shared = std::make_shared<claMedia>();
    // Ids 1, 3 and 5 hold the same content as in the source, but 4 holds something else and 2 is
    // free.
    AddMediaEntries(*shared, {{1, "favicon"}, {3, "area"}, {4, "other content"}, {5, "item"}});
    auto copy = project.Duplicate(*project.Media, shared);
    EXPECT_EQ(copy->Media, shared);
    EXPECT_EQ(copy->Bag().IntegerValue(QStringLiteral("FavIconId")), 1);
    EXPECT_EQ(copy->Page(2)->Area(1)->Bag().IntegerValue(QStringLiteral("BackgroundImage")), 3);
    EXPECT_EQ(copy->Page(2)->Area(1)->Item(1)->Bag().IntegerValue(QStringLiteral("BackgroundImage")), 5);
    // Since 4 is taken by different content, the template picture is added under the free id 2 and
    // the copied page is changed to refer to it.
    EXPECT_EQ(copy->TemplatePage(1)->Bag().IntegerValue(QStringLiteral("BackgroundImage")), 2);
}
