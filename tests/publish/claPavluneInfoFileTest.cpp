/*
 * Checks the text that records a built site: four header lines, then one line per file or folder
 * with kind, path, date and octal permissions separated by tabs, each line ended by a carriage
 * return. Most tests lay out a small site on disk, let FillPavluneInfoFile walk it and compare the
 * keys, the text or what is read back from it. Names that cannot stand in such a line are expected
 * as build errors. The later parts check the removal of entries from the raw bytes, the recorded
 * modes and the date reader on their own.
 */
#include "publish/claPavluneInfoFile.h"

#include "build/BuildTestSupport.h"
#include "build/claCreateWebsite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

namespace {

const QDateTime kBuilt(QDate(2009, 6, 5), QTime(14, 3, 9));
// Differs from kBuilt, so that the expected text tells the time of writing from the times of the
// files.
const QDateTime kWritten(QDate(2009, 6, 5), QTime(15, 0, 0));

// Dates an item by its modification time, which stands for its creation date.
void SetDate(const QString& item, const QDateTime& date)
{
    const utimbuf times{date.toSecsSinceEpoch(), date.toSecsSinceEpoch()};
    // A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
    // The same holds for MakeFile.
    ASSERT_EQ(utime(QFile::encodeName(item).constData(), &times), 0);
}

void MakeFile(const QString& file, QFileDevice::Permissions permissions)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.close();
    // Set explicitly, because the mode of a newly created file depends on the umask of whoever
    // runs the tests.
    QFile::setPermissions(file, permissions);
}

// Qt's flags have values of their own, so this constant is not the number 0644; recorded
// permissions are compared with octal numbers instead.
constexpr QFileDevice::Permissions k644 = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions k755 = k644 | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

class InfoFileTest : public testing::Test
{
protected:
    QString InSite(const QString& relative) const { return mFolder.filePath(QStringLiteral("site/") + relative); }

    // A small built site: a page, the support folder with a style sheet and the saved
    // folder, a hidden file and a dot-named folder holding a visible file.
    void MakeSite()
    {
        MakeFile(InSite(QStringLiteral("index.htm")), k644);
        // Called for its side effect: it makes support/saved, and with it support, which the files
        // below need. Its mode is left as made, and the expected text shows it as 777.
        mBuild.GetSavedFolder();
        MakeFile(InSite(QStringLiteral("support/global_style.css")), k644);
        MakeFile(InSite(QStringLiteral(".htaccess")), k644);
        MakeFile(InSite(QStringLiteral("support/saved/.htaccess")), k644);
        QDir().mkpath(InSite(QStringLiteral(".cache")));
        MakeFile(InSite(QStringLiteral(".cache/kept.txt")), k644);
        QFile::setPermissions(InSite(QStringLiteral("support")), k755);
        // Dated last, because creating a file in a folder changes the folder's modification time.
        // The top-level .htaccess and the .cache folder get no date, since neither is expected in
        // the text.
        for (const char* item : {"index.htm", "support", "support/saved", "support/global_style.css", ".cache/kept.txt",
                                 "support/saved/.htaccess"})
            SetDate(InSite(QLatin1String(item)), kBuilt);
    }

    PreferencesGuard mPreferences;
    QTemporaryDir mFolder;
    // Takes its path from mFolder, so it has to stay declared after it. Tests write straight into
    // "site", which therefore has to exist once this member is constructed.
    claCreateWebsite mBuild{nullptr, mFolder.filePath(QStringLiteral("site")), false};
};

}

TEST_F(InfoFileTest, TheTextOfASmallSite)
{
    MakeSite();
    claPavluneInfoFile info;
    mBuild.FillPavluneInfoFile(mBuild.GetProjectFolder(), info);
    info.WebsiteIdentifer = 4711;
    info.WebsiteName = QStringLiteral("My Site");
    // Added after the walk, yet expected as the first entry of the text. MakeSite creates no such
    // file, so its date and permissions are set by hand.
    info.AddFile(InSite(QStringLiteral("pavlune_info.txt")), QStringLiteral("pavlune_info.txt"));
    info.GetFileInfo(QStringLiteral("pavlune_info.txt"))->PublishDate = kWritten;
    info.GetFileInfo(QStringLiteral("pavlune_info.txt"))->Permissions = 0700;
    EXPECT_EQ(info.GetData(kWritten),
              QStringLiteral("Pavlune " PAVLUNE_VERSION "\r"
                             "4711\r"
                             "My Site\r"
                             "2009-06-05 15:00:00\r"
                             "File\tpavlune_info.txt\t2009-06-05 15:00:00\t700\r"
                             "File\t.cache/kept.txt\t2009-06-05 14:03:09\t644\r"
                             "File\tindex.htm\t2009-06-05 14:03:09\t644\r"
                             "Folder\tsupport/\t2009-06-05 14:03:09\t755\r"
                             "File\tsupport/global_style.css\t2009-06-05 14:03:09\t644\r"
                             "Folder\tsupport/saved/\t2009-06-05 14:03:09\t777\r"
                             "File\tsupport/saved/.htaccess\t2009-06-05 14:03:09\t644\r"));
    EXPECT_EQ(mBuild.Error.Count(), 0);
}

TEST_F(InfoFileTest, WithoutItsOwnEntryThereIsNoText)
{
    claPavluneInfoFile info;
    // Text can be made only once the entry for pavlune_info.txt is there; a later test gets its
    // text with that entry alone. Looking up an unknown path throws too, rather than returning
    // null.
    EXPECT_THROW(info.GetData(), KeyNotFoundException);
    EXPECT_THROW(info.GetFileInfo(QStringLiteral("index.htm")), KeyNotFoundException);
}

TEST_F(InfoFileTest, ANameThatWouldBreakItsLineIsABuildErrorAndLeftOut)
{
    LoadEnglish();
    // Written as it is, this name would end its line at the carriage return and go on with
    // "Folder", tab, "x", which reads like an entry of its own.
    MakeFile(InSite(QStringLiteral("a\rFolder\tx")), k644);
    MakeFile(InSite(QStringLiteral("b.htm")), k644);
    claPavluneInfoFile info;
    mBuild.FillPavluneInfoFile(mBuild.GetProjectFolder(), info);
    EXPECT_EQ(info.Count(), 1);
    EXPECT_TRUE(info.HasKey(QStringLiteral("b.htm")));
    ASSERT_EQ(mBuild.Error.Count(), 1);
    EXPECT_TRUE(mBuild.Error(1).contains(QStringLiteral("cannot be a file or folder name")));
}

// A site of many folders walked on several threads: every entry in the walk's order, each
// folder before what it holds, and the names refused deep inside reported in that order too.
TEST_F(InfoFileTest, AWalkOnThreadsKeepsTheOrderOfOneThread)
{
    LoadEnglish();
    for (const char* folder : {"a", "b", "b/inner", "c", "d"}) {
        ASSERT_TRUE(QDir().mkpath(InSite(QLatin1String(folder))));
        for (const char* file : {"/1.htm", "/2.htm"})
            MakeFile(InSite(QLatin1String(folder) + QLatin1String(file)), k644);
    }
    MakeFile(InSite(QStringLiteral("index.htm")), k644);
    MakeFile(InSite(QStringLiteral("b/inner/bad\tone")), k644);
    MakeFile(InSite(QStringLiteral("d/bad\ttwo")), k644);
    mBuild.Threads = 4;
    claPavluneInfoFile info;
    mBuild.FillPavluneInfoFile(mBuild.GetProjectFolder(), info);
    QStringList keys;
    for (const QVariant& key : info.Keys())
        keys.append(key.toString());
    // Files and folders are sorted together by name, so index.htm comes after everything in d, and
    // b/inner/ after b/2.htm. The two names with a tab are absent.
    EXPECT_EQ(keys, QStringList({"a/", "a/1.htm", "a/2.htm", "b/", "b/1.htm", "b/2.htm", "b/inner/", "b/inner/1.htm",
                                 "b/inner/2.htm", "c/", "c/1.htm", "c/2.htm", "d/", "d/1.htm", "d/2.htm", "index.htm"}));
    // Errors are counted from 1. The one from b/inner has to come before the one from d, even if
    // the thread walking d finishes first.
    ASSERT_EQ(mBuild.Error.Count(), 2);
    EXPECT_TRUE(mBuild.Error(1).contains(QStringLiteral("one")));
    EXPECT_TRUE(mBuild.Error(2).contains(QStringLiteral("two")));
}

TEST_F(InfoFileTest, LinksAreNotRecorded)
{
    MakeFile(InSite(QStringLiteral("b.htm")), k644);
    // The link leads to a whole folder outside the site, so following it would add foreign entries
    // to the keys.
    ASSERT_TRUE(QFile::link(QDir::homePath(), InSite(QStringLiteral("home"))));
    claPavluneInfoFile info;
    mBuild.FillPavluneInfoFile(mBuild.GetProjectFolder(), info);
    EXPECT_EQ(info.Keys(), QList<QVariant>{QStringLiteral("b.htm")});
}

TEST_F(InfoFileTest, ANewLineInTheWebsiteNameStaysOnLineThree)
{
    claPavluneInfoFile info;
    info.WebsiteName = QStringLiteral("two\rlines\n");
    info.AddFile(InSite(QStringLiteral("pavlune_info.txt")), QStringLiteral("pavlune_info.txt"));
    // Both the carriage return and the line feed become a space. A carriage return left in the
    // name would push the date from the fourth line to the fifth, where entries begin.
    EXPECT_EQ(info.GetData(kWritten).split(QChar(13))[2], QStringLiteral("two lines "));
}

TEST_F(InfoFileTest, WritingAndReadingBackKeepsEverything)
{
    MakeSite();
    claPavluneInfoFile written;
    mBuild.FillPavluneInfoFile(mBuild.GetProjectFolder(), written);
    written.WebsiteIdentifer = -12;
    // A tab is harmless here, unlike in a path, because the name has its line to itself and is not
    // split into fields.
    written.WebsiteName = QStringLiteral("Name\twith tab");
    written.AddFile(InSite(QStringLiteral("pavlune_info.txt")), QStringLiteral("pavlune_info.txt"));
    // This flag is not part of the text, so it is expected to be false again after reading.
    written.GetFileInfo(QStringLiteral("index.htm"))->DoNotOverwrite = true;
    claPavluneInfoFile read;
    read.SetData(written.GetData(kWritten));
    EXPECT_EQ(read.WebsiteIdentifer, -12);
    EXPECT_EQ(read.WebsiteName, written.WebsiteName);
    EXPECT_EQ(read.WebsitePublishDate, kWritten);
    EXPECT_EQ(read.Count(), written.Count());
    for (const QVariant& key : written.Keys()) {
        const auto& before = *written.GetFileInfo(key.toString());
        const auto& after = *read.GetFileInfo(key.toString());
        EXPECT_EQ(after.Folder, before.Folder) << key.toString().toStdString();
        // The text holds whole seconds, so the milliseconds are taken off the original before
        // comparing.
        EXPECT_EQ(after.PublishDate, before.PublishDate.addMSecs(-before.PublishDate.time().msec()));
        EXPECT_EQ(after.Permissions, before.Permissions);
        EXPECT_FALSE(after.DoNotOverwrite);
    }
}

TEST(InfoFileReading, DamagedAndOddTexts)
{
    claPavluneInfoFile info;
    // Empty text is no error: it gives identifier 0, an empty name, the date of 1970 and no
    // entries.
    info.SetData(QString());
    EXPECT_EQ(info.WebsiteIdentifer, 0);
    EXPECT_EQ(info.WebsiteName, QString());
    EXPECT_EQ(info.WebsitePublishDate.date(), QDate(1970, 1, 1));
    EXPECT_EQ(info.Count(), 0);

    // Covers lenient reading: "12abc" counts as 12, the kind may be in any case, and the "Link"
    // line and the blank line are skipped. The last line names a/b.htm in other case, so it
    // replaces that entry instead of adding a third.
    info.SetData(QStringLiteral("Pavlune 1\r12abc\rSite\r2010-01-02 03:04:05\r"
                                "folder\ta/\t2010-01-02 03:04:05\t777\r"
                                "FILE\ta/b.htm\t2010-01-02 03:04:05\t700\r"
                                "Link\tc\t2010-01-02 03:04:05\t700\r"
                                "\r"
                                "File\tA/B.HTM\t2011-01-02 03:04:05\t\r"));
    EXPECT_EQ(info.WebsiteIdentifer, 12);
    EXPECT_EQ(info.WebsiteName, QStringLiteral("Site"));
    EXPECT_EQ(info.WebsitePublishDate, QDateTime(QDate(2010, 1, 2), QTime(3, 4, 5)));
    ASSERT_EQ(info.Count(), 2);
    EXPECT_TRUE(info.GetFileInfo(QStringLiteral("a/"))->Folder);
    // Permissions are read as octal: 777 is 7*64 + 7*8 + 7 = 511.
    EXPECT_EQ(info.GetFileInfo(QStringLiteral("a/"))->Permissions, 511);
    const auto later = info.GetFileInfo(QStringLiteral("a/b.htm"));
    EXPECT_FALSE(later->Folder);
    // The later line has an empty permissions field, which reads as 0 and replaces the earlier
    // 700.
    EXPECT_EQ(later->Permissions, 0);
    EXPECT_EQ(later->PublishDate.date(), QDate(2011, 1, 2));
    // The key takes the spelling of the later line, while the lookup above finds it in either
    // case.
    EXPECT_EQ(info.Key(1).toString(), QStringLiteral("A/B.HTM"));
}

// What the server refused is left out of the info file sent to it; every other byte stays.
TEST(InfoFileWithoutEntries, LeavesOutOnlyTheEntryLinesOfThePaths)
{
    // The website name on the third line looks just like the start of an entry for a removed path.
    // It has to stay, because entries begin only after the fourth line.
    const QByteArray header = "Pavlune 1\r12\rFile\t.well-known/x.txt\r2010-01-02 03:04:05\r"
                              "File\tpavlune_info.txt\t2010-01-02 03:04:05\t700\r";
    // Near misses that have to stay: the folder of a removed file, and a path that merely begins
    // with a removed one.
    const QByteArray kept = "Folder\tsupport/saved/\t2010-01-02 03:04:05\t777\r"
                            "File\t.well-known/x.txt.bak\t2010-01-02 03:04:05\t644\r";
    // The last line differs from the given path in case, and its kind is in lower case, yet it has
    // to go.
    const QByteArray text = header + "File\t.well-known/x.txt\t2010-01-02 03:04:05\t644\r" + kept
                            + "file\tSupport/Saved/.HTACCESS\t2010-01-02 03:04:05\t644\r";
    EXPECT_EQ(claPavluneInfoFile::WithoutEntries(text, {".well-known/x.txt", "support/saved/.htaccess"}), header + kept);
    EXPECT_EQ(claPavluneInfoFile::WithoutEntries(text, {}), text);
}

namespace {

class RecordedMode : public testing::TestWithParam<int>
{
};

// Every permission bit lands on its own octal digit, so a group bit never reads as an other bit.
TEST_P(RecordedMode, IsTheFilesModeInOctal)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("f"));
    MakeFile(file, k644);
    // Sets the exact mode through the system call, so the value expected below does not pass
    // through Qt's permission flags on its way in.
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), static_cast<mode_t>(GetParam())), 0);
    EXPECT_EQ(claPavluneInfoFile::DescribeFile(file)->Permissions, GetParam());
}

// Pairs such as 0664 and 0646, or 0654 and 0645, differ only in whether a bit belongs to the group
// or to others, so swapped digits would show.
INSTANTIATE_TEST_SUITE_P(Modes, RecordedMode,
                         testing::Values(0644, 0664, 0646, 0654, 0645, 0600, 0755, 0775, 0757, 0700, 0400, 0777),
                         [](const testing::TestParamInfo<int>& info) {
                             // Base 8 keeps the test name readable: 0644 would otherwise appear as
                             // mode_420.
                             return "mode_" + QString::number(info.param, 8).toStdString();
                         });

}

namespace {

// The date form, read as Qt's own parser of "yyyy-MM-dd HH:mm:ss" reads it.
class DateTextTest : public testing::TestWithParam<const char*>
{
};

TEST_P(DateTextTest, ReadsAsTheGeneralParserOfTheForm)
{
    const QString text = QString::fromUtf8(GetParam());
    // Only the expected side is trimmed here. DateOfText gets the text with its outer blanks and
    // has to ignore them itself.
    const QDateTime expected = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime read = claPavluneInfoFileElement::DateOfText(text);
    EXPECT_EQ(read.isValid(), expected.isValid());
    // Two invalid dates need only agree in being invalid; their values are not compared.
    if (expected.isValid())
        EXPECT_EQ(read, expected);
}

// Besides impossible dates such as February 29 in 2023, the cases hold forms that a plain number
// reader might accept: a sign in "+024", a one-digit month, and full-width digits, which Unicode
// also counts as digits.
INSTANTIATE_TEST_SUITE_P(Texts, DateTextTest,
                         testing::Values("2009-06-05 14:03:09", " 2024-02-29 23:59:59\t", "1999-12-31 00:00:00",
                                         "2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-05-01 24:00:00",
                                         "2024-05-01 10:60:00", "2024-05-01 10:00:60", "0000-01-01 00:00:00",
                                         "2024-5-01 10:00:00", "24-05-01 10:00:00", "2024-05-01T10:00:00",
                                         "2024-05-01  10:00:00", "2024-05-01 10:00:00x", "+024-05-01 10:00:00",
                                         "2024/05/01 10:00:00", "2024-05-01 10:0a:00", "２０２４-05-01 10:00:00", ""));

}
