#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class Fiber;
class PerformSheet;

// A background job: a step loop on the GUI thread that lets the event loop run at each Yield,
// behind a progress sheet on its document window. Create it with new and call Run; the job
// deletes itself when it has ended. One job per document window at a time.
// The work runs on a stack of its own and the event loop goes on between its steps, so a
// modal dialog that the loop shows meanwhile (another window's save question) holds up no job.
// The sheet closes and Event_ThreadFinish runs even when the work throws; the exception is then
// reported as an internal error and the program goes on.
class claPerformThread : public QObject
{
    Q_OBJECT
public:
    // Shows the progress sheet with the caption on the document window (which may be null).
    using SheetFactory = std::function<PerformSheet*(QObject* document, const QString& caption)>;

    claPerformThread(QObject* document, const QString& caption);
    ~claPerformThread() override;

    // The progress sheet while the job runs; null before and after, and without a sheet factory.
    PerformSheet* Parent = nullptr;
    // The job's document window, and its message.
    QPointer<QObject> Document;
    QString Caption;

    // Starts the job once control is back in the event loop. Answers false, and deletes the job,
    // when its document window already runs a job.
    bool Run();
    // Whether a job runs for this document window; its commands that change the document are off then.
    static bool IsRunning(const QObject* document);
    // Ends the job of this document window now: its work stops at its next yield (or before it
    // began) and the job finishes as after its work. Answers whether no job runs for the window
    // any more; a job cannot stop while its work shows a dialog or it finishes.
    static bool Cancel(const QObject* document);
    // Lets the event loop handle what is waiting when about 10 ms of work have passed since it
    // last did; cheap otherwise, so every loop of a job's work that grows with the project calls
    // it per item. Outside a job's work (a user's command, a handler the loop runs) it does nothing.
    static void Yield();
    // The user interface sets the progress sheet; without one a job runs without a sheet.
    static void SetSheetFactory(SheetFactory factory);

protected:
    // The job's work, then what it does after the sheet has gone; both neutral here.
    virtual void Event_RunThread() {}
    virtual void Event_ThreadFinish() {}
    // The job was stopped by Cancel: its work did not run to its end.
    bool Cancelled() const { return mCancelled; }

private:
    void Execute();
    void Continue();
    // Runs the work until its next yield; answers whether it has ended.
    bool Step();
    void Finish();
    void CloseSheet(bool hadDocument);

    // The window the job counts for, kept after the window is gone.
    const QObject* mRunningFor = nullptr;
    std::unique_ptr<Fiber> mWork;
    // The depth of event loops when the work was resumed: a dialog's loop inside the work turns
    // the events itself, and the work's yields wait until it has returned.
    int mLoopLevel = 0;
    bool mCancelled = false;
};
