/*
 * Fills a claDesignList from a folder, either file by file with LoadDesign or through
 * claDesignsLoadThread, which works in passes of the event loop and signals each listed design.
 * The tests cover which files are listed or skipped, how stopping and finishing differ, and how
 * pointer and scroll positions map to entries. File, Info and PreviewPicture are parallel lists
 * numbered from 1, and 0 means no entry in MouseOver and Selection. Loader tests must keep the
 * event loop running, or nothing more is read.
 */
#include "files/DesignFiles.h"
#include "files/FilesTestSupport.h"
#include "files/claDesignList.h"
#include "files/claDesignsLoadThread.h"

#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class DesignListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        // The preferences outlive a single test, so the old value is kept here and put back in
        // TearDown.
        mDebugMode = App::Preferences().DebugMode;
        App::Preferences().DebugMode = true;
    }
    void TearDown() override { App::Preferences().DebugMode = mDebugMode; }

    QString Put(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(Folder.path()).filePath(name);
        WriteAll(path, bytes);
        return path;
    }

    // Runs a loader over the folder to its end.
    void LoadFolder(claDesignList& list)
    {
        claDesignsLoadThread loader(list, Folder.path());
        int listed = 0;
        QObject::connect(&loader, &claDesignsLoadThread::DesignListed, [&listed] { ++listed; });
        QEventLoop loop;
        QObject::connect(&loader, &claDesignsLoadThread::Finished, &loop, &QEventLoop::quit);
        // Ends the wait after five seconds if Finished never comes; the IsFinished check then
        // fails instead of the test hanging.
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        // Started only after the signals are connected, so that no listed design and no early
        // finish is missed.
        loader.Run();
        loop.exec();
        ASSERT_TRUE(loader.IsFinished());
        EXPECT_EQ(listed, list.Count());
    }

    QTemporaryDir Folder;

private:
    bool mDebugMode = false;
};

} // namespace

TEST_F(DesignListTest, TheLoaderListsGoodFilesAndSkipsDamagedAndForeignOnes)
{
    Put("Business.Blue.pvd", DesignFileStart(3, "Blue for business", Swatch(40, 30, Qt::blue)));
    Put("Broken.pvd", DesignFileStart(3, "cut off").left(30));
    // Version 3, then a preview longer than the file.
    Put("Garbage.pvd", QByteArray("\x05hello\x00\x00\x00\x03\x7f\xff\xff\xff", 14));
    Put("notes.txt", DesignFileStart(3, "not a design"));
    Put("Future.pvd", DesignFileStart(4, "from a later program"));
    Put("Old.pvp", DesignFileStart(1, "an old project"));
    Put("Plain.PVP", DesignFileStart(3, "a project without preview"));
    // A folder with a design's ending must not be taken for a file.
    QDir(Folder.path()).mkdir("Sub.pvd");

    claDesignList list(30);
    LoadFolder(list);

    ASSERT_EQ(list.Count(), 3);
    QStringList names, infos;
    for (int i = 1; i <= list.Count(); ++i) {
        names << claDesignList::DisplayName(list.File(i));
        infos << list.Info(i);
    }
    // Both endings are accepted in either case, and versions 1 and 3 are read. The names come in
    // alphabetical order, which the entry numbers used below rely on.
    EXPECT_EQ(names, QStringList({"Business", "Old", "Plain"}));
    EXPECT_EQ(infos, QStringList({"Blue for business", "an old project", "a project without preview"}));
    EXPECT_EQ(list.PreviewPicture(1).size(), QSize(40, 30));
    EXPECT_EQ(list.PreviewPicture(1).pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(list.PreviewPicture(3), claDesignList::DefaultPreview());
    EXPECT_EQ(claDesignList::DefaultPreview().size(), QSize(95, 95));
    EXPECT_EQ(list.Selection, 1);

    const QString protocol = App::ProtocolLines().join('\n');
    EXPECT_TRUE(protocol.contains("Broken.pvd")) << protocol.toStdString();
    EXPECT_TRUE(protocol.contains("Garbage.pvd")) << protocol.toStdString();
    EXPECT_FALSE(protocol.contains("Future.pvd")) << "a newer file is left out silently";
}

TEST_F(DesignListTest, AnEmptyFolderListsNothingAndSelectsNothing)
{
    claDesignList list(30);
    LoadFolder(list);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.HasSelection());
    EXPECT_EQ(list.GetSelectedFile(), QString());
    // With no entries the formula gives 0 * 40 + 10 - 335, which is negative and must be held at
    // 0.
    EXPECT_EQ(list.MaxScroll(335), 0);
}

TEST_F(DesignListTest, StoppingTheLoaderKeepsWhatItListed)
{
    for (const char* name : {"A.pvd", "B.pvd", "C.pvd"})
        Put(name, DesignFileStart(3, name));
    claDesignList list(30);
    claDesignsLoadThread loader(list, Folder.path());
    // Stop runs inside the signal for the first design, so the loader must cope with being stopped
    // while it is reporting.
    QObject::connect(&loader, &claDesignsLoadThread::DesignListed, &loader, &claDesignsLoadThread::Stop);
    int finished = 0;
    QObject::connect(&loader, &claDesignsLoadThread::Finished, [&finished] { ++finished; });
    loader.Run();
    // Several passes give a loader that ignored Stop the chance to list B and C and be caught.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(loader.IsRunning());
    // Finished means the folder was read to its end; a stopped loader does not send it.
    EXPECT_EQ(finished, 0);
}

TEST_F(DesignListTest, ALargeFolderIsReadOneFileAPassOfTheEventLoop)
{
    const QByteArray design = DesignFileStart(3, "d", Swatch(95, 95, Qt::red));
    // Numbers are padded to three digits so that name order equals number order, and entry 200 is
    // D199.
    for (int i = 0; i < 200; ++i)
        Put(QStringLiteral("D%1.pvd").arg(i, 3, 10, QLatin1Char('0')), design);
    claDesignList list(30);
    claDesignsLoadThread loader(list, Folder.path());
    loader.Run();
    QCoreApplication::processEvents();
    // One pass may list two files at most; reading the whole folder at once would block the
    // window.
    EXPECT_LE(list.Count(), 2) << "the window answers between two files";
    QElapsedTimer timer;
    timer.start();
    while (!loader.IsFinished() && timer.elapsed() < 10000)
        QCoreApplication::processEvents();
    EXPECT_EQ(list.Count(), 200);
    EXPECT_EQ(claDesignList::DisplayName(list.File(200)), "D199");
}

TEST_F(DesignListTest, TheFirstListedFileIsSelectedEvenAfterAClickOnTheEmptyList)
{
    claDesignList list(30);
    // A click on the empty list leaves the selection at 0. The next load must still select entry
    // 1, so the earlier click must not count as a choice.
    list.MouseMove(0);
    list.MouseUp();
    EXPECT_EQ(list.Selection, 0);
    ASSERT_TRUE(list.LoadDesign(Put("One.pvd", DesignFileStart(3, "one"))));
    EXPECT_EQ(list.Selection, 1);
    EXPECT_EQ(list.GetSelectedFile(), QDir(Folder.path()).filePath("One.pvd"));
}

TEST_F(DesignListTest, AFileThatCannotBeOpenedIsSkipped)
{
    claDesignList list(30);
    EXPECT_FALSE(list.LoadDesign(QDir(Folder.path()).filePath("missing.pvd")));
    EXPECT_EQ(list.Count(), 0);
}

struct PointerCase {
    const char* name;
    int scrollY;
    int y;
    int expected;
};

class DesignListPointer : public testing::TestWithParam<PointerCase>
{
};

// Band 30, pitch 40; three entries.
TEST_P(DesignListPointer, TheEntryUnderThePointerFollowsThePitchAndTheScrollOffset)
{
    claDesignList list(30);
    // The three lists are filled by hand and need the same length, as one entry is spread over all
    // of them.
    list.File = {"a.pvd", "b.pvd", "c.pvd"};
    list.Info = {"", "", ""};
    list.PreviewPicture = {QImage(), QImage(), QImage()};
    list.ScrollY = GetParam().scrollY;
    list.MouseMove(GetParam().y);
    EXPECT_EQ(list.MouseOver, GetParam().expected);
    list.MouseUp();
    EXPECT_EQ(list.Selection, GetParam().expected);
}

// The scroll offset is added to y, and entry n covers the sums from (n - 1) * 40 + 1 to n * 40. So
// 40 is still entry 1 and 41 is entry 2, while offset 45 with y 0 gives entry 2. A y of 300 would
// be entry 8 and is held at the last, 3; sums of 0 or less give 0.
INSTANTIATE_TEST_SUITE_P(Cases, DesignListPointer,
                         testing::Values(PointerCase{"TopRowLightsNothing", 0, 0, 0},
                                         PointerCase{"FirstPixelOfFirstEntry", 0, 1, 1},
                                         PointerCase{"LastPixelOfFirstEntry", 0, 40, 1},
                                         PointerCase{"SecondEntry", 0, 41, 2},
                                         PointerCase{"BelowTheLastLightsTheLast", 0, 300, 3},
                                         PointerCase{"Scrolled", 45, 0, 2},
                                         PointerCase{"AboveTheList", 0, -20, 0}),
                         [](const testing::TestParamInfo<PointerCase>& info) { return info.param.name; });

TEST(DesignListMetrics, TheScrollRangeIsTheListLessTheVisibleHeight)
{
    claDesignList list(30);
    for (int i = 0; i < 10; ++i) {
        list.File.Append("x.pvd");
        list.Info.Append("");
        list.PreviewPicture.Append(QImage());
    }
    EXPECT_EQ(list.Pitch(), 40);
    // Ten entries of 40 and a margin of 10 make 410, which leaves 75 to scroll in a height of 335.
    // A height of 1000 shows everything, so the range is 0 and not negative.
    EXPECT_EQ(list.MaxScroll(335), 10 * 40 + 10 - 335);
    EXPECT_EQ(list.MaxScroll(1000), 0);
}

TEST(DesignListMetrics, TheBandComesFromHalfTheMiddlePicture)
{
    EXPECT_EQ(claDesignList().BandHeight(), 105);
}

TEST(DesignListNames, TheNameEndsAtTheFirstDot)
{
    // The folder is dropped along with everything from the first dot, so designs that differ only
    // after that dot show the same name.
    EXPECT_EQ(claDesignList::DisplayName("/d/Business.Blue.pvd"), "Business");
    EXPECT_EQ(claDesignList::DisplayName("/d/Plain"), "Plain");
    EXPECT_TRUE(claDesignList::IsDesignFile("A.PVD"));
    EXPECT_TRUE(claDesignList::IsDesignFile("a.pvp"));
    EXPECT_FALSE(claDesignList::IsDesignFile("a.txt"));
}
