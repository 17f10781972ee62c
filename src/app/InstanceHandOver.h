#pragma once

#include "app/WaitingStart.h"
#include "platform/SessionSocket.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

class HandOverListener;
class PavluneApplication;
class QLocalSocket;

// One program per user session and display. The first start listens on the session's socket;
// a later start sends it its files, waits for its answer and ends, and the running program opens
// them as File > Open does: a file already open only comes to the front, a blank window takes
// the first file, a file that cannot be read is reported. A start without files brings the
// running program's front window forward.
//
// The message, one per connection, is made of UTF-8 fields, each ended by a NUL byte: the field
// "PAVLUNE-OPEN-1", one field per file holding its absolute path, and an empty field that ends
// the message. The running program's event loop answers a whole message with the field
// "PAVLUNE-TAKEN-1" and hangs up; it opens the files in the same step, and only when that answer
// reached a sender still waiting for it. Once its quit has begun it answers no more: the starts
// waiting then are hung up on when it stops listening, and look again.
// Anything else is dropped whole and opens nothing: another first field, an empty or relative
// path, bad UTF-8, bytes after the end, more than MaxMessageBytes, a sender that leaves before
// the end or has not finished after ReadTimeoutMs, or one that runs as another user.
//
// A start whose files were not taken within AnswerTimeoutMs says so on standard error and ends
// with status 1: the running program holds the socket but does not answer, as when it is
// stopped. When the running program hangs up
// without an answer, as one that ends does, the start looks again: it hands the files to the
// program it finds then, or takes the free place and opens them itself.
class InstanceHandOver : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype MaxMessageBytes = 256 * 1024;
    static constexpr int ReadTimeoutMs = 2000;
    static constexpr int AnswerTimeoutMs = 5000;

    InstanceHandOver();
    ~InstanceHandOver() override;

    // Before the application object is made: when a program runs in this session and display,
    // hands it the files and answers the status this start ends with; else takes the place of
    // the running program and answers nothing, so this start goes on. From then on later starts
    // are read; the application's event loop answers them and opens their files through its
    // open-document event.
    std::optional<int> HandOver(const QStringList& files);
    // With the application object made: later starts are no longer answered once its quit has
    // begun, and find no program soon after.
    void Serve(const PavluneApplication& application);

    static QByteArray Message(const QStringList& files);
    // Whether what a sender sent so far is as much as it may send: a message's end, or more
    // bytes than a message has.
    static bool IsWhole(const QByteArray& received);
    // The files of one whole message; nothing when it is not one.
    static std::optional<QStringList> FilesOf(const QByteArray& message);
    static QByteArray Answer();

private:
    enum class Outcome { Taken, NotTaken, HungUp, RunsHere };

    Outcome TryHandOver(const QByteArray& message);
    static Outcome Send(QLocalSocket& running, const QByteArray& message);
    // Under the place's lock, when nobody answered on the socket.
    void TakePlace(const QLocalSocket& running);
    // On the event loop: answers the starts that wait, one by one, each with its files opened
    // right after its answer, until none waits or the program stopped listening.
    void TakeWaiting();
    std::optional<WaitingStart> NextWaiting();
    static void Open(const QStringList& files);
    // Stops listening. With PAVLUNE_HOLD_QUIT set, for tests, it first says "quitting" on
    // standard output and waits for a line on standard input.
    void Quitting();
    // Later starts find no program from here on; those still waiting look again.
    void Close();

    SessionSocket mPlace;
    // Reads later starts' messages while this program listens.
    std::unique_ptr<HandOverListener> mListener;
    // The starts whose messages the listener passed on and the event loop has not answered yet.
    std::mutex mWaitingLock;
    std::deque<WaitingStart> mWaiting;
};
