/*
 * Writes the menu into a page as absolutely positioned boxes with links, each placed by a rule in
 * the style sheet. For a dropdown menu Event_ClaimElementIds first walks the folders and claims
 * the entries' ids; Event_Export later takes the matching prefix, and ExportLevel must number the
 * entries by the same walk, or the written ids would differ from the claimed ones. PrepareExport
 * readies the rules of both parts beforehand, and FinishExport drops them.
 */
#include "items/menu/claItemMenu.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claSitePages.h"
#include "build/claStylesheets.h"
#include "build/claTextFile.h"
#include "items/menu/claMenuEntry.h"
#include "items/menu/claMenuLayout.h"
#include "items/menu/claMenuScript.h"
#include "model/EndOfLine.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "platform/Digits.h"
#include "platform/NilObjectException.h"

#include <QStringBuilder>

namespace {

// The place and size of an entry as its rule declares them, made in one string: a large site
// writes this for every entry of every page.
QString EntryRule(bool hidden, int32_t left, int32_t top, int32_t width, int32_t height)
{
    const QString eol = EndOfLine();
    const QLatin1String px("px;");
    return QLatin1String("position:absolute;") % eol
        % (hidden ? QLatin1String("display:none;") : QLatin1String("display:block;")) % eol % QLatin1String("left:")
        % Digits(left).Text() % px % eol % QLatin1String("top:") % Digits(top).Text() % px % eol
        % QLatin1String("padding:0px;") % eol % QLatin1String("width:") % Digits(width).Text() % px % eol
        % QLatin1String("height:") % Digits(height).Text() % px % eol % QLatin1String("float:left;") % eol;
}

// What an entry's markup names, besides its title.
struct EntryNames
{
    QString RuleClass;
    // Dropdown entries only: an entry without one is a plain link.
    QString Id;
    QString Address;
    QString LinkClass;
};

// An entry's link in its box, made as EntryRule is.
QString EntryMarkup(const EntryNames& names, const QString& title)
{
    // Title and address go in as given, so the caller has to escape the title first; ExportLevel
    // does so with GetHtmlString.
    const bool dropdown = !names.Id.isEmpty();
    const QLatin1Char quote('"');
    // Room for it all at once: a large site writes hundreds of entries a page.
    QString markup;
    markup.reserve(96 + names.RuleClass.size() + 3 * names.Id.size() + names.Address.size() + names.LinkClass.size()
                   + title.size());
    markup += QLatin1String("<div class=\"") % names.RuleClass % quote;
    if (dropdown)
        markup += QLatin1String(" id=\"") % names.Id % quote;
    markup += QLatin1String("><a href=\"") % names.Address % QLatin1String("\" class=\"") % names.LinkClass % quote;
    if (dropdown) {
        markup +=
            QLatin1String(" onmouseover=\"showMenu('") % names.Id % QLatin1String("')\" onmouseout=\"leaveMenu()\"");
    }
    markup += QLatin1Char('>') % title % QLatin1String("</a></div>");
    return markup;
}

}

void claItemMenu::Event_ClaimElementIds(claHtmlFile& file, claCreateWebsite& website)
{
    // Only dropdown entries carry ids, which their links pass to showMenu.
    if (!IsDropdown())
        return;
    QStringList entries;
    if (HasFolderPage(website))
        CollectEntryIds(website, Value(BaseFolderKey), Bag().BooleanValue(ShowBaseFolderEntryKey), QString(), entries);
    // Claimed even when the list is empty, because Event_Export takes a prefix for every dropdown
    // menu before it looks for the folder page.
    file.ElementIds.ClaimForMenu(entries);
}

void claItemMenu::CollectEntryIds(claCreateWebsite& website, int32_t folderId, bool showBaseEntry,
                                  const QString& idPrefix, QStringList& ids) const
{
    int32_t entryNumber = 0;
    for (const claSitePages::MenuEntry& entry :
         claSitePages::Of(website).MenuEntriesOf(Checked(Base), folderId, showBaseEntry)) {
        // Three entries, the second with two sub-pages, give 1, 2, 2_1, 2_2, 3: a sub-level
        // follows its entry at once, and the underscore keeps 2_1 apart from entry 21.
        const QString id = idPrefix + QString::number(++entryNumber);
        ids.append(id);
        if (HasSubLevel(entry, folderId))
            CollectEntryIds(website, entry.Id, false, id + u'_', ids);
    }
}

bool claItemMenu::HasFolderPage(claCreateWebsite& website) const
{
    return claSitePages::Of(website).GetPage(Checked(Base), Value(BaseFolderKey)) != nullptr;
}

bool claItemMenu::HasSubLevel(const claSitePages::MenuEntry& entry, int32_t folderId)
{
    // The folder page's sub-pages are already the other entries of its level; a sub-level would
    // list them twice.
    return entry.HasSubPages && entry.Id != folderId;
}

void claItemMenu::PrepareExport(claCreateWebsite&)
{
    Checked(MainMenu.get()).PrepareRules();
    Checked(SubMenu.get()).PrepareRules();
}

void claItemMenu::FinishExport()
{
    Checked(MainMenu.get()).ForgetRules();
    Checked(SubMenu.get()).ForgetRules();
}

void claItemMenu::Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t, int32_t left,
                               int32_t top)
{
    QString idPrefix;
    if (IsDropdown()) {
        claMenuScript::Link(file, website);
        idPrefix = file.ElementIds.NextWrittenMenuPrefix();
    }
    if (!HasFolderPage(website))
        return;
    // Places in the item's box count from inside its border, so x and y start at the padding;
    // pageX and pageY add the border for dropdown levels, which are placed on the page. With left
    // 100, border 2 and padding 8 the first entry lies at 8 in the box and at 110 on the page.
    ExportMenu(file, website, Value(BaseFolderKey), Bag().BooleanValue(ShowBaseFolderEntryKey), 0, idPrefix, *MainMenu,
               Value(QStringLiteral("PaddingLeft")), Value(QStringLiteral("PaddingTop")), width,
               left + Value(QStringLiteral("BorderLeftWidth")), top + Value(QStringLiteral("BorderTopWidth")));
}

int32_t claItemMenu::ExportMenu(claHtmlFile& file, claCreateWebsite& website, int32_t folderId, bool showBaseEntry,
                                int32_t level, const QString& idPrefix, claMenuEntry& entryPart, int32_t x, int32_t y,
                                int32_t availableWidth, int32_t pageX, int32_t pageY)
{
    // The classes are made for this file, so the hash lasts for one call, in which each part's
    // rules are asked for once.
    EntryClasses classes;
    return ExportLevel(file, website, folderId, showBaseEntry, level, idPrefix, entryPart, x, y, availableWidth, pageX,
                       pageY, classes);
}

int32_t claItemMenu::ExportLevel(claHtmlFile& file, claCreateWebsite& website, int32_t folderId, bool showBaseEntry,
                                 int32_t level, const QString& idPrefix, claMenuEntry& entryPart, int32_t x, int32_t y,
                                 int32_t availableWidth, int32_t pageX, int32_t pageY, EntryClasses& classes)
{
    const int32_t entryWidth = entryPart.Width();
    const int32_t entryHeight = entryPart.Height();
    auto written = classes.constFind(&entryPart);
    if (written == classes.constEnd()) {
        // The link rules first, as the style sheet numbers its classes in the order they come.
        const QString link = entryPart.Export(file, website, entryWidth, entryHeight);
        written = classes.insert(&entryPart, {link, entryPart.ExportActive(file, website, entryWidth, entryHeight)});
    }
    // Copies: the sub-levels insert into the same hash, which may move its entries.
    const QString linkClass = written->first;
    const QString currentClass = written->second;
    const int32_t type = Value(MenuTypeKey);
    // The gap under an entry comes from MarginHorizontal and the gap beside it from
    // MarginVertical, as in LayOut.
    const int32_t gapBelow = Value(MarginHorizontalKey);
    const int32_t gapAfter = Value(MarginVerticalKey);
    const bool dropdown = type >= TypeDropdownRight;
    // The level is 0 for the top and 1 for all deeper ones, as subLevel passes 1 at any depth.
    const bool hidden = dropdown && level > 0;
    const bool highlightParent = Bag().BooleanValue(HighlightParentEntryKey);
    const claMenuLayout::Current current(file.Page.get());
    claStylesheets& styles = Checked(file.Style);
    claSitePages& pages = claSitePages::Of(website);
    const QString pageFile = Checked(file.File).OutputFile;
    int32_t entryNumber = 0;
    const claMenuLayout::Level walk{folderId, showBaseEntry, entryWidth, entryHeight, availableWidth, gapBelow, gapAfter};
    const QList<claSitePages::MenuEntry> entries = pages.MenuEntriesOf(Checked(Base), folderId, showBaseEntry);
    return claMenuLayout::WalkEntries(entries.size(), walk, [&](qsizetype k, int32_t rowX, int32_t rowY) {
        const claSitePages::MenuEntry& entry = entries.at(k);
        const claPage& page = *entry.Page;
        EntryNames names;
        // The page's ids as CollectEntryIds claimed them before the items claimed theirs.
        if (dropdown)
            names.Id = idPrefix % Digits(++entryNumber).Text();
        const QString rule = EntryRule(hidden, x + rowX, y + rowY, entryWidth, entryHeight);
        names.RuleClass = styles.AddStyle(QStringLiteral("menu_item"), rule);
        names.Address = pages.GetAddressOfPage(pageFile, entry.Page);
        const bool isCurrent = claMenuLayout::IsCurrent(page, entry.Id, current, folderId, highlightParent);
        names.LinkClass = isCurrent ? currentClass : linkClass;
        const QString title = website.GetHtmlString(entry.MenuTitle);
        const QString markup = EntryMarkup(names, title);
        if (hidden)
            file.WriteLineOnTop(markup);
        else
            file.Write(markup);

        if (!HasSubLevel(entry, folderId))
            return entryHeight;
        // The parent entry's width is the sub-level's available width, so its rows wrap there.
        const auto subLevel = [&](const QString& prefix, int32_t subX, int32_t subY) {
            return ExportLevel(file, website, entry.Id, false, 1, prefix, *SubMenu, subX, subY, entryWidth, pageX,
                               pageY, classes);
        };
        // The entry number counts only in a dropdown menu; the inline sub-menu is given no prefix,
        // so this one goes unused there.
        const QString subPrefix = idPrefix + QString::number(entryNumber) + u'_';
        // The sub-menu starts right under its entry and the gap follows below it: an entry 30
        // high, a sub-menu of 60 and a gap of 5 return 95, the same height as in LayOut, which
        // puts the gap above.
        if (type == TypeInlineSubmenu && level == 0 && claMenuLayout::LeadsTo(page, entry.Id, current))
            return entryHeight + subLevel(QString(), x + rowX, y + rowY + entryHeight) + gapBelow;
        // Dropdown levels go out through WriteLineOnTop and need places on the page, so pageX and
        // pageY are added once, at level 0; deeper levels get an x and y that hold them already.
        // With pageX 102, x 8, a width of 120 and gapAfter 5, the level right of the first entry
        // starts at 235, and the one right of its first entry at 360.
        if (type == TypeDropdownBelow && level == 0)
            subLevel(subPrefix, pageX + x + rowX, pageY + y + rowY + entryHeight + gapBelow);
        else if (type == TypeDropdownRight && level == 0)
            subLevel(subPrefix, pageX + x + rowX + entryWidth + gapAfter, pageY + y + rowY);
        else if (dropdown && level != 0)
            subLevel(subPrefix, x + rowX + entryWidth + gapAfter, y + rowY);
        // Dropdown levels add nothing to the height, so the menu's own rows stay as close as
        // without them.
        return entryHeight;
    });
}
