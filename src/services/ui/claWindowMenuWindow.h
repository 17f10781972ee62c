#pragma once

#include <QList>
#include <QMainWindow>
#include <QRect>

#include <functional>

class QMenuBar;
class claWindowMenuItem;

// Base of the windows listed in the Window menu. Each carries the program's menu bar, so its
// commands and their shortcuts (File > Close above all) work in every such window. Opening
// appends the window's entry to the list of entries (in opening order) and restores the geometry
// shared by all such windows; activation makes it the front window; moving and resizing store
// the shared geometry, unless the subclass answers Event_DontRememberSize with true; closing
// removes the entry.
class claWindowMenuWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Makes the menu bar of a new window; the user interface sets it, without one a window has none.
    using MenuBarMaker = std::function<QMenuBar*(QWidget* window)>;
    static void SetMenuBarMaker(MenuBarMaker maker);

    explicit claWindowMenuWindow(QWidget* parent = nullptr);
    ~claWindowMenuWindow() override;

    // Runs the opening once; showing the window the first time does it too.
    void Open();
    bool IsOpen() const { return mEntry != nullptr; }

    // Shows the window, restored when it was minimised, raised and activated as far as the
    // window manager allows.
    void ShowInFront();
    // File > Close: closes this window; the command counts as handled.
    bool FileClose_Action();

    // The title without the modified mark, as the Window menu shows it.
    QString Title() const;
    void SetTitle(const QString& title);
    // Shows or clears the window manager's mark of unsaved changes.
    void SetModifiedMark(bool modified);

    // The Window-menu window activated last; nullptr at start and after it closed.
    static claWindowMenuWindow* FrontWindow();
    // The entries of the open Window-menu windows, in the order the windows opened.
    static QList<claWindowMenuItem*> Entries();
    // The geometry that all Window-menu windows share, kept in the preferences (content
    // rectangle; empty at first start).
    static QRect StoredGeometry();
    static void SetStoredGeometry(const QRect& geometry);

protected:
    // The size of the window whose content below the menu bar has the given size.
    QSize WithMenuBar(const QSize& content) const;

    // The subclass's events, all neutral here.
    virtual void Event_Open() {}
    virtual void Event_Activate() {}
    virtual void Event_Close() {}
    virtual void Event_Resized() {}
    virtual void Event_Moved() {}
    virtual bool Event_DontRememberSize() { return false; }

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool RemembersGeometry();
    void RemoveEntry();

    claWindowMenuItem* mEntry = nullptr;
};
