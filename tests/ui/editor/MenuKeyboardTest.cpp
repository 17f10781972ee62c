/*
 * Drives the application's menus with simulated keys and reads their actions to check how they
 * open, what they show and which mnemonics they carry. A test sets up its state first, recent
 * files in the preferences and an active document window, and then has the shared main menu
 * updated or opened, since the entries for files and windows follow from that state. The main menu
 * and the preferences are reached through global accessors, so the fixture empties the menu folder
 * that one test fills. The mnemonic test runs once per language and walks the menu tree
 * recursively from the window's menu bar.
 */
#include "DocumentWindowFixture.h"

#include "app/claOpenRecentMenuItem.h"
#include "editor/claEditor.h"
#include "inspector/ui/claPropertiesEdit.h"
#include "online/claInternetMenuFolder.h"
#include "services/ui/claWindowMenuItem.h"
#include "support/CaseNames.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The menus as the keyboard meets them: mnemonics, F10, Return, and entries made from user text.
class MenuKeyboardTest : public DocumentWindowFixture
{
protected:
    // The main menu is one shared instance, so entries put into this folder by a test would
    // otherwise still be there for the next one. Clearing a folder that was not filled does no
    // harm.
    void TearDown() override
    {
        MainMenu::Instance().Menu(QStringLiteral("HelpInternet"))->clear();
        DocumentWindowFixture::TearDown();
    }

    winDocument& ActiveWindow()
    {
        winDocument& window = Shell->NewFile();
        window.show();
        QApplication::setActiveWindow(&window);
        return window;
    }

    // Creates an empty file in the temporary folder and lists it as recent. The check is an EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value. Call it
    // before the menu is updated or opened.
    QString RecentFile(const QString& name)
    {
        const QString path = QDir(mFolder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        App::Preferences().RecentFiles.Append(path);
        return path;
    }

    static QMenu* Menu(const char* name) { return MainMenu::Instance().Menu(QLatin1String(name)); }

    // The mnemonic letter of a caption, lower case; "" when it has none.
    static QString Mnemonic(const QString& caption)
    {
        // For "&File" the sequence is Alt+F; taking only the key of its first combination drops
        // the Alt and leaves "f". Lower case makes letters comparable between captions.
        const QKeySequence key = QKeySequence::mnemonic(caption);
        return key.isEmpty() ? QString() : QKeySequence(key[0].key()).toString().toLower();
    }

    // Every menu and entry of the menu, its submenus included, has a mnemonic of its own within
    // the menu that holds it. Entries made from user text (files, windows) are left out.
    static void ExpectMnemonics(const QString& where, const QList<QAction*>& entries)
    {
        // A fresh list for each call: a submenu may reuse a letter of its parent menu, but not one
        // within itself.
        QStringList taken;
        for (QAction* entry : entries) {
            if (entry->isSeparator() || qobject_cast<claOpenRecentMenuItem*>(entry) || qobject_cast<claWindowMenuItem*>(entry))
                continue;
            const QString letter = Mnemonic(entry->text());
            EXPECT_FALSE(letter.isEmpty()) << where.toStdString() << ": " << entry->text().toStdString();
            // A missing letter was already reported by the check above, so two captions without
            // one do not also count as repeats.
            EXPECT_FALSE(taken.contains(letter) && !letter.isEmpty())
                << where.toStdString() << ": " << entry->text().toStdString() << " repeats " << letter.toStdString();
            taken << letter;
            if (entry->menu())
                ExpectMnemonics(entry->text(), entry->menu()->actions());
        }
    }

    QTemporaryDir mFolder;
};

class MenuMnemonicTest : public MenuKeyboardTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(MenuMnemonicTest, EveryTitleAndEntryHasAMnemonicOfItsOwn)
{
    const QString language = QLatin1String(GetParam());
    // The language must be loaded before the menu takes its captions from it, and the Internet
    // folder is filled from the same language's strings, so that all captions checked belong
    // together.
    LoadLanguage(language);
    Multilingual::LocalizeMenu(MainMenu::Instance().Root());
    claInternetMenuFolder::Fill(*Menu("HelpInternet"),
                                App::LanguageFolder() + QLatin1Char('/') + language + QStringLiteral("/strings.txt"));
    winDocument& window = ActiveWindow();
    RecentFile(QStringLiteral("a.pvp"));
    MainMenu::Instance().Update();
    ExpectMnemonics(QStringLiteral("menu bar"), window.menuBar()->actions());
    // The captions the window swaps in keep the mnemonic of the caption they replace.
    const std::pair<const char*, const char*> swapped[] = {{"MenuFormatLockAlignmentGuides", "MenuFormatUnlockAlignmentGuides"},
                                                           {"MenuEditUndo", "MenuEditUndoEnabled"},
                                                           {"MenuEditRedo", "MenuEditRedoEnabled"}};
    for (const auto& [caption, other] : swapped)
        EXPECT_EQ(Mnemonic(Multilingual::GetString(QLatin1String(other))),
                  Mnemonic(Multilingual::GetString(QLatin1String(caption))))
            << other;
    LoadLanguage();
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuMnemonicTest, testing::Values("English", "German"),
                         CaseNames<const char*>([](const char* language) { return QString::fromLatin1(language); }));

TEST_F(MenuKeyboardTest, F10OpensTheFileMenuAndReturnOpensTheHighlightedRecentFile)
{
    const QString recent = RecentFile(QStringLiteral("a.pvp"));
    winDocument& window = ActiveWindow();
    window.canEditor->setFocus();
    QTest::keyClick(window.canEditor, Qt::Key_F10);
    QMenu* file = Menu("FileMenu");
    ASSERT_TRUE(file->isVisible());
    // Open Recent by its mnemonic, which opens the submenu on its first entry.
    QTest::keyClick(file, Qt::Key_R);
    QMenu* submenu = Menu("FileOpenRecent");
    ASSERT_TRUE(submenu->isVisible());
    // Checked fatally because the cast and the reads below need a highlighted entry.
    ASSERT_TRUE(submenu->activeAction());
    auto* entry = qobject_cast<claOpenRecentMenuItem*>(submenu->activeAction());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->File, recent);
    QSignalSpy chosen(entry, &QAction::triggered);
    QTest::keyClick(submenu, Qt::Key_Return);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_FALSE(file->isVisible());
}

TEST_F(MenuKeyboardTest, AltAloneHighlightsTheFirstMenuTitle)
{
    winDocument& window = ActiveWindow();
    window.canEditor->setFocus();
    // Press and release are sent separately with no key between them: the menu bar takes the
    // keyboard only when Alt is let go alone.
    QTest::keyPress(window.canEditor, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(window.canEditor, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(window.menuBar()->activeAction(), Menu("FileMenu")->menuAction());
    // Sent to whichever widget has the focus, as the menu bar takes it while it is navigated by
    // keyboard; Escape ends that state.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

TEST_F(MenuKeyboardTest, OpenRecentShowsASeparatorAboveClearMenu)
{
    RecentFile(QStringLiteral("a.pvp"));
    ActiveWindow();
    MainMenu::Instance().Update();
    // Opening the submenu brings it up to date once more.
    emit Menu("FileOpenRecent")->aboutToShow();
    const QList<QAction*> entries = Menu("FileOpenRecent")->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries.at(1)->isSeparator());
    EXPECT_TRUE(entries.at(1)->isVisible());
    EXPECT_EQ(entries.at(2), Item("OpenRecentClearMenu"));
}

TEST_F(MenuKeyboardTest, AmpersandsInUserTextShowAsTheyAreInMenus)
{
    // One ampersand stands before a letter and one before a space. Unescaped, both would be
    // stripped as mnemonic marks; doubled in the action's text, each shows as one.
    RecentFile(QStringLiteral("R&D Fish & Chips.pvp"));
    winDocument& window = ActiveWindow();
    window.claWindowMenuWindow::SetTitle(QStringLiteral("Fish & Chips"));
    MainMenu::Instance().Update();
    // What a menu shows is its text with mnemonic marks taken out.
    EXPECT_EQ(Menu("FileOpenRecent")->actions().first()->iconText(), "R&D Fish & Chips.pvp");
    QStringList windows;
    for (QAction* entry : Menu("WindowMenu")->actions())
        if (qobject_cast<claWindowMenuItem*>(entry))
            windows << entry->iconText();
    EXPECT_EQ(windows, QStringList{"Fish & Chips"});
    // Pop-ups of the inspector list pages, areas, fonts and templates by the user's names.
    QStringList shown;
    // Queued before the pop-up opens, because the call below returns only once it is closed. The
    // timer fires in the pop-up's event loop, collects the captions and closes it. With no pop-up
    // active the list stays empty and the last check fails.
    QTimer::singleShot(0, [&] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* entry : popup->actions())
                shown << entry->iconText();
            popup->close();
        }
    });
    window.canProperties->ChooseFromMenu({{QStringLiteral("Fish & Chips"), false, false}}, QPoint(0, 0));
    EXPECT_EQ(shown, QStringList{"Fish & Chips"});
}

} // namespace
