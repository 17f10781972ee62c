#include "DocumentWindowFixture.h"

#include "editor/claUndoManager.h"
#include "items/shape/claItemShape.h"
#include "services/Multilingual.h"
#include "services/ui/winPerform.h"
#include "support/OldFormatWriter.h"
#include "support/ThreadWork.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <limits>

namespace {

// Pages of a few items each, and one page crowded with items, the items scale times over: the
// open must turn the event loop between pages and between the items of one page alike. The old
// format's page ids stop below its template page's.
constexpr int32_t Pages = 900;
constexpr int32_t ItemsPerPage = 3;
constexpr int32_t CrowdedItems = 4000;

// The document window opened last; none when the last window is not one.
winDocument* NewestWindow()
{
    return dynamic_cast<winDocument*>(App::DocumentWindow()(App::DocumentWindow().Count()));
}

int32_t ItemCount(int32_t page, int32_t scale)
{
    return (page == Pages / 2 ? CrowdedItems : ItemsPerPage) * scale;
}

void WriteCurrentFormat(const QString& path, int32_t scale = 1)
{
    claProject project;
    auto start = std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), 1, 0, QString());
    start->Bag().SetValue(claPage::HasSubPagesKey, true);
    project.Page.Append(start);
    int32_t id = 1;
    for (int32_t n = 1; n <= Pages; ++n) {
        auto page = std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), ++id, 1,
                                              QStringLiteral("page%1").arg(n));
        auto area = std::make_shared<claPageArea>(&project, std::make_shared<claDynamicVariables>(), ++id, QString());
        for (int32_t i = 0; i < ItemCount(n, scale); ++i)
            area->Item.Append(claPageItem::New<claItemShape>(&project, std::make_shared<claDynamicVariables>()));
        page->Area.Append(area);
        project.Page.Append(page);
    }
    ASSERT_EQ(DocumentWindowBase::WriteProjectFile(project, path), QString());
}

void WriteOldFormat(const QString& path, int32_t scale)
{
    OldFormat::Document document;
    document.Pages.append({QStringLiteral("index.html"), OldFormat::Record({{"Id", 2}, {"ParentId", 0}, {"Folder", true}}), {}, {}});
    for (int32_t n = 1; n <= Pages; ++n) {
        OldFormat::Page page{QStringLiteral("page%1.html").arg(n), OldFormat::Record({{"Id", n + 2}, {"ParentId", 2}}), {}, {}};
        for (int32_t i = 0; i < ItemCount(n, scale); ++i)
            page.Items.append(OldFormat::Record({{"Type", "Rectangle"}, {"Left", 10 * i}}));
        document.Pages.append(page);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document.Bytes());
}

struct Format
{
    const char* Name;
    void (*Write)(const QString& path, int32_t scale);
    // The translation key of the progress sheet's message.
    const char* Caption;
};

// What the program did while a file opened, seen at each turn of the event loop.
struct Watched
{
    qint64 LongestStallNs = 0;
    qint64 OpenNs = 0;
    int TurnsDuringJob = 0;
    bool SheetAlwaysShown = true;
    bool CanvasAlwaysEmpty = true;
    bool ClosedDuringJob = false;
};

class OpenKeepsTheProgramAlive : public DocumentWindowFixture, public testing::WithParamInterface<Format>
{
protected:
    // Opens file as File > Open does and watches every turn of the event loop until its job ends.
    Watched WatchOpen(const QString& file, const QString& caption)
    {
        Watched watched;
        App::ReadFile(file, false, nullptr);
        auto* window = NewestWindow();
        if (!window) {
            ADD_FAILURE() << "no window opened";
            return watched;
        }
        const qint64 start = ThreadWorkNs();
        qint64 lastTurn = start;
        QTimer turn;
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, [&] {
            const bool running = claPerformThread::IsRunning(window);
            // The window and its sheet are first shown and painted in the job's first turn: that
            // stretch is the window's work, not the open's.
            if (!running || watched.TurnsDuringJob > 1)
                watched.LongestStallNs = std::max(watched.LongestStallNs, ThreadWorkNs() - lastTurn);
            if (running) {
                ++watched.TurnsDuringJob;
                // The sheet hangs on the window and takes its input while the file is read.
                auto* sheet = qobject_cast<winPerform*>(QApplication::activeModalWidget());
                watched.SheetAlwaysShown &= sheet && sheet->parentWidget() == window && sheet->isVisible()
                    && sheet->windowModality() == Qt::WindowModal && sheet->staMessage()->text() == caption;
                watched.CanvasAlwaysEmpty &= !window->canEditor->Page && !window->canEditor->Area;
                watched.ClosedDuringJob |= window->close();
            }
            lastTurn = ThreadWorkNs();
        });
        turn.start();
        while (claPerformThread::IsRunning(window))
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        watched.OpenNs = ThreadWorkNs() - start;
        return watched;
    }

    // The open of the project written at scale, or at a larger one where a fast machine opened
    // it in less than the two turns' work a stall needs to show: scale is the one it opened at.
    Watched OpenOfAtLeastTwoTurns(const QString& file, int32_t& scale)
    {
        constexpr int32_t LargestScale = 64;
        for (;; scale *= 2) {
            GetParam().Write(file, scale);
            const Watched watched = WatchOpen(file, Multilingual::GetString(QLatin1String(GetParam().Caption)));
            if (watched.OpenNs > 2 * LongestWorkWithoutTurnNs || scale >= LargestScale)
                return watched;
            if (auto* window = NewestWindow())
                window->CloseWindow();
        }
    }
};

// A stall the open causes shows in every open of the file. A busy host can stop the machine
// while the thread counts as working, which stretches one turn of one open now and then; so a
// stall counts only when each of a few opens shows one.
constexpr int OpensToShowAStall = 3;

TEST_P(OpenKeepsTheProgramAlive, TheEventLoopTurnsThroughoutALargeOpenBehindTheSheet)
{
    QTemporaryDir folder;
    qint64 leastStallNs = std::numeric_limits<qint64>::max();
    int32_t scale = 1;
    for (int open = 1; open <= OpensToShowAStall && leastStallNs > LongestWorkWithoutTurnNs; ++open) {
        const QString file = folder.filePath(QStringLiteral("Large%1.pvp").arg(open));
        const Watched watched = OpenOfAtLeastTwoTurns(file, scale);
        ASSERT_GT(watched.OpenNs, 2 * LongestWorkWithoutTurnNs) << "the project is too small to show a stall";
        leastStallNs = std::min(leastStallNs, watched.LongestStallNs);
        EXPECT_GT(watched.TurnsDuringJob, 0);
        EXPECT_TRUE(watched.SheetAlwaysShown);
        EXPECT_TRUE(watched.CanvasAlwaysEmpty);
        EXPECT_FALSE(watched.ClosedDuringJob);
        // The whole project arrived, with its first undo step.
        auto* window = NewestWindow();
        ASSERT_TRUE(window);
        ASSERT_EQ(window->Project().Page.Count(), Pages + 1);
        EXPECT_EQ(window->Project().Page(Pages / 2 + 1)->Area(1)->Item.Count(), CrowdedItems * scale);
        EXPECT_EQ(claUndoManager::Of(window->Project()).Item.Count(), 1);
        window->CloseWindow();
    }
    EXPECT_LE(leastStallNs, LongestWorkWithoutTurnNs);
}

INSTANTIATE_TEST_SUITE_P(Formats, OpenKeepsTheProgramAlive,
                         testing::Values(Format{"Current", &WriteCurrentFormat, "LoadingFile"},
                                         Format{"Old", &WriteOldFormat, "OldImoportImport"}),
                         [](const testing::TestParamInfo<Format>& info) { return std::string(info.param.Name); });

// A large project opening in a window of its own while another window holds unsaved changes.
class OpenWithAnotherWindowTest : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        WriteCurrentFormat(Folder.filePath(QStringLiteral("Large.pvp")));
        Changed = &Shell->NewFile();
        Changed->SetSaveChanged();
        App::ReadFile(Folder.filePath(QStringLiteral("Large.pvp")), false, nullptr);
        Opening = NewestWindow();
        ASSERT_NE(Opening, Changed);
    }
    // Runs command at the open's first turn of the event loop, as a key the user pressed then,
    // and lets the loop turn until it has returned.
    void DuringTheOpen(const std::function<void()>& command)
    {
        bool done = false;
        QTimer::singleShot(0, [&] {
            OpenRanAtCommand = claPerformThread::IsRunning(Opening);
            command();
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents();
    }

    QTemporaryDir Folder;
    winDocument* Changed = nullptr;
    QPointer<winDocument> Opening;
    bool OpenRanAtCommand = false;
};

TEST_F(OpenWithAnotherWindowTest, QuittingStopsTheOpenAndQuits)
{
    Answers = {MessageDialog::Button::Alternate};
    bool quit = false;
    DuringTheOpen([&] { quit = Shell->Quit(); });
    EXPECT_TRUE(OpenRanAtCommand);
    EXPECT_TRUE(quit);
    EXPECT_EQ(App::DocumentWindow().Count(), 0);
    // The other window's question alone: a stopped open is no damaged file.
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_FALSE(claPerformThread::IsRunning(Opening));
}

TEST_F(OpenWithAnotherWindowTest, AnotherWindowsSaveQuestionHoldsUpNoOpen)
{
    bool openEndedWhileAsked = false;
    MessageDialog::SetRunner([&](const MessageDialog&) {
        // The question stays up, its own event loop turning as a modal dialog's does, until the
        // open has ended; the bound only ends a failing run.
        QElapsedTimer shown;
        shown.start();
        QEventLoop question;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (!claPerformThread::IsRunning(Opening) || shown.elapsed() > 120000)
                question.quit();
        });
        look.start(1);
        question.exec();
        openEndedWhileAsked = !claPerformThread::IsRunning(Opening);
        return MessageDialog::Button::Cancel;
    });
    bool closed = true;
    DuringTheOpen([&] { closed = Changed->close(); });
    EXPECT_TRUE(OpenRanAtCommand);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(openEndedWhileAsked);
    ASSERT_TRUE(Opening);
    EXPECT_EQ(Opening->Project().Page.Count(), Pages + 1);
}

} // namespace
