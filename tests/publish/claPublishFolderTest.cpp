#include "build/BuildTestSupport.h"
#include "build/BuildWriteError.h"
#include "build/claPublishFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Where a link points: a file outside the cache folder, and a folder holding another site.
enum class Target { MissingFile, File, Folder, MissingFolder };

struct LinkCase
{
    const char* name;
    // The link stands at the lock's path, or in place of the website's cache folder.
    bool atLock;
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
        // A link goes first: clearing it as a folder would clear its target.
        QFile::remove(mBase);
        QDir(mBase).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(mBase).path()));
    }
    void TearDown() override
    {
        QFile::remove(mBase);
        QDir(mBase).removeRecursively();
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
        }
        return path;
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
    QTemporaryDir mOutside;
};

TEST_P(PublishFolderLinkTest, IsRefusedWithItsReasonAndItsTargetIsLeftAlone)
{
    const LinkCase& c = GetParam();
    const QString target = MakeTarget(c.target);
    const QString link = c.atLock ? mBase + QStringLiteral("/lock") : mBase;
    if (c.atLock)
        ASSERT_TRUE(QDir().mkpath(mBase));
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
                         testing::Values(LinkCase{"LockToMissingFile", true, Target::MissingFile},
                                         LinkCase{"LockToFile", true, Target::File},
                                         LinkCase{"FolderToFolder", false, Target::Folder},
                                         LinkCase{"FolderToMissingFolder", false, Target::MissingFolder}),
                         [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

}
