#pragma once

#include "files/claDesignsLoadThread.h"
#include "platform/ui/WindowLayout.h"
#include "services/ui/claDialogWindow.h"

#include <QPointer>

class QCheckBox;
class QProgressBar;
class QPushButton;
class QScrollBar;
class claDesigns;

// The design chooser: lists the designs of the Designs folder as they are read, opens the
// chosen one as a new untitled project, links to more designs on the web and keeps whether it
// is shown at start-up. OK stays disabled while no entry is selected.
class winDesigns : public claDialogWindow
{
    Q_OBJECT
public:
    // The open chooser, or a new one when none is open.
    static winDesigns* Instance();
    // Runs the chooser modally over the Designs folder and answers the chosen file, "" when
    // the user cancels, closes it or follows the link to more designs. The chooser is closed
    // afterwards, which keeps its check box in the preference ShowDesigns.
    static QString ChooseDesign();
    // The application's designs command and the end of start-up: runs the chooser and opens
    // the chosen design or project as a new untitled project. Answers whether one was chosen.
    static bool DesignsShow();

    claDesigns* canDesigns() const { return mCanDesigns; }
    claDialogButton* pusOK() const { return mPusOK; }
    claDialogButton* pusCancel() const { return mPusCancel; }
    QScrollBar* scrDesigns() const { return mScrDesigns; }
    QPushButton* PushButton1() const { return mPushButton1; }
    QProgressBar* proLoad() const { return mProLoad; }
    QCheckBox* cheShowDesigns() const { return mCheShowDesigns; }
    claDesignsLoadThread* OpenThread() const { return mOpenThread; }

    // An address the link may open: http or https only.
    static bool IsWebAddress(const QString& address);

protected:
    void Event_Open() override;
    void Event_Close() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    winDesigns();
    // Starts reading the folder into the list.
    void LoadFolder(const QString& folder);
    void PushButton1_Action();
    void canDesigns_DoubleClick();
    void canDesigns_Scroll(int32_t delta);
    void UpdateOK();

    WindowLayout mLayout;
    claDesigns* mCanDesigns = nullptr;
    claDialogButton* mPusOK = nullptr;
    claDialogButton* mPusCancel = nullptr;
    QScrollBar* mScrDesigns = nullptr;
    QPushButton* mPushButton1 = nullptr;
    QProgressBar* mProLoad = nullptr;
    QCheckBox* mCheShowDesigns = nullptr;
    QPointer<claDesignsLoadThread> mOpenThread;
};
