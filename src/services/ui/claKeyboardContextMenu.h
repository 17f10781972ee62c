#pragma once

#include <QObject>

class QAbstractItemView;

// Opens a list's contextual menu from the keyboard: the Menu key and Shift+F10 ask for it at
// the current row, as a right click there would.
class claKeyboardContextMenu : public QObject
{
    Q_OBJECT
public:
    static void Install(QAbstractItemView* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit claKeyboardContextMenu(QAbstractItemView* list);

    QAbstractItemView* mList;
};
