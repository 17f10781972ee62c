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
    // A document the system hands over (QFileOpenEvent) goes to the application object; a quit
    // that no window refused says that it began.
    bool event(QEvent* event) override;

    // Delivers the event through the given application, catching what escapes.
    static bool GuardedNotify(QApplication* application, QObject* receiver, QEvent* event);
    // Who tells the user about an exception; App::Error until the internal-error window takes over.
    static void SetErrorReporter(std::function<void(const QString& explanation)> reporter);

signals:
    // The event loop ends now, before it handles another event.
    void QuitBegun();
};
