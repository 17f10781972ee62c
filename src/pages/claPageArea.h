#pragma once

#include "model/claDynamicVariables.h"
#include "pages/claAlignmentGuide.h"
#include "pages/claEditorPart.h"
#include "pages/claPageItem.h"
#include "platform/OneBasedList.h"

#include <QStringList>

#include <functional>
#include <memory>

class BinaryStream;
class Dictionary;
class claBackground;
class claBorder;
class claItemPrototypes;
class claCode;
class claCreateWebsite;
class claHtmlFile;
class claMedia;
class claProject;
class QPainter;
class QSize;

// A rectangular block of a page holding page items and alignment guides; also a template area
// when the project keeps it in its template-area list. An area names its template area by
// TemplateArea; the last area of that chain, its root, supplies the frame of the whole chain.
class claPageArea : public claEditorPart
{
public:
    // The key of the area's bag naming its template area, read by the build too.
    static inline const QString TemplateAreaKey = QStringLiteral("TemplateArea");

    claPageArea(claProject* project, DynPtr dyn, int32_t id, const QString& name);
    ~claPageArea() override;

    void SetBase(claProject* project);
    // The root template area; the area itself when it has no template or its chain breaks.
    claPageArea& GetTemplateArea();
    // The outer height in pixels: the root's margins and borders around the content height.
    int32_t GetAreaHeight();
    void UseMedia(Dictionary& used);
    std::shared_ptr<claPageArea> Duplicate(claProject* project, claMedia* source, claMedia* target, int32_t id,
                                           const QString& name);
    // Writes the opening tag of the area's frame: a div at left/top of the page's wrapper whose
    // content box is height high, styled from this area's size, margins, background, border
    // and added CSS. The caller closes it.
    void ExportBack(claHtmlFile& file, claCreateWebsite& website, int32_t left, int32_t top, int32_t height);
    // Writes the area's items, their Left/Top taken from the frame's content box whose corner
    // lies at x/y of the wrapper, then the area's added HTML.
    void Export(claHtmlFile& file, claCreateWebsite& website, int32_t x, int32_t y);
    void Save(BinaryStream& stream);
    // Border inside the margins of the outer rectangle, background inside the border; drawn
    // for the root template area of every area of its chain.
    void UpdateBack(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom);
    // Draws the items of the template chain, deepest template first, then the area's own,
    // with (x, y) as the content corner; width and height are not used.
    void Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom);
    // Records the drawn rectangles of the same items without drawing, for hit tests.
    void LayoutItems(int32_t x, int32_t y, double zoom);
    // Whether an item of the chain outgrew its box in its last drawing, or grew when last placed.
    bool HasOutgrownItem();
    // The items' top layers over the content rectangle.
    void UpdateTop(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom);
    // Puts the single selected item into item edit mode when it accepts the point.
    void StartEdit(int32_t x, int32_t y);
    // Empties the item selection and leaves item edit mode; shows nothing until SelectionChanged.
    void DeselectAll();
    // Asks the canvas showing the project to rebuild palette and inspector and to redraw.
    void SelectionChanged();
    // Mouse, keyboard and overlay of the area's items. Handle squares stand just outside an
    // item's drawn rectangle at every zoom.
    static constexpr int32_t HandleSize = 7;
    // The frontmost of the area's own items whose drawn rectangle (inside its outline) or
    // handle squares hold the canvas point; none when no item does.
    virtual PageItemPtr GetPageItemOfPosition(int32_t x, int32_t y) const;
    // Reads one area record into a freshly constructed area, its items starting from the bags of
    // prototypes; damage throws LoadError.
    void Load(BinaryStream& stream, claItemPrototypes& prototypes);
    // Item edit mode, Edit and Format commands, context menu and drops from the palette.
    // Leaves item edit mode unless the edited item refuses; the item stays selected.
    void StopEdit(int32_t x, int32_t y);

    // Palette and inspector of the area: the area's own open inspector sections, made at the first build.
    std::shared_ptr<claPropertiesOpen> PropertiesOpen;

    claDynamicVariables& Bag() const;
    int32_t Id() const;

    OneBasedList<PageItemPtr> Item;
    std::unique_ptr<claBackground> Background;
    claProject* Base = nullptr;
    DynPtr Dyn;
    std::unique_ptr<claBorder> Border;
    int32_t DrawX = 0;
    int32_t DrawY = 0;
    int32_t DrawContentX = 0;
    int32_t DrawContentY = 0;
    int32_t DrawContentHeight = 0;
    int32_t DrawContentWidth = 0;
    // The selected items of this area (never of its template chain), in the order added.
    OneBasedList<PageItemPtr> Selected;
    // Item edit mode: the single selected item receives the editor events that reach the area.
    bool EditSelectedItem = false;
    OneBasedList<std::shared_ptr<claAlignmentGuide>> AlignmentGuide;
    int32_t DrawHeight = 0;
    int32_t DrawWidth = 0;
    std::unique_ptr<claCode> HtmlCode;
    std::unique_ptr<claCode> HtmlCss;
    bool Edit = false;

    // Palette and inspector of the area.
    void Event_BuildTools(claTools& palette) override;
    void Event_BuildProperties(claProperties& inspector) override;

protected:
    // A page area always agrees to be edited.
    bool Event_EditActivate(int32_t, int32_t) override { return true; }

private:
    // True when that very item (not an equal one) is selected.
    bool IsSelected(const claPageItem* item) const;
    // Ends a press and its drag; the selection, the guide under the pointer and the press and
    // band corners stay.
    void ClearDragVariables();

    // The state of a press and the drag that follows it. Canvas pixels, except the ActionOld
    // lists: the stored page-pixel geometry of each selected item at the press.
    bool ActionDrag = false;
    int32_t ActionStartX = 0;
    int32_t ActionStartY = 0;
    bool ActionResizeLeft = false;
    bool ActionResizeTop = false;
    bool ActionResizeRight = false;
    bool ActionResizeBottom = false;
    bool ActionResizeTopLeft = false;
    bool ActionResizeBottomLeft = false;
    bool ActionResizeTopRight = false;
    bool ActionResizeBottomRight = false;
    OneBasedList<int32_t> ActionOldLeft;
    OneBasedList<int32_t> ActionOldTop;
    OneBasedList<int32_t> ActionOldWidth;
    OneBasedList<int32_t> ActionOldHeight;
    bool ActionSelect = false;
    int32_t ActionSelectX = 0;
    int32_t ActionSelectY = 0;
    // The guide under the pointer, or the one a press on a ruler just made.
    std::shared_ptr<claAlignmentGuide> DragAlignmentGuide;
    // The current drag has moved or resized an item; the release records it.
    bool ActionItemEdited = false;

    // Mouse, keyboard and overlay of the area's items.
protected:
    bool Event_MouseDown(int32_t x, int32_t y) override;
    void Event_MouseDrag(int32_t x, int32_t y) override;
    void Event_MouseUp(int32_t x, int32_t y) override;
    void Event_MouseMove(int32_t x, int32_t y) override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    bool Event_MouseWheel(int32_t x, int32_t y, int32_t deltaX, int32_t deltaY) override;
    bool Event_KeyDown(const QString& key) override;

private:
    // What the press of a guide gesture did, so that its release records only a real change.
    enum class GuideGesture { None, Created, Grabbed };
    // The snap of a move, in page pixels, subtracted from every moved item.
    struct Correction
    {
        int32_t X = 0;
        int32_t Y = 0;
    };

    class EditorHost* Editor() const;
    double Zoom() const;
    // A canvas distance in page pixels at the current zoom.
    int32_t PagePixels(double canvasPixels) const;
    bool GuidesEditable() const;
    bool AnySelectedLocked() const;
    bool PressInEditedItem(int32_t x, int32_t y);
    // Pulls a new guide out of the ruler under the point; false when the point is on no ruler.
    bool PressOnRuler(int32_t x, int32_t y, bool& taken);
    // The resize flag of the handle square under the point, when the single selected item is
    // unlocked; false when none was grabbed.
    bool GrabHandle(int32_t x, int32_t y);
    void PressSelection(int32_t x, int32_t y);
    void SnapshotSelection();
    void DragGuide(int32_t x, int32_t y);
    Correction MoveCorrection(int32_t dx, int32_t dy) const;
    void MoveItem(int32_t index, int32_t dx, int32_t dy, Correction correction);
    void ResizeItem(int32_t index, int32_t dx, int32_t dy);
    bool ResizesAnEdge() const;
    // Ends a guide gesture: a guide released over a ruler is removed. Answers whether the
    // document changed.
    bool ReleaseGuide(int32_t x, int32_t y);
    void SelectInsideBand();
    void Nudge(int32_t dx, int32_t dy);
    bool SnappingOn() const;
    // The distance from pos to the first snap target within reach (an item edge or middle when
    // item is true, a guide position otherwise), 0 for none; the caller subtracts it.
    int32_t GetCorrectionPosX(int32_t pos, bool item) const;
    int32_t GetCorrectionPosY(int32_t pos, bool item) const;
    int32_t GetCorrectionPos(int32_t pos, bool item, bool horizontal) const;
    int32_t CorrectionToItems(int32_t pos, bool horizontal) const;
    int32_t CorrectionToGuides(int32_t pos, bool horizontal) const;
    void DrawSelectionMarks(QPainter& g) const;
    void DrawGuides(QPainter& g, int32_t x, int32_t y, double zoom) const;
    void DrawGuideLabel(QPainter& g, int32_t x, int32_t y, double zoom) const;
    void DrawRubberBand(QPainter& g) const;

    GuideGesture ActionGuide = GuideGesture::None;
    int32_t ActionGuideOldPos = 0;
    // The nudges since the selection last changed are one run for undo.
    quint64 NudgeRun = 0;

    // The template chain from the deepest template to the area itself.
    QList<claPageArea*> ChainFromRoot();
    // The template area the given area names, or nullptr (none, missing, or already walked).
    claPageArea* NextInChain(const claPageArea& area, QList<const claPageArea*>& walked) const;
    PageItemPtr ReadItem(BinaryStream& stream, claItemPrototypes& prototypes);
    PageItemPtr NewPlaceholder(const QString& tag);

    // Item edit mode, Edit and Format commands, context menu and drops from the palette.
    enum class Stacking { ToFront, ToBack, Forward, Backward };
    void Event_ConstructContexualMenu(claContextMenu& base, int32_t x, int32_t y) override;
    bool Event_DoubleClick(int32_t x, int32_t y) override;
    bool Event_DragEnter(const QMimeData* obj, int32_t action) override;
    void Event_DragExit(const QMimeData* obj, int32_t action) override;
    bool Event_DragOver(int32_t x, int32_t y, const QMimeData* obj, int32_t action) override;
    void Event_DropObject(const QMimeData* obj, int32_t action) override;
    bool Event_EditDeactivate(int32_t x, int32_t y) override;
    void Event_EnableMenuItems() override;
    bool Event_MenuEditClear() override;
    bool Event_MenuEditCopy() override;
    bool Event_MenuEditCut() override;
    bool Event_MenuEditPaste() override;
    bool Event_MenuEditDuplicate() override;
    bool Event_MenuEditSelectAll() override;
    bool Event_MenuEditDeselectAll() override;
    bool Event_MenuFormatBringToFront() override;
    bool Event_MenuFormatSendToBack() override;
    bool Event_MenuFormatBringForward() override;
    bool Event_MenuFormatSendBackward() override;
    bool Event_MenuFormatLock() override;
    bool Event_MenuFormatUnlock() override;
    // Removes the selected items, empties the selection and records the change.
    void DeleteSelection();
    // Replaces the clipboard's content by unlocked copies of the selection and their media.
    void CopyToClipboard();
    // Places new copies of the clipboard's items in front and selects them.
    void PasteFromClipBoard();
    // The names of the Edit and Format menu items the selection and the clipboard allow.
    QStringList EnabledCommands() const;
    // In item edit mode the edited item's command; otherwise action, when the menu update
    // pass would enable menuItem. Answers whether the item carried the command out.
    bool RunCommand(bool (claEditorPart::*itemCommand)(), const QString& menuItem, const std::function<void()>& action);
    claPageItem& EditedItem() const;
    void DuplicateSelection();
    void SelectAllItems();
    void Restack(Stacking where);
    void SetLocked(bool locked);
    // An unlocked copy of item bound to the area's project, its media copied from source.
    PageItemPtr CopyIntoProject(claPageItem& item, claMedia& source);
    // The copies in front of every item, and alone selected.
    void PlaceCopies(const QList<PageItemPtr>& copies);
    // The new item a palette drag carries; none for any other drag.
    PageItemPtr DroppedItem(const QMimeData* obj) const;
    void InsertDroppedItem(const PageItemPtr& item, const QSize& size);

    // The pointer during a drag over the area, canvas pixels: the drop's point.
    int32_t DragOverX = 0;
    int32_t DragOverY = 0;
};

using PageAreaPtr = std::shared_ptr<claPageArea>;
