#include "DocumentWindowFixture.h"

#include "platform/ProgramHeap.h"

#include <QPointer>
#include <QTest>

namespace {

// What the heap was asked, and whether the closed window's project was still there then.
struct HeapCalls
{
    QStringList Asked;
    std::weak_ptr<claProject> Project;
};

HeapCalls& Calls()
{
    static HeapCalls calls;
    return calls;
}

QString ProjectState()
{
    return Calls().Project.expired() ? QStringLiteral("project gone") : QStringLiteral("project there");
}

class ClosedWindowMemoryTest : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // Windows an earlier test closed finish letting go before the heap's calls are watched.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
        Calls() = {};
        ProgramHeap::SetCalls(
            [](bool atOnce) {
                Calls().Asked << (atOnce ? QStringLiteral("free at once, ") : QStringLiteral("free as usual, "))
                                     + ProjectState();
            },
            [] { Calls().Asked << QStringLiteral("collect, ") + ProjectState(); });
    }
    void TearDown() override
    {
        ProgramHeap::SetCalls(nullptr, nullptr);
        DocumentWindowFixture::TearDown();
    }
};

// The heap gives the memory of a closed project back to the system: the pages freed while the
// window and what it holds (its children too) let go of the project at once, the rest after.
TEST_F(ClosedWindowMemoryTest, TheHeapGivesBackTheMemoryOfAClosedProject)
{
    QPointer<winDocument> window = &Shell->NewFile();
    window->show();
    Calls().Project = Base(*window).Project;
    EXPECT_TRUE(window->close());
    QTRY_VERIFY(window.isNull());
    QTRY_COMPARE(Calls().Asked.size(), 3);
    EXPECT_EQ(Calls().Asked, QStringList({"free at once, project there", "collect, project gone",
                                          "free as usual, project gone"}));
}

}
