/*
 * Builds small projects into a temporary site folder and checks that the build reports an error
 * instead of writing where it must not: through links, over another page's file, under hidden
 * names or onto a full disk. The fixture supplies a start page with Id 1; a test adds pages and
 * alias pages, puts obstacles on disk, calls Build, then reads the site, the files around it and
 * the recorded errors. Refusals are per page, so several tests also check that pages without
 * trouble are still written.
 */
#include "build/claWebsiteExport.h"

#include "BuildErrorRecorder.h"
#include "BuildTestSupport.h"
#include "build/claCreateWebsite.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageAlias.h"
#include "pages/claPageArea.h"
#include "pages/claPageItem.h"
#include "support/FullDisk.h"
#include "support/Languages.h"
#include "support/MediaEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// A project built into a site folder; beside the site lie files the build must never touch.
class BuildSafetyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadEnglish();
        // With renaming off, the style sheet can be read back as support/global_style.css. The
        // preferences outlive a single test, so TearDown turns it on again.
        App::Preferences().RenameStyleSheetsAtUpdates = false;
        Page(1, 0, QString(), true)->Bag().SetValue(QStringLiteral("Title"), QStringLiteral("Home"));
    }
    void TearDown() override { App::Preferences().RenameStyleSheetsAtUpdates = true; }

    QString Site() const { return mFolder.filePath(QStringLiteral("site")); }
    QString InSite(const QString& relative) const { return Site() + QLatin1Char('/') + relative; }
    QString Beside(const QString& name) const { return mFolder.filePath(name); }

    // Appends a page and returns it, so a caller can set more values before the build. The parent
    // Id is not checked here, which lets tests add orphans.
    std::shared_ptr<claPage> Page(int32_t id, int32_t parent, const QString& name, bool folder = false)
    {
        auto page = std::make_shared<claPage>(&mProject, std::make_shared<claDynamicVariables>(), id, parent, name);
        page->Bag().SetValue(QStringLiteral("HasSubPages"), folder);
        page->Bag().SetValue(QStringLiteral("Title"), name);
        mProject.Page.Append(page);
        return page;
    }
    // An alias page is a page under the start page whose Alias value names a file or folder
    // elsewhere; the build copies that source to the page's place in the site.
    void Alias(int32_t id, const QString& name, const QString& item)
    {
        Page(id, 1, name)->Bag().SetValue(QStringLiteral("Alias"), claPageAlias::Make(item, QString()));
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Export answers null when the build ended with errors, while an exception passes through to
    // the caller. The messages are then in mErrors.Shown.
    bool Build(bool preview = false) { return claWebsiteExport::Export(mProject, Site(), preview, QString()) != nullptr; }
    // Every entry below the site that is a link.
    QStringList LinksInSite() const
    {
        QStringList links;
        // On Unix, QDir::System brings in links whose target is missing. The iterator is not told
        // to follow links, so a linked folder is listed but not entered.
        QDirIterator it(Site(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            if (QFileInfo(it.next()).isSymLink())
                links << it.filePath();
        return links;
    }

    PreferencesGuard mPreferences;
    QTemporaryDir mFolder;
    QTemporaryDir mOutside;
    claProject mProject;
    // Declared last, so it is destroyed first and takes its presenter away before the project and
    // the folders go.
    BuildErrorRecorder mErrors;
};

}

TEST_F(BuildSafetyTest, ABuildOntoAFullDiskFailsNamingTheFileAndThePage)
{
    // Qt's own texts are German too then, its "Unknown error" among them.
    for (const char* language : {"English", "German"}) {
        SCOPED_TRACE(language);
        LoadLanguage(QLatin1String(language));
        const int answer = RunOnFullDisk(64, [this] {
            const bool built = Build();
            const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
            // The character 1 stands in for the file path, which the test does not know in full.
            // The text before that mark must open the error list, followed by the site folder and
            // a slash; the system's reason may stand anywhere in the list.
            const QString named = Multilingual::GetString(QStringLiteral("BuildErrorPageWrite"),
                                                          Multilingual::GetString(QStringLiteral("ProjectListPageNameStartPage")),
                                                          QStringLiteral("\x01"), reason);
            return !built && mErrors.Shown.startsWith(QStringLiteral("1. ") + named.section(u'\x01', 0, 0) + Site() + u'/')
                    && mErrors.Shown.contains(reason)
                ? 0
                : 1;
        });
        EXPECT_EQ(answer, 0);
    }
}

// The build writes the files of some pages while it makes the next ones: every page's failed
// write is still reported, in page order.
TEST_F(BuildSafetyTest, ALargeBuildOntoAFullDiskNamesEveryPageInOrder)
{
    constexpr int Pages = 300;
    for (int id = 2; id <= Pages; ++id)
        Page(id, 1, QStringLiteral("page%1").arg(id));
    const int answer = RunOnFullDisk(64, [this] {
        if (Build())
            return 1;
        qsizetype previous = -1;
        for (int id = 2; id <= Pages; ++id) {
            const qsizetype at = mErrors.Shown.indexOf(InSite(QStringLiteral("page%1.htm").arg(id)));
            // A missing page gives -1 and a page out of order a smaller position, so one
            // comparison catches both. The file ending keeps page2.htm from matching page20.htm.
            if (at <= previous)
                return 2;
            previous = at;
        }
        return 0;
    });
    EXPECT_EQ(answer, 0);
}

namespace {

// An item whose export fails as no build error does.
class FailingItem : public claPageItem
{
protected:
    void Event_Construct() override { Type = QStringLiteral("Shape"); }
    PageItemPtr Event_Duplicate(claProject* project, claMedia*, claMedia*) override
    {
        return New<FailingItem>(project, Bag().Duplicate());
    }
    void Event_Export(claHtmlFile&, claCreateWebsite&, int32_t, int32_t, int32_t, int32_t) override
    {
        // The build does not turn this exception into an entry of the error list; the test expects
        // it to leave Export as it is.
        throw std::runtime_error("export failed");
    }
};

}

// A build that stops midway has written the pages made before whole, and leaves no file of a
// page it did not finish.
TEST_F(BuildSafetyTest, ABuildThatStopsMidwayLeavesWholePagesAndNoEmptyOnes)
{
    constexpr int Pages = 300;
    constexpr int Failing = 280;
    for (int id = 2; id <= Pages; ++id)
        Page(id, 1, QStringLiteral("page%1").arg(id));
    auto area = std::make_shared<claPageArea>(&mProject, std::make_shared<claDynamicVariables>(), Pages + 1, QString());
    area->Item.Append(claPageItem::New<FailingItem>(&mProject, std::make_shared<claDynamicVariables>()));
    // Pages were appended in Id order from 1, so entry 280 is the page with Id 280.
    mProject.Page(Failing)->Area.Append(area);
    EXPECT_THROW(Build(), std::runtime_error);
    // A page before the failing one may be missing, but if its file exists it must have its
    // beginning. Page 2 below has to exist, so the loop cannot pass on a site without pages.
    for (int id = 2; id < Failing; ++id) {
        const QString page = InSite(QStringLiteral("page%1.htm").arg(id));
        if (QFileInfo::exists(page))
            EXPECT_TRUE(ReadBytes(page).startsWith("<!DOCTYPE")) << page.toStdString();
    }
    EXPECT_TRUE(ReadBytes(InSite(QStringLiteral("page2.htm"))).startsWith("<!DOCTYPE"));
    EXPECT_FALSE(QFileInfo::exists(InSite(QStringLiteral("page%1.htm").arg(Failing))));
}

TEST_F(BuildSafetyTest, AnAliasFolderBringsNoLinkIntoTheSite)
{
    Write(Beside("victim.txt"), "keep");
    const QString docs = mOutside.filePath("docs");
    Write(docs + "/a.txt", "A");
    Write(docs + "/.hidden.txt", "secret");
    // Relative links that, recreated inside the site, would lead out of it.
    ASSERT_TRUE(QFile::link("../../victim.txt", docs + "/evil.htm"));
    // Resolved from site/docs, two steps up is the folder that holds the site, so the links would
    // reach victim.txt and created.txt beside it. The second target does not exist, and writing
    // through that link would create it.
    ASSERT_TRUE(QFile::link("../../created.txt", docs + "/created.htm"));
    Alias(2, "docs", docs);
    // A folder page of the same name then writes into that folder.
    Page(3, 1, "docs", true);
    // The files docs/evil.htm and docs/created.htm have the very names of the two links, so a
    // copied link would be written through here.
    Page(4, 3, "evil");
    Page(5, 3, "created");
    for (const bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "preview" : "build");
        EXPECT_FALSE(Build(preview));
        EXPECT_EQ(ReadBytes(Beside("victim.txt")), QByteArray("keep"));
        EXPECT_FALSE(QFileInfo::exists(Beside("created.txt")));
        EXPECT_EQ(LinksInSite(), QStringList());
        EXPECT_EQ(ReadBytes(InSite("docs/a.txt")), QByteArray("A"));
        EXPECT_FALSE(QFileInfo::exists(InSite("docs/.hidden.txt")));
        EXPECT_TRUE(ReadBytes(InSite("docs/evil.htm")).startsWith("<!DOCTYPE"));
        const QString skipped = QStringLiteral("\"%1\" in the folder of the alias page \"docs\" is a link or not a plain "
                                               "file or folder. It was not copied into the website.");
        EXPECT_TRUE(mErrors.Shown.contains(skipped.arg(docs + "/evil.htm"))) << mErrors.Shown.toStdString();
        EXPECT_TRUE(mErrors.Shown.contains(skipped.arg(docs + "/created.htm"))) << mErrors.Shown.toStdString();
    }
}

TEST_F(BuildSafetyTest, ALinkAlreadyInTheSiteIsNeverWrittenThrough)
{
    Write(Beside("victim.txt"), "keep");
    QDir().mkpath(Site());
    ASSERT_TRUE(QFile::link(Beside("victim.txt"), InSite("about.htm")));
    // A link to nothing: a plain existence check would call news.htm free, and opening it for
    // writing would create created.txt outside the site.
    ASSERT_TRUE(QFile::link(Beside("created.txt"), InSite("news.htm")));
    ASSERT_TRUE(QFile::link(mOutside.path(), InSite("folder")));
    Page(2, 1, "about");
    Page(3, 1, "news");
    Page(4, 1, "folder", true);
    Page(5, 4, "inside");
    EXPECT_FALSE(Build(true));
    EXPECT_EQ(ReadBytes(Beside("victim.txt")), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo::exists(Beside("created.txt")));
    EXPECT_EQ(QDir(mOutside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    for (const char* file : {"about.htm", "news.htm"})
        EXPECT_TRUE(mErrors.Shown.contains(QStringLiteral("The file \"%1\" would lie outside the website folder").arg(InSite(file))))
            << mErrors.Shown.toStdString();
    EXPECT_TRUE(mErrors.Shown.contains(QStringLiteral("The folder \"%1\" could not be made inside the website").arg(InSite("folder"))))
        << mErrors.Shown.toStdString();
}

// Whatever stands at a page's file and is no plain file refuses the page before it is made, so
// the style sheet holds nothing of it: a folder or a link there before the build, or a folder an
// alias page copied there after the build first read the page's folder.
TEST_F(BuildSafetyTest, APageWhoseFileIsTakenIsRefusedBeforeItIsMade)
{
    const QString about = QStringLiteral("docs/about.htm");
    const std::function<void()> obstacles[] = {
        [&] { ASSERT_TRUE(QDir().mkpath(InSite(about))); },
        [&] {
            // The link's target is a plain file within the site, so this case shows that a link is
            // refused for being a link, not only for leading outside.
            Write(InSite(QStringLiteral("docs/other.htm")), "other");
            ASSERT_TRUE(QFile::link(InSite(QStringLiteral("docs/other.htm")), InSite(about)));
        },
        [&] {
            ASSERT_TRUE(QDir().mkpath(mOutside.filePath(QStringLiteral("docs/about.htm"))));
            Alias(2, QStringLiteral("docs"), mOutside.filePath(QStringLiteral("docs")));
        },
    };
    for (size_t k = 0; k < std::size(obstacles); ++k) {
        SCOPED_TRACE(k);
        mProject.Page.Clear();
        QDir(Site()).removeRecursively();
        Page(1, 0, QString(), true);
        Page(3, 1, QStringLiteral("docs"), true);
        // The order matters: in the third case the alias page enters the list after the docs
        // folder page and before the about page, so its copy is in place when that page's turn
        // comes.
        obstacles[k]();
        // Only this page pads its content by 77 pixels.
        Page(4, 3, QStringLiteral("about"))->Bag().SetValue(claPage::MarginTopKey, 77);
        // The recorder replaces its text only when a build reports errors, so the list of the
        // previous round has to be cleared by hand.
        mErrors.Shown.clear();
        EXPECT_FALSE(Build());
        EXPECT_TRUE(mErrors.Shown.contains(InSite(about))) << mErrors.Shown.toStdString();
        EXPECT_TRUE(ReadBytes(InSite(QStringLiteral("docs/index.htm"))).startsWith("<!DOCTYPE"));
        // The page's margin would show up in the shared style sheet as 77px if the page had been
        // made before it was refused.
        EXPECT_FALSE(ReadBytes(InSite(QStringLiteral("support/global_style.css"))).contains("77px"));
    }
}

namespace {

struct RefusedAlias
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from row to row.
    const char* name;
    // Makes the alias source below the folder and answers its path.
    std::function<QString(const QString& folder)> make;
    const char* message;
};

class RefusedAliasSource : public BuildSafetyTest, public testing::WithParamInterface<RefusedAlias>
{
};

QString Made(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("secret");
    return path;
}

TEST_P(RefusedAliasSource, IsABuildErrorNamingThePage)
{
    const QString source = GetParam().make(mOutside.path());
    Alias(2, "paper.pdf", source);
    EXPECT_FALSE(Build());
    EXPECT_FALSE(QFileInfo::exists(InSite("paper.pdf")));
    EXPECT_EQ(mErrors.Shown, QStringLiteral("1. ") + QString::fromUtf8(GetParam().message).arg(source) + "\n");
}

const char* const kRefused = "The alias page \"paper.pdf\" stands for \"%1\", which is hidden or not a plain file or "
                             "folder. It was not copied into the website.";

INSTANTIATE_TEST_SUITE_P(
    Sources, RefusedAliasSource,
    testing::Values(
        RefusedAlias{"HiddenFile", [](const QString& folder) { return Made(folder + "/.paper.pdf"); }, kRefused},
        RefusedAlias{"InAHiddenFolder", [](const QString& folder) { return Made(folder + "/.keys/paper.pdf"); }, kRefused},
        RefusedAlias{"HiddenFolder",
                     [](const QString& folder) { return QFileInfo(Made(folder + "/.ssh/id")).path(); }, kRefused},
        RefusedAlias{"NamedPipe",
                     [](const QString& folder) {
                         // A named pipe exists but is neither a plain file nor a folder, and is
                         // expected to be reported as not found. Opening one to read waits for a
                         // writer, so a build that tried to copy it could hang.
                         const QString pipe = folder + "/paper.pdf";
                         mkfifo(QFile::encodeName(pipe).constData(), 0600);
                         return pipe;
                     },
                     "The file or folder of the alias page \"paper.pdf\" cannot be found. Choose it again in the "
                     "page's properties."}),
    [](const testing::TestParamInfo<RefusedAlias>& info) { return std::string(info.param.name); });

}

namespace {

class CollidingPages;

// Pages added after the start page (Id 1, "Home"); the first one's file must survive.
struct Collision
{
    const char* name;
    std::function<void(CollidingPages&)> add;
    const char* file;
    const char* kept;
    const char* message;
};

// The using lines make the fixture's protected helpers public, since the rows' lambdas are not
// members of the class.
class CollidingPages : public BuildSafetyTest, public testing::WithParamInterface<Collision>
{
public:
    using BuildSafetyTest::Alias;
    using BuildSafetyTest::Page;
    using BuildSafetyTest::Write;
    QTemporaryDir& Outside() { return mOutside; }
};

TEST_P(CollidingPages, GiveABuildErrorAndOverwriteNothing)
{
    GetParam().add(*this);
    EXPECT_FALSE(Build());
    EXPECT_TRUE(ReadBytes(InSite(GetParam().file)).contains(GetParam().kept)) << GetParam().file;
    EXPECT_TRUE(mErrors.Shown.contains(QString::fromUtf8(GetParam().message).arg(InSite(GetParam().file))))
        << mErrors.Shown.toStdString();
}

// In each row two pages claim one path. A folder page writes an index.htm in its folder, so
// "lost", whose parent 99 does not exist, ends up at the site root and meets the start page's
// file.
INSTANTIATE_TEST_SUITE_P(
    Names, CollidingPages,
    testing::Values(
        Collision{"TopLevelPageNamedLikeTheIndex", [](CollidingPages& t) { t.Page(2, 1, "index"); }, "index.htm",
                  "<title>Home</title>", "The pages \"Start page\" and \"index.htm\" would both be written to \"%1\""},
        Collision{"DuplicateSiblings",
                  [](CollidingPages& t) {
                      t.Page(2, 1, "about")->Bag().SetValue(QStringLiteral("Title"), QStringLiteral("First"));
                      t.Page(3, 1, "about");
                  },
                  "about.htm", "<title>First</title>", "The pages \"about.htm\" and \"about.htm\" would both be written to \"%1\"; the second one was not written."},
        Collision{"AliasBeforeAPage",
                  [](CollidingPages& t) {
                      const QString file = t.Outside().filePath("about.htm");
                      t.Write(file, "ALIAS");
                      t.Alias(2, "about.htm", file);
                      t.Page(3, 1, "about");
                  },
                  "about.htm", "ALIAS", "The pages \"about.htm\" and \"about.htm\" would both be written to \"%1\""},
        Collision{"FeedOnAPageFile",
                  [](CollidingPages& t) {
                      const QString file = t.Outside().filePath("news.xml");
                      t.Write(file, "ALIAS");
                      t.Alias(2, "news.xml", file);
                      // A page with a news feed also writes an xml file beside its htm file, here
                      // news.xml, which the alias has already taken.
                      t.Page(3, 1, "news")->Bag().SetValue(QStringLiteral("HasNewsFeed"), true);
                  },
                  "news.xml", "ALIAS", "The pages \"news.xml\" and \"news.htm\" would both be written to \"%1\""},
        Collision{"OrphanedFolderPage", [](CollidingPages& t) { t.Page(2, 99, "lost", true); }, "index.htm",
                  "<title>Home</title>", "The pages \"Start page\" and \"lost\" would both be written to \"%1\""},
        Collision{"SecondPageWithParentZero",
                  [](CollidingPages& t) {
                      t.Page(2, 1, "top")->Bag().SetValue(QStringLiteral("Title"), QStringLiteral("First"));
                      // Parent 0 is the start page's own parent, yet this page is not the start
                      // page; its file goes to the site root, where a child of page 1 already has
                      // top.htm.
                      t.Page(3, 0, "top");
                  },
                  "top.htm", "<title>First</title>", "The pages \"top.htm\" and \"top.htm\" would both be written to \"%1\""}),
    [](const testing::TestParamInfo<Collision>& info) { return std::string(info.param.name); });

}

TEST_F(BuildSafetyTest, AFolderThatCannotBeMadeIsABuildErrorNamingThePage)
{
    Write(InSite("news"), "a file stands here");
    Page(2, 1, "news", true);
    Page(3, 2, "2009");
    // Common file systems limit a name to 255 bytes, so a folder name of 300 letters cannot be
    // made.
    const QString tooLong(300, QLatin1Char('n'));
    Page(4, 1, tooLong, true);
    Page(5, 4, "inside");
    EXPECT_FALSE(Build());
    EXPECT_EQ(ReadBytes(InSite("news")), QByteArray("a file stands here"));
    const QString error = QStringLiteral("The folder \"%1\" could not be made inside the website (a file or link stands "
                                         "there, or the name is too long), so the page \"%2\" was not written.");
    // A page below a blocked folder is reported with the folder that failed: "2009" is listed
    // under news and "inside" under the long name.
    for (const auto& [folder, page] : {std::pair{QStringLiteral("news"), QStringLiteral("news")},
                                       {QStringLiteral("news"), QStringLiteral("2009")},
                                       {tooLong, tooLong}, {tooLong, QStringLiteral("inside")}})
        EXPECT_TRUE(mErrors.Shown.contains(error.arg(InSite(folder), page))) << page.toStdString();
    EXPECT_TRUE(QFileInfo::exists(InSite("index.htm")));
}

TEST_F(BuildSafetyTest, AFilePageNamedToBeHiddenIsABuildError)
{
    Page(2, 1, QString());
    // The ending .htm is added to the name, so a single dot gives ..htm, which is hidden on Unix
    // because it starts with a dot.
    Page(3, 1, ".");
    EXPECT_FALSE(Build());
    EXPECT_FALSE(QFileInfo::exists(InSite(".htm")));
    EXPECT_FALSE(QFileInfo::exists(InSite("..htm")));
    EXPECT_TRUE(mErrors.Shown.contains("\".htm\" would be a hidden file or folder of the website")) << mErrors.Shown.toStdString();
    EXPECT_TRUE(mErrors.Shown.contains("\"..htm\" would be a hidden file or folder of the website"));
}

TEST_F(BuildSafetyTest, ADeepPageTreeBuildsInTimeLinearInItsPages)
{
    // Each level a folder page holding the next; the old walk took about 48 s for 400 levels.
    constexpr int Levels = 400;
    // Level n gets Id n + 1 and parent n, so level 1 hangs under the start page. Only the last
    // level is no folder, which makes it the file p400.htm inside p399.
    for (int level = 1; level <= Levels; ++level)
        Page(level + 1, level, QStringLiteral("p%1").arg(level), level < Levels);
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(Build(true)) << mErrors.Shown.toStdString();
    EXPECT_LT(timer.elapsed(), 10000);
    QString deepest = Site();
    for (int level = 1; level < Levels; ++level)
        deepest += QStringLiteral("/p%1").arg(level);
    EXPECT_TRUE(QFileInfo::exists(deepest + QStringLiteral("/p%1.htm").arg(Levels)));
}

TEST_F(BuildSafetyTest, ATreeDeeperThanPathsCanReachReportsEachPageOnceInLinearTime)
{
    // Long folder names reach the path limit after a few levels; every page below is reported,
    // and each is found without walking and trying the tree above again.
    constexpr int Levels = 3000;
    // With its level number a name has 201 to 204 letters, which a limit of 255 still allows, so
    // it is the whole path that grows too long. At 4096 bytes, as on Linux, that happens after
    // about twenty levels.
    const QString name(200, QLatin1Char('d'));
    for (int level = 1; level <= Levels; ++level)
        Page(level + 1, level, name + QString::number(level), true);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(Build(true));
    EXPECT_LT(timer.elapsed(), 10000);
    const QString deepest = name + QString::number(Levels);
    // The name is matched between its quotes, so folder paths that contain it do not count.
    EXPECT_EQ(mErrors.Shown.count(QStringLiteral("so the page \"%1\" was not written").arg(deepest)), 1);
    EXPECT_TRUE(QFileInfo::exists(InSite("index.htm")));
}

TEST_F(BuildSafetyTest, TheFaviconGoesIntoTheSiteRoot)
{
    // Media entry 1 is the one FavIconId points to below, so the build has to write it although no
    // page item uses it.
    AddMediaEntries(*mProject.Media, {{1, "icon bytes"}});
    mProject.Bag().SetValue(QStringLiteral("HasFavIcon"), true);
    mProject.Bag().SetValue(QStringLiteral("FavIconId"), 1);
    EXPECT_TRUE(Build(true)) << mErrors.Shown.toStdString();
    EXPECT_EQ(ReadBytes(InSite("file1.bin")), QByteArray("icon bytes"));
    EXPECT_FALSE(QFileInfo::exists(InSite("media/file1.bin")));
    EXPECT_EQ(mProject.ExportFavIcon, InSite("file1.bin"));
}
