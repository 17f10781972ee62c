/*
 * Draws the menu in the editor and works out its minimum size. DrawMenu and MenuHeight both go
 * through LayOut, one with a painter and one without, so the measured height follows the same
 * steps as the drawing. LayOut calls itself for an inline sub-menu, and DrawEntry paints a single
 * box. Event_Update draws at the width it is given but measures at the item's own content width.
 */
#include "items/menu/claItemMenu.h"

#include "items/menu/claMenuEntry.h"
#include "items/menu/claMenuLayout.h"
#include "model/claBackground.h"
#include "model/claBorder.h"
#include "model/claPadding.h"
#include "model/claProject.h"
#include "pages/EditorHost.h"
#include "pages/claItemContentZoom.h"
#include "pages/claPage.h"
#include "parts/claFont.h"
#include "platform/NilObjectException.h"

#include <QFontMetricsF>
#include <QPainter>

std::shared_ptr<claPage> claItemMenu::ShownPage() const
{
    return Base && Base->Editor ? Base->Editor->ShownPage() : nullptr;
}

void claItemMenu::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t, double zoom)
{
    const int32_t folderId = Value(BaseFolderKey);
    // Without a project or the folder's page nothing is drawn, and the minimum falls to 1 by 1
    // instead of keeping that of an earlier menu. The check comes before any layout, as LayOut
    // calls Checked on Base.
    if (!Base || !Base->GetPage(folderId)) {
        MinWidth = 1;
        MinHeight = 1;
        return;
    }
    DrawMenu(g, folderId, Bag().BooleanValue(ShowBaseFolderEntryKey), *MainMenu, x, y, width, zoom);
    // Laid out again at the stored width, so the zoom never changes the item's size.
    MinHeight = MenuHeight(claItemContentZoom::ContentWidth(*this));
    MinWidth = MainMenu->Width();
    // Inline sub-menu entries can be wider than the main ones: 120 and 150 make 150. Dropdowns are
    // not drawn here, so their width does not count.
    if (Value(MenuTypeKey) == TypeInlineSubmenu)
        MinWidth = std::max(MinWidth, SubMenu->Width());
}

int32_t claItemMenu::MenuHeight(int32_t availableWidth) const
{
    const std::shared_ptr<claPage> current = ShownPage();
    // The zoom is used only by DrawEntry, which a null painter skips, so 1.0 has no effect on the
    // height.
    return LayOut(nullptr, Value(BaseFolderKey), Bag().BooleanValue(ShowBaseFolderEntryKey), *MainMenu, 0, 0,
                  availableWidth, 1.0, claMenuLayout::Current(current.get()));
}

int32_t claItemMenu::DrawMenu(QPainter& g, int32_t folderId, bool showBaseEntry, claMenuEntry& entryPart, int32_t x,
                              int32_t y, int32_t availableWidth, double zoom)
{
    const std::shared_ptr<claPage> current = ShownPage();
    return LayOut(&g, folderId, showBaseEntry, entryPart, x, y, availableWidth, zoom,
                  claMenuLayout::Current(current.get()));
}

int32_t claItemMenu::LayOut(QPainter* g, int32_t folderId, bool showBaseEntry, claMenuEntry& entryPart, int32_t x,
                            int32_t y, int32_t availableWidth, double zoom,
                            const claMenuLayout::Current& current) const
{
    const int32_t entryHeight = entryPart.Height();
    const int32_t gap = Value(MarginHorizontalKey);
    const claMenuLayout::Level level{folderId,         showBaseEntry, entryPart.Width(), entryHeight, availableWidth,
                                     gap, Value(MarginVerticalKey)};
    const bool highlightParent = Bag().BooleanValue(HighlightParentEntryKey);
    const QList<std::shared_ptr<claPage>> pages = Checked(Base).PageAndSubPagesOf(folderId);
    return claMenuLayout::Walk(pages, level, [&](const std::shared_ptr<claPage>& page, int32_t rowX, int32_t rowY) {
        const int32_t left = x + rowX;
        const int32_t top = y + rowY;
        if (g)
            DrawEntry(*g, *page, entryPart,
                      claMenuLayout::IsCurrent(*page, page->Id(), current, folderId, highlightParent), left, top, zoom);
        // A sub-menu is laid out with SubMenu, for which OpensInline is false, so the nesting ends
        // after one level.
        if (!OpensInline(*page, folderId, entryPart, current))
            return entryHeight;
        // The editor leaves a gap above the inline sub-menu; it wraps at its entry's width.
        const int32_t sub = LayOut(g, page->Id(), false, *SubMenu, left, top + entryHeight + gap, entryPart.Width(),
                                   zoom, current);
        // Walk gets the room of entry, gap and sub-menu together: an entry 30 high with a gap of 5
        // and a sub-menu of 60 gives 95, and the sub-menu starts 35 below the entry's top.
        return entryHeight + sub + gap;
    });
}

bool claItemMenu::OpensInline(const claPage& entry, int32_t folderId, const claMenuEntry& entryPart,
                              const claMenuLayout::Current& current) const
{
    // The folder's own page can be listed as an entry; without the id test it would show its
    // sub-pages again beneath itself.
    return Value(MenuTypeKey) == TypeInlineSubmenu && &entryPart == MainMenu.get()
        && entry.Bag().BooleanValue(claPage::HasSubPagesKey) && entry.Id() != folderId
        && claMenuLayout::LeadsTo(entry, entry.Id(), current);
}

std::optional<int32_t> claItemMenu::TitleLeft(int32_t alignment, int32_t contentLeft, int32_t contentWidth,
                                              double titleWidth)
{
    switch (alignment) {
    case 0:
        return contentLeft;
    case 1:
        // A title wider than the box gives a negative offset and hangs out on both sides. With
        // contentLeft 10, contentWidth 100 and a title of 40.6 the start is 10 + 30 = 40; aligned
        // right it is 10 + 59 = 69.
        return contentLeft + qRound((contentWidth - titleWidth) / 2.0);
    case 2:
        return contentLeft + qRound(contentWidth - titleWidth);
    default:
        return std::nullopt;
    }
}

void claItemMenu::DrawEntry(QPainter& g, const claPage& page, const claMenuEntry& entryPart, bool current, int32_t x,
                            int32_t y, double zoom) const
{
    const claMenuEntry::Look look = entryPart.LookOf(current ? claMenuEntry::ActiveState : QString());
    const auto measure = [&](const claItemPart* part, const char* key) {
        return entryPart.Measure(Checked(part), QLatin1String(key));
    };
    const int32_t borderLeft = measure(look.Border, "BorderLeftWidth");
    const int32_t borderTop = measure(look.Border, "BorderTopWidth");
    const int32_t borderRight = measure(look.Border, "BorderRightWidth");
    const int32_t borderBottom = measure(look.Border, "BorderBottomWidth");
    const int32_t width = entryPart.Width();
    const int32_t height = entryPart.Height();
    // The background fills the area inside the border: a width of 120 with borders of 2 leaves
    // 116.
    look.Background->Update(g, x + borderLeft, y + borderTop, width - borderLeft - borderRight,
                            height - borderTop - borderBottom, zoom, 0, 0);
    look.Border->Update(g, x, y, width, height, zoom);
    const claFont& font = Checked(look.Font);
    // The title is measured with g.font() below, so the font has to be set on g before that.
    font.SetGraphics(g);
    const QString title = page.Bag().StringValue(claPage::MenuTitleKey);
    const int32_t contentLeft = x + borderLeft + measure(look.Padding, "PaddingLeft");
    const int32_t contentWidth =
        width - borderLeft - measure(look.Padding, "PaddingLeft") - borderRight - measure(look.Padding, "PaddingRight");
    const std::optional<int32_t> left = TitleLeft(entryPart.Alignment(), contentLeft, contentWidth,
                                                  QFontMetricsF(g.font(), g.device()).horizontalAdvance(title));
    if (left)
        font.DrawString(g, title, *left, y + borderTop + measure(look.Padding, "PaddingTop"), g.font().pixelSize(),
                        nullptr, false, 0, 0);
}
