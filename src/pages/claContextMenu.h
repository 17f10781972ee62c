#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QAction;

// The entries a page, area or item adds to the canvas's context menu. Entries are actions, a
// type of the core, which the canvas lays into its own menu; choosing one triggers it. The
// menu owns what is appended and must outlive the menu shown from it; the menu bar's own items
// are shared, not owned.
class claContextMenu
{
public:
    // Where the menu bar's items come from; the user interface sets it.
    using MenuBarItems = std::function<QAction*(const QString& name)>;
    static void SetMenuBarItems(MenuBarItems items);

    // Takes entry over; it appears after the entries appended before it.
    void Append(QAction* entry);
    void AppendSeperator();
    // The menu bar's item of that name, so that choosing it runs the menu command; nothing
    // when no menu bar is set.
    void AppendMenuBarItem(const QString& name);
    const QList<QAction*>& Entries() const { return mEntries; }

private:
    QObject mOwner;
    QList<QAction*> mEntries;
};
