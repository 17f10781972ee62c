#pragma once

#include "media/MediaImportDialog.h"
#include "platform/ui/WindowLayout.h"
#include "services/ui/claDialogWindow.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class claDialogButton;
class claMediaImportPreview;

// The dialog shown for each file the media library imports: a preview, the file's future name,
// a description, and the offer to reduce a picture to a largest width and height. In a batch it
// also offers to skip the file, to stop the batch, or to answer alike for the rest of the batch.
// It imports nothing itself: the import fills it, runs it, reads it and closes it. Closing it
// keeps the scaling settings in the preferences when the file shown was a picture.
// Each import makes a fresh dialog and owns it: closing ends the dialog, and only its owner
// deletes it.
class winMediaImport : public claDialogWindow, public MediaImportDialog
{
    Q_OBJECT
public:
    winMediaImport();

    // Fills the dialog for the file, runs it modally and answers what the user chose; the
    // dialog then stays open, hidden, until Close.
    MediaImportAnswer Run(const MediaImportRequest& request) override;
    void Close() override;
    // Shows the file as the request says. Opens the dialog first, so the batch captions stay.
    void Fill(const MediaImportRequest& request);
    // How pressed (nullptr: closed without a button) and the controls answer the import.
    MediaImportAnswer Answer(const claDialogButton* pressed) const;

    // The button that stops a batch; set when the dialog opens.
    claDialogButton* StopButton() const { return mStopButton; }

    claMediaImportPreview* canPreview() const { return mCanPreview; }
    QLabel* staName() const { return mStaName; }
    QLineEdit* txtComment() const { return mTxtComment; }
    QCheckBox* cheResize() const { return mCheResize; }
    QLineEdit* txtResizeWidth() const { return mTxtResizeWidth; }
    QLabel* staResizeWidth() const { return mStaResizeWidth; }
    QLineEdit* txtResizeHeight() const { return mTxtResizeHeight; }
    QLabel* staResizeHeight() const { return mStaResizeHeight; }
    QCheckBox* cheForAll() const { return mCheForAll; }
    claDialogButton* pusStop() const { return mPusStop; }
    claDialogButton* pusCancel() const { return mPusCancel; }
    claDialogButton* pusOK() const { return mPusOK; }

    static constexpr int Width = 761;
    static constexpr int Height = 225;

protected:
    void Event_Open() override;
    void Event_Close() override;
    bool event(QEvent* event) override;

private:
    void cheResize_Action();

    WindowLayout mLayout;
    // The controls, found once the layout is built.
    claMediaImportPreview* mCanPreview = nullptr;
    QLabel* mStaName = nullptr;
    QLineEdit* mTxtComment = nullptr;
    QCheckBox* mCheResize = nullptr;
    QLineEdit* mTxtResizeWidth = nullptr;
    QLabel* mStaResizeWidth = nullptr;
    QLineEdit* mTxtResizeHeight = nullptr;
    QLabel* mStaResizeHeight = nullptr;
    QCheckBox* mCheForAll = nullptr;
    claDialogButton* mPusStop = nullptr;
    claDialogButton* mPusCancel = nullptr;
    claDialogButton* mPusOK = nullptr;
    QPointer<claDialogButton> mStopButton;
};
