// The canvas repaint of a page holding 200 placeholder items (goal: at most 8 ms in the
// release build): the whole canvas painted by the editor into an image of its size.
#include "editor/claEditor.h"
#include "model/claProject.h"
#include "pages/claItemNotSupported.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t Areas = 4;
constexpr int32_t ItemsPerArea = 50;

DynPtr NewBag()
{
    return std::make_shared<claDynamicVariables>();
}

// A start page of four areas, each with fifty placeholder items in a grid.
PagePtr FillPage(claProject& project)
{
    auto page = std::make_shared<claPage>(&project, NewBag(), 1, 0, QString());
    project.Page.Append(page);
    for (int32_t a = 0; a < Areas; ++a) {
        auto area = std::make_shared<claPageArea>(&project, NewBag(), project.GetId(), QString());
        area->Bag().SetValue(QStringLiteral("Width"), 600);
        area->Bag().SetValue(QStringLiteral("Height"), 250);
        for (int32_t i = 0; i < ItemsPerArea; ++i) {
            auto item = claPageItem::New<claItemNotSupported>(&project, NewBag());
            item->Bag().SetValue(QStringLiteral("Left"), (i % 10) * 60);
            item->Bag().SetValue(QStringLiteral("Top"), (i / 10) * 50);
            item->Bag().SetValue(QStringLiteral("Width"), 55);
            item->Bag().SetValue(QStringLiteral("Height"), 45);
            area->Item.Append(item);
        }
        page->Area.Append(area);
    }
    return page;
}

void RepaintPageWith200Placeholders(benchmark::State& state)
{
    claProject project;
    claEditor editor;
    editor.resize(1024, 768);
    editor.SetProject(&project);
    editor.SetItem(FillPage(project), nullptr);
    QImage canvas(editor.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter g(&canvas);
        editor.Update(g, 1.0);
    }
}

BENCHMARK(RepaintPageWith200Placeholders)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ComputeStatistics("min", [](const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); });

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
