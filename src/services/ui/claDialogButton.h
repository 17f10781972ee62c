#pragma once

#include <QPointer>
#include <QPushButton>

#include <functional>

class claDialogWindow;

// Push button of a dialog. A press that its own action handler leaves unhandled is reported to
// its dialog (w), which records the button as pressed and hides itself, ending the modal run.
class claDialogButton : public QPushButton
{
    Q_OBJECT
public:
    explicit claDialogButton(QWidget* parent = nullptr);

    // The dialog the button reports to; set by the dialog for its action and cancel buttons.
    QPointer<claDialogWindow> w;

    // The owner's handler of a press: true keeps the dialog open (the press is handled).
    void SetActionHandler(std::function<bool()> handler);

protected:
    // A subclass's handling of a press; the neutral answer false passes it to the dialog.
    virtual bool Event_Action();

private:
    void CallAction();

    std::function<bool()> mActionHandler;
};
