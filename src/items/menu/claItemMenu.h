#pragma once

#include "build/claExportPreparation.h"
#include "build/claSitePages.h"
#include "items/menu/claMenuLayout.h"
#include "pages/claPageItem.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

class claMenuEntry;
class claPage;

// A navigation menu: the pages of one folder of the page tree as entries with links, in rows
// that wrap at the item's width. Type 1 opens the sub-menu of the current page's entry in place;
// types 2 and 3 write every sub-folder as a hidden dropdown that the site's menu script opens.
// The editor draws the top level and the inline sub-menu only.
class claItemMenu : public claPageItem, public claExportPreparation
{
public:
    static inline const QString BaseFolderKey = QStringLiteral("BaseFolder");
    static inline const QString MenuTypeKey = QStringLiteral("MenuType");
    static inline const QString MarginHorizontalKey = QStringLiteral("MarginHorizontal");
    static inline const QString MarginVerticalKey = QStringLiteral("MarginVertical");
    static inline const QString ShowBaseFolderEntryKey = QStringLiteral("ShowBaseFolderEntry");
    static inline const QString HighlightParentEntryKey = QStringLiteral("HighlightParentEntry");
    static constexpr int32_t TypeSimple = 0;
    static constexpr int32_t TypeInlineSubmenu = 1;
    static constexpr int32_t TypeDropdownRight = 2;
    static constexpr int32_t TypeDropdownBelow = 3;

    // Out of line: the entry parts are complete only there.
    claItemMenu();
    ~claItemMenu() override;

    // Draws one level into g and answers its height (Event_Update calls it for the top level).
    virtual int32_t DrawMenu(QPainter& g, int32_t folderId, bool showBaseEntry, claMenuEntry& entryPart, int32_t x,
                             int32_t y, int32_t availableWidth, double zoom);
    // Writes one level and its sub-levels into file and answers the level's height.
    virtual int32_t ExportMenu(claHtmlFile& file, claCreateWebsite& website, int32_t folderId, bool showBaseEntry,
                               int32_t level, const QString& idPrefix, claMenuEntry& entryPart, int32_t x, int32_t y,
                               int32_t availableWidth, int32_t pageX, int32_t pageY);
    // The height of the top level as the editor lays it out at a content width, for the page
    // the editor shows.
    int32_t MenuHeight(int32_t availableWidth) const;
    // Where a title of titleWidth starts in an entry's content box for an alignment (0 left,
    // 1 centre, 2 right); none for other alignments, which show no title.
    static std::optional<int32_t> TitleLeft(int32_t alignment, int32_t contentLeft, int32_t contentWidth,
                                            double titleWidth);

    // The entries' rules that need no website are made before the page.
    void PrepareExport(claCreateWebsite& website) override;
    void FinishExport() override;

    std::unique_ptr<claMenuEntry> MainMenu;
    std::unique_ptr<claMenuEntry> SubMenu;

protected:
    void Event_Construct() override;
    PageItemPtr Event_Duplicate(claProject* project, claMedia* source, claMedia* target) override;
    void Event_BuildPropertiesSelected(claProperties& inspector) override;
    void Event_SetBase(claProject* project) override;
    void Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) override;
    void Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t left,
                      int32_t top) override;
    void Event_ClaimElementIds(claHtmlFile& file, claCreateWebsite& website) override;
    void Event_UseMedia(Dictionary& used) override;

private:
    int32_t Value(const QString& key) const { return Bag().IntegerValue(key); }
    bool IsDropdown() const { return Value(MenuTypeKey) >= TypeDropdownRight; }
    // The page the editor shows, which the drawing marks as current; none without one.
    std::shared_ptr<claPage> ShownPage() const;
    // Whether entry's inline sub-menu opens in the drawing of the level of entryPart.
    bool OpensInline(const claPage& entry, int32_t folderId, const claMenuEntry& entryPart,
                     const claMenuLayout::Current& current) const;
    // Lays out one level with its inline sub-menu as the editor shows it, drawing into g unless
    // it is none, and answers the level's height.
    int32_t LayOut(QPainter* g, int32_t folderId, bool showBaseEntry, claMenuEntry& entryPart, int32_t x, int32_t y,
                   int32_t availableWidth, double zoom, const claMenuLayout::Current& current) const;
    // Draws one entry box with its title in the look of entryPart, the active look when current.
    void DrawEntry(QPainter& g, const claPage& page, const claMenuEntry& entryPart, bool current, int32_t x,
                   int32_t y, double zoom) const;
    // Appends the element ids of the entries of one dropdown level and of its sub-levels, each
    // idPrefix followed by its entry number, in the order ExportMenu numbers them.
    void CollectEntryIds(claCreateWebsite& website, int32_t folderId, bool showBaseEntry, const QString& idPrefix,
                         QStringList& ids) const;
    // Whether the page named BaseFolder is in the build; without it the menu has no entries.
    bool HasFolderPage(claCreateWebsite& website) const;
    // Whether entry opens a level of its sub-pages: the folder page listed as an entry never does.
    static bool HasSubLevel(const claSitePages::MenuEntry& entry, int32_t folderId);
    // The link class and the current entry's class of each entry part, by part: every level of a
    // part asks for the same rules, and a dropdown menu of a large site has hundreds of levels.
    using EntryClasses = QHash<const claMenuEntry*, std::pair<QString, QString>>;
    // ExportMenu, finding the classes of a part written before in classes.
    int32_t ExportLevel(claHtmlFile& file, claCreateWebsite& website, int32_t folderId, bool showBaseEntry,
                        int32_t level, const QString& idPrefix, claMenuEntry& entryPart, int32_t x, int32_t y,
                        int32_t availableWidth, int32_t pageX, int32_t pageY, EntryClasses& classes);
    void BuildMenuSection(claProperties& inspector);
};
