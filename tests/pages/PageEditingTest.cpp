/*
 * Tests the editing of a page on the canvas: layout and zoom, hit testing, selecting, swapping,
 * deleting and dropping areas, area edit mode, the context menu and drawing. Tests add areas with
 * AddArea and call LayOut, which computes the draw positions that mouse, drag and drawing calls
 * rely on, so it is repeated when the areas have changed and positions matter again. Effects are
 * read from the page and from the recording editor, which counts undo steps, saves, refreshes and
 * selection updates and keeps the drawn marks. Coordinates are canvas pixels with the content
 * corner at (100, 50), and an area narrower than the page is centred in its line.
 */
#include "RecordingEditor.h"
#include "TestItem.h"

#include "model/claProject.h"
#include "pages/PrivateDragTypes.h"
#include "pages/claContextMenu.h"
#include "pages/claItemNotSupported.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "support/CaseNames.h"
#include "support/Languages.h"

#include <QAction>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

DynPtr NewBag()
{
    return std::make_shared<claDynamicVariables>();
}

// A project shown in a recording editor, with a start page whose areas the tests add.
class PageEditingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        project.Page.Append(std::make_shared<claPage>(&project, NewBag(), 1, 0, QString()));
    }

    claPage& Page() { return *project.Page(1); }

    // Without a page the area goes to the start page. Its id comes from the project's counter and
    // is separate from its position, which is what SelectedArea holds. The page owns the area, so
    // the returned reference is valid only until the area is deleted or the list is cleared.
    claPageArea& AddArea(int32_t width, int32_t height, claPage* page = nullptr)
    {
        claPage& target = page ? *page : Page();
        auto area = std::make_shared<claPageArea>(&project, NewBag(), project.GetId(), QString());
        area->Bag().SetValue(QStringLiteral("Width"), width);
        area->Bag().SetValue(QStringLiteral("Height"), height);
        target.Area.Append(area);
        return *area;
    }

    // Lays the page out as the canvas does at the zoom, its content corner at (100, 50).
    void LayOut(double zoom = 1.0, claPage* page = nullptr)
    {
        claPage& target = page ? *page : Page();
        // The width comes from the page that supplies the geometry, which can be a template page.
        // A width of 600 at zoom 2 gives 1200 canvas pixels.
        const int32_t width = target.GeometryPage().Bag().IntegerValue(QStringLiteral("Width"));
        target.DrawContentX = 100;
        target.DrawContentY = 50;
        target.DrawContentWidth = int32_t(width * zoom);
        target.Layout(100, 50, target.DrawContentWidth, 1, zoom);
    }

    // Carries the type mark and the size that the new area will get. The caller owns the data and
    // passes the same object to CallDragOver and CallDropObject.
    static std::unique_ptr<QMimeData> AreaDrag(QSize size = QSize(600, 600))
    {
        auto data = std::make_unique<QMimeData>();
        data->setData(PrivateDragTypes::PageArea, "Pagearea");
        PrivateDragTypes::SetDropSize(*data, size);
        return data;
    }

    RecordingEditor editor;
    claProject project{&editor};
};

// Lists the areas' ids in page order, so a swap or an insertion shows up even between areas of
// equal size.
QList<int32_t> Ids(const claPage& page)
{
    QList<int32_t> ids;
    for (const PageAreaPtr& area : page.Area)
        ids << area.get()->Id();
    return ids;
}

}

TEST_F(PageEditingTest, ContentHeightIsTheCanvasLessMarginsOrTheLinesWhicheverIsTaller)
{
    // Areas 600 wide fill a line each, so their heights add up: 100 + 50 = 150 stays below the
    // canvas's 570, while 400 + 300 = 700 exceeds it.
    const struct {
        int32_t first, second, expected;
    } cases[] = {{100, 50, 570}, {400, 300, 700}};
    for (const auto& c : cases) {
        Page().Area.Clear();
        AddArea(600, c.first);
        AddArea(600, c.second);
        LayOut();
        EXPECT_EQ(Page().DrawContentHeight, c.expected) << c.first << " and " << c.second;
    }
}

TEST_F(PageEditingTest, WithoutAreasTheContentHeightIsTheCanvasLessMargins)
{
    LayOut();
    // The 30 is the page's top and bottom margin together.
    EXPECT_EQ(Page().DrawContentHeight, 617 - 17 - 30);
    // 20 - 17 - 30 would be negative; the height stops at 0.
    editor.Height = 20;
    LayOut();
    EXPECT_EQ(Page().DrawContentHeight, 0);
}

TEST_F(PageEditingTest, MinimumContentHeightUsesTheTemplatePageMargins)
{
    auto templatePage = std::make_shared<claPage>(&project, NewBag(), 9, 0, QString());
    templatePage->Bag().SetValue(QStringLiteral("MarginTop"), 40);
    templatePage->Bag().SetValue(QStringLiteral("MarginBottom"), 40);
    project.TemplatePage.Append(templatePage);
    Page().Bag().SetValue(claPage::TemplatePageKey, 9);
    LayOut();
    // The template page's margins, 40 + 40, replace the page's own 30 instead of adding to them.
    EXPECT_EQ(Page().DrawContentHeight, 617 - 17 - 80);
}

TEST_F(PageEditingTest, AtZoomTwoACentredAreaIsScaledAndIndented)
{
    claPageArea& area = AddArea(400, 90);
    LayOut(2.0);
    // The page is 600 wide and the area 400, which leaves 100 on each side, or 200 at zoom 2.
    EXPECT_EQ(area.DrawX, 100 + 200);
    EXPECT_EQ(area.DrawWidth, 800);
    EXPECT_EQ(area.DrawHeight, 180);
}

TEST_F(PageEditingTest, AreasOfALineAreDrawnAsHighAsTheLine)
{
    claPageArea& first = AddArea(300, 50);
    first.Bag().SetValue(QStringLiteral("MarginTop"), 5);
    first.Bag().SetValue(QStringLiteral("BorderBottomWidth"), 2);
    claPageArea& second = AddArea(300, 120);
    LayOut();
    // Two areas of 300 share one line of 600, and the taller one sets its height. The first area's
    // top margin and bottom border are taken from those 120, which leaves 113 for its content.
    EXPECT_EQ(first.DrawHeight, 120);
    EXPECT_EQ(second.DrawHeight, 120);
    EXPECT_EQ(first.DrawContentHeight, 120 - 5 - 2);
    EXPECT_EQ(first.DrawContentY, 55);
    EXPECT_EQ(second.DrawX, first.DrawX + 300);
}

TEST_F(PageEditingTest, AtZoomTwoTheScaledPointHitsTheSameArea)
{
    for (int i = 0; i < 3; ++i)
        AddArea(300, 100);
    // The first two areas fill the line from y 50 to 150 and the third wraps to the next. The last
    // point lies exactly on the right end of the line, 100 + 600, and no longer hits the second
    // area.
    const QList<QPoint> points{{150, 60}, {420, 120}, {300, 170}, {700, 60}};
    QList<int32_t> atOne;
    LayOut(1.0);
    for (const QPoint& p : points)
        atOne << Page().GetPageAreaOfPosition(p.x(), p.y());
    LayOut(2.0);
    for (int i = 0; i < points.size(); ++i) {
        // Scales the distance from the content corner, not the point itself: (420, 120) becomes
        // (740, 190).
        const QPoint scaled(100 + (points[i].x() - 100) * 2, 50 + (points[i].y() - 50) * 2);
        EXPECT_EQ(Page().GetPageAreaOfPosition(scaled.x(), scaled.y()), atOne[i]) << i;
    }
    EXPECT_EQ(atOne, (QList<int32_t>{1, 2, 3, 0}));
}

TEST_F(PageEditingTest, APressSelectsTheAreaUnderItAndAPressBesideClearsTheSelection)
{
    AddArea(300, 100);
    AddArea(300, 100);
    LayOut();
    EXPECT_TRUE(Page().CallMouseDown(450, 100));
    EXPECT_EQ(Page().SelectedArea, 2);
    EXPECT_EQ(editor.Cursor, Qt::OpenHandCursor);
    // This point lies left of and above the content. The press still counts as handled, and it
    // updates the selection display just like the first one.
    EXPECT_TRUE(Page().CallMouseDown(20, 20));
    EXPECT_EQ(Page().SelectedArea, 0);
    EXPECT_EQ(editor.UndoSteps, 0);
    EXPECT_EQ(editor.SelectionUpdates, 2);
}

TEST_F(PageEditingTest, DraggingTheFirstAreaOverTheSecondSwapsThemOnce)
{
    AddArea(300, 100);
    AddArea(300, 100);
    const QList<int32_t> before = Ids(Page());
    LayOut();
    Page().CallMouseDown(150, 100);
    Page().CallMouseDrag(450, 100);
    // The swap changed the order, so the draw positions have to be computed again before the next
    // hit test.
    LayOut();
    EXPECT_EQ(Ids(Page()), (QList<int32_t>{before[1], before[0]}));
    // The selection follows the dragged area to its new position.
    EXPECT_EQ(Page().SelectedArea, 2);
    // Back over the area now first: nothing until the release.
    Page().CallMouseDrag(150, 100);
    EXPECT_EQ(Ids(Page()), (QList<int32_t>{before[1], before[0]}));
    EXPECT_EQ(editor.UndoSteps, 1);
    EXPECT_EQ(editor.SaveChanges, 1);
    // The release ends the drag and allows another swap. The next press at x 450 takes hold of the
    // moved area, and dragging it to x 150 restores the old order.
    Page().CallMouseUp(150, 100);
    Page().CallMouseDown(450, 100);
    Page().CallMouseDrag(150, 100);
    EXPECT_EQ(Ids(Page()), before);
}

TEST_F(PageEditingTest, APressOnEmptySpaceFollowedByADragMovesNothing)
{
    AddArea(300, 100);
    AddArea(300, 100);
    const QList<int32_t> before = Ids(Page());
    LayOut();
    // Nothing is selected by this press, so the drag that follows has no area to move and does not
    // pick up the one it passes over.
    Page().CallMouseDown(20, 20);
    Page().CallMouseDrag(450, 100);
    Page().CallMouseUp(450, 100);
    EXPECT_EQ(Ids(Page()), before);
    EXPECT_EQ(editor.Cursor, Qt::ArrowCursor);
}

// Backspace and Delete (forward delete) both delete the selected area.
class PageDeleteKeyTest : public PageEditingTest, public testing::WithParamInterface<claEditorPart::KeyCodes>
{
};

TEST_P(PageDeleteKeyTest, DeletesTheSelectedAreaAndIsStillUnhandled)
{
    const QString key = claEditorPart::KeyText(GetParam());
    AddArea(300, 100);
    const int32_t kept = AddArea(300, 100).Id();
    LayOut();
    EXPECT_FALSE(Page().CallKeyDown(key));
    EXPECT_EQ(editor.UndoSteps, 0);
    Page().CallMouseDown(150, 100);
    // False means only that the key is passed on; the area is deleted all the same, so the result
    // does not tell whether anything changed.
    EXPECT_FALSE(Page().CallKeyDown(key));
    EXPECT_EQ(Ids(Page()), QList<int32_t>{kept});
    EXPECT_EQ(Page().SelectedArea, 0);
    EXPECT_EQ(editor.UndoSteps, 1);
    EXPECT_EQ(editor.SaveChanges, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, PageDeleteKeyTest,
                         testing::Values(claEditorPart::CodeBackspace, claEditorPart::CodeForwardDelete));

TEST_F(PageEditingTest, ADropOverTheThirdAreaInsertsTheNewAreaThird)
{
    for (int i = 0; i < 3; ++i)
        AddArea(600, 100);
    const QList<int32_t> before = Ids(Page());
    LayOut();
    auto drag = AreaDrag(QSize(600, 600));
    // The areas are stacked in lines of 100, so the third covers y 250 to 350 and 260 falls into
    // it.
    EXPECT_FALSE(Page().CallDragOver(300, 260, drag.get(), Qt::CopyAction));
    // The drop gets no coordinates; the place comes from the last CallDragOver, which has to be
    // called first.
    Page().CallDropObject(drag.get(), Qt::CopyAction);
    ASSERT_EQ(Page().Area.Count(), 4);
    EXPECT_EQ(Ids(Page()).mid(0, 2), before.mid(0, 2));
    EXPECT_EQ(Page().Area(4)->Id(), before[2]);
    const claPageArea& added = *Page().Area(3);
    // The new area takes the project's next id, although it stands before an older area.
    EXPECT_EQ(added.Id(), before[2] + 1);
    EXPECT_EQ(added.Bag().IntegerValue(QStringLiteral("Width")), 600);
    EXPECT_EQ(added.Bag().IntegerValue(QStringLiteral("Height")), 600);
    EXPECT_EQ(added.Bag().StringValue(QStringLiteral("Name")), QString());
    EXPECT_EQ(Page().SelectedArea, 3);
    EXPECT_EQ(editor.UndoSteps, 1);
    EXPECT_EQ(editor.SaveChanges, 1);
}

TEST_F(PageEditingTest, ADropBesideAllAreasAppendsTheNewArea)
{
    AddArea(300, 100);
    LayOut();
    auto drag = AreaDrag();
    // The only area covers x 250 to 550 and y 50 to 150, so this point is beside it and the new
    // area goes to the end.
    Page().CallDragOver(650, 400, drag.get(), Qt::CopyAction);
    Page().CallDropObject(drag.get(), Qt::CopyAction);
    ASSERT_EQ(Page().Area.Count(), 2);
    EXPECT_EQ(Page().SelectedArea, 2);
}

TEST_F(PageEditingTest, ARefusedDropRecordsNoUndoStepAndLeavesTheChangedMark)
{
    auto templatePage = std::make_shared<claPage>(&project, NewBag(), 7, 0, QString());
    project.TemplatePage.Append(templatePage);
    // The template page already holds this area, and the drop of a second one is refused.
    AddArea(300, 100, templatePage.get());
    LayOut(1.0, templatePage.get());
    auto drag = AreaDrag();
    templatePage->CallDragOver(150, 100, drag.get(), Qt::CopyAction);
    // Taken after the drag, so only a refresh caused by the drop itself can raise the count.
    const int refreshes = editor.Refreshes;
    templatePage->CallDropObject(drag.get(), Qt::CopyAction);
    EXPECT_EQ(templatePage->Area.Count(), 1);
    EXPECT_EQ(editor.UndoSteps, 0);
    EXPECT_EQ(editor.SaveChanges, 0);
    EXPECT_GT(editor.Refreshes, refreshes);
}

TEST_F(PageEditingTest, ADropOfAnotherTypeInsertsNothing)
{
    AddArea(300, 100);
    LayOut();
    QMimeData other;
    // Marked as a page item, not as a page area, so the page does not take it even right over an
    // area.
    other.setData(PrivateDragTypes::PageItem, "Text");
    Page().CallDragOver(150, 100, &other, Qt::CopyAction);
    Page().CallDropObject(&other, Qt::CopyAction);
    EXPECT_EQ(Page().Area.Count(), 1);
    EXPECT_EQ(editor.UndoSteps, 0);
}

TEST_F(PageEditingTest, TheInsertionBarIsCentredOnTheTargetAreaAndAbsentAtTheEnd)
{
    AddArea(300, 100);
    AddArea(300, 100);
    LayOut();
    auto drag = AreaDrag();
    QImage canvas(800, 617, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    Page().CallDragOver(450, 100, drag.get(), Qt::CopyAction);
    {
        // The inner block ends this painter before the pixels are read and the canvas is filled
        // again.
        QPainter g(&canvas);
        int32_t rulerX = 0;
        int32_t rulerY = 0;
        Page().UpdateTop(g, rulerX, rulerY, 1.0);
        EXPECT_EQ(QPoint(rulerX, rulerY), QPoint(100, 50));
    }
    const claPageArea& second = *Page().Area(2);
    // The second area starts at x 400 and the bar is ten pixels wide, from 395 to 404; 394 and 405
    // stay white.
    EXPECT_NE(canvas.pixel(second.DrawX - 5, second.DrawY + 10), QColor(Qt::white).rgb());
    EXPECT_NE(canvas.pixel(second.DrawX + 4, second.DrawY + 10), QColor(Qt::white).rgb());
    EXPECT_EQ(canvas.pixel(second.DrawX + 5, second.DrawY + 10), QColor(Qt::white).rgb());
    EXPECT_EQ(canvas.pixel(second.DrawX - 6, second.DrawY + 10), QColor(Qt::white).rgb());
    canvas.fill(Qt::white);
    Page().CallDragOver(700, 400, drag.get(), Qt::CopyAction);
    QPainter g(&canvas);
    int32_t rulerX = 0;
    int32_t rulerY = 0;
    Page().UpdateTop(g, rulerX, rulerY, 1.0);
    g.end();
    EXPECT_EQ(canvas.pixel(second.DrawX, second.DrawY + 10), QColor(Qt::white).rgb());
}

TEST_F(PageEditingTest, TheOverlayShadesTheContentAndFramesTheSelectedArea)
{
    AddArea(300, 100);
    LayOut();
    Page().CallMouseDown(400, 100);
    QImage canvas(800, 617, QImage::Format_ARGB32);
    QPainter g(&canvas);
    int32_t rulerX = 0;
    int32_t rulerY = 0;
    // Drops marks recorded by earlier calls, so the list below holds just what UpdateTop draws, in
    // drawing order: the content first, then the selected area.
    editor.Marks.clear();
    Page().UpdateTop(g, rulerX, rulerY, 1.0);
    const claPageArea& area = *Page().Area(1);
    EXPECT_EQ(editor.Marks, (QList<RecordingEditor::Mark>{
                                {QRect(100, 50, 600, Page().DrawContentHeight), 2},
                                {QRect(area.DrawX, area.DrawY, area.DrawWidth, area.DrawHeight), 0}}));
}

TEST_F(PageEditingTest, ADoubleClickEntersAreaEditModeAndTheRulersCountFromTheArea)
{
    // The margin moves the content box away from the area's edge, from x 250 to 258, so the ruler
    // check can tell the two apart.
    AddArea(300, 100).Bag().SetValue(QStringLiteral("MarginLeft"), 8);
    LayOut();
    // The double click selects the area and enters the mode without a press before it, yet returns
    // false.
    EXPECT_FALSE(Page().CallDoubleClick(400, 100));
    EXPECT_TRUE(Page().EditSeletedArea);
    EXPECT_EQ(Page().SelectedArea, 1);
    QImage canvas(800, 617, QImage::Format_ARGB32);
    QPainter g(&canvas);
    int32_t rulerX = 0;
    int32_t rulerY = 0;
    editor.Marks.clear();
    Page().UpdateTop(g, rulerX, rulerY, 1.0);
    const claPageArea& area = *Page().Area(1);
    EXPECT_EQ(QPoint(rulerX, rulerY), QPoint(area.DrawContentX, area.DrawContentY));
    // While the area is being edited the frame of the selected area is left out and just the mark
    // of style 2 remains.
    ASSERT_EQ(editor.Marks.size(), 1);
    EXPECT_EQ(editor.Marks.first().Style, 2);
}

TEST_F(PageEditingTest, APressOutsideTheEditedAreaEndsAreaEditModeAndKeepsItSelected)
{
    AddArea(300, 100);
    AddArea(300, 100);
    LayOut();
    Page().CallDoubleClick(150, 100);
    ASSERT_TRUE(Page().EditSeletedArea);
    const claPageArea& area = *Page().Area(1);
    // On the content box's edge the press still belongs to the area.
    Page().CallMouseDown(area.DrawContentX + area.DrawContentWidth, 100);
    EXPECT_TRUE(Page().EditSeletedArea);
    // This press lies on the second area but only ends the mode; selecting that area would take
    // another press.
    EXPECT_TRUE(Page().CallMouseDown(450, 100));
    EXPECT_FALSE(Page().EditSeletedArea);
    EXPECT_EQ(Page().SelectedArea, 1);
}

TEST_F(PageEditingTest, EscapeEndsAreaEditMode)
{
    AddArea(300, 100);
    LayOut();
    Page().CallDoubleClick(400, 100);
    EXPECT_FALSE(Page().CallKeyDown(QStringLiteral("a")));
    EXPECT_TRUE(Page().EditSeletedArea);
    // Character 27 is Escape. Unlike the delete keys, it is reported as handled.
    EXPECT_TRUE(Page().CallKeyDown(QString(QChar(27))));
    EXPECT_FALSE(Page().EditSeletedArea);
    EXPECT_EQ(Page().SelectedArea, 1);
}

TEST_F(PageEditingTest, MenuCommandsOutsideAreaEditModeAreUnhandled)
{
    AddArea(300, 100);
    LayOut();
    Page().CallMouseDown(400, 100);
    // A selected area is not enough: these commands and the wheel are taken only while the area is
    // being edited.
    EXPECT_FALSE(Page().CallMenuEditCopy());
    EXPECT_FALSE(Page().CallMenuFormatLock());
    EXPECT_FALSE(Page().CallMouseWheel(150, 100, 0, 10));
}

TEST_F(PageEditingTest, TheContextMenuOffersEditContentOnlyWithASelectedArea)
{
    AddArea(300, 100);
    LayOut();
    claContextMenu none;
    Page().CallConstructContexualMenu(none, 150, 100);
    EXPECT_TRUE(none.Entries().isEmpty());
    Page().CallMouseDown(400, 100);
    claContextMenu menu;
    // The point (150, 100) misses the centred area, which starts at x 250, in both calls. Only the
    // selection has changed, so it alone decides what the menu offers.
    Page().CallConstructContexualMenu(menu, 150, 100);
    ASSERT_EQ(menu.Entries().size(), 2);
    EXPECT_EQ(menu.Entries()[0]->text(), Multilingual::GetString(QStringLiteral("ContexualMenuEditContent")));
    EXPECT_TRUE(menu.Entries()[1]->isSeparator());
    menu.Entries()[0]->trigger();
    EXPECT_TRUE(Page().EditSeletedArea);
}

TEST_F(PageEditingTest, AnAreaDrawsItsTemplateItemsFirstThenItsOwn)
{
    auto templateArea = std::make_shared<claPageArea>(&project, NewBag(), 50, QString());
    templateArea->Bag().SetValue(QStringLiteral("Width"), 300);
    templateArea->Bag().SetValue(QStringLiteral("MarginLeft"), 10);
    project.TemplateArea.Append(templateArea);
    // The area's own width is 0; the template area supplies 300, which becomes 600 at zoom 2.
    claPageArea& area = AddArea(0, 100);
    area.Bag().SetValue(QStringLiteral("TemplateArea"), 50);
    auto shared = claPageItem::New<TestItem>(&project, NewBag());
    shared->Bag().SetValue(QStringLiteral("Left"), 5);
    shared->Bag().SetValue(QStringLiteral("Width"), 40);
    shared->Bag().SetValue(QStringLiteral("Height"), 30);
    templateArea->Item.Append(shared);
    auto own = claPageItem::New<claItemNotSupported>(&project, NewBag());
    own->Bag().SetValue(QStringLiteral("Left"), 20);
    own->Bag().SetValue(QStringLiteral("Top"), 7);
    own->Bag().SetValue(QStringLiteral("Width"), 50);
    own->Bag().SetValue(QStringLiteral("Height"), 60);
    own->Bag().SetValue(QStringLiteral("PaddingLeft"), 3);
    area.Item.Append(own);
    LayOut(2.0);
    EXPECT_EQ(area.DrawWidth, 600);
    EXPECT_EQ(area.DrawContentX, area.DrawX + 20);
    EXPECT_EQ(QRect(shared->DrawX, shared->DrawY, shared->DrawWidth, shared->DrawHeight),
              QRect(area.DrawContentX + 10, area.DrawContentY, 80, 60));
    // The item's values are doubled by the zoom and count from the area's content corner: Left 20
    // gives 40, Top 7 gives 14, and 50 by 60 becomes 100 by 120.
    EXPECT_EQ(QRect(own->DrawX, own->DrawY, own->DrawWidth, own->DrawHeight),
              QRect(area.DrawContentX + 40, area.DrawContentY + 14, 100, 120));
    EXPECT_EQ(own->DrawContentX, own->DrawX + 6);
    // Wider than in the other tests because at zoom 2 the page reaches from x 100 to 1300.
    QImage canvas(1400, 617, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter g(&canvas);
    Page().Update(g, 100, 50, 1200, 1, 2.0);
    g.end();
    // The placeholder's translucent blue box lies over the area's white background.
    const QColor inside = canvas.pixelColor(own->DrawContentX + 2, own->DrawContentY + 2);
    // On plain white, blue and red would be equal. Comparing the two avoids tying the test to the
    // exact blended colour.
    EXPECT_GT(inside.blue(), inside.red());
}
