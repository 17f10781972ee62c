#include "text/claCursorBlinkTimer.h"

#include "services/App.h"

#include <QCoreApplication>

#include <exception>

namespace {

std::function<void(claProject&, bool)>& EditorRefresh()
{
    static std::function<void(claProject&, bool)> refresh;
    return refresh;
}

}

claCursorBlinkTimer::claCursorBlinkTimer(claProject* project)
    : Base(project)
    , mTimer(this)
{
    mTimer.setInterval(Period);
    connect(&mTimer, &QTimer::timeout, this, &claCursorBlinkTimer::Tick);
    // A text first read by a build worker is edited on the program's thread, where its
    // timer has to start and tick.
    if (QCoreApplication* application = QCoreApplication::instance())
        moveToThread(application->thread());
}

void claCursorBlinkTimer::Activate()
{
    CursorVisible = true;
    mTimer.start();
}

void claCursorBlinkTimer::Deactivate()
{
    CursorVisible = false;
    mTimer.stop();
}

int claCursorBlinkTimer::Mode() const
{
    return mTimer.isActive() ? ModeRepeating : ModeOff;
}

void claCursorBlinkTimer::SetEditorRefresh(std::function<void(claProject&, bool)> refresh)
{
    EditorRefresh() = std::move(refresh);
}

void claCursorBlinkTimer::Event_Action()
{
    CursorVisible = !CursorVisible;
    if (Base && EditorRefresh())
        EditorRefresh()(*Base, CursorVisible);
}

// No exception may leave a timer callback.
void claCursorBlinkTimer::Tick()
{
    try {
        Event_Action();
    } catch (const std::exception& error) {
        App::AddToProtocol(QStringLiteral("Caret timer: ") + QString::fromUtf8(error.what()));
    }
}
