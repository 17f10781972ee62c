#pragma once

#include "model/claDynamicVariables.h"
#include "pages/claEditorPart.h"

#include <QRect>
#include <QVariant>
#include <memory>
#include <optional>

class QPainter;
class claBackground;
class claBorder;
class claCode;
class claCreateWebsite;
class claItemDrawingCache;
class claHtmlFile;
class claMedia;
class claPadding;
class claPropertyEditSection;
class claProject;
class claPropertiesOpen;
class claPropertyEditButton;
class Dictionary;

// The base of every page item kind. An item lives in one page area at Left/Top (pixels from the
// area's content box); Width and Height are its outer size, borders and paddings included.
// Kinds add behaviour only through the item events below; an event a kind leaves alone does
// nothing (IsEditable answers false), except Duplicate, which every kind must provide.
class claPageItem : public claEditorPart
{
public:
    // The key of the item's element id in the built page, read by the inspector too.
    static inline const QString HtmlIdKey = QStringLiteral("HtmlId");
    // The key of the item's lock, read by the page area's editing too.
    static inline const QString LockedKey = QStringLiteral("Locked");

    // Creates a kind: T's object built around the bag, defaults written, Construct raised.
    template <typename T>
    static std::shared_ptr<T> New(claProject* project, DynPtr bag)
    {
        auto item = std::make_shared<T>();
        item->Constructor(project, std::move(bag));
        return item;
    }

    ~claPageItem() override;

    void Constructor(claProject* project, DynPtr bag);
    void CallSetBase(claProject* project);
    // An independent copy for project whose media ids refer to target. earlier, a copy of this
    // item made the same way that is dropped after this one, may give up the parts of it that
    // are still as this item's: an undo step at every key copies only what the key changed.
    // Handed over as its last holder, earlier may give them up without copying them.
    std::shared_ptr<claPageItem> CallDuplicate(claProject* project, claMedia* source, claMedia* target,
                                               std::shared_ptr<claPageItem> earlier = nullptr);
    void CallUseMedia(Dictionary& used);
    void CallLoad() { Event_Load(); }
    void CallSave() { Event_Save(); }
    bool CallIsEditable() { return Event_IsEditable(); }
    // Where an edit of the item's content stands (a text's caret), handed over before an undo or
    // redo puts a restored copy in the item's place; the copy takes it back and answers true.
    QVariant CallGetEditState() const { return Event_GetEditState(); }
    bool CallSetEditState(const QVariant& state) { return Event_SetEditState(state); }
    // Where that edit stood before the change the item is asking an undo step for (for a step of
    // a run, before the run's first change); empty at any other time.
    QVariant CallGetEditStateBeforeStep() const { return Event_GetEditStateBeforeStep(); }
    // Where the edit of the item's content shows on the canvas (a text's caret), in canvas
    // pixels; none when it is not being edited or was not laid out since it changed.
    std::optional<QRect> CallGetCaretBox() const { return Event_GetCaretBox(); }
    // Where the item as last laid out differs from before (the item that an undo or redo put
    // it in place of), in canvas pixels; none when the two are alike.
    std::optional<QRect> CallChangedSince(const claPageItem& before) const { return Event_ChangedSince(before); }
    void CallUpdate(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) { Event_Update(g, x, y, width, height, zoom); }
    void CallUpdateTop(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) { Event_UpdateTop(g, x, y, width, height, zoom); }
    // Makes the outer size hold at least the minimum content size plus borders and paddings;
    // answers whether it raised the size.
    bool CallCalculateMinMax();
    // Writes the item's block into file's body: a div placed at Left/Top inside its area's frame,
    // styled by a class of the page's style store, holding the kind's content and the extra
    // HTML. left and top are the item's place on the whole page, handed on to the kind.
    void CallExport(claHtmlFile& file, claCreateWebsite& website, int32_t left, int32_t top);
    // Claims the ids the kind gives elements of its own on file's page; the page export asks every
    // item before any item claims its own id in CallExport.
    void CallClaimElementIds(claHtmlFile& file, claCreateWebsite& website) { Event_ClaimElementIds(file, website); }
    // The inspector of the single selected item outside item edit mode: the common section,
    // then the kind's sections; a locked item shows only the locked message.
    void CallBuildPropertiesSelected(claProperties& inspector);
    // Draws the border into the outer rectangle and the background inside the drawn border.
    void UpdateBackground(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom);
    // Lays the item out at zoom with (x, y) as its area's content corner: a size below the
    // kind's minimum is raised, then the Draw rectangles are set.
    void Place(int32_t x, int32_t y, double zoom);
    // Draws the item laid out at its Draw rectangles: border, background and content. A kind
    // whose drawing comes from the model alone is shown from its last drawing while that holds;
    // an edited item is always drawn anew.
    void Draw(QPainter& g, double zoom, bool selected, bool edited);
    // Whether the last drawing found the content larger than the box: the next layout fits it.
    bool OutgrowsItsBox() const { return mOutgrown; }
    // Whether the last placing raised the size: what was laid out around the item before it
    // still has the old one.
    bool GrewWhenPlaced() const { return mGrewWhenPlaced; }

    claDynamicVariables& Bag() const;
    // The outer rectangle of the last layout, in canvas pixels.
    QRect DrawnBox() const { return QRect(DrawX, DrawY, DrawWidth, DrawHeight); }

    DynPtr Dyn;
    claProject* Base = nullptr;
    int32_t DrawY = 0;
    int32_t DrawX = 0;
    int32_t DrawContentY = 0;
    int32_t DrawContentX = 0;
    int32_t DrawContentWidth = 0;
    int32_t DrawContentHeight = 0;
    std::unique_ptr<claBackground> Background;
    std::unique_ptr<claBorder> Border;
    int32_t DrawWidth = 0;
    int32_t DrawHeight = 0;
    int32_t MinWidth = 1;
    int32_t MinHeight = 1;
    std::unique_ptr<claPadding> Padding;
    QString Type;
    std::unique_ptr<claCode> HtmlCode;
    std::unique_ptr<claCode> HtmlCss;
    // The open sections of the selected item's inspector; the kind's first section at first.
    std::shared_ptr<claPropertiesOpen> PropertiesOpen;
    // The edit-content button of the current inspector build of an editable item; the kind
    // places it among its rows when it offers it.
    std::shared_ptr<claPropertyEditButton> EditStartButton;
    // Whether the kind draws from its model values, size and zoom alone (never from files,
    // the clock or the pointer), so the canvas may show a kept picture of its drawing.
    bool DrawingFromModel = false;

protected:
    claPageItem();

    // The item events.
    virtual void Event_Construct() {}
    virtual std::shared_ptr<claPageItem> Event_Duplicate(claProject*, claMedia*, claMedia*) { return nullptr; }
    // A copy that takes over what it can of earlier; kinds with nothing to take over copy anew.
    virtual std::shared_ptr<claPageItem> Event_DuplicateOver(std::shared_ptr<claPageItem> /*earlier*/,
                                                             claProject* project, claMedia* source, claMedia* target)
    {
        return Event_Duplicate(project, source, target);
    }
    virtual void Event_Export(claHtmlFile&, claCreateWebsite&, int32_t /*width*/, int32_t /*height*/, int32_t /*left*/, int32_t /*top*/) {}
    virtual void Event_ClaimElementIds(claHtmlFile&, claCreateWebsite&) {}
    virtual void Event_BuildPropertiesSelected(claProperties&) {}
    virtual void Event_UseMedia(Dictionary&) {}
    virtual void Event_SetBase(claProject*) {}
    virtual void Event_Load() {}
    virtual void Event_Save() {}
    virtual void Event_UpdateTop(QPainter&, int32_t, int32_t, int32_t, int32_t, double) {}
    virtual void Event_Update(QPainter&, int32_t, int32_t, int32_t, int32_t, double) {}
    virtual bool Event_IsEditable() { return false; }
    virtual QVariant Event_GetEditState() const { return {}; }
    virtual bool Event_SetEditState(const QVariant&) { return false; }
    virtual QVariant Event_GetEditStateBeforeStep() const { return {}; }
    virtual std::optional<QRect> Event_GetCaretBox() const { return std::nullopt; }
    // The item's box when its kind or any of its values differ.
    virtual std::optional<QRect> Event_ChangedSince(const claPageItem& before) const;
    // The item event BuildProperties; the editor event of that name is the base's own.
    virtual void Event_BuildItemProperties(claProperties&) {}
    virtual void Event_CalculateMinMax() {}

    // The inspector in item edit mode: only the kind's rows, with the first section open.
    void Event_BuildProperties(claProperties& inspector) final;

private:
    // The id attribute of the item's block; none for an id the page cannot take, which the
    // page's file reports when it is written.
    QString IdAttribute(claHtmlFile& file) const;
    void AppendCommonRows(claPropertyEditSection& section);
    // The ids of the other items on the page (or template area) that holds this one; ids of
    // template areas shown with the page are checked by the build.
    QStringList IdsBesideThis() const;
    void DrawDirectly(QPainter& g, double zoom);
    claItemDrawingCache& KeptDrawing();

    std::unique_ptr<claItemDrawingCache> mDrawing;
    // What the last drawing found: the content larger than the box.
    bool mOutgrown = false;
    bool mGrewWhenPlaced = false;
};

using PageItemPtr = std::shared_ptr<claPageItem>;
