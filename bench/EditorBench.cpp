// The editing canvas as a document window shows it, at a normal window size: each job times
// the editor's own paint of the canvas, through its paint event, as the screen asks for it; the
// keys go to a document window as the window system hands them over.
#include "BenchRuns.h"
#include "BenchSite.h"

#include "app/claApplication.h"
#include "editor/claEditor.h"
#include "editor/winDocument.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "text/claStyledText.h"
#include "items/text/claItemText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRect>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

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
    // Delivers the events the last input left until the canvas has painted since it had painted
    // before times.
    bool PaintedSince(int before)
    {
        QElapsedTimer waited;
        waited.start();
        while (Paints == before && waited.elapsed() < 2000)
            QApplication::processEvents();
        return Paints > before;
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

    bool PaintedAgain() { return counter.PaintedSince(counter.Paints); }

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

// Words typed in a document window as File > New opens it, at a normal window size: its start
// page holds one text item of words, shown on the canvas and edited with the caret at caret
// (counted from the end when negative), its line a third down the canvas. Each key goes to the
// shown window as the window system hands it over (the shortcut override, then the key to the
// canvas with the focus), with the editing, its undo step, the layout and the menus it touches,
// and is timed until the canvas has painted; a run reports its median key.
void TypeInto(benchmark::State& state, const QString& words, int32_t caret)
{
    constexpr int32_t Keys = 41;
    claApplication program;
    winDocument& window = program.NewFile();
    window.resize(1400, 950);
    claProject& project = window.Project();
    const PagePtr page = project.Page(1);
    auto area = std::make_shared<claPageArea>(&project, std::make_shared<claDynamicVariables>(), project.GetId(), QString());
    area->Bag().SetValue(claPageArea::WidthKey, 620);
    area->Bag().SetValue(claPageArea::HeightKey, 48000);
    page->Area.Append(area);
    auto text = std::static_pointer_cast<claItemText>(BenchSite::AddText(project, *area, words, QRect(10, 10, 600, 47000)));
    // As an open records the project it read, and the page list shows the chosen page.
    window.SaveProjectForUndo(QString());
    claEditor& editor = *window.canEditor;
    editor.SetItem(page, nullptr);
    PaintCounter counter;
    editor.installEventFilter(&counter);
    if (!QTest::qWaitForWindowActive(&window)) {
        state.SkipWithError("the document window did not become active");
        return;
    }
    page->ChangeSelection(1);
    page->StartEdit();
    area->Selected.Append(text);
    area->StartEdit(-32000, -32000);
    claStyledText& styled = text->TheText();
    const int32_t at = caret >= 0 ? caret : styled.GetCharCount() + caret;
    styled.SetSelection(at, at);
    editor.UpdateSelection();
    counter.PaintedSince(counter.Paints);
    // The caret's line a third down the canvas, scrolled there as the scroll bar does.
    const int32_t line = text->GetLineStart(at);
    const qsizetype index = styled.DrawLineStart.indexOf(line);
    const int32_t lineTop = index >= 1 ? styled.DrawLineTop.value(index - 1) : 0;
    window.scrVertical->setValue(std::max(0, text->DrawContentY + editor.ScrollY + lineTop - editor.height() / 3));
    counter.PaintedSince(counter.Paints);
    QWindow* shown = window.windowHandle();
    for (auto _ : state) {
        std::vector<double> times;
        for (int32_t k = 0; k < Keys; ++k) {
            const int before = counter.Paints;
            QElapsedTimer timer;
            timer.start();
            QTest::keyPress(shown, Qt::Key_Q);
            if (!counter.PaintedSince(before))
                state.SkipWithError("the canvas did not paint after the key");
            times.push_back(timer.nsecsElapsed() / 1e9);
            QTest::keyRelease(shown, Qt::Key_Q);
        }
        std::nth_element(times.begin(), times.begin() + Keys / 2, times.end());
        state.SetIterationTime(times.at(Keys / 2));
    }
    // Closed without the question whether to save the typing.
    window.SaveChanged = false;
    window.close();
}

void KeystrokeIn5000Words(benchmark::State& state)
{
    TypeInto(state, FiveThousandWords(), 200);
}

void KeystrokeInOneParagraphOf5000Words(benchmark::State& state)
{
    TypeInto(state, BenchSite::Words(5000, 0), 200);
}

void KeystrokeNearTheEndOf5000Words(benchmark::State& state)
{
    TypeInto(state, BenchSite::Words(5000, 0), -200);
}

void KeystrokeIn20000Words(benchmark::State& state)
{
    TypeInto(state, BenchSite::Words(20000, 100), 200);
}

void KeystrokeNearTheEndOf20000Words(benchmark::State& state)
{
    TypeInto(state, BenchSite::Words(20000, 100), -200);
}

// 80,000 words: a key costs about what it costs in 5,000.
void KeystrokeIn80000Words(benchmark::State& state)
{
    TypeInto(state, BenchSite::Words(80000, 100), 200);
}

void KeystrokeNearTheEndOf80000Words(benchmark::State& state)
{
    TypeInto(state, BenchSite::Words(80000, 100), -200);
}

// Each run times its keys itself and reports their median; the least of three runs counts.
void MedianKeyOfThreeRuns(benchmark::internal::Benchmark* job)
{
    job->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseManualTime()->ComputeStatistics(
        "min", [](const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); });
}

}

BENCHMARK(RepaintPageWith500Texts)->Apply(LeastOfFive)->Iterations(20);
BENCHMARK(ScrollPageWith500Texts)->Apply(LeastOfFive)->Iterations(20);
BENCHMARK(ZoomPageWith500Texts)->Apply(LeastOfFive)->Iterations(20);
BENCHMARK(KeystrokeIn5000Words)->Apply(MedianKeyOfThreeRuns);
BENCHMARK(KeystrokeInOneParagraphOf5000Words)->Apply(MedianKeyOfThreeRuns);
BENCHMARK(KeystrokeNearTheEndOf5000Words)->Apply(MedianKeyOfThreeRuns);
BENCHMARK(KeystrokeIn20000Words)->Apply(MedianKeyOfThreeRuns);
BENCHMARK(KeystrokeNearTheEndOf20000Words)->Apply(MedianKeyOfThreeRuns);
BENCHMARK(KeystrokeIn80000Words)->Apply(MedianKeyOfThreeRuns);
BENCHMARK(KeystrokeNearTheEndOf80000Words)->Apply(MedianKeyOfThreeRuns);
