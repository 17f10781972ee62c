#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class QAction;

// The entries a page, area or item adds to the canvas's context menu. Entries are actions, a
// type of the core, which the canvas lays into its own menu; choosing one triggers it. The
// menu owns what is appended and must outlive the menu shown from it; the menu bar's own items
// are shared, not owned.
class claContextMenu
{
public:
    // The menu bar's items of those names, enabled as the menu update pass leaves them; the
    // user interface sets it.
    using MenuBarItems = std::function<QList<QAction*>(const QStringList& names)>;
    static void SetMenuBarItems(MenuBarItems items);

    // Takes entry over; it appears after the entries appended before it.
    void Append(QAction* entry);
    void AppendSeperator();
    // The menu bar's items of those names, so that choosing one runs the menu command;
    // nothing when no menu bar is set.
    void AppendMenuBarItems(const QStringList& names);
    const QList<QAction*>& Entries() const { return mEntries; }

private:
    QObject mOwner;
    QList<QAction*> mEntries;
};
