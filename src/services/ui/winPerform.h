#pragma once

#include "platform/ui/WindowLayout.h"
#include "services/PerformSheet.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// The progress sheet of a background job: a one-line message and a progress bar, window-modal
// on the job's document window. The user cannot close it; the job closes it when it ends.
// A bar at 0 of 0 shows as a busy indicator.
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
    void closeEvent(QCloseEvent* event) override;

private:
    WindowLayout mLayout;
    // The controls, found once the layout is built.
    QLabel* mStaMessage = nullptr;
    QProgressBar* mProPerform = nullptr;
    bool mFinishing = false;
};
