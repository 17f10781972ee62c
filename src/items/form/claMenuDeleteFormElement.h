#pragma once

#include <QAction>
#include <cstdint>

class claItemForm;

// The context-menu entry that deletes one element of a form in item edit mode.
class claMenuDeleteFormElement : public QAction
{
    Q_OBJECT
public:
    claMenuDeleteFormElement(claItemForm* form, int32_t selected, QObject* parent = nullptr);
    bool Event_Action();

private:
    claItemForm* Form;
    int32_t Selected;
};
