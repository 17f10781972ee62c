/*
 * Ties a checkable action to one window; the guarded pointer makes updating and choosing the entry
 * do nothing once the window is gone.
 */
#include "services/ui/claWindowMenuItem.h"

#include "services/StringUtils.h"
#include "services/ui/claWindowMenuWindow.h"

claWindowMenuItem::claWindowMenuItem(claWindowMenuWindow* window)
    : QAction(window)
    , w(window)
{
    setCheckable(true);
    connect(this, &QAction::triggered, this, &claWindowMenuItem::ShowWindow);
}

void claWindowMenuItem::EnableMenu()
{
    if (!w)
        return;
    setText(StringUtils::MenuEntryText(w->Title()));
    // Choosing a checkable action flips its mark, so the mark is set anew from the front window.
    setChecked(claWindowMenuWindow::FrontWindow() == w);
}

void claWindowMenuItem::ShowWindow()
{
    if (!w)
        return;
    w->show();
    w->raise();
    w->activateWindow();
}
