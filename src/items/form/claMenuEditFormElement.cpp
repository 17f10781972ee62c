/*
 * Ties the triggered signal to editing one form row. The row number is fixed at construction, so
 * the entry fits the form as it was then.
 */
#include "items/form/claMenuEditFormElement.h"

#include "items/form/claItemForm.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

claMenuEditFormElement::claMenuEditFormElement(claItemForm* form, int32_t selected, QObject* parent)
    : QAction(Multilingual::GetString(QStringLiteral("FormItemMenuEditFormElement")), parent)
    , Form(form)
    , Selected(selected)
{
    connect(this, &QAction::triggered, this, &claMenuEditFormElement::Event_Action);
}

bool claMenuEditFormElement::Event_Action()
{
    Checked(Form).EditElement(Selected);
    return false;
}
