/*
 * Shows a message dialog through a replaceable runner, or through a plain QMessageBox while none
 * is set. SetRunner stores the function that ShowModal calls from then on, so it has to be set
 * before the first dialog it is meant to handle.
 */
#include "app/MessageDialog.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

MessageDialog::Runner& CurrentRunner()
{
    // A function-local static is built on first use, so SetRunner works however early it is
    // called.
    static MessageDialog::Runner runner;
    return runner;
}

// Texts keep CR as their line end; the widget shows LF.
QString ForWidget(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

MessageDialog::Button MessageDialog::ShowModal() const
{
    if (CurrentRunner())
        return CurrentRunner()(*this);
    return ShowMessageBox();
}

void MessageDialog::SetRunner(Runner runner)
{
    // Storing an empty runner brings the built-in box back.
    CurrentRunner() = std::move(runner);
}

MessageDialog::Button MessageDialog::ShowMessageBox() const
{
    QMessageBox box;
    box.setWindowTitle(Title);
    box.setIcon(IconKind == Kind::Stop ? QMessageBox::Critical : QMessageBox::Question);
    box.setText(ForWidget(Message));
    box.setInformativeText(ForWidget(Explanation));
    QPushButton* action = box.addButton(ForWidget(ActionCaption), QMessageBox::AcceptRole);
    box.setDefaultButton(action);
    QPushButton* cancel = CancelButtonVisible ? box.addButton(ForWidget(CancelCaption), QMessageBox::RejectRole) : nullptr;
    QPushButton* alternate =
        AlternateButtonVisible ? box.addButton(ForWidget(AlternateCaption), QMessageBox::DestructiveRole) : nullptr;
    // Escape picks the cancel button when there is one, else the action button.
    box.setEscapeButton(cancel ? static_cast<QAbstractButton*>(cancel) : action);
    box.exec();
    if (box.clickedButton() == action)
        return Button::Action;
    if (alternate && box.clickedButton() == alternate)
        return Button::Alternate;
    return Button::Cancel;
}
