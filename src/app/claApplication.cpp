/*
 * Takes the program through start-up, document opening, menu commands and quitting. Files from the
 * command line, the system, the open dialog and Open Recent all end in OpenFile; until mStarted is
 * set, Event_OpenDocument queues them in mFilesToOpen instead. StartUp has a fixed order: the
 * preferences give the language, the language gives the menu texts, and only then are documents
 * opened. mStarted also decides whether Event_Close saves the preferences.
 */
#include "app/claApplication.h"

#include "app/Sounds.h"
#include "app/claOpenRecentMenuItem.h"
#include "app/winAbout.h"
#include "editor/winDocument.h"
#include "files/claShippedDesigns.h"
#include "files/ui/winDesigns.h"
#include "model/claProject.h"
#include "online/claInternetMenuFolder.h"
#include "online/claSearchForUpdates.h"
#include "online/winHelp.h"
#include "online/winSurvey.h"
#include "pages/claPage.h"
#include "services/App.h"
#include "services/FileDialogFolder.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"
#include "services/claPerformThread.h"
#include "services/claPreferences.h"
#include "services/ui/FileDialogs.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>
#include <algorithm>
#include <exception>

namespace {

claApplication* instance = nullptr;

// Holds the one dialog function that FileOpen_Action calls. It is returned by reference so that
// SetOpenDialog can assign over the default, which is made on first use.
claApplication::OpenDialog& RegisteredOpenDialog()
{
    static claApplication::OpenDialog dialog = [](const QString& startFolder) {
        return FileDialogs::OpenDocument(QApplication::activeWindow(), startFolder);
    };
    return dialog;
}

void OpenFile(const QString& file)
{
    App::ReadFile(file, false, nullptr);
}

} // namespace

claApplication::claApplication()
{
    instance = this;
    MainMenu::Instance().SetApplicationLevel(&mMenu);
    AddMenuHandlers();
    DocumentWindowBase::SetFactory([]() -> DocumentWindowBase* { return winDocument::OpenNew(); });
    // Every shortcut is matched against menus brought up to date; typing needs no update.
    qApp->installEventFilter(this);
}

// Undoes the constructor's registrations while the QApplication still exists: MainMenu was given
// the address of mMenu, a member that goes with this object.
claApplication::~claApplication()
{
    qApp->removeEventFilter(this);
    DocumentWindowBase::SetFactory({});
    MainMenu::Instance().SetApplicationLevel(nullptr);
    instance = nullptr;
}

claApplication* claApplication::Instance()
{
    return instance;
}

void claApplication::SetOpenDialog(OpenDialog dialog)
{
    RegisteredOpenDialog() = std::move(dialog);
}

void claApplication::AddMenuHandlers()
{
    mMenu.Bind(QStringLiteral("FileNew"), [this] {
        NewFile();
        return true;
    });
    mMenu.Bind(QStringLiteral("FileDesigns"), [] {
        winDesigns::DesignsShow();
        return true;
    });
    mMenu.Bind(QStringLiteral("FileOpen"), [this] { return FileOpen_Action(); });
    mMenu.Bind(QStringLiteral("OpenRecentClearMenu"), [this] { return OpenRecentClearMenu_Action(); });
    mMenu.Bind(QStringLiteral("EditPreferences"), [] {
        App::Preferences().ShowPreferences();
        return true;
    });
    mMenu.Bind(QStringLiteral("HelpAboutPavlune"), [] {
        winAbout* about = winAbout::Instance();
        about->show();
        about->raise();
        return true;
    });
    mMenu.Bind(QStringLiteral("HelpPavluneHelp"), [] {
        winHelp::ShowHelp();
        return true;
    });
    mMenu.Bind(QStringLiteral("HelpLookForUpdates"), [] {
        claSearchForUpdates::Start(true);
        return true;
    });
    mMenu.Bind(QStringLiteral("HelpSurvey"), [] {
        winSurvey::ShowSurvey();
        return true;
    });
    mMenu.Bind(QStringLiteral("FileQuit"), [this] { return Quit(); });
    mMenu.EnableMenuItems = [this] { Event_EnableMenuItems(); };
}

bool claApplication::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends ShortcutOverride before it matches the key against the shortcuts, so the update
    // comes in time. The event itself is passed on unfiltered.
    if (event->type() == QEvent::ShortcutOverride && MainMenu::MayBeShortcut(*static_cast<QKeyEvent*>(event)))
        MainMenu::Instance().Update();
    return QObject::eventFilter(watched, event);
}

bool claApplication::StartUp(const QStringList& files)
{
    // Every window, dialogs included, shows the program's icon.
    if (const ResourceFile::Picture logo = picLogo())
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(*logo)));
    // Command-line files go ahead of those already queued: files a and b with c waiting give a, b,
    // c.
    mFilesToOpen = files + mFilesToOpen;
    App::Fonts();
    App::TempFolder();
    App::DesignsFolder();
    claShippedDesigns::Install();
    claPreferences& preferences = App::Preferences();
    preferences.SetResetNotice([] { PlaySound(sndResetPreferences()); });
    preferences.Load();
    if (preferences.LanguageFile.isEmpty())
        preferences.LanguageFile = Multilingual::ChooseLanguage(App::LanguageFolder());
    // Still empty means that no language was chosen. mStarted stays false, so Event_Close then
    // writes no preferences.
    if (preferences.LanguageFile.isEmpty())
        return false;
    Multilingual::LoadLanguageFile(preferences.LanguageFile);
    Multilingual::LocalizeMenu(MainMenu::Instance().Root());
    // Filled after LocalizeMenu has run, so these entries are not put through that translation.
    claInternetMenuFolder::Fill(*MainMenu::Instance().Menu(QStringLiteral("HelpInternet")), preferences.LanguageFile);
    if (!preferences.FontsInstalled)
        App::InstallFonts();
    // From here on Event_OpenDocument opens files itself. The list is copied only now because more
    // files may have been queued while the language chooser was open.
    mStarted = true;
    const QStringList filesToOpen = mFilesToOpen;
    if (!filesToOpen.isEmpty())
        OpenFile(filesToOpen.first());
    // Without a document to open, the design chooser offers a start; a blank project otherwise,
    // unless a later start handed a file over while the chooser was open.
    const auto noWindow = [] { return App::DocumentWindow().Count() == 0; };
    // DesignsShow runs only when no window is open and the preference asks for it; the last
    // noWindow call counts afresh after it. A first file that opened no window leads here as well.
    if (noWindow() && !(preferences.ShowDesigns && winDesigns::DesignsShow()) && noWindow())
        NewFile();
    for (int i = 1; i < filesToOpen.size(); ++i)
        OpenFile(filesToOpen[i]);
    MainMenu::Instance().Update();
    if (preferences.SearchForUpdates)
        claSearchForUpdates::Start(false);
    return true;
}

void claApplication::Event_OpenDocument(const QString& file)
{
    if (mStarted)
        OpenFile(file);
    else
        mFilesToOpen.append(file);
}

void claApplication::ShowFrontWindow()
{
    const OneBasedList<DocumentWindowBase*>& windows = App::DocumentWindow();
    if (claWindowMenuWindow* front = MainMenu::FrontWindow())
        front->ShowInFront();
    else if (!windows.IsEmpty())
        windows(windows.Count())->BringToFront();
}

winDocument& claApplication::NewFile()
{
    winDocument& window = *winDocument::OpenNew();
    window.DocumentWindowBase::SuggestionName = App::GetNewFilenameSuggestion();
    claProject& project = window.Project();
    auto start = std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), project.GetId(), 0, QString());
    start->Bag().SetValue(claPage::HasSubPagesKey, true);
    project.Page.Append(start);
    window.ShowNothing();
    // Saved once the start page is in, so the first undo state already holds it.
    window.SaveProjectForUndo(QString());
    window.UpdatePagesList();
    return window;
}

bool claApplication::Quit()
{
    // Windows at work come last: their open or build is stopped only once the others have closed.
    QList<DocumentWindowBase*> windows(App::DocumentWindow().begin(), App::DocumentWindow().end());
    // The order is otherwise kept: with A at work and B and C idle, A, B, C becomes B, C, A.
    std::stable_partition(windows.begin(), windows.end(),
                          [](DocumentWindowBase* window) { return !claPerformThread::IsRunning(window->Window()); });
    for (DocumentWindowBase* window : windows) {
        if (!claPerformThread::Cancel(window->Window())) {
            App::Error(Multilingual::GetString(QStringLiteral("AppQuitTaskDialogOpen")));
            return false;
        }
        window->CloseWindow();
        // A window still listed was not closed, so quitting stops here; those closed before it
        // stay closed. Positions start at 1, and the pointer is only compared, since the window
        // may be gone.
        if (App::DocumentWindow().IndexOf(window) > 0)
            return false;
    }
    QApplication::quit();
    return true;
}

void claApplication::Event_Close()
{
    if (!mStarted)
        return;
    // A failed save is reported instead of thrown on, so the program can still end.
    try {
        App::Preferences().Save();
    } catch (const std::exception& error) {
        App::Error(QString::fromUtf8(error.what()));
    }
}

bool claApplication::FileOpen_Action()
{
    // The cast gives null without a front window and also for one that is no document window; the
    // dialog's folder is then chosen from an empty name.
    const auto* front = dynamic_cast<const DocumentWindowBase*>(MainMenu::FrontWindow());
    const QString file = RegisteredOpenDialog()(FileDialogFolder::For(front ? front->File : QString()));
    if (!file.isEmpty())
        OpenFile(file);
    return true;
}

bool claApplication::OpenRecentClearMenu_Action()
{
    // Only the list is emptied here; the entries leave the submenu at the next menu update,
    // through RebuildMenu.
    App::Preferences().RecentFiles.Clear();
    return true;
}

void claApplication::Event_EnableMenuItems()
{
    MainMenu& menu = MainMenu::Instance();
    // This also shortens RecentFiles itself: files that no longer exist are removed from the
    // preferences' list, not just left out of the menu.
    claOpenRecentMenuItem::RebuildMenu(menu.Menu(QStringLiteral("FileOpenRecent")),
                                       menu.Item(QStringLiteral("OpenRecentClearMenu")), App::Preferences().RecentFiles,
                                       &OpenFile);
    menu.Item(QStringLiteral("HelpSurvey"))->setVisible(false);
    // The internet submenu is filled from the internet menu file; empty, it offers nothing.
    menu.Item(QStringLiteral("HelpInternet"))->setEnabled(!menu.Menu(QStringLiteral("HelpInternet"))->isEmpty());
}
