// Laying out and drawing a styled text of 5,000 words: the first layout measures every word,
// a layout after typing one character measures only the word that changed.
#include "model/claProject.h"
#include "text/claStyledText.h"
#include "text/claTextMeasurer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int WordCount = 5000;
constexpr int WordsPerRun = 25;
constexpr int Width = 600;

// Runs of 25 words in turn plain, bold and large, a paragraph every fourth run.
QString StyledWords()
{
    QString text;
    // Makes 5000 / 25 = 200 runs.
    for (int run = 0; run < WordCount / WordsPerRun; ++run) {
        QStringList words;
        for (int i = 0; i < WordsPerRun; ++i)
            words << QStringLiteral("w%1x%2").arg(run).arg(i);
        // Runs 3, 7, 11 and so on end with a carriage return, which gives 50 paragraph ends; the
        // others end with a space, so that their last word does not join the next run's first.
        const QString ending = run % 4 == 3 ? QStringLiteral("\r") : QStringLiteral(" ");
        const QString tokens = run % 3 == 1 ? QStringLiteral("be~1|b|") : run % 3 == 2 ? QStringLiteral("se~1|s~18|") : QString();
        // A run is its words, a bar, its style tokens and a closing backslash: run 1 becomes "w1x0
        // ... w1x24 |be~1|b|\", while a plain run has nothing between the bar and the backslash.
        text += words.join(u' ') + ending + u'|' + tokens + u'\\';
    }
    return text;
}

struct Scene
{
    Scene()
        : image(Width, 20000, QImage::Format_ARGB32_Premultiplied)
    {
        text.SetStyledText(StyledWords());
    }

    // Declared before the text, which is given its address, so it is built first and destroyed
    // last.
    claProject project;
    claStyledText text{std::make_shared<claDynamicVariables>(), &project, std::make_shared<claTextMeasurer>()};
    QImage image;
};

void FirstLayout(benchmark::State& state)
{
    for (auto _ : state) {
        // A new scene for each pass, built off the clock, so that no layout finds words measured
        // by an earlier one.
        state.PauseTiming();
        Scene scene;
        QPainter g(&scene.image);
        state.ResumeTiming();
        scene.text.CalculateWidth(g);
    }
}

void LayoutAfterOneCharacter(benchmark::State& state)
{
    Scene scene;
    QPainter g(&scene.image);
    // Laid out once before the loop, so that the timed layouts follow a single typed character.
    scene.text.CalculateWidth(g);
    int32_t caret = 100;
    for (auto _ : state) {
        state.PauseTiming();
        scene.text.SetSelection(caret, caret);
        scene.text.InsertText(QStringLiteral("q"));
        // Spreads the typing through the text: 100, 107, 114.
        caret += 7;
        state.ResumeTiming();
        scene.text.CalculateWidth(g);
    }
}

void Draw(benchmark::State& state)
{
    Scene scene;
    QPainter g(&scene.image);
    scene.text.CalculateWidth(g);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.text.Update(g, 0, 0, Width, nullptr, 0, 0));
}

BENCHMARK(FirstLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(LayoutAfterOneCharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(Draw)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // Must precede the application object, which picks its platform when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
