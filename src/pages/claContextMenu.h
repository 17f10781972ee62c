#pragma once

#include <QList>
#include <QObject>

class QAction;

// The entries a page, area or item adds to the canvas's context menu. Entries are actions, a
// type of the core, which the canvas lays into its own menu; choosing one triggers it. The
// menu owns what is appended and must outlive the menu shown from it.
class claContextMenu
{
public:
    // Takes entry over; it appears after the entries appended before it.
    void Append(QAction* entry);
    void AppendSeperator();
    const QList<QAction*>& Entries() const { return mEntries; }

private:
    QObject mOwner;
    QList<QAction*> mEntries;
};
