/*
 * Checks a website build against a real temporary folder: the folders and files it makes, the
 * relative addresses it gives between them, its escaping of text, the output files of a page tree
 * and the sharing of work between threads. Many tests ask a build the same thing before and after
 * the disk, the preferences or the build itself changed, because a build remembers answers. The
 * fixture for a lone build is extended by one that holds a project with pages, whose files are
 * asked through claSitePages. The thread tests have a fixture of their own, run for several pairs
 * of thread count and work count.
 */
#include "build/claCreateWebsite.h"

#include "BuildTestSupport.h"
#include "build/claSitePages.h"
#include "services/App.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "platform/NilObjectException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Gives each test a new temporary folder and a build without a project over a site folder inside
// it. The order of the members counts: mBuild's initialiser calls Site(), which reads mFolder, so
// mFolder has to be declared first. Destruction runs the other way round, so the build is gone
// before its folder is removed.
class CreateWebsiteTest : public testing::Test
{
protected:
    // Joins a path and makes nothing on the disk; the folder comes into being when mBuild is
    // constructed.
    QString Site() const { return mFolder.filePath(QStringLiteral("site")); }
    QString InSite(const QString& relative) const { return Site() + QLatin1Char('/') + relative; }

    PreferencesGuard mPreferences;
    QTemporaryDir mFolder;
    claCreateWebsite mBuild{nullptr, Site(), false};
};

}

// No method of mBuild has to run before the first check, because its constructor makes the folder.
// An empty path makes the constructor throw, so no build exists without a folder.
TEST_F(CreateWebsiteTest, MakesTheSiteFolderAndRefusesNone)
{
    EXPECT_TRUE(QFileInfo(Site()).isDir());
    EXPECT_EQ(mBuild.GetProjectFolder(), Site());
    EXPECT_THROW(claCreateWebsite(nullptr, QString(), false), NilObjectException);
    EXPECT_EQ(mBuild.Error.Count(), 0);
}

// The counter is raised before it is returned, so the first number of a new build is 1, not 0.
TEST_F(CreateWebsiteTest, CountsObjectsFromOne)
{
    EXPECT_EQ(mBuild.ObjectCounterIncrese(), 1);
    EXPECT_EQ(mBuild.ObjectCounterIncrese(), 2);
    EXPECT_EQ(mBuild.ObjectCounterIncrese(), 3);
}

TEST_F(CreateWebsiteTest, AnErrorAddedAgainAfterTheListWasEmptiedIsShownOnce)
{
    const QString error = QStringLiteral("A page failed.");
    mBuild.AddError(error);
    mBuild.AddError(error);
    EXPECT_EQ(mBuild.Error.Items(), QList<QString>({error}));
    // Emptying the list must also make the build forget which messages it has shown. If that
    // record outlived the list, the next two calls would add nothing and the list would stay
    // empty.
    mBuild.Error.Clear();
    mBuild.AddError(error);
    mBuild.AddError(error);
    EXPECT_EQ(mBuild.Error.Items(), QList<QString>({error}));
}

TEST_F(CreateWebsiteTest, SupportAndMediaFoldersFollowThePreferencesAtFirstUse)
{
    App::Preferences().SupportFolderName = QStringLiteral("files");
    EXPECT_EQ(mBuild.GetSupportFolder(), InSite(QStringLiteral("files")));
    // The name was fixed by the first call, so this change comes too late for this build.
    // Otherwise pages written before and after it would point to different support folders.
    App::Preferences().SupportFolderName = QStringLiteral("other");
    EXPECT_EQ(mBuild.GetSupportFolder(), InSite(QStringLiteral("files")));
    // Must stand before the call below, since asking for the media folder is what makes it.
    EXPECT_FALSE(QFileInfo::exists(InSite(QStringLiteral("media"))));
    EXPECT_EQ(mBuild.GetMediaFolder(), InSite(QStringLiteral("media")));
    EXPECT_TRUE(QFileInfo(InSite(QStringLiteral("files"))).isDir());
    EXPECT_TRUE(QFileInfo(InSite(QStringLiteral("media"))).isDir());
}

TEST_F(CreateWebsiteTest, ABadFolderNameFromThePreferencesIsAnErrorAndStaysInTheSite)
{
    // The message is compared word for word below, so its English text has to be loaded first.
    LoadEnglish();
    App::Preferences().MediaFolderName = QStringLiteral("../../elsewhere");
    // A refused name is replaced by the default "media", so the caller still gets a folder it can
    // use and the build can go on.
    EXPECT_EQ(mBuild.GetMediaFolder(), InSite(QStringLiteral("media")));
    ASSERT_EQ(mBuild.Error.Count(), 1);
    // Error counts from one when called with an index: with a count of 1, the sole message is
    // Error(1).
    EXPECT_EQ(mBuild.Error(1), QStringLiteral("\"../../elsewhere\" cannot be a file or folder name of the website (it is "
                                              "empty, \".\" or \"..\", or holds \"/\", \"\\\" or control characters). "
                                              "Nothing was written under this name; please rename it."));
    EXPECT_FALSE(QFileInfo::exists(mFolder.filePath(QStringLiteral("elsewhere"))));
}

TEST_F(CreateWebsiteTest, SavedFolderIsMadeOnceWithMode755)
{
    const QString saved = mBuild.GetSavedFolder();
    EXPECT_EQ(saved, InSite(QStringLiteral("support/saved")));
    // Mode 755 spelt out in Qt's flags: 7 is read, write and enter for the owner, each 5 is read
    // and enter for the group and for others.
    const auto mode755 = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                       | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // The mask adds the two write flags that 755 leaves out, so a folder that is too open fails
    // the comparison. It also drops the flags Qt reports for the current user, which would
    // otherwise make the values differ.
    const auto mask = mode755 | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(saved) & mask, mode755);
    // Narrows the folder to 700 by hand. If the second call set the mode again, the last check
    // would find 755.
    QFile::setPermissions(saved, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(mBuild.GetSavedFolder(), saved);
    EXPECT_EQ(QFile::permissions(saved) & mask, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The files every page shares are written at the first page that asks: nothing is written
// over what stands there already, a link included, and nothing is written twice in a build.
TEST_F(CreateWebsiteTest, ASharedFileIsWrittenOnceABuildAndNeverOverWhatStandsThere)
{
    const QString support = mBuild.GetSupportFolder();
    ASSERT_TRUE(QDir().mkpath(support + QStringLiteral("/folder")));
    QFile kept(support + QStringLiteral("/kept.js"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly) && kept.write("kept") == 4);
    kept.close();
    // The link's target is not created, so the link dangles. QFileInfo::exists() follows links and
    // says false for it, so a test for existence alone would take the place for free and write
    // through the link to outside.js.
    ASSERT_TRUE(QFile::link(mFolder.filePath(QStringLiteral("outside.js")), support + QStringLiteral("/link.js")));
    for (const char* name : {"kept.js", "folder", "link.js", "new.js"}) {
        const QString path = support + QLatin1Char('/') + QLatin1String(name);
        int writes = 0;
        // Writes nothing itself, so only the build's own record can keep a second write away.
        for (int k = 0; k < 2; ++k)
            mBuild.WriteOnce(path, [&] { ++writes; });
        // For new.js the first call runs the writer and the second does not, giving 1. The other
        // three names are taken before the first call, giving 0.
        EXPECT_EQ(writes, QLatin1String(name) == QLatin1String("new.js") ? 1 : 0) << name;
    }
    EXPECT_EQ(ReadBytes(support + QStringLiteral("/kept.js")), "kept");
    EXPECT_FALSE(QFileInfo::exists(mFolder.filePath(QStringLiteral("outside.js"))));
}

TEST_F(CreateWebsiteTest, PathToFile)
{
    // These folders have to exist, because a target that is a folder on the disk gets a closing
    // slash: "support/saved" becomes "support/saved/".
    for (const char* folder : {"news", "media", "support/saved", "News/Old"})
        ASSERT_TRUE(QDir().mkpath(InSite(QString::fromLatin1(folder))));
    // Shared leading folders are dropped and each folder left on the starting side becomes "../":
    // from News/Old/a.htm to support/style.css nothing is shared, which gives two. Names are
    // compared without regard to case, but the result keeps the target's spelling, as in 2009.HTM.
    // A page that links to its own folder gets an empty path.
    const struct {
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"index.htm", "media/logo.png", "media/logo.png"},
        {"news/2009.htm", "index.htm", "../index.htm"},
        {"news/2009.htm", "news/2010.htm", "2010.htm"},
        {"news/2009.htm", "media/logo.png", "../media/logo.png"},
        {"News/Old/a.htm", "support/style.css", "../../support/style.css"},
        {"", "support/saved", "support/saved/"},
        {"index.htm", "support/saved", "support/saved/"},
        {"index.htm", "index.htm", "index.htm"},
        {"news/2009.htm", "NEWS/2009.HTM", "2009.HTM"},
        {"NEWS/a.htm", "news/b.htm", "b.htm"},
        {"news/2009.htm", "news", ""},
    };
    for (const auto& c : cases) {
        // An empty start stands for the site folder itself. Paths then begin inside that folder,
        // as they do for a page lying directly in it.
        const QString from = c.from[0] ? InSite(QString::fromLatin1(c.from)) : Site();
        EXPECT_EQ(mBuild.GetPathToFile(from, InSite(QString::fromLatin1(c.to))).toStdString(), c.expected)
            << c.from << " -> " << c.to;
    }
    // With either side empty there is no path to give, and the answer is empty rather than an
    // error.
    EXPECT_EQ(mBuild.GetPathToFile(QString(), InSite(QStringLiteral("index.htm"))), QString());
    EXPECT_EQ(mBuild.GetPathToFile(InSite(QStringLiteral("index.htm")), QString()), QString());
}

// A build asks the disk once whether something stands where a link leads; a folder it makes there
// afterwards (an alias page copying a folder) is linked as a folder from then on.
TEST_F(CreateWebsiteTest, AFolderTheBuildMakesWhereNothingStoodIsLinkedAsAFolder)
{
    const QString from = InSite(QStringLiteral("index.htm"));
    const QString copied = InSite(QStringLiteral("copied"));
    // Nothing stands there yet, so the path gets no closing slash. The build remembers this, and
    // the next call has to correct it.
    EXPECT_EQ(mBuild.GetPathToFile(from, copied), QStringLiteral("copied"));
    // More than a question: it makes the folder if the place is free, and returns whether a real
    // folder stands there afterwards.
    ASSERT_TRUE(mBuild.IsRealFolder(copied));
    EXPECT_EQ(mBuild.GetPathToFile(from, copied), QStringLiteral("copied/"));
    EXPECT_EQ(mBuild.GetPathToFile(from, copied + QStringLiteral("/a.htm")), QStringLiteral("copied/a.htm"));
}

// A picture the build generates is linked as the file it writes there, without asking the disk,
// which holds it only once the build's writers have run (here a folder left in its place).
TEST_F(CreateWebsiteTest, AGeneratedFileIsLinkedAsAFileWhateverTheDiskHoldsInItsPlace)
{
    const QString media = InSite(QStringLiteral("media"));
    ASSERT_TRUE(QDir().mkpath(media + QStringLiteral("/shape.png")));
    // With writes kept back, the picture is not on the disk when its path is asked. Going by the
    // disk, the build would find the folder made above and answer "media/shape.png/".
    mBuild.GeneratedFiles.KeepWrites(true);
    const QString name = mBuild.GeneratedFiles.Write(media, QStringLiteral("shape.png"), "A");
    EXPECT_EQ(mBuild.GetPathToFile(InSite(QStringLiteral("index.htm")), media + QLatin1Char('/') + name),
              QStringLiteral("media/shape.png"));
}

// Pages of one folder ask for the same addresses; each gets the address a build asked only
// that once gives, also where a page's own name stands in the other path's place.
TEST_F(CreateWebsiteTest, AnAddressFromAWrittenFileIsTheSameWhicheverFileOfItsFolderAskedFirst)
{
    ASSERT_TRUE(QDir().mkpath(InSite(QStringLiteral("news"))));
    // The order of the rows matters, because mBuild carries what it remembers from one row to the
    // next. An address kept for a whole folder fits each page in it only if it does not depend on
    // the page's own name; the rows that use a.htm or b.htm as a folder try exactly that.
    const struct {
        const char* from;
        const char* to;
    } asked[] = {
        {"news/a.htm", "support/style.css"}, {"news/b.htm", "support/style.css"}, {"news/a.htm", "news/a.htm"},
        {"news/b.htm", "news/a.htm"},        {"news/a.htm", "news/A.HTM/x.png"}, {"news/b.htm", "news/a.htm/x.png"},
        {"news/a.htm", "news/a.htm/x.png"},  {"news/b.htm", "news/b.htm/x.png"}, {"news/a.htm", "news/b.htm/x.png"},
        {"news/b.htm", "index.htm"},         {"news/a.htm", "index.htm"},        {"news/a.htm", "copied"},
    };
    // Neither page is put on the disk; the build knows them as files from these notes alone. Both
    // builds get the same notes, so they differ only in what they were asked before.
    const auto written = [this](claCreateWebsite& build) {
        for (const char* file : {"news/a.htm", "news/b.htm"})
            build.NoteWrittenFile(InSite(QString::fromLatin1(file)));
    };
    written(mBuild);
    for (const auto& a : asked) {
        const QString from = InSite(QString::fromLatin1(a.from));
        const QString to = InSite(QString::fromLatin1(a.to));
        // A new build for each row has nothing remembered, so its answer is the measure for
        // mBuild's.
        claCreateWebsite alone(nullptr, Site(), false);
        written(alone);
        EXPECT_EQ(mBuild.GetAddressToFile(from, to), alone.GetAddressToFile(from, to)) << a.from << " -> " << a.to;
    }
    // A folder the build makes where an address led to none is linked as a folder from then on.
    const QString copied = InSite(QStringLiteral("copied"));
    // Made after the loop, so that the builds compared there still found nothing at this place.
    // The address was asked from a.htm and is now asked from b.htm, so the correction has to reach
    // the whole folder.
    ASSERT_TRUE(mBuild.IsRealFolder(copied));
    EXPECT_EQ(mBuild.GetAddressToFile(InSite(QStringLiteral("news/b.htm")), copied), QStringLiteral("../copied/"));
}

// An address from what the build did not write, a folder say, is worked out from its own place
// each time it is asked, never taken for one from a page beside it.
TEST_F(CreateWebsiteTest, AnAddressFromAFolderIsNeverTheOneFromAPageBesideIt)
{
    ASSERT_TRUE(QDir().mkpath(InSite(QStringLiteral("news"))));
    const QString page = InSite(QStringLiteral("index.htm"));
    const QString about = InSite(QStringLiteral("about.htm"));
    // The page is noted and the folder "news" is not, though both lie directly in the site. Seen
    // from the page, about.htm is beside it; seen from the folder, which counts as a place to
    // start inside, it is one level up.
    mBuild.NoteWrittenFile(page);
    EXPECT_EQ(mBuild.GetAddressToFile(page, about), QStringLiteral("about.htm"));
    for (int asked = 1; asked <= 2; ++asked)
        EXPECT_EQ(mBuild.GetAddressToFile(InSite(QStringLiteral("news")), about), QStringLiteral("../about.htm")) << asked;
}

// A folder is made where nothing stands, taken where one stands, and refused where a file or a
// link stands, whatever the link leads to.
TEST_F(CreateWebsiteTest, AFolderIsMadeOrTakenButNeverPutInPlaceOfAFileOrALink)
{
    ASSERT_TRUE(QDir().mkpath(InSite(QStringLiteral("there"))));
    // The temporary QFile closes at the end of the statement and leaves an empty file behind.
    ASSERT_TRUE(QFile(InSite(QStringLiteral("file"))).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(InSite(QStringLiteral("there")), InSite(QStringLiteral("to_folder"))));
    // "gone" is not created, so this link leads nowhere.
    ASSERT_TRUE(QFile::link(InSite(QStringLiteral("gone")), InSite(QStringLiteral("dangling"))));
    // In the last row the parent is missing: one level is made, not a whole path, so the answer is
    // false and nothing appears.
    const struct {
        const char* place;
        bool folder;
    } cases[] = {{"new", true}, {"there", true}, {"file", false}, {"to_folder", false}, {"dangling", false},
                 {"no_parent/new", false}};
    for (const auto& c : cases) {
        const QString place = InSite(QString::fromLatin1(c.place));
        EXPECT_EQ(mBuild.IsRealFolder(place), c.folder) << c.place;
        // isDir() follows links and is true for to_folder, so links have to be ruled out
        // separately.
        EXPECT_EQ(QFileInfo(place).isDir() && !QFileInfo(place).isSymLink(), c.folder) << c.place;
    }
    EXPECT_TRUE(QFileInfo(InSite(QStringLiteral("file"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(InSite(QStringLiteral("gone"))));
}

// A folder the build makes changes the addresses that found none in its place, whichever way
// their path was spelt; one made elsewhere changes none.
TEST_F(CreateWebsiteTest, AFolderTheBuildMakesChangesTheAddressesThatFoundNoneThere)
{
    const QString page = InSite(QStringLiteral("news/a.htm"));
    ASSERT_TRUE(QDir().mkpath(InSite(QStringLiteral("news"))));
    mBuild.NoteWrittenFile(page);
    // "news/../later" is the same place as "later". The folder is made below under the short
    // spelling, so what is remembered must be matched by place, not by the text of the path.
    EXPECT_EQ(mBuild.GetAddressToFile(page, InSite(QStringLiteral("news/../later"))), QStringLiteral("../later"));
    EXPECT_EQ(mBuild.GetAddressToFile(page, InSite(QStringLiteral("other"))), QStringLiteral("../other"));
    // Control step: a folder made elsewhere must leave the remembered address as it is.
    ASSERT_TRUE(mBuild.IsRealFolder(InSite(QStringLiteral("gallery"))));
    EXPECT_EQ(mBuild.GetAddressToFile(page, InSite(QStringLiteral("news/../later"))), QStringLiteral("../later"));
    ASSERT_TRUE(mBuild.IsRealFolder(InSite(QStringLiteral("later"))));
    EXPECT_EQ(mBuild.GetAddressToFile(page, InSite(QStringLiteral("news/../later"))), QStringLiteral("../later/"));
    EXPECT_EQ(mBuild.GetAddressToFile(page, InSite(QStringLiteral("other"))), QStringLiteral("../other"));
}

TEST_F(CreateWebsiteTest, AddressesAreEncodedPerSegmentAndThePathStaysPlain)
{
    ASSERT_TRUE(QDir().mkpath(InSite(QStringLiteral("a b#1"))));
    const QString from = InSite(QStringLiteral("a b#1/x?.htm"));
    const QString to = InSite(QStringLiteral("m\u00e9dia 50%/f#2 ~x.png"));
    // Each name is encoded as UTF-8 bytes: "é" gives %C3%A9, a space %20, "%" itself %25 and "#"
    // %23. The slashes between names stay, or the address would become one long name; "~" and "."
    // stay as well.
    EXPECT_EQ(mBuild.GetAddressToFile(from, to), QStringLiteral("../m%C3%A9dia%2050%25/f%232%20~x.png"));
    EXPECT_EQ(mBuild.GetPathToFile(from, to), QStringLiteral("../m\u00e9dia 50%/f#2 ~x.png"));
    EXPECT_EQ(mBuild.GetAddressToFile(to, from), QStringLiteral("../a%20b%231/x%3F.htm"));
}

TEST_F(CreateWebsiteTest, Escapes)
{
    // Each "&" is escaped, even one that already begins an entity, so "&amp;" turns into
    // "&amp;amp;". A string must therefore pass through here once. The apostrophe is left as it
    // is.
    EXPECT_EQ(mBuild.GetHtmlString(QStringLiteral("a < b & \"c\" > &amp; 'd'")),
              QStringLiteral("a &lt; b &amp; &quot;c&quot; &gt; &amp;amp; 'd'"));
    // A carriage return becomes the two characters "\n", while a real line feed stays. Backslash,
    // double quote and "$" get a backslash, since PHP would otherwise end the double-quoted string
    // or read "$e" as a variable.
    EXPECT_EQ(mBuild.GetPhpArgumentString(QStringLiteral("a\rb\\c\"d$e\nf")), QStringLiteral("a\\nb\\\\c\\\"d\\$e\nf"));
}

namespace {

// A page tree of every kind of page, in a project of its own.
class FileOfPageTest : public CreateWebsiteTest
{
protected:
    // Arguments are id, parent id, name and whether the page has sub-pages. Page 1 is the root.
    // Pages 8 and 10 name a parent 99 that does not exist, page 9 hangs below page 10, and pages
    // 11 and 12 are each other's parent. Pages 13, 14 and 16 have names that cannot be used on the
    // disk. The members are initialised before this body runs, so mPagesBuild was constructed
    // while the project was still empty.
    FileOfPageTest()
    {
        Add(1, 0, "", true);
        Add(2, 1, "about", false);
        Add(3, 1, "news", true);
        Add(4, 3, "2009", false);
        Add(5, 3, "paper.pdf", false)->Bag().SetValue(QStringLiteral("Alias"), QStringLiteral("/elsewhere/paper.pdf"));
        Add(6, 3, "archive", true);
        Add(7, 6, "old", false);
        Add(8, 99, "orphan", false);
        Add(9, 10, "lost", true);
        Add(11, 12, "loop", true);
        Add(12, 11, "back", true);
        Add(13, 1, "../x", false);
        Add(14, 1, "a/b", true);
        Add(15, 14, "inside", false);
        Add(16, 1, "..", true);
        Add(17, 16, "deeper", false);
        mProject.Page.Append(std::make_shared<claPage>(&mProject, std::make_shared<claDynamicVariables>(), 10, 99,
                                                      QStringLiteral("gone_folder")));
        mProject.GetPage(10)->Bag().SetValue(QStringLiteral("HasSubPages"), true);
    }
    // The project and the caller share the page, so a test can go on setting values in its bag
    // after it was added. HasSubPages decides the form of the file: "news" with it is
    // news/index.htm, "about" without it is about.htm.
    std::shared_ptr<claPage> Add(int32_t id, int32_t parent, const char* name, bool folder)
    {
        auto page = std::make_shared<claPage>(&mProject, std::make_shared<claDynamicVariables>(), id, parent,
                                              QString::fromUtf8(name));
        page->Bag().SetValue(QStringLiteral("HasSubPages"), folder);
        mProject.Page.Append(page);
        return page;
    }
    QString FileOf(int32_t id)
    {
        const QString file = claSitePages::Of(mPagesBuild).GetFileOfPage(mProject.GetPage(id));
        return file.isEmpty() ? QStringLiteral("(none)") : QDir(Site()).relativeFilePath(file);
    }

    // Declared before the build, which holds its address, and so destroyed after it.
    claProject mProject;
    claCreateWebsite mPagesBuild{&mProject, Site(), false};
};

}

TEST_F(FileOfPageTest, OutputFilesOfThePageTree)
{
    LoadEnglish();
    // Page 7 goes up through 6 and 3 to the root, which gives news/archive/old.htm. Where the
    // parents do not lead to the root, as for 8, 9 and 11, the folders on the way are dropped and
    // the page lands directly in the site. Pages 15 and 17 have good names but get no file,
    // because their parent's folder is refused. Page 5, which has an Alias, keeps its name without
    // a suffix.
    const struct {
        int32_t id;
        const char* file;
    } cases[] = {
        {1, "index.htm"}, {2, "about.htm"}, {3, "news/index.htm"}, {4, "news/2009.htm"}, {5, "news/paper.pdf"},
        {6, "news/archive/index.htm"}, {7, "news/archive/old.htm"}, {8, "orphan.htm"}, {9, "lost/index.htm"},
        {11, "loop/index.htm"}, {13, "(none)"}, {15, "(none)"}, {17, "(none)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileOf(c.id).toStdString(), c.file) << c.id;
    // Asking for a file also makes the folders it lies in, though the file itself is not written
    // here.
    EXPECT_TRUE(QFileInfo(InSite(QStringLiteral("news/archive"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(InSite(QStringLiteral("about"))));
    EXPECT_EQ(claSitePages::Of(mPagesBuild).GetFileOfPage(nullptr), QString());

    const QString bad = QStringLiteral("\"%1\" cannot be a file or folder name of the website (it is empty, \".\" or \"..\", "
                                       "or holds \"/\", \"\\\" or control characters). Nothing was written under this "
                                       "name; please rename it.");
    // The messages come in the order of the cases: 13, 15, 17. For page 13 the name is checked
    // with its suffix, hence "../x.htm"; for 15 and 17 it is the parent's folder name.
    EXPECT_EQ(mPagesBuild.Error.Items(), QList<QString>({bad.arg(QStringLiteral("../x.htm")), bad.arg(QStringLiteral("a/b")),
                                                         bad.arg(QStringLiteral(".."))}));
    FileOf(13);
    EXPECT_EQ(mPagesBuild.Error.Count(), 3) << "asking again adds no second message";
    EXPECT_EQ(QDir(mFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"site"}));
}

TEST_F(FileOfPageTest, SuffixAndIndexNameComeFromThePreferences)
{
    // Set after mPagesBuild was constructed, so both names must be read when a file is asked, not
    // in the constructor.
    App::Preferences().CodeFileSuffix = QStringLiteral("php");
    App::Preferences().CodeFileIndexName = QStringLiteral("default");
    const struct {
        int32_t id;
        const char* file;
    } cases[] = {{1, "default.php"}, {2, "about.php"}, {3, "news/default.php"}, {4, "news/2009.php"}, {5, "news/paper.pdf"}};
    for (const auto& c : cases)
        EXPECT_EQ(FileOf(c.id).toStdString(), c.file) << c.id;
}

TEST_F(FileOfPageTest, ABadSuffixGivesNoFile)
{
    // The suffix becomes part of the file name, and its slashes would make a path out of "about".
    // The finished name is checked, so this is refused like a bad page name.
    App::Preferences().CodeFileSuffix = QStringLiteral("htm/../../../x");
    EXPECT_EQ(FileOf(2), QStringLiteral("(none)"));
    EXPECT_EQ(mPagesBuild.Error.Count(), 1);
}

TEST_F(FileOfPageTest, AMissingKeyGivesNoFile)
{
    // The name given to the constructor is kept in the bag under this key. Without it the page
    // gets no file, rather than one made of the suffix alone.
    mProject.GetPage(2)->Bag().Remove(QStringLiteral("Name"));
    EXPECT_EQ(FileOf(2), QStringLiteral("(none)"));
}

namespace {

struct ThreadsCase
{
    int32_t Threads;
    qsizetype Count;
};

// TestWithParam already derives from testing::Test, so this fixture repeats the two members it
// needs instead of deriving from CreateWebsiteTest as well.
class OnThreadsTest : public testing::TestWithParam<ThreadsCase>
{
protected:
    std::unique_ptr<claCreateWebsite> Build()
    {
        auto build = std::make_unique<claCreateWebsite>(nullptr, mFolder.filePath(QStringLiteral("site")), false);
        build->Threads = GetParam().Threads;
        return build;
    }

    PreferencesGuard mPreferences;
    QTemporaryDir mFolder;
};

// Only work that another thread shares.
class OnThreadsFailureTest : public OnThreadsTest
{
};

}

TEST_P(OnThreadsTest, DoesEveryIndexOnce)
{
    const std::unique_ptr<claCreateWebsite> build = Build();
    const qsizetype count = GetParam().Count;
    // Atomic, so that the count stays exact if two threads wrongly do the same index at once. With
    // a count of 0 the vector is empty and the work must not be called at all.
    std::vector<std::atomic<int>> done(count);
    build->OnThreads(count, [&](qsizetype k) { ++done[k]; });
    for (qsizetype k = 0; k < count; ++k)
        ASSERT_EQ(done[k], 1) << k;
}

// The work runs in the caller's frame: nothing may still run once a failure reaches the caller,
// whichever thread failed. The other threads wait in their work until the failure, then go on.
TEST_P(OnThreadsFailureTest, ThrowsAFailureOnOnlyOnceEveryThreadStopped)
{
    const qsizetype count = GetParam().Count;
    for (const bool callerFails : {true, false}) {
        SCOPED_TRACE(callerFails ? "the calling thread fails" : "another thread fails");
        const std::unique_ptr<claCreateWebsite> build = Build();
        QThread* const caller = QThread::currentThread();
        std::atomic<bool> thrown = false;
        std::atomic<int> running = 0;
        const auto work = [&](qsizetype) {
            // True on the threads meant to fail: the caller in the first round, the others in the
            // second.
            if ((QThread::currentThread() == caller) == callerFails) {
                // Several threads may arrive here, but exchange() lets just one throw; the rest
                // return as if their work were done. Setting the flag before the throw also
                // releases the waiting threads.
                if (!thrown.exchange(true))
                    throw std::runtime_error("failed");
                return;
            }
            ++running;
            // Ends the wait after ten seconds if no thread comes to fail, so the test reports a
            // failure instead of hanging.
            const QDeadlineTimer patience(10000);
            while (!thrown && !patience.hasExpired())
                QThread::yieldCurrentThread();
            // Keeps the thread inside its work a little longer after the failure. If OnThreads
            // passed the failure on without waiting, the caller would find running above 0.
            QThread::msleep(2);
            --running;
        };
        try {
            build->OnThreads(count, work);
            ADD_FAILURE() << "No failure came through.";
        } catch (const std::runtime_error& failure) {
            EXPECT_STREQ(failure.what(), "failed");
            EXPECT_EQ(running, 0);
        }
    }
}

// Covers no work at all, work on a single thread, and more threads than work, such as 16 threads
// for 3 indexes.
INSTANTIATE_TEST_SUITE_P(ThreadsAndCounts, OnThreadsTest,
                         testing::Values(ThreadsCase{1, 0}, ThreadsCase{1, 7}, ThreadsCase{4, 0}, ThreadsCase{4, 1},
                                         ThreadsCase{4, 1000}, ThreadsCase{16, 3}));
// Starts at two threads and two indexes, since with one of either no second thread would have work
// to fail or wait in.
INSTANTIATE_TEST_SUITE_P(ThreadsAndCounts, OnThreadsFailureTest,
                         testing::Values(ThreadsCase{2, 2}, ThreadsCase{4, 1000}, ThreadsCase{16, 3}));
