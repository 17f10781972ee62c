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
    entry->setParent(&mOwner);
    mEntries.append(entry);
}

void claContextMenu::AppendSeperator()
{
    auto* separator = new QAction(&mOwner);
    separator->setSeparator(true);
    mEntries.append(separator);
}

void claContextMenu::AppendMenuBarItem(const QString& name)
{
    if (!MenuBar())
        return;
    if (QAction* item = MenuBar()(name))
        mEntries.append(item);
}
