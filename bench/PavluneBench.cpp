// The timed jobs of scripts/bench, with every item kind registered as the program registers
// them. "pavlune_bench --open FILE" only opens FILE in a document window, so its peak memory can
// be measured alone; "pavlune_bench --open-timed FILE" opens it through the library and prints
// the milliseconds the open took; "--open-window FILE" prints the milliseconds File > Open takes
// until the window is idle, "--open-build FILE SITE" those of that open and then File > Build
// Website into SITE; "--save-items PAGES FILE" saves the pages of every item kind to FILE, and
// "--build-after-open FILE SITE" opens FILE with File > Open, then prints the milliseconds of its
// first build into SITE, "--build-from-memory PAGES SITE" those of the first build of the pages of
// every item kind it made itself. "--save-text", "--save-media", "--save-paragraph" and "--save-words"
// save text pages, megabytes of pictures, or one text of words in one paragraph or in paragraphs
// of 100 as "--save-items" does; "--write-preferences" writes the program's preferences into the
// user's folder, so that a start asks nothing. scripts/bench reports the jobs that time what the
// program as a user starts it does not time alone; bench/as-a-user times the rest from outside.
#include "BenchRuns.h"
#include "BenchSite.h"

#include "app/AppHooks.h"
#include "app/claApplication.h"
#include "build/claHtmlExportThread.h"
#include "build/claWebsiteExport.h"
#include "editor/winDocument.h"
#include "files/DocumentWindowBase.h"
#include "media/claGraphicsLibrary.h"
#include "model/claProject.h"
#include "platform/ProgramHeap.h"
#include "services/App.h"
#include "services/MessageDialog.h"
#include "services/Multilingual.h"
#include "services/claPerformThread.h"
#include "services/claPreferences.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace {

QString gOutput;

using Fill = void (*)(claProject&, int32_t);

// The generated project of the running jobs; the one before is let go, they are large.
claProject& Made(Fill fill, int32_t size)
{
    static Fill madeBy = nullptr;
    static int32_t madeSize = 0;
    static std::unique_ptr<claProject> made;
    if (!made || madeBy != fill || madeSize != size) {
        made.reset();
        made = std::make_unique<claProject>();
        fill(*made, size);
        madeBy = fill;
        madeSize = size;
    }
    return *made;
}

void BuildInto(benchmark::State& state, claProject& project, const QString& site, bool preview)
{
    for (auto _ : state) {
        state.PauseTiming();
        QDir(site).removeRecursively();
        state.ResumeTiming();
        if (!claWebsiteExport::Export(project, site, preview, QStringLiteral("Bench")) && !preview)
            state.SkipWithError("the build reported errors");
    }
}

// Text pages; the same pages as Markdown are left beside the site for Hugo.
void BuildText(benchmark::State& state)
{
    const auto pages = static_cast<int32_t>(state.range(0));
    BenchSite::WriteHugoSite(BenchOutput(QStringLiteral("hugo-%1").arg(pages)), pages);
    BuildInto(state, Made(&BenchSite::FillTextPages, pages), BenchOutput(QStringLiteral("site-%1").arg(pages)), false);
}

// Pages holding every item kind, built as a publish builds them.
void BuildItems(benchmark::State& state)
{
    const auto pages = static_cast<int32_t>(state.range(0));
    const QString site = BenchOutput(QStringLiteral("items-site-%1").arg(pages));
    BuildInto(state, Made(&BenchSite::FillPages, pages), site, false);
}

// As File > Save writes a document: until the new file is durable and in place.
void Save(benchmark::State& state, Fill fill, const QString& file)
{
    claProject& project = Made(fill, static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        const QString failure = DocumentWindowBase::WriteProjectFile(project, file);
        state.PauseTiming();
        if (!failure.isEmpty()) {
            state.SkipWithError(("cannot write " + file + ": " + failure).toStdString().c_str());
            break;
        }
        // A user's next save comes long after this one, when the file it replaced (let go on a
        // thread of its own) is gone.
        QThread::msleep(500);
        state.ResumeTiming();
    }
}

// Each open in a process of its own, as a user's first open meets fresh memory: a process that
// opened the file before reuses the memory it let go, and reads far faster than anyone sees.
// The child runs with mode and file (and a site folder where the mode builds one) and prints
// its milliseconds.
void OpenInFreshProcess(benchmark::State& state, Fill fill, const QString& file, const QString& mode,
                        const QString& site = QString())
{
    BenchSite::SaveProject(Made(fill, static_cast<int32_t>(state.range(0))), file);
    QStringList arguments{mode, file};
    if (!site.isEmpty())
        arguments << site;
    for (auto _ : state) {
        if (!site.isEmpty())
            QDir(site).removeRecursively();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), arguments);
        bool answered = false;
        const double milliseconds = child.waitForFinished(-1) && child.exitCode() == 0
                                        ? child.readAllStandardOutput().trimmed().toDouble(&answered)
                                        : 0;
        if (!answered) {
            state.SkipWithError("the opening process failed");
            break;
        }
        state.SetIterationTime(milliseconds / 1000);
    }
}

// What "--open-timed" prints: the milliseconds of opening file; false when it was read wrong.
bool PrintOpenTime(const QString& file)
{
    QElapsedTimer timer;
    timer.start();
    const std::unique_ptr<claProject> opened = BenchSite::OpenProject(file);
    const qint64 nanoseconds = timer.nsecsElapsed();
    if (BenchSite::Placeholders(*opened) > 0)
        return false;
    std::printf("%.3f\n", static_cast<double>(nanoseconds) / 1e6);
    return true;
}

// Lets the events of the program run until no document window has a job left and nothing waits.
void WaitUntilIdle()
{
    const auto running = [] {
        for (DocumentWindowBase* window : App::DocumentWindow())
            if (claPerformThread::IsRunning(window->Window()))
                return true;
        return false;
    };
    do
        QCoreApplication::processEvents();
    while (running());
    QCoreApplication::processEvents();
}

// Opens file as File > Open does, in a document window of its own, until the window is idle;
// null when the file was not opened whole.
winDocument* OpenInWindow(const QString& file)
{
    App::ReadFile(file, false, nullptr);
    WaitUntilIdle();
    auto* window = App::DocumentWindow().IsEmpty() ? nullptr : dynamic_cast<winDocument*>(App::DocumentWindow()(1));
    if (!window || window->Project().Page.IsEmpty() || BenchSite::Placeholders(window->Project()) > 0)
        return nullptr;
    return window;
}

// What "--open-window" and "--open-build" print: the milliseconds of opening file in a window and,
// with a site, of building the website into it as File > Build Website does; false when either failed.
bool PrintWindowTime(const QString& file, const QString& site)
{
    claApplication program;
    claHtmlExportThread::SetTargetDialog([site](QObject*, const QString&) { return site; });
    QElapsedTimer timer;
    timer.start();
    winDocument* window = OpenInWindow(file);
    if (!window)
        return false;
    if (!site.isEmpty()) {
        window->FileBuildWebsite_Action();
        WaitUntilIdle();
        if (QDir(site).isEmpty())
            return false;
    }
    std::printf("%.3f\n", static_cast<double>(timer.nsecsElapsed()) / 1e6);
    return true;
}

// Prints the milliseconds of one build of the project into site; false when the build reported
// errors.
bool PrintBuildTime(claProject& project, const QString& site)
{
    QElapsedTimer timer;
    timer.start();
    const bool built = claWebsiteExport::Export(project, site, false, QStringLiteral("Bench")) != nullptr;
    const qint64 nanoseconds = timer.nsecsElapsed();
    std::printf("%.3f\n", static_cast<double>(nanoseconds) / 1e6);
    return built;
}

// What "--build-after-open" prints: the milliseconds of the first build into site of file opened
// with File > Open; false when it was opened wrong or the build reported errors.
bool PrintBuildAfterOpenTime(const QString& file, const QString& site)
{
    claApplication program;
    winDocument* window = OpenInWindow(file);
    return window && PrintBuildTime(window->Project(), site);
}

// The first build of a fresh process from the pages it made, as the first build after an open
// meets fresh memory too.
bool PrintBuildFromMemoryTime(int32_t pages, const QString& site)
{
    claProject project;
    BenchSite::FillPages(project, pages);
    return PrintBuildTime(project, site);
}

QString TextFile(const benchmark::State& state)
{
    return BenchOutput(QStringLiteral("text-%1.pavlune").arg(state.range(0)));
}

QString ItemsFile(const benchmark::State& state)
{
    return BenchOutput(QStringLiteral("items-%1.pavlune").arg(state.range(0)));
}

QString MediaFile(const benchmark::State& state)
{
    return BenchOutput(QStringLiteral("media-%1mb.pavlune").arg(state.range(0)));
}

void SaveText(benchmark::State& state) { Save(state, &BenchSite::FillTextPages, TextFile(state)); }
void OpenText(benchmark::State& state)
{
    OpenInFreshProcess(state, &BenchSite::FillTextPages, TextFile(state), QStringLiteral("--open-window"));
}
// The site lies in a folder named as BuildText names its site, so the two can be compared.
void OpenBuildText(benchmark::State& state)
{
    OpenInFreshProcess(state, &BenchSite::FillTextPages, TextFile(state), QStringLiteral("--open-build"),
                       BenchOutput(QStringLiteral("opened-site-%1/Bench").arg(state.range(0))));
}
// A user's first build after an open: File > Open of the saved pages of every item kind in a
// fresh process, then one build, timed alone, against the same build from memory.
void BuildItemsAfterOpen(benchmark::State& state)
{
    OpenInFreshProcess(state, &BenchSite::FillPages, ItemsFile(state), QStringLiteral("--build-after-open"),
                       BenchOutput(QStringLiteral("items-site-opened-%1").arg(state.range(0))));
}
void SaveItems(benchmark::State& state) { Save(state, &BenchSite::FillPages, ItemsFile(state)); }
void OpenItems(benchmark::State& state)
{
    OpenInFreshProcess(state, &BenchSite::FillPages, ItemsFile(state), QStringLiteral("--open-window"));
}
void SaveMedia(benchmark::State& state) { Save(state, &BenchSite::FillMedia, MediaFile(state)); }
void OpenMedia(benchmark::State& state)
{
    OpenInFreshProcess(state, &BenchSite::FillMedia, MediaFile(state), QStringLiteral("--open-timed"));
}

void Shadow(benchmark::State& state)
{
    QImage picture(4000, 3000, claGraphicsLibrary::PictureFormat);
    picture.fill(Qt::transparent);
    for (int y = 300; y < 2700; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(picture.scanLine(y)) + 400, 3200, qRgb(40, 90, 160));
    for (auto _ : state)
        benchmark::DoNotOptimize(App::GraphicsLibrary().GetShadow(picture, Qt::black, 20, 60));
}

// What the program sets up at start (its fonts, the English texts, its hooks), but no window
// waits for a user: messages are printed, build errors left to the jobs.
void StartAsTheProgram()
{
    App::Fonts();
    Multilingual::LoadLanguageFile(App::LanguageFolder() + QStringLiteral("/English/strings.txt"));
    AppHooks::Install();
    MessageDialog::SetRunner([](const MessageDialog& dialog) {
        std::fprintf(stderr, "message: %s\n", qPrintable(dialog.Message));
        return MessageDialog::Button::Cancel;
    });
    claWebsiteExport::SetErrorPresenter([](const OneBasedList<QString>&) {});
}

// The program's preferences in the user's folder as after a first start that chose English,
// declined the fonts and the designs chooser and turned the update check off: a start finds no
// question to ask.
void WriteUsersPreferences()
{
    claPreferences preferences;
    preferences.Load();
    preferences.LanguageFile = App::LanguageFolder() + QStringLiteral("/English/strings.txt");
    preferences.FontsInstalled = true;
    preferences.ShowDesigns = false;
    preferences.SearchForUpdates = false;
    preferences.Save();
}

// The filling a "--save-KIND SIZE FILE" mode saves, null for another argument.
Fill FillOfSaveMode(const char* mode)
{
    static const std::pair<const char*, Fill> modes[] = {{"--save-items", &BenchSite::FillPages},
                                                         {"--save-text", &BenchSite::FillTextPages},
                                                         {"--save-media", &BenchSite::FillMedia},
                                                         {"--save-paragraph", &BenchSite::FillParagraph},
                                                         {"--save-words", &BenchSite::FillParagraphsOf100Words}};
    for (const auto& [name, fill] : modes)
        if (std::strcmp(mode, name) == 0)
            return fill;
    return nullptr;
}

}

namespace {

void FiveRuns(benchmark::internal::Benchmark* job)
{
    job->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ComputeStatistics(
        "min", [](const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); });
}

// For a job that times its runs itself.
void LeastOfFiveTimed(benchmark::internal::Benchmark* job)
{
    FiveRuns(job);
    job->UseManualTime();
}

}

void LeastOfFive(benchmark::internal::Benchmark* job)
{
    FiveRuns(job);
    job->UseRealTime();
}

QString BenchOutput(const QString& name)
{
    return gOutput + QLatin1Char('/') + name;
}

BENCHMARK(BuildText)->Arg(1000)->Arg(5000)->Apply(LeastOfFive);
BENCHMARK(BuildItems)->Arg(1000)->Apply(LeastOfFive);
BENCHMARK(BuildItemsAfterOpen)->Arg(1000)->Apply(LeastOfFiveTimed);
BENCHMARK(SaveText)->Arg(5000)->Apply(LeastOfFive);
BENCHMARK(OpenText)->Arg(5000)->Apply(LeastOfFiveTimed);
BENCHMARK(OpenBuildText)->Arg(5000)->Apply(LeastOfFiveTimed);
BENCHMARK(SaveItems)->Arg(5000)->Apply(LeastOfFive);
BENCHMARK(OpenItems)->Arg(5000)->Apply(LeastOfFiveTimed);
BENCHMARK(SaveMedia)->Arg(100)->Apply(LeastOfFive);
BENCHMARK(OpenMedia)->Arg(100)->Apply(LeastOfFiveTimed);
BENCHMARK(Shadow)->Apply(LeastOfFive);

int main(int argc, char* argv[])
{
    // The heap as the program's own: each job's fresh process starts as the program does.
    ProgramHeap::Start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setApplicationName(QStringLiteral("Pavlune"));
    if (argc == 2 && std::strcmp(argv[1], "--write-preferences") == 0) {
        QApplication application(argc, argv);
        WriteUsersPreferences();
        return 0;
    }
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    StartAsTheProgram();
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0) {
        claApplication program;
        return OpenInWindow(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--open-window") == 0)
        return PrintWindowTime(QString::fromLocal8Bit(argv[2]), QString()) ? 0 : 1;
    if (argc == 4 && std::strcmp(argv[1], "--open-build") == 0)
        return PrintWindowTime(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "--open-timed") == 0)
        return PrintOpenTime(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (argc == 4 && std::strcmp(argv[1], "--build-after-open") == 0)
        return PrintBuildAfterOpenTime(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    if (argc == 4 && std::strcmp(argv[1], "--build-from-memory") == 0)
        return PrintBuildFromMemoryTime(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    if (argc == 5 && std::strcmp(argv[1], "--open-save-build") == 0) {
        claApplication program;
        const QString site = QString::fromLocal8Bit(argv[4]);
        claHtmlExportThread::SetTargetDialog([site](QObject*, const QString&) { return site; });
        winDocument* window = OpenInWindow(QString::fromLocal8Bit(argv[2]));
        if (!window)
            return 1;
        if (!DocumentWindowBase::WriteProjectFile(window->Project(), QString::fromLocal8Bit(argv[3])).isEmpty())
            return 2;
        window->FileBuildWebsite_Action();
        WaitUntilIdle();
        return 0;
    }
    if (argc == 4)
        if (const Fill fill = FillOfSaveMode(argv[1])) {
            claProject project;
            fill(project, std::atoi(argv[2]));
            BenchSite::SaveProject(project, QString::fromLocal8Bit(argv[3]));
            return 0;
        }
    QTemporaryDir temporary;
    gOutput = qEnvironmentVariableIsSet("PAVLUNE_BENCH_DIR") ? qEnvironmentVariable("PAVLUNE_BENCH_DIR") : temporary.path();
    QDir().mkpath(gOutput);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
