#pragma once

#include <QApplication>

#include <exception>
#include <functional>

// The program's application object. An exception that reaches the event loop is caught where
// the event is delivered and shown to the user; the program goes on running.
class PavluneApplication : public QApplication
{
    Q_OBJECT
public:
    PavluneApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Delivers the event through the given application, catching what escapes.
    static bool GuardedNotify(QApplication* application, QObject* receiver, QEvent* event);
    // What the user is told about an exception: its own message, or a general text.
    static QString ExceptionText(std::exception_ptr exception);
    // Who tells the user; App::Error until the internal-error window takes over.
    static void SetErrorReporter(std::function<void(const QString& explanation)> reporter);
    // Connects the services of the run: App::AddToProtocol writes to the protocol window.
    static void ConnectServices();
};
