// The timed jobs of scripts/bench, with every item kind registered as the program registers
// them. "pavlune_bench --open FILE" only opens FILE, so its peak memory can be measured alone;
// "pavlune_bench --open-timed FILE" opens it and prints the milliseconds the open took.
#include "BenchRuns.h"
#include "BenchSite.h"

#include "app/AppHooks.h"
#include "build/claWebsiteExport.h"
#include "files/DocumentWindowBase.h"
#include "media/claGraphicsLibrary.h"
#include "model/claProject.h"
#include "services/App.h"
#include "services/MessageDialog.h"
#include "services/Multilingual.h"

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
#include <cstring>
#include <memory>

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

// A tree too deep for the paths of the file system: the pages below the limit are build errors.
void PreviewDeepTree(benchmark::State& state)
{
    const auto levels = static_cast<int32_t>(state.range(0));
    BuildInto(state, Made(&BenchSite::FillDeepTree, levels), BenchOutput(QStringLiteral("deep-%1").arg(levels)), true);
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

void Open(benchmark::State& state, Fill fill, const QString& file)
{
    BenchSite::SaveProject(Made(fill, static_cast<int32_t>(state.range(0))), file);
    for (auto _ : state) {
        std::unique_ptr<claProject> opened = BenchSite::OpenProject(file);
        state.PauseTiming();
        if (BenchSite::Placeholders(*opened) > 0)
            state.SkipWithError("items were read as placeholders: an item kind is not registered");
        opened.reset();
        state.ResumeTiming();
    }
}

// Each open in a process of its own, as a user's first open meets fresh memory: a process that
// opened the file before reuses the memory it let go, and reads far faster than anyone sees.
void OpenInFreshProcess(benchmark::State& state, Fill fill, const QString& file)
{
    BenchSite::SaveProject(Made(fill, static_cast<int32_t>(state.range(0))), file);
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open-timed"), file});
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
void OpenText(benchmark::State& state) { Open(state, &BenchSite::FillTextPages, TextFile(state)); }
void SaveItems(benchmark::State& state) { Save(state, &BenchSite::FillPages, ItemsFile(state)); }
void OpenItems(benchmark::State& state) { Open(state, &BenchSite::FillPages, ItemsFile(state)); }
void SaveMedia(benchmark::State& state) { Save(state, &BenchSite::FillMedia, MediaFile(state)); }
void OpenMedia(benchmark::State& state) { OpenInFreshProcess(state, &BenchSite::FillMedia, MediaFile(state)); }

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

}

namespace {

void ThreeRuns(benchmark::internal::Benchmark* job)
{
    job->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ComputeStatistics(
        "min", [](const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); });
}

// For a job that times its runs itself.
void LeastOfThreeTimed(benchmark::internal::Benchmark* job)
{
    ThreeRuns(job);
    job->UseManualTime();
}

}

void LeastOfThree(benchmark::internal::Benchmark* job)
{
    ThreeRuns(job);
    job->UseRealTime();
}

QString BenchOutput(const QString& name)
{
    return gOutput + QLatin1Char('/') + name;
}

BENCHMARK(BuildText)->Arg(1000)->Arg(5000)->Apply(LeastOfThree);
BENCHMARK(BuildItems)->Arg(1000)->Apply(LeastOfThree);
BENCHMARK(SaveText)->Arg(5000)->Apply(LeastOfThree);
BENCHMARK(OpenText)->Arg(5000)->Apply(LeastOfThree);
BENCHMARK(SaveItems)->Arg(5000)->Apply(LeastOfThree);
BENCHMARK(OpenItems)->Arg(5000)->Apply(LeastOfThree);
BENCHMARK(SaveMedia)->Arg(100)->Apply(LeastOfThree);
BENCHMARK(OpenMedia)->Arg(100)->Apply(LeastOfThreeTimed);
BENCHMARK(PreviewDeepTree)->Arg(1000)->Arg(8000)->Apply(LeastOfThree);
BENCHMARK(Shadow)->Apply(LeastOfThree);

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pavlune"));
    StartAsTheProgram();
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0) {
        std::printf("%d pages\n", static_cast<int>(BenchSite::OpenProject(QString::fromLocal8Bit(argv[2]))->Page.Count()));
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--open-timed") == 0)
        return PrintOpenTime(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    QTemporaryDir temporary;
    gOutput = qEnvironmentVariableIsSet("PAVLUNE_BENCH_DIR") ? qEnvironmentVariable("PAVLUNE_BENCH_DIR") : temporary.path();
    QDir().mkpath(gOutput);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
