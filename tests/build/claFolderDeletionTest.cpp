/*
 * Checks that a deletion object has removed a folder with everything in it by the time Wait
 * returns or, without a Wait, by the time its destructor returns. One test fills a tree, puts a
 * file beside it and looks at the disk afterwards. The other waits on a null path and on a path
 * that does not exist.
 */
#include "build/claFolderDeletion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A tree of folders and files under folder, some hidden.
void MakeTree(const QString& folder)
{
    // mkpath makes the parents too: the two paths give five folders, with 200 files in each of the
    // two deepest.
    for (const QString& sub : {QStringLiteral("a/b/c"), QStringLiteral(".hidden/d")}) {
        const QString path = folder + QLatin1Char('/') + sub;
        ASSERT_TRUE(QDir().mkpath(path));
        for (int i = 0; i < 200; ++i) {
            QFile file(path + QStringLiteral("/page%1.htm").arg(i));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<p>a page</p>");
        }
    }
}

}

TEST(FolderDeletionTest, TheWholeFolderIsGoneOnceWaitedForOrDestroyed)
{
    for (const bool waited : {true, false}) {
        SCOPED_TRACE(waited ? "waited for" : "destroyed");
        QTemporaryDir site;
        const QString folder = site.filePath(QStringLiteral("website_preview_1234567"));
        MakeTree(folder);
        QFile beside(site.filePath(QStringLiteral("beside.txt")));
        ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
        beside.close();
        {
            // The inner block ends this object's life before the checks below it, so when waited
            // is false the destructor alone must have finished the work.
            claFolderDeletion deletion(folder);
            if (waited) {
                deletion.Wait();
                EXPECT_FALSE(QFileInfo::exists(folder));
            }
        }
        EXPECT_FALSE(QFileInfo::exists(folder));
        EXPECT_TRUE(QFileInfo::exists(beside.fileName()));
    }
}

// A document's first preview has no last one to delete: its wait must still end.
TEST(FolderDeletionTest, WaitingForNoFolderReturns)
{
    QTemporaryDir site;
    for (const QString& folder : {QString(), site.filePath(QStringLiteral("missing"))}) {
        SCOPED_TRACE(folder.toStdString());
        claFolderDeletion deletion(folder);
        EXPECT_NO_THROW(deletion.Wait());
    }
}
