#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class claProject;

// The caret timer of a styled text being edited: while on, it flips CursorVisible every
// 500 ms and has the project's editor paint its caret again, so each repaint shows the caret or not.
class claCursorBlinkTimer : public QObject
{
    Q_OBJECT

public:
    enum Modes { ModeOff = 0, ModeRepeating = 2 };
    static constexpr int Period = 500;

    explicit claCursorBlinkTimer(claProject* project);

    // Shows the caret and ticks from now on.
    void Activate();
    // Hides the caret and stops ticking.
    void Deactivate();
    int Mode() const;

    // How a tick has a project's editor redrawn, told whether the caret now shows; installed by
    // the application, which owns the editors. Without one a tick only flips CursorVisible.
    static void SetEditorRefresh(std::function<void(claProject&, bool caretShown)> refresh);

    bool CursorVisible = false;
    claProject* Base = nullptr;

protected:
    virtual void Event_Action();

private:
    void Tick();

    // A child, so it moves with the timer object to the program's thread.
    QTimer mTimer;
};
