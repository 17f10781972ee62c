/*
 * Checks which modification dates a new build takes over from the last one. Each test writes two
 * trees, last and site, dates the last one's files, calls TakeOver on both folders and compares
 * the dates afterwards. An item that is unchanged keeps its old date, and a changed or new one
 * gets a date later than those in the last build. The parameterized tests use a file of several
 * hundred kilobytes to show that a difference is found wherever it lies.
 */
#include "BuildTestSupport.h"
#include "build/claPublishDates.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A new build beside the last one, with dates set on the last one's items.
class claPublishDatesTest : public testing::Test
{
protected:
    // With no path this ends in a slash, which the tests remove with cleanPath before they call
    // TakeOver.
    QString Last(const QString& path = QString()) const { return mFolder.filePath(QStringLiteral("last/") + path); }
    QString Site(const QString& path = QString()) const { return mFolder.filePath(QStringLiteral("site/") + path); }

    static void Write(const QString& file, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    static void Date(const QString& file, const QDateTime& date)
    {
        QFile item(file);
        // ReadWrite keeps the content, so an item can be dated after it has been written.
        ASSERT_TRUE(item.open(QIODevice::ReadWrite));
        ASSERT_TRUE(item.setFileTime(date, QFileDevice::FileModificationTime));
    }

    static QDateTime DateOf(const QString& item) { return QFileInfo(item).lastModified(); }

    QTemporaryDir mFolder;
};

TEST_F(claPublishDatesTest, UnchangedItemsKeepTheirDatesAndChangedOnesGetALaterOne)
{
    // The last build is dated an hour ahead, as a clock set back since would leave it.
    const QDateTime lastDate = QDateTime::currentDateTime().addSecs(3600);
    const QDateTime older = QDateTime::currentDateTime().addDays(-3);
    Write(Last(QStringLiteral("same.htm")), "<p>same</p>");
    Write(Last(QStringLiteral("folder/changed.htm")), "<p>before</p>");
    Write(Last(QStringLiteral("gone.htm")), "gone");
    Date(Last(QStringLiteral("same.htm")), older);
    Date(Last(QStringLiteral("folder/changed.htm")), older);
    // The newest date in the last build belongs to a file the new build no longer has, and it must
    // still count.
    Date(Last(QStringLiteral("gone.htm")), lastDate);
    Write(Site(QStringLiteral("same.htm")), "<p>same</p>");
    // As long as the old text, 13 bytes, so the size alone does not show the change.
    Write(Site(QStringLiteral("folder/changed.htm")), "<p>after!</p>");
    Write(Site(QStringLiteral("new.htm")), "new");
    Write(Site(QStringLiteral("fresh/a.htm")), "a");

    // Runs after all the writing, since a later write into the site would set new dates again.
    claPublishDates::TakeOver(QDir::cleanPath(Site()), QDir::cleanPath(Last()));

    // One whole second after the newest last date: if that is 5000.7 seconds, the new items get
    // 5001. The current time would be an hour too early here.
    const qint64 fresh = lastDate.toSecsSinceEpoch() + 1;
    EXPECT_EQ(DateOf(Site(QStringLiteral("same.htm"))), DateOf(Last(QStringLiteral("same.htm"))));
    // The folder is in both builds and keeps its date although a file in it changed; the folder
    // fresh is new and is dated like its file.
    EXPECT_EQ(DateOf(Site(QStringLiteral("folder"))), DateOf(Last(QStringLiteral("folder"))));
    for (const char* path : {"folder/changed.htm", "new.htm", "fresh", "fresh/a.htm"})
        EXPECT_EQ(DateOf(Site(QLatin1String(path))).toSecsSinceEpoch(), fresh) << path;
}

TEST_F(claPublishDatesTest, WithoutALastBuildEverythingIsDatedNow)
{
    Write(Site(QStringLiteral("index.htm")), "home");
    // Taken after the file is written, so a date left over from the writing could fall below it
    // once a second has passed. Whole seconds on both sides keep fractions from failing the test.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    claPublishDates::TakeOver(QDir::cleanPath(Site()), QDir::cleanPath(Last()));
    const qint64 date = DateOf(Site(QStringLiteral("index.htm"))).toSecsSinceEpoch();
    EXPECT_GE(date, before);
    EXPECT_LE(date, QDateTime::currentSecsSinceEpoch());
}

TEST_F(claPublishDatesTest, AFileOfOtherPermissionsIsChanged)
{
    const QDateTime older = QDateTime::currentDateTime().addDays(-3);
    Write(Last(QStringLiteral("script.php")), "<?php ?>");
    Date(Last(QStringLiteral("script.php")), older);
    Write(Site(QStringLiteral("script.php")), "<?php ?>");
    // The bytes are equal in both builds. Under a usual umask the last file can also be read by
    // others, so only the permissions differ.
    QFile::setPermissions(Site(QStringLiteral("script.php")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    claPublishDates::TakeOver(QDir::cleanPath(Site()), QDir::cleanPath(Last()));
    EXPECT_NE(DateOf(Site(QStringLiteral("script.php"))), DateOf(Last(QStringLiteral("script.php"))));
}



// A file cut back to a prefix of its last bytes, at the start, inside and at the end of a chunk read.
class claPublishDatesPrefixTest : public claPublishDatesTest, public testing::WithParamInterface<int>
{
};

TEST_P(claPublishDatesPrefixTest, AFileCutToAPrefixOfItsLastBytesIsChanged)
{
    // 11 bytes repeated 30000 times make 330000 bytes, more than the largest prefix of 262144.
    const QByteArray before = QByteArray("<p>page</p>").repeated(30000);
    Write(Last(QStringLiteral("page.htm")), before);
    Date(Last(QStringLiteral("page.htm")), QDateTime::currentDateTime().addDays(-3));
    // All the bytes that remain match the old file, so only the missing rest shows the change;
    // with length 0 there is nothing left to compare.
    Write(Site(QStringLiteral("page.htm")), before.left(GetParam()));
    claPublishDates::TakeOver(QDir::cleanPath(Site()), QDir::cleanPath(Last()));
    EXPECT_NE(DateOf(Site(QStringLiteral("page.htm"))), DateOf(Last(QStringLiteral("page.htm"))));
}

INSTANTIATE_TEST_SUITE_P(Lengths, claPublishDatesPrefixTest, testing::Values(0, 11, 256 * 1024));

// A file of the same size with one byte changed: first, at the start of a later read, inside one, last.
class claPublishDatesChangedByteTest : public claPublishDatesTest, public testing::WithParamInterface<int>
{
};

TEST_P(claPublishDatesChangedByteTest, AFileOfTheSameSizeWithOneByteChangedIsChanged)
{
    const QByteArray before = QByteArray("<p>page</p>").repeated(30000);
    // A negative parameter stands for the last byte, here 329999.
    const int at = GetParam() < 0 ? before.size() - 1 : GetParam();
    Write(Last(QStringLiteral("page.htm")), before);
    Date(Last(QStringLiteral("page.htm")), QDateTime::currentDateTime().addDays(-3));
    // The repeated text has no #, so the byte really changes at any place. The copy leaves before
    // as it was for same.htm.
    Write(Site(QStringLiteral("page.htm")), QByteArray(before).replace(at, 1, "#"));
    // An equal file of the same size goes along, because a TakeOver that kept no dates at all
    // would pass the check on page.htm.
    Write(Site(QStringLiteral("same.htm")), before);
    Write(Last(QStringLiteral("same.htm")), before);
    Date(Last(QStringLiteral("same.htm")), QDateTime::currentDateTime().addDays(-3));
    claPublishDates::TakeOver(QDir::cleanPath(Site()), QDir::cleanPath(Last()));
    EXPECT_NE(DateOf(Site(QStringLiteral("page.htm"))), DateOf(Last(QStringLiteral("page.htm"))));
    EXPECT_EQ(DateOf(Site(QStringLiteral("same.htm"))), DateOf(Last(QStringLiteral("same.htm"))));
}

INSTANTIATE_TEST_SUITE_P(Places, claPublishDatesChangedByteTest, testing::Values(0, 16 * 1024, 100000, -1));

}
