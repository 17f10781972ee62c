#include "services/claPerformThread.h"

#include "services/App.h"
#include "services/PerformSheet.h"

#include <QCoreApplication>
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
    QCoreApplication::processEvents();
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
