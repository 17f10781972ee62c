#pragma once

#include <QAction>
#include <cstdint>

class claItemForm;

// The context-menu entry that opens the dialog of one element of a form in item edit mode.
class claMenuEditFormElement : public QAction
{
    Q_OBJECT
public:
    claMenuEditFormElement(claItemForm* form, int32_t selected, QObject* parent = nullptr);
    bool Event_Action();

private:
    claItemForm* Form;
    int32_t Selected;
};
