/*
 * Gives tests a real Unix-domain listener to connect to; the caller owns the returned descriptor
 * and has to close it.
 */
#pragma once

#include <QFile>
#include <QString>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A local socket listening at path, as a running program's; -1 when it cannot be made.
inline int ListeningOn(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // A name as long as sun_path is refused too, so the zeroed address keeps a terminating null
    // byte after the copied path.
    if (size_t(name.size()) >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listening >= 0 && ::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
        && ::listen(listening, SOMAXCONN) == 0)
        return listening;
    if (listening >= 0)
        ::close(listening);
    return -1;
}
