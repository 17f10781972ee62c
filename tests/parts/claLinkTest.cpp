/*
 * Checks how claLink turns a link record into the address and the extra attributes of an HTML
 * link. A record is a row of fields split by character 9: the kind, a flag for opening in a new
 * window, the target and, for pages, a flag asking for the news feed. GetAdress works out the
 * address relative to the page being written and also settles what GetParams returns, so it has to
 * be called first. The remaining tests cover reading and building records and marking the media
 * files in use.
 */
#include "LinkTestSupport.h"
#include "build/BuildTestSupport.h"
#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claSitePages.h"
#include "build/claStylesheetStore.h"
#include "build/claTextFile.h"
#include "parts/claLink.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A site of three pages: the start page index.html, the folder page sub/index.html with a news
// feed, and sub/deep.html, which is the page being written.
class LinkExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadEnglish();
        // The page addresses expected below end in .html, so the suffix is set before any file
        // name is worked out.
        App::Preferences().CodeFileSuffix = QStringLiteral("html");
        AddLinkPage(project, 1, 0, QStringLiteral("index"), true);
        AddLinkPage(project, 2, 1, QStringLiteral("sub"), true, true);
        AddLinkPage(project, 3, 2, QStringLiteral("deep"));
        media = UseLinkMedia(project, {7});
        media->Comments.insert(7, QStringLiteral("A \"big\" file"));
        project.Bag().SetValue(QStringLiteral("PageUrl"), QStringLiteral("http://www.example.com"));
        website = std::make_unique<claCreateWebsite>(&project, folder.path() + QStringLiteral("/site"), false);
        // Page 3 lies in the folder sub, so relative addresses start there: the start page is
        // "../index.html".
        auto text = std::make_shared<claTextFile>(claSitePages::Of(*website).GetFileOfPage(project.GetPage(3)));
        auto css = std::make_shared<claTextFile>(folder.path() + QStringLiteral("/site/style.css"));
        file = std::make_unique<claHtmlFile>(std::make_shared<claStylesheetStore>(css), text, project.GetPage(3), &project);
    }

    std::pair<QString, QString> Export(const QVariant& record)
    {
        link.Link = record;
        // The address must be asked for before the parameters, which belong to the last address
        // call.
        const QString address = link.GetAdress(*file, *website);
        return {address, link.GetParams()};
    }

    // Members are destroyed in reverse order, so the guard goes last. The website, file and link
    // use the project and must stay declared after it.
    PreferencesGuard preferences;
    QTemporaryDir folder;
    claProject project;
    std::shared_ptr<LinkMedia> media;
    std::unique_ptr<claCreateWebsite> website;
    std::unique_ptr<claHtmlFile> file;
    claLink link{&project};
};

}

TEST_F(LinkExport, RecordsGiveAddressAndParameters)
{
    const QString blank = QStringLiteral(" target=\"_blank\"");
    // A page that does not exist, or a feed asked of a page without one, gives no address. An
    // unknown kind still gets its target attribute, and an unknown media id still gets an empty
    // title, while media id 0 gives nothing. Custom addresses are escaped as plain text, so
    // "&amp;" becomes "&amp;amp;".
    const struct
    {
        QVariant record;
        QString address;
        QString params;
    } cases[] = {
        {QString(), {}, {}},
        {QVariant(int32_t(-1)), {}, {}},
        {QVariant(), {}, {}},
        {Record({"9", "1", "x"}), {}, blank},
        {Record({"0", "0", "3", "0"}), "deep.html", {}},
        {Record({"0", "0", "1", "0"}), "../index.html", {}},
        {Record({"0", "1", "2"}), "index.html", blank},
        {Record({"0", "0", "99", "0"}), {}, {}},
        {Record({"0", "0", "1", "5"}), {}, {}},
        {Record({"0", "0", "2", "1"}), "http://www.example.com/sub/index.xml", {}},
        {Record({"1", "0", "me@example.com"}), "mailto:me@example.com", {}},
        {Record({"1", "1", "a\"b@example.com"}), "mailto:a&quot;b@example.com", blank},
        {Record({"2", "1", "7"}), "../media/file7.bin", blank + " title=\"A &quot;big&quot; file\""},
        {Record({"2", "0", "0"}), {}, {}},
        {Record({"2", "0", "99"}), {}, " title=\"\""},
        {Record({"3", "0", "http://example.org/?a=1&b=<2>\"x\""}), "http://example.org/?a=1&amp;b=&lt;2&gt;&quot;x&quot;", {}},
        {Record({"3", "0", "&amp;"}), "&amp;amp;", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.toString().replace(QChar(9), '|').toStdString());
        const auto [address, params] = Export(c.record);
        EXPECT_EQ(address, c.address);
        EXPECT_EQ(params, c.params);
    }
    // Linking to a media file must also bring it into the site folder, or the address would lead
    // nowhere.
    EXPECT_TRUE(QFileInfo::exists(folder.path() + "/site/media/file7.bin"));
}

TEST_F(LinkExport, FeedWithoutPageUrlStartsAtTheRoot)
{
    project.Bag().SetValue(QStringLiteral("PageUrl"), QString());
    // The feed address is not relative to the page: without a site address in front it starts at
    // the root.
    EXPECT_EQ(Export(Record({"0", "0", "2", "1"})).first, QStringLiteral("/sub/index.xml"));
}

TEST_F(LinkExport, ParametersFollowTheLastAddress)
{
    Export(Record({"0", "1", "1", "0"}));
    // The record is replaced without asking for a new address, so the parameters are still those
    // of the record before.
    link.Link = Record({"3", "0", "x"});
    EXPECT_EQ(link.GetParams(), QStringLiteral(" target=\"_blank\""));
    EXPECT_EQ(claLink(&project).GetParams(), QString());
}

TEST(LinkRecord, UseMediaMarksOnlyMediaFileRecords)
{
    const struct
    {
        QString record;
        QList<int32_t> marked;
    } cases[] = {
        {Record({"2", "0", "15"}), {15}},
        {Record({"2", "0", ""}), {0}},
        {Record({"0", "0", "15", "0"}), {}},
        {Record({"1", "0", "15"}), {}},
        {Record({"3", "0", "15"}), {}},
        {QString(), {}},
    };
    for (const auto& c : cases) {
        // Marking media works without a project, as it needs only the record. An empty target
        // counts as id 0.
        claLink link(nullptr);
        link.Link = c.record;
        Dictionary used;
        link.UseMedia(used);
        QList<int32_t> marked;
        for (const QVariant& key : used.Keys())
            marked << key.toInt();
        EXPECT_EQ(marked, c.marked) << c.record.toStdString();
    }
}

TEST(LinkRecord, FieldsAreReadByPosition)
{
    // Positions count from 1, and a value without separators is its own first field. A missing
    // field reads as empty text, and text that is no number as 0.
    EXPECT_EQ(claLink::Field(QVariant(int32_t(-1)), 1), QStringLiteral("-1"));
    EXPECT_EQ(claLink::NumericField(QVariant(int32_t(-1)), 1), -1);
    EXPECT_EQ(claLink::Field(Record({"0", "1", "12"}), 4), QString());
    EXPECT_EQ(claLink::NumericField(Record({"x", "1", "12"}), 1), 0);
    EXPECT_EQ(claLink::NumericField(Record({"0", "1", "12"}), 3), 12);
}

TEST(LinkRecord, MakeRecordDropsSeparatorsFromTheTarget)
{
    EXPECT_EQ(claLink::MakeRecord(claLink::KindPage, true, "12", 1), Record({"0", "1", "12", "1"}));
    // Tabs and line breaks are removed from the target, since a tab inside it would shift the
    // fields that follow.
    EXPECT_EQ(claLink::MakeRecord(claLink::KindCustom, false, "http://a\t.org/\r\nx"), Record({"3", "0", "http://a.org/x"}));
}

TEST_F(LinkExport, AddressesOfNamesWithHashBlanksAndLettersResolveToTheirFiles)
{
    media = std::make_shared<LinkMedia>();
    // The %1 in the name gives way to the id 8, while the later "100%" must stay as it is.
    AddMediaEntries(*media, {{8, QByteArray("bytes")}}, QStringLiteral("my #%1 100% caf\u00e9?.bin"));
    project.Media = media;
    AddLinkPage(project, 4, 2, QStringLiteral("a #b?"));
    const QUrl page = QUrl::fromLocalFile(file->File->OutputFile);

    const QString mediaAddress = Export(Record({"2", "0", "8"})).first;
    EXPECT_EQ(mediaAddress, QStringLiteral("../media/my%20%238%20100%25%20caf%C3%A9%3F.bin"));
    // Resolves the address against the page's own file as a browser would. Left unescaped, "#"
    // would start a fragment and "?" a query, and the file would not be found.
    const QString mediaFile = page.resolved(QUrl(mediaAddress)).toLocalFile();
    EXPECT_EQ(mediaFile, folder.path() + QStringLiteral("/site/media/my #8 100% caf\u00e9?.bin"));
    EXPECT_TRUE(QFileInfo::exists(mediaFile));

    const QString pageAddress = Export(Record({"0", "0", "4", "0"})).first;
    EXPECT_EQ(pageAddress, QStringLiteral("a%20%23b%3F.html"));
    EXPECT_EQ(page.resolved(QUrl(pageAddress)).toLocalFile(),
              claSitePages::Of(*website).GetFileOfPage(project.GetPage(4)));
}
