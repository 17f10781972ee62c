/*
 * Lays out, draws and hit tests a strip of tools, one page of them at a time. Layout turns the
 * canvas width and the kept page into cell positions; Update draws at these positions and
 * SetSelection compares the pointer with them. Presses and moves both go through SetSelection, and
 * Event_MouseDown then acts on the arrow or tool it has lit. Tool and ToolPos count from 1 and
 * must grow and shrink together.
 */
#include "pages/claTools.h"

#include "pages/ToolsHost.h"
#include "platform/NilObjectException.h"
#include "services/Pictures.h"

#include <QPainter>

#include <algorithm>

namespace {

// Draws the part of the picture's source rectangle that lies inside the picture, unscaled, as
// if the whole rectangle were drawn at (x, y): rows or columns beyond the picture draw nothing.
void DrawPart(QPainter& g, int32_t x, int32_t y, const QImage& picture, const QRect& source)
{
    // In a picture 40 rows high, a source that starts at row 20 and is 40 high is cut to rows 20
    // to 39.
    const QRect inside = source & picture.rect();
    if (!inside.isEmpty())
        g.drawImage(QPoint(x + inside.left() - source.left(), y + inside.top() - source.top()), picture, inside);
}

} // namespace

claTools::Sizes claTools::PictureSizes()
{
    const QImage& arrows = Checked(picToolsNavigation());
    const QImage& face = Checked(picTools());
    return {arrows.width(), arrows.height(), face.width(), face.height()};
}

void claTools::ResetTools()
{
    // Runs backwards so that a removal does not shift the entries still to be removed.
    for (int32_t i = Tool.Count(); i >= 1; --i) {
        Tool.RemoveAt(i);
        ToolPos.RemoveAt(i);
    }
}

void claTools::AddTool(std::unique_ptr<claTool> tool)
{
    tool->Parent = this;
    Tool.Append(std::move(tool));
    // Keeps ToolPos as long as Tool, because Layout assigns positions by index and does not add
    // any.
    ToolPos.Append(0);
}

void claTools::Refresh()
{
    // A palette on no canvas has nothing to lay out or draw.
    if (!Host)
        return;
    Layout();
    Host->Repaint();
}

int32_t claTools::LastShown() const
{
    // With 8 tools, 5 per page and StartFrom 6 this is min(8, 10) = 8. When no cell fits, the
    // result lies below StartFrom and the loops over the shown tools do not run.
    return std::min(Tool.Count(), StartFrom + ItemsPerPage - 1);
}

bool claTools::HasNextPage() const
{
    // A canvas too narrow for one cell shows no tools and has no next page.
    return ItemsPerPage > 0 && Page < Tool.Count() / ItemsPerPage;
}

bool claTools::InsideHeight(int32_t y) const
{
    return y > 0 && y < Checked(Host).CanvasSize().height();
}

void claTools::Layout()
{
    const Sizes sizes = PictureSizes();
    const int32_t width = Checked(Host).CanvasSize().width();
    // Each arrow is half of the arrow picture, so both together take NW; whole cells share the
    // rest. A canvas 300 wide with NW 40 and TW 50 holds 260 / 50 = 5 tools.
    ItemsPerPage = std::max(0, (width - sizes.NW) / sizes.TW);
    PrevButtonPos = 1;
    // Page counts from 0 and the tools from 1: page 2 with 5 per page starts at tool 11.
    StartFrom = ItemsPerPage * Page + 1;
    if (Tool.Count() < StartFrom) {
        // The kept page starts beyond the tools of a new selection: show the first page.
        Page = 0;
        StartFrom = 1;
    }
    // The first cell starts right behind the previous arrow: with NW 40 and TW 50 the cells lie at
    // 21, 71, 121 and so on.
    int32_t x = 1 + sizes.NW / 2;
    for (int32_t i = StartFrom; i <= LastShown(); ++i) {
        ToolPos(i) = x;
        x += sizes.TW;
    }
    NextButtonPos = x;
}

void claTools::Update(QPainter& g)
{
    // Laid out again on each drawing, so the positions kept for the hit tests match what is on the
    // canvas.
    Layout();
    const Sizes sizes = PictureSizes();
    const QImage& arrows = Checked(picToolsNavigation());
    const QImage& face = Checked(picTools());
    g.fillRect(QRect(QPoint(0, 0), Checked(Host).CanvasSize()), QColor::fromRgb(Grey));
    const int32_t arrowWidth = sizes.NW / 2;
    const int32_t litRow = sizes.NH / 2;
    DrawPart(g, PrevButtonPos, 0, arrows, QRect(0, PrevButton ? litRow : 0, arrowWidth, sizes.NH));
    for (int32_t i = StartFrom; i <= LastShown(); ++i) {
        const bool lit = Tool(i) == SelectedTool;
        // The lower half of the face picture is the lit look, the upper half the plain one.
        DrawPart(g, ToolPos(i), 0, face, QRect(0, lit ? sizes.TH / 2 : 0, sizes.TW, sizes.TH / 2));
        // The icon's top left is the cell's top left.
        g.drawImage(QPoint(ToolPos(i), 0), Tool(i)->Icon);
    }
    DrawPart(g, NextButtonPos, 0, arrows, QRect(arrowWidth, NextButton ? litRow : 0, arrowWidth, sizes.NH));
}

void claTools::SetSelection(int32_t x, int32_t y)
{
    // Cleared first, so a pointer over no cell and no usable arrow leaves nothing lit.
    PrevButton = false;
    NextButton = false;
    SelectedTool.reset();
    const Sizes sizes = PictureSizes();
    if (InsideHeight(y)) {
        for (int32_t i = StartFrom; i <= LastShown(); ++i) {
            // Both bounds are exclusive: a cell at 21 that is 50 wide answers to x from 22 to 70.
            if (ToolPos(i) < x && x < ToolPos(i) + sizes.TW) {
                SelectedTool = Tool(i);
                SetHelpTag(SelectedTool->HelpTag, ToolPos(i), sizes.TW);
                break;
            }
        }
        const double arrowWidth = sizes.NW / 2.0;
        // An arrow lights only when its page test passes; Event_MouseDown relies on this and
        // changes Page without a check of its own.
        if (PrevButtonPos < x && x < PrevButtonPos + arrowWidth && Page > 0)
            PrevButton = true;
        else if (NextButtonPos < x && x < NextButtonPos + arrowWidth && HasNextPage())
            NextButton = true;
    }
    Checked(Host).SetMouseCursor(SelectedTool ? Qt::OpenHandCursor : Qt::ArrowCursor);
    Refresh();
}

void claTools::MoveKeyboardTool(int32_t step)
{
    if (Tool.IsEmpty())
        return;
    Layout();
    const int32_t lit = Tool.IndexOf(SelectedTool);
    // With no lit tool in the list the first shown one is taken; otherwise the step stops at
    // either end. From tool 7 with step 1 and 5 per page, k is 8 and the page (8 - 1) / 5 = 1.
    const int32_t k = lit == 0 ? std::min(StartFrom, Tool.Count()) : std::clamp(lit + step, 1, Tool.Count());
    if (ItemsPerPage > 0)
        Page = (k - 1) / ItemsPerPage;
    PrevButton = false;
    NextButton = false;
    SelectedTool = Tool(k);
    // Page may just have changed, and ToolPos(k) must hold the new position before the help tag is
    // placed by it.
    Layout();
    SetHelpTag(SelectedTool->HelpTag, ToolPos(k), PictureSizes().TW);
    Refresh();
}

void claTools::SetHelpTag(const QString& text, int32_t x, int32_t width)
{
    ToolsHost& host = Checked(Host);
    const QRect place = host.HelpTagPlace();
    // The host is told only of a real change, so moves within one cell do not set the same place
    // and text again.
    if (place.left() != x || place.width() != width)
        host.SetHelpTagPlace(QRect(x, place.top(), width, place.height()));
    if (host.HelpTag().compare(text, Qt::CaseInsensitive) != 0)
        host.SetHelpTag(text);
}

bool claTools::Event_MouseDown(int32_t x, int32_t y)
{
    SetSelection(x, y);
    if (InsideHeight(y)) {
        if (PrevButton) {
            --Page;
        } else if (NextButton) {
            ++Page;
        } else if (SelectedTool) {
            // The drag may rebuild the palette before it returns; the tool lives until it ends.
            const std::shared_ptr<claTool> tool = SelectedTool;
            // callAction expects window coordinates, so the canvas corner is added to the
            // palette's own x and y.
            const QPoint corner = Host->CanvasCorner();
            tool->callAction(Host->Window(), x + corner.x(), y + corner.y());
        }
    }
    // Tests the pointer again after the action; the Refresh inside also lays out and repaints a
    // page just turned to.
    SetSelection(x, y);
    return false;
}

void claTools::Event_MouseMove(int32_t x, int32_t y)
{
    SetSelection(x, y);
}

void claTools::Event_MouseEnter()
{
    SelectedTool.reset();
}

void claTools::Event_MouseExit()
{
    SelectedTool.reset();
    PrevButton = false;
    NextButton = false;
    Refresh();
}

void claTools::Event_Paint(QPainter& g)
{
    Update(g);
}
