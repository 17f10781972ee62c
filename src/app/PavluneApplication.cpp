#include "app/PavluneApplication.h"

#include "app/App.h"
#include "services/Multilingual.h"
#include "services/winProtocol.h"

#include <stdexcept>

namespace {
std::function<void(const QString&)>& ErrorReporter()
{
    static std::function<void(const QString&)> reporter = [](const QString& explanation) { App::Error(explanation); };
    return reporter;
}
}

PavluneApplication::PavluneApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    ConnectServices();
}

bool PavluneApplication::notify(QObject* receiver, QEvent* event)
{
    return GuardedNotify(this, receiver, event);
}

bool PavluneApplication::GuardedNotify(QApplication* application, QObject* receiver, QEvent* event)
{
    try {
        return application->QApplication::notify(receiver, event);
    } catch (...) {
        ErrorReporter()(ExceptionText(std::current_exception()));
    }
    return false;
}

QString PavluneApplication::ExceptionText(std::exception_ptr exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        if (*error.what())
            return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return Multilingual::GetString(QStringLiteral("AppErrorUnknownException"));
}

void PavluneApplication::SetErrorReporter(std::function<void(const QString&)> reporter)
{
    ErrorReporter() = std::move(reporter);
}

void PavluneApplication::ConnectServices()
{
    App::SetProtocolListener(&winProtocol::AddLine);
}
