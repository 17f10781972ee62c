#include "app/HandOverListener.h"
#include "app/InstanceHandOver.h"
#include "ListeningSocket.h"
#include "services/App.h"
#include "services/claPreferences.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <csignal>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A Debug or sanitizer build on a busy machine takes its time to show a window.
constexpr int WindowTimeoutMs = 60000;
// A start that hands its files over does nothing slow.
constexpr int HandOverMs = 5000;
// Every wait of a start that hands its files over is bounded, together by far less than this.
constexpr int HandOverBoundMs = 60000;
// A window raised comes to the top this soon.
constexpr int RaiseBoundMs = 20000;
constexpr uid_t Nobody = 65534;

bool Eventually(const std::function<bool()>& condition, int timeoutMs = WindowTimeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.hasExpired(timeoutMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(50);
    }
    return true;
}

// The kernel's word for how the process stands ("T (stopped)", "Z (zombie)" ...), for a failure.
std::string StateOf(qint64 process)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return "gone";
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("State:"))
            return line.mid(6).trimmed().toStdString();
    return "unknown";
}

// Whether the process holds a connected local socket, as a start does that reached a program.
bool HoldsAConnection(qint64 process)
{
    QStringList sockets;
    const QString descriptors = QStringLiteral("/proc/%1/fd").arg(process);
    for (const QString& descriptor : QDir(descriptors).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64] = {};
        if (::readlink(QFile::encodeName(descriptors + QLatin1Char('/') + descriptor).constData(), target, sizeof target - 1) > 0)
            sockets << QString::fromLatin1(target);
    }
    QFile table(QStringLiteral("/proc/net/unix"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    // Num RefCount Protocol Flags Type St Inode Path; St 03 is connected.
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> columns = line.simplified().split(' ');
        if (columns.size() >= 7 && columns[5] == "03" && sockets.contains(QStringLiteral("socket:[%1]").arg(QString::fromLatin1(columns[6]))))
            return true;
    }
    return false;
}

QByteArray Field(const QString& text)
{
    return text.toUtf8() + '\0';
}

// What a user's start in a session gets: its home, its display and its runtime folder ("" leaves
// XDG_RUNTIME_DIR unset).
QProcessEnvironment StartEnvironment(const QString& home, const QString& runtime, const QString& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("PAVLUNE_DATA"), App::DataFolder());
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    if (!runtime.isEmpty())
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return environment;
}

// Real programs on a display of their own, each test with its own home, runtime folder and
// project files Alpha.pvp, Beta.pvp and Gamma.pvp. What a program opened is read off the display:
// the names of its visible windows, and which one has the focus.
class HandOverTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The display server names the free display it took on its output. It does not reset
        // when its last client leaves, which would refuse the next one for a moment.
        Display.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                             QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                                             QStringLiteral("0"), QStringLiteral("1280x1024x24")});
        ASSERT_TRUE(Eventually([this] { return Display.canReadLine(); }, 20000)) << "Xvfb did not start";
        DisplayName = QLatin1Char(':') + QString::fromLatin1(Display.readLine().trimmed());
        ASSERT_TRUE(Eventually([this] { return !Tool(QStringLiteral("xwininfo"), {QStringLiteral("-root")}).isEmpty(); }, 20000))
            << "no connection to the display";
        StorePreferences(true);
        for (const QString& name : {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")})
            ASSERT_TRUE(QFile::copy(App::DataFolder() + QStringLiteral("/Designs/Sky.pvd"), File(name)));
    }
    void TearDown() override
    {
        for (const std::unique_ptr<QProcess>& program : Programs) {
            program->kill();
            program->waitForFinished();
        }
        Display.terminate();
        Display.waitForFinished();
    }

    // A language is chosen; the fonts offer and the design chooser come at start unless settled.
    void StorePreferences(bool settled)
    {
        claPreferences stored(Home.filePath(QStringLiteral(".config/Pavlune/")) + claPreferences::FileName());
        stored.LanguageFile = App::LanguageFolder() + QStringLiteral("/English/strings.txt");
        stored.FontsInstalled = settled;
        stored.ShowDesigns = !settled;
        stored.SearchForUpdates = false;
        stored.Save();
    }
    QString File(const QString& name) const { return Files.filePath(name + QStringLiteral(".pvp")); }

    // Where a start runs: its runtime folder ("" leaves XDG_RUNTIME_DIR unset) and its display.
    struct Session
    {
        QString Runtime;
        QString Display;
    };
    Session Own() const { return {Runtime.path(), DisplayName}; }
    Session InRuntime(const QString& runtime) const { return {runtime, DisplayName}; }

    // Starts the program as a user in this session does, in the files' folder.
    QProcess& Start(const QStringList& arguments, const Session& session,
                    QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels)
    {
        QProcessEnvironment environment = StartEnvironment(Home.path(), session.Runtime, session.Display);
        if (HoldingQuits)
            environment.insert(QStringLiteral("PAVLUNE_HOLD_QUIT"), QStringLiteral("1"));
        auto program = std::make_unique<QProcess>();
        program->setProcessEnvironment(environment);
        program->setWorkingDirectory(Files.path());
        program->setProcessChannelMode(channels);
        program->start(QStringLiteral(PAVLUNE_PROGRAM), arguments);
        Programs.push_back(std::move(program));
        return *Programs.back();
    }
    QProcess& Start(const QStringList& arguments) { return Start(arguments, Own()); }

    // A start that is to hand its files over: the status it ends with. What it said on standard
    // error is kept in Said.
    int HandOverOnce(const QStringList& arguments, const Session& session)
    {
        QProcess& start = Start(arguments, session, QProcess::ForwardedOutputChannel);
        const bool ended = start.waitForFinished(HandOverBoundMs);
        Said = QString::fromLocal8Bit(start.readAllStandardError());
        std::cerr << Said.toStdString();
        return ended && start.exitStatus() == QProcess::NormalExit ? start.exitCode() : -1;
    }
    // HandOverOnce to a program that runs: a loaded machine can keep it from answering within
    // the start's wait, and such a start opens nothing and says so; the files are then started
    // again, as a user would.
    int HandOver(const QStringList& arguments, const Session& session)
    {
        QElapsedTimer waited;
        waited.start();
        int status = HandOverOnce(arguments, session);
        while (status == 1 && Said.contains(QStringLiteral("did not answer")) && !waited.hasExpired(HandOverBoundMs))
            status = HandOverOnce(arguments, session);
        return status;
    }
    int HandOver(const QStringList& arguments) { return HandOver(arguments, Own()); }

    // A start that handed its files over would have ended by now.
    static bool RunsOn(QProcess& program)
    {
        return program.state() != QProcess::NotRunning && !program.waitForFinished(HandOverMs);
    }

    // Of starts made side by side, one became the program and each other one handed its files over.
    static void ExpectOneRunsAndTheOthersHandedOver(const std::vector<QProcess*>& starts)
    {
        int running = 0;
        for (QProcess* start : starts) {
            if (RunsOn(*start))
                ++running;
            else
                EXPECT_EQ(start->exitCode(), 0);
        }
        EXPECT_EQ(running, 1);
    }

    QString Tool(const QString& program, const QStringList& arguments) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), DisplayName);
        tool.setProcessEnvironment(environment);
        tool.start(program, arguments);
        tool.waitForFinished();
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }
    QStringList VisibleWindows(const QString& namePattern) const
    {
        return Tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), namePattern})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString WindowName(const QString& id) const { return Tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}); }
    // The names of the visible windows, sorted.
    QStringList Windows() const
    {
        QStringList names;
        for (const QString& id : VisibleWindows(QStringLiteral(".")))
            names << WindowName(id);
        names.sort();
        return names;
    }
    QString WindowList() const { return Windows().join(QStringLiteral(" | ")); }
    static QString TitlePattern(const QString& name) { return QStringLiteral("^") + name + QStringLiteral("\\.pvp"); }
    // How many visible windows show the file: their titles start with its name.
    int WindowsOf(const QString& name) const { return int(Windows().filter(QRegularExpression(TitlePattern(name))).size()); }
    // Exactly these files are shown, each in one window, and no other window is.
    bool Shows(const QStringList& names) const
    {
        for (const QString& name : names)
            if (WindowsOf(name) != 1)
                return false;
        return Windows().size() == names.size();
    }
    // The name of the visible window above all others. Without a window manager a raise is
    // carried out as asked, while the focus follows only requests of the latest time.
    QString Top() const
    {
        const QStringList visible = VisibleWindows(QStringLiteral("."));
        // The children of the root window, from the top down.
        const QStringList stacked = Tool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")}).split(QLatin1Char('\n'));
        for (const QString& line : stacked) {
            const QString id = QString::number(line.trimmed().section(QLatin1Char(' '), 0, 0).toULongLong(nullptr, 0));
            if (visible.contains(id))
                return WindowName(id);
        }
        return {};
    }
    // Raises the window, again until it is on top, as a user clicks it again: the program may
    // still be bringing forward a window it has just opened over it.
    bool RaisedToTop(const QString& name) const
    {
        return Eventually([&] {
            for (const QString& id : VisibleWindows(TitlePattern(name)))
                Tool(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), id});
            return IsOnTop(name);
        }, RaiseBoundMs);
    }
    bool OnTop(const QString& name) const
    {
        return Eventually([&] { return IsOnTop(name); }, RaiseBoundMs);
    }
    bool IsOnTop(const QString& name) const { return Top().startsWith(name + QStringLiteral(".pvp")); }

    // The socket the running program of the runtime folder listens on.
    QString SocketIn(const QString& runtime) const
    {
        for (const QFileInfo& entry : QDir(runtime).entryInfoList(QDir::System))
            if (!entry.fileName().endsWith(QStringLiteral(".lock")))
                return entry.filePath();
        return {};
    }

    QTemporaryDir Home;
    QTemporaryDir Runtime;
    // Programs started from now on stop at their quit, once it has begun, until told to go on.
    bool HoldingQuits = false;
    QString Said;
    QTemporaryDir Files;
    QProcess Display;
    QString DisplayName;
    std::vector<std::unique_ptr<QProcess>> Programs;
};

TEST_F(HandOverTest, LaterStartsHandTheirFilesToTheRunningProgramWhichReadsAnOpenFileNoMore)
{
    QProcess& running = Start({});
    ASSERT_TRUE(Eventually([this] { return Windows().filter(QStringLiteral("Untitled")).size() == 1; }));
    // A name resolved against the later start's own folder; the blank window takes the file.
    EXPECT_EQ(HandOver({QStringLiteral("Alpha.pvp")}), 0);
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha")}); })) << WindowList().toStdString();
    EXPECT_EQ(HandOver({File(QStringLiteral("Beta")), File(QStringLiteral("Gamma"))}), 0);
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}); }))
        << WindowList().toStdString();

    // Read again, the spoilt file would show an error or a second window.
    QFile spoilt(File(QStringLiteral("Alpha")));
    ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly | QIODevice::Truncate));
    spoilt.write("not a project");
    spoilt.close();
    ASSERT_TRUE(RaisedToTop(QStringLiteral("Beta")));
    EXPECT_EQ(HandOver({QStringLiteral("Alpha.pvp")}), 0);
    EXPECT_TRUE(OnTop(QStringLiteral("Alpha"))) << Top().toStdString();
    EXPECT_TRUE(Shows({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")})) << WindowList().toStdString();
    EXPECT_EQ(running.state(), QProcess::Running);
}

TEST_F(HandOverTest, AFileHandedOverWhileTheStartUpAsksTheUserIsItsFirstDocument)
{
    StorePreferences(false);
    Start({});
    ASSERT_TRUE(Eventually([this] { return Windows().size() == 1; })) << "the fonts offer";
    const QString offer = Windows().constFirst();
    EXPECT_EQ(HandOver({QStringLiteral("Alpha.pvp")}), 0);
    // The waiting program takes the message within the offer's own event loop; then Not now.
    QThread::sleep(2);
    Tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), offer,
                                     QStringLiteral("windowfocus"), QStringLiteral("--sync")});
    Tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    // Neither the design chooser nor an untitled project comes.
    EXPECT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha")}); })) << WindowList().toStdString();
}

TEST_F(HandOverTest, AStartWithoutAFileBringsTheFrontWindowForwardAndAnotherSessionRunsItsOwnProgram)
{
    QProcess& running = Start({QStringLiteral("Alpha.pvp")});
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha")}); }));
    QTemporaryDir otherSession;
    QProcess& other = Start({QStringLiteral("Beta.pvp")}, InRuntime(otherSession.path()));
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha"), QStringLiteral("Beta")}); }));
    EXPECT_TRUE(RunsOn(other));
    ASSERT_TRUE(RaisedToTop(QStringLiteral("Beta")));

    EXPECT_EQ(HandOver({}), 0);
    EXPECT_TRUE(OnTop(QStringLiteral("Alpha"))) << Top().toStdString();
    EXPECT_TRUE(Shows({QStringLiteral("Alpha"), QStringLiteral("Beta")})) << WindowList().toStdString();
    EXPECT_EQ(running.state(), QProcess::Running);
    EXPECT_EQ(other.state(), QProcess::Running);
}

TEST_F(HandOverTest, WithoutARuntimeFolderTheProgramWaitsInAPrivateFolderOfItsDisplay)
{
    QProcess& running = Start({QStringLiteral("Alpha.pvp")}, InRuntime(QString()));
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha")}); }));
    EXPECT_EQ(HandOver({QStringLiteral("Beta.pvp")}, InRuntime(QString())), 0);
    EXPECT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha"), QStringLiteral("Beta")}); }));
    EXPECT_EQ(running.state(), QProcess::Running);
    const QString folder = QDir::tempPath() + QStringLiteral("/pavlune-user-%1").arg(::getuid());
    struct stat status = {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // The folder outlives the test; what this display left in it does not.
    running.kill();
    running.waitForFinished();
    const QString socket = folder + QStringLiteral("/pavlune-") + QString::fromLatin1(QUrl::toPercentEncoding(DisplayName));
    EXPECT_TRUE(QFile::remove(socket));
    QFile::remove(socket + QStringLiteral(".lock"));
}

TEST_F(HandOverTest, ASocketLeftByAProgramThatDiedIsTakenOver)
{
    QProcess& died = Start({QStringLiteral("Alpha.pvp")});
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha")}); }));
    died.kill();
    died.waitForFinished();
    ASSERT_FALSE(SocketIn(Runtime.path()).isEmpty());

    QProcess& running = Start({QStringLiteral("Beta.pvp")});
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Beta")}); })) << WindowList().toStdString();
    EXPECT_TRUE(RunsOn(running));
    EXPECT_EQ(HandOver({QStringLiteral("Gamma.pvp")}), 0);
    EXPECT_TRUE(Eventually([this] { return Shows({QStringLiteral("Beta"), QStringLiteral("Gamma")}); }));
    EXPECT_EQ(running.state(), QProcess::Running);
}

TEST_F(HandOverTest, EveryPathToAFileReachesItsOneWindowAndANameInOtherLetterCaseIsAnotherFile)
{
    Start({QStringLiteral("Alpha.pvp")});
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha")}); }));
    ASSERT_TRUE(QFile::link(File(QStringLiteral("Alpha")), Files.filePath(QStringLiteral("alias.pvp"))));
    ASSERT_TRUE(QFile::link(Files.path(), Files.filePath(QStringLiteral("linked"))));
    ASSERT_TRUE(QFile::copy(File(QStringLiteral("Alpha")), File(QStringLiteral("ALPHA"))));
    for (const QString& path : {QStringLiteral("alias.pvp"), QStringLiteral("linked/Alpha.pvp"), QStringLiteral("./Alpha.pvp"),
                                File(QStringLiteral("Alpha"))})
        EXPECT_EQ(HandOver({path}), 0) << path.toStdString();
    // Handed over last, it is opened after the others were looked at.
    EXPECT_EQ(HandOver({QStringLiteral("ALPHA.pvp")}), 0);
    EXPECT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha"), QStringLiteral("ALPHA")}); }))
        << WindowList().toStdString();
}

TEST_F(HandOverTest, AFileTheRunningProgramCannotReadIsReportedThere)
{
    Start({QStringLiteral("Alpha.pvp")});
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha")}); }));
    ASSERT_TRUE(QDir(Files.path()).mkdir(QStringLiteral("Folder.pvp")));
    for (const QString& path : {QStringLiteral("Missing.pvp"), QStringLiteral("Folder.pvp"), QStringLiteral("/dev/null")}) {
        EXPECT_EQ(HandOver({path}), 0) << path.toStdString();
        ASSERT_TRUE(Eventually([this] { return Windows().contains(QStringLiteral("Pavlune")); }))
            << path.toStdString() << ": " << WindowList().toStdString();
        Tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                         QStringLiteral("^Pavlune$"), QStringLiteral("windowfocus"), QStringLiteral("--sync")});
        Tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
        EXPECT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha")}); })) << WindowList().toStdString();
    }
}

TEST_F(HandOverTest, AStartThatAStoppedProgramDoesNotAnswerSaysSoAndItsFilesStayUnopened)
{
    QProcess& stopped = Start({QStringLiteral("Alpha.pvp")});
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha")}); }));
    ASSERT_EQ(::kill(pid_t(stopped.processId()), SIGSTOP), 0);
    EXPECT_EQ(HandOverOnce({QStringLiteral("Beta.pvp")}, Own()), 1) << "the stopped program: " << StateOf(stopped.processId());
    EXPECT_TRUE(Said.contains(QStringLiteral("did not answer"))) << Said.toStdString();
    // Going on, the program does not open what the start no longer waited for: the later start's
    // file comes after it, alone.
    ASSERT_EQ(::kill(pid_t(stopped.processId()), SIGCONT), 0);
    EXPECT_EQ(HandOver({QStringLiteral("Gamma.pvp")}), 0);
    EXPECT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha"), QStringLiteral("Gamma")}); }))
        << WindowList().toStdString();
}

TEST_F(HandOverTest, AStartWhoseStoppedProgramEndsOpensItsFilesItself)
{
    QProcess& stopped = Start({QStringLiteral("Alpha.pvp")});
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha")}); }));
    ASSERT_EQ(::kill(pid_t(stopped.processId()), SIGSTOP), 0);
    QProcess& start = Start({QStringLiteral("Beta.pvp")});
    // It reached the stopped program and waits for its answer.
    ASSERT_TRUE(Eventually([&start] { return HoldsAConnection(start.processId()); }, 20000));
    stopped.kill();
    stopped.waitForFinished();
    EXPECT_TRUE(Eventually([this] { return Shows({QStringLiteral("Beta")}); })) << WindowList().toStdString();
    EXPECT_TRUE(RunsOn(start));
}

TEST_F(HandOverTest, AScreenOfTheDisplayIsTheDisplay)
{
    Start({QStringLiteral("Alpha.pvp")});
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha")}); }));
    EXPECT_EQ(HandOver({QStringLiteral("Beta.pvp")}, {Runtime.path(), DisplayName + QStringLiteral(".0")}), 0);
    EXPECT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha"), QStringLiteral("Beta")}); }))
        << WindowList().toStdString();
}

TEST_F(HandOverTest, StartsAtTheSameMomentLeaveOneProgramWithAllTheirFiles)
{
    std::vector<QProcess*> starts;
    for (const QString& name : {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")})
        starts.push_back(&Start({name + QStringLiteral(".pvp")}));
    EXPECT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}); }))
        << WindowList().toStdString();
    ExpectOneRunsAndTheOthersHandedOver(starts);
}

TEST_F(HandOverTest, ToolkitOptionsAreNoFilesToAFirstStartNorToALaterOne)
{
    Start({QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("Alpha.pvp"), QStringLiteral("-reverse")});
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha")}); })) << WindowList().toStdString();
    // Unread, an option would be reported as a file that cannot be read, and Beta would wait for it.
    EXPECT_EQ(HandOver({QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("Beta.pvp"),
                        QStringLiteral("--qwindowtitle"), QStringLiteral("Title")}),
              0);
    EXPECT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha"), QStringLiteral("Beta")}); }))
        << WindowList().toStdString();
}

TEST_F(HandOverTest, StartsAroundAQuitHaveTheirFilesShownByTheQuittingProgramOrByTheNextOne)
{
    ASSERT_TRUE(QFile::copy(File(QStringLiteral("Alpha")), File(QStringLiteral("Delta"))));
    HoldingQuits = true;
    QProcess& quitting = Start({QStringLiteral("Alpha.pvp")}, Own(), QProcess::ForwardedErrorChannel);
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha")}); }));
    EXPECT_EQ(HandOver({QStringLiteral("Beta.pvp")}), 0);
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha"), QStringLiteral("Beta")}); }))
        << WindowList().toStdString();

    // Pressed again while nothing happens, as a user does: a loaded machine can keep the window
    // from taking the first press. Once the quit has begun no window is left to take another.
    const auto saysQuitting = [&quitting] { return quitting.canReadLine() && quitting.readLine().trimmed() == "quitting"; };
    ASSERT_TRUE(Eventually([&] {
        Tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                         TitlePattern(QStringLiteral("Beta")), QStringLiteral("windowfocus"), QStringLiteral("--sync")});
        Tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+q")});
        return Eventually(saysQuitting, HandOverMs);
    })) << WindowList().toStdString();
    // The quit has begun; these starts reach the program while it still listens.
    std::vector<QProcess*> starts;
    for (const QString& name : {QStringLiteral("Gamma"), QStringLiteral("Delta")}) {
        QProcess& start = Start({name + QStringLiteral(".pvp")});
        starts.push_back(&start);
        EXPECT_TRUE(Eventually([&start] { return start.state() == QProcess::NotRunning || HoldsAConnection(start.processId()); }, 20000))
            << name.toStdString();
    }
    quitting.write("\n");
    quitting.closeWriteChannel();
    ASSERT_TRUE(quitting.waitForFinished(WindowTimeoutMs));

    // None was told its files were taken: one became the program, and the other handed it its file.
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Gamma"), QStringLiteral("Delta")}); }))
        << WindowList().toStdString();
    ExpectOneRunsAndTheOthersHandedOver(starts);
    EXPECT_EQ(HandOver({QStringLiteral("Beta.pvp")}), 0);
    EXPECT_TRUE(Eventually([this] { return Shows({QStringLiteral("Beta"), QStringLiteral("Gamma"), QStringLiteral("Delta")}); }))
        << WindowList().toStdString();
}

// A session folder that another user could have changed is never used: the start runs on its own.
struct UnsafeFolder
{
    const char* name;
    // The folder's new mode, or 0 when it is given to another user.
    mode_t mode;
};

class UnsafeSessionTest : public HandOverTest, public testing::WithParamInterface<UnsafeFolder>
{
};

TEST_P(UnsafeSessionTest, AStartInItRunsItsOwnProgram)
{
    if (GetParam().mode == 0 && ::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    Start({QStringLiteral("Alpha.pvp")});
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha")}); }));
    const QByteArray folder = QFile::encodeName(Runtime.path());
    ASSERT_EQ(GetParam().mode == 0 ? ::chown(folder.constData(), Nobody, Nobody) : ::chmod(folder.constData(), GetParam().mode), 0);
    QProcess& own = Start({QStringLiteral("Beta.pvp")});
    EXPECT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha"), QStringLiteral("Beta")}); }));
    EXPECT_TRUE(RunsOn(own));
}

INSTANTIATE_TEST_SUITE_P(Folders, UnsafeSessionTest,
                         testing::Values(UnsafeFolder{"WritableByOthers", 0777}, UnsafeFolder{"WritableByTheGroup", 0770},
                                         UnsafeFolder{"OfAnotherUser", 0}),
                         [](const testing::TestParamInfo<UnsafeFolder>& info) { return std::string(info.param.name); });

TEST_F(HandOverTest, BadMessagesOpenNothingAndLeaveTheProgramServing)
{
    QProcess& running = Start({QStringLiteral("Alpha.pvp")});
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha")}); }));
    const QString socket = SocketIn(Runtime.path());
    const QByteArray header = Field(QStringLiteral("PAVLUNE-OPEN-1"));
    const QByteArray gamma = Field(File(QStringLiteral("Gamma")));
    QByteArray overLong = header;
    while (overLong.size() <= InstanceHandOver::MaxMessageBytes)
        overLong += gamma;
    overLong += '\0';
    const QList<QByteArray> badMessages = {
        QByteArray("open ") + File(QStringLiteral("Gamma")).toUtf8() + "\n",
        Field(QStringLiteral("PAVLUNE-OPEN-2")) + gamma + '\0',
        header + Field(QStringLiteral("Gamma.pvp")) + '\0',
        header + gamma + QByteArray("\xff\xfe", 2) + '\0' + '\0',
        header + gamma + '\0' + "more",
        // The sender leaves before the end.
        header + gamma,
        overLong,
    };
    for (const QByteArray& message : badMessages) {
        QLocalSocket sender;
        sender.connectToServer(socket);
        ASSERT_TRUE(sender.waitForConnected(5000));
        sender.write(message);
        sender.waitForBytesWritten(5000);
        sender.disconnectFromServer();
    }
    // A sender that stalls is let go; the program meanwhile serves others.
    QLocalSocket stalled;
    stalled.connectToServer(socket);
    ASSERT_TRUE(stalled.waitForConnected(5000));
    stalled.write(header + gamma);
    stalled.flush();
    EXPECT_EQ(HandOver({QStringLiteral("Beta.pvp")}), 0);
    EXPECT_TRUE(Eventually([&stalled] { return stalled.state() == QLocalSocket::UnconnectedState; }, 20000));
    EXPECT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha"), QStringLiteral("Beta")}); }))
        << WindowList().toStdString();
    EXPECT_EQ(running.state(), QProcess::Running);
}

TEST_F(HandOverTest, ASenderOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can send as another user";
    Start({QStringLiteral("Alpha.pvp")});
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha")}); }));
    // Folder and socket opened to the other user, as a careless setup might. The program may
    // hang up before the message is sent: either way nothing of it is opened. The sender enters
    // the folder through a descriptor it inherits, as the temporary folder above it may be closed
    // to other users.
    const QString socket = SocketIn(Runtime.path());
    ASSERT_EQ(::chmod(QFile::encodeName(Runtime.path()).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(socket).constData(), 0777), 0);
    const int folder = ::open(QFile::encodeName(Runtime.path()).constData(), O_PATH | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    const QString send = QStringLiteral("import os,socket,sys\n"
                                        "os.fchdir(int(sys.argv[3]))\n"
                                        "s = socket.socket(socket.AF_UNIX)\n"
                                        "s.connect(sys.argv[1])\n"
                                        "try:\n"
                                        "    s.sendall(b'PAVLUNE-OPEN-1\\0' + sys.argv[2].encode() + b'\\0\\0')\n"
                                        "except OSError:\n"
                                        "    pass\n"
                                        "s.close()\n");
    const int sent = QProcess::execute(QStringLiteral("setpriv"), {QStringLiteral("--reuid=%1").arg(Nobody), QStringLiteral("--regid=%1").arg(Nobody),
                                                                   QStringLiteral("--clear-groups"), QStringLiteral("/usr/bin/python3"), QStringLiteral("-c"),
                                                                   send, QFileInfo(socket).fileName(), File(QStringLiteral("Gamma")),
                                                                   QString::number(folder)});
    ::close(folder);
    ASSERT_EQ(sent, 0);
    EXPECT_EQ(HandOver({QStringLiteral("Beta.pvp")}), 0);
    EXPECT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha"), QStringLiteral("Beta")}); }))
        << WindowList().toStdString();
}

// Nothing the windows draw needs OpenGL: a start that loaded the graphics driver would pay for it
// in time and memory whether or not a page is ever shown in the help.
class ProgramStartTest : public HandOverTest
{
};

TEST_F(ProgramStartTest, LoadsNoGraphicsDriver)
{
    const QProcess& program = Start({QStringLiteral("Alpha.pvp")});
    ASSERT_TRUE(Eventually([this] { return Shows({QStringLiteral("Alpha")}); })) << WindowList().toStdString();
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QString mapped = QString::fromUtf8(maps.readAll());
    // A vendor's library behind the GL dispatch libraries, or a driver of the display's GL.
    const QRegularExpression driver(QStringLiteral("[^/\\s]*(lib(GLX|EGL)_\\w+|_dri)\\.so"));
    EXPECT_FALSE(mapped.contains(driver)) << driver.match(mapped).captured().toStdString();
}

// A command line of a later start, and the files it hands to the running program: what a first
// start with it would open.
struct CommandLineCase
{
    const char* name;
    QStringList arguments;
    QStringList files;
};

// A later start's message, read as a running program of its session and display would read it.
class CommandLineTest : public testing::TestWithParam<CommandLineCase>
{
protected:
    void SetUp() override
    {
        const int listening = ListeningOn(Runtime.filePath(QStringLiteral("pavlune-%3A7")));
        ASSERT_GE(listening, 0);
        Running = std::make_unique<HandOverListener>(listening, InstanceHandOver::ReadTimeoutMs, [this](WaitingStart start) {
            const std::lock_guard<std::mutex> lock(TakenLock);
            Taken.push_back(start.Files());
            start.Answer();
        });
    }
    std::vector<QStringList> TakenSoFar()
    {
        const std::lock_guard<std::mutex> lock(TakenLock);
        return Taken;
    }

    QTemporaryDir Home;
    QTemporaryDir Runtime;
    QTemporaryDir Files;
    std::mutex TakenLock;
    std::vector<QStringList> Taken;
    std::unique_ptr<HandOverListener> Running;
};

TEST_P(CommandLineTest, HandsOverTheFilesAFirstStartOpens)
{
    QProcess start;
    start.setProcessEnvironment(StartEnvironment(Home.path(), Runtime.path(), QStringLiteral(":7")));
    start.setWorkingDirectory(Files.path());
    start.setProcessChannelMode(QProcess::ForwardedChannels);
    start.start(QStringLiteral(PAVLUNE_PROGRAM), GetParam().arguments);
    ASSERT_TRUE(start.waitForFinished(HandOverBoundMs));
    EXPECT_EQ(start.exitCode(), 0);
    QStringList expected;
    for (const QString& file : GetParam().files)
        expected << Files.filePath(file);
    EXPECT_EQ(TakenSoFar(), std::vector<QStringList>{expected});
}

INSTANTIATE_TEST_SUITE_P(
    ToolkitOptions, CommandLineTest,
    testing::Values(
        CommandLineCase{"PlatformAndItsValue", {"-platform", "offscreen", "b.pvp"}, {"b.pvp"}},
        CommandLineCase{"TwoDashes", {"--platform", "xcb", "--style=fusion", "--reverse", "b.pvp"}, {"b.pvp"}},
        CommandLineCase{"StylesWithSeparateAndJoinedValues",
                        {"-style", "fusion", "-style=windows", "-stylesheet", "s.qss", "-stylesheet=t.qss", "b.pvp"},
                        {"b.pvp"}},
        CommandLineCase{"WindowOptions",
                        {"-geometry", "640x480", "-qwindowgeometry", "1x1", "-title", "T", "-qwindowtitle", "T", "-icon",
                         "i.png", "-qwindowicon", "i.png", "b.pvp"},
                        {"b.pvp"}},
        CommandLineCase{"DisplayOptions", {"-display", ":1", "-name", "n", "-visual", "33", "-nograb", "-dograb", "b.pvp"}, {"b.pvp"}},
        CommandLineCase{"SwitchesBetweenFiles",
                        {"-session", "1234_5", "a.pvp", "-reverse", "-testability", "-widgetcount", "-qdebug", "-qdevel", "b.pvp"},
                        {"a.pvp", "b.pvp"}},
        CommandLineCase{"PluginsAndDebugger",
                        {"-platformpluginpath", "/usr/lib", "-platformtheme", "gtk3", "-plugin", "evdevmouse",
                         "-qmljsdebugger=port:1234", "-qmljsdebugger", "port:1", "b.pvp"},
                        {"b.pvp"}},
        CommandLineCase{"AValueThatLooksLikeAFile", {"-title", "a.pvp", "b.pvp"}, {"b.pvp"}},
        CommandLineCase{"AnOptionWithoutItsValueAtTheEnd", {"b.pvp", "-platform"}, {"b.pvp"}},
        CommandLineCase{"OnlyOptions", {"-platform", "xcb", "-reverse"}, {}},
        CommandLineCase{"AnEmptyArgument", {"", "b.pvp"}, {"b.pvp"}},
        CommandLineCase{"OtherDashedNamesAreFiles", {"-sync", "---platform", "-", "-platform=xcb", "a b.pvp"},
                        {"-sync", "---platform", "-", "-platform=xcb", "a b.pvp"}}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

struct MessageCase
{
    const char* name;
    QByteArray message;
};

class HandOverMessageTest : public testing::TestWithParam<MessageCase>
{
};

TEST(HandOverMessage, CarriesAnyAbsolutePathsAndNone)
{
    const QStringList files = {QStringLiteral("/home/anna/Web Sites/Café\nneu.pvp"), QStringLiteral("/tmp/b.pvd")};
    EXPECT_EQ(InstanceHandOver::FilesOf(InstanceHandOver::Message(files)), files);
    EXPECT_EQ(InstanceHandOver::FilesOf(InstanceHandOver::Message({})), QStringList());
}

TEST_P(HandOverMessageTest, IsDroppedWhole)
{
    EXPECT_EQ(InstanceHandOver::FilesOf(GetParam().message), std::nullopt);
}

const QByteArray Header = Field(QStringLiteral("PAVLUNE-OPEN-1"));
const QByteArray Path = Field(QStringLiteral("/tmp/a.pvp"));

INSTANTIATE_TEST_SUITE_P(
    Malformed, HandOverMessageTest,
    testing::Values(MessageCase{"Empty", QByteArray()}, MessageCase{"OneByte", QByteArray(1, '\0')},
                    MessageCase{"OtherHeader", Field(QStringLiteral("PAVLUNE-OPEN-2")) + Path + '\0'},
                    MessageCase{"NoEnd", Header + Path}, MessageCase{"RelativePath", Header + Field(QStringLiteral("a.pvp")) + '\0'},
                    MessageCase{"BytesAfterTheEnd", Header + Path + '\0' + Path},
                    MessageCase{"EndBeforeAPath", Header + '\0' + Path + '\0'},
                    MessageCase{"BadUtf8", Header + QByteArray("/tmp/\xc3(.pvp") + '\0' + '\0'},
                    MessageCase{"TooLong", Header + QByteArray(InstanceHandOver::MaxMessageBytes, '/') + '\0' + '\0'}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

} // namespace
