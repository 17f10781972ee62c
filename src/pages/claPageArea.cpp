/*
 * Keeps one area of a page with its items, guides and value bag, and takes it through loading,
 * layout, drawing, HTML output and saving. An area may name a template area by id, which may name
 * another; height, layout and drawing follow this chain up to its root. Sizes, margins and border
 * widths sit in one bag, which the background, border and code helpers are built on too.
 */
#include "pages/claPageArea.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claStylesheets.h"
#include "model/EndOfLine.h"
#include "model/claBackground.h"
#include "model/claBorder.h"
#include "model/claCode.h"
#include "model/claProject.h"
#include "pages/claItemKinds.h"
#include "pages/claItemPrototypes.h"
#include "pages/claItemNotSupported.h"
#include "platform/BinaryStream.h"
#include "platform/LoadError.h"
#include "platform/NilObjectException.h"
#include "platform/NumberUtils.h"
#include "pages/EditorHost.h"
#include "services/claPerformThread.h"

#include <QPainter>

#include <algorithm>

namespace {

// The smallest item entry is an empty tag and an empty bag; the smallest guide two Int32.
constexpr int64_t SmallestItemEntry = 1 + 4;
constexpr int64_t GuideEntry = 8;

// Checks a count before anything is read by it, so a count too large for the data raises LoadError
// at once. With 20 bytes left and 8-byte guides the limit is 20 / 8 = 2, so a count of 3 throws.
int32_t ReadCount(BinaryStream& stream, int64_t entrySize, const char* what)
{
    const int32_t count = stream.ReadInt32();
    if (count > stream.BytesLeft() / entrySize)
        throw LoadError(QStringLiteral("A page area claims %1 %2 but the data is too short.").arg(count).arg(QLatin1String(what)));
    return count;
}

}

claPageArea::claPageArea(claProject* project, DynPtr dyn, int32_t id, const QString& name)
    : Base(project), Dyn(std::move(dyn))
{
    // Id and name overwrite what the bag already holds: Duplicate passes a copy of the source
    // area's bag, which still carries the old ones.
    Bag().SetValue(IdKey, id);
    // A file gives an unnamed area back as empty text, not as none: the same here, so the copy
    // of an area read from a file shares its values with it.
    Bag().SetValue(NameKey, name.isNull() ? QStringLiteral("") : name);
    for (const QString& key : {TemplateAreaKey, HeightKey, WidthKey, MarginLeftKey, MarginRightKey, MarginTopKey, MarginBottomKey})
        Bag().SetDefault(key, 0);
    HtmlCode = std::make_unique<claCode>(Dyn, QStringLiteral("HtmlCode"), project, QStringLiteral("AreaPropertyAddHtmlCode"));
    HtmlCss = std::make_unique<claCode>(Dyn, QStringLiteral("HtmlCss"), project, QStringLiteral("AreaPropertyAddCSSCode"));
    Background = std::make_unique<claBackground>(Dyn, QString(), project, true, QColor(255, 255, 255), true);
    Border = std::make_unique<claBorder>(Dyn, QString(), project, 0, 0, 0, 0, true);
}

claPageArea::~claPageArea() = default;

claDynamicVariables& claPageArea::Bag() const
{
    return Checked(Dyn);
}

int32_t claPageArea::Id() const
{
    return Bag().IntegerValue(IdKey);
}

void claPageArea::SetBase(claProject* project)
{
    Base = project;
    for (const PageItemPtr& item : Item)
        item->CallSetBase(project);
    Background->CallSetBase(project);
    HtmlCode->CallSetBase(project);
    HtmlCss->CallSetBase(project);
    Border->CallSetBase(project);
}

// Takes one step toward the root and records it in walked. Null ends the walk: the id is 0, the
// project has no such area, or the area was walked before. Callers put their start area into
// walked first, so a loop back to it is caught.
claPageArea* claPageArea::NextInChain(const claPageArea& area, QList<const claPageArea*>& walked) const
{
    const int32_t id = area.Bag().IntegerValue(TemplateAreaKey);
    if (id == 0)
        return nullptr;
    claPageArea* next = Checked(Base).GetTemplateArea(id).get();
    if (!next || walked.contains(next))
        return nullptr;
    walked.append(next);
    return next;
}

claPageArea& claPageArea::GetTemplateArea()
{
    // A chain that breaks, or that leads back to an area already walked, counts as no chain.
    QList<const claPageArea*> walked{this};
    claPageArea* current = this;
    while (current->Bag().IntegerValue(TemplateAreaKey) != 0) {
        current = NextInChain(*current, walked);
        if (!current)
            return *this;
    }
    return *current;
}

// Height, margins and borders come from the root, while items of the whole chain can push the
// content taller. With a root height of 300 and an item at top 280 and height 50, the content is
// 330; margins of 10 and borders of 1 above and below make 352.
int32_t claPageArea::GetAreaHeight()
{
    const claPageArea& root = GetTemplateArea();
    const auto rootValue = [&root](const QString& key) { return root.Bag().IntegerValue(key); };
    int32_t content = rootValue(HeightKey);
    QList<const claPageArea*> walked{this};
    for (const claPageArea* area = this; area; area = NextInChain(*area, walked))
        for (const PageItemPtr& item : area->Item)
            content = std::max(content, item->Bag().IntegerValue(claPageItem::TopKey) + item->Bag().IntegerValue(claPageItem::HeightKey));
    return rootValue(MarginTopKey) + rootValue("BorderTopWidth") + content + rootValue("BorderBottomWidth") + rootValue(MarginBottomKey);
}

void claPageArea::UseMedia(Dictionary& used)
{
    HtmlCode->CallUseMedia(used);
    HtmlCss->CallUseMedia(used);
    Background->CallUseMedia(used);
    for (const PageItemPtr& item : Item)
        item->CallUseMedia(used);
}

PageAreaPtr claPageArea::Duplicate(claProject* project, claMedia* source, claMedia* target, int32_t id, const QString& name)
{
    auto copy = std::make_shared<claPageArea>(project, Bag().Duplicate(), id, name);
    Background->Duplicate(copy->Bag(), source, target);
    for (const PageItemPtr& item : Item) {
        copy->Item.Append(item->CallDuplicate(project, source, target));
        claPerformThread::Yield();
    }
    for (const auto& guide : AlignmentGuide) {
        copy->AlignmentGuide.Append(guide->Duplicate());
        claPerformThread::Yield();
    }
    return copy;
}

// The record is the bag, the item count, a tag and bag per item, the guide count, then position
// and alignment per guide. Load depends on exactly this order.
void claPageArea::Save(BinaryStream& stream)
{
    Bag().Save(stream);
    stream.WriteInt32(Item.Count());
    for (const PageItemPtr& item : Item) {
        // This comes before the bag is written, so that anything the item stores there while
        // saving still reaches the stream.
        item->CallSave();
        stream.WritePString(item->Type);
        item->Bag().Save(stream);
    }
    stream.WriteInt32(AlignmentGuide.Count());
    for (const auto& guide : AlignmentGuide) {
        stream.WriteInt32(guide->Pos);
        stream.WriteInt32(guide->Alignment);
    }
}

PageItemPtr claPageArea::ReadItem(BinaryStream& stream, claItemPrototypes& prototypes)
{
    const QString tag = stream.ReadPString();
    PageItemPtr item = prototypes.Create(tag, Base);
    // A tag without a prototype still gets an item, because its bag must be read for the next
    // entry to start at the right place.
    if (!item)
        item = NewPlaceholder(tag);
    item->Bag().Load(stream);
    item->CallLoad();
    return item;
}

PageItemPtr claPageArea::NewPlaceholder(const QString& tag)
{
    PageItemPtr item = claPageItem::New<claItemNotSupported>(Base, std::make_shared<claDynamicVariables>());
    // An item of a kind still to come keeps its own tag and a bag of its own, so it is saved
    // as it was read and its kind finds nothing foreign in it.
    const QString known = claItemKinds::KnownTag(tag);
    if (known.isEmpty()) {
        item->Bag().SetValue(claItemNotSupported::TypeKey, tag);
    } else {
        item->Type = known;
        item->Bag().Remove(claItemNotSupported::TypeKey);
    }
    return item;
}

// Appends to the lists without clearing them, so it expects a freshly built area.
void claPageArea::Load(BinaryStream& stream, claItemPrototypes& prototypes)
{
    Bag().Load(stream);
    const int32_t items = ReadCount(stream, SmallestItemEntry, "items");
    for (int32_t i = 0; i < items; ++i) {
        Item.Append(ReadItem(stream, prototypes));
        claPerformThread::Yield();
    }
    const int32_t guides = ReadCount(stream, GuideEntry, "alignment guides");
    for (int32_t i = 0; i < guides; ++i) {
        const int32_t pos = stream.ReadInt32();
        const int32_t alignment = stream.ReadInt32();
        AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(pos, alignment));
        claPerformThread::Yield();
    }
}

// Opens the area's div with its style class. Neither this method nor Export writes the closing
// tag, so the caller has to.
void claPageArea::ExportBack(claHtmlFile& file, claCreateWebsite& website, int32_t left, int32_t top, int32_t height)
{
    const auto value = [this](const QString& key) { return Bag().IntegerValue(key); };
    const auto line = [](const QString& text) { return text + EndOfLine(); };
    // CSS width covers the content only, so margins and side borders come off: 960 with margins of
    // 20 and borders of 1 on both sides gives 918.
    const int32_t width = value(WidthKey) - value(MarginLeftKey) - value("BorderLeftWidth") - value("BorderRightWidth")
        - value(MarginRightKey);
    QString css = line(QStringLiteral("position:absolute;")) + line(QStringLiteral("left:%1px;").arg(left))
        + line(QStringLiteral("top:%1px;").arg(top)) + line(QStringLiteral("width:%1px;").arg(width))
        + line(QStringLiteral("height:%1px;").arg(height))
        + line(QStringLiteral("margin:%1px %2px %3px %4px;")
                   .arg(value(MarginTopKey)).arg(value(MarginRightKey)).arg(value(MarginBottomKey)).arg(value(MarginLeftKey)))
        + line(QStringLiteral("padding:0px;")) + Background->Export(file, website) + Border->Export();
    const QString extraCss = HtmlCss->Export(&file, &website);
    if (!extraCss.isEmpty())
        css += line(extraCss);
    file.WriteLine(QStringLiteral("<div class=\"") + Checked(file.Style).AddStyle(QStringLiteral("page_area"), css)
                   + QStringLiteral("\">"));
}

// Writes this area's own items only; unlike Update it does not walk the chain, so template items
// need a call on their own area. The area's HTML code follows its items.
void claPageArea::Export(claHtmlFile& file, claCreateWebsite& website, int32_t x, int32_t y)
{
    for (const PageItemPtr& item : Item)
        item->CallExport(file, website, x + item->Bag().IntegerValue(claPageItem::LeftKey),
                         y + item->Bag().IntegerValue(claPageItem::TopKey));
    const QString code = HtmlCode->Export(&file, &website);
    if (!code.isEmpty())
        file.WriteLine(code);
}

// Prepending puts the root first and this area last, so own items are drawn over the template's.
// Where GetTemplateArea gives up on a broken or looping chain, this keeps the areas reached so
// far.
QList<claPageArea*> claPageArea::ChainFromRoot()
{
    QList<claPageArea*> chain{this};
    QList<const claPageArea*> walked{this};
    for (claPageArea* next = NextInChain(*this, walked); next; next = NextInChain(*next, walked))
        chain.prepend(next);
    return chain;
}

// The border lies inside the margins and the background inside the border. At x 100, width 400 and
// zoom 1, with side margins of 10 and borders of 2, the border starts at 110 and is 380 wide, the
// background at 112 and 376 wide.
void claPageArea::UpdateBack(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom)
{
    // The values of one side are added as stored, then scaled and converted once.
    const auto sum = [this](std::initializer_list<QString> keys) {
        double total = 0;
        for (const QString& key : keys)
            total += Bag().IntegerValue(key);
        return total;
    };
    const QString borderLeft = QStringLiteral("BorderLeftWidth");
    const QString borderTop = QStringLiteral("BorderTopWidth");
    const QString borderRight = QStringLiteral("BorderRightWidth");
    const QString borderBottom = QStringLiteral("BorderBottomWidth");
    Border->Update(g, DoubleToInt32(x + sum({MarginLeftKey}) * zoom), DoubleToInt32(y + sum({MarginTopKey}) * zoom),
                   DoubleToInt32(width - sum({MarginLeftKey, MarginRightKey}) * zoom),
                   DoubleToInt32(height - sum({MarginTopKey, MarginBottomKey}) * zoom), zoom);
    Background->Update(g, DoubleToInt32(x + sum({MarginLeftKey, borderLeft}) * zoom),
                       DoubleToInt32(y + sum({MarginTopKey, borderTop}) * zoom),
                       DoubleToInt32(width - sum({MarginLeftKey, borderLeft, borderRight, MarginRightKey}) * zoom),
                       DoubleToInt32(height - sum({MarginTopKey, borderTop, borderBottom, MarginBottomKey}) * zoom), zoom,
                       0, 0);
}

void claPageArea::LayoutItems(int32_t x, int32_t y, double zoom)
{
    for (claPageArea* area : ChainFromRoot())
        for (int32_t i = 1; i <= area->Item.Count(); ++i)
            area->Item(i)->Place(x, y, zoom);
}

// Asks the whole chain, as a template's item can outgrow its box too. The answer reflects the last
// placing or drawing, so it is current only after LayoutItems or Update.
bool claPageArea::HasOutgrownItem()
{
    const QList<claPageArea*> chain = ChainFromRoot();
    return std::any_of(chain.begin(), chain.end(), [](const claPageArea* area) {
        return std::any_of(area->Item.begin(), area->Item.end(), [](const PageItemPtr& item) {
            return item->OutgrowsItsBox() || item->GrewWhenPlaced();
        });
    });
}

void claPageArea::Update(QPainter& g, int32_t x, int32_t y, int32_t, int32_t, double zoom)
{
    for (claPageArea* area : ChainFromRoot()) {
        // The count is read again for every item: drawing an item may change the list.
        for (int32_t i = 1; i <= area->Item.Count(); ++i) {
            // Copying the shared pointer keeps the item alive even if drawing takes it off the
            // list.
            const PageItemPtr item = area->Item(i);
            item->Place(x, y, zoom);
            // The area that owns the item is asked, so a template's item shows as selected only
            // when its own area has it selected.
            const bool selected = area->IsSelected(item.get());
            item->Draw(g, zoom, selected, selected && area->EditSelectedItem);
        }
    }
}

// Clears the state without telling the editor; that is left to SelectionChanged.
void claPageArea::DeselectAll()
{
    Selected.Clear();
    EditSelectedItem = false;
}

void claPageArea::SelectionChanged()
{
    NudgeRun = 0;
    if (Base && Base->Editor)
        Base->Editor->UpdateSelection();
}

// A null item never counts as selected, even if the list held a null entry.
bool claPageArea::IsSelected(const claPageItem* item) const
{
    for (int32_t i = 1; i <= Selected.Count(); ++i)
        if (Selected(i).get() == item)
            return item != nullptr;
    return false;
}

// Resets the flags and the remembered old positions and sizes together, so the next mouse action
// starts with nothing left from the last one.
void claPageArea::ClearDragVariables()
{
    ActionDrag = false;
    for (bool* flag : {&ActionResizeLeft, &ActionResizeTop, &ActionResizeRight, &ActionResizeBottom, &ActionResizeTopLeft,
                       &ActionResizeBottomLeft, &ActionResizeTopRight, &ActionResizeBottomRight, &ActionSelect,
                       &ActionItemEdited})
        *flag = false;
    ActionOldLeft.Clear();
    ActionOldTop.Clear();
    ActionOldWidth.Clear();
    ActionOldHeight.Clear();
}
