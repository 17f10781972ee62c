// The timed jobs of scripts/bench. Each job leaves what it made in PAVLUNE_BENCH_DIR (a
// temporary folder when unset), so scripts/bench can time the reference tools on the same
// files: the built site, the saved project files.
#include "BenchSite.h"

#include "services/App.h"
#include "build/claWebsiteExport.h"
#include "media/claGraphicsLibrary.h"
#include "model/claProject.h"

#include <QGuiApplication>
#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <map>
#include <memory>

namespace {

QString gOutput;

QString OutputPath(const QString& name)
{
    return gOutput + QLatin1Char('/') + name;
}

// The generated projects, made once each and kept for all jobs.
claProject& PagesProject(int32_t pages)
{
    static std::map<int32_t, std::unique_ptr<claProject>> made;
    auto& project = made[pages];
    if (!project) {
        project = std::make_unique<claProject>();
        BenchSite::FillPages(*project, pages);
    }
    return *project;
}

claProject& MediaProject(int32_t megabytes)
{
    static std::map<int32_t, std::unique_ptr<claProject>> made;
    auto& project = made[megabytes];
    if (!project) {
        project = std::make_unique<claProject>();
        BenchSite::FillMedia(*project, megabytes);
    }
    return *project;
}

void Build(benchmark::State& state)
{
    const auto pages = static_cast<int32_t>(state.range(0));
    claProject& project = PagesProject(pages);
    const QString site = OutputPath(QStringLiteral("site-%1").arg(pages));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(site).removeRecursively();
        state.ResumeTiming();
        if (!claWebsiteExport::Export(project, site, false, QStringLiteral("Bench")))
            state.SkipWithError("the build reported errors");
    }
}

void SavePages(benchmark::State& state)
{
    const auto pages = static_cast<int32_t>(state.range(0));
    claProject& project = PagesProject(pages);
    const QString file = OutputPath(QStringLiteral("pages-%1.pavlune").arg(pages));
    for (auto _ : state)
        BenchSite::SaveProject(project, file);
}

void OpenPages(benchmark::State& state)
{
    const auto pages = static_cast<int32_t>(state.range(0));
    const QString file = OutputPath(QStringLiteral("pages-%1.pavlune").arg(pages));
    BenchSite::SaveProject(PagesProject(pages), file);
    for (auto _ : state)
        benchmark::DoNotOptimize(BenchSite::OpenProject(file));
}

void SaveMedia(benchmark::State& state)
{
    const auto megabytes = static_cast<int32_t>(state.range(0));
    claProject& project = MediaProject(megabytes);
    const QString file = OutputPath(QStringLiteral("media-%1mb.pavlune").arg(megabytes));
    for (auto _ : state)
        BenchSite::SaveProject(project, file);
}

void OpenMedia(benchmark::State& state)
{
    const auto megabytes = static_cast<int32_t>(state.range(0));
    const QString file = OutputPath(QStringLiteral("media-%1mb.pavlune").arg(megabytes));
    BenchSite::SaveProject(MediaProject(megabytes), file);
    for (auto _ : state)
        benchmark::DoNotOptimize(BenchSite::OpenProject(file));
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

void Slowest(benchmark::internal::Benchmark* job)
{
    // Minimum of a few runs: the least disturbed by other work on the machine.
    job->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ComputeStatistics(
        "min", [](const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); });
}

}

BENCHMARK(Build)->Arg(1000)->Arg(2000)->Apply(Slowest);
BENCHMARK(SavePages)->Arg(1000)->Arg(5000)->Apply(Slowest);
BENCHMARK(OpenPages)->Arg(1000)->Arg(5000)->Apply(Slowest);
BENCHMARK(SaveMedia)->Arg(100)->Apply(Slowest);
BENCHMARK(OpenMedia)->Arg(100)->Apply(Slowest);
BENCHMARK(Shadow)->Apply(Slowest);

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Pavlune"));
    QTemporaryDir temporary;
    gOutput = qEnvironmentVariableIsSet("PAVLUNE_BENCH_DIR") ? qEnvironmentVariable("PAVLUNE_BENCH_DIR") : temporary.path();
    QDir().mkpath(gOutput);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
