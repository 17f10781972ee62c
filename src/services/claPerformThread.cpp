#include "services/claPerformThread.h"

#include "services/winPerform.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSet>
#include <QTimer>

#include <exception>

namespace {
QSet<const QWidget*>& RunningDocuments()
{
    static QSet<const QWidget*> documents;
    return documents;
}
}

claPerformThread::claPerformThread(QWidget* document, const QString& caption)
    : Document(document)
    , Caption(caption)
{
}

bool claPerformThread::IsRunning(const QWidget* document)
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

void claPerformThread::Execute()
{
    const QWidget* document = Document;
    auto* sheet = new winPerform(Document);
    sheet->show();
    sheet->setWindowTitle(QStringLiteral("Pavlune"));
    sheet->staMessage()->setText(Caption);
    Parent = sheet;

    std::exception_ptr failure;
    try {
        Event_RunThread();
    } catch (...) {
        failure = std::current_exception();
    }
    if (Parent)
        Parent->Finish();
    try {
        Event_ThreadFinish();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    RunningDocuments().remove(document);
    deleteLater();
    if (failure)
        std::rethrow_exception(failure);
}
