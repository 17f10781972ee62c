#pragma once

#include "model/claDynamicVariables.h"
#include "pages/claAlignmentGuide.h"
#include "pages/claEditorPart.h"
#include "pages/claPageItem.h"
#include "platform/OneBasedList.h"

#include <memory>

class BinaryStream;
class Dictionary;
class claBackground;
class claBorder;
class claCode;
class claCreateWebsite;
class claHtmlFile;
class claMedia;
class claProject;
class QPainter;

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
    // The items' top layers over the content rectangle.
    void UpdateTop(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom);
    // Puts the single selected item into item edit mode when it accepts the point.
    void StartEdit(int32_t x, int32_t y);
    // Empties the item selection and leaves item edit mode; shows nothing until SelectionChanged.
    void DeselectAll();
    // Asks the canvas showing the project to rebuild palette and inspector and to redraw.
    void SelectionChanged();
    // Reads one area record into a freshly constructed area; damage throws LoadError.
    void Load(BinaryStream& stream);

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

    // The template chain from the deepest template to the area itself.
    QList<claPageArea*> ChainFromRoot();
    // The template area the given area names, or nullptr (none, missing, or already walked).
    claPageArea* NextInChain(const claPageArea& area, QList<const claPageArea*>& walked) const;
    PageItemPtr ReadItem(BinaryStream& stream);
    PageItemPtr NewPlaceholder(const QString& tag);
    PageItemPtr KindOfPlaceholder(claPageItem& item) const;
};

using PageAreaPtr = std::shared_ptr<claPageArea>;
