/*
 * Opens the design chooser and the export dialog in English and German and measures whether their
 * texts fit. The chooser blocks while it is up, so LookAtChooser queues a timer first, waits for
 * the load thread from inside the running dialog, and lets the test look before it cancels. The
 * export dialog is shown without blocking and measured directly. The language and the Designs
 * folder are shared state, put back or emptied after use.
 */
#include "files/FilesTestSupport.h"
#include "files/claDesignsLoadThread.h"
#include "files/claShippedDesigns.h"
#include "files/ui/winDesignExport.h"
#include "files/ui/claDesigns.h"
#include "files/ui/winDesigns.h"
#include "services/ui/claDialogButton.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTimer>

#include <functional>

namespace {

// Every caption fits its control in every language; with PAVLUNE_SCREENSHOTS naming a folder,
// the windows are also saved there as pictures to look at.
class DesignWindowsCaptions : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { LoadLanguage(GetParam()); }
    // The language is global, so a German run must not leave its texts to the tests that follow.
    void TearDown() override { LoadLanguage(); }

    static void ExpectCaptionsFit(QWidget* window)
    {
        // The size hint is the width the caption asks for; a button narrower than that would cut
        // it off. The object name in the message tells which control failed.
        for (auto* button : window->findChildren<QAbstractButton*>())
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->objectName().toStdString();
        for (auto* label : window->findChildren<QLabel*>()) {
            // A wrapping label grows downwards, so what counts is the height its text needs at the
            // present width.
            if (label->wordWrap())
                EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->objectName().toStdString();
            else
                EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString();
        }
    }

    static void Save(QWidget* window, const QString& name)
    {
        // Without the variable the text is empty and nothing is saved. With it, "winDesigns" in
        // the German run becomes winDesigns_German.png.
        const QString folder = qEnvironmentVariable("PAVLUNE_SCREENSHOTS");
        if (!folder.isEmpty())
            window->grab().save(QDir(folder).filePath(name + QLatin1Char('_') + GetParam() + ".png"));
    }

    // Opens the chooser over the shipped designs, hands it to look once its list is loaded and
    // cancels it.
    static void LookAtChooser(const std::function<void(winDesigns*)>& look)
    {
        // The folder and the list file both go before Install, so it meets nothing left over from
        // an earlier test.
        QDir(App::DesignsFolder()).removeRecursively();
        QFile::remove(claShippedDesigns::ListFile());
        claShippedDesigns::Install();
        // Queued before ChooseDesign blocks, this runs inside the chooser's own event loop, when
        // Instance gives the chooser on screen.
        QTimer::singleShot(0, [look] {
            winDesigns* chooser = winDesigns::Instance();
            auto* poll = new QTimer(chooser);
            QObject::connect(poll, &QTimer::timeout, chooser, [chooser, poll, look] {
                if (!chooser->OpenThread()->IsFinished())
                    return;
                // Stopping first keeps a later tick from calling look again should look or the
                // click run events.
                poll->stop();
                look(chooser);
                chooser->pusCancel()->click();
            });
            poll->start(5);
        });
        // Returns only once the chooser is closed, so the folder is removed after its last use and
        // locals captured by look stay alive.
        winDesigns::ChooseDesign();
        QDir(App::DesignsFolder()).removeRecursively();
    }
};

} // namespace

TEST_P(DesignWindowsCaptions, TheChooserAtItsSmallestSize)
{
    LookAtChooser([](winDesigns* chooser) {
        Save(chooser, "winDesigns");
        // The picture above is taken at the size the chooser opened with; the captions are then
        // measured at the smallest size, where room is tightest.
        chooser->resize(chooser->minimumSize());
        ExpectCaptionsFit(chooser);
    });
}

TEST_P(DesignWindowsCaptions, TheShippedDesignsDescriptionsFitAtTheFirstSize)
{
    // No size kept from an earlier dialog: the chooser opens at its first size.
    claDialogWindow::SetStoredGeometry(QRect());
    // Starting at 0 makes the last check fail if look never ran, or if the list was empty and the
    // loop tested nothing.
    int entries = 0;
    LookAtChooser([&entries](winDesigns* chooser) {
        // Entries count from 1. U+2026 is the ellipsis, so an info line ending in it was shortened
        // to fit.
        const claDesigns& list = *chooser->canDesigns();
        entries = list.List().Count();
        for (int i = 1; i <= entries; ++i)
            EXPECT_FALSE(list.InfoLine(i).endsWith(QChar(0x2026))) << list.InfoLine(i).toStdString();
    });
    EXPECT_GE(entries, 3);
}

TEST_P(DesignWindowsCaptions, TheExportDialog)
{
    winDesignExport dialog;
    dialog.Open();
    dialog.show();
    dialog.SetValues("By the Pavlune team, free to use.", QImage());
    Save(&dialog, "winDesignExport");
    ExpectCaptionsFit(&dialog);
    dialog.hide();
}

INSTANTIATE_TEST_SUITE_P(Languages, DesignWindowsCaptions, testing::Values("English", "German"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
