#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class winPerform;

// A background job: a step loop on the GUI thread that lets the event loop run at each Yield,
// behind a progress sheet on its document window. Create it with new and call Run; the job
// deletes itself when it has ended. One job per document window at a time.
// The sheet closes and Event_ThreadFinish runs even when the work throws; the exception then
// goes on to the event loop's error handling.
class claPerformThread : public QObject
{
    Q_OBJECT
public:
    claPerformThread(QWidget* document, const QString& caption);

    // The progress sheet while the job runs (set when it starts); its document window; its message.
    QPointer<winPerform> Parent;
    QPointer<QWidget> Document;
    QString Caption;

    // Starts the job once control is back in the event loop. Answers false, and deletes the job,
    // when its document window already runs a job.
    bool Run();
    // Whether a job runs for this document window; its commands that change the document are off then.
    static bool IsRunning(const QWidget* document);

protected:
    // The job's work, then what it does after the sheet has gone; both neutral here.
    virtual void Event_RunThread() {}
    virtual void Event_ThreadFinish() {}
    // Lets the event loop handle what is waiting; call it in the work's loops.
    static void Yield();

private:
    void Execute();
};
