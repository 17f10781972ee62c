#pragma once

#include <QAction>

class claPage;

// The context-menu entry that puts a page into area edit mode for its selected page area.
class claMenuEditContentPageArea : public QAction
{
    Q_OBJECT

public:
    explicit claMenuEditContentPageArea(claPage* page, QObject* parent = nullptr);

private:
    void Event_Action();

    claPage* Page;
};
