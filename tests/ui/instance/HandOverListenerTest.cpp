#include "app/HandOverListener.h"
#include "app/InstanceHandOver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

bool Eventually(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.hasExpired(20000))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

// A listener on a socket of its own whose senders may take all the time they want: what ends a
// connection is the listener's choice, never the clock.
class HandOverListenerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const QByteArray path = QFile::encodeName(Socket);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(listening, SOMAXCONN), 0);
        Listener = std::make_unique<HandOverListener>(listening, 600000, [this](const QStringList& files) {
            const std::lock_guard<std::mutex> lock(TakenLock);
            Taken.push_back(files);
        });
    }

    std::unique_ptr<QLocalSocket> Connected()
    {
        auto sender = std::make_unique<QLocalSocket>();
        sender->connectToServer(Socket);
        EXPECT_TRUE(sender->waitForConnected(5000));
        return sender;
    }
    static void Send(QLocalSocket& sender, const QByteArray& bytes)
    {
        sender.write(bytes);
        sender.flush();
    }
    static bool HungUp(const QLocalSocket& sender) { return sender.state() == QLocalSocket::UnconnectedState; }
    std::vector<QStringList> TakenSoFar()
    {
        const std::lock_guard<std::mutex> lock(TakenLock);
        return Taken;
    }

    QTemporaryDir Folder;
    const QString Socket = Folder.filePath(QStringLiteral("socket"));
    std::mutex TakenLock;
    std::vector<QStringList> Taken;
    std::unique_ptr<HandOverListener> Listener;
};

TEST_F(HandOverListenerTest, ReadsSoManySendersAtOnceAndClosesTheRestAtOnce)
{
    const QByteArray message = InstanceHandOver::Message({QStringLiteral("/tmp/a.pvp")});
    // Each sends all but the message's last byte and waits.
    std::vector<std::unique_ptr<QLocalSocket>> stalled;
    for (size_t i = 0; i < HandOverListener::MaxSenders; ++i) {
        stalled.push_back(Connected());
        Send(*stalled.back(), message.chopped(1));
    }
    const std::unique_ptr<QLocalSocket> beyond = Connected();
    EXPECT_TRUE(Eventually([&] { return HungUp(*beyond); }));
    for (const std::unique_ptr<QLocalSocket>& sender : stalled)
        EXPECT_FALSE(HungUp(*sender));
    EXPECT_TRUE(TakenSoFar().empty());

    // One that finishes is answered, and its place is free for the next.
    QLocalSocket& finishing = *stalled.front();
    Send(finishing, message.right(1));
    ASSERT_TRUE(Eventually([&] { return finishing.bytesAvailable() >= InstanceHandOver::Answer().size(); }));
    EXPECT_EQ(finishing.readAll(), InstanceHandOver::Answer());
    const std::unique_ptr<QLocalSocket> next = Connected();
    Send(*next, InstanceHandOver::Message({QStringLiteral("/tmp/b.pvp")}));
    ASSERT_TRUE(Eventually([&] { return next->bytesAvailable() >= InstanceHandOver::Answer().size(); }));
    EXPECT_EQ(TakenSoFar(), (std::vector<QStringList>{{QStringLiteral("/tmp/a.pvp")}, {QStringLiteral("/tmp/b.pvp")}}));
}

TEST_F(HandOverListenerTest, ABadMessageIsNotAnsweredAndTakesNothing)
{
    const std::unique_ptr<QLocalSocket> sender = Connected();
    Send(*sender, InstanceHandOver::Message({QStringLiteral("relative.pvp")}));
    EXPECT_TRUE(Eventually([&] { return HungUp(*sender); }));
    EXPECT_EQ(sender->readAll(), QByteArray());
    EXPECT_TRUE(TakenSoFar().empty());
}

} // namespace
