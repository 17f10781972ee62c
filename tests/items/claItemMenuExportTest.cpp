/*
 * Exports a menu over a fixed page tree and checks the written HTML and style rules. The fixture
 * sets up the pages and the menu, Export picks the menu type and the current page, and the
 * recording page collects the output in two texts: the body and a top layer for dropdown levels.
 * Because positions are in the style sheet and not in the HTML, Entries joins each written div
 * with its rule into one readable line. Rules writes the style sheet to a file and reads it back,
 * so both belong after the exports they are to show.
 */
#include "MenuTestSupport.h"

#include "pages/ExportRecorders.h"
#include "support/CaseNames.h"

#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A page tree with three levels below the start page, exported into a recording page:
// About, Garden & Yard (Roses (Red), Tulips), Contact.
class MenuExport : public testing::Test, protected RecordingExportContext
{
protected:
    void SetUp() override
    {
        LoadEnglish();
        mPages.Add(2, 1, QStringLiteral("About"));
        // The ampersand in the title shows that titles are escaped in the HTML, and the name gives
        // the folder its path, as in garden/index.htm.
        mPages.Add(3, 1, QStringLiteral("Garden & Yard"), true)->Bag().SetValue(QStringLiteral("Name"), QStringLiteral("garden"));
        mPages.Add(4, 3, QStringLiteral("Roses"), true);
        mPages.Add(5, 4, QStringLiteral("Red"));
        mPages.Add(6, 3, QStringLiteral("Tulips"));
        mPages.Add(7, 1, QStringLiteral("Contact"));
        mMenu->Bag().SetValue(claItemMenu::ShowBaseFolderEntryKey, false);
        // The gap is 4 between rows and 10 between columns. In the usual width of 420, two entries
        // of 200 take 410, so the third starts the next row at 34.
        mMenu->Bag().SetValue(claItemMenu::MarginHorizontalKey, 4);
        mMenu->Bag().SetValue(claItemMenu::MarginVerticalKey, 10);
        SetEntrySize(*mMenu, "SubMenu", 150, 25);
    }
    // The top level exported at x, y = 0 of an item whose padding box is at 100, 50 on the page.
    int32_t Export(int32_t type, int32_t currentId, const QString& idPrefix = QString(), int32_t width = 420)
    {
        // Type and current page are set on each call, so one test can export several times with
        // different values.
        mMenu->Bag().SetValue(claItemMenu::MenuTypeKey, type);
        mFile.Page = mProject.GetPage(currentId);
        // The last two arguments matter to dropdown levels only: those are placed from the page's
        // corner, so 100 and 50 are added to them, while entries in the body keep places relative
        // to the item.
        return mMenu->ExportMenu(mFile, mBuild, 1, false, 0, idPrefix, *mMenu->MainMenu, 0, 0, width, 100, 50);
    }
    // Each written entry in order, as "id title left,top display class layer", the entry's
    // place and display read from the rule of its div.
    QStringList Entries()
    {
        // The id is optional because simple and inline menus write none; Entries then shows a
        // dash. The title is taken as written, so an ampersand stays escaped.
        static const QRegularExpression entry(QStringLiteral(
            "<div class=\"(menu_item_\\d+)\"(?: id=\"([^\"]*)\")?><a href=\"[^\"]*\" class=\"([^\"]*)\"[^>]*>([^<]*)</a></div>"));
        // The bars are the ones Rules puts between declarations. The pattern needs display, left
        // and top directly after one another in this order.
        static const QRegularExpression place(QStringLiteral("display:(\\w+);\\|left:(-?\\d+)px;\\|top:(-?\\d+)px;"));
        const QMap<QString, QString> rules = Rules();
        QStringList entries;
        // Entries of the body come first and those of the top layer after them, whatever order
        // they were exported in. Expected lists have to follow this.
        for (const auto& [text, layer] : {std::pair{mFile.Body, "body"}, std::pair{mFile.BodyTextTop, "top"}}) {
            for (auto it = entry.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QRegularExpressionMatch css = place.match(rules.value(u'.' + m.captured(1)));
                entries << QStringLiteral("%1 %2 %3,%4 %5 %6 %7")
                               .arg(m.captured(2).isEmpty() ? QStringLiteral("-") : m.captured(2), m.captured(4),
                                    css.captured(2), css.captured(3), css.captured(1), m.captured(3),
                                    QLatin1String(layer));
            }
        }
        return entries;
    }
    // The written rules by selector, their declarations joined by "|".
    QMap<QString, QString> Rules()
    {
        mStore->ExportStyle();
        // The file is closed before it is read, so that the text is complete on disk.
        mStore->File->Close();
        QMap<QString, QString> rules;
        const QStringList lines = QString::fromUtf8(ReadBytes(mStore->File->OutputFile)).split(QStringLiteral("\r\n"));
        for (int i = 0; i + 1 < lines.size(); ++i) {
            // A selector is recognised by the opening brace alone on the line below it. Its
            // declarations run up to the closing brace, and if a selector occurs twice the later
            // rule wins.
            if (lines[i + 1] != QStringLiteral("{"))
                continue;
            QStringList body;
            for (int k = i + 2; k < lines.size() && lines[k] != QStringLiteral("}"); ++k)
                body << lines[k].trimmed();
            rules.insert(lines[i], body.join(u'|'));
        }
        return rules;
    }

    // The base classes are built before the members, so the project already exists when the page
    // helper and the menu are created from it.
    MenuPages mPages{mProject};
    std::shared_ptr<claItemMenu> mMenu = NewMenu(mProject, claItemMenu::TypeSimple, 420, 200);
};

}

TEST_F(MenuExport, WritesAThreeLevelDropdownMenuExactly)
{
    // Three top entries in two rows give 30 + 4 + 30 = 64; dropdown levels lie over the page and
    // add no height.
    EXPECT_EQ(Export(claItemMenu::TypeDropdownBelow, 5, QStringLiteral("m")), 64);
    const auto entry = [](int item, const char* id, const char* href, const char* linkClass, const char* title) {
        return QStringLiteral("<div class=\"menu_item_%1\" id=\"%2\"><a href=\"%3\" class=\"%4\" "
                              "onmouseover=\"showMenu('%2')\" onmouseout=\"leaveMenu()\">%5</a></div>")
            .arg(QString::number(item), QLatin1String(id), QLatin1String(href), QLatin1String(linkClass),
                 QString::fromUtf8(title));
    };
    // Red is the current page, two levels below Garden & Yard, so that entry keeps the plain
    // class. The item numbers show the order of work: the levels below the second entry take 5 to
    // 9 before Contact gets 10.
    EXPECT_EQ(mFile.Body, entry(3, "m1", "about.htm", "menu_link_1", "About")
                              + entry(4, "m2", "garden/index.htm", "menu_link_1", "Garden &amp; Yard")
                              + entry(10, "m3", "contact.htm", "menu_link_1", "Contact"));
    // Each id extends that of the parent entry, from m2 to m2_1 to m2_1_1. Roses is active through
    // its child Red and Red as the page itself, while Tulips stays plain.
    EXPECT_EQ(mFile.BodyTextTop, entry(7, "m2_1", "garden/roses/index.htm", "menu_active_6", "Roses") + u'\r'
                                     + entry(8, "m2_1_1", "garden/roses/red.htm", "menu_active_6", "Red") + u'\r'
                                     + entry(9, "m2_2", "garden/tulips.htm", "menu_link_5", "Tulips") + u'\r');
    const QMap<QString, QString> rules = Rules();
    // The first level below opens under its entry: left is 100 + 210 = 310, top is 50 + 30 + 4 =
    // 84. It stays hidden until the script shows it.
    EXPECT_EQ(rules.value(".menu_item_7"), QStringLiteral("position:absolute;|display:none;|left:310px;|top:84px;|"
                                                          "padding:0px;|width:150px;|height:25px;|float:left;"));
    EXPECT_EQ(rules.value(".menu_item_3"), QStringLiteral("position:absolute;|display:block;|left:0px;|top:0px;|"
                                                          "padding:0px;|width:200px;|height:30px;|float:left;"));
}

namespace {

// One export of the whole tree: menu type, current page and highlight setting go in, the returned
// height and the lines of Entries come out.
struct ExportCase
{
    const char* Name;
    int32_t Type;
    int32_t CurrentId;
    bool HighlightParent;
    int32_t Height;
    QStringList Entries;
};

// An inline sub-menu starts at its entry's lower edge, 30, and its two rows add 2 * (25 + 4) = 58
// to the row, so Contact comes at 30 + 58 + 4 = 92. A dropdown to the right starts at 100 + 210 +
// 200 + 10 = 520, the level after it at 520 + 150 + 10 = 680. Below a top entry it starts at 310,
// 84, and deeper levels again open to the right, at 310 + 150 + 10 = 470.
const ExportCase kExportCases[] = {
    {"SimpleMenusWriteOneLevelWithoutIds", claItemMenu::TypeSimple, 6, true, 64,
     {"- About 0,0 block menu_link_1 body", "- Garden &amp; Yard 210,0 block menu_active_2 body",
      "- Contact 0,34 block menu_link_1 body"}},
    {"TheInlineSubmenuStandsRightBelowItsEntryAndPushesTheNextRow", claItemMenu::TypeInlineSubmenu, 6, true, 122,
     {"- About 0,0 block menu_link_1 body", "- Garden &amp; Yard 210,0 block menu_active_2 body",
      "- Roses 210,30 block menu_link_5 body", "- Tulips 210,59 block menu_active_6 body",
      "- Contact 0,92 block menu_link_1 body"}},
    {"WithoutHighlightingTheParentEntryIsPlainButStillOpens", claItemMenu::TypeInlineSubmenu, 6, false, 122,
     {"- About 0,0 block menu_link_1 body", "- Garden &amp; Yard 210,0 block menu_link_1 body",
      "- Roses 210,30 block menu_link_5 body", "- Tulips 210,59 block menu_active_6 body",
      "- Contact 0,92 block menu_link_1 body"}},
    {"AGrandchildOpensNoInlineSubmenu", claItemMenu::TypeInlineSubmenu, 5, true, 64,
     {"- About 0,0 block menu_link_1 body", "- Garden &amp; Yard 210,0 block menu_link_1 body",
      "- Contact 0,34 block menu_link_1 body"}},
    {"DropdownsToTheRightOpenBesideTheirEntries", claItemMenu::TypeDropdownRight, 2, true, 64,
     {"1 About 0,0 block menu_active_2 body", "2 Garden &amp; Yard 210,0 block menu_link_1 body",
      "3 Contact 0,34 block menu_link_1 body", "2_1 Roses 520,50 none menu_link_5 top",
      "2_1_1 Red 680,50 none menu_link_5 top", "2_2 Tulips 520,79 none menu_link_5 top"}},
    {"DropdownsBelowOpenUnderTheTopLevelThenToTheRight", claItemMenu::TypeDropdownBelow, 2, true, 64,
     {"1 About 0,0 block menu_active_2 body", "2 Garden &amp; Yard 210,0 block menu_link_1 body",
      "3 Contact 0,34 block menu_link_1 body", "2_1 Roses 310,84 none menu_link_5 top",
      "2_1_1 Red 470,84 none menu_link_5 top", "2_2 Tulips 310,113 none menu_link_5 top"}},
};

class MenuExportCases : public MenuExport, public testing::WithParamInterface<ExportCase>
{
};

}

TEST_P(MenuExportCases, PlacesMarksAndLayersTheEntries)
{
    const ExportCase& c = GetParam();
    // The setting changes only the class of the parent entry. An inline sub-menu opens by the
    // current page's parent, so it opens with the setting off too.
    mMenu->Bag().SetValue(claItemMenu::HighlightParentEntryKey, c.HighlightParent);
    // Two entries a row: the third wraps a gap lower.
    EXPECT_EQ(Export(c.Type, c.CurrentId, QString(), 420), c.Height);
    EXPECT_EQ(Entries(), c.Entries);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuExportCases, testing::ValuesIn(kExportCases),
                         CaseNames<ExportCase>([](const ExportCase& c) { return QString::fromLatin1(c.Name); }));

TEST_F(MenuExport, TheFolderEntryIsCurrentOnlyOnItsOwnPageAndNeverOpens)
{
    mMenu->Bag().SetValue(claItemMenu::MenuTypeKey, claItemMenu::TypeInlineSubmenu);
    mFile.Page = mProject.GetPage(4);
    // Roses is the current page. Its parent, Garden & Yard, is here the folder entry, so it stays
    // plain and opens nothing. Roses at 41 opens Red at 71, and Tulips follows at 41 + 30 + 29 + 4
    // = 104. The height counts from the start at 7: 104 + 30 - 7 = 127.
    EXPECT_EQ(mMenu->ExportMenu(mFile, mBuild, 3, true, 0, QString(), *mMenu->MainMenu, 5, 7, 200, 0, 0), 127);
    EXPECT_EQ(Entries(), (QStringList{"- Garden &amp; Yard 5,7 block menu_link_1 body",
                                      "- Roses 5,41 block menu_active_2 body", "- Red 5,71 block menu_link_5 body",
                                      "- Tulips 5,104 block menu_link_1 body"}));
}

// A build walks only the folder page and its sub-pages: they keep the page list's order, the
// folder entry its own place among them, wherever the list puts them.
TEST_F(MenuExport, EntriesFollowThePageListWhereverItPutsTheFolderAndItsSubPages)
{
    mPages.Add(8, 3, QStringLiteral("Lilies")); // after Contact, a page of another folder
    auto ferns = mPages.Add(9, 3, QStringLiteral("Ferns"));
    mProject.Page.RemoveAt(mProject.Page.Count());
    // Positions in the list count from 1, so Ferns lands right after the start page and ahead of
    // folder page 3, while Lilies stays at the end.
    mProject.Page.Insert(2, ferns); // before its folder page
    mMenu->Bag().SetValue(claItemMenu::MenuTypeKey, claItemMenu::TypeSimple);
    mFile.Page = mProject.GetPage(7);
    // A width of 2000 keeps all five entries in one row, so their left edges, 210 apart, show the
    // order. Red is missing because its parent is Roses, not the folder.
    EXPECT_EQ(mMenu->ExportMenu(mFile, mBuild, 3, true, 0, QString(), *mMenu->MainMenu, 0, 0, 2000, 0, 0), 30);
    EXPECT_EQ(Entries(), (QStringList{"- Ferns 0,0 block menu_link_1 body",
                                      "- Garden &amp; Yard 210,0 block menu_link_1 body",
                                      "- Roses 420,0 block menu_link_1 body", "- Tulips 630,0 block menu_link_1 body",
                                      "- Lilies 840,0 block menu_link_1 body"}));
}

// A build reads a folder's entries once for all its menus: one that lists the folder page too
// and one that does not still each get their own.
TEST_F(MenuExport, MenusOfOneFolderWithAndWithoutItsFolderEntryEachListTheirOwn)
{
    mMenu->Bag().SetValue(claItemMenu::MenuTypeKey, claItemMenu::TypeSimple);
    mFile.Page = mProject.GetPage(7);
    EXPECT_EQ(mMenu->ExportMenu(mFile, mBuild, 3, true, 0, QString(), *mMenu->MainMenu, 0, 0, 2000, 0, 0), 30);
    // This uses the same build as the export before it and starts at 100, which tells the two
    // menus apart. Without the folder entry, Roses moves from 210 to 0.
    EXPECT_EQ(mMenu->ExportMenu(mFile, mBuild, 3, false, 0, QString(), *mMenu->MainMenu, 0, 100, 2000, 0, 0), 30);
    EXPECT_EQ(Entries(), (QStringList{"- Garden &amp; Yard 0,0 block menu_link_1 body",
                                      "- Roses 210,0 block menu_link_1 body", "- Tulips 420,0 block menu_link_1 body",
                                      "- Roses 0,100 block menu_link_1 body",
                                      "- Tulips 210,100 block menu_link_1 body"}));
}

TEST_F(MenuExport, AFolderWithoutEntriesWritesNothingButStillRegistersItsClasses)
{
    // Pages without a menu title get no entry, so the level is empty, its height is 0 and neither
    // text receives anything.
    for (int32_t id = 2; id <= 7; ++id)
        mProject.GetPage(id)->Bag().SetValue(QStringLiteral("HasMenuTitle"), false);
    EXPECT_EQ(Export(claItemMenu::TypeDropdownRight, 1), 0);
    EXPECT_TRUE(mFile.Body.isEmpty());
    EXPECT_TRUE(mFile.BodyTextTop.isEmpty());
}

// Every level of a part shares its classes within one export; the next export writes the look
// the part has by then.
TEST_F(MenuExport, EachExportWritesTheLookItsPartsHaveThen)
{
    Export(claItemMenu::TypeDropdownRight, 2);
    // Roses, Red and Tulips are on two different levels but use the same sub-menu look, hence one
    // class for all three.
    EXPECT_EQ(mFile.BodyTextTop.count(QStringLiteral("class=\"menu_link_5\"")), 3);
    // The recorded texts grow with each export, so they are emptied to leave only the second one
    // for Entries.
    mFile.Body.clear();
    mFile.BodyTextTop.clear();
    SetEntrySize(*mMenu, "SubMenu", 120, 25);
    Export(claItemMenu::TypeDropdownRight, 2);
    // Unchanged looks and places keep their numbers, so the narrower sub-entries get the next free
    // one, 11, after the 10 of Contact. The third level moves to 520 + 120 + 10 = 650.
    EXPECT_EQ(Entries(), (QStringList{"1 About 0,0 block menu_active_2 body", "2 Garden &amp; Yard 210,0 block menu_link_1 body",
                                      "3 Contact 0,34 block menu_link_1 body", "2_1 Roses 520,50 none menu_link_11 top",
                                      "2_1_1 Red 650,50 none menu_link_11 top", "2_2 Tulips 520,79 none menu_link_11 top"}));
}
