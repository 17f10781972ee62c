/*
 * Filters a list's key presses and turns the menu keys into the list's customContextMenuRequested
 * signal, so the slot that serves a right click can serve the keyboard too.
 */
#include "services/ui/claKeyboardContextMenu.h"

#include <QAbstractItemView>
#include <QKeyEvent>

void claKeyboardContextMenu::Install(QAbstractItemView* list)
{
    // The list is the filter's parent and deletes it, so callers keep no pointer.
    list->installEventFilter(new claKeyboardContextMenu(list));
}

claKeyboardContextMenu::claKeyboardContextMenu(QAbstractItemView* list)
    : QObject(list)
    , mList(list)
{
}

bool claKeyboardContextMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mList || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool asked = key->key() == Qt::Key_Menu ||
                       (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
    if (!asked)
        return false;
    const QRect row = mList->visualRect(mList->currentIndex());
    // Without a valid row rectangle the menu is asked for at the top left corner.
    emit mList->customContextMenuRequested(row.isValid() ? row.center() : QPoint(0, 0));
    return true;
}
