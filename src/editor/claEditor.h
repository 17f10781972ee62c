#pragma once

#include "editor/ItemEditStep.h"
#include "items/text/TextEditingHost.h"
#include "pages/EditorHost.h"
#include "pages/claContextMenu.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "services/ui/claDoubleClickCanvas.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QVariant>
#include <limits>
#include <optional>
#include <utility>

class QMenu;
class QMimeData;
class claProject;
class claPropertiesEdit;
class claTools;

// The editing canvas of a document window. It shows one page, template page or template area
// (or nothing) with rulers, at the zoom Scal, lays it out and draws it with its selection marks,
// and forwards every mouse, key, wheel, drag and menu event to what it shows. Positions are
// canvas pixels: stored measures times Scal, right of and below the 17-pixel rulers, less the
// scroll offsets. The window listens to its signals.
class claEditor : public claDoubleClickCanvas, public EditorHost, public TextEditingHost
{
    Q_OBJECT

public:
    static constexpr int32_t RulerWidth = claPage::RulerWidth;
    // Ruler ticks stand every 10 page pixels.
    static constexpr int32_t TickSpacing = 10;
    static constexpr QRgb TickColor = 0x9D9D9D;
    static constexpr QRgb LabelBeforeOriginColor = 0xFF0000;
    static constexpr QRgb SelectionGrey = 0x969696;
    // The shading of selection styles 2 and 4: black at the opacity of a grey-150 mask.
    static inline const QColor Shade = QColor(0, 0, 0, 255 - 150);
    static constexpr int32_t HandleSize = claPageArea::HandleSize;
    // The columns and rows along the right and bottom edges that the focus frame takes.
    static constexpr int32_t FocusFrameMargin = 2;

    explicit claEditor(QWidget* parent = nullptr);

    PagePtr Page;
    PageAreaPtr Area;
    int32_t ScrollX = 0;
    int32_t ScrollY = 0;
    double Scal = 1.0;
    int32_t RulerOffsetX = 0;
    int32_t RulerOffsetY = 0;
    claPropertiesEdit* Properties = nullptr;
    // The tool palette of the same window.
    claTools* Tools = nullptr;
    claProject* Project = nullptr;

    static constexpr double MinZoom = 0.25;
    static constexpr double MaxZoom = 5.0;

    // The window's project, which reaches the canvas back through its Editor.
    void SetProject(claProject* project);
    // The zoom pop-up's choice, kept within 25 % and 500 %; redraws at once.
    void SetZoom(double scale);
    // Whether a page, template page or template area is shown (an inspector change of it is a page change).
    bool IsShowing() const;

    // Paints the whole canvas: the view of what is shown, then the rulers.
    void Update(QPainter& g, double scale);
    // The layout of what is shown as the next painting will make it, without painting, so hit
    // tests between paintings never read an old geometry.
    void Layout();
    void SetItem(const PagePtr& page, const PageAreaPtr& area);

    // What is being edited on the shown page or template area: the area in edit mode, its
    // selected items (place and kind) and, in item edit mode, where the edited item's edit stands.
    struct Editing
    {
        bool TemplateArea = false;
        int32_t ShownId = 0;
        int32_t AreaId = 0;
        QList<std::pair<int32_t, QString>> Selected;
        bool ItemEdit = false;
        QVariant ItemEditState;
        // The edited item goes on at state when step edited that same item.
        void FollowStep(const ItemEditStep& step, const QVariant& state);
    };
    Editing EditingNow() const;
    // The item being edited in place, for the undo step it asks for: where its edit stood before
    // the change and where it stands now; none when no item is edited or it keeps no such places.
    std::optional<ItemEditStep> ItemEditStepNow() const;
    // Carries editing over to the copy of the same page or template area that an undo or redo
    // shows: the area stays in edit mode and items of the same kind at the same places stay
    // selected and edited. An area the copy no longer has ends it.
    void ResumeEditing(const Editing& editing);
    // What is shown and where the view stands, kept over an undo or redo.
    struct Showing
    {
        PagePtr Page;
        PageAreaPtr Area;
        int32_t ScrollX = 0;
        int32_t ScrollY = 0;
    };
    Showing ShowingNow() const;
    // After an undo or redo that shows again what before showed (a restored copy of it): the
    // view stays where it was unless what the step changed lies outside it, and then moves only
    // as far as it takes to show it.
    void KeepView(const Showing& before);
    // Moves the view as little as it takes to show the caret of the text being edited.
    void KeepCaretInView();
    void Scroll(int32_t x, int32_t y);
    void DrawSelection(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t style) override;
    void UpdateSelection() override;
    // Lays out at once and repaints soon.
    void Refresh() override;
    // Repaints now the caret of the item being edited, or soon that item where it cannot tell its
    // caret, in view, and lays nothing out: a blink changes no line.
    void RefreshCaret(bool caretShown) override;
    // The paints of the canvas that painted what it shows, not a kept picture of the caret's box.
    quint64 WholePaints() const { return mWholePaints; }
    int32_t CanvasHeight() const override;
    void SetMouseCursor(Qt::CursorShape shape) override;
    void UpdatePagesList() override;
    double Zoom() const override { return Scal; }
    int32_t CanvasWidth() const override;
    Qt::KeyboardModifiers KeyboardModifiers() const override;
    void RefreshProperties() override;

    // TextEditingHost
    void SetTextCursor(bool textCursor) override;
    void SetLockUndo(bool locked) override;
    std::shared_ptr<claPage> ShownPage() const override { return Page; }
    void Beep() override;
    void EnableMenuItem(const QString& name) override;
    void UpdateSelectionBetween(int32_t top, int32_t bottom) override;
    void RefreshBetween(int32_t top, int32_t bottom) override;
    int32_t ViewHeight() const override;

    // Who takes input: the shown page unless it is an alias page, else the shown template area.
    claEditorPart* Receiver() const;
    // Who takes menu commands: the shown page (alias or not), else the shown template area.
    claEditorPart* CommandReceiver() const;

    // The canvas's Edit and Format commands; each answers whether the part carried it out.
    bool EditSelectAll_Action();
    bool EditClear_Action();
    bool EditCut_Action();
    bool EditCopy_Action();
    bool EditDuplicate_Action();
    bool EditPaste_Action();
    bool EditDeselectAll_Action();
    bool FormatBringForward_Action();
    bool FormatSendBackward_Action();
    bool FormatSendToBack_Action();
    bool FormatBringToFront_Action();
    bool FormatLock_Action();
    bool FormatUnlock_Action();
    // The menu update pass while the canvas has the focus.
    void EnableMenuItems();
    // Fills the contextual menu for a click at x, y; false when no menu is to be shown.
    bool ConstructContextualMenu(QMenu& base, int32_t x, int32_t y);

    // The input entries the framework's events come through, in canvas pixels.
    bool Event_MouseDown(int32_t x, int32_t y, bool contextual);
    void Event_MouseDrag(int32_t x, int32_t y);
    void Event_MouseMove(int32_t x, int32_t y);
    bool Event_MouseWheel(int32_t x, int32_t y, int32_t deltaX, int32_t deltaY);
    bool Event_KeyDown(const QString& key);
    // Drags of the private types, and only those started in this process, reach the part; the
    // answer is whether the drag is accepted (a part answers true to refuse it).
    bool Event_DragEnter(const QMimeData* data, bool fromThisProcess, int32_t action);
    bool Event_DragOver(int32_t x, int32_t y, const QMimeData* data, bool fromThisProcess, int32_t action);
    void Event_DragExit(int32_t action);
    void Event_DropObject(const QMimeData* data, bool fromThisProcess, int32_t action);

    // The key text a key event stands for: its typed character (the key's own character when
    // Ctrl is held), or the control character of Backspace, Escape, Delete, Return, the arrow
    // keys, Home, End, Page Up and Page Down.
    static QString KeyText(const QKeyEvent& event);

signals:
    void ItemChanged(claPage* page, claPageArea* area);
    void Open();
    void SetScrollMaximum(int32_t horizontal, int32_t vertical);
    // Asks for the view to be scrolled to x, y; the window's scroll bars keep them in range and
    // scroll the canvas.
    void ScrollTo(int32_t x, int32_t y);
    void MouseWheel(int32_t x, int32_t y, int32_t deltaX, int32_t deltaY);
    void SetUndoStep();
    void SetSaveChanges();
    // A page row asks for the page list to be rebuilt, keeping its selection.
    void PagesListChanged();
    // A text edited in place asks that inspector changes record no undo step until it ends.
    void LockUndo(bool locked);
    // The contextual menu is complete but for the Help menu's internet folder and help item.
    void AppendHelpEntries(QMenu* menu);

protected:
    void Event_SetUndoStep() override;
    void Event_SetSaveChanges() override;
    void Event_SetUndoStepOfRun(quint64 run, claPageItem* changed) override;
    bool Event_DoubleClick(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::unique_ptr<claContextMenu> mPartEntries;
    enum class View { Page, TemplateArea, Empty };

    View ShownView() const;
    // Whether everything the canvas shows below and right of the rulers moves with a scroll.
    bool MovesWithScroll() const;
    bool Command(bool (claEditorPart::*command)());
    // A command that may change the text being edited: its caret stays in view.
    bool TextCommand(bool (claEditorPart::*command)());
    // The area whose items are being edited, and the item whose content is; null for none.
    claPageArea* EditedArea() const;
    claPageItem* EditedItem() const;
    // The part of the canvas that shows the page, between the rulers and the focus frame.
    QRect ViewRect() const;
    // Moves the view as little as it takes to show rect (canvas pixels): all of it, or when it is
    // larger than the view and none of it shows, as much as the view holds.
    void ScrollToShow(const QRect& rect);
    // Lays out what is shown as a painting does, the texts' lines included, without painting
    // the canvas.
    void LayoutAsPainted();
    // Whether the last painting found an item's content larger than its box, which only the
    // next layout fits: a menu of a folder that gained pages, a text first drawn.
    bool ShownItemOutgrewItsBox() const;
    // Where what is shown differs from before, the same page or template area before an undo or
    // redo: the items that differ and the areas whose own values do, in canvas pixels.
    std::optional<QRect> ChangedSince(const Showing& before) const;
    // The geometry of the shown page, drawing its areas into g when given, and the ruler origin
    // and scroll range that follow from it.
    void PlacePage(claPage& layoutPage, QPainter* g);
    void PlaceTemplateArea();
    void PaintPage(QPainter& g, claPage& layoutPage);
    void PaintTemplateArea(QPainter& g);
    void PaintEmpty(QPainter& g);
    void ReportScrollMaximum(int32_t horizontal, int32_t vertical);
    // The columns a refreshed band of rows takes: the edited item's, or all but the left ruler.
    std::pair<int32_t, int32_t> BandColumns(bool withinEditedItem) const;
    // The part of the canvas a paint event asked for; the whole canvas outside one.
    QRect PaintedPart() const;
    // What box shows with the caret in that state, painted whole when not kept.
    const QImage& CaretPicture(const QRect& box, bool caretShown);
    void DrawRulers(QPainter& g);
    void DrawRulerTicks(QPainter& g, bool horizontal);
    void DrawTick(QPainter& g, bool horizontal, int32_t at, int32_t index, bool beforeOrigin);
    void DrawSelectionEdge(QPainter& g, int32_t x, int32_t y, bool flag);
    void DrawHandles(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, bool locked);

    // The canvas rows above and from which the next refresh may keep what is painted; 0 and
    // the largest row for none.
    int32_t mUnchangedAbove = 0;
    int32_t mUnchangedFrom = std::numeric_limits<int32_t>::max();
    // The part of the canvas being painted; null outside a paint event.
    QRect mPainted;
    // What the caret's box shows with the caret hidden and shown, each made by a whole paint of
    // the box when first needed: a blink shows one of them while nothing else painted since.
    struct CaretPictures
    {
        QRect Box;
        quint64 Paints = 0;
        QImage Shown[2];
    };
    CaretPictures mCaretPictures;
    quint64 mWholePaints = 0;
    // Set while a blink repaints the caret's box from its picture.
    const QImage* mBlinkPicture = nullptr;
    // A layout and painting are asked for after this one, to fit what outgrew its box.
    bool mFitAsked = false;
    bool ScrollLock = false;
    bool Opened = false;
    bool PressTaken = false;
};
