/*
 * Ties the triggered signal to deleting one form row. The row number is fixed at construction, so
 * the entry fits the form as it was then.
 */
#include "items/form/claMenuDeleteFormElement.h"

#include "items/form/claItemForm.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

claMenuDeleteFormElement::claMenuDeleteFormElement(claItemForm* form, int32_t selected, QObject* parent)
    : QAction(Multilingual::GetString(QStringLiteral("FormItemMenuDeleteFormElement")), parent)
    , Form(form)
    , Selected(selected)
{
    connect(this, &QAction::triggered, this, &claMenuDeleteFormElement::Event_Action);
}

bool claMenuDeleteFormElement::Event_Action()
{
    Checked(Form).DeleteElement(Selected);
    return false;
}
