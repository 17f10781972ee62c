#pragma once

#include "app/MainMenu.h"

#include <QObject>
#include <QStringList>
#include <functional>

class winDocument;

// The running program as the user meets it: the start-up sequence, new documents, documents
// handed over by the system or the command line, the application's menu commands, the recent
// files and quitting. One instance per run; it makes the shared menus and registers the
// document window kind.
class claApplication : public QObject
{
    Q_OBJECT
public:
    claApplication();
    ~claApplication() override;

    // The instance of the run; null before it is made and after it ended.
    static claApplication* Instance();

    // The start-up sequence: folders, preferences, the language (the chooser on the first start),
    // the menus in that language, the fonts offer, then the first document: files (handed over
    // on the command line, then those handed over while it ran), else a new untitled project.
    // False when the program must end because no language was chosen.
    bool StartUp(const QStringList& files = {});
    bool Started() const { return mStarted; }
    // A document handed over by the system or a later start: kept for the start-up until it has
    // run, opened at once after.
    void Event_OpenDocument(const QString& file);
    // A later start without a document: the window activated last, else the newest document
    // window, comes forward.
    void ShowFrontWindow();
    // A new untitled project holding its start page, in a new window.
    winDocument& NewFile();
    // Closes every document window, each asking about its unsaved changes, and then ends the
    // event loop; false, and the program goes on, when a window stays open. An open or a build
    // that still runs is stopped, last; where its own dialog is open, the user is told to close it.
    bool Quit();
    // At the program's end: the preferences are written when the start-up had finished.
    void Event_Close();

    // The application's part of every menu update: Open Recent, the hidden survey item.
    void Event_EnableMenuItems();
    MenuLevel& MenuHandlers() { return mMenu; }

    // The open dialog, starting in the folder given: the chosen file, "" when cancelled. Tests answer it.
    using OpenDialog = std::function<QString(const QString& startFolder)>;
    static void SetOpenDialog(OpenDialog dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddMenuHandlers();
    bool FileOpen_Action();
    bool OpenRecentClearMenu_Action();

    MenuLevel mMenu;
    bool mStarted = false;
    // The documents handed over before the start-up sequence had finished, in the order they came.
    QStringList mFilesToOpen;
};
