#pragma once

#include <QStringList>

// A later start that sent the running program a whole message and waits for the answer that its
// files were taken. It owns the connection and hangs up when it goes: a start that was not
// answered then looks for the running program again.
class WaitingStart
{
public:
    WaitingStart(int connection, QStringList files);
    ~WaitingStart();
    WaitingStart(WaitingStart&& other) noexcept;

    const QStringList& Files() const { return mFiles; }
    // Tells the start that its files were taken; false when it no longer waits for that.
    bool Answer();

private:
    int mConnection;
    QStringList mFiles;
};
