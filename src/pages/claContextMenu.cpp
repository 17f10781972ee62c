/*
 * Gathers context menu entries in the order they are to appear, mixing actions the menu owns with
 * actions borrowed from the menu bar.
 */
#include "pages/claContextMenu.h"

#include <QAction>

namespace {

claContextMenu::MenuBarItems& MenuBar()
{
    static claContextMenu::MenuBarItems items;
    return items;
}

}

void claContextMenu::SetMenuBarItems(MenuBarItems items)
{
    MenuBar() = std::move(items);
}

void claContextMenu::Append(QAction* entry)
{
    // The new parent deletes the entry together with this menu.
    entry->setParent(&mOwner);
    mEntries.append(entry);
}

void claContextMenu::AppendSeperator()
{
    auto* separator = new QAction(&mOwner);
    separator->setSeparator(true);
    mEntries.append(separator);
}

void claContextMenu::AppendMenuBarItems(const QStringList& names)
{
    if (MenuBar())
        mEntries.append(MenuBar()(names));
}
