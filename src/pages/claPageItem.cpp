/*
 * Holds what page items of every kind share: default values, minimum sizes, layout, drawing,
 * copying, export as a positioned div and the common inspector rows. The Call functions do the
 * shared work and raise the kind's Event functions along the way. Constructor has to run first,
 * because it sets the bag and creates the parts that the other functions use without a check.
 * Place has to come before Draw: it raises sizes that are too small and sets the Draw rectangles,
 * from which Draw then works.
 */
#include "pages/claPageItem.h"

#include "build/claCreateWebsite.h"
#include "build/claElementIds.h"
#include "build/claHtmlFile.h"
#include "build/claStylesheets.h"
#include "build/claTextFile.h"
#include "model/EndOfLine.h"
#include "model/claBackground.h"
#include "model/claBorder.h"
#include "model/claCode.h"
#include "model/claPadding.h"
#include "platform/DictionaryChanges.h"
#include "platform/NilObjectException.h"
#include "platform/NumberUtils.h"
#include "services/Multilingual.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertiesOpen.h"
#include "inspector/claPropertyEditButton.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditText.h"
#include "inspector/claPropertyEditTextHtmlId.h"
#include "inspector/claPropertyMessage.h"
#include "model/claProject.h"
#include "pages/claItemContentZoom.h"
#include "pages/claItemDrawingCache.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"

#include <QColor>

// Constructor and destructor are defined here because the header only forward-declares the classes
// behind its unique_ptr members, and destroying those needs the complete types.
claPageItem::claPageItem() = default;

claPageItem::~claPageItem() = default;

claDynamicVariables& claPageItem::Bag() const
{
    return Checked(Dyn);
}

void claPageItem::Constructor(claProject* project, DynPtr bag)
{
    Base = project;
    // bag is moved from here, so everything below has to use Dyn. The parts share that pointer,
    // which is why values such as PaddingLeft can be read straight from the item's bag.
    Dyn = std::move(bag);
    Bag().SetDefault(LeftKey, 0);
    Bag().SetDefault(TopKey, 0);
    Bag().SetDefault(HeightKey, 0);
    Bag().SetDefault(WidthKey, 0);
    Bag().SetDefault(LockedKey, false);
    HtmlCode = std::make_unique<claCode>(Dyn, QStringLiteral("HtmlCode"), project, QStringLiteral("ItemPropertyAddHtmlCode"));
    HtmlCss = std::make_unique<claCode>(Dyn, QStringLiteral("HtmlCss"), project, QStringLiteral("ItemPropertyAddStylesheets"));
    Bag().SetDefault(HtmlIdKey, QString());
    Padding = std::make_unique<claPadding>(Dyn, QString(), project, true);
    Background = std::make_unique<claBackground>(Dyn, QString(), project, false, QColor(255, 255, 255), true);
    Border = std::make_unique<claBorder>(Dyn, QString(), project, 0, 0, 0, 0, true);
    MinWidth = 1;
    MinHeight = 1;
    // CallBuildPropertiesSelected puts the common section first, so 2 is the kind's first section.
    PropertiesOpen = std::make_shared<claPropertiesOpen>(2);
    // Comes last so that a kind finds the defaults and parts in place. Raised here and not in the
    // C++ constructor, where a virtual call would not reach the kind's override.
    Event_Construct();
}

void claPageItem::CallSetBase(claProject* project)
{
    Base = project;
    // The parts were each given the project in Constructor, so changing Base alone would not reach
    // them.
    Background->CallSetBase(project);
    Border->CallSetBase(project);
    Padding->CallSetBase(project);
    HtmlCode->CallSetBase(project);
    HtmlCss->CallSetBase(project);
    Event_SetBase(project);
}

PageItemPtr claPageItem::CallDuplicate(claProject* project, claMedia* source, claMedia* target, PageItemPtr earlier)
{
    PageItemPtr copy =
        earlier ? Event_DuplicateOver(std::move(earlier), project, source, target) : Event_Duplicate(project, source, target);
    // The base Event_Duplicate answers null, so a kind that does not override it ends here, before
    // copy is used.
    if (!copy)
        throw NilObjectException("page item kind cannot be duplicated");
    Background->Duplicate(copy->Bag(), source, target);
    return copy;
}

void claPageItem::CallUseMedia(Dictionary& used)
{
    HtmlCode->CallUseMedia(used);
    HtmlCss->CallUseMedia(used);
    Background->CallUseMedia(used);
    Event_UseMedia(used);
}

bool claPageItem::CallCalculateMinMax()
{
    // The kind goes first because it may change MinWidth and MinHeight, which the sums below read.
    // With borders of 2, paddings of 5 and MinWidth 1, the least width is 2 + 1 + 5 + 5 + 2 = 15:
    // a Width of 10 becomes 15, one of 20 stays. Sizes are only raised, never reduced, and a size
    // that fits is not written.
    Event_CalculateMinMax();
    const auto value = [this](const QString& key) { return Bag().IntegerValue(key); };
    // Literal keys: this runs for every item at every painting.
    const int32_t minWidth = value(QStringLiteral("BorderLeftWidth")) + MinWidth + value(QStringLiteral("PaddingLeft"))
        + value(QStringLiteral("PaddingRight")) + value(QStringLiteral("BorderRightWidth"));
    const bool wider = value(WidthKey) < minWidth;
    if (wider)
        Bag().SetValue(WidthKey, minWidth);
    const int32_t minHeight = value(QStringLiteral("BorderTopWidth")) + MinHeight + value(QStringLiteral("PaddingTop"))
        + value(QStringLiteral("PaddingBottom")) + value(QStringLiteral("BorderBottomWidth"));
    const bool taller = value(HeightKey) < minHeight;
    if (taller)
        Bag().SetValue(HeightKey, minHeight);
    return wider || taller;
}

void claPageItem::UpdateBackground(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom)
{
    Border->Update(g, x, y, width, height, zoom);
    // The background takes the widths at this zoom from Border itself. With a width of 100 and
    // scaled sides of 2 and 3, it starts at x + 2 and is 95 wide.
    const int32_t l = Border->ScaledWidth(claBorder::LeftSide, zoom);
    const int32_t r = Border->ScaledWidth(claBorder::RightSide, zoom);
    const int32_t t = Border->ScaledWidth(claBorder::TopSide, zoom);
    const int32_t b = Border->ScaledWidth(claBorder::BottomSide, zoom);
    Background->Update(g, x + l, y + t, width - l - r, height - t - b, zoom, 0, 0);
}

void claPageItem::Place(int32_t x, int32_t y, double zoom)
{
    // Lists what the layout depends on. The minimum sizes are included because they are members,
    // not bag values.
    const claItemDrawingCache::Placement placement{x, y, zoom, MinWidth, MinHeight, DictionaryChanges::Count()};
    // Reset before the early return, so a placing that is skipped does not repeat the growth
    // reported by an earlier one.
    mGrewWhenPlaced = false;
    if (DrawingFromModel && mDrawing && mDrawing->IsPlacedAs(placement))
        return;
    // Has to precede the rectangles, which are computed from the Width and Height it may raise.
    mGrewWhenPlaced = CallCalculateMinMax();
    // Each border width and padding is scaled and converted on its own, as the item draws them.
    const auto scaled = [this, zoom](const QString& key) { return DoubleToInt32(Bag().IntegerValue(key) * zoom); };
    // x and y are canvas pixels already, so only the item's own offset is scaled: x 10, Left 20
    // and zoom 1.5 give 40.
    DrawX = DoubleToInt32(x + Bag().IntegerValue(LeftKey) * zoom);
    DrawY = DoubleToInt32(y + Bag().IntegerValue(TopKey) * zoom);
    DrawWidth = scaled(WidthKey);
    DrawHeight = scaled(HeightKey);
    const int32_t bl = scaled(QStringLiteral("BorderLeftWidth"));
    const int32_t bt = scaled(QStringLiteral("BorderTopWidth"));
    const int32_t br = scaled(QStringLiteral("BorderRightWidth"));
    const int32_t bb = scaled(QStringLiteral("BorderBottomWidth"));
    const int32_t pl = scaled(QStringLiteral("PaddingLeft"));
    const int32_t pt = scaled(QStringLiteral("PaddingTop"));
    const int32_t pr = scaled(QStringLiteral("PaddingRight"));
    const int32_t pb = scaled(QStringLiteral("PaddingBottom"));
    // Borders and paddings are taken off the outer box after scaling. A DrawWidth of 100 with
    // borders of 2 and paddings of 5 leaves content starting 7 in and 86 wide.
    DrawContentX = DrawX + bl + pl;
    DrawContentY = DrawY + bt + pt;
    DrawContentWidth = DrawWidth - bl - pl - pr - br;
    DrawContentHeight = DrawHeight - bt - pt - pb - bb;
    // This placement holds the minimum sizes and change count from before CallCalculateMinMax ran,
    // not those it may have left behind.
    if (DrawingFromModel)
        KeptDrawing().SetPlacement(placement);
}

claItemDrawingCache& claPageItem::KeptDrawing()
{
    if (!mDrawing)
        mDrawing = std::make_unique<claItemDrawingCache>();
    return *mDrawing;
}

void claPageItem::DrawDirectly(QPainter& g, double zoom)
{
    // The background is painted first so that the content lies on top of it.
    UpdateBackground(g, DrawX, DrawY, DrawWidth, DrawHeight, zoom);
    claItemContentZoom::Draw(g, *this, zoom);
    // Told now, while the sizes are at hand: the canvas asks every item after each painting.
    mOutgrown = MinWidth > claItemContentZoom::ContentWidth(*this) || MinHeight > claItemContentZoom::ContentHeight(*this);
}

void claPageItem::Draw(QPainter& g, double zoom, bool selected, bool edited)
{
    if (!DrawingFromModel || edited) {
        // Drops the remembered placement along with the picture, so the next Place computes the
        // rectangles again instead of returning early.
        mDrawing.reset();
        DrawDirectly(g, zoom);
        return;
    }
    // A pixel around the rectangle takes the smoothing of borders and letters at its edges.
    const QRect rect = DrawnBox().adjusted(-1, -1, 1, 1);
    const QRect content(DrawContentX, DrawContentY, DrawContentWidth, DrawContentHeight);
    KeptDrawing().Draw(g, {rect, content, zoom, selected}, [this, zoom](QPainter& p) {
        DrawDirectly(p, zoom);
        // Content larger than its box spills over until the next layout makes the box fit.
        return !OutgrowsItsBox();
    });
}

std::optional<QRect> claPageItem::Event_ChangedSince(const claPageItem& before) const
{
    // Left and Top are bag entries, so a mere move counts as a change. The box returned is this
    // item's alone; the place where before stood is not included.
    if (Type == before.Type && Bag().SameEntries(before.Bag()))
        return std::nullopt;
    return DrawnBox();
}

QString claPageItem::IdAttribute(claHtmlFile& file) const
{
    // ClaimForItem registers the id on the page as well as testing it, so this belongs to a single
    // export of the item. An empty id is never claimed.
    const QString id = Bag().StringValue(HtmlIdKey);
    // A refused id is left out, and the page reports why when it is written: a bad id would
    // make the page invalid or send links and scripts to another element.
    if (id.isEmpty() || !file.ElementIds.ClaimForItem(id))
        return QString();
    return QStringLiteral(" id=\"") + id + QLatin1Char('"');
}

void claPageItem::CallExport(claHtmlFile& file, claCreateWebsite& website, int32_t left, int32_t top)
{
    const auto value = [this](const QString& key) { return Bag().IntegerValue(key); };
    const auto line = [](const QString& text) { return text + EndOfLine(); };
    // CSS adds paddings and borders outside width and height by default, so the content size is
    // written here, not the item's outer size.
    const int32_t width = claItemContentZoom::ContentWidth(*this);
    const int32_t height = claItemContentZoom::ContentHeight(*this);
    QString css = line(QStringLiteral("position:absolute;"))
        + line(QStringLiteral("left:%1px;").arg(value(LeftKey))) + line(QStringLiteral("top:%1px;").arg(value(TopKey)))
        + line(QStringLiteral("width:%1px;").arg(width)) + line(QStringLiteral("height:%1px;").arg(height))
        + line(QStringLiteral("margin:0px;")) + Padding->Export() + Background->Export(file, website)
        + Border->Export();
    // Added last because, in CSS, a later declaration of the same property overrides an earlier
    // one in the rule.
    const QString extraCss = HtmlCss->Export(&file, &website);
    if (!extraCss.isEmpty())
        css += line(extraCss);
    const QString idAttribute = IdAttribute(file);
    file.Write(QStringLiteral("<div class=\"") + Checked(file.Style).AddStyle(QStringLiteral("page_item"), css) + '"'
               + idAttribute + '>');
    Event_Export(file, website, width, height, left, top);
    // The extra HTML follows the kind's content but stays inside the div, so it is positioned with
    // the item.
    file.Write(HtmlCode->Export(&file, &website));
    file.WriteLine(QStringLiteral("</div>"));
}

void claPageItem::CallBuildPropertiesSelected(claProperties& inspector)
{
    // The pointer is shared with the item, so sections opened in the inspector are still known at
    // its next build.
    inspector.Open = PropertiesOpen;
    auto section = std::make_shared<claPropertyEditSection>(Multilingual::GetString(QStringLiteral("ItemPropertyItem")));
    const bool locked = Bag().BooleanValue(LockedKey);
    if (locked)
        section->Properties.Append(
            std::make_shared<claPropertyMessage>(Multilingual::GetString(QStringLiteral("ItemPropertyLocked"))));
    else
        AppendCommonRows(*section);
    inspector.Section.Append(section);
    if (!locked)
        Event_BuildPropertiesSelected(inspector);
}

void claPageItem::AppendCommonRows(claPropertyEditSection& section)
{
    const auto row = [this](const char* caption, const QString& key, int32_t type) {
        return std::make_shared<claPropertyEditText>(Dyn, Multilingual::GetString(QLatin1String(caption)), key, type,
                                                     nullptr, QString());
    };
    section.Properties.Append(row("ItemPropertyLeft", LeftKey, claPropertyEditText::TypeInteger));
    section.Properties.Append(row("ItemPropertyTop", TopKey, claPropertyEditText::TypeInteger));
    section.Properties.Append(row("ItemPropertyWidth", WidthKey, claPropertyEditText::TypeInteger));
    section.Properties.Append(row("ItemPropertyHeight", HeightKey, claPropertyEditText::TypeInteger));
    section.AddSeperator();
    Padding->CallBuildProperties(section);
    section.AddSeperator();
    Background->CallBuildProperties(section);
    section.AddSeperator();
    Border->CallBuildProperties(section);
    section.AddSeperator();
    HtmlCode->CallBuildProperties(section);
    HtmlCss->CallBuildProperties(section);
    // The ids of the other items are gathered now, while the rows are built, and passed in as a
    // list.
    section.Properties.Append(std::make_shared<claPropertyEditTextHtmlId>(
        Dyn, Multilingual::GetString(QStringLiteral("ItemPropertyIdentifer")), HtmlIdKey, Base, IdsBesideThis()));
}

namespace {

bool Holds(const claPageArea& area, const claPageItem* item)
{
    // Compares addresses, so a copy with equal values does not count as held.
    for (const PageItemPtr& held : area.Item)
        if (held.get() == item)
            return true;
    return false;
}

QStringList IdsOfItems(const QList<PageAreaPtr>& areas, const claPageItem* except)
{
    QStringList ids;
    for (const PageAreaPtr& area : areas)
        for (const PageItemPtr& item : area->Item)
            if (item.get() != except && !item->Bag().StringValue(claPageItem::HtmlIdKey).isEmpty())
                ids.append(item->Bag().StringValue(claPageItem::HtmlIdKey));
    return ids;
}

} // namespace

QStringList claPageItem::IdsBesideThis() const
{
    // Without a project there is nothing to search. Otherwise the page or template page holding
    // the item answers with the ids from all its areas, since they share one document.
    if (!Base)
        return {};
    for (const auto* pages : {&Base->Page, &Base->TemplatePage})
        for (const PagePtr& page : *pages)
            for (const PageAreaPtr& area : page->Area)
                if (Holds(*area, this))
                    return IdsOfItems(page->Area.Items(), this);
    // A template area stands alone here, so only its own items are compared. An item found nowhere
    // gets an empty list.
    for (const PageAreaPtr& area : Base->TemplateArea)
        if (Holds(*area, this))
            return IdsOfItems({area}, this);
    return {};
}

void claPageItem::Event_BuildProperties(claProperties& inspector)
{
    // The edit-mode inspector does not remember its open sections.
    inspector.Open = std::make_shared<claPropertiesOpen>(1);
    Event_BuildItemProperties(inspector);
}
