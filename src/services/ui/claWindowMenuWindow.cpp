/*
 * Keeps the list of entries, the front window and the shared geometry in step with each window's
 * life. Showing a window leads to Open, which creates its entry; the entry then marks the window
 * as open for the move and resize handlers until an accepted close or the destructor removes it.
 * The front window and the list are shared by all instances. The menu bar maker must be set before
 * a window is constructed, since only the constructor calls it.
 */
#include "services/ui/claWindowMenuWindow.h"

#include "platform/ui/ScreenPlacement.h"
#include "services/App.h"
#include "services/ui/claWindowMenuItem.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>

namespace {
QPointer<claWindowMenuWindow> frontWindow;
QList<claWindowMenuItem*> entries;
const QString modifiedMark = QStringLiteral("[*]");

claWindowMenuWindow::MenuBarMaker& MenuBars()
{
    static claWindowMenuWindow::MenuBarMaker maker;
    return maker;
}
}

void claWindowMenuWindow::SetMenuBarMaker(MenuBarMaker maker)
{
    MenuBars() = std::move(maker);
}

claWindowMenuWindow::claWindowMenuWindow(QWidget* parent)
    : QMainWindow(parent)
{
    // Closing deletes the window, so it must live on the heap, and a pointer kept beyond the close
    // must be guarded.
    setAttribute(Qt::WA_DeleteOnClose);
    if (MenuBars())
        setMenuBar(MenuBars()(this));
}

claWindowMenuWindow::~claWindowMenuWindow()
{
    // Covers a window destroyed without a close; after an accepted close the entry is already
    // gone.
    RemoveEntry();
}

claWindowMenuWindow* claWindowMenuWindow::FrontWindow()
{
    return frontWindow;
}

QList<claWindowMenuItem*> claWindowMenuWindow::Entries()
{
    return entries;
}

QRect claWindowMenuWindow::StoredGeometry()
{
    const claPreferences& preferences = App::Preferences();
    return QRect(preferences.WindowMenuWindowLeft, preferences.WindowMenuWindowTop,
                 preferences.WindowMenuWindowWidth, preferences.WindowMenuWindowHeight);
}

void claWindowMenuWindow::SetStoredGeometry(const QRect& geometry)
{
    claPreferences& preferences = App::Preferences();
    preferences.WindowMenuWindowLeft = geometry.left();
    preferences.WindowMenuWindowTop = geometry.top();
    preferences.WindowMenuWindowWidth = geometry.width();
    preferences.WindowMenuWindowHeight = geometry.height();
}

void claWindowMenuWindow::Open()
{
    if (mEntry)
        return;
    // Created before Event_Open, so a nested call of Open returns at once and the subclass already
    // sees IsOpen as true.
    mEntry = new claWindowMenuItem(this);
    entries.append(mEntry);
    const QRect stored = StoredGeometry();
    if (!Event_DontRememberSize() && stored.width() > 0 && stored.height() > 0)
        setGeometry(ScreenPlacement::OnScreens(stored));
    Event_Open();
}

void claWindowMenuWindow::ShowInFront()
{
    // Clears only the minimised bit, so a maximised window comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

QSize claWindowMenuWindow::WithMenuBar(const QSize& content) const
{
    // Content of 300 x 200 under a bar 22 high gives 300 x 222; without a bar the size stays as it
    // is.
    return content + QSize(0, menuWidget() ? menuWidget()->sizeHint().height() : 0);
}

bool claWindowMenuWindow::FileClose_Action()
{
    close();
    return true;
}

QString claWindowMenuWindow::Title() const
{
    return QString(windowTitle()).remove(modifiedMark);
}

void claWindowMenuWindow::SetTitle(const QString& title)
{
    setWindowTitle(title + modifiedMark);
}

void claWindowMenuWindow::SetModifiedMark(bool modified)
{
    // Qt shows its modified mark where the title holds the placeholder [*], so a title set without
    // SetTitle gets it here first.
    if (!windowTitle().contains(modifiedMark))
        SetTitle(windowTitle());
    // Told again, the window system would set the title anew at every key typed.
    if (modified != isWindowModified())
        setWindowModified(modified);
}

bool claWindowMenuWindow::RemembersGeometry()
{
    return mEntry && isVisible() && !Event_DontRememberSize();
}

bool claWindowMenuWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        frontWindow = this;
        Event_Activate();
    }
    return QMainWindow::event(event);
}

void claWindowMenuWindow::showEvent(QShowEvent* event)
{
    Open();
    QMainWindow::showEvent(event);
}

void claWindowMenuWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (RemembersGeometry()) {
        QRect stored = StoredGeometry();
        // Replaces only the size, as moveEvent replaces only the position, so neither handler
        // overwrites the other's half.
        stored.setSize(size());
        SetStoredGeometry(stored);
    }
    if (mEntry)
        Event_Resized();
}

void claWindowMenuWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (RemembersGeometry()) {
        QRect stored = StoredGeometry();
        // Uses the rectangle without the window frame, matching setGeometry in Open; the frame's
        // position would shift the window at each opening.
        stored.moveTopLeft(geometry().topLeft());
        SetStoredGeometry(stored);
    }
    if (mEntry)
        Event_Moved();
}

void claWindowMenuWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // A refused close keeps the window open, so its entry and its place as front window must stay.
    if (!event->isAccepted())
        return;
    if (frontWindow == this)
        frontWindow = nullptr;
    RemoveEntry();
    Event_Close();
}

void claWindowMenuWindow::RemoveEntry()
{
    if (!mEntry)
        return;
    // Taken off the list before it is deleted, so Entries never hands out a dangling pointer.
    entries.removeOne(mEntry);
    delete mEntry;
    mEntry = nullptr;
}
