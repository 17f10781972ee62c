#pragma once

#include "platform/ui/WindowLayout.h"
#include "services/PerformSheet.h"

#include <QDialog>
#include <QPoint>

class QLabel;
class QProgressBar;

// The progress sheet of a background job: a one-line message and a progress bar, window-modal
// on the job's document window and attached to it: it moves with the window. The user cannot
// close it; the job closes it when it ends. A bar at 0 of 0 shows as a busy indicator, which
// goes while a window above the sheet waits for the user (the job asking where to build, say):
// nothing runs while the user decides.
class winPerform : public QDialog, public PerformSheet
{
    Q_OBJECT
public:
    explicit winPerform(QWidget* document);
    // Shows a sheet with the caption on the document window, the job's sheet factory.
    static PerformSheet* Show(QObject* document, const QString& caption);

    QLabel* staMessage() const { return mStaMessage; }
    QProgressBar* proPerform() const { return mProPerform; }
    // Closes the sheet; the only way it closes.
    void Finish() override;
    void SetProgress(int value, int maximum) override;

protected:
    void reject() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowProgress();
    // The point of the document window the sheet keeps its place to: the middle of its top edge.
    QPoint WindowAnchor() const;

    WindowLayout mLayout;
    // The controls, found once the layout is built.
    QLabel* mStaMessage = nullptr;
    QProgressBar* mProPerform = nullptr;
    bool mFinishing = false;
    // The job's progress; 0 of 0 while it cannot tell.
    int mValue = 0;
    int mMaximum = 0;
    // Whether a window above the sheet waits for the user.
    bool mWaiting = false;
    // Where the sheet stands from the window's anchor, taken when it shows.
    QPoint mOffset;
};
