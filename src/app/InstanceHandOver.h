#pragma once

#include "platform/SessionSocket.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <optional>

class QLocalServer;
class QLocalSocket;

// One program per user session and display. The first start listens on the session's socket;
// a later start sends it its files and ends, and the running program opens them as File > Open
// does: a file already open only comes to the front, a blank window takes the first file. A
// start without files brings the running program's front window forward.
//
// The message, one per connection, is made of UTF-8 fields, each ended by a NUL byte: the field
// "PAVLUNE-OPEN-1", one field per file holding its absolute path, and an empty field that ends
// the message; then the sender closes. Anything else is dropped whole and opens nothing: another
// first field, an empty or relative path, bad UTF-8, bytes after the end, more than
// MaxMessageBytes, a sender that leaves before the end or has not finished after ReadTimeoutMs,
// or one that runs as another user. Files that do not exist are left out.
class InstanceHandOver : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype MaxMessageBytes = 256 * 1024;
    static constexpr int ReadTimeoutMs = 2000;

    InstanceHandOver();
    ~InstanceHandOver() override;

    // Before the application object is made: when a program runs in this session and display,
    // hands it the files named by the arguments and answers the status this start ends with;
    // else takes the place of the running program and answers nothing, so this start goes on.
    std::optional<int> HandOver(int argc, char* argv[]);
    // With the application object made: opens what later starts send, through the application's
    // open-document event, until the program quits.
    void Serve();

    static QByteArray Message(const QStringList& files);
    // The files of one whole message; nothing when it is not one.
    static std::optional<QStringList> FilesOf(const QByteArray& message);

private:
    int Send(QLocalSocket& running, const QStringList& files);
    void Accept();
    void Read(QLocalSocket* sender);
    static void Open(const QStringList& files);
    // Later starts find no program from here on.
    void Close();

    SessionSocket mPlace;
    // This program's listening socket, -1 when it does not listen.
    int mListening = -1;
    QLocalServer* mServer = nullptr;
};
