#include "pages/claContextMenu.h"

#include <QAction>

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
