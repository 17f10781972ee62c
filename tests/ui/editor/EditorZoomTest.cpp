/*
 * Draws one item of each listed kind on an editor canvas at 100 %, 50 % and 200 % and compares the
 * cut-out item boxes. SetUp builds project, area and item, lets the case fill them and only then
 * hands the area to the editor. DrawnItem renders the same item anew for each zoom, and
 * DifferingShare reduces two such pictures to a common grid, so that pictures of different size
 * can be compared cell by cell.
 */
#include "editor/claEditor.h"
#include "items/PictureTestSupport.h"
#include "items/gallery/claItemGallery.h"
#include "items/picture/claItemPicture.h"
#include "model/claProject.h"
#include "pages/claItemKinds.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "support/CaseNames.h"
#include "support/Languages.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Every item kind with content to show, drawn on the canvas at 50 % and 200 %, must look like
// its drawing at 100 % scaled: not only its box but its text, icons, entries and thumbnails.
struct ZoomCase
{
    const char* Kind;
    // The empty default lets SetUp call Fill for every case without a check, so a kind that needs
    // no extra content is written with its name alone.
    std::function<void(claPageItem&, claProject&)> Fill = [](claPageItem&, claProject&) {};
};

// GoogleTest finds this by argument-dependent lookup to print the parameter, so it has to stay in
// the namespace of ZoomCase.
void PrintTo(const ZoomCase& c, std::ostream* out)
{
    *out << c.Kind;
}

void AddPictures(claProject& project)
{
    const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::darkYellow};
    for (int32_t id = 1; id <= 4; ++id) {
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(colours[id - 1]);
        // The painter is a temporary that ends with this statement, so nothing is painting on the
        // picture any more when it is encoded below.
        QPainter(&picture).fillRect(30, 20, 60, 50, Qt::white);
        AddPicture(*project.Media, id, QStringLiteral("picture%1.png").arg(id), Encoded(picture));
    }
}

void FillPicture(claPageItem& item, claProject& project)
{
    AddPictures(project);
    item.Bag().SetValue(claItemPicture::FileIdKey, 1);
}

void FillGallery(claPageItem& item, claProject& project)
{
    AddPictures(project);
    // The ids match those AddPictures has just given out. The reference cast throws std::bad_cast
    // for an item that is not a gallery.
    for (int32_t id = 1; id <= 4; ++id)
        dynamic_cast<claItemGallery&>(item).SourceId.Append(id);
}

// A start page with three pages under it, each with a menu title.
void FillMenu(claPageItem&, claProject& project)
{
    const QStringList titles{QStringLiteral("Home"), QStringLiteral("About"), QStringLiteral("News"), QStringLiteral("Contact")};
    for (int32_t id = 1; id <= 4; ++id) {
        auto page = std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), id, id == 1 ? 0 : 1,
                                              id == 1 ? QString() : titles[id - 1].toLower());
        page->Bag().SetValue(claPage::HasSubPagesKey, id == 1);
        page->Bag().SetValue(QStringLiteral("MenuTitle"), titles[id - 1]);
        project.Page.Append(page);
    }
}

class EditorZoomTest : public testing::TestWithParam<ZoomCase>
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        editor.resize(1100, 900);
        editor.SetProject(&project);
        area = std::make_shared<claPageArea>(&project, std::make_shared<claDynamicVariables>(), project.GetId(), QString());
        area->Bag().SetValue(QStringLiteral("Width"), 420);
        area->Bag().SetValue(QStringLiteral("Height"), 320);
        project.TemplateArea.Append(area);
        item = claItemKinds::Create(QString::fromLatin1(GetParam().Kind), &project, std::make_shared<claDynamicVariables>());
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so DrawnItem never
        // meets a null item.
        ASSERT_TRUE(item);
        item->Bag().SetValue(claPageItem::LeftKey, 20);
        item->Bag().SetValue(claPageItem::TopKey, 20);
        item->Bag().SetValue(claPageItem::WidthKey, 360);
        item->Bag().SetValue(claPageItem::HeightKey, 240);
        GetParam().Fill(*item, project);
        area->Item.Append(item);
        editor.SetItem(nullptr, area);
    }

    // The item's drawn box on the canvas at the zoom.
    QImage DrawnItem(double zoom)
    {
        editor.Scal = zoom;
        QImage canvas(editor.size(), QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter g(&canvas);
        editor.Update(g, zoom);
        g.end();
        KeepForLooking(canvas, QStringLiteral("zoom-%1-%2.png").arg(QString::fromLatin1(GetParam().Kind)).arg(qRound(zoom * 100)));
        return canvas.copy(item->DrawX, item->DrawY, item->DrawWidth, item->DrawHeight);
    }

    // Members are destroyed in reverse order, so the project outlives the editor, area and item
    // that were given its address.
    claProject project;
    claEditor editor;
    PageAreaPtr area;
    PageItemPtr item;
};

// Both pictures reduced to cells of 6 page pixels; the share of cells whose colours differ
// by more than a blur of antialiasing and rounding explains.
double DifferingShare(const QImage& expected, const QImage& drawn)
{
    // The grid comes from the 100 % picture alone. A box of 360 by 240 gives 60 by 40 cells, and
    // the same box at 200 %, 720 by 480, is reduced to these cells too.
    const QSize cells(expected.width() / 6, expected.height() / 6);
    const QImage a = expected.scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = drawn.scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int differing = 0;
    for (int y = 0; y < cells.height(); ++y)
        for (int x = 0; x < cells.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            // The strongest colour channel decides: a difference of 48 still counts as equal, 49
            // does not.
            const int delta = std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())});
            differing += delta > 48 ? 1 : 0;
        }
    // With no cells this is 0.0 / 0, which is NaN, and the comparison in the test then fails
    // instead of passing on an empty box.
    return double(differing) / (cells.width() * cells.height());
}

}

TEST_P(EditorZoomTest, TheContentIsDrawnAtTheCanvasZoom)
{
    const QImage atOne = DrawnItem(1.0);
    for (const double zoom : {0.5, 2.0}) {
        const QImage drawn = DrawnItem(zoom);
        // With 2400 cells, 71 may differ and 72 fail.
        EXPECT_LT(DifferingShare(atOne, drawn), 0.03) << "at " << zoom * 100 << " %";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EditorZoomTest,
    testing::Values(ZoomCase{"Text"}, ZoomCase{"Picture", &FillPicture}, ZoomCase{"Shape"}, ZoomCase{"Frame"},
                    ZoomCase{"Code"}, ZoomCase{"Menu", &FillMenu}, ZoomCase{"Media"}, ZoomCase{"Counter"},
                    ZoomCase{"Gallery", &FillGallery}, ZoomCase{"Form"}),
    CaseNames<ZoomCase>([](const ZoomCase& c) { return QString::fromLatin1(c.Kind); }));
