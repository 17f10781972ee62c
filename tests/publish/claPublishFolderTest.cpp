#include "build/BuildTestSupport.h"
#include "build/BuildWriteError.h"
#include "build/claPublishFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Moves what stands at a path aside while it lives, then clears what the test made there and puts
// it back: the other tests of this program keep their publish folders there.
class SetAside
{
public:
    explicit SetAside(const QString& path) : mPath(path), mAside(path + QStringLiteral(".aside"))
    {
        const QFileInfo there(path);
        mMoved = (there.exists() || there.isSymLink()) && QFile::rename(path, mAside);
    }
    ~SetAside()
    {
        // A link goes as a link: clearing it as a folder would clear its target.
        if (QFileInfo(mPath).isSymLink())
            QFile::remove(mPath);
        else
            QDir(mPath).removeRecursively();
        if (mMoved)
            QFile::rename(mAside, mPath);
    }

private:
    QString mPath;
    QString mAside;
    bool mMoved = false;
};

// Where a link points: a file outside the cache folder, and a folder holding another site.
enum class Target { MissingFile, File, Folder, MissingFolder };

// Where the link stands: at the lock's path, in place of the website's cache folder, or in place
// of the Published folder that holds every website's.
enum class At { Lock, Folder, Published };

struct LinkCase
{
    const char* name;
    At at;
    Target target;
};

void PrintTo(const LinkCase& c, std::ostream* out)
{
    *out << c.name;
}

class PublishFolderLinkTest : public testing::TestWithParam<LinkCase>
{
protected:
    void SetUp() override
    {
        LoadEnglish();
        mBase = QFileInfo(claPublishFolder(kId).SiteFolder()).path();
        mPublished = std::make_unique<SetAside>(QFileInfo(mBase).path());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(QFileInfo(mBase).path()).path()));
    }
    void TearDown() override
    {
        // Cleared before the Published folder, which may hold it.
        QFile::remove(mBase);
        mPublished.reset();
    }

    // The link's target, made as the case says; its path.
    QString MakeTarget(Target target)
    {
        const QString path = mOutside.filePath(QStringLiteral("target"));
        if (target == Target::File)
            Write(path, "someone else's file");
        if (target == Target::Folder) {
            Write(path + QStringLiteral("/site/index.htm"), "another site");
            Write(path + QStringLiteral("/last/index.htm"), "its last build");
            Write(path + QStringLiteral("/93/site/index.htm"), "a site where the website's would be");
            Write(path + QStringLiteral("/93/last/index.htm"), "and its last build");
        }
        return path;
    }

    QString LinkPath(At at) const
    {
        switch (at) {
        case At::Lock: return mBase + QStringLiteral("/lock");
        case At::Folder: return mBase;
        default: return QFileInfo(mBase).path();
        }
    }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Every entry below the outside folder, with its content.
    QStringList Outside() const
    {
        QStringList entries;
        QDirIterator it(mOutside.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            entries.append(path + QLatin1Char('=') + QString::fromUtf8(ReadBytes(path)));
        }
        entries.sort();
        return entries;
    }

    static constexpr int32_t kId = 93;
    QString mBase;
    std::unique_ptr<SetAside> mPublished;
    QTemporaryDir mOutside;
};

TEST_P(PublishFolderLinkTest, IsRefusedWithItsReasonAndItsTargetIsLeftAlone)
{
    const LinkCase& c = GetParam();
    const QString target = MakeTarget(c.target);
    const QString link = LinkPath(c.at);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(link).path()));
    ASSERT_TRUE(QFile::link(target, link));
    const QStringList before = Outside();

    claPublishFolder folder(kId);
    try {
        folder.Lock();
        ADD_FAILURE() << "the link was followed";
    } catch (const BuildWriteError& error) {
        EXPECT_EQ(error.File, link);
        EXPECT_EQ(error.Reason, Multilingual::GetString(QStringLiteral("PublishErrorLink")));
    }
    EXPECT_EQ(Outside(), before);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    if (c.target == Target::File) {
        // Not locked behind our back either.
        const int handle = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(handle, 0);
        EXPECT_EQ(::flock(handle, LOCK_EX | LOCK_NB), 0);
        ::close(handle);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PublishFolderLinkTest,
                         testing::Values(LinkCase{"LockToMissingFile", At::Lock, Target::MissingFile},
                                         LinkCase{"LockToFile", At::Lock, Target::File},
                                         LinkCase{"FolderToFolder", At::Folder, Target::Folder},
                                         LinkCase{"FolderToMissingFolder", At::Folder, Target::MissingFolder},
                                         LinkCase{"PublishedToFolder", At::Published, Target::Folder},
                                         LinkCase{"PublishedToMissingFolder", At::Published, Target::MissingFolder},
                                         LinkCase{"PublishedToFile", At::Published, Target::File}),
                         [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

// A cache folder moved elsewhere and linked back, the program's own or the user's whole one,
// is common: the website's folder is made and locked in the link's target.
class PublishCacheLinkTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        LoadEnglish();
        QString linked = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        for (int up = 0; up < GetParam(); ++up)
            linked = QFileInfo(linked).path();
        mLinked = linked;
        mAside = std::make_unique<SetAside>(linked);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(linked).path()));
        ASSERT_TRUE(QFile::link(mTarget.path(), linked));
    }
    void TearDown() override { mAside.reset(); }

    QString mLinked;
    std::unique_ptr<SetAside> mAside;
    QTemporaryDir mTarget;
};

TEST_P(PublishCacheLinkTest, IsFollowed)
{
    claPublishFolder folder(93);
    EXPECT_TRUE(folder.Lock());
    const QString site = folder.SiteFolder();
    EXPECT_TRUE(site.startsWith(mLinked + QLatin1Char('/'))) << site.toStdString();
    const QString inTarget = mTarget.path() + site.mid(mLinked.size());
    EXPECT_TRUE(QFileInfo(QFileInfo(inTarget).path() + QStringLiteral("/lock")).isFile()) << inTarget.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Levels, PublishCacheLinkTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? "ProgramsCacheFolder" : "UsersCacheFolder";
                         });

}
