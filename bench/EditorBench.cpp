// The editing canvas as a document window shows it, at a normal window size: each job times
// the editor's own paint of the canvas, through its paint event, as the screen asks for it.
#include "BenchRuns.h"
#include "BenchSite.h"

#include "editor/claEditor.h"
#include "editor/claUndoManager.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "text/claStyledText.h"
#include "items/text/claItemText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QRect>

#include <algorithm>
#include <vector>

namespace {

// Counts the paint events the canvas receives.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        Paints += event->type() == QEvent::Paint;
        return false;
    }
    int Paints = 0;
};

// A shown canvas of 1,024 by 768 pixels showing page.
struct Canvas
{
    void Show(const PagePtr& page)
    {
        editor.resize(1024, 768);
        editor.SetProject(&project);
        editor.SetItem(page, nullptr);
        editor.installEventFilter(&counter);
        editor.show();
        QApplication::processEvents();
    }

    // Delivers the events the last input left until the canvas has painted again.
    bool PaintedAgain()
    {
        const int before = counter.Paints;
        QElapsedTimer waited;
        waited.start();
        while (counter.Paints == before && waited.elapsed() < 2000)
            QApplication::processEvents();
        return counter.Paints > before;
    }

    claProject project;
    claEditor editor;
    PaintCounter counter;
};

// One page area of 960 by 1,400 pixels with 500 small text items in a grid over its upper half,
// each a line of words: taller than the canvas, so that it scrolls.
PagePtr PageWith500Texts(Canvas& canvas)
{
    PagePtr page = BenchSite::AddPageWithArea(canvas.project, 960, 1400);
    for (int32_t i = 0; i < 500; ++i)
        BenchSite::AddText(canvas.project, *page->Area(1), QStringLiteral("%1 ok").arg(i + 1),
                           QRect((i % 20) * 48, (i / 20) * 28, 46, 26));
    return page;
}

void RepaintPageWith500Texts(benchmark::State& state)
{
    Canvas canvas;
    canvas.Show(PageWith500Texts(canvas));
    for (auto _ : state)
        canvas.editor.repaint();
}

// The canvas scrolled down and up again by 20 pixels, as the window's scroll bar asks, until
// it has painted.
void ScrollPageWith500Texts(benchmark::State& state)
{
    Canvas canvas;
    canvas.Show(PageWith500Texts(canvas));
    int32_t step = 0;
    for (auto _ : state) {
        canvas.editor.Scroll(0, ++step % 2 == 1 ? 20 : 0);
        if (!canvas.PaintedAgain())
            state.SkipWithError("the canvas did not paint after the scroll");
    }
}

// The zoom changed between 100 % and 125 %, as the zoom pop-up asks, until the canvas has painted.
void ZoomPageWith500Texts(benchmark::State& state)
{
    Canvas canvas;
    canvas.Show(PageWith500Texts(canvas));
    int32_t step = 0;
    for (auto _ : state) {
        canvas.editor.SetZoom(++step % 2 == 1 ? 1.25 : 1.0);
        if (!canvas.PaintedAgain())
            state.SkipWithError("the canvas did not paint after the zoom change");
    }
}

QString FiveThousandWords()
{
    return BenchSite::Words(5000, 100);
}

// A key typed into a text item of 5,000 words being edited: the key event as the canvas gets
// it, the editing, the layout and the repaint that follows.
void KeystrokeIn5000Words(benchmark::State& state)
{
    Canvas canvas;
    PagePtr page = BenchSite::AddPageWithArea(canvas.project, 620, 12000);
    claPageArea& area = *page->Area(1);
    auto text = std::static_pointer_cast<claItemText>(
        BenchSite::AddText(canvas.project, area, FiveThousandWords(), QRect(10, 10, 600, 11000)));
    canvas.Show(page);
    page->ChangeSelection(1);
    page->StartEdit();
    area.Selected.Append(text);
    area.StartEdit(-32000, -32000);
    text->TheText().SetSelection(200, 200);
    claUndoManager::Of(canvas.project).SavePageForUndo(page.get(), nullptr);
    canvas.PaintedAgain();
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
        QApplication::sendEvent(&canvas.editor, &key);
        if (!canvas.PaintedAgain())
            state.SkipWithError("the canvas did not paint after the key");
    }
}

// A text item of words being edited with the caret caretFromEnd characters before its end
// (from the start when negative), scrolled into view: each key is timed as the canvas gets it,
// with the editing, the layout and the repaint that follow, and the run reports the median key.
void TypeInto(benchmark::State& state, const QString& words, int32_t caret)
{
    constexpr int32_t Keys = 41;
    Canvas canvas;
    PagePtr page = BenchSite::AddTallText(canvas.project, words);
    claPageArea& area = *page->Area(1);
    auto text = std::static_pointer_cast<claItemText>(area.Item(1));
    canvas.Show(page);
    page->ChangeSelection(1);
    page->StartEdit();
    area.Selected.Append(text);
    area.StartEdit(-32000, -32000);
    claStyledText& styled = text->TheText();
    const int32_t at = caret >= 0 ? caret : styled.GetCharCount() + caret;
    styled.SetSelection(at, at);
    claUndoManager::Of(canvas.project).SavePageForUndo(page.get(), nullptr);
    canvas.PaintedAgain();
    // The caret's line a third down the canvas.
    const int32_t line = text->GetLineStart(at);
    const qsizetype index = styled.DrawLineStart.indexOf(line);
    const int32_t lineTop = index >= 1 ? styled.DrawLineTop.value(index - 1) : 0;
    canvas.editor.Scroll(0, std::max(0, text->DrawContentY + canvas.editor.ScrollY + lineTop - canvas.editor.height() / 3));
    canvas.PaintedAgain();
    for (auto _ : state) {
        std::vector<double> times;
        for (int32_t k = 0; k < Keys; ++k) {
            QElapsedTimer timer;
            timer.start();
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
            QApplication::sendEvent(&canvas.editor, &key);
            if (!canvas.PaintedAgain())
                state.SkipWithError("the canvas did not paint after the key");
            times.push_back(timer.nsecsElapsed() / 1e9);
        }
        std::nth_element(times.begin(), times.begin() + Keys / 2, times.end());
        state.SetIterationTime(times.at(Keys / 2));
    }
}

void KeystrokeInOneParagraphOf5000Words(benchmark::State& state)
{
    TypeInto(state, BenchSite::Words(5000, 0), 200);
}

void KeystrokeNearTheEndOf5000Words(benchmark::State& state)
{
    TypeInto(state, FiveThousandWords(), -200);
}

void KeystrokeIn20000Words(benchmark::State& state)
{
    TypeInto(state, BenchSite::Words(20000, 100), 200);
}

// Each run times its keys itself and reports their median; the least of three runs counts.
void MedianKeyOfThreeRuns(benchmark::internal::Benchmark* job)
{
    job->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseManualTime()->ComputeStatistics(
        "min", [](const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); });
}

}

BENCHMARK(RepaintPageWith500Texts)->Apply(LeastOfThree)->Iterations(20);
BENCHMARK(ScrollPageWith500Texts)->Apply(LeastOfThree)->Iterations(20);
BENCHMARK(ZoomPageWith500Texts)->Apply(LeastOfThree)->Iterations(20);
BENCHMARK(KeystrokeIn5000Words)->Apply(LeastOfThree)->Iterations(20);
BENCHMARK(KeystrokeInOneParagraphOf5000Words)->Apply(MedianKeyOfThreeRuns);
BENCHMARK(KeystrokeNearTheEndOf5000Words)->Apply(MedianKeyOfThreeRuns);
BENCHMARK(KeystrokeIn20000Words)->Apply(MedianKeyOfThreeRuns);
