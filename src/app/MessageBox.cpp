/*
 * Shows a message dialog description as a modal QMessageBox and turns the clicked button back into
 * the dialog's own answer. Texts pass through ForWidget for their line ends and IconOf picks the
 * icon. The optional buttons are made only when the dialog asks for them, so a null pointer marks
 * a missing one.
 */
#include "app/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Texts keep CR as their line end; the widget shows LF.
QString ForWidget(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QMessageBox::Icon IconOf(MessageDialog::Kind kind)
{
    switch (kind) {
    case MessageDialog::Kind::Stop:
        return QMessageBox::Critical;
    case MessageDialog::Kind::Question:
        return QMessageBox::Question;
    case MessageDialog::Kind::Note:
        // Note leaves the switch for the shared return, which also covers a value outside the
        // enum.
        break;
    }
    return QMessageBox::Information;
}

} // namespace

MessageDialog::Button MessageBox::Run(const MessageDialog& dialog)
{
    if (dialog.IconKind == MessageDialog::Kind::Stop)
        QApplication::beep();
    QMessageBox box;
    box.setWindowTitle(dialog.Title);
    box.setIcon(IconOf(dialog.IconKind));
    box.setText(ForWidget(dialog.Message));
    box.setInformativeText(ForWidget(dialog.Explanation));
    QPushButton* action = box.addButton(ForWidget(dialog.ActionCaption), QMessageBox::AcceptRole);
    box.setDefaultButton(action);
    QPushButton* cancel =
        dialog.CancelButtonVisible ? box.addButton(ForWidget(dialog.CancelCaption), QMessageBox::RejectRole) : nullptr;
    QPushButton* alternate = dialog.AlternateButtonVisible
        ? box.addButton(ForWidget(dialog.AlternateCaption), QMessageBox::DestructiveRole)
        : nullptr;
    // Without a cancel button Escape counts as the action button, so the box can still be closed
    // from the keyboard and then answers Action.
    box.setEscapeButton(cancel ? static_cast<QAbstractButton*>(cancel) : action);
    box.exec();
    if (box.clickedButton() == action)
        return MessageDialog::Button::Action;
    if (alternate && box.clickedButton() == alternate)
        return MessageDialog::Button::Alternate;
    return MessageDialog::Button::Cancel;
}
