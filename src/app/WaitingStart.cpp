#include "app/WaitingStart.h"

#include "app/InstanceHandOver.h"

#include <sys/socket.h>
#include <unistd.h>
#include <utility>

WaitingStart::WaitingStart(int connection, QStringList files)
    : mConnection(connection)
    , mFiles(std::move(files))
{
}

WaitingStart::~WaitingStart()
{
    if (mConnection >= 0)
        ::close(mConnection);
}

WaitingStart::WaitingStart(WaitingStart&& other) noexcept
    : mConnection(std::exchange(other.mConnection, -1))
    , mFiles(std::move(other.mFiles))
{
}

bool WaitingStart::Answer()
{
    // A start that gave up waiting has shut its reading side, and the answer cannot be sent.
    const QByteArray answer = InstanceHandOver::Answer();
    return ::send(mConnection, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL | MSG_DONTWAIT) == answer.size();
}
