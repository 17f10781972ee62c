#pragma once

#include "services/ui/claDialogButton.h"

#include <QDialog>
#include <QPointer>
#include <QRect>

// Base of the modal dialogs. The subclass sets ActionButton and CancelButton in Event_Open;
// the base captions them with "ButtonOK" and "ButtonCancel" and links them to the dialog.
// The caller runs ShowModal, compares the result with ActionButton (nullptr: closed without a
// button), reads the controls (a button only hides the dialog) and then closes the dialog,
// which stores the geometry shared by all dialogs and deletes the dialog later.
class claDialogWindow : public QDialog
{
    Q_OBJECT
public:
    explicit claDialogWindow(QWidget* parent = nullptr);

    claDialogButton* ActionButton() const { return mActionButton; }
    claDialogButton* CancelButton() const { return mCancelButton; }
    void SetActionButton(claDialogButton* button) { mActionButton = button; }
    void SetCancelButton(claDialogButton* button) { mCancelButton = button; }

    // Runs the opening once: the subclass's Event_Open, captions, remembered geometry.
    // Showing the dialog the first time does it too.
    void Open();
    bool IsOpen() const { return mOpened; }
    // Closed dialogs are deleted later; a shared-instance accessor makes a fresh one then.
    bool IsClosed() const { return mClosed; }
    bool IsResizable() const;

    // Shows the dialog modally; returns the button that ended the run, nullptr when the dialog
    // was closed without one. A button pressed in an earlier run never counts.
    claDialogButton* ShowModal();
    claDialogButton* ShowModalWithin(QWidget* parent);
    // Records the button as pressed and hides the dialog, which ends a modal run.
    void Action(claDialogButton* button);

    // The geometry that all dialogs share, kept in the preferences (window content rectangle;
    // empty at first start).
    static QRect StoredGeometry();
    static void SetStoredGeometry(const QRect& geometry);

protected:
    // The subclass's events, all neutral here.
    virtual void Event_Open() {}
    virtual void Event_Resized() {}
    virtual void Event_Moved() {}
    virtual void Event_Close() {}
    virtual void Event_ChangeButtonCaption() {}

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LinkButton(claDialogButton* button, const QString& captionKey);
    // Typing lands in the dialog's first control rather than pressing the default button.
    void FocusFirstControl();
    void RestoreGeometry();
    bool TracksGeometry() const;

    QPointer<claDialogButton> mActionButton;
    QPointer<claDialogButton> mCancelButton;
    QPointer<claDialogButton> mPressed;
    bool mOpened = false;
    bool mClosed = false;
    bool mShownOnce = false;
};
