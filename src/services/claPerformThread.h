#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class PerformSheet;

// A background job: a step loop on the GUI thread that lets the event loop run at each Yield,
// behind a progress sheet on its document window. Create it with new and call Run; the job
// deletes itself when it has ended. One job per document window at a time.
// The sheet closes and Event_ThreadFinish runs even when the work throws; the exception is then
// reported as an internal error and the program goes on.
class claPerformThread : public QObject
{
    Q_OBJECT
public:
    // Shows the progress sheet with the caption on the document window (which may be null).
    using SheetFactory = std::function<PerformSheet*(QObject* document, const QString& caption)>;

    claPerformThread(QObject* document, const QString& caption);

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

private:
    void Execute();
    void CloseSheet(bool hadDocument);
};
