#pragma once

#include <QAction>

class claPageArea;

// The context-menu entry that puts a page area's single selected item into item edit mode.
class claMenuEditContentPageItem : public QAction
{
    Q_OBJECT

public:
    explicit claMenuEditContentPageItem(claPageArea* area, QObject* parent = nullptr);

    // Asks the item to start editing at a point outside every item; answers false.
    bool Event_Action();

private:
    claPageArea* Area;
};
