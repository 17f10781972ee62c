/*
 * Tests the media library dialog together with the claMedia store behind it. Import writes a small
 * file, queues the answer for the scripted import dialog and adds the file to the store. WhenShown
 * queues an action, ShowMediaEditor runs the dialog modally, the action edits rows and presses a
 * button, and the test then compares the store. The action has to be queued before
 * ShowMediaEditor, which does not return until the dialog has ended. The rename rule is also
 * tested alone, without a window, through IsNameValid.
 */
#include "media/MediaTestDoubles.h"
#include "services/App.h"
#include "media/claMedia.h"
#include "media/ui/winEditMedia.h"
#include "media/ui/winMediaImport.h"
#include "services/Multilingual.h"
#include "services/ui/claDialogButton.h"
#include "support/Languages.h"

#include "support/CaseNames.h"
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <functional>

namespace {

// storedName supplies the extension that the new name has to keep; accepted is the expected
// verdict.
struct NameCase {
    const char* name;
    const char* storedName;
    bool accepted;
};

class RenameRule : public testing::TestWithParam<NameCase>
{
};

// Runs action on the library dialog once its modal run has started.
void WhenShown(std::function<void(winEditMedia&)> action)
{
    QTimer::singleShot(0, [action = std::move(action)] {
        // With another modal window, or none, the cast gives null and the action is skipped.
        if (auto* dialog = qobject_cast<winEditMedia*>(QApplication::activeModalWidget()))
            action(*dialog);
    });
}

// A name cell edited as the user does it: a click on the cell, then the new text.
void Rename(winEditMedia& dialog, int row, const QString& name)
{
    QTreeWidgetItem* item = dialog.lstMedia()->topLevelItem(row);
    // The click comes first because the dialog notes the cell's name then; a refused text is
    // replaced by that noted name.
    emit dialog.lstMedia()->itemClicked(item, winEditMedia::ColumnName);
    item->setText(winEditMedia::ColumnName, name);
}

void Describe(winEditMedia& dialog, int row, const QString& description)
{
    dialog.lstMedia()->topLevelItem(row)->setText(winEditMedia::ColumnDescription, description);
}

class MediaLibraryDialog : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        LoadLanguage();
    }
    void SetUp() override
    {
        // The lambda holds this, so TearDown must replace the factory before the fixture is
        // destroyed.
        claMedia::SetImportDialogFactory([this] { return std::make_unique<ScriptedImportDialog>(script); });
    }
    void TearDown() override { claMedia::SetImportDialogFactory([] { return std::make_unique<winMediaImport>(); }); }

    // Imports a file of size bytes, its content led by its name, under the name with the
    // description; the project uses it.
    int32_t Import(const QString& name, qsizetype size, const QString& description = QString())
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray content = name.toUtf8();
        // Cuts the content or fills it with x to exactly size bytes. The name in front makes files
        // of equal size differ, as photo.jpg and clip.mov at 10 bytes; a size below the name's
        // length would cut into it.
        content.resize(size, 'x');
        file.write(content);
        file.close();
        MediaImportAnswer answer;
        answer.Pressed = MediaImportAnswer::Button::OK;
        answer.Comment = description;
        // Queued before AddMedia, whose import dialog takes its answer from the script.
        script.answers << answer;
        const int32_t id = media.AddMedia(path, false);
        project.used << id;
        return id;
    }
    static QStringList Column(const winEditMedia& dialog, int column)
    {
        QStringList texts;
        for (int row = 0; row < dialog.RowCount(); ++row)
            texts << dialog.lstMedia()->topLevelItem(row)->text(column);
        return texts;
    }

    QTemporaryDir folder;
    ImportScript script;
    // Declared before media, which is given its address on construction and is destroyed first.
    FakeMediaOwner project;
    claMedia media{&project};
};

} // namespace

// The extension must match the stored one apart from letter case, and before it stand unaccented
// letters, digits or underscores, at least one. Sixteen letters before .jpg pass, seventeen do
// not. The extension follows the last dot, so old.photo.jpg gives jpg; a stored name with no dot,
// README, counts whole as the extension. A one-letter extension is refused even when it matches,
// as x.r shows.
TEST_P(RenameRule, AcceptsOnlyShortPlainNamesWithTheStoredExtension)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(winEditMedia::IsNameValid(c.name, c.storedName, {}), c.accepted) << c.name;
}

INSTANTIATE_TEST_SUITE_P(WinEditMedia, RenameRule,
                         testing::Values(NameCase{"Holiday_2008.JPG", "photo.jpg", true},
                                         NameCase{"photo.jpg", "photo.jpg", true},
                                         NameCase{"my photo.jpg", "photo.jpg", false},
                                         NameCase{"photo-1.jpg", "photo.jpg", false},
                                         NameCase{"a.b.jpg", "photo.jpg", false},
                                         NameCase{"photo.png", "photo.jpg", false},
                                         NameCase{"photo", "photo.jpg", false},
                                         NameCase{"f\u00f6to.jpg", "photo.jpg", false},
                                         NameCase{"abcdefghijklmnop.jpg", "photo.jpg", true},
                                         NameCase{"abcdefghijklmnopq.jpg", "photo.jpg", false},
                                         NameCase{"x.jpg", "photo.jpg", true},
                                         NameCase{"x.rm", "clip.rm", true},
                                         NameCase{"x.r", "clip.r", false},
                                         NameCase{".jpg", "photo.jpg", false},
                                         NameCase{".jpeg", "photo.jpeg", false},
                                         NameCase{"a.README", "README", true},
                                         NameCase{"a.jpg", "README", false},
                                         NameCase{"x.jpg", "old.photo.jpg", true}),
                         CaseNames<NameCase>([](const NameCase& c) {
                             return QString::fromUtf8(c.name) + QStringLiteral(" for ") + QString::fromUtf8(c.storedName);
                         }));

TEST(WinEditMedia, ANameOfAnotherRowIsTakenWhateverItsLetterCase)
{
    EXPECT_FALSE(winEditMedia::IsNameValid("A.JPG", "b.jpg", {"a.jpg"}));
    // A row may keep its own name; the list holds the names of the other rows.
    EXPECT_TRUE(winEditMedia::IsNameValid("b.jpg", "b.jpg", {"a.jpg"}));
}

TEST_F(MediaLibraryDialog, ListsEveryFileWithItsSizeAndDescription)
{
    // 1024 is still given in bytes, 1025 becomes 1 KB, and 1572864, which is 1.5 MB, is rounded up
    // to 2 MB.
    Import("photo.jpg", 1024, "Beach");
    Import("clip.mov", 1025);
    Import("song.mp3", 1572864, "Theme");
    winEditMedia* dialog = winEditMedia::Instance();
    WhenShown([&](winEditMedia& shown) {
        EXPECT_EQ(shown.windowTitle(), "Embedded Media");
        const QTreeWidgetItem* heading = shown.lstMedia()->headerItem();
        EXPECT_EQ(QStringList({heading->text(0), heading->text(1), heading->text(2)}),
                  QStringList({"Name", "Size", "Description"}));
        EXPECT_EQ(Column(shown, winEditMedia::ColumnName), QStringList({"photo.jpg", "clip.mov", "song.mp3"}));
        EXPECT_EQ(Column(shown, winEditMedia::ColumnSize), QStringList({"1024 bytes", "1 KB", "2 MB"}));
        EXPECT_EQ(Column(shown, winEditMedia::ColumnDescription), QStringList({"Beach", "", "Theme"}));
        shown.pusCancel()->click();
    });
    EXPECT_FALSE(media.ShowMediaEditor());
    EXPECT_TRUE(dialog->isHidden());
    // A closed dialog is not used again: Instance gives a new one, which the test then closes.
    EXPECT_NE(winEditMedia::Instance(), dialog);
    winEditMedia::Instance()->close();
}

TEST_F(MediaLibraryDialog, F2RenamesTheCurrentFile)
{
    Import("photo.jpg", 10);
    Import("clip.mov", 10);
    WhenShown([&](winEditMedia& shown) {
        QTreeWidget* list = shown.lstMedia();
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(1));
        QTest::keyClick(list, Qt::Key_F2);
        const auto* editor = list->findChild<QLineEdit*>();
        // Read before Cancel, since closing may take the editor away, and checked once the dialog
        // has been ended.
        const QString edited = editor && editor->isVisibleTo(list) ? editor->text() : QString();
        shown.pusCancel()->click();
        EXPECT_EQ(edited, "clip.mov");
    });
    media.ShowMediaEditor();
}

TEST_F(MediaLibraryDialog, ARefusedRenamePutsBackTheNameTheCellHadWhenClicked)
{
    Import("a.jpg", 10);
    Import("b.jpg", 10);
    WhenShown([&](winEditMedia& shown) {
        // Row 0 is still a.jpg and letter case does not count, so the name is taken; b.png below
        // fails on its extension.
        Rename(shown, 1, "A.JPG");
        EXPECT_EQ(shown.RowName(1), "b.jpg");
        Rename(shown, 1, "b.png");
        EXPECT_EQ(shown.RowName(1), "b.jpg");
        Rename(shown, 0, "c.jpg");
        EXPECT_EQ(shown.RowName(0), "c.jpg");
        Rename(shown, 1, "C.jpg");
        EXPECT_EQ(shown.RowName(1), "b.jpg");
        // a.jpg is free again since row 0 became c.jpg: a new name is compared with those now in
        // the list, not with the stored ones.
        Rename(shown, 1, "a.jpg");
        EXPECT_EQ(shown.RowName(1), "a.jpg");
        shown.pusOK()->click();
    });
    EXPECT_TRUE(media.ShowMediaEditor());
    EXPECT_EQ(media.GetName(1), "c.jpg");
    EXPECT_EQ(media.GetName(2), "a.jpg");
}

TEST_F(MediaLibraryDialog, OKWritesEveryRowBack)
{
    const int32_t photo = Import("photo.jpg", 10, "Old");
    const int32_t clip = Import("clip.mov", 10, "Film");
    WhenShown([&](winEditMedia& shown) {
        Rename(shown, 0, "Holiday_2008.JPG");
        Describe(shown, 0, "New");
        shown.pusOK()->click();
    });
    EXPECT_TRUE(media.ShowMediaEditor());
    EXPECT_EQ(media.GetName(photo), "Holiday_2008.JPG");
    EXPECT_EQ(media.GetComment(photo), "New");
    EXPECT_EQ(media.GetName(clip), "clip.mov");
    EXPECT_EQ(media.GetComment(clip), "Film");
}

TEST_F(MediaLibraryDialog, CancelChangesNothingButUnusedFilesAreGone)
{
    const int32_t photo = Import("photo.jpg", 10, "Old");
    const int32_t unused = Import("unused.txt", 10);
    // Taking the file off the used list makes ShowMediaEditor remove it from the store, and Cancel
    // does not bring it back.
    project.used.removeAll(unused);
    WhenShown([&](winEditMedia& shown) {
        EXPECT_EQ(shown.RowCount(), 1);
        Rename(shown, 0, "other.jpg");
        Describe(shown, 0, "New");
        shown.pusCancel()->click();
    });
    EXPECT_FALSE(media.ShowMediaEditor());
    EXPECT_EQ(media.GetName(photo), "photo.jpg");
    EXPECT_EQ(media.GetComment(photo), "Old");
    EXPECT_TRUE(media.GetMedia(unused).isEmpty());
}

TEST_F(MediaLibraryDialog, AnEmptyLibraryConfirmsWithNothingToWrite)
{
    WhenShown([](winEditMedia& shown) {
        EXPECT_EQ(shown.RowCount(), 0);
        shown.pusOK()->click();
    });
    EXPECT_TRUE(media.ShowMediaEditor());
}

TEST_F(MediaLibraryDialog, TheListGrowsWithTheWindowAndOnlyNamesAndDescriptionsAreEdited)
{
    winEditMedia* dialog = winEditMedia::Instance();
    dialog->show();
    EXPECT_TRUE(dialog->IsResizable());
    EXPECT_EQ(dialog->minimumSize(), QSize(600, 250));
    dialog->resize(764, 387);
    EXPECT_EQ(dialog->lstMedia()->geometry(), QRect(20, 14, 724, 321));
    // QRect's bottomRight is the last pixel inside, so in the 764x387 window the button ends 20
    // pixels from the right edge and 16 from the bottom one.
    EXPECT_EQ(dialog->pusOK()->geometry().bottomRight(), QPoint(743, 370));
    dialog->AddRow(1, "a.jpg", "1 KB", "");
    QTreeWidgetItem* row = dialog->lstMedia()->topLevelItem(0);
    // Sends the signal that a double click on the size cell would send; no editor may open there.
    emit dialog->lstMedia()->itemDoubleClicked(row, winEditMedia::ColumnSize);
    EXPECT_FALSE(dialog->lstMedia()->isPersistentEditorOpen(row, winEditMedia::ColumnSize));
    dialog->close();
}
