/*
 * Exports the design of an open window to a file and reads that file back with claDesignList, so
 * the tests check what is stored as well as what the export reports. The fixture gives the window
 * an old text, a red preview and its own project file; Window.Answer plays the file name chosen in
 * the save dialog. A successful export must update the project and record an undo step, while a
 * cancelled or failed one must leave those starting values alone. Separate tests cover the preview
 * size and the byte limit of the text.
 */
#include "files/FilesTestSupport.h"
#include "files/claDesignExport.h"
#include "files/claDesignList.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

struct FitCase {
    const char* name;
    QSize picture;
    QSize expected;
};

class PreviewFit : public testing::TestWithParam<FitCase>
{
};

class DesignExportTest : public WindowsFixture
{
protected:
    // The old text and the red preview are the values ExpectUnchanged compares against, so change
    // both places together.
    void SetUp() override
    {
        WindowsFixture::SetUp();
        Window.Project->Information = QStringLiteral("Old text");
        Window.Project->PreviewPicture = Picture(Qt::red);
        Window.SuggestionName = QStringLiteral("My.Site");
        Window.File = QDir(Folder.path()).filePath("My.Site.pvp");
    }

    static QImage Picture(QColor colour)
    {
        QImage picture(20, 10, QImage::Format_ARGB32);
        picture.fill(colour);
        return picture;
    }

    // Call this only after an export that returned false. It looks for the SetUp values and for
    // the absence of any save or undo mark.
    void ExpectUnchanged()
    {
        EXPECT_EQ(Window.Project->Information, "Old text");
        EXPECT_EQ(Window.Project->PreviewPicture.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_FALSE(Window.SaveChanged);
        EXPECT_FALSE(Window.Modified);
        EXPECT_TRUE(Window.UndoSteps.isEmpty());
    }

    QTemporaryDir Folder;
    TestWindow Window;
};

} // namespace

TEST_P(PreviewFit, APastedPictureFitsIntoTheSquare)
{
    EXPECT_EQ(claDesignExport::FittedSize(GetParam().picture), GetParam().expected);
    QImage picture(GetParam().picture, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    const QImage preview = claDesignExport::FitPreview(picture);
    EXPECT_EQ(preview.size(), GetParam().expected);
    EXPECT_EQ(preview.depth(), 32);
}

// Sides are limited to 95 and fractions are dropped. 100 x 400 becomes 95 x 380 by width, then 23
// x 95 by height, since 95 * 95 / 380 is 23.75. For 1000 x 10 the height would be 0.95, and it is
// held at one pixel so that the picture does not become empty.
INSTANTIATE_TEST_SUITE_P(Cases, PreviewFit,
                         testing::Values(FitCase{"WideIsScaledToTheWidth", {190, 76}, {95, 38}},
                                         FitCase{"HighIsScaledToTheHeight", {76, 190}, {38, 95}},
                                         FitCase{"SmallKeepsItsSize", {60, 40}, {60, 40}},
                                         FitCase{"ExactlyTheSquare", {95, 95}, {95, 95}},
                                         FitCase{"WideAndStillTooHighIsScaledTwice", {100, 400}, {23, 95}},
                                         FitCase{"ThinKeepsOnePixel", {1000, 10}, {95, 1}}),
                         [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST(DesignExportInformation, TheTextMustFitTheFieldInBytes)
{
    EXPECT_TRUE(claDesignExport::InformationFits(QString(255, 'a')));
    EXPECT_FALSE(claDesignExport::InformationFits(QString(256, 'a')));
    // "ä" takes two bytes: 127 fit, 128 do not.
    EXPECT_TRUE(claDesignExport::InformationFits(QString(127, QChar(0xE4)) + "a"));
    // Only 128 characters, but 256 bytes: a check that counted characters would let this through.
    EXPECT_FALSE(claDesignExport::InformationFits(QString(128, QChar(0xE4))));
}

TEST_F(DesignExportTest, AnExportedDesignListsItsPreviewAndInformation)
{
    const QString target = QDir(Folder.path()).filePath("Blue.pvd");
    Window.Answer = target;
    ASSERT_TRUE(claDesignExport::Export(Window, QStringLiteral("By Anna\rFree to use"), Picture(Qt::blue)));

    // The proposed name is "My Design", not the "My.Site" held in SuggestionName.
    EXPECT_EQ(Window.Proposed, QStringList({"My Design.pvd | Pavlune Project"}));
    claDesignList list(30);
    ASSERT_TRUE(list.LoadDesign(target));
    // Entries of the list are numbered from 1, so the only design loaded is entry 1.
    EXPECT_EQ(list.Info(1), "By Anna\rFree to use");
    EXPECT_EQ(list.PreviewPicture(1).size(), QSize(20, 10));
    EXPECT_EQ(list.PreviewPicture(1).pixelColor(3, 3), QColor(Qt::blue));

    EXPECT_EQ(Window.Project->Information, "By Anna\rFree to use");
    EXPECT_EQ(Window.UndoSteps, QStringList({"Export design"}));
    EXPECT_TRUE(Window.SaveChanged);
    EXPECT_TRUE(Window.Modified);
    EXPECT_FALSE(Window.BlankWindow);
    EXPECT_EQ(Window.File, QDir(Folder.path()).filePath("My.Site.pvp")) << "the window keeps its own file";
    EXPECT_TRUE(App::Preferences().RecentFiles.IsEmpty());
}

TEST_F(DesignExportTest, ACancelledSaveChangesNothing)
{
    // A null name stands for a dialog closed without a choice.
    Window.Answer = QString();
    EXPECT_FALSE(claDesignExport::Export(Window, QStringLiteral("New text"), Picture(Qt::blue)));
    ExpectUnchanged();
}

TEST_F(DesignExportTest, AFailedSaveChangesNothingAndSaysSo)
{
    // The folder does not exist, so writing fails after a name has been chosen. Unlike a cancelled
    // dialog, this must show one message.
    Window.Answer = QDir(Folder.path()).filePath("no such folder/Blue.pvd");
    EXPECT_FALSE(claDesignExport::Export(Window, QStringLiteral("New text"), QImage()));
    ExpectUnchanged();
    EXPECT_EQ(Shown.size(), 1);
}

TEST_F(DesignExportTest, AClearedPreviewLeavesTheDesignWithTheDefaultPreview)
{
    const QString target = QDir(Folder.path()).filePath("Plain.pvd");
    Window.Answer = target;
    ASSERT_TRUE(claDesignExport::Export(Window, QString(), QImage()));
    // The project keeps a null picture; the default preview appears only when the list reads the
    // file.
    EXPECT_TRUE(Window.Project->PreviewPicture.isNull());
    claDesignList list(30);
    ASSERT_TRUE(list.LoadDesign(target));
    EXPECT_EQ(list.PreviewPicture(1), claDesignList::DefaultPreview());
}
