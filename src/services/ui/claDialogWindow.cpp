/*
 * Runs a dialog and answers with the button that ended it. ShowModal and ShowModalWithin prepare
 * the dialog once through Open and then wait in exec; a linked button calls Action, which records
 * it and hides the dialog, and that ends the wait. While a resizable dialog is visible, its moves
 * and size changes go into the preferences, one geometry shared by all dialogs of this class.
 */
#include "services/ui/claDialogWindow.h"

#include "platform/ui/ScreenPlacement.h"
#include "services/App.h"
#include "services/Multilingual.h"
#include "services/ui/claDialogButton.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

claDialogWindow::claDialogWindow(QWidget* parent)
    : QDialog(parent)
{
}

QRect claDialogWindow::StoredGeometry()
{
    const claPreferences& preferences = App::Preferences();
    return QRect(preferences.ResizableDialogLeft, preferences.ResizableDialogTop, preferences.ResizableDialogWidth,
                 preferences.ResizableDialogHeight);
}

void claDialogWindow::SetStoredGeometry(const QRect& geometry)
{
    claPreferences& preferences = App::Preferences();
    preferences.ResizableDialogLeft = geometry.left();
    preferences.ResizableDialogTop = geometry.top();
    preferences.ResizableDialogWidth = geometry.width();
    preferences.ResizableDialogHeight = geometry.height();
}

bool claDialogWindow::IsResizable() const
{
    return minimumSize() != maximumSize();
}

void claDialogWindow::Open()
{
    if (mOpened)
        return;
    // Set before the hooks run, so a nested call returns at once; showEvent calls Open again after
    // ShowModal has done so.
    mOpened = true;
    // Runs before the buttons are linked, so buttons a subclass sets up here still get their
    // caption and dialog.
    Event_Open();
    LinkButton(mActionButton, QStringLiteral("ButtonOK"));
    if (mActionButton)
        mActionButton->setDefault(true);
    RestoreGeometry();
    LinkButton(mCancelButton, QStringLiteral("ButtonCancel"));
    // Comes last so that a subclass can replace the standard captions.
    Event_ChangeButtonCaption();
}

void claDialogWindow::LinkButton(claDialogButton* button, const QString& captionKey)
{
    if (!button)
        return;
    button->setText(Multilingual::GetString(captionKey));
    button->w = this;
}

void claDialogWindow::RestoreGeometry()
{
    const QRect stored = StoredGeometry();
    // A width or height of 0, the default, means that no geometry has been stored yet.
    if (!IsResizable() || stored.width() <= 0 || stored.height() <= 0)
        return;
    setGeometry(ScreenPlacement::OnScreens(QRect(stored.left(), stored.top(), std::max(stored.width(), minimumWidth()),
                                                  std::max(stored.height(), minimumHeight()))));
}

claDialogButton* claDialogWindow::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    // Cleared for each run, so a dialog ended without a button answers null and not the button of
    // an earlier run.
    mPressed = nullptr;
    Open();
    exec();
    return mPressed;
}

claDialogButton* claDialogWindow::ShowModalWithin(QWidget* parent)
{
    // The flags are passed along because setParent without them would turn the dialog into an
    // embedded child widget.
    if (parent && parentWidget() != parent)
        setParent(parent, windowFlags());
    setWindowModality(Qt::WindowModal);
    mPressed = nullptr;
    Open();
    exec();
    return mPressed;
}

void claDialogWindow::Action(claDialogButton* button)
{
    mPressed = button;
    // Hiding ends exec but, unlike closing, does not delete the dialog, so the caller can still
    // read its controls.
    hide();
}

// Keeps out geometry set before the dialog shows, such as that of RestoreGeometry.
bool claDialogWindow::TracksGeometry() const
{
    return mOpened && isVisible() && IsResizable();
}

void claDialogWindow::showEvent(QShowEvent* event)
{
    Open();
    QDialog::showEvent(event);
    // A dialog shown again keeps the focus where it was.
    if (!mShownOnce) {
        mShownOnce = true;
        FocusFirstControl();
    }
}

void claDialogWindow::FocusFirstControl()
{
    // The first control in reading order (the topmost line, on it the leftmost control); in a
    // dialog of buttons only, the action button.
    QWidget* first = nullptr;
    QPoint firstPlace;
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (widget->window() != this || !widget->isVisibleTo(this) || !widget->isEnabled() ||
            !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() || qobject_cast<QPushButton*>(widget))
            continue;
        const QPoint place = widget->mapTo(this, QPoint(0, 0));
        constexpr int sameLine = 6;
        // Tops up to 6 pixels apart count as one line. After a control at x 200, y 40, one at x
        // 10, y 43 wins as further left, and one at y 33 wins as higher.
        const bool higher = !first || place.y() < firstPlace.y() - sameLine;
        const bool leftOnLine = first && std::abs(place.y() - firstPlace.y()) <= sameLine && place.x() < firstPlace.x();
        if (higher || leftOnLine) {
            first = widget;
            firstPlace = place;
        }
    }
    if (!first)
        first = mActionButton;
    if (first)
        first->setFocus(Qt::TabFocusReason);
}

void claDialogWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!TracksGeometry())
        return;
    QRect stored = StoredGeometry();
    // Only the size changes here, and only the position in moveEvent, so each keeps the other's
    // stored value.
    stored.setSize(size());
    SetStoredGeometry(stored);
    Event_Resized();
}

void claDialogWindow::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    if (!TracksGeometry())
        return;
    QRect stored = StoredGeometry();
    stored.moveTopLeft(geometry().topLeft());
    SetStoredGeometry(stored);
    Event_Moved();
}

void claDialogWindow::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    // A close may be refused or come twice; the final steps run once, for an accepted close. As
    // deleteLater follows, the dialog must have been created with new.
    if (mClosed || !event->isAccepted())
        return;
    mClosed = true;
    SetStoredGeometry(geometry());
    Event_Close();
    deleteLater();
}

void claDialogWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && mCancelButton && mCancelButton->isEnabled()) {
        // A click lets the button's own handler run and makes it the answer of the modal run;
        // plain QDialog handling would leave that null.
        mCancelButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
