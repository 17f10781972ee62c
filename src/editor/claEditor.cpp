#include "editor/claEditor.h"

#include "app/MainMenu.h"
#include "editor/claUndoManager.h"

#include "inspector/claProperties.h"
#include "inspector/ui/claPropertiesEdit.h"
#include "model/claBackground.h"
#include "model/claProject.h"
#include "pages/PrivateDragTypes.h"
#include "pages/claPageItem.h"
#include "pages/claPageTree.h"
#include "pages/claTools.h"
#include "platform/NilObjectException.h"
#include "platform/NumberUtils.h"
#include "services/Pictures.h"
#include "services/ui/FocusFrame.h"
#include "text/claStyledText.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <tuple>

namespace {

enum SelectionStyle { AreaBand = 0, ItemFrame = 1, Surround = 2, LockedItemFrame = 3, RubberBand = 4 };

constexpr int32_t AreaBandWidth = 4;
constexpr int32_t LabelSize = 9;
constexpr int32_t LabelBaseline = 11;
constexpr int32_t LabelWrapWidth = 10;
// The box a label of the left ruler wraps in is this many ruler widths long.
constexpr int32_t LabelBoxRulers = 4;
constexpr int32_t LabelReach = claEditor::RulerWidth * LabelBoxRulers;
constexpr int32_t MiddleTickStart = 9;
constexpr int32_t MinorTickStart = 13;
// The corner tile and the two ruler tiles of picRuler, stacked.
constexpr int32_t RulerCornerTileY = 0;
constexpr int32_t LeftRulerTileY = 17;
constexpr int32_t TopRulerTileY = 34;
// Wheel turns in eighths of a degree; one notch (120) scrolls this many pixels.
constexpr int32_t WheelNotchPixels = 40;
constexpr int32_t WheelNotch = 120;

QColor Highlight()
{
    return QGuiApplication::palette().color(QPalette::Highlight);
}

// Qt blends a fill or a stretched picture of 96 device rows or more on its worker threads and
// waits for them: the wake-ups cost more than the pixels, and under load, when the workers wait
// for a core, far more than a frame. The canvas draws such a rectangle in strips too short for that.
template <typename Draw>
void InShortStrips(const QRect& rect, Draw draw)
{
    // Under 96 device rows even on a surface of twice the pixels.
    constexpr int32_t StripRows = 40;
    for (int32_t top = rect.top(); top <= rect.bottom(); top += StripRows)
        draw(QRect(rect.left(), top, rect.width(), std::min(StripRows, rect.bottom() + 1 - top)));
}

void FillInShortStrips(QPainter& g, const QRect& rect, const QColor& color)
{
    InShortStrips(rect, [&](const QRect& strip) { g.fillRect(strip, color); });
}

int32_t X(const QMouseEvent& event)
{
    return event.position().toPoint().x();
}

int32_t Y(const QMouseEvent& event)
{
    return event.position().toPoint().y();
}

}

claEditor::claEditor(QWidget* parent)
    : claDoubleClickCanvas(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
}

void claEditor::SetProject(claProject* project)
{
    Project = project;
    if (Project)
        Project->Editor = this;
}

void claEditor::SetZoom(double scale)
{
    Scal = std::clamp(scale, MinZoom, MaxZoom);
    Refresh();
}

bool claEditor::IsShowing() const
{
    return Page || Area;
}

void claEditor::showEvent(QShowEvent* event)
{
    claDoubleClickCanvas::showEvent(event);
    if (Opened)
        return;
    Opened = true;
    emit Open();
}

// What is shown and who takes input.

claEditor::View claEditor::ShownView() const
{
    if (Page && !Page->IsAlias())
        return View::Page;
    return Area ? View::TemplateArea : View::Empty;
}

claEditorPart* claEditor::Receiver() const
{
    if (Page && !Page->IsAlias())
        return Page.get();
    return Area.get();
}

claEditorPart* claEditor::CommandReceiver() const
{
    if (Page)
        return Page.get();
    return Area.get();
}

void claEditor::SetItem(const PagePtr& page, const PageAreaPtr& area)
{
    ScrollLock = true;
    if (Page) {
        if (Page->EditSeletedArea) {
            Page->Area(Page->SelectedArea)->CallEditDeactivate(0, 0);
            Page->StopEdit();
        }
    } else if (Area && Area->EditSelectedItem) {
        Area->Selected(1)->CallEditDeactivate(0, 0);
        Area->DeselectAll();
    }
    Page = page;
    Area = page ? nullptr : area;
    ScrollX = 0;
    ScrollY = 0;
    UpdateSelection();
    emit ItemChanged(Page.get(), Area.get());
    ScrollLock = false;
}

claPageArea* claEditor::EditedArea() const
{
    if (!Page)
        return Area.get();
    const bool edited = Page->EditSeletedArea && Page->SelectedArea >= 1 && Page->SelectedArea <= Page->Area.Count();
    return edited ? Page->Area(Page->SelectedArea).get() : nullptr;
}

claPageItem* claEditor::EditedItem() const
{
    const claPageArea* area = EditedArea();
    return area && area->EditSelectedItem && !area->Selected.IsEmpty() ? area->Selected(1).get() : nullptr;
}

claEditor::Editing claEditor::EditingNow() const
{
    Editing editing;
    const claPageArea* area = EditedArea();
    if (!area)
        return editing;
    editing.TemplateArea = !Page;
    editing.ShownId = Page ? Page->Id() : Area->Id();
    editing.AreaId = area->Id();
    for (const PageItemPtr& item : area->Selected)
        editing.Selected.append(std::make_pair(area->Item.IndexOf(item), item->Type));
    editing.ItemEdit = area->EditSelectedItem;
    if (editing.ItemEdit)
        editing.ItemEditState = area->Selected(1)->CallGetEditState();
    return editing;
}

void claEditor::Editing::FollowStep(const ItemEditStep& step, const QVariant& state)
{
    if (ItemEdit && step.AreaId == AreaId && Selected.size() == 1 && Selected.first().first == step.ItemIndex)
        ItemEditState = state;
}

std::optional<ItemEditStep> claEditor::ItemEditStepNow() const
{
    const claPageItem* item = EditedItem();
    if (!item)
        return std::nullopt;
    const claPageArea& area = *EditedArea();
    ItemEditStep step{area.Id(), area.Item.IndexOf(area.Selected(1)), item->CallGetEditStateBeforeStep(),
                      item->CallGetEditState()};
    if (!step.Before.isValid() || !step.After.isValid())
        return std::nullopt;
    return step;
}

void claEditor::ResumeEditing(const Editing& editing)
{
    if (editing.AreaId == 0)
        return;
    claPageArea* area = nullptr;
    if (Page && !editing.TemplateArea && Page->Id() == editing.ShownId) {
        const int index = claPageTree::IndexOfId(Page->Area, editing.AreaId);
        if (index == 0)
            return;
        Page->SelectedArea = index;
        Page->StartEdit();
        area = Page->Area(index).get();
    } else if (Area && editing.TemplateArea && Area->Id() == editing.ShownId) {
        area = Area.get();
    }
    if (!area)
        return;
    area->DeselectAll();
    for (const auto& [index, type] : editing.Selected) {
        if (index >= 1 && index <= area->Item.Count() && area->Item(index)->Type == type)
            area->Selected.Append(area->Item(index));
    }
    if (editing.ItemEdit && area->Selected.Count() == 1) {
        area->StartEdit(-32000, -32000);
        // The item goes on where its edit stood (a text's caret), not at the start as a new edit would.
        if (area->EditSelectedItem && area->Selected(1)->CallSetEditState(editing.ItemEditState))
            UpdateSelection();
    } else {
        area->SelectionChanged();
    }
}

claEditor::Showing claEditor::ShowingNow() const
{
    return {Page, Area, ScrollX, ScrollY};
}

void claEditor::KeepView(const Showing& before)
{
    const bool same = Page ? before.Page && before.Page->Id() == Page->Id()
                           : Area && before.Area && before.Area->Id() == Area->Id();
    if (!same)
        return;
    emit ScrollTo(before.ScrollX, before.ScrollY);
    if (!isVisible())
        return;
    LayoutAsPainted();
    if (const std::optional<QRect> changed = ChangedSince(before))
        ScrollToShow(*changed);
}

std::optional<QRect> claEditor::ChangedSince(const Showing& before) const
{
    std::optional<QRect> changed;
    const auto add = [&changed](const std::optional<QRect>& part) {
        if (part)
            changed = changed ? changed->united(*part) : *part;
    };
    const auto box = [](const claPageArea& area) { return QRect(area.DrawX, area.DrawY, area.DrawWidth, area.DrawHeight); };
    const auto compare = [&add, &box](const claPageArea& now, const claPageArea& earlier) {
        if (!now.Bag().SameEntries(earlier.Bag()))
            add(box(now));
        for (int32_t i = 1; i <= std::max(now.Item.Count(), earlier.Item.Count()); ++i) {
            if (i > now.Item.Count())
                add(earlier.Item(i)->DrawnBox());
            else if (i > earlier.Item.Count())
                add(now.Item(i)->DrawnBox());
            else
                add(now.Item(i)->CallChangedSince(*earlier.Item(i)));
        }
    };
    if (!Page) {
        compare(*Area, *before.Area);
        return changed;
    }
    for (const PageAreaPtr& area : Page->Area) {
        const int index = claPageTree::IndexOfId(before.Page->Area, area->Id());
        if (index == 0)
            add(box(*area));
        else
            compare(*area, *before.Page->Area(index));
    }
    return changed;
}

void claEditor::KeepCaretInView()
{
    const claPageItem* item = EditedItem();
    if (!item || !isVisible())
        return;
    std::optional<QRect> caret = item->CallGetCaretBox();
    if (caret && ViewRect().contains(*caret))
        return;
    // The item grows to what its text took in one layout, and the page around it in the next.
    if (!caret)
        LayoutAsPainted();
    Layout();
    Layout();
    caret = item->CallGetCaretBox();
    if (caret)
        ScrollToShow(*caret);
}

QRect claEditor::ViewRect() const
{
    return QRect(RulerWidth, RulerWidth, width() - RulerWidth - FocusFrameMargin, height() - RulerWidth - FocusFrameMargin);
}

namespace {

// How far a view from low to high (exclusive) moves along one axis for a part from first to
// end (exclusive) to show: all of it; a part longer than the view only when none of it shows,
// and then so that it fills the view.
int32_t ShiftToShow(int32_t low, int32_t high, int32_t first, int32_t end)
{
    if (end - first <= high - low)
        return first < low ? first - low : std::max(end - high, 0);
    if (end <= low)
        return end - high;
    return first >= high ? first - low : 0;
}

}

void claEditor::ScrollToShow(const QRect& rect)
{
    const QRect view = ViewRect();
    const int32_t dx = ShiftToShow(view.left(), view.left() + view.width(), rect.left(), rect.left() + rect.width());
    const int32_t dy = ShiftToShow(view.top(), view.top() + view.height(), rect.top(), rect.top() + rect.height());
    if (dx != 0 || dy != 0)
        emit ScrollTo(std::max(ScrollX + dx, 0), std::max(ScrollY + dy, 0));
}

void claEditor::LayoutAsPainted()
{
    const qreal ratio = devicePixelRatioF();
    QImage scratch(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(ratio);
    QPainter g(&scratch);
    Update(g, Scal);
}

void claEditor::Scroll(int32_t x, int32_t y)
{
    if (ScrollLock)
        return;
    const QPoint by(ScrollX - x, ScrollY - y);
    ScrollX = x;
    ScrollY = y;
    if (!MovesWithScroll()) {
        Refresh();
        return;
    }
    Layout();
    // The painted view moves along, and only the strip it uncovers, the rulers and the focus
    // frame are painted anew.
    const QRect view(RulerWidth, RulerWidth, width() - RulerWidth - FocusFrameMargin, height() - RulerWidth - FocusFrameMargin);
    scroll(by.x(), by.y(), view);
    update(0, 0, width(), RulerWidth);
    update(0, 0, RulerWidth, height());
    update(width() - FocusFrameMargin, 0, FocusFrameMargin, height());
    update(0, height() - FocusFrameMargin, width(), FocusFrameMargin);
}

bool claEditor::MovesWithScroll() const
{
    // A template area is centred in the canvas on a backdrop that stays, and a page's background
    // picture stays where the canvas puts it.
    return isVisible() && ShownView() == View::Page
        && !Page->GeometryPage().Background->Bag().BooleanValue(claBackground::HasBackgroundImageKey);
}

void claEditor::UpdateSelection()
{
    // A row that asks for the rebuild is still at work: the rebuild waits until it has returned.
    if (Properties && Checked(Properties->Properties).PostponeRebuild([this] { UpdateSelection(); }))
        return;
    if (Properties) {
        claProperties& inspector = Checked(Properties->Properties);
        inspector.DeleteAllRows();
        if (Page)
            Page->CallBuildProperties(inspector);
        else if (Area)
            Area->CallBuildProperties(inspector);
        else if (Project)
            Project->BuildProperties(inspector);
        inspector.OpenDefaultWhenNoneOpen();
        Properties->Refresh();
    }
    if (Tools) {
        Tools->ResetTools();
        if (Page)
            Page->CallBuildTools(*Tools);
        else if (Area)
            Area->CallBuildTools(*Tools);
        Tools->Refresh();
    }
    setFocus();
    Refresh();
}

void claEditor::UpdateSelectionBetween(int32_t top, int32_t bottom)
{
    mUnchangedAbove = std::max(top, 0);
    mUnchangedFrom = bottom;
    UpdateSelection();
    mUnchangedAbove = 0;
    mUnchangedFrom = std::numeric_limits<int32_t>::max();
}

int32_t claEditor::ViewHeight() const
{
    return ViewRect().height();
}

void claEditor::RefreshBetween(int32_t top, int32_t bottom)
{
    mUnchangedAbove = std::max(top, 0);
    mUnchangedFrom = bottom;
    Refresh();
}

void claEditor::Refresh()
{
    // Taken at once: a scroll that the layout brings about refreshes everything. A page hangs
    // from its top, so a taller text moves nothing above it; a template area is centred.
    const bool keeps = ShownView() == View::Page;
    const int32_t unchangedAbove = keeps ? mUnchangedAbove : 0;
    const int32_t unchangedFrom = keeps ? std::min(mUnchangedFrom, height()) : height();
    const bool withinEditedItem = keeps && mUnchangedFrom != std::numeric_limits<int32_t>::max();
    mUnchangedAbove = 0;
    mUnchangedFrom = std::numeric_limits<int32_t>::max();
    // The rulers follow only the view and where their counting starts: a band leaves them be,
    // and a tall band of them would be blended on Qt's worker threads, a wait at every key.
    const auto view = [this] { return std::tuple(ScrollX, ScrollY, Scal, RulerOffsetX, RulerOffsetY); };
    const auto before = view();
    Layout();
    const int32_t bandTop = std::max(unchangedAbove, int32_t(RulerWidth));
    if (before != view())
        update();
    else if (unchangedFrom > bandTop) {
        const auto [left, right] = BandColumns(withinEditedItem);
        update(left, bandTop, right - left, unchangedFrom - bandTop);
    }
}

// An edit that left the rows below it as they were changed the edited item alone: only its
// columns and its selection marks are painted again, not the shade beside it, which Qt would
// blend on its worker threads too.
std::pair<int32_t, int32_t> claEditor::BandColumns(bool withinEditedItem) const
{
    const claPageItem* item = withinEditedItem ? EditedItem() : nullptr;
    if (!item)
        return {RulerWidth, width()};
    const QRect box = item->DrawnBox();
    return {std::max(int32_t(RulerWidth), box.left() - HandleSize), std::min(width(), box.right() + 1 + HandleSize)};
}

void claEditor::RefreshCaret(bool caretShown)
{
    const claPageItem* item = EditedItem();
    if (!item)
        return;
    const std::optional<QRect> caret = item->CallGetCaretBox();
    if (!caret) {
        const QRect shown = item->DrawnBox() & ViewRect();
        if (!shown.isEmpty())
            update(shown);
        return;
    }
    const QRect box = *caret & ViewRect();
    if (box.isEmpty() || !isVisible())
        return;
    // Painted now, so that no other change can join the box's paint before the picture shows.
    const QScopedValueRollback blinking(mBlinkPicture, &CaretPicture(box, caretShown));
    repaint(box);
}

const QImage& claEditor::CaretPicture(const QRect& box, bool caretShown)
{
    if (mCaretPictures.Box != box || mCaretPictures.Paints != mWholePaints)
        mCaretPictures = {box, mWholePaints, {}};
    QImage& picture = mCaretPictures.Shown[caretShown];
    if (picture.isNull()) {
        const double ratio = devicePixelRatioF();
        picture = QImage((QSizeF(box.size()) * ratio).toSize(), QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        render(&picture, QPoint(), QRegion(box), RenderFlags());
        // That paint went into the picture, not onto the screen: the other picture stays good.
        mCaretPictures.Paints = mWholePaints;
    }
    return picture;
}

int32_t claEditor::CanvasHeight() const
{
    return height();
}

int32_t claEditor::CanvasWidth() const
{
    return width();
}

Qt::KeyboardModifiers claEditor::KeyboardModifiers() const
{
    return QGuiApplication::queryKeyboardModifiers();
}

void claEditor::RefreshProperties()
{
    if (Properties)
        Properties->Refresh();
}

void claEditor::SetMouseCursor(Qt::CursorShape shape)
{
    setCursor(shape);
}

void claEditor::UpdatePagesList()
{
    emit PagesListChanged();
}

void claEditor::SetTextCursor(bool textCursor)
{
    setCursor(textCursor ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void claEditor::SetLockUndo(bool locked)
{
    emit LockUndo(locked);
}

void claEditor::Beep()
{
    QApplication::beep();
}

void claEditor::EnableMenuItem(const QString& name)
{
    MainMenu::Instance().Item(name)->setEnabled(true);
}

void claEditor::Event_SetUndoStep()
{
    emit SetUndoStep();
}

// A step of a run may take the place of the one before; the window's plain undo road knows no runs.
void claEditor::Event_SetUndoStepOfRun(quint64 run, claPageItem* changed)
{
    if (Project)
        claUndoManager::Of(*Project).SavePageForUndo(Page.get(), Area.get(), run, changed, ItemEditStepNow());
}

void claEditor::Event_SetSaveChanges()
{
    emit SetSaveChanges();
}

// Geometry.

void claEditor::Layout()
{
    switch (ShownView()) {
    case View::Page:
        PlacePage(Page->GeometryPage(), nullptr);
        break;
    case View::TemplateArea:
        PlaceTemplateArea();
        break;
    case View::Empty:
        ReportScrollMaximum(0, 0);
        break;
    }
}

void claEditor::PlacePage(claPage& layoutPage, QPainter* g)
{
    const claDynamicVariables& bag = layoutPage.Bag();
    const auto value = [&bag](const QString& key) { return double(bag.IntegerValue(key)); };
    const double s = Scal;
    const double left = RulerWidth - ScrollX;
    const double w = width();
    double contentX = left + s * value(claPage::MarginLeftKey);
    const int32_t alignment = bag.IntegerValue(claPage::AlignmentKey);
    if (alignment == 1)
        contentX = left
            + std::max((w - RulerWidth - s * value(claPage::WidthKey)) / 2, s * value(claPage::MarginLeftKey));
    else if (alignment == 2)
        contentX = left
            + std::max(w - RulerWidth - s * (value(claPage::WidthKey) + value(claPage::MarginRightKey)),
                       s * value(claPage::MarginLeftKey));
    Page->DrawContentX = DoubleToInt32(contentX);
    Page->DrawContentY = DoubleToInt32(RulerWidth - ScrollY + s * value(claPage::MarginTopKey));
    Page->DrawContentWidth = DoubleToInt32(s * value(claPage::WidthKey));
    // Painting lays the page out as it draws; without a painter it is only laid out.
    if (g)
        Page->Update(*g, Page->DrawContentX, Page->DrawContentY, Page->DrawContentWidth, alignment, s);
    else
        Page->Layout(Page->DrawContentX, Page->DrawContentY, Page->DrawContentWidth, alignment, s);
    const claPageArea* edited = EditedArea();
    RulerOffsetX = edited ? edited->DrawContentX : Page->DrawContentX;
    RulerOffsetY = edited ? edited->DrawContentY : Page->DrawContentY;
    ReportScrollMaximum(
        DoubleToInt32(std::max(s * (value(claPage::MarginLeftKey) + value(claPage::MarginRightKey)) + RulerWidth
                                   + Page->DrawContentWidth - w,
                               0.0)),
        DoubleToInt32(std::max(s * (value(claPage::MarginTopKey) + value(claPage::MarginBottomKey)) + RulerWidth
                                   + Page->DrawContentHeight - height(),
                               0.0)));
}

void claEditor::PlaceTemplateArea()
{
    claPageArea& area = *Area;
    const claPageArea& root = area.GetTemplateArea();
    const auto value = [&root](const QString& key) { return double(root.Bag().IntegerValue(key)); };
    const double s = Scal;
    area.DrawWidth = DoubleToInt32(s * value(claPageArea::WidthKey));
    area.DrawHeight = DoubleToInt32(std::max(s * value(claPageArea::HeightKey), s * area.GetAreaHeight()));
    area.DrawContentWidth = DoubleToInt32(
        area.DrawWidth
        - s * (value(claPageArea::MarginLeftKey) + value(QStringLiteral("BorderLeftWidth"))
               + value(QStringLiteral("BorderRightWidth")) + value(claPageArea::MarginRightKey)));
    area.DrawContentHeight = DoubleToInt32(
        area.DrawHeight
        - s * (value(claPageArea::MarginTopKey) + value(QStringLiteral("BorderTopWidth"))
               + value(QStringLiteral("BorderBottomWidth")) + value(claPageArea::MarginBottomKey)));
    area.DrawX = DoubleToInt32(RulerWidth - ScrollX + std::max(width() - area.DrawWidth - RulerWidth, 0) / 2.0);
    area.DrawY = DoubleToInt32(RulerWidth - ScrollY + std::max(height() - RulerWidth - area.DrawHeight, 0) / 2.0);
    area.DrawContentX =
        DoubleToInt32(area.DrawX + s * (value(claPageArea::MarginLeftKey) + value(QStringLiteral("BorderLeftWidth"))));
    area.DrawContentY =
        DoubleToInt32(area.DrawY + s * (value(claPageArea::MarginTopKey) + value(QStringLiteral("BorderTopWidth"))));
    area.LayoutItems(area.DrawContentX, area.DrawContentY, s);
    RulerOffsetX = area.DrawContentX;
    RulerOffsetY = area.DrawContentY;
    ReportScrollMaximum(std::max(area.DrawWidth + RulerWidth - width(), 0),
                        std::max(area.DrawHeight + RulerWidth - height(), 0));
}

void claEditor::ReportScrollMaximum(int32_t horizontal, int32_t vertical)
{
    emit SetScrollMaximum(horizontal, vertical);
}

// Painting.

void claEditor::paintEvent(QPaintEvent* event)
{
    QPainter g(this);
    // A blink whose box nothing else painted into since its picture was made.
    if (mBlinkPicture && event->region() == QRegion(mCaretPictures.Box)) {
        g.drawImage(mCaretPictures.Box.topLeft(), *mBlinkPicture);
        return;
    }
    ++mWholePaints;
    // The whole canvas, whatever part was asked for: only the rulers and the text's lines leave
    // out what lies outside it.
    const QScopedValueRollback painting(mPainted, event->rect());
    Update(g, Scal);
    DrawFocusFrame(g, *this);
    // Fitted and painted again at once: otherwise the content stays cut off by the area below
    // until something else paints.
    if (!mFitAsked && ShownItemOutgrewItsBox()) {
        mFitAsked = true;
        QTimer::singleShot(0, this, [this] {
            mFitAsked = false;
            Refresh();
        });
    }
}

bool claEditor::ShownItemOutgrewItsBox() const
{
    switch (ShownView()) {
    case View::Page:
        return Page->HasOutgrownItem();
    case View::TemplateArea:
        return Area->HasOutgrownItem();
    case View::Empty:
        break;
    }
    return false;
}

void claEditor::Update(QPainter& g, double scale)
{
    Scal = scale;
    switch (ShownView()) {
    case View::Page:
        PaintPage(g, Page->GeometryPage());
        break;
    case View::TemplateArea:
        PaintTemplateArea(g);
        break;
    case View::Empty:
        PaintEmpty(g);
        break;
    }
    DrawRulers(g);
}

void claEditor::PaintPage(QPainter& g, claPage& layoutPage)
{
    layoutPage.Background->Update(g, RulerWidth, RulerWidth, width() - RulerWidth, height() - RulerWidth, Scal, ScrollX,
                                  ScrollY);
    PlacePage(layoutPage, &g);
    Page->UpdateTop(g, RulerOffsetX, RulerOffsetY, Scal);
}

void claEditor::PaintTemplateArea(QPainter& g)
{
    if (const ResourceFile::Picture tile = picTransparentBackground(); tile && !tile->isNull()) {
        for (int32_t x = RulerWidth; x <= width(); x += tile->width())
            for (int32_t y = RulerWidth; y <= height(); y += tile->height())
                g.drawImage(x, y, *tile);
    }
    PlaceTemplateArea();
    claPageArea& area = *Area;
    area.GetTemplateArea().UpdateBack(g, area.DrawX, area.DrawY, area.DrawWidth, area.DrawHeight, Scal);
    area.Update(g, area.DrawContentX, area.DrawContentY, area.DrawContentWidth, area.DrawContentHeight, Scal);
    DrawSelection(g, area.DrawContentX, area.DrawContentY, area.DrawContentWidth, area.DrawContentHeight, Surround);
    area.UpdateTop(g, area.DrawContentX, area.DrawContentY, area.DrawContentWidth, area.DrawContentHeight, Scal);
}

void claEditor::PaintEmpty(QPainter& g)
{
    g.fillRect(0, 0, width(), height(), Qt::white);
    if (const ResourceFile::Picture logo = picLogo())
        g.drawImage(DoubleToInt32((width() - logo->width()) / 2.0), DoubleToInt32((height() - logo->height()) / 2.0), *logo);
    ReportScrollMaximum(0, 0);
}

QRect claEditor::PaintedPart() const
{
    return mPainted.isNull() ? rect() : mPainted;
}

void claEditor::DrawRulers(QPainter& g)
{
    QFont font = g.font();
    font.setPixelSize(LabelSize);
    g.setFont(font);
    const ResourceFile::Picture art = picRuler();
    const QImage tiles = art ? *art : QImage();
    const QRect painted = PaintedPart();
    if (painted.top() < RulerWidth) {
        g.drawImage(QRect(RulerWidth, 0, width() - RulerWidth, RulerWidth), tiles, QRect(0, TopRulerTileY, RulerWidth, RulerWidth));
        DrawRulerTicks(g, true);
    }
    if (painted.left() < RulerWidth) {
        // Its tile is alike all the way down, so each strip may stretch it anew.
        const QRect tile(0, LeftRulerTileY, RulerWidth, RulerWidth);
        InShortStrips(QRect(0, RulerWidth, RulerWidth, height() - RulerWidth) & painted,
                      [&](const QRect& strip) { g.drawImage(strip, tiles, tile); });
        DrawRulerTicks(g, false);
    }
    g.drawImage(QRect(0, 0, RulerWidth, RulerWidth), tiles, QRect(0, RulerCornerTileY, RulerWidth, RulerWidth));
}

void claEditor::DrawRulerTicks(QPainter& g, bool horizontal)
{
    const double step = TickSpacing * Scal;
    const int32_t origin = horizontal ? RulerOffsetX : RulerOffsetY;
    const int32_t end = horizontal ? width() : height();
    // A tick and its label reach at most this far along the ruler; the labels cost most of a
    // painting that only takes a band of the canvas.
    const QRect painted = PaintedPart();
    const int32_t first = (horizontal ? painted.left() : painted.top()) - LabelReach;
    const int32_t last = std::min(horizontal ? painted.right() : painted.bottom(), end);
    // Each tick where its distance from the origin lands, not added up tick by tick: a step of
    // no whole pixels would drift. Counting starts at the band: a page scrolled far would count
    // every tick above it.
    const auto drawTicks = [&](bool beforeOrigin, int32_t firstIndex, int32_t from, int32_t to) {
        for (int32_t index = firstIndex;; ++index) {
            const int32_t distance = DoubleToInt32(index * step);
            const int32_t at = beforeOrigin ? origin - distance : origin + distance;
            if (beforeOrigin ? at < from : at > to)
                return;
            if (at >= from && at <= to)
                DrawTick(g, horizontal, at, index, beforeOrigin);
        }
    };
    drawTicks(false, std::max(0, DoubleToInt32((first - origin) / step)), first, last);
    drawTicks(true, std::max(1, DoubleToInt32((origin - last) / step)), std::max(first, int32_t(RulerWidth)), last);
}

void claEditor::DrawTick(QPainter& g, bool horizontal, int32_t at, int32_t index, bool beforeOrigin)
{
    const int32_t start = index % 10 == 0 ? 0 : index % 10 == 5 ? MiddleTickStart : MinorTickStart;
    const QColor tick(TickColor);
    if (horizontal)
        g.fillRect(at, start, 1, RulerWidth - start, tick);
    else
        g.fillRect(start, at, RulerWidth - start, 1, tick);
    if (index % 10 != 0)
        return;
    g.setPen(beforeOrigin ? QColor(LabelBeforeOriginColor) : tick);
    const QString label = QString::number(index / 10);
    if (horizontal) {
        g.drawText(at + 2, LabelBaseline, label);
        return;
    }
    // Down the left ruler the label wraps within 10 pixels, one digit under the other.
    const int32_t ascent = g.fontMetrics().ascent();
    g.drawText(QRect(2, at + LabelBaseline - ascent, LabelWrapWidth, LabelReach),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, label);
}

// Selection marks.

void claEditor::DrawSelection(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t style)
{
    const int32_t canvasWidth = this->width();
    const int32_t canvasHeight = this->height();
    // Only within the part being painted: a shade or an edge the height of a long text would
    // otherwise be blended row by row over the whole canvas, spread over Qt's worker threads.
    const QRect painted = g.worldTransform().inverted().mapRect(PaintedPart());
    const auto fill = [&g, &painted](int32_t left, int32_t top, int32_t w, int32_t h, const QColor& color) {
        if (w > 0 && h > 0)
            FillInShortStrips(g, QRect(left, top, w, h) & painted, color);
    };
    const auto shade = [&fill](int32_t left, int32_t top, int32_t w, int32_t h) { fill(left, top, w, h, Shade); };
    const auto outline = [&fill](int32_t left, int32_t top, int32_t w, int32_t h) {
        const QColor grey(SelectionGrey);
        fill(left, top, w, 1, grey);
        fill(left, top + h - 1, w, 1, grey);
        fill(left, top, 1, h, grey);
        fill(left + w - 1, top, 1, h, grey);
    };
    switch (style) {
    case AreaBand:
        fill(x, y - AreaBandWidth, width, AreaBandWidth, Highlight());
        fill(x, y + height, width, AreaBandWidth, Highlight());
        fill(x + width, y - AreaBandWidth, AreaBandWidth, height + 2 * AreaBandWidth, Highlight());
        fill(x - AreaBandWidth, y - AreaBandWidth, AreaBandWidth, height + 2 * AreaBandWidth, Highlight());
        break;
    case ItemFrame:
    case LockedItemFrame:
        fill(x, y - 1, width, 1, Highlight());
        fill(x, y + height, width, 1, Highlight());
        fill(x + width, y - 1, 1, height + 2, Highlight());
        fill(x - 1, y - 1, 1, height + 2, Highlight());
        DrawHandles(g, x, y, width, height, style == LockedItemFrame);
        break;
    case Surround:
        shade(RulerWidth, RulerWidth, x - RulerWidth, canvasHeight - RulerWidth);
        shade(x, RulerWidth, width, y - RulerWidth);
        shade(x + width, RulerWidth, canvasWidth - width - x, canvasHeight - RulerWidth);
        shade(x, y + height, width, canvasHeight - height - y);
        outline(x - 1, y - 1, width + 2, height + 2);
        break;
    case RubberBand:
        shade(x, y, width, height);
        outline(x, y, width, height);
        break;
    default:
        break;
    }
}

void claEditor::DrawHandles(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, bool locked)
{
    QList<QPoint> corners{{x - HandleSize, y - HandleSize}, {x + width, y - HandleSize}, {x - HandleSize, y + height},
                          {x + width, y + height}};
    if (height > 9) {
        const int32_t middle = DoubleToInt32(y + (height - HandleSize) / 2.0);
        corners << QPoint(x - HandleSize, middle) << QPoint(x + width, middle);
    }
    if (width > 9) {
        const int32_t middle = DoubleToInt32(x + (width - HandleSize) / 2.0);
        corners << QPoint(middle, y - HandleSize) << QPoint(middle, y + height);
    }
    const ResourceFile::Picture lockedHandle = locked ? picLockedSelection() : nullptr;
    for (const QPoint& at : corners) {
        if (lockedHandle)
            g.drawImage(at, *lockedHandle);
        else if (!locked)
            DrawSelectionEdge(g, at.x(), at.y(), false);
    }
}

void claEditor::DrawSelectionEdge(QPainter& g, int32_t x, int32_t y, bool)
{
    g.fillRect(x, y, HandleSize, HandleSize, Qt::black);
    g.fillRect(x + 1, y + 1, HandleSize - 2, HandleSize - 2, Qt::white);
}

// Input.

bool claEditor::Event_MouseDown(int32_t x, int32_t y, bool contextual)
{
    setFocus();
    if (contextual)
        return false;
    claEditorPart* receiver = Receiver();
    return receiver && receiver->CallMouseDown(x, y);
}

void claEditor::Event_MouseDrag(int32_t x, int32_t y)
{
    if (claEditorPart* receiver = Receiver())
        receiver->CallMouseDrag(x, y);
}

void claEditor::Event_MouseMove(int32_t x, int32_t y)
{
    if (claEditorPart* receiver = Receiver())
        receiver->CallMouseMove(x, y);
}

void claEditor::Event_MouseUp(int x, int y)
{
    if (claEditorPart* receiver = Receiver())
        receiver->CallMouseUp(x, y);
}

bool claEditor::Event_DoubleClick(int x, int y)
{
    claEditorPart* receiver = Receiver();
    return receiver && receiver->CallDoubleClick(x, y);
}

bool claEditor::Event_MouseWheel(int32_t x, int32_t y, int32_t deltaX, int32_t deltaY)
{
    claEditorPart* receiver = Receiver();
    if (receiver && receiver->CallMouseWheel(x, y, deltaX, deltaY))
        return true;
    emit MouseWheel(x, y, deltaX, deltaY);
    return false;
}

bool claEditor::Event_KeyDown(const QString& key)
{
    claEditorPart* receiver = Receiver();
    return receiver && receiver->CallKeyDown(key);
}

bool claEditor::Event_DragEnter(const QMimeData* data, bool fromThisProcess, int32_t action)
{
    if (!fromThisProcess || !PrivateDragTypes::HasAny(data))
        return false;
    // A part answers true to refuse the drag.
    claEditorPart* receiver = Receiver();
    return receiver && !receiver->CallDragEnter(data, action);
}

bool claEditor::Event_DragOver(int32_t x, int32_t y, const QMimeData* data, bool fromThisProcess, int32_t action)
{
    if (!fromThisProcess || !PrivateDragTypes::HasAny(data))
        return false;
    claEditorPart* receiver = Receiver();
    return receiver && !receiver->CallDragOver(x, y, data, action);
}

void claEditor::Event_DragExit(int32_t action)
{
    if (claEditorPart* receiver = Receiver())
        receiver->CallDragExit(nullptr, action);
}

void claEditor::Event_DropObject(const QMimeData* data, bool fromThisProcess, int32_t action)
{
    if (!fromThisProcess || !PrivateDragTypes::HasAny(data))
        return;
    if (claEditorPart* receiver = Receiver())
        receiver->CallDropObject(data, action);
}

QString claEditor::KeyText(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Backspace: return claEditorPart::KeyText(claEditorPart::CodeBackspace);
    case Qt::Key_Escape: return claEditorPart::KeyText(claEditorPart::CodeEscape);
    case Qt::Key_Delete: return claEditorPart::KeyText(claEditorPart::CodeForwardDelete);
    case Qt::Key_Return:
    case Qt::Key_Enter: return claEditorPart::KeyText(claEditorPart::CodeReturn);
    case Qt::Key_Left: return claEditorPart::KeyText(claEditorPart::CodeLeft);
    case Qt::Key_Right: return claEditorPart::KeyText(claEditorPart::CodeRight);
    case Qt::Key_Up: return claEditorPart::KeyText(claEditorPart::CodeUp);
    case Qt::Key_Down: return claEditorPart::KeyText(claEditorPart::CodeDown);
    case Qt::Key_Home: return claEditorPart::KeyText(claEditorPart::CodeHome);
    case Qt::Key_End: return claEditorPart::KeyText(claEditorPart::CodeEnd);
    case Qt::Key_PageUp: return claEditorPart::KeyText(claEditorPart::CodePageUp);
    case Qt::Key_PageDown: return claEditorPart::KeyText(claEditorPart::CodePageDown);
    default: break;
    }
    // Ctrl with a letter types a control character, which would read as Home, End or an arrow.
    if ((event.modifiers() & Qt::ControlModifier) && event.key() > Qt::Key_Space && event.key() <= Qt::Key_AsciiTilde)
        return QString(QChar(event.key())).toLower();
    return event.text();
}

void claEditor::mousePressEvent(QMouseEvent* event)
{
    PressTaken = Event_MouseDown(X(*event), Y(*event), event->button() == Qt::RightButton);
}

void claEditor::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        Event_MouseMove(X(*event), Y(*event));
    else if (PressTaken)
        Event_MouseDrag(X(*event), Y(*event));
}

void claEditor::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a press the part took has its release delivered.
    if (!PressTaken)
        return;
    PressTaken = false;
    claDoubleClickCanvas::mouseReleaseEvent(event);
}

void claEditor::wheelEvent(QWheelEvent* event)
{
    QPoint delta = -event->pixelDelta();
    if (delta.isNull())
        delta = -event->angleDelta() * WheelNotchPixels / WheelNotch;
    const QPoint at = event->position().toPoint();
    event->setAccepted(Event_MouseWheel(at.x(), at.y(), delta.x(), delta.y()));
}

bool claEditor::event(QEvent* event)
{
    // Delete is Edit > Delete's shortcut, but on the canvas the key itself goes to the page: it
    // deletes the selection there, and the next character in a text being edited.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return claDoubleClickCanvas::event(event);
}

void claEditor::keyPressEvent(QKeyEvent* event)
{
    if (Event_KeyDown(KeyText(*event)))
        KeepCaretInView();
    else
        claDoubleClickCanvas::keyPressEvent(event);
}

void claEditor::enterEvent(QEnterEvent*)
{
    if (claEditorPart* receiver = Receiver())
        receiver->CallMouseEnter();
}

void claEditor::leaveEvent(QEvent*)
{
    if (claEditorPart* receiver = Receiver())
        receiver->CallMouseExit();
}

void claEditor::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt names a source only for drags started in this process.
    event->setAccepted(Event_DragEnter(event->mimeData(), event->source() != nullptr, event->dropAction()));
}

void claEditor::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint at = event->position().toPoint();
    event->setAccepted(Event_DragOver(at.x(), at.y(), event->mimeData(), event->source() != nullptr, event->dropAction()));
}

void claEditor::dragLeaveEvent(QDragLeaveEvent*)
{
    Event_DragExit(Qt::IgnoreAction);
}

void claEditor::dropEvent(QDropEvent* event)
{
    Event_DropObject(event->mimeData(), event->source() != nullptr, event->dropAction());
    event->acceptProposedAction();
}

// Menu commands.

bool claEditor::Command(bool (claEditorPart::*command)())
{
    claEditorPart* receiver = CommandReceiver();
    return receiver && (receiver->*command)();
}

bool claEditor::TextCommand(bool (claEditorPart::*command)())
{
    const bool done = Command(command);
    KeepCaretInView();
    return done;
}

bool claEditor::EditSelectAll_Action() { return Command(&claEditorPart::CallMenuEditSelectAll); }
bool claEditor::EditClear_Action() { return TextCommand(&claEditorPart::CallMenuEditClear); }
bool claEditor::EditCut_Action() { return TextCommand(&claEditorPart::CallMenuEditCut); }
bool claEditor::EditCopy_Action() { return Command(&claEditorPart::CallMenuEditCopy); }
bool claEditor::EditDuplicate_Action() { return Command(&claEditorPart::CallMenuEditDuplicate); }
bool claEditor::EditPaste_Action() { return TextCommand(&claEditorPart::CallMenuEditPaste); }
bool claEditor::EditDeselectAll_Action() { return Command(&claEditorPart::CallMenuEditDeselectAll); }
bool claEditor::FormatBringForward_Action() { return Command(&claEditorPart::CallMenuFormatBringForward); }
bool claEditor::FormatSendBackward_Action() { return Command(&claEditorPart::CallMenuFormatSendBackward); }
bool claEditor::FormatSendToBack_Action() { return Command(&claEditorPart::CallMenuFormatSendToBack); }
bool claEditor::FormatBringToFront_Action() { return Command(&claEditorPart::CallMenuFormatBringToFront); }
bool claEditor::FormatLock_Action() { return Command(&claEditorPart::CallMenuFormatLock); }
bool claEditor::FormatUnlock_Action() { return Command(&claEditorPart::CallMenuFormatUnlock); }

void claEditor::EnableMenuItems()
{
    if (claEditorPart* receiver = Receiver())
        receiver->CallEnableMenuItems();
}

bool claEditor::ConstructContextualMenu(QMenu& base, int32_t x, int32_t y)
{
    claEditorPart* receiver = Receiver();
    if (!receiver)
        return false;
    // The parts' entries live as long as the menu shown from them. The Edit entries are the menu
    // bar's own items, brought up to date: enabled, captioned and with their shortcuts as there.
    mPartEntries = std::make_unique<claContextMenu>();
    mPartEntries->AppendMenuBarItems({QStringLiteral("EditCut"), QStringLiteral("EditCopy"), QStringLiteral("EditPaste"),
                                      QStringLiteral("EditClear"), QStringLiteral("EditSelectAll"),
                                      QStringLiteral("EditDuplicate")});
    mPartEntries->AppendSeperator();
    receiver->CallConstructContexualMenu(*mPartEntries, x, y);
    base.addActions(mPartEntries->Entries());
    emit AppendHelpEntries(&base);
    return true;
}

void claEditor::contextMenuEvent(QContextMenuEvent* event)
{
    setFocus();
    QMenu menu(this);
    if (ConstructContextualMenu(menu, event->pos().x(), event->pos().y()))
        menu.exec(event->globalPos());
}
