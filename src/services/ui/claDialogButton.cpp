/*
 * Offers each click to Event_Action first and reports it to the dialog only when the answer is
 * false.
 */
#include "services/ui/claDialogButton.h"

#include "services/ui/claDialogWindow.h"

claDialogButton::claDialogButton(QWidget* parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &claDialogButton::CallAction);
}

void claDialogButton::SetActionHandler(std::function<bool()> handler)
{
    mActionHandler = std::move(handler);
}

bool claDialogButton::Event_Action()
{
    return mActionHandler ? mActionHandler() : false;
}

void claDialogButton::CallAction()
{
    if (Event_Action())
        return;
    // Null until a dialog links the button, and after that dialog is destroyed.
    if (w)
        w->Action(this);
}
