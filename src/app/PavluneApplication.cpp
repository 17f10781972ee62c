/*
 * Runs event delivery through a guard that reports exceptions instead of letting them leave the
 * event loop, hands opened files to the application object and announces an accepted quit.
 */
#include "app/PavluneApplication.h"

#include "app/AppHooks.h"
#include "app/claApplication.h"
#include "services/App.h"

#include <QFileOpenEvent>
#include <stdexcept>

PavluneApplication::PavluneApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    AppHooks::Install();
}

bool PavluneApplication::notify(QObject* receiver, QEvent* event)
{
    return GuardedNotify(this, receiver, event);
}

bool PavluneApplication::GuardedNotify(QApplication* application, QObject* receiver, QEvent* event)
{
    try {
        // The qualified call skips the virtual notify, which would lead straight back here.
        return application->QApplication::notify(receiver, event);
    } catch (...) {
        App::ReportException(std::current_exception());
    }
    return false;
}

void PavluneApplication::SetErrorReporter(std::function<void(const QString&)> reporter)
{
    App::SetExceptionReporter(std::move(reporter));
}

bool PavluneApplication::event(QEvent* event)
{
    // Before the application object exists, the event falls through to the base class.
    if (event->type() == QEvent::FileOpen && claApplication::Instance()) {
        claApplication::Instance()->Event_OpenDocument(static_cast<QFileOpenEvent*>(event)->file());
        return true;
    }
    const bool handled = QApplication::event(event);
    // Read only after the base class ran, since a window that refuses to close makes it ignore the
    // event.
    if (event->type() == QEvent::Quit && event->isAccepted())
        emit QuitBegun();
    return handled;
}
