/*
 * Runs the language chooser on a temporary folder of small language files and checks its rows, its
 * captions and the path it returns. ChooseLanguage blocks while the dialog is open, so each test
 * first queues a zero timer that finds the dialog through Instance, works it and ends it.
 * Selecting a row loads that language, which is why captions are read after each selection and why
 * the fixture unloads the strings at the end.
 */
#include "services/Multilingual.h"
#include "services/TestTranslations.h"
#include "services/ui/claDialogButton.h"
#include "services/ui/claDialogWindow.h"
#include "services/ui/winChooseLanguage.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

void WriteLanguage(const QDir& root, const QString& folder, const QString& ownName, const QString& prompt,
                   const QString& ok)
{
    root.mkpath(folder);
    QFile file(root.filePath(folder + "/strings.txt"));
    file.open(QIODevice::WriteOnly);
    // The third argument is used twice: "Gut" gives the OK caption "Gut" and the Cancel caption
    // "xGut", so the two buttons can never read the same.
    file.write(QStringLiteral("ChooseString: %1\nChoosePlease: %2\nButtonOK: %3\nButtonCancel: x%3\n")
                   .arg(ownName, prompt, ok)
                   .toUtf8());
}

// The three lists grow together, so the same index in each belongs to the same row.
struct Seen {
    QStringList rows;
    QStringList prompts;
    QStringList okCaptions;
};

class ChooseLanguageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The languages are written in neither folder order nor the order of their own names, so
        // the expected list shows which of the two sorts it.
        const QDir root(folder.path());
        WriteLanguage(root, "German", "Deutsch", "Bitte wählen Sie Ihre Sprache:", "Gut");
        WriteLanguage(root, "English", "English", "Please choose your language:", "OK");
        WriteLanguage(root, "French", "Français", "Choisissez votre langue :", "D'accord");
        // A folder without a strings file and a loose file beside the folders must both stay out
        // of the list.
        root.mkpath("Empty");
        QFile stray(root.filePath("readme.txt"));
        stray.open(QIODevice::WriteOnly);
    }
    void TearDown() override { LoadTranslations({}); }

    // Walks through the rows, recording how the dialog speaks at each, then ends the dialog.
    void BrowseThen(Seen& seen, int endRow, const std::function<void(winChooseLanguage*)>& end)
    {
        // The timer fires after this function has returned, so endRow and end are copied. seen is
        // held by reference and must live until the dialog has ended.
        QTimer::singleShot(0, [&seen, endRow, end] {
            winChooseLanguage* chooser = winChooseLanguage::Instance();
            QTreeWidget* list = chooser->lstLanguage();
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                seen.rows << list->topLevelItem(i)->text(0);
                list->setCurrentItem(list->topLevelItem(i));
                seen.prompts << chooser->staMessage()->text();
                seen.okCaptions << chooser->ActionButton()->text();
            }
            // The walk leaves the last row selected, so the row to end on is chosen again.
            list->setCurrentItem(list->topLevelItem(endRow));
            end(chooser);
        });
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(ChooseLanguageTest, ListsLanguageFoldersByNameAndRelabelsOnSelection)
{
    Seen seen;
    BrowseThen(seen, 2, [](winChooseLanguage* chooser) { chooser->ActionButton()->click(); });
    const QString chosen = Multilingual::ChooseLanguage(folder.path());
    // The rows follow the folder names English, French and German, although they show each
    // language's own name. Sorted by those names, "Deutsch" would come first.
    EXPECT_EQ(seen.rows, QStringList({"English", "Français", "Deutsch"}));
    EXPECT_EQ(seen.prompts, QStringList({"Please choose your language:", "Choisissez votre langue :",
                                         "Bitte wählen Sie Ihre Sprache:"}));
    EXPECT_EQ(seen.okCaptions, QStringList({"OK", "D'accord", "Gut"}));
    EXPECT_EQ(chosen, QDir(folder.path()).filePath("German/strings.txt"));
}

TEST_F(ChooseLanguageTest, TheFirstRowIsSelectedAtOnce)
{
    QString selected, prompt;
    QTimer::singleShot(0, [&] {
        winChooseLanguage* chooser = winChooseLanguage::Instance();
        // Read before a row is touched, so it shows what the dialog selected by itself.
        selected = chooser->SelectedFile();
        prompt = chooser->staMessage()->text();
        chooser->ActionButton()->click();
    });
    EXPECT_EQ(Multilingual::ChooseLanguage(folder.path()), QDir(folder.path()).filePath("English/strings.txt"));
    EXPECT_EQ(selected, QDir(folder.path()).filePath("English/strings.txt"));
    EXPECT_EQ(prompt, "Please choose your language:");
}

// No header or empty row above the languages.
TEST_F(ChooseLanguageTest, TheFirstLanguageStandsAtTheTopOfTheList)
{
    int firstRowTop = -1, frame = 0;
    QTimer::singleShot(0, [&] {
        winChooseLanguage* chooser = winChooseLanguage::Instance();
        QTreeWidget* list = chooser->lstLanguage();
        const QRect firstRow = list->visualItemRect(list->topLevelItem(0));
        // The row's rectangle is relative to the viewport, so it is converted to the list's own
        // coordinates. A header would push the viewport down and make this larger than the frame
        // width.
        firstRowTop = list->viewport()->mapTo(list, firstRow.topLeft()).y();
        frame = list->frameWidth();
        chooser->ActionButton()->click();
    });
    Multilingual::ChooseLanguage(folder.path());
    EXPECT_EQ(firstRowTop, frame);
}

TEST_F(ChooseLanguageTest, CancelAndTheCloseBoxReturnNothingButKeepTheLastLanguage)
{
    Seen seen;
    BrowseThen(seen, 1, [](winChooseLanguage* chooser) { chooser->CancelButton()->click(); });
    EXPECT_EQ(Multilingual::ChooseLanguage(folder.path()), "");
    // Cancelling gives no path, but the language of the row selected last, here row 1, stays
    // loaded.
    EXPECT_EQ(Multilingual::GetString("ChooseString"), "Français");

    Seen again;
    BrowseThen(again, 0, [](winChooseLanguage* chooser) { chooser->close(); });
    EXPECT_EQ(Multilingual::ChooseLanguage(folder.path()), "");
    EXPECT_EQ(again.rows.size(), 3) << "a fresh chooser, without the rows of the first";
}

TEST_F(ChooseLanguageTest, AFolderWithoutLanguagesGivesNothingOnOK)
{
    QTemporaryDir empty;
    QTimer::singleShot(0, [] { winChooseLanguage::Instance()->ActionButton()->click(); });
    // With no row to take, OK gives the same empty result as Cancel.
    EXPECT_EQ(Multilingual::ChooseLanguage(empty.path()), "");
}

TEST_F(ChooseLanguageTest, OnlyCancellingClosesTheChooserAndStoresItsGeometry)
{
    struct Case {
        bool confirm;
        bool geometryStored;
    };
    // Confirming is tried before and after a cancelled run, so the third case shows that nothing
    // is carried over from the second.
    const Case cases[] = {{true, false}, {false, true}, {true, false}};
    for (const Case& c : cases) {
        // Clears the geometry so that each case sees only what its own run stored.
        claDialogWindow::SetStoredGeometry(QRect());
        int rows = 0;
        QTimer::singleShot(0, [&rows, c] {
            winChooseLanguage* chooser = winChooseLanguage::Instance();
            rows = chooser->lstLanguage()->topLevelItemCount();
            (c.confirm ? chooser->ActionButton() : chooser->CancelButton())->click();
        });
        Multilingual::ChooseLanguage(folder.path());
        EXPECT_EQ(rows, 3) << "each run lists the languages once";
        EXPECT_EQ(claDialogWindow::StoredGeometry().isEmpty(), !c.geometryStored) << c.confirm;
    }
}
