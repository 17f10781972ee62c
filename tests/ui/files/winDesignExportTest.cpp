/*
 * Follows a design export from the project's values through the dialog to the file on disk, then
 * tests the preview picture's clipboard actions alone. ExportDesign blocks while its dialog is up,
 * so each test queues its actions with WhenShown, calls ExportDesign, and checks the results after
 * it returns. The TestWindow stands in for a document window: it gives the prepared Answer as the
 * file path and records what was proposed and whether the save state changed.
 */
#include "files/FilesTestSupport.h"
#include "files/claDesignList.h"
#include "files/ui/claExportPreview.h"
#include "files/ui/winDesignExport.h"
#include "services/ui/claDialogButton.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Looks through the top-level widgets for an export dialog that is visible; one that exists but is
// hidden does not count. Gives null if there is none.
winDesignExport* OpenDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<winDesignExport*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

class DesignExportDialogTest : public WindowsFixture
{
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        Window.BlankWindow = false;
        Window.SuggestionName = QStringLiteral("Shop");
        // The project separates lines with \r while the dialog's text field uses \n, so the tests
        // see the conversion in both directions.
        Window.Project->Information = QStringLiteral("First line\rSecond line");
        // Its 30 by 30 size tells this picture apart from a pasted one in the checks below.
        Window.Project->PreviewPicture = Picture(30, 30, Qt::red);
    }

    static QImage Picture(int width, int height, QColor colour)
    {
        QImage picture(width, height, QImage::Format_ARGB32);
        // A new QImage has undefined pixels until it is filled.
        picture.fill(colour);
        return picture;
    }

    // Acts on the dialog once it shows.
    static void WhenShown(const std::function<void(winDesignExport*)>& act)
    {
        // The timer fires once the dialog's event loop runs. It holds a copy of act, since
        // WhenShown has returned by then. A failed ASSERT leaves only this lambda, not the test.
        QTimer::singleShot(0, [act] {
            winDesignExport* dialog = OpenDialog();
            ASSERT_NE(dialog, nullptr);
            act(dialog);
        });
    }

    QTemporaryDir Folder;
    TestWindow Window;
};

} // namespace

TEST_F(DesignExportDialogTest, TheDialogShowsTheProjectsValuesAndOKWritesTheDesign)
{
    const QString target = QDir(Folder.path()).filePath("Shop.pvd");
    Window.Answer = target;
    QString shownText, selected;
    QImage shownIcon;
    // The shown values are noted before the edits below replace them. Capturing locals by
    // reference holds because ExportDesign does not return until the dialog is closed.
    WhenShown([&](winDesignExport* dialog) {
        shownText = dialog->txtInformation()->toPlainText();
        selected = dialog->txtInformation()->textCursor().selectedText();
        shownIcon = dialog->canPreview()->Icon;
        dialog->txtInformation()->setPlainText("By Anna\nfree to use");
        // Pasting scales the picture until its longer side is 95: 190 by 76 is halved to 95 by 38.
        QApplication::clipboard()->setImage(Picture(190, 76, Qt::blue));
        dialog->canPreview()->Paste();
        dialog->pusOK()->click();
    });
    EXPECT_TRUE(winDesignExport::ExportDesign(Window));
    EXPECT_EQ(shownText, "First line\nSecond line");
    // QTextCursor gives a paragraph break in a selection as U+2029. Matching the whole text shows
    // that the dialog opens with everything selected.
    EXPECT_EQ(selected, QString("First line") + QChar(0x2029) + "Second line");
    EXPECT_EQ(shownIcon.size(), QSize(30, 30));
    EXPECT_EQ(Window.Proposed, QStringList({"Shop Design.pvd | Pavlune Project"}));

    // Reading the file back proves what was written. Entries count from 1, and the text has
    // returned to \r line ends.
    claDesignList list(30);
    ASSERT_TRUE(list.LoadDesign(target));
    EXPECT_EQ(list.Info(1), "By Anna\rfree to use");
    EXPECT_EQ(list.PreviewPicture(1).size(), QSize(95, 38));
    // The export also puts the new picture into the open project, not only into the file, hence
    // the changed save state.
    EXPECT_EQ(Window.Project->PreviewPicture.size(), QSize(95, 38));
    EXPECT_TRUE(Window.SaveChanged);
}

TEST_F(DesignExportDialogTest, CancelAndTheCloseBoxChangeNothing)
{
    // Both passes share one window, so the second also depends on the first having left the
    // project as it was.
    for (bool closeBox : {false, true}) {
        Window.Answer = QDir(Folder.path()).filePath("never.pvd");
        WhenShown([closeBox](winDesignExport* dialog) {
            dialog->txtInformation()->setPlainText("changed");
            dialog->canPreview()->Clear();
            if (closeBox)
                dialog->close();
            else
                dialog->pusCancel()->click();
        });
        EXPECT_FALSE(winDesignExport::ExportDesign(Window));
        EXPECT_EQ(Window.Project->Information, "First line\rSecond line");
        EXPECT_EQ(Window.Project->PreviewPicture.size(), QSize(30, 30));
        // Cancelling ends the export before a file name is even asked for.
        EXPECT_TRUE(Window.Proposed.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(Window.Answer));
        EXPECT_FALSE(Window.SaveChanged);
    }
}

TEST_F(DesignExportDialogTest, ATooLongTextIsRefusedAndTheDialogStays)
{
    bool stillOpen = false;
    WhenShown([&](winDesignExport* dialog) {
        // U+00E4 takes two bytes in UTF-8, so 200 characters make the 400 bytes the message names:
        // the length is measured in bytes, not characters.
        dialog->txtInformation()->setPlainText(QString(200, QChar(0xE4)));
        dialog->pusOK()->click();
        // Read straight after OK, while the refused dialog should still be up. Cancel must follow,
        // or ExportDesign would never return.
        stillOpen = dialog->isVisible();
        dialog->pusCancel()->click();
    });
    EXPECT_FALSE(winDesignExport::ExportDesign(Window));
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown.first().contains("400 bytes")) << Shown.first().toStdString();
    EXPECT_TRUE(Window.Proposed.isEmpty());
}

TEST(ExportPreview, BackspaceAndCutClearThePictureAndPasteFitsIt)
{
    claExportPreview preview;
    // Only the size matters here, so the pixels stay unfilled.
    preview.SetIcon(QImage(40, 40, QImage::Format_ARGB32));
    EXPECT_TRUE(preview.EditCopy()->isEnabled());
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    // sendEvent delivers the key at once and directly, so the preview needs neither to be shown
    // nor to have the focus.
    QCoreApplication::sendEvent(&preview, &backspace);
    EXPECT_TRUE(preview.Icon.isNull());
    EXPECT_FALSE(preview.EditCut()->isEnabled());

    // Taller than wide, so here the height sets the scale: 190 becomes 95 and 76 becomes 38.
    QImage wide(76, 190, QImage::Format_ARGB32);
    wide.fill(Qt::green);
    QApplication::clipboard()->setImage(wide);
    EXPECT_TRUE(preview.EditPaste()->isEnabled());
    preview.Paste();
    EXPECT_EQ(preview.Icon.size(), QSize(38, 95));

    // With the clipboard emptied first, the picture found there at the end can only come from Cut.
    // Its size shows that the fitted picture is copied, not the one pasted.
    QApplication::clipboard()->clear();
    preview.Cut();
    EXPECT_TRUE(preview.Icon.isNull());
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(38, 95));
}
