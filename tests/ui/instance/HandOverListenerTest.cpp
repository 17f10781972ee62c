#include "app/HandOverListener.h"
#include "app/InstanceHandOver.h"
#include "ListeningSocket.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <mutex>
#include <sys/socket.h>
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
        const int listening = ListeningOn(Socket);
        ASSERT_GE(listening, 0);
        Listener = std::make_unique<HandOverListener>(listening, 600000, [this](WaitingStart start) {
            const std::lock_guard<std::mutex> lock(PassedLock);
            Passed.push_back(std::move(start));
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
    static bool Answered(QLocalSocket& sender)
    {
        return Eventually([&] { return sender.bytesAvailable() >= InstanceHandOver::Answer().size(); })
            && sender.readAll() == InstanceHandOver::Answer();
    }
    // The files of the messages passed on so far, in their order.
    std::vector<QStringList> PassedFiles()
    {
        const std::lock_guard<std::mutex> lock(PassedLock);
        std::vector<QStringList> files;
        for (const WaitingStart& start : Passed)
            files.push_back(start.Files());
        return files;
    }
    // The start passed on in the given place, taken from the listener's hands.
    WaitingStart PassedStart(size_t index)
    {
        const std::lock_guard<std::mutex> lock(PassedLock);
        return std::move(Passed.at(index));
    }

    QTemporaryDir Folder;
    const QString Socket = Folder.filePath(QStringLiteral("socket"));
    std::mutex PassedLock;
    std::vector<WaitingStart> Passed;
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
    EXPECT_TRUE(PassedFiles().empty());

    // One that finishes is passed on, and its place is free for the next.
    Send(*stalled.front(), message.right(1));
    ASSERT_TRUE(Eventually([&] { return PassedFiles().size() == 1; }));
    const std::unique_ptr<QLocalSocket> next = Connected();
    Send(*next, InstanceHandOver::Message({QStringLiteral("/tmp/b.pvp")}));
    ASSERT_TRUE(Eventually([&] { return PassedFiles().size() == 2; }));
    EXPECT_EQ(PassedFiles(), (std::vector<QStringList>{{QStringLiteral("/tmp/a.pvp")}, {QStringLiteral("/tmp/b.pvp")}}));
}

TEST_F(HandOverListenerTest, AWholeMessageIsPassedOnUnansweredAndItsSenderWaitsForWhoeverHoldsIt)
{
    std::vector<std::unique_ptr<QLocalSocket>> senders;
    for (const QString& file : {QStringLiteral("/tmp/a.pvp"), QStringLiteral("/tmp/b.pvp"), QStringLiteral("/tmp/c.pvp")}) {
        senders.push_back(Connected());
        Send(*senders.back(), InstanceHandOver::Message({file}));
        ASSERT_TRUE(Eventually([&] { return PassedFiles().size() == senders.size(); }));
    }
    // What the listener had sent would be there before it passed the message on.
    for (const std::unique_ptr<QLocalSocket>& sender : senders) {
        EXPECT_FALSE(sender->waitForReadyRead(0));
        EXPECT_FALSE(HungUp(*sender));
    }

    EXPECT_TRUE(PassedStart(0).Answer());
    EXPECT_TRUE(Answered(*senders[0]));
    // Let go unanswered, the start is hung up on.
    {
        const WaitingStart dropped = PassedStart(1);
    }
    EXPECT_TRUE(Eventually([&] { return HungUp(*senders[1]); }));
    EXPECT_EQ(senders[1]->readAll(), QByteArray());
    // A start that gave up waiting is not told its files were taken.
    ASSERT_EQ(::shutdown(int(senders[2]->socketDescriptor()), SHUT_RD), 0);
    EXPECT_FALSE(PassedStart(2).Answer());
}

TEST_F(HandOverListenerTest, ABadMessageIsNotAnsweredAndTakesNothing)
{
    const std::unique_ptr<QLocalSocket> sender = Connected();
    Send(*sender, InstanceHandOver::Message({QStringLiteral("relative.pvp")}));
    EXPECT_TRUE(Eventually([&] { return HungUp(*sender); }));
    EXPECT_EQ(sender->readAll(), QByteArray());
    EXPECT_TRUE(PassedFiles().empty());
}

} // namespace
