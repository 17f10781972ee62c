#include "services/claPerformThread.h"

#include "services/App.h"
#include "services/PerformSheet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopedValueRollback>
#include <QSet>
#include <QTimer>

#include <exception>

namespace {
QSet<const QObject*>& RunningDocuments()
{
    static QSet<const QObject*> documents;
    return documents;
}

claPerformThread::SheetFactory& Sheets()
{
    static claPerformThread::SheetFactory factory;
    return factory;
}

// Reading the clock costs far less than a turn of the event loop, so the loops of a job may
// yield for every item they touch: the loop turns once this much work has passed since the
// last turn, well inside the 50 ms that keep the program answering.
constexpr qint64 WorkBetweenTurnsNs = 10'000'000;

QElapsedTimer& SinceLastTurn()
{
    static QElapsedTimer timer;
    return timer;
}

// Only the work of the innermost running job turns the event loop. A handler run by a turn
// that reaches a yield (another window's command making an undo snapshot, say) goes on without
// one, so no handler is ever entered again while it runs. The build's worker threads never turn it.
thread_local bool gWorkMayTurn = false;
}

claPerformThread::claPerformThread(QObject* document, const QString& caption)
    : Document(document)
    , Caption(caption)
{
}

bool claPerformThread::IsRunning(const QObject* document)
{
    return RunningDocuments().contains(document);
}

bool claPerformThread::Run()
{
    if (IsRunning(Document)) {
        deleteLater();
        return false;
    }
    RunningDocuments().insert(Document);
    QTimer::singleShot(0, this, &claPerformThread::Execute);
    return true;
}

void claPerformThread::Yield()
{
    QElapsedTimer& since = SinceLastTurn();
    if (!gWorkMayTurn || (since.isValid() && since.nsecsElapsed() < WorkBetweenTurnsNs))
        return;
    {
        const QScopedValueRollback turning(gWorkMayTurn, false);
        QCoreApplication::processEvents();
    }
    since.start();
}

void claPerformThread::SetSheetFactory(SheetFactory factory)
{
    Sheets() = std::move(factory);
}

void claPerformThread::Execute()
{
    const QObject* document = Document;
    Parent = Sheets() ? Sheets()(Document, Caption) : nullptr;

    std::exception_ptr failure;
    try {
        const QScopedValueRollback work(gWorkMayTurn, true);
        // The sheet is painted at the first yield.
        SinceLastTurn().invalidate();
        Event_RunThread();
    } catch (...) {
        failure = std::current_exception();
    }
    CloseSheet(document != nullptr);
    try {
        Event_ThreadFinish();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    RunningDocuments().remove(document);
    deleteLater();
    if (failure)
        App::ReportException(failure);
}

// A sheet belongs to its document window: when the window went away meanwhile, so did the sheet.
void claPerformThread::CloseSheet(bool hadDocument)
{
    if (Parent && (Document || !hadDocument))
        Parent->Finish();
    Parent = nullptr;
}
