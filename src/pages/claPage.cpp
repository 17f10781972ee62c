/*
 * Holds a page's values and its list of page areas, lays the areas out in lines, paints them and
 * edits the list by mouse, keys and drops. PlaceAreas records the rectangles that painting, hit
 * tests and selection frames read, so a placement has to come before a mouse event can find an
 * area. Input events ask EditedArea first: while an area is being edited they go to it, otherwise
 * they work on the list. Indexes into the list count from 1, and 0 stands for no area.
 */
#include "pages/claPage.h"

#include "model/claBackground.h"
#include "model/claCode.h"
#include "model/claProject.h"
#include "inspector/claMenuEditContentPageArea.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertiesOpen.h"
#include "inspector/claPropertyEditPopupAlignment.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditText.h"
#include "inspector/claPropertyMessage.h"
#include "pages/EditorHost.h"
#include "pages/PrivateDragTypes.h"
#include "pages/claContextMenu.h"
#include "pages/claPropertyEditCheckboxPageFeed.h"
#include "pages/claPropertyEditHasSubPages.h"
#include "pages/claPropertyEditPageTemplate.h"
#include "pages/claToolPageArea.h"
#include "pages/claTools.h"
#include "pages/claPageAlias.h"
#include "parts/claMetaTags.h"
#include "platform/BinaryStream.h"
#include "platform/LoadError.h"
#include "platform/NilObjectException.h"
#include "platform/NumberUtils.h"
#include "services/Multilingual.h"
#include "services/claPerformThread.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

// The smallest area record: an empty bag and two zero counts.
constexpr int64_t SmallestAreaRecord = 12;

QString Text(const char* key)
{
    return Multilingual::GetString(QLatin1String(key));
}

constexpr int32_t SelectionStyleArea = 0;
constexpr int32_t SelectionStyleSurround = 2;
constexpr int32_t InsertionBarWidth = 10;
// A point outside everything, for asking the edited area whether Escape may end its edit mode.
constexpr int32_t Outside = -9999999;

// All four edges count as inside, so a click exactly on the edge of the edited area stays in it:
// with left 10 and width 100, x from 10 to 110 holds. GetPageAreaOfPosition leaves the edges out
// instead.
bool Holds(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height)
{
    return left <= x && x <= left + width && top <= y && y <= top + height;
}

}

// The id, name and parent come from the arguments even when the bag holds others, which gives a
// page made by Duplicate its own identity. The other values are defaults, so a copied bag keeps
// its own.
claPage::claPage(claProject* project, DynPtr bag, int32_t id, int32_t parent, const QString& name)
    : Dyn(std::move(bag)), Base(project)
{
    claDynamicVariables& dyn = Bag();
    dyn.SetValue(IdKey, id);
    dyn.SetValue(NameKey, name);
    dyn.SetDefault(TitleKey, Text("PageDefaultTitle"));
    dyn.SetDefault(claPage::AliasKey, QString());
    // Stored as the text "True" until the inspector writes a Boolean; readers take it as true.
    dyn.SetDefault(HasMenuTitleKey, QStringLiteral("True"));
    dyn.SetDefault(MenuTitleKey, Text("PageDefaultMenuTitle"));
    dyn.SetDefault(claPage::HasSubPagesKey, false);
    dyn.SetDefault(TemplatePageKey, 0);
    dyn.SetDefault(WidthKey, 600);
    dyn.SetDefault(AlignmentKey, 1);
    dyn.SetValue(claPage::ParentKey, parent);
    for (const QString& key : {MarginLeftKey, MarginRightKey, MarginTopKey, MarginBottomKey})
        dyn.SetDefault(key, 15);
    dyn.SetDefault(claPage::HasNewsFeedKey, false);
    dyn.SetDefault(claPage::FeedDescriptionKey, Text("PageDefaultFeedDescription"));
    // The parts below get the page's own bag, so what they store in it is written by Save together
    // with the page's values.
    HtmlHeader = std::make_unique<claCode>(Dyn, QStringLiteral("HtmlHeader"), project, QStringLiteral("PagePropertyAddHeaderCode"));
    HtmlBody = std::make_unique<claCode>(Dyn, QStringLiteral("HtmlBody"), project, QStringLiteral("PagePropertyAddCode"));
    HtmlCss = std::make_unique<claCode>(Dyn, QStringLiteral("HtmlCss"), project, QStringLiteral("PagePropertyAddStylesheets"));
    Background = std::make_unique<claBackground>(Dyn, QString(), project, true, QColor(0xe2, 0xe2, 0xe2), false);
    MetaTags = std::make_unique<claMetaTags>(Dyn, QString(), project);
    PropertiesOpen = std::make_shared<claPropertiesOpen>(1);
}

claPage::~claPage() = default;

claDynamicVariables& claPage::Bag() const
{
    return Checked(Dyn);
}

int32_t claPage::Id() const
{
    return Bag().IntegerValue(IdKey);
}

// The areas and the parts were each given the project when they were made, so each has to be told
// of the new one; a part left out would go on using the old project.
void claPage::SetBase(claProject* project)
{
    Base = project;
    for (const PageAreaPtr& area : Area)
        area->SetBase(project);
    Background->CallSetBase(project);
    HtmlBody->CallSetBase(project);
    HtmlCss->CallSetBase(project);
    HtmlHeader->CallSetBase(project);
    MetaTags->CallSetBase(project);
}

claPageArea* claPage::SelectedPageArea() const
{
    if (SelectedArea < 1 || SelectedArea > Area.Count())
        return nullptr;
    return Area(SelectedArea).get();
}

// The switch between the two modes of the page: null means events work on the list of areas,
// otherwise they belong to the area returned.
claPageArea* claPage::EditedArea() const
{
    return EditSeletedArea ? SelectedPageArea() : nullptr;
}

EditorHost* claPage::Editor() const
{
    return Base ? Base->Editor : nullptr;
}

void claPage::ReportChange() const
{
    if (EditorHost* editor = Editor()) {
        editor->CallSetUndoStep();
        editor->CallSetSaveChanges();
    }
}

bool claPage::IsPageOfTree() const
{
    return Bag().IntegerValue(ParentKey) > 0 || Id() == 1;
}

bool claPage::IsAlias() const
{
    return !Bag().StringValue(AliasKey).isEmpty();
}

// With showBaseEntry the folder's own page joins its children: for folder 5 that is page 5 beside
// the pages whose parent is 5.
bool claPage::IsMenuEntryOf(int32_t folderId, bool showBaseEntry) const
{
    return Bag().BooleanValue(HasMenuTitleKey)
        && (Bag().IntegerValue(ParentKey) == folderId || (showBaseEntry && Id() == folderId));
}

// Updates the editor even when the index is unchanged, which StopEdit and Event_DoubleClick rely
// on. The open hand marks an area that can be dragged, so it is not set in edit mode.
void claPage::ChangeSelection(int32_t index)
{
    SelectedArea = index;
    if (EditorHost* editor = Editor()) {
        editor->UpdateSelection();
        if (SelectedArea > 0 && !EditSeletedArea)
            editor->SetMouseCursor(Qt::OpenHandCursor);
        editor->Refresh();
    }
}

// The mode is kept twice, as the page's flag that EditedArea tests and as the area's own Edit, and
// both have to change together.
void claPage::StartEdit()
{
    claPageArea* area = SelectedPageArea();
    if (!area)
        return;
    EditSeletedArea = true;
    area->Edit = true;
    if (EditorHost* editor = Editor()) {
        editor->SetMouseCursor(Qt::ArrowCursor);
        editor->UpdateSelection();
        editor->Refresh();
    }
}

void claPage::StopEdit()
{
    claPageArea* area = SelectedPageArea();
    if (!area)
        return;
    // Cleared before ChangeSelection, which sets the open hand only outside edit mode. The area
    // stays selected.
    EditSeletedArea = false;
    area->Edit = false;
    ChangeSelection(SelectedArea);
}

// Resolves the stored alias and makes it anew against the project's present path, so that Save
// writes a current one. When nothing is resolved the old alias stays. The project is needed only
// for an alias page.
void claPage::RefreshAlias()
{
    const QString alias = Bag().StringValue(claPage::AliasKey);
    if (alias.isEmpty())
        return;
    const QString projectFile = Checked(Base).FilePath;
    const QString file = claPageAlias::Resolve(alias, projectFile);
    if (!file.isEmpty())
        Bag().SetValue(claPage::AliasKey, claPageAlias::Make(file, projectFile));
}

void claPage::Save(BinaryStream& stream)
{
    RefreshAlias();
    Bag().Save(stream);
    stream.WriteInt32(Area.Count());
    for (const PageAreaPtr& area : Area)
        area->Save(stream);
}

void claPage::Load(BinaryStream& stream, claItemPrototypes& prototypes)
{
    Bag().Load(stream);
    const int32_t count = stream.ReadInt32();
    // Refuses a damaged count before any area is made: with 120 bytes left at most 10 areas of 12
    // bytes fit, so a count of 11 throws.
    if (count > stream.BytesLeft() / SmallestAreaRecord)
        throw LoadError(QStringLiteral("A page claims %1 page areas but the data is too short.").arg(count));
    for (int32_t i = 0; i < count; ++i) {
        auto area = std::make_shared<claPageArea>(Base, std::make_shared<claDynamicVariables>(), 0, QString());
        area->Load(stream, prototypes);
        Area.Append(area);
        claPerformThread::Yield();
    }
}

void claPage::UseMedia(Dictionary& used)
{
    HtmlHeader->CallUseMedia(used);
    HtmlBody->CallUseMedia(used);
    HtmlCss->CallUseMedia(used);
    Background->CallUseMedia(used);
    for (const PageAreaPtr& area : Area)
        area->UseMedia(used);
}

// The copied bag brings the page's values. The areas are copied in order and given their old ids
// again, while the selection and the edit mode are not passed on.
PagePtr claPage::Duplicate(claProject* project, int32_t parent, claMedia* source, claMedia* target, int32_t id,
                           const QString& name)
{
    auto copy = std::make_shared<claPage>(project, Bag().Duplicate(), id, parent, name);
    Background->Duplicate(copy->Bag(), source, target);
    for (const PageAreaPtr& area : Area) {
        copy->Area.Append(area->Duplicate(project, source, target, area->Id(), QString()));
        claPerformThread::Yield();
    }
    return copy;
}

// The page whose width and margins count: the template when one is set and found, otherwise the
// page itself. The local pointer ends with the call, so the reference lasts only while the
// template is held elsewhere.
claPage& claPage::GeometryPage()
{
    const int32_t templateId = Bag().IntegerValue(TemplatePageKey);
    if (templateId == 0 || !Base)
        return *this;
    const PagePtr templatePage = Base->GetTemplatePage(templateId);
    return templatePage ? *templatePage : *this;
}

// Measures the line that begins at area start. Width is in canvas pixels, but x and height come
// back as at 100 %: width 900 at zoom 1.5 is a page of 600, where areas of 200 and 300 fit and a
// third of 200 does not, so x is 50 for alignment 1 and 100 for alignment 2.
void claPage::CalculateAreaLine(int32_t start, int32_t width, int32_t& x, int32_t& height, int32_t alignment,
                                double zoom)
{
    x = 0;
    height = 0;
    int32_t lineWidth = 0;
    const double pageWidth = width / zoom;
    for (int32_t i = std::max(start, 1); i <= Area.Count(); ++i) {
        claPageArea& area = *Area(i);
        const int32_t areaWidth = area.GetTemplateArea().Bag().IntegerValue(claPageArea::WidthKey);
        // Added as doubles, so that two large stored widths do not overflow; lineWidth grows only
        // by an area that passed this test.
        if (pageWidth < double(lineWidth) + areaWidth) {
            // An area wider than the page gets a line of its own, and its indent turns negative
            // when centred: 800 on a page of 600 starts at -100.
            if (lineWidth == 0)
                lineWidth = areaWidth;
            if (height == 0)
                height = area.GetAreaHeight();
            break;
        }
        lineWidth += areaWidth;
        height = std::max(height, area.GetAreaHeight());
    }
    if (alignment == 1)
        x = DoubleToInt32((pageWidth - lineWidth) / 2);
    else if (alignment == 2)
        x = DoubleToInt32(pageWidth - lineWidth);
}

QList<claPage::AreaPlacement> claPage::LayoutAreas(int32_t x, int32_t y, int32_t width, int32_t alignment, double zoom)
{
    QList<AreaPlacement> placements;
    int32_t indent = 0;
    int32_t lineHeight = 0;
    CalculateAreaLine(1, width, indent, lineHeight, alignment, zoom);
    int32_t cx = x + DoubleToInt32(indent * zoom);
    int32_t cy = y;
    for (int32_t i = 1; i <= Area.Count(); ++i) {
        const int32_t w = DoubleToInt32(Area(i)->GetTemplateArea().Bag().IntegerValue(claPageArea::WidthKey) * zoom);
        // The first area never begins a second line, however wide it is.
        if (i > 1 && x + width < cx + w) {
            // Moves down by the line just finished, so this comes before CalculateAreaLine
            // replaces lineHeight. With x 0 and areas of 200, 300 and 200 centred on 600 at 100 %,
            // cx runs 50, 250, 550; the third would end at 750 and starts the next line at 200.
            cy = DoubleToInt32(cy + lineHeight * zoom);
            CalculateAreaLine(i, width, indent, lineHeight, alignment, zoom);
            cx = x + DoubleToInt32(indent * zoom);
        }
        placements.append({cx, cy, w, DoubleToInt32(lineHeight * zoom)});
        cx += w;
    }
    return placements;
}

// The height of all lines at 100 %, without the page's margins. On a page of 600, areas of 200,
// 300 and 200 with heights 100, 150 and 80 make lines of 150 and 80, so 230.
int32_t claPage::GetPageHeight()
{
    const int32_t pageWidth = GeometryPage().Bag().IntegerValue(WidthKey);
    int32_t lineWidth = 0;
    int32_t lineHeight = 0;
    int32_t finished = 0;
    for (const PageAreaPtr& area : Area) {
        const int32_t areaWidth = area->GetTemplateArea().Bag().IntegerValue(claPageArea::WidthKey);
        if (pageWidth >= lineWidth + areaWidth) {
            lineWidth += areaWidth;
            lineHeight = std::max(lineHeight, area->GetAreaHeight());
        } else {
            // For a first area wider than the page this closes an empty line of height 0, so it
            // adds nothing.
            finished += lineHeight;
            lineWidth = areaWidth;
            lineHeight = std::max(0, area->GetAreaHeight());
        }
    }
    return finished + lineHeight;
}

// Looks in the rectangles of the last placement and gives 0 when none holds the point. The edges
// belong to no area: where one ends and the next begins at x 250, a point at 250 hits neither.
int32_t claPage::GetPageAreaOfPosition(int32_t x, int32_t y) const
{
    for (int32_t i = 1; i <= Area.Count(); ++i) {
        const claPageArea& area = *Area(i);
        if (area.DrawX < x && x < area.DrawX + area.DrawWidth && area.DrawY < y && y < area.DrawY + area.DrawHeight)
            return i;
    }
    return 0;
}

// Sets two rectangles for each area: the outer one, used for hit tests and selection frames, and
// the content one inside the margins and borders of its template area.
void claPage::PlaceAreas(int32_t x, int32_t y, int32_t width, int32_t alignment, double zoom)
{
    const QList<AreaPlacement> placements = LayoutAreas(x, y, width, alignment, zoom);
    for (int32_t i = 1; i <= Area.Count(); ++i) {
        claPageArea& area = *Area(i);
        const AreaPlacement& place = placements.at(i - 1);
        const claPageArea& root = area.GetTemplateArea();
        const auto inset = [&root, zoom](const QString& margin, const QString& border) {
            // Margin and border are added before scaling, so they are rounded together: 10 and 2
            // at zoom 1.5 give 18.
            return DoubleToInt32((root.Bag().IntegerValue(margin) + root.Bag().IntegerValue(border)) * zoom);
        };
        const int32_t left = inset(claPageArea::MarginLeftKey, QStringLiteral("BorderLeftWidth"));
        const int32_t top = inset(claPageArea::MarginTopKey, QStringLiteral("BorderTopWidth"));
        area.DrawX = place.X;
        area.DrawY = place.Y;
        area.DrawWidth = place.Width;
        area.DrawHeight = place.Height;
        area.DrawContentX = place.X + left;
        area.DrawContentY = place.Y + top;
        area.DrawContentWidth =
            place.Width - left - inset(claPageArea::MarginRightKey, QStringLiteral("BorderRightWidth"));
        area.DrawContentHeight =
            place.Height - top - inset(claPageArea::MarginBottomKey, QStringLiteral("BorderBottomWidth"));
    }
    const claDynamicVariables& geometry = GeometryPage().Bag();
    // The content box is at least as high as the canvas less the ruler and the margins. Without an
    // editor the canvas counts as 0 high.
    const int32_t canvasHeight = Editor() ? Editor()->CanvasHeight() : 0;
    const double least = canvasHeight - RulerWidth
        - (geometry.IntegerValue(MarginTopKey) + geometry.IntegerValue(MarginBottomKey)) * zoom;
    // The last area lies on the lowest line and has that line's full height, so its bottom edge
    // measured from y is the height of all lines.
    const double lines = placements.isEmpty() ? 0.0 : double(placements.last().Y - y + placements.last().Height);
    DrawContentHeight = DoubleToInt32(std::max(least, lines));
}

void claPage::Layout(int32_t x, int32_t y, int32_t width, int32_t alignment, double zoom)
{
    PlaceAreas(x, y, width, alignment, zoom);
    for (const PageAreaPtr& area : Area)
        area->LayoutItems(area->DrawContentX, area->DrawContentY, zoom);
}

bool claPage::HasOutgrownItem() const
{
    return std::any_of(Area.begin(), Area.end(), [](const PageAreaPtr& area) { return area->HasOutgrownItem(); });
}

// Places the areas anew, so later hit tests match what was painted. The template area draws the
// back in this area's rectangle, before Update, so that the items lie over it.
void claPage::Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t alignment, double zoom)
{
    PlaceAreas(x, y, width, alignment, zoom);
    for (const PageAreaPtr& area : Area) {
        area->GetTemplateArea().UpdateBack(g, area->DrawX, area->DrawY, area->DrawWidth, area->DrawHeight, zoom);
        area->Update(g, area->DrawContentX, area->DrawContentY, area->DrawWidth, area->DrawHeight, zoom);
    }
}

// Draws what lies over the page and answers where the rulers begin: at the content of the edited
// area, otherwise at that of the page.
void claPage::UpdateTop(QPainter& g, int32_t& rulerX, int32_t& rulerY, double zoom)
{
    EditorHost* editor = Editor();
    if (claPageArea* edited = EditedArea()) {
        if (editor)
            editor->DrawSelection(g, edited->DrawContentX, edited->DrawContentY, edited->DrawContentWidth,
                                  edited->DrawContentHeight, SelectionStyleSurround);
        edited->UpdateTop(g, edited->DrawContentX, edited->DrawContentY, edited->DrawContentWidth,
                          edited->DrawContentHeight, zoom);
        rulerX = edited->DrawContentX;
        rulerY = edited->DrawContentY;
        return;
    }
    if (editor) {
        editor->DrawSelection(g, DrawContentX, DrawContentY, DrawContentWidth, DrawContentHeight, SelectionStyleSurround);
        if (const claPageArea* selected = SelectedPageArea())
            editor->DrawSelection(g, selected->DrawX, selected->DrawY, selected->DrawWidth, selected->DrawHeight,
                                  SelectionStyleArea);
    }
    // The bar is centred on the target's left edge, as the new area goes in before it: at DrawX 50
    // it covers 45 to 55. An index one past the last area means the end of the list and gets no
    // bar.
    if (DragArea >= 1 && DragArea <= Area.Count()) {
        const claPageArea& target = *Area(DragArea);
        g.fillRect(target.DrawX - InsertionBarWidth / 2, target.DrawY, InsertionBarWidth, target.DrawHeight,
                   QGuiApplication::palette().color(QPalette::Highlight));
    }
    rulerX = DrawContentX;
    rulerY = DrawContentY;
}

// Editing the list of page areas.

bool claPage::ForwardCommand(bool (claEditorPart::*command)())
{
    // Serves the menu handlers further down, which pass their command as a member of
    // claEditorPart. With no area being edited the answer is false and nothing is done.
    claPageArea* area = EditedArea();
    return area && (area->*command)();
}

void claPage::SetCursorAt(int32_t x, int32_t y) const
{
    if (EditorHost* editor = Editor()) {
        // Without the first test an empty selection, 0, would equal the 0 of a point outside the
        // areas and show the open hand there.
        const bool overSelected = SelectedArea > 0 && GetPageAreaOfPosition(x, y) == SelectedArea;
        editor->SetMouseCursor(overSelected ? Qt::OpenHandCursor : Qt::ArrowCursor);
    }
}

bool claPage::Event_MouseDown(int32_t x, int32_t y)
{
    if (claPageArea* area = EditedArea()) {
        const bool inside = Holds(x, y, area->DrawContentX, area->DrawContentY, area->DrawContentWidth, area->DrawContentHeight);
        // False from CallEditDeactivate lets the edit mode end, and the click is then used up
        // without selecting what lies under it. If the area refuses, it gets the click itself.
        if (!inside && !area->CallEditDeactivate(x, y)) {
            StopEdit();
            return true;
        }
        return area->CallMouseDown(x, y);
    }
    ChangeSelection(GetPageAreaOfPosition(x, y));
    return true;
}

bool claPage::Event_DoubleClick(int32_t x, int32_t y)
{
    if (claPageArea* area = EditedArea())
        return area->CallDoubleClick(x, y);
    // Set directly because StartEdit works on the selected area; ChangeSelection below updates the
    // editor, also when nothing was hit.
    SelectedArea = GetPageAreaOfPosition(x, y);
    if (SelectedArea >= 1 && Area(SelectedArea)->CallEditActivate(x, y))
        StartEdit();
    ChangeSelection(SelectedArea);
    return false;
}

void claPage::Event_MouseDrag(int32_t x, int32_t y)
{
    if (claPageArea* area = EditedArea()) {
        area->CallMouseDrag(x, y);
        return;
    }
    if (SelectedArea < 1)
        return;
    const int32_t hit = GetPageAreaOfPosition(x, y);
    // After a move the pointer may stand over the area that was pushed aside, now at the old
    // index. PreviousDrag holds that index, so the two do not swap back and forth.
    if (hit == 0 || hit == SelectedArea || hit == PreviousDrag)
        return;
    // Taken out first, the area ends up at index hit in both directions: in A, B, C, moving A to 3
    // gives B, C, A and moving C to 1 gives C, A, B. This pointer keeps it alive in between.
    const PageAreaPtr moved = Area(SelectedArea);
    Area.RemoveAt(SelectedArea);
    PreviousDrag = SelectedArea;
    Area.Insert(hit, moved);
    ChangeSelection(hit);
    ReportChange();
}

void claPage::Event_MouseUp(int32_t x, int32_t y)
{
    if (claPageArea* area = EditedArea()) {
        area->CallMouseUp(x, y);
        return;
    }
    SetCursorAt(x, y);
    // Ends the drag, so the next one may move an area to that index again.
    PreviousDrag = 0;
}

void claPage::Event_MouseMove(int32_t x, int32_t y)
{
    if (claPageArea* area = EditedArea()) {
        area->CallMouseMove(x, y);
        return;
    }
    SetCursorAt(x, y);
}

void claPage::Event_MouseEnter()
{
    if (claPageArea* area = EditedArea())
        area->CallMouseEnter();
}

void claPage::Event_MouseExit()
{
    if (claPageArea* area = EditedArea())
        area->CallMouseExit();
}

bool claPage::Event_KeyDown(const QString& key)
{
    if (claPageArea* area = EditedArea()) {
        if (area->CallKeyDown(key))
            return true;
        if (key != KeyText(CodeEscape) || area->CallEditDeactivate(Outside, Outside))
            return false;
        StopEdit();
        return true;
    }
    // Backspace and Delete both delete the selected area.
    const bool deleteKey = key.startsWith(KeyText(CodeBackspace)) || key.startsWith(KeyText(CodeForwardDelete));
    if (deleteKey && SelectedArea >= 1) {
        Area.RemoveAt(SelectedArea);
        // The index would now name the area that followed, so the selection is cleared.
        ChangeSelection(0);
        ReportChange();
    }
    return false;
}

bool claPage::Event_DragEnter(const QMimeData* obj, int32_t action)
{
    claPageArea* area = EditedArea();
    return area && area->CallDragEnter(obj, action);
}

void claPage::Event_DragExit(const QMimeData* obj, int32_t action)
{
    if (claPageArea* area = EditedArea()) {
        area->CallDragExit(obj, action);
        return;
    }
    // A drag that leaves the page takes its insertion mark along.
    DragArea = 0;
    if (EditorHost* editor = Editor())
        editor->Refresh();
}

bool claPage::Event_DragOver(int32_t x, int32_t y, const QMimeData* obj, int32_t action)
{
    if (claPageArea* area = EditedArea())
        return area->CallDragOver(x, y, obj, action);
    const int32_t hit = GetPageAreaOfPosition(x, y);
    // Outside all areas the drop goes to the end: with 3 areas DragArea becomes 4, and on an empty
    // page 1.
    DragArea = hit == 0 ? Area.Count() + 1 : hit;
    if (EditorHost* editor = Editor())
        editor->Refresh();
    return false;
}

void claPage::Event_DropObject(const QMimeData* obj, int32_t action)
{
    if (claPageArea* area = EditedArea()) {
        area->CallDropObject(obj, action);
        return;
    }
    // DragArea is 0 when there is no place to insert at, and one past the count is allowed as the
    // place after the last area.
    const bool takes = DragArea >= 1 && DragArea <= Area.Count() + 1 && IsPageOfTree() && obj
        && obj->hasFormat(PrivateDragTypes::PageArea);
    if (takes)
        InsertDroppedArea(obj);
    // A drop that inserts nothing changes nothing: no undo step, no changed mark.
    DragArea = 0;
    if (EditorHost* editor = Editor())
        editor->Refresh();
    if (takes)
        ReportChange();
}

// Reads DragArea, so it has to run before the drop handler sets it back to 0. The new area ends up
// selected.
void claPage::InsertDroppedArea(const QMimeData* obj)
{
    claProject& project = Checked(Base);
    auto area = std::make_shared<claPageArea>(&project, std::make_shared<claDynamicVariables>(), project.GetId(), QString());
    QSize size = PrivateDragTypes::GetDropSize(obj);
    // A size with either side at 0 or less counts as empty, and then both sides are replaced; the
    // width comes from the template if the page has one.
    if (size.isEmpty())
        size = QSize(GeometryPage().Bag().IntegerValue(WidthKey), NewAreaHeight);
    area->Bag().SetValue(claPageArea::WidthKey, int32_t(size.width()));
    area->Bag().SetValue(claPageArea::HeightKey, int32_t(size.height()));
    Area.Insert(DragArea, area);
    ChangeSelection(DragArea);
}

void claPage::Event_ConstructContexualMenu(claContextMenu& base, int32_t x, int32_t y)
{
    if (claPageArea* area = EditedArea()) {
        area->CallConstructContexualMenu(base, x, y);
        return;
    }
    if (SelectedArea < 1)
        return;
    base.Append(new claMenuEditContentPageArea(this));
    base.AppendSeperator();
}

void claPage::Event_EnableMenuItems()
{
    if (claPageArea* area = EditedArea())
        area->CallEnableMenuItems();
}

bool claPage::Event_MenuEditSelectAll() { return ForwardCommand(&claEditorPart::CallMenuEditSelectAll); }
bool claPage::Event_MenuEditCut() { return ForwardCommand(&claEditorPart::CallMenuEditCut); }
bool claPage::Event_MenuEditCopy() { return ForwardCommand(&claEditorPart::CallMenuEditCopy); }
bool claPage::Event_MenuEditClear() { return ForwardCommand(&claEditorPart::CallMenuEditClear); }
bool claPage::Event_MenuEditPaste() { return ForwardCommand(&claEditorPart::CallMenuEditPaste); }
bool claPage::Event_MenuEditDuplicate() { return ForwardCommand(&claEditorPart::CallMenuEditDuplicate); }
bool claPage::Event_MenuEditDeselectAll() { return ForwardCommand(&claEditorPart::CallMenuEditDeselectAll); }
bool claPage::Event_MenuFormatBringForward() { return ForwardCommand(&claEditorPart::CallMenuFormatBringForward); }
bool claPage::Event_MenuFormatBringToFront() { return ForwardCommand(&claEditorPart::CallMenuFormatBringToFront); }
bool claPage::Event_MenuFormatSendBackward() { return ForwardCommand(&claEditorPart::CallMenuFormatSendBackward); }
bool claPage::Event_MenuFormatSendToBack() { return ForwardCommand(&claEditorPart::CallMenuFormatSendToBack); }
bool claPage::Event_MenuFormatUnlock() { return ForwardCommand(&claEditorPart::CallMenuFormatUnlock); }
bool claPage::Event_MenuFormatLock() { return ForwardCommand(&claEditorPart::CallMenuFormatLock); }

bool claPage::Event_MouseWheel(int32_t x, int32_t y, int32_t deltaX, int32_t deltaY)
{
    claPageArea* area = EditedArea();
    return area && area->CallMouseWheel(x, y, deltaX, deltaY);
}

// The inspector rows and tools of the page.

void claPage::Event_BuildTools(claTools& palette)
{
    if (claPageArea* area = EditedArea())
        area->CallBuildTools(palette);
    else if (!IsAlias() && IsPageOfTree())
        palette.AddTool(claTool::New<claToolPageArea>());
}

void claPage::Event_BuildProperties(claProperties& inspector)
{
    // A selected area fills the inspector whether or not it is being edited; the page's own rows
    // need an empty selection.
    if (claPageArea* area = SelectedPageArea()) {
        area->CallBuildProperties(inspector);
        return;
    }
    inspector.Open = PropertiesOpen;
    if (IsAlias()) {
        auto section = std::make_shared<claPropertyEditSection>(Text("PagePropertyAlias"));
        section->Properties.Append(std::make_shared<claPropertyEditText>(
            Dyn, Text("PagePropertyMenuTitle"), MenuTitleKey, claPropertyEditText::TypeText, nullptr,
            HasMenuTitleKey));
        inspector.Section.Append(section);
        return;
    }
    BuildPageSection(inspector);
    if (IsPageOfTree())
        BuildFeedSection(inspector);
}

void claPage::BuildPageSection(claProperties& inspector)
{
    auto section = std::make_shared<claPropertyEditSection>(Text("PagePropertyPage"));
    const bool ofTree = IsPageOfTree();
    if (ofTree) {
        section->Properties.Append(std::make_shared<claPropertyEditText>(
            Dyn, Text("PagePropertyTitle"), TitleKey, claPropertyEditText::TypeText, nullptr, QString()));
        section->Properties.Append(std::make_shared<claPropertyEditText>(
            Dyn, Text("PagePropertyMenuTitle"), MenuTitleKey, claPropertyEditText::TypeText, nullptr,
            HasMenuTitleKey));
        auto subPages = std::make_shared<claPropertyEditHasSubPages>(Dyn, Text("PagePropertyPageHasSubPages"),
                                                                     HasSubPagesKey, Base, this);
        subPages->Enabled = Id() != 1;
        section->Properties.Append(subPages);
        MetaTags->CallBuildProperties(*section);
        section->Properties.Append(std::make_shared<claPropertyEditPageTemplate>(
            Dyn, Text("PagePropertyTemplagePage"), TemplatePageKey, Base, QString()));
    }
    // With a template set, GeometryPage takes width and margins from that page, so the page's own
    // are not offered.
    if (Bag().IntegerValue(TemplatePageKey) == 0)
        AddLayoutRows(*section, ofTree);
    section->AddSeperator();
    HtmlHeader->CallBuildProperties(*section);
    HtmlBody->CallBuildProperties(*section);
    HtmlCss->CallBuildProperties(*section);
    inspector.Section.Append(section);
}

void claPage::AddLayoutRows(claPropertyEditSection& section, bool afterTreeRows)
{
    const auto number = [this](const char* caption, const QString& key) {
        return std::make_shared<claPropertyEditText>(Dyn, Text(caption), key,
                                                     claPropertyEditText::TypeInteger, nullptr, QString());
    };
    // Without rows above, the separator would open the section.
    if (afterTreeRows)
        section.AddSeperator();
    section.Properties.Append(number("PagePropertyWidth", WidthKey));
    section.Properties.Append(std::make_shared<claPropertyEditPopupAlignment>(
        Dyn, Text("PagePropertyAlignment"), AlignmentKey, nullptr, QString()));
    section.AddSeperator();
    section.Properties.Append(number("PagePropertyMarginLeft", MarginLeftKey));
    section.Properties.Append(number("PagePropertyMarginRight", MarginRightKey));
    section.Properties.Append(number("PagePropertyMarginTop", MarginTopKey));
    section.Properties.Append(number("PagePropertyMarginBottom", MarginBottomKey));
    section.AddSeperator();
    Background->CallBuildProperties(section);
}

// Below a parent with a feed the section holds just a message, and the page's own switch is not
// offered. Only the direct parent is asked, and one that is not found counts as having no feed.
void claPage::BuildFeedSection(claProperties& inspector)
{
    auto section = std::make_shared<claPropertyEditSection>(Text("PagePropertyRSS"));
    const PagePtr parent = Checked(Base).GetPage(Bag().IntegerValue(ParentKey));
    if (parent && parent->Bag().BooleanValue(HasNewsFeedKey)) {
        section->Properties.Append(std::make_shared<claPropertyMessage>(Text("PagePropertyNewsfeedParentWarning")));
    } else {
        section->Properties.Append(std::make_shared<claPropertyEditCheckboxPageFeed>(
            Dyn, Text("PagePropertyNewsfeed"), HasNewsFeedKey, Base, this));
        if (Bag().BooleanValue(HasNewsFeedKey))
            section->Properties.Append(std::make_shared<claPropertyEditText>(
                Dyn, Text("PagePropertyFeedDescription"), FeedDescriptionKey, claPropertyEditText::TypeText, nullptr,
                QString()));
    }
    inspector.Section.Append(section);
}
