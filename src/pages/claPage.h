#pragma once

#include "model/claDynamicVariables.h"
#include "pages/claEditorPart.h"
#include "pages/claPageArea.h"
#include "platform/OneBasedList.h"

#include <QList>
#include <memory>

class BinaryStream;
class Dictionary;
class claBackground;
class claCode;
class claItemPrototypes;
class claMedia;
class claMetaTags;
class claProject;
class claPropertiesOpen;
class claPropertyEditSection;
class EditorHost;
class QPainter;

// One page of the website or one template page. Its areas stand in area lines: side by side
// while their widths fit the page width, line under line, each line as high as its tallest area.
class claPage : public claEditorPart
{
public:
    // Keys of the page's bag that the build, the links and the project read too.
    static inline const QString ParentKey = QStringLiteral("Parent");
    static inline const QString AliasKey = QStringLiteral("Alias");
    static inline const QString HasSubPagesKey = QStringLiteral("HasSubPages");
    static inline const QString HasNewsFeedKey = QStringLiteral("HasNewsFeed");
    static inline const QString FeedDescriptionKey = QStringLiteral("FeedDescription");
    static inline const QString TitleKey = QStringLiteral("Title");
    static inline const QString HasMenuTitleKey = QStringLiteral("HasMenuTitle");
    static inline const QString MenuTitleKey = QStringLiteral("MenuTitle");
    static inline const QString AlignmentKey = QStringLiteral("Alignment");
    static inline const QString TemplatePageKey = QStringLiteral("TemplatePage");
    // The height of a page area dropped from the palette whose drag carries no size.
    static constexpr int32_t NewAreaHeight = 600;
    // The canvas's ruler width, above and left of everything the page draws.
    static constexpr int32_t RulerWidth = 17;

    // Where one area is placed by the layout walk, in the caller's units.
    struct AreaPlacement
    {
        int32_t X = 0;
        int32_t Y = 0;
        int32_t Width = 0;
        int32_t Height = 0;
        bool operator==(const AreaPlacement&) const = default;
    };

    claPage(claProject* project, DynPtr bag, int32_t id, int32_t parent, const QString& name);
    ~claPage() override;

    void SetBase(claProject* project);
    void ChangeSelection(int32_t index);
    void StartEdit();
    void StopEdit();
    // Writes the page record; an alias reference that still resolves is refreshed first.
    void Save(BinaryStream& stream);
    // Reads a page record into a freshly constructed page, its items starting from the bags of
    // prototypes; damage throws LoadError.
    void Load(BinaryStream& stream, claItemPrototypes& prototypes);
    void UseMedia(Dictionary& used);
    std::shared_ptr<claPage> Duplicate(claProject* project, int32_t parent, claMedia* source, claMedia* target,
                                       int32_t id, const QString& name);

    // The page whose geometry and background this page uses: its template page, or itself.
    claPage& GeometryPage();
    // One area line from area start: its indent x and height, in page units. width is the page
    // width as the caller measures it (page Width times zoom).
    void CalculateAreaLine(int32_t start, int32_t width, int32_t& x, int32_t& height, int32_t alignment,
                           double zoom);
    // The area-line walk shared by the editor (canvas pixels) and the build (page units, zoom 1):
    // each area's outer rectangle, from the page's content corner (x, y) and width.
    QList<AreaPlacement> LayoutAreas(int32_t x, int32_t y, int32_t width, int32_t alignment, double zoom);
    // Lays the areas out as the next drawing will and records their rectangles, without drawing:
    // x, y and width are the page's content box in canvas pixels.
    void Layout(int32_t x, int32_t y, int32_t width, int32_t alignment, double zoom);
    // Whether an item of an area outgrew its box in its last drawing, or grew when last placed.
    bool HasOutgrownItem() const;
    // Lays the areas out and draws each one's border, background and items.
    void Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t alignment, double zoom);
    // The page-level overlay: shading outside the content (or the edited area), the selected
    // area's frame and the insertion bar of an area drag; rulerX/rulerY get the ruler origin.
    void UpdateTop(QPainter& g, int32_t& rulerX, int32_t& rulerY, double zoom);
    // The start page or a page below it; the others are template pages.
    bool IsPageOfTree() const;
    bool IsAlias() const;
    // Whether the page is an entry of a menu of folderId's sub-pages: it has a menu title and is
    // one of them, or with showBaseEntry the folder page itself.
    bool IsMenuEntryOf(int32_t folderId, bool showBaseEntry) const;
    // The total height of the area lines in page units.
    int32_t GetPageHeight();
    // The 1-based index of the area whose last drawn rectangle holds the point strictly inside; 0 for none.
    int32_t GetPageAreaOfPosition(int32_t x, int32_t y) const;

    claDynamicVariables& Bag() const;
    int32_t Id() const;

    DynPtr Dyn;
    claProject* Base = nullptr;
    OneBasedList<PageAreaPtr> Area;
    std::unique_ptr<claBackground> Background;
    int32_t SelectedArea = 0;
    bool EditSeletedArea = false;
    int32_t DrawContentHeight = 0;
    int32_t DrawContentWidth = 0;
    int32_t DrawContentX = 0;
    int32_t DrawContentY = 0;
    std::unique_ptr<claCode> HtmlHeader;
    std::unique_ptr<claCode> HtmlBody;
    std::unique_ptr<claCode> HtmlCss;
    std::unique_ptr<claMetaTags> MetaTags;

protected:
    void Event_ConstructContexualMenu(claContextMenu& base, int32_t x, int32_t y) override;
    bool Event_DoubleClick(int32_t x, int32_t y) override;
    bool Event_DragEnter(const QMimeData* obj, int32_t action) override;
    void Event_DragExit(const QMimeData* obj, int32_t action) override;
    bool Event_DragOver(int32_t x, int32_t y, const QMimeData* obj, int32_t action) override;
    void Event_DropObject(const QMimeData* obj, int32_t action) override;
    bool Event_KeyDown(const QString& key) override;
    bool Event_MouseDown(int32_t x, int32_t y) override;
    void Event_MouseDrag(int32_t x, int32_t y) override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    void Event_MouseMove(int32_t x, int32_t y) override;
    void Event_MouseUp(int32_t x, int32_t y) override;
    void Event_EnableMenuItems() override;
    bool Event_MenuEditSelectAll() override;
    bool Event_MenuEditCut() override;
    bool Event_MenuEditCopy() override;
    bool Event_MenuEditClear() override;
    bool Event_MenuEditPaste() override;
    bool Event_MenuEditDuplicate() override;
    bool Event_MenuEditDeselectAll() override;
    bool Event_MenuFormatBringForward() override;
    bool Event_MenuFormatBringToFront() override;
    bool Event_MenuFormatSendBackward() override;
    bool Event_MenuFormatSendToBack() override;
    bool Event_MenuFormatUnlock() override;
    bool Event_MenuFormatLock() override;
    bool Event_MouseWheel(int32_t x, int32_t y, int32_t deltaX, int32_t deltaY) override;
    void Event_BuildProperties(claProperties& inspector) override;
    void Event_BuildTools(claTools& palette) override;

private:
    void RefreshAlias();
    claPageArea* SelectedPageArea() const;
    // The areas' rectangles and the content height, without their items.
    void PlaceAreas(int32_t x, int32_t y, int32_t width, int32_t alignment, double zoom);
    // The selected area while the page is in area edit mode; none otherwise.
    claPageArea* EditedArea() const;
    EditorHost* Editor() const;
    // A menu command: handed to the edited area, unhandled outside area edit mode.
    bool ForwardCommand(bool (claEditorPart::*command)());
    void ReportChange() const;
    void SetCursorAt(int32_t x, int32_t y) const;
    void InsertDroppedArea(const QMimeData* obj);
    void BuildPageSection(claProperties& inspector);
    void AddLayoutRows(claPropertyEditSection& section, bool afterTreeRows);
    void BuildFeedSection(claProperties& inspector);

    int32_t DragArea = 0;
    int32_t PreviousDrag = 0;
    std::shared_ptr<claPropertiesOpen> PropertiesOpen;
};

using PagePtr = std::shared_ptr<claPage>;
