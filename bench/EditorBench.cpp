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

// One page area of 960 by 700 pixels with 500 small text items in a grid, each a line of words.
void RepaintPageWith500Texts(benchmark::State& state)
{
    Canvas canvas;
    PagePtr page = BenchSite::AddPageWithArea(canvas.project, 960, 700);
    for (int32_t i = 0; i < 500; ++i)
        BenchSite::AddText(canvas.project, *page->Area(1), QStringLiteral("%1 ok").arg(i + 1),
                           QRect((i % 20) * 48, (i / 20) * 28, 46, 26));
    canvas.Show(page);
    for (auto _ : state)
        canvas.editor.repaint();
}

// A text of 5,000 words in paragraphs of 100, the words of the text pages' sentence.
QString FiveThousandWords()
{
    const QStringList sentence =
        QStringLiteral("Lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut labore "
                       "et dolore magna aliqua")
            .split(u' ');
    QString text;
    for (int32_t w = 0; w < 5000; ++w) {
        if (w > 0)
            text += w % 100 == 0 ? u'\r' : u' ';
        text += sentence.at(w % sentence.size());
    }
    return text;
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

}

BENCHMARK(RepaintPageWith500Texts)->Apply(LeastOfThree)->Iterations(20);
BENCHMARK(KeystrokeIn5000Words)->Apply(LeastOfThree)->Iterations(20);
