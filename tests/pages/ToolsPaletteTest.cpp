/*
 * Drives a palette through its mouse and paint events against a fake canvas, and checks layout,
 * hit testing, paging, tooltips and drawn pixels. The canvas size has to be set before the palette
 * is filled, because the refresh at the end of filling lays out the cells from it. Moves set the
 * lights and the cursor, while a press acts on its own point and needs no move before it. Expected
 * positions are worked out from the sizes of the real pictures, so they follow a change of
 * artwork.
 */
#include "pages/ToolsHost.h"
#include "pages/claTools.h"
#include "services/Pictures.h"
#include "support/CaseNames.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The sizes of the strip's pictures: arrows NW x NH, button faces TW x TH.
const QImage& Arrows() { return *picToolsNavigation(); }
const QImage& Face() { return *picTools(); }
// The picture holds both arrows side by side, the previous one in the left half and the next one
// in the right, so one arrow is NW / 2 wide.
int NW() { return Arrows().width(); }
int TW() { return Face().width(); }
// The face picture stacks the plain face above the lit one, so a cell is half as high as the
// picture.
int CellHeight() { return Face().height() / 2; }

// A palette canvas for tests: a size and a corner in its window, and what the palette asked.
class FakeCanvas : public ToolsHost
{
public:
    QSize Size;
    // The x is not zero, so a test can tell window coordinates from canvas coordinates.
    QPoint Corner{196, 0};
    // An invented address that is only stored and compared; it points to no object and must not be
    // dereferenced.
    QObject* TheWindow = reinterpret_cast<QObject*>(0x10);
    int Repaints = 0;
    Qt::CursorShape Cursor = Qt::ArrowCursor;
    QRect CarrierPlace{0, 0, 50, 50};
    QString CarrierText;

    QSize CanvasSize() const override { return Size; }
    QPoint CanvasCorner() const override { return Corner; }
    QObject* Window() const override { return TheWindow; }
    void Repaint() override { ++Repaints; }
    void SetMouseCursor(Qt::CursorShape shape) override { Cursor = shape; }
    QRect HelpTagPlace() const override { return CarrierPlace; }
    void SetHelpTagPlace(const QRect& place) override { CarrierPlace = place; }
    QString HelpTag() const override { return CarrierText; }
    void SetHelpTag(const QString& text) override { CarrierText = text; }
};

// A tool without icon, so its cell shows the bare face; it records its presses.
class PressedTool : public claTool
{
public:
    QList<QPoint> Presses;
    QObject* PressWindow = nullptr;

    // Replaces the whole press handling, so a test press is recorded and no drag starts.
    void callAction(QObject* window, int32_t x, int32_t y) override
    {
        PressWindow = window;
        Presses.append(QPoint(x, y));
    }

protected:
    void Event_Action(QMimeData&) override {}
};

class ToolsPaletteTest : public testing::Test
{
protected:
    // A canvas wide enough for cells cells, with room to spare that is less than one cell.
    void SetCells(int cells) { canvas.Size = QSize(NW() + cells * TW() + TW() / 2, CellHeight()); }

    // Tools are numbered from 1. ResetTools leaves Page as it was, so a second Fill can start on a
    // later page; Refresh comes last so that page and positions are worked out for the new tools.
    void Fill(int count)
    {
        palette.ResetTools();
        for (int i = 1; i <= count; ++i) {
            palette.AddTool(claTool::New<PressedTool>());
            palette.Tool(i)->HelpTag = QStringLiteral("Tool %1").arg(i);
        }
        palette.Refresh();
    }

    // The cast to a reference throws if the tool is of another class, so this is for palettes
    // built by Fill.
    PressedTool& ToolAt(int index) { return dynamic_cast<PressedTool&>(*palette.Tool(index)); }
    int Middle(int index) const { return palette.ToolPos(index) + TW() / 2; }
    // A quarter of the picture's width is the middle of one arrow. The next arrow moves with the
    // layout, so its position is read from the palette after Fill; the previous arrow stays at x =
    // 1.
    int NextArrow() const { return palette.NextButtonPos + NW() / 4; }
    static int PrevArrow() { return 1 + NW() / 4; }

    QImage Paint()
    {
        QImage image(canvas.Size, QImage::Format_ARGB32);
        // Any pixel the palette fails to paint stays transparent and so differs from the opaque
        // grey expected there.
        image.fill(Qt::transparent);
        QPainter g(&image);
        palette.Event_Paint(g);
        return image;
    }

    static QImage Part(const QImage& picture, int x, int y, int width, int height)
    {
        // Images of different formats do not compare equal, so both sides of a comparison are
        // brought to ARGB32.
        return picture.copy(x, y, width, height).convertToFormat(QImage::Format_ARGB32);
    }

    // A part of a picture as the strip shows it: over the strip's grey.
    static QImage OverGrey(const QImage& picture, int x, int y, int width, int height)
    {
        QImage shown(width, height, QImage::Format_ARGB32);
        shown.fill(QColor::fromRgb(claTools::Grey));
        // Drawing over grey blends translucent pixels as the strip does. The temporary painter is
        // gone at the end of this statement, before the image is returned.
        QPainter(&shown).drawImage(0, 0, picture, x, y, width, height);
        return shown;
    }

    void SetUp() override
    {
        palette.Host = &canvas;
        // The width is NW + 4 * TW + TW / 2; the half cell left over must not count as a fifth.
        SetCells(4);
    }

    // Declared before the palette, so it is destroyed after it and the palette's Host pointer
    // stays valid throughout.
    FakeCanvas canvas;
    claTools palette;
};

TEST_F(ToolsPaletteTest, AnEmptyPaletteDrawsBothArrowsSideBySideAndNeitherLights)
{
    Fill(0);
    for (const int x : {PrevArrow(), NextArrow()})
        palette.Event_MouseMove(x, 10);
    EXPECT_FALSE(palette.PrevButton || palette.NextButton);
    const QImage drawn = Paint();
    const int half = NW() / 2;
    // With no cells between the arrows, the next one starts right where the previous one ends.
    EXPECT_EQ(palette.NextButtonPos, 1 + half);
    EXPECT_EQ(Part(drawn, 1, 0, half, CellHeight()), OverGrey(Arrows(), 0, 0, half, CellHeight()));
    EXPECT_EQ(Part(drawn, 1 + half, 0, half, CellHeight()), OverGrey(Arrows(), half, 0, half, CellHeight()));
    // The first and last columns lie outside both arrows and show that the grey covers the full
    // width.
    EXPECT_EQ(drawn.pixel(0, 5), QColor::fromRgb(claTools::Grey).rgb());
    EXPECT_EQ(drawn.pixel(canvas.Size.width() - 1, 5), QColor::fromRgb(claTools::Grey).rgb());
}

TEST_F(ToolsPaletteTest, ThePointedToolIsDrawnLitAndItsNeighbourPlain)
{
    Fill(2);
    palette.Event_MouseMove(Middle(2), 10);
    const QImage drawn = Paint();
    EXPECT_EQ(Part(drawn, palette.ToolPos(1), 0, TW(), CellHeight()), OverGrey(Face(), 0, 0, TW(), CellHeight()));
    EXPECT_EQ(Part(drawn, palette.ToolPos(2), 0, TW(), CellHeight()), OverGrey(Face(), 0, CellHeight(), TW(), CellHeight()));
}

TEST_F(ToolsPaletteTest, ALitArrowIsDrawnFromTheLowerHalfOfItsPicture)
{
    SetCells(4);
    Fill(8);
    // Eight tools on four cells leave a second page; without one the arrow would not light.
    palette.Event_MouseMove(NextArrow(), 10);
    ASSERT_TRUE(palette.NextButton);
    const QImage drawn = Paint();
    const int half = NW() / 2;
    // The source starts at x = half for the next arrow and at half the picture's height for its
    // lit form.
    EXPECT_EQ(Part(drawn, palette.NextButtonPos, 0, half, CellHeight()),
              OverGrey(Arrows(), half, Arrows().height() / 2, half, CellHeight()));
}

// Where a pointer lands in a palette of three tools, and which tool lights (0: none).
struct PointCase
{
    const char* Name;
    int Tool;     // the cell the x is measured from
    int OffsetX;  // from that cell's left edge, or from its right edge when FromRight
    bool FromRight;
    int Y;        // -1: the canvas height
    int Lit;
};

class ToolsPaletteHitTest : public ToolsPaletteTest, public testing::WithParamInterface<PointCase>
{
};

// Cells touch, so the right edge of tool 2, ToolPos(2) + TW, is also the left edge of tool 3.
// Neither lights there, which leaves a dead column between neighbours.
TEST_P(ToolsPaletteHitTest, LightsOnlyStrictlyInsideACell)
{
    Fill(3);
    const PointCase& point = GetParam();
    const int x = palette.ToolPos(point.Tool) + (point.FromRight ? TW() : 0) + point.OffsetX;
    const int y = point.Y == -1 ? canvas.Size.height() : point.Y;
    palette.Event_MouseMove(x, y);
    EXPECT_EQ(palette.SelectedTool, point.Lit ? palette.Tool(point.Lit) : nullptr);
    EXPECT_EQ(canvas.Cursor, point.Lit ? Qt::OpenHandCursor : Qt::ArrowCursor);
    // The press at the same point must reach the lit tool alone, and no tool where none lights.
    palette.Event_MouseDown(x, y);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(ToolAt(i).Presses.size(), i == point.Lit ? 1 : 0) << i;
}

// Row 0 and the row at the canvas height are both outside. The bottom edge follows the picture
// through -1, but 49 is the last row only while a cell is 50 high.
INSTANTIATE_TEST_SUITE_P(Cases, ToolsPaletteHitTest,
                         testing::Values(PointCase{"inside the second", 2, 1, false, 10, 2},
                                         PointCase{"just left of the right edge", 2, -1, true, 10, 2},
                                         PointCase{"on the left edge", 2, 0, false, 10, 0},
                                         PointCase{"on the right edge", 2, 0, true, 10, 0},
                                         PointCase{"on the last right edge", 3, 0, true, 10, 0},
                                         PointCase{"first cell", 1, 1, false, 10, 1},
                                         PointCase{"top row", 2, 5, false, 0, 0},
                                         PointCase{"bottom edge", 2, 5, false, -1, 0},
                                         PointCase{"one row above the bottom", 2, 5, false, 49, 2},
                                         PointCase{"above the canvas", 1, 5, false, -3, 0}),
                         CaseNames<PointCase>([](const PointCase& point) { return QString::fromLatin1(point.Name); }));

TEST_F(ToolsPaletteTest, APressStartsTheToolsDragAtThePointInTheWindow)
{
    Fill(2);
    const int x = Middle(2);
    palette.Event_MouseDown(x, 20);
    ASSERT_EQ(ToolAt(2).Presses.size(), 1);
    // The canvas corner (196, 0) is added to the point, so x shifts and y stays 20.
    EXPECT_EQ(ToolAt(2).Presses.first(), QPoint(x + 196, 20));
    EXPECT_EQ(ToolAt(2).PressWindow, canvas.TheWindow);
    EXPECT_TRUE(ToolAt(1).Presses.isEmpty());
}

TEST_F(ToolsPaletteTest, EightToolsOnFourCellsPageForwardTwiceThenShowTheFirstPageAgain)
{
    Fill(8);
    ASSERT_EQ(palette.ItemsPerPage, 4);
    palette.Event_MouseMove(NextArrow(), 10);
    EXPECT_TRUE(palette.NextButton);
    palette.Event_MouseDown(NextArrow(), 10);
    EXPECT_EQ(palette.Page, 1);
    // Page 1 starts after the four tools of page 0, at 1 * 4 + 1 = 5.
    EXPECT_EQ(palette.StartFrom, 5);
    EXPECT_EQ(palette.ToolPos(5), 1 + NW() / 2);
    palette.Event_MouseMove(NextArrow(), 10);
    // Tools 5 to 8 fill the last page, so the arrow still lights. Page 2 would start at tool 9,
    // which does not exist, and the press ends on page 0.
    EXPECT_TRUE(palette.NextButton);
    palette.Event_MouseDown(NextArrow(), 10);
    EXPECT_EQ(palette.Page, 0);
    EXPECT_EQ(palette.StartFrom, 1);
}

TEST_F(ToolsPaletteTest, SevenToolsOnFourCellsHaveANextPageOnlyFromTheFirst)
{
    Fill(7);
    palette.Event_MouseMove(NextArrow(), 10);
    EXPECT_TRUE(palette.NextButton);
    palette.Event_MouseDown(NextArrow(), 10);
    ASSERT_EQ(palette.Page, 1);
    palette.Event_MouseMove(NextArrow(), 10);
    // Page 1 shows tools 5 to 7 and has a free cell, so unlike a full last page it offers no next
    // page.
    EXPECT_FALSE(palette.NextButton);
    palette.Event_MouseDown(NextArrow(), 10);
    EXPECT_EQ(palette.Page, 1);
    palette.Event_MouseMove(PrevArrow(), 10);
    EXPECT_TRUE(palette.PrevButton);
    palette.Event_MouseDown(PrevArrow(), 10);
    EXPECT_EQ(palette.Page, 0);
}

TEST_F(ToolsPaletteTest, OnTheFirstPageThePreviousArrowNeverLightsNorPages)
{
    Fill(8);
    palette.Event_MouseMove(PrevArrow(), 10);
    EXPECT_FALSE(palette.PrevButton);
    palette.Event_MouseDown(PrevArrow(), 10);
    EXPECT_EQ(palette.Page, 0);
}

TEST_F(ToolsPaletteTest, ASelectionWithFewerToolsFallsBackToTheFirstPage)
{
    Fill(8);
    palette.Event_MouseDown(NextArrow(), 10);
    ASSERT_EQ(palette.Page, 1);
    Fill(3);
    // Page 1 would start at tool 5 of only three, so the refresh in Fill returns to page 0.
    EXPECT_EQ(palette.Page, 0);
    EXPECT_EQ(palette.StartFrom, 1);
    EXPECT_EQ(palette.ToolPos(3), 1 + NW() / 2 + 2 * TW());
}

TEST_F(ToolsPaletteTest, ACanvasNarrowerThanOneCellShowsNoToolAndHasNoNextPage)
{
    // One pixel short of a cell beside the arrows, which makes the page size zero.
    canvas.Size = QSize(NW() + TW() - 1, CellHeight());
    Fill(3);
    EXPECT_EQ(palette.ItemsPerPage, 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(palette.ToolPos(i), 0);
    // The tools all stand at position 0, so a hit test by position alone could light one near the
    // left edge; the sweep tries every column.
    for (int x = 0; x < canvas.Size.width(); ++x) {
        palette.Event_MouseMove(x, 10);
        EXPECT_FALSE(palette.SelectedTool || palette.NextButton) << x;
    }
    palette.Event_MouseDown(NextArrow(), 10);
    EXPECT_EQ(palette.Page, 0);
}

TEST_F(ToolsPaletteTest, TheTooltipFollowsTheToolsAndStaysWhenThePointerMovesOn)
{
    Fill(3);
    palette.Event_MouseMove(Middle(2), 10);
    // The single help tag is moved over the pointed cell, taking its left edge and width.
    EXPECT_EQ(canvas.CarrierPlace, QRect(palette.ToolPos(2), 0, TW(), 50));
    EXPECT_EQ(canvas.CarrierText, palette.Tool(2)->HelpTag);
    palette.Event_MouseMove(NextArrow(), 10);
    EXPECT_EQ(canvas.Cursor, Qt::ArrowCursor);
    EXPECT_EQ(canvas.CarrierText, palette.Tool(2)->HelpTag);
    palette.Event_MouseExit();
    EXPECT_EQ(canvas.CarrierPlace.left(), palette.ToolPos(2));
}

TEST_F(ToolsPaletteTest, LeavingTheCanvasPutsOutEveryLight)
{
    Fill(8);
    palette.Event_MouseMove(NextArrow(), 10);
    const int repaints = canvas.Repaints;
    palette.Event_MouseExit();
    EXPECT_FALSE(palette.NextButton || palette.PrevButton || palette.SelectedTool);
    // The lit arrow has to be drawn plain again, so leaving must ask for a repaint.
    EXPECT_GT(canvas.Repaints, repaints);
    // Lights a tool first, so that entering has something to put out; only a later move lights one
    // again.
    palette.Event_MouseMove(Middle(1), 10);
    palette.Event_MouseEnter();
    EXPECT_EQ(palette.SelectedTool, nullptr);
}

} // namespace
