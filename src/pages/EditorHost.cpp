#include "pages/EditorHost.h"

#include <QAction>

void EditorHost::AppendToMenu(QMenu*, QAction* action)
{
    // Without a canvas there is no menu to take the entry.
    delete action;
}
