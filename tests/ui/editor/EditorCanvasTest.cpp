/*
 * Tests claEditor, the canvas that shows either a page or a single template area, from its layout
 * and its drawing to the input it passes on. The fixture hands a project to the editor, counts the
 * signals that come back and shows a part through SetItem, whose first argument is a page and
 * whose second is a template area. Recording versions of page and area note the events that reach
 * them, while plain ones are used where a click or a drop must really take effect. Positions are
 * read from the Draw fields after SetItem, Refresh or SetZoom has laid the part out, and drawing
 * is judged by the pixels of an image. The expected positions rest on a ruler 17 pixels deep,
 * which keeps its size at a zoom, and a page margin of 15 pixels, which is scaled.
 */
#include "pages/TestItem.h"

#include "editor/claEditor.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEditText.h"
#include "inspector/ui/claPropertiesEdit.h"
#include "model/claProject.h"
#include "pages/PrivateDragTypes.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "services/App.h"
#include "services/Multilingual.h"
#include "support/Languages.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScopeGuard>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

DynPtr NewBag()
{
    return std::make_shared<claDynamicVariables>();
}

// The threads of Qt's common pool now running in this process, by the name the system knows
// them by: Qt paints on them, and waits for them, when a blend is tall enough.
int32_t PooledThreads()
{
    // Each thread of the process has a folder here with its name in comm. A thread that ends
    // between the listing and the opening is not counted, and where the folder does not exist the
    // list is empty and the result 0.
    int32_t count = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        // The system ends the name with a line break, which has to be trimmed before the
        // comparison.
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "Thread (pooled)")
            ++count;
    }
    return count;
}

// A page or template area that records the editor events it receives and answers them with Answer.
template <typename Part>
class Recording : public Part
{
public:
    using Part::Part;

    // The names in order of arrival. The list only grows until a test clears it.
    QStringList Received;
    // Returned by the overrides with a bool result; false tells the editor that the part did not
    // handle the event.
    bool Answer = false;

protected:
    // None of these overrides calls the base class, so a recording part changes neither its
    // selection nor its content on input.
    bool Event_MouseDown(int32_t, int32_t) override { return Record("MouseDown"); }
    void Event_MouseDrag(int32_t, int32_t) override { Record("MouseDrag"); }
    void Event_MouseMove(int32_t, int32_t) override { Record("MouseMove"); }
    void Event_MouseUp(int32_t, int32_t) override { Record("MouseUp"); }
    bool Event_DoubleClick(int32_t, int32_t) override { return Record("DoubleClick"); }
    bool Event_MouseWheel(int32_t, int32_t, int32_t, int32_t) override { return Record("MouseWheel"); }
    bool Event_KeyDown(const QString&) override { return Record("KeyDown"); }
    bool Event_DragEnter(const QMimeData*, int32_t) override { return Record("DragEnter"); }
    bool Event_DragOver(int32_t, int32_t, const QMimeData*, int32_t) override { return Record("DragOver"); }
    void Event_DropObject(const QMimeData*, int32_t) override { Record("DropObject"); }
    void Event_EnableMenuItems() override { Record("EnableMenuItems"); }
    bool Event_MenuEditCopy() override { return Record("MenuEditCopy"); }
    // Records nothing and adds one entry instead, which shows where the part's own entries land in
    // the contextual menu.
    void Event_ConstructContexualMenu(claContextMenu& base, int32_t, int32_t) override
    {
        base.Append(new QAction(QStringLiteral("Own")));
    }

private:
    bool Record(const char* name)
    {
        Received << QLatin1String(name);
        return Answer;
    }
};

using RecordingPage = Recording<claPage>;
using RecordingArea = Recording<claPageArea>;

// A drag of a new page area as the editor recognises it: the private type together with a drop
// size. The caller owns the data and passes the editor a plain pointer, so it has to live until
// the last event of the drag.
std::unique_ptr<QMimeData> AreaDrag()
{
    auto data = std::make_unique<QMimeData>();
    data->setData(PrivateDragTypes::PageArea, "Pagearea");
    PrivateDragTypes::SetDropSize(*data, QSize(600, 600));
    return data;
}

class EditorCanvasTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The inspector's titles and the label of its width row come from the language, so it is
        // loaded before anything is built.
        LoadLanguage();
        // Leaves 800 x 600 pixels right of and below the rulers, which keeps the expected numbers
        // round.
        editor.resize(817, 617);
        editor.SetProject(&project);
        // Connected before anything is shown, so that the signals of the first SetItem are caught
        // as well.
        QObject::connect(&editor, &claEditor::SetScrollMaximum, [this](int32_t h, int32_t v) { maxima = QPoint(h, v); });
        QObject::connect(&editor, &claEditor::SetUndoStep, [this] { ++undoSteps; });
        QObject::connect(&editor, &claEditor::SetSaveChanges, [this] { ++saveChanges; });
        QObject::connect(&editor, &claEditor::MouseWheel, [this](int32_t, int32_t, int32_t, int32_t dy) { wheel += dy; });
        // Belongs to the project but is not shown yet; each test chooses what to show.
        page = std::make_shared<RecordingPage>(&project, NewBag(), 1, 0, QString());
        project.Page.Append(page);
    }

    // Appends a plain area to the page without laying it out: its Draw fields are filled by the
    // next SetItem or Refresh.
    PageAreaPtr AddArea(claPage& target, int32_t width, int32_t height)
    {
        auto area = std::make_shared<claPageArea>(&project, NewBag(), project.GetId(), QString());
        area->Bag().SetValue(QStringLiteral("Width"), width);
        area->Bag().SetValue(QStringLiteral("Height"), height);
        target.Area.Append(area);
        return area;
    }

    // Adds a recording area to the project's template areas. It is not shown until it is passed to
    // SetItem as the second argument.
    std::shared_ptr<RecordingArea> NewTemplateArea(int32_t width, int32_t height)
    {
        auto area = std::make_shared<RecordingArea>(&project, NewBag(), project.GetId(), QString());
        area->Bag().SetValue(QStringLiteral("Width"), width);
        area->Bag().SetValue(QStringLiteral("Height"), height);
        project.TemplateArea.Append(area);
        return area;
    }

    // The width and the alignment are set before SetItem, because that call lays the page out with
    // them.
    void ShowPage(int32_t canvasWidth, int32_t alignment)
    {
        editor.resize(canvasWidth, 617);
        page->Bag().SetValue(QStringLiteral("Alignment"), alignment);
        editor.SetItem(page, nullptr);
    }

    // Paints the editor into an image of its own size. The magenta ground marks what was left
    // unpainted, so a test can count such pixels afterwards.
    QImage Paint(double scale = 1.0)
    {
        QImage canvas(editor.size(), QImage::Format_ARGB32);
        canvas.fill(Qt::magenta);
        QPainter g(&canvas);
        editor.Update(g, scale);
        return canvas;
    }

    // Declared before the editor and so destroyed after it, as the editor holds a pointer to the
    // project.
    claProject project;
    claEditor editor;
    std::shared_ptr<RecordingPage> page;
    // Starts at -1, so that a maximum of 0 proves that the signal came.
    QPoint maxima{-1, -1};
    int undoSteps = 0;
    int saveChanges = 0;
    int32_t wheel = 0;
};

}

// Geometry.

TEST_F(EditorCanvasTest, PageContentLeftEdgeFollowsAlignmentAndMargin)
{
    // Alignment 1 centres the 600 pixel page right of the ruler: 17 + (801 - 17 - 600) / 2 = 109.
    // On a canvas of 500 it would begin left of its margin, so it stays at 17 + 15 = 32. Alignment
    // 2 sets it to the right, at 1000 - 15 - 600 = 385, and alignment 0 to the left.
    const struct {
        int32_t canvasWidth, alignment, expected;
    } cases[] = {{801, 1, 109}, {500, 1, 32}, {1000, 2, 385}, {1000, 0, 32}};
    for (const auto& c : cases) {
        ShowPage(c.canvasWidth, c.alignment);
        EXPECT_EQ(page->DrawContentX, c.expected) << c.canvasWidth << " " << c.alignment;
        EXPECT_EQ(page->DrawContentY, 32);
        EXPECT_EQ(page->DrawContentWidth, 600);
    }
}

TEST_F(EditorCanvasTest, PageScrollMaximaNeverGoBelowZero)
{
    ShowPage(500, 1);
    // The page needs 600 and two margins of 15 besides the ruler of 17, together 647, which is 147
    // more than the canvas. At a width of 700 the difference is -53 and is raised to 0.
    EXPECT_EQ(maxima.x(), 147);
    ShowPage(700, 1);
    EXPECT_EQ(maxima.x(), 0);
    AddArea(*page, 600, 1000);
    editor.Refresh();
    EXPECT_EQ(maxima.y(), 30 + 17 + 1000 - 617);
}

TEST_F(EditorCanvasTest, ScrollingMovesTheContentByTheOffsets)
{
    ShowPage(817, 0);
    editor.Scroll(10, 20);
    EXPECT_EQ(page->DrawContentX, 32 - 10);
    EXPECT_EQ(page->DrawContentY, 32 - 20);
}

TEST_F(EditorCanvasTest, ATemplateAreaIsCentredRightOfAndBelowTheRulers)
{
    auto area = NewTemplateArea(300, 200);
    editor.SetItem(nullptr, area);
    // Across: 17 + (817 - 17 - 300) / 2 = 267. Down: 17 + (617 - 17 - 200) / 2 = 217.
    EXPECT_EQ(QPoint(area->DrawX, area->DrawY), QPoint(267, 217));
    EXPECT_EQ(maxima, QPoint(0, 0));
}

TEST_F(EditorCanvasTest, AtScaleTwoATemplateAreaKeepsItsInsetsScaled)
{
    auto area = NewTemplateArea(300, 200);
    for (const char* key : {"MarginLeft", "MarginRight"})
        area->Bag().SetValue(QLatin1String(key), 10);
    for (const char* key : {"BorderLeftWidth", "BorderRightWidth"})
        area->Bag().SetValue(QLatin1String(key), 1);
    // Set before SetItem, whose layout uses it.
    editor.Scal = 2.0;
    editor.SetItem(nullptr, area);
    // Margin and border on one side make (10 + 1) x 2 = 22 pixels, on both sides 44. They lie
    // inside the scaled width, which stays 300 x 2 = 600.
    EXPECT_EQ(area->DrawContentX - area->DrawX, 22);
    EXPECT_EQ(area->DrawWidth - area->DrawContentWidth, 44);
    EXPECT_EQ(area->DrawWidth, 600);
}

TEST_F(EditorCanvasTest, ATemplateAreaGrowsWithItsContent)
{
    auto area = NewTemplateArea(300, 200);
    area->Bag().SetValue(QStringLiteral("MarginTop"), 5);
    editor.SetItem(nullptr, area);
    // Unlike in the width, the top margin is added to the content height: 200 + 5 = 205.
    EXPECT_EQ(area->DrawHeight, 205);
    EXPECT_EQ(area->DrawContentHeight, 200);
}

TEST_F(EditorCanvasTest, AtZoomTwoTheScaledPointSelectsTheSameArea)
{
    for (int i = 0; i < 3; ++i)
        AddArea(*page, 300, 100);
    // A plain page, because the recording page would swallow the clicks and select nothing.
    auto plainPage = std::make_shared<claPage>(&project, NewBag(), 2, 1, QString());
    for (int i = 0; i < 3; ++i)
        AddArea(*plainPage, 300, 100);
    project.Page.Append(plainPage);
    editor.SetItem(plainPage, nullptr);
    const QPoint origin(plainPage->DrawContentX, plainPage->DrawContentY);
    // Two areas of 300 fill the first row of the 600 pixel page and the third begins the next row
    // at 100. The points thus hit areas 1, 2 and 3, and the last one, at 620, lies right of the
    // page and selects 0.
    const QList<QPoint> offsets{{50, 10}, {350, 70}, {200, 120}, {620, 10}};
    QList<int32_t> atOne;
    for (const QPoint& offset : offsets) {
        editor.Event_MouseDown(origin.x() + offset.x(), origin.y() + offset.y(), false);
        atOne << plainPage->SelectedArea;
    }
    editor.Scal = 2.0;
    editor.Refresh();
    // Read again after the refresh, since the margin grows with the zoom while the ruler does not.
    // Only the offsets from this origin can simply be doubled.
    const QPoint zoomed(plainPage->DrawContentX, plainPage->DrawContentY);
    for (int i = 0; i < offsets.size(); ++i) {
        editor.Event_MouseDown(zoomed.x() + offsets[i].x() * 2, zoomed.y() + offsets[i].y() * 2, false);
        EXPECT_EQ(plainPage->SelectedArea, atOne[i]) << i;
    }
    EXPECT_EQ(atOne, (QList<int32_t>{1, 2, 3, 0}));
}

TEST_F(EditorCanvasTest, AModelChangeIsLaidOutBeforeTheNextHitTest)
{
    auto plainPage = std::make_shared<claPage>(&project, NewBag(), 2, 1, QString());
    project.Page.Append(plainPage);
    AddArea(*plainPage, 600, 100);
    editor.SetItem(plainPage, nullptr);
    plainPage->Area(1)->Bag().SetValue(QStringLiteral("Height"), 300);
    editor.Refresh();
    // 250 pixels down lies outside the former height of 100 and inside the new one of 300, so the
    // click hits only if the refresh has laid the area out again.
    editor.Event_MouseDown(plainPage->DrawContentX + 10, plainPage->DrawContentY + 250, false);
    EXPECT_EQ(plainPage->SelectedArea, 1);
}

// Selection drawing.

namespace {

// Compares whole values including alpha. The colours passed in must be opaque, as those made by
// qRgb are.
int CountPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

struct HandleCase
{
    const char* name;
    QSize size;
    // Four corners, and one more in the middle of each edge that is long enough: 10 pixels are
    // enough and 9 are not. A rectangle of 20 x 5 has them on its two long edges only, which makes
    // 6.
    int handles;
};

class SelectionHandleTest : public EditorCanvasTest, public testing::WithParamInterface<HandleCase>
{
};

}

TEST_P(SelectionHandleTest, HandleSquaresOnlyWhereTheEdgeIsLongEnough)
{
    QImage canvas(300, 300, QImage::Format_ARGB32);
    // The ground is neither black nor white, so both colours of the squares can be counted.
    canvas.fill(Qt::lightGray);
    QPainter g(&canvas);
    // The last argument chooses the kind of marking; 1 is the frame with handle squares.
    editor.DrawSelection(g, 100, 100, GetParam().size.width(), GetParam().size.height(), 1);
    g.end();
    // Each 7 x 7 square has a black ring of 24 pixels around its white inside.
    EXPECT_EQ(CountPixels(canvas, qRgb(0, 0, 0)), GetParam().handles * 24);
    // The white inside is 5 x 5, hence 25 pixels a square.
    EXPECT_EQ(CountPixels(canvas, qRgb(255, 255, 255)), GetParam().handles * 25);
}

INSTANTIATE_TEST_SUITE_P(EditorCanvas, SelectionHandleTest,
                         testing::Values(HandleCase{"TenByTen", QSize(10, 10), 8}, HandleCase{"NineByNine", QSize(9, 9), 4},
                                         HandleCase{"TwentyByFive", QSize(20, 5), 6}),
                         [](const testing::TestParamInfo<HandleCase>& info) { return std::string(info.param.name); });

TEST_F(EditorCanvasTest, HandleSquaresSitOutsideTheCornersAndAtTheMiddles)
{
    QImage canvas(300, 300, QImage::Format_ARGB32);
    canvas.fill(Qt::lightGray);
    QPainter g(&canvas);
    editor.DrawSelection(g, 100, 100, 20, 20, 1);
    g.end();
    // A square of 7 pixels that ends just before the corner at 100 starts at 93, and one behind
    // the far corner starts at 100 + 20 = 120. The middle one starts at 100 + (20 - 7) / 2,
    // rounded down to 106.
    for (const QPoint& corner : {QPoint(93, 93), QPoint(120, 93), QPoint(93, 120), QPoint(120, 120), QPoint(93, 106),
                                 QPoint(106, 93)}) {
        EXPECT_EQ(canvas.pixel(corner), qRgb(0, 0, 0)) << corner.x() << "," << corner.y();
        EXPECT_EQ(canvas.pixel(corner + QPoint(1, 1)), qRgb(255, 255, 255)) << corner.x() << "," << corner.y();
    }
    // The frame lies one pixel outside the rectangle, in the highlight colour.
    EXPECT_EQ(canvas.pixel(102, 99), QGuiApplication::palette().color(QPalette::Highlight).rgb());
    EXPECT_EQ(canvas.pixel(102, 100), QColor(Qt::lightGray).rgb());
}

TEST_F(EditorCanvasTest, TheSurroundShadesAllButTheRectangleAndTheRulers)
{
    QImage canvas(editor.size(), QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter g(&canvas);
    // Kind 2 leaves the rectangle as it is and shades what surrounds it.
    editor.DrawSelection(g, 100, 100, 50, 40, 2);
    g.end();
    const QRgb white = qRgb(255, 255, 255);
    // The constant gets an opaque alpha, because pixel() returns the alpha along with the colour.
    const QRgb grey = claEditor::SelectionGrey | 0xFF000000;
    EXPECT_EQ(canvas.pixel(120, 120), white);
    // These two points lie on the left and on the top ruler, which the shade has to spare.
    EXPECT_EQ(canvas.pixel(10, 300), white);
    EXPECT_EQ(canvas.pixel(300, 10), white);
    // The grey frame runs just outside the rectangle: 99 is the column before its left edge, and
    // (150, 140) is the first pixel past its lower right corner.
    EXPECT_EQ(canvas.pixel(99, 120), grey);
    EXPECT_EQ(canvas.pixel(150, 140), grey);
    // Only some darkening is asked for, so the strength of the shade may change without breaking
    // the test.
    for (const QPoint& outside : {QPoint(50, 50), QPoint(120, 60), QPoint(500, 120), QPoint(120, 500), QPoint(97, 120)})
        EXPECT_LT(qRed(canvas.pixel(outside)), 255) << outside.x() << "," << outside.y();
}

TEST_F(EditorCanvasTest, TheRubberBandShadesItsInsideAndFramesItsEdge)
{
    QImage canvas(300, 300, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter g(&canvas);
    editor.DrawSelection(g, 100, 100, 50, 40, 4);
    // Kind 5 draws nothing at all: the 90 x 90 corner that holds this whole rectangle has to stay
    // white.
    editor.DrawSelection(g, 10, 10, 50, 40, 5);
    g.end();
    EXPECT_EQ(canvas.pixel(100, 100), claEditor::SelectionGrey | 0xFF000000);
    // Here the frame lies on the rectangle's own edge pixels, so the last one is at 100 + 50 - 1
    // and 100 + 40 - 1.
    EXPECT_EQ(canvas.pixel(149, 139), claEditor::SelectionGrey | 0xFF000000);
    EXPECT_LT(qRed(canvas.pixel(120, 120)), 255);
    EXPECT_EQ(canvas.pixel(99, 99), qRgb(255, 255, 255));
    EXPECT_EQ(CountPixels(canvas.copy(0, 0, 90, 90), qRgb(255, 255, 255)), 90 * 90);
}

TEST_F(EditorCanvasTest, TheSelectedAreaHasABandOfFourPixelsOutside)
{
    QImage canvas(300, 300, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter g(&canvas);
    editor.DrawSelection(g, 100, 100, 50, 40, 0);
    g.end();
    const QRgb highlight = QGuiApplication::palette().color(QPalette::Highlight).rgb();
    EXPECT_EQ(canvas.pixel(96, 96), highlight);
    EXPECT_EQ(canvas.pixel(153, 143), highlight);
    EXPECT_EQ(canvas.pixel(95, 120), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(100, 100), qRgb(255, 255, 255));
    // The band widens the rectangle by 4 pixels on each side, to 58 x 48, and leaves out its 50 x
    // 40 inside: 2784 - 2000 = 784 pixels.
    EXPECT_EQ(CountPixels(canvas, highlight), (50 + 8) * (40 + 8) - 50 * 40);
}

// Rulers.

TEST_F(EditorCanvasTest, RulerTicksHaveTheirLengthsAndLabelsTheirColours)
{
    ShowPage(817, 0);
    const QImage canvas = Paint();
    const QRgb tick = claEditor::TickColor | 0xFF000000;
    const int32_t origin = editor.RulerOffsetX;
    ASSERT_EQ(origin, 32);
    // Major tick at the origin over the whole depth, middle tick at 50, minor tick at 10.
    EXPECT_EQ(canvas.pixel(origin, 1), tick);
    // Ticks differ in where they begin across the ruler: the middle one at 9 and the minor one at
    // 13. The pixel before each is checked as well, else a tick that is too long would pass.
    EXPECT_EQ(canvas.pixel(origin + 50, 9), tick);
    EXPECT_NE(canvas.pixel(origin + 50, 8), tick);
    EXPECT_EQ(canvas.pixel(origin + 10, 13), tick);
    EXPECT_NE(canvas.pixel(origin + 10, 12), tick);
    EXPECT_EQ(canvas.pixel(origin + 100, 1), tick);
    // Left ruler likewise, from the vertical origin.
    EXPECT_EQ(canvas.pixel(1, editor.RulerOffsetY + 100), tick);
    EXPECT_EQ(canvas.pixel(13, editor.RulerOffsetY + 10), tick);
    EXPECT_NE(canvas.pixel(12, editor.RulerOffsetY + 10), tick);
}

// At 125 % a tick is 12.5 pixels on: the major tick for 400 pixels of the page lies 500 pixels
// below the origin, where it would lie 480 below had each tick rounded its step down.
TEST_F(EditorCanvasTest, RulerTicksDoNotDriftAtAZoomOfNoWholePixels)
{
    ShowPage(817, 0);
    const QImage canvas = Paint(1.25);
    const QRgb tick = claEditor::TickColor | 0xFF000000;
    const int32_t origin = editor.RulerOffsetY;
    EXPECT_EQ(canvas.pixel(1, origin + 500), tick);
    EXPECT_NE(canvas.pixel(1, origin + 480), tick);
    // The minor tick for 390 page pixels falls on 39 x 12.5 = 487.5 and is drawn at 487.
    EXPECT_EQ(canvas.pixel(13, origin + 487), tick);
}

TEST_F(EditorCanvasTest, LabelsBeforeTheOriginAreRed)
{
    ShowPage(817, 0);
    // A negative offset moves the content to the right, so the origin goes from 32 to 232 and
    // leaves room for labels before it.
    editor.Scroll(-200, 0);
    const QImage canvas = Paint();
    const int32_t origin = editor.RulerOffsetX;
    ASSERT_EQ(origin, 232);
    // Searches beside a tick, where its label stands, and skips the first two columns to miss the
    // tick itself. The limits on red and green let the softened edges of the letters count as red
    // too.
    const auto hasRed = [&canvas](int32_t left) {
        for (int32_t x = left + 2; x < left + 10; ++x)
            for (int32_t y = 0; y < 12; ++y)
                if (qRed(canvas.pixel(x, y)) > 200 && qGreen(canvas.pixel(x, y)) < 80)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasRed(origin - 100));
    EXPECT_FALSE(hasRed(origin + 100));
}

TEST_F(EditorCanvasTest, WithNothingShownTheCanvasIsWhiteAndTheRulersKeepTheirOrigin)
{
    ShowPage(817, 0);
    const QPoint origin(editor.RulerOffsetX, editor.RulerOffsetY);
    editor.SetItem(nullptr, nullptr);
    const QImage canvas = Paint();
    // With no part left to measure from, the rulers keep the origin of the part shown last.
    EXPECT_EQ(QPoint(editor.RulerOffsetX, editor.RulerOffsetY), origin);
    EXPECT_EQ(canvas.pixel(30, 600), qRgb(255, 255, 255));
    EXPECT_EQ(maxima, QPoint(0, 0));
}

// A paint waits for Qt's pool threads where it hands them work: when the machine is busy they
// wait for a core, and the canvas misses its frames. A template area shown on its own is shaded
// around from the rulers to the canvas's edges, and the left ruler runs the canvas's height.
TEST_F(EditorCanvasTest, PaintingTheWholeCanvasHandsNoWorkToQtsThreads)
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    // The pool keeps its threads as before for the tests after this one, whatever it finds.
    const auto restore = qScopeGuard([&pool, expiry = pool.expiryTimeout()] { pool.setExpiryTimeout(expiry); });
    // Idle pool threads end at once, so that any thread running after the paint was started by it.
    pool.setExpiryTimeout(0);
    pool.waitForDone();
    // Idle threads may still be waiting out the former expiry time, by default 30 seconds, so the
    // wait allows 40 before it gives up.
    ASSERT_TRUE(QTest::qWaitFor([] { return PooledThreads() == 0; }, 40000));
    // With -1 idle threads never expire, so one started by the paint would still be there to be
    // counted after it.
    pool.setExpiryTimeout(-1);
    editor.SetItem(nullptr, NewTemplateArea(300, 200));
    const QImage canvas = Paint();
    EXPECT_EQ(PooledThreads(), 0);
    // The shade was painted.
    EXPECT_LT(qRed(canvas.pixel(100, 500)), 255);
}

// The receiving part and the forwarding of events.

namespace {

// An alias page is a page with a value under its alias key: it is shown like another, but input
// events do not reach it.
enum class Shown { Page, AliasPage, TemplateArea, Nothing };

struct ForwardCase
{
    const char* name;
    Shown shown;
    // Which part should get the input events; with both flags false neither should.
    bool toPage;
    bool toArea;
};

class ForwardingTest : public EditorCanvasTest, public testing::WithParamInterface<ForwardCase>
{
protected:
    std::shared_ptr<RecordingArea> area;

    void Show()
    {
        // Created in all four cases, even when it is not shown, so that the test can check that
        // nothing reached it.
        area = NewTemplateArea(300, 200);
        switch (GetParam().shown) {
        case Shown::Page:
            editor.SetItem(page, nullptr);
            break;
        case Shown::AliasPage:
            page->Bag().SetValue(claPage::AliasKey, QStringLiteral("x"));
            editor.SetItem(page, nullptr);
            break;
        case Shown::TemplateArea:
            editor.SetItem(nullptr, area);
            break;
        case Shown::Nothing:
            editor.SetItem(nullptr, nullptr);
            break;
        }
    }
};

// The forwarded events in the order in which the test sends them, with the one mouse-up of the
// first release.
const QStringList AllForwarded{"MouseDown", "MouseDrag", "MouseMove", "MouseUp", "DoubleClick", "MouseWheel", "KeyDown",
                               "DragEnter", "DragOver", "DropObject", "EnableMenuItems"};

}

TEST_P(ForwardingTest, EveryEventGoesToTheReceivingPartOnly)
{
    Show();
    auto drag = AreaDrag();
    // Both recording parts answer false here, so the result is false whether or not one of them
    // received the press.
    EXPECT_FALSE(editor.Event_MouseDown(100, 100, false));
    editor.Event_MouseDrag(110, 100);
    editor.Event_MouseMove(120, 100);
    editor.MouseUpAt(120, 100, 1000);
    // 50 milliseconds later and one pixel away, this release counts as the second of a double
    // click. The time is passed in, so the result does not depend on how fast the test runs.
    editor.MouseUpAt(121, 101, 1000 + 50);
    editor.Event_MouseWheel(120, 100, 0, 7);
    editor.Event_KeyDown(QStringLiteral("a"));
    editor.Event_DragEnter(drag.get(), true, Qt::CopyAction);
    editor.Event_DragOver(100, 100, drag.get(), true, Qt::CopyAction);
    editor.Event_DropObject(drag.get(), true, Qt::CopyAction);
    editor.EnableMenuItems();
    // The double click was not handled, so its release came as a mouse-up as well.
    QStringList expected = AllForwarded;
    // Position 5 is right behind DoubleClick, where the extra mouse-up arrives.
    expected.insert(5, QStringLiteral("MouseUp"));
    EXPECT_EQ(page->Received, GetParam().toPage ? expected : QStringList());
    EXPECT_EQ(area->Received, GetParam().toArea ? expected : QStringList());
    // The wheel nobody took scrolls through the window.
    EXPECT_EQ(wheel, 7);
}

TEST_P(ForwardingTest, AContextualClickTakesTheFocusAndReachesNoPart)
{
    Show();
    EXPECT_FALSE(editor.Event_MouseDown(100, 100, true));
    EXPECT_TRUE(page->Received.isEmpty());
    EXPECT_TRUE(area->Received.isEmpty());
}

TEST_P(ForwardingTest, MenuCommandsSkipTheAliasTest)
{
    Show();
    // Only the page answers true; the area keeps false. The command's result is therefore true
    // just when the page received it, and the area's part is checked through its list.
    page->Answer = true;
    const bool toPage = GetParam().shown == Shown::Page || GetParam().shown == Shown::AliasPage;
    EXPECT_EQ(editor.EditCopy_Action(), toPage);
    // A page with an alias still receives the copy command, although the same page gets no input
    // events.
    EXPECT_EQ(page->Received.contains(QStringLiteral("MenuEditCopy")), toPage);
    EXPECT_EQ(area->Received.contains(QStringLiteral("MenuEditCopy")), GetParam().shown == Shown::TemplateArea);
}

INSTANTIATE_TEST_SUITE_P(EditorCanvas, ForwardingTest,
                         testing::Values(ForwardCase{"Page", Shown::Page, true, false},
                                         ForwardCase{"AliasPage", Shown::AliasPage, false, false},
                                         ForwardCase{"TemplateArea", Shown::TemplateArea, false, true},
                                         ForwardCase{"Nothing", Shown::Nothing, false, false}),
                         [](const testing::TestParamInfo<ForwardCase>& info) { return std::string(info.param.name); });

TEST_F(EditorCanvasTest, AnAliasSetWhileShownStopsInputAtOnce)
{
    editor.SetItem(page, nullptr);
    // SetItem is not called again: the alias is looked up at each event. The key is therefore
    // dropped, and the move after the alias is cleared arrives.
    page->Bag().SetValue(claPage::AliasKey, QStringLiteral("x"));
    editor.Event_KeyDown(QStringLiteral("a"));
    page->Bag().SetValue(claPage::AliasKey, QString());
    editor.Event_MouseMove(1, 1);
    EXPECT_EQ(page->Received, QStringList{"MouseMove"});
}

// Double clicks.

namespace {

struct DoubleClickCase
{
    const char* name;
    // Where the second release happens; the first is at (100, 100).
    QPoint second;
    // The time between the two releases. The test adds it to a made-up clock and does not wait.
    qint64 afterMs;
    bool handled;
    QStringList expected;
};

class DoubleClickTest : public EditorCanvasTest, public testing::WithParamInterface<DoubleClickCase>
{
};

}

TEST_P(DoubleClickTest, TheSecondReleaseIsForwarded)
{
    editor.SetItem(page, nullptr);
    page->Answer = GetParam().handled;
    editor.MouseUpAt(100, 100, 5000);
    // Drops the mouse-up of the first release, so the list holds only what the second one caused.
    page->Received.clear();
    editor.MouseUpAt(GetParam().second.x(), GetParam().second.y(), 5000 + GetParam().afterMs);
    EXPECT_EQ(page->Received, GetParam().expected);
}

// Two releases may lie 5 pixels apart in either direction and still form a double click, while 6
// pixels make two clicks. A part that handles the double click gets no mouse-up after it.
INSTANTIATE_TEST_SUITE_P(
    EditorCanvas, DoubleClickTest,
    testing::Values(DoubleClickCase{"HandledGivesNoMouseUp", QPoint(105, 95), 10, true, {"DoubleClick"}},
                    DoubleClickCase{"UnhandledIsFollowedByMouseUp", QPoint(105, 95), 10, false, {"DoubleClick", "MouseUp"}},
                    DoubleClickCase{"SixPixelsApartAreTwoClicks", QPoint(106, 100), 10, true, {"MouseUp"}},
                    DoubleClickCase{"TooLateIsASingleClick", QPoint(100, 100), 100000, true, {"MouseUp"}}),
    [](const testing::TestParamInfo<DoubleClickCase>& info) { return std::string(info.param.name); });

// Drops.

TEST_F(EditorCanvasTest, AnAreaDropFromThePaletteAddsAnAreaAndOneUndoStep)
{
    auto plainPage = std::make_shared<claPage>(&project, NewBag(), 2, 1, QString());
    project.Page.Append(plainPage);
    editor.SetItem(plainPage, nullptr);
    auto drag = AreaDrag();
    EXPECT_TRUE(editor.Event_DragEnter(drag.get(), true, Qt::CopyAction));
    // The drop itself carries no position, so the drag has to pass over the canvas first to say
    // where the area goes.
    editor.Event_DragOver(300, 300, drag.get(), true, Qt::CopyAction);
    editor.Event_DropObject(drag.get(), true, Qt::CopyAction);
    EXPECT_EQ(plainPage->Area.Count(), 1);
    EXPECT_EQ(plainPage->SelectedArea, 1);
    EXPECT_EQ(undoSteps, 1);
    EXPECT_EQ(saveChanges, 1);
}

TEST_F(EditorCanvasTest, ADropOnATemplatePageIsRefusedWithoutUndoStep)
{
    auto templatePage = std::make_shared<claPage>(&project, NewBag(), 5, 0, QString());
    // The page is one of the project's template pages here, and that is what makes the drop fail;
    // the drag is the same as in the test before.
    project.TemplatePage.Append(templatePage);
    editor.SetItem(templatePage, nullptr);
    auto drag = AreaDrag();
    editor.Event_DragOver(300, 300, drag.get(), true, Qt::CopyAction);
    editor.Event_DropObject(drag.get(), true, Qt::CopyAction);
    EXPECT_EQ(templatePage->Area.Count(), 0);
    EXPECT_EQ(undoSteps, 0);
    EXPECT_EQ(saveChanges, 0);
}

TEST_F(EditorCanvasTest, PrivateDataFromAnotherProcessIsRefused)
{
    auto plainPage = std::make_shared<claPage>(&project, NewBag(), 2, 1, QString());
    project.Page.Append(plainPage);
    editor.SetItem(plainPage, nullptr);
    auto drag = AreaDrag();
    // The second argument tells whether the drag began in this process. Enter, over and drop each
    // have to refuse on their own, since any of them can be called without the others.
    EXPECT_FALSE(editor.Event_DragEnter(drag.get(), false, Qt::CopyAction));
    EXPECT_FALSE(editor.Event_DragOver(300, 300, drag.get(), false, Qt::CopyAction));
    editor.Event_DropObject(drag.get(), false, Qt::CopyAction);
    // A drop event that names no source in this process is refused the same way.
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, drag.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &drop);
    EXPECT_EQ(plainPage->Area.Count(), 0);
    EXPECT_EQ(undoSteps, 0);
}

TEST_F(EditorCanvasTest, OtherDataIsNotAccepted)
{
    editor.SetItem(page, nullptr);
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    EXPECT_FALSE(editor.Event_DragEnter(&text, true, Qt::CopyAction));
    // The editor refuses the data itself, before the page is asked.
    EXPECT_TRUE(page->Received.isEmpty());
}

// Showing, scrolling and the inspector.

TEST_F(EditorCanvasTest, ScrollRequestsWhileSwitchingAreIgnored)
{
    editor.SetItem(page, nullptr);
    editor.Scroll(30, 40);
    // Runs in the middle of SetItem, as a scroll bar that answers the change of content might.
    QObject::connect(&editor, &claEditor::ItemChanged, [this] { editor.Scroll(99, 99); });
    editor.SetItem(page, nullptr);
    // SetItem also takes back the earlier scroll to 30 and 40, so both offsets are 0.
    EXPECT_EQ(QPoint(editor.ScrollX, editor.ScrollY), QPoint(0, 0));
}

TEST_F(EditorCanvasTest, ShowingAPageBuildsItsInspectorWithTheDefaultSectionOpen)
{
    claPropertiesEdit inspector;
    editor.Properties = &inspector;
    editor.SetItem(page, nullptr);
    claProperties& content = *inspector.Properties;
    ASSERT_GE(content.Section.Count(), 1);
    EXPECT_EQ(content.Section(1)->Title, Multilingual::GetString(QStringLiteral("PagePropertyPage")));
    EXPECT_TRUE(content.IsSectionOpen(1));
    // Closes the section the page opens by default and marks number 9 open instead, so that
    // UpdateSelection has something to put right in both directions.
    content.Open->CloseAll();
    content.Open->SetOpen(9, true);
    editor.UpdateSelection();
    EXPECT_TRUE(content.IsSectionOpen(1));
    EXPECT_FALSE(content.Open->IsOpen(9));
    editor.SetItem(nullptr, nullptr);
    // With nothing shown the inspector is not empty; it has a section with another title.
    EXPECT_GE(content.Section.Count(), 1);
    EXPECT_NE(content.Section(1)->Title, Multilingual::GetString(QStringLiteral("PagePropertyPage")));
}

TEST_F(EditorCanvasTest, SwitchingAwayEndsAreaEditModeButKeepsTheSelection)
{
    auto plainPage = std::make_shared<claPage>(&project, NewBag(), 2, 1, QString());
    project.Page.Append(plainPage);
    AddArea(*plainPage, 300, 100);
    editor.SetItem(plainPage, nullptr);
    const QPoint inside(plainPage->Area(1)->DrawX + 10, plainPage->Area(1)->DrawY + 10);
    // Two releases at one point, 10 milliseconds apart, are a double click, which turns on the
    // edit mode of the area.
    editor.MouseUpAt(inside.x(), inside.y(), 1000);
    editor.MouseUpAt(inside.x(), inside.y(), 1010);
    ASSERT_TRUE(plainPage->EditSeletedArea);
    editor.SetItem(page, nullptr);
    EXPECT_FALSE(plainPage->EditSeletedArea);
    EXPECT_EQ(plainPage->SelectedArea, 1);
}

// The contextual menu.

TEST_F(EditorCanvasTest, NoContextualMenuWithNothingOrAnAliasPageShown)
{
    // The fixture shows nothing by itself, so the first attempt runs with neither a page nor an
    // area.
    QMenu menu;
    EXPECT_FALSE(editor.ConstructContextualMenu(menu, 10, 10));
    page->Bag().SetValue(claPage::AliasKey, QStringLiteral("x"));
    editor.SetItem(page, nullptr);
    EXPECT_FALSE(editor.ConstructContextualMenu(menu, 10, 10));
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST_F(EditorCanvasTest, TheContextualMenuOfATemplateAreaListsItsEntriesInOrder)
{
    auto area = NewTemplateArea(300, 200);
    editor.SetItem(nullptr, area);
    // The editor only asks for help entries by this signal; whoever is connected adds them, and
    // they come last.
    QObject::connect(&editor, &claEditor::AppendHelpEntries, [](QMenu* menu) { menu->addAction(QStringLiteral("Help")); });
    QMenu menu;
    ASSERT_TRUE(editor.ConstructContextualMenu(menu, 10, 10));
    QStringList texts;
    // Writes a separator as a dash and names an action by its object name, or by its text where it
    // has none, as Own and Help do.
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->objectName().isEmpty() ? action->text() : action->objectName());
    EXPECT_EQ(texts, (QStringList{"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll", "EditDuplicate", "-",
                                  "Own", "Help"}));
}

// The whole picture, at 100 % and 200 %.

TEST_F(EditorCanvasTest, APageWithThreeAreasAndATemplateAreaIsDrawn)
{
    auto templateArea = NewTemplateArea(600, 120);
    templateArea->Bag().SetValue(QStringLiteral("BackgroundColor"), QColor(0x33, 0x66, 0x99));
    auto plainPage = std::make_shared<claPage>(&project, NewBag(), 2, 1, QString());
    project.Page.Append(plainPage);
    AddArea(*plainPage, 300, 150)->Bag().SetValue(QStringLiteral("BackgroundColor"), QColor(0xff, 0xcc, 0x99));
    AddArea(*plainPage, 300, 150);
    AddArea(*plainPage, 600, 80);
    // An area without a size of its own that refers to the template area: it is drawn with that
    // area's width of 600 and its colour, which the checks below look for.
    AddArea(*plainPage, 0, 0)->Bag().SetValue(QStringLiteral("TemplateArea"), templateArea->Id());
    editor.SetItem(plainPage, nullptr);
    // Selects the second area, so that the selection band is part of the picture. The colours are
    // read in the first and the fourth area.
    plainPage->CallMouseDown(plainPage->Area(2)->DrawX + 5, plainPage->Area(2)->DrawY + 5);
    for (const double scale : {1.0, 2.0}) {
        editor.Scal = scale;
        const QImage canvas = Paint(scale);
        const claPageArea& first = *plainPage->Area(1);
        const claPageArea& fourth = *plainPage->Area(4);
        EXPECT_EQ(canvas.pixelColor(first.DrawX + 5, first.DrawY + 5), QColor(0xff, 0xcc, 0x99)) << scale;
        EXPECT_EQ(canvas.pixelColor(fourth.DrawX + 5, fourth.DrawY + 5), QColor(0x33, 0x66, 0x99)) << scale;
        EXPECT_EQ(fourth.DrawWidth, int32_t(600 * scale));
        EXPECT_EQ(CountPixels(canvas, QColor(Qt::magenta).rgb()), 0) << "every pixel is painted";
        // Pictures are saved only when the environment names a folder; the checks do not depend on
        // it.
        if (const QByteArray folder = qgetenv("PAVLUNE_SCREENSHOTS"); !folder.isEmpty())
            canvas.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("canvas-%1.png").arg(int(scale * 100))));
    }
}

TEST_F(EditorCanvasTest, ZoomStaysWithinItsRangeAndRelaysOutAtOnce)
{
    ShowPage(817, 0);
    editor.SetZoom(2.0);
    EXPECT_EQ(page->DrawContentWidth, 1200);
    // Beside the ruler of 17, which is not scaled, stands the margin of 15 x 2 = 30.
    EXPECT_EQ(page->DrawContentX, 17 + 30);
    editor.SetZoom(9.0);
    EXPECT_EQ(editor.Scal, claEditor::MaxZoom);
    editor.SetZoom(0.1);
    EXPECT_EQ(editor.Scal, claEditor::MinZoom);
    // The zoom asked for was 0.1, which would make 60 pixels. The lower limit of 0.25 gives 600 x
    // 0.25 = 150.
    EXPECT_EQ(page->DrawContentWidth, 150);
}

TEST_F(EditorCanvasTest, ATemplateAreaIsDrawnCentredOverTheTransparencyPattern)
{
    auto area = NewTemplateArea(300, 200);
    area->Bag().SetValue(QStringLiteral("BackgroundColor"), QColor(0x33, 0x66, 0x99));
    // Moves the content 10 pixels right of the area's edge, so that a point 5 pixels in lies in
    // the margin.
    area->Bag().SetValue(QStringLiteral("MarginLeft"), 10);
    editor.SetItem(nullptr, area);
    const QImage canvas = Paint();
    EXPECT_EQ(canvas.pixelColor(area->DrawContentX + 5, area->DrawContentY + 5), QColor(0x33, 0x66, 0x99));
    // The margin lies outside the content and is shaded with the rest.
    EXPECT_NE(canvas.pixelColor(area->DrawX + 5, area->DrawY + 5), QColor(0x33, 0x66, 0x99));
    EXPECT_EQ(CountPixels(canvas, QColor(Qt::magenta).rgb()), 0);
    if (const QByteArray folder = qgetenv("PAVLUNE_SCREENSHOTS"); !folder.isEmpty())
        canvas.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("template-area.png")));
}

TEST_F(EditorCanvasTest, EditingAPageRowChangesTheDrawing)
{
    QWidget window;
    window.resize(1060, 617);
    editor.setParent(&window);
    editor.setGeometry(0, 0, 817, 617);
    claPropertiesEdit inspector(&window);
    inspector.setGeometry(820, 0, 240, 617);
    editor.Properties = &inspector;
    // The document window answers an inspector change with a redraw of the canvas.
    QObject::connect(&inspector, &claPropertiesEdit::PropertyChanged, &editor, &claEditor::Refresh);
    AddArea(*page, 300, 150);
    editor.SetItem(page, nullptr);
    ASSERT_EQ(page->DrawContentWidth, 600);
    const claPropertyEditSection& section = *inspector.Properties->Section(1);
    PropertyElementPtr widthRow;
    // Rows have no key to ask for, so the row is found by its label; rows of other kinds fail the
    // cast and are passed over.
    for (const PropertyElementPtr& row : section.Properties)
        if (const auto* text = dynamic_cast<const claPropertyEditText*>(row.get()); text && text->Text == "Width")
            widthRow = row;
    ASSERT_TRUE(widthRow);
    // The value is handed over as text, as if typed into the row. The canvas is not refreshed by
    // hand afterwards: that has to come through the connection made above.
    widthRow->CallChangeValue(QStringLiteral("400"));
    inspector.ChangeValues();
    EXPECT_EQ(page->DrawContentWidth, 400);
    // The narrower page is centred again right of the ruler: 17 + (817 - 17 - 400) / 2 = 217.
    EXPECT_EQ(page->DrawContentX, 17 + (817 - 17 - 400) / 2);
    if (const QByteArray folder = qgetenv("PAVLUNE_SCREENSHOTS"); !folder.isEmpty())
        window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("canvas-and-inspector.png")));
    // The editor is a member of the fixture. Left as a child, it would be deleted by the window's
    // destructor at the end of this test.
    editor.setParent(nullptr);
}

// The overlay of a template area shown alone: three coloured items, one selected with its
// handles, a guide of each direction and a rubber band being drawn, at zoom 1 and 2.
class AreaOverlayTest : public EditorCanvasTest, public testing::WithParamInterface<double>
{
protected:
    PageItemPtr AddItem(claPageArea& area, int32_t left, int32_t top, int32_t width, int32_t height, QRgb colour)
    {
        PageItemPtr item = claPageItem::New<TestItem>(&project, NewBag());
        const std::pair<const char*, int32_t> values[] = {{"Left", left}, {"Top", top}, {"Width", width}, {"Height", height}};
        for (const auto& [key, value] : values)
            item->Bag().SetValue(QLatin1String(key), value);
        item->Bag().SetValue(QStringLiteral("HasBackgroundColor"), true);
        item->Bag().SetValue(QStringLiteral("BackgroundColor"), QColor(colour));
        area.Item.Append(item);
        return item;
    }
};

TEST_P(AreaOverlayTest, HandlesGuidesAndTheBandAreDrawnAtTheZoom)
{
    const double zoom = GetParam();
    // An application-wide preference, switched on for the guide lines looked for below.
    App::Preferences().AlignmentGuidesUse = true;
    auto area = std::make_shared<claPageArea>(&project, NewBag(), project.GetId(), QStringLiteral("Header"));
    area->Bag().SetValue(QStringLiteral("Width"), 360);
    area->Bag().SetValue(QStringLiteral("Height"), 260);
    project.TemplateArea.Append(area);
    const PageItemPtr selected = AddItem(*area, 20, 30, 120, 80, 0xF4B400);
    AddItem(*area, 180, 40, 100, 60, 0x4285F4);
    AddItem(*area, 60, 150, 160, 70, 0x0F9D58);
    // The second argument is the direction: 0 is a horizontal guide, here 140 down, and 1 a
    // vertical one, here 300 across.
    area->AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(140, 0));
    area->AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(300, 1));
    editor.SetItem(nullptr, area);
    // Comes before the points are computed, because it lays the area out and changes the Draw
    // fields they start from.
    editor.SetZoom(zoom);
    area->Selected.Append(selected);
    // A band from below right of the last item up to its middle, and the vertical guide in hand.
    const int32_t bandX = area->DrawContentX + int32_t(240 * zoom);
    const int32_t bandY = area->DrawContentY + int32_t(240 * zoom);
    ASSERT_TRUE(area->CallMouseDown(bandX, bandY));
    // The band emptied the selection; the item is selected again to show its handles beside it.
    area->Selected.Append(selected);
    // The band goes from (240, 240) to (140, 190) in page pixels, which is inside the last item,
    // spanning 60 to 220 across and 150 to 220 down.
    area->CallMouseDrag(bandX - int32_t(100 * zoom), bandY - int32_t(50 * zoom));
    area->CallMouseMove(area->DrawContentX + int32_t(300 * zoom), 300);
    const QImage canvas = Paint(zoom);
    if (const QByteArray folder = qgetenv("PAVLUNE_SCREENSHOTS"); !folder.isEmpty())
        canvas.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("area-overlay-zoom-%1.png").arg(zoom)));
    // The top-left handle: black rim, white inside, 7 pixels up and left of the item's corner.
    const QPoint corner(selected->DrawX, selected->DrawY);
    EXPECT_EQ(canvas.pixel(corner - QPoint(7, 7)), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(corner - QPoint(4, 4)), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(corner + QPoint(selected->DrawWidth + 6, selected->DrawHeight + 6)), qRgb(0, 0, 0));
    // Guide lines run over the whole canvas at their scaled place, under the rulers.
    const int32_t guideY = area->DrawContentY + int32_t(140 * zoom);
    const int32_t guideX = area->DrawContentX + int32_t(300 * zoom);
    // Read in the last column, and below in the last row, to show that the lines run on past the
    // area to the edge of the canvas.
    EXPECT_EQ(canvas.pixel(editor.width() - 1, guideY), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(guideX, editor.height() - 1), qRgb(0, 0, 255));
    // The band's grey outline.
    EXPECT_EQ(canvas.pixel(bandX - 1, bandY - 20), qRgb(150, 150, 150));
    area->CallMouseUp(bandX - int32_t(100 * zoom), bandY - int32_t(50 * zoom));
}

INSTANTIATE_TEST_SUITE_P(Zooms, AreaOverlayTest, testing::Values(1.0, 2.0),
                         [](const testing::TestParamInfo<double>& info) { return info.param == 1.0 ? "one" : "two"; });

TEST(EditorKeyTextTest, HomeEndAndCtrlLettersReachThePartsAsTheirOwnKeys)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QString expected;
    };
    // Home and End reach the parts as characters 1 and 4, which are also the texts that Ctrl+A and
    // Ctrl+D produce. A letter with Ctrl is therefore turned back into its plain letter, or select
    // all would look like Home. Shift alone leaves the text as it is.
    const QList<Case> cases = {
        {Qt::Key_Home, Qt::NoModifier, QString(), QString(QChar(1))},
        {Qt::Key_End, Qt::ShiftModifier, QString(), QString(QChar(4))},
        {Qt::Key_Home, Qt::ControlModifier, QString(), QString(QChar(1))},
        {Qt::Key_A, Qt::ControlModifier, QString(QChar(1)), QStringLiteral("a")},
        {Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier, QString(QChar(4)), QStringLiteral("d")},
        {Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), QStringLiteral("A")},
        {Qt::Key_Left, Qt::ControlModifier, QString(), QString(QChar(28))},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(claEditor::KeyText(event), c.expected) << c.key;
    }
}
