/*
 * Builds small websites with menus on their pages into a temporary folder and checks the files on
 * disk: entry ids, entry links, the dropdown script and what a browser shows. A fixture test
 * places its menus, and where needed a folder or link that is in the way, then builds and reads
 * the pages back, so whatever the build has to see must be in place before Build(). Tests that
 * expect errors create a BuildErrorRecorder before building, and two tests run a built page in
 * Chromium with a probe script added. The last test looks at the script text alone.
 */
#include "MenuTestSupport.h"

#include "build/BuildErrorRecorder.h"
#include "build/BuildTestSupport.h"
#include "build/claCreateWebsite.h"
#include "build/claWebsiteExport.h"
#include "items/menu/claMenuScript.h"
#include "pages/claPageArea.h"
#include "support/XhtmlValidation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A site whose start page holds a horizontal menu and dropdown menus: Home, About,
// Garden (Roses (Red), Tulips), Contact.
class MenuSite : public testing::Test
{
protected:
    // MenuPages added Home when the fixture was constructed, so GetPage(1) exists here. The area
    // joins the page while still empty; menus that a test puts into mArea later still reach the
    // build.
    void SetUp() override
    {
        LoadEnglish();
        mPages.AddGardenSite();
        mArea->Bag().SetValue(QStringLiteral("Width"), 900);
        mArea->Bag().SetValue(QStringLiteral("Height"), 500);
        mProject.GetPage(1)->Area.Append(mArea);
    }
    // A menu is 860 by 40 in an area of 900 by 500, so tops 100 apart keep even four menus (0 to
    // 340) from overlapping. The returned menu is the one in the area, so a test can still change
    // its values until it builds.
    std::shared_ptr<claItemMenu> Place(int32_t type, int32_t left, int32_t top)
    {
        auto menu = NewMenu(mProject, type, 860, 40);
        menu->Bag().SetValue(QStringLiteral("Left"), left);
        menu->Bag().SetValue(QStringLiteral("Top"), top);
        mArea->Item.Append(menu);
        return menu;
    }
    // Tests that provoke an error expect null here and yet read index.htm afterwards, so null does
    // not mean that nothing was written. The folder name has to match the prefix in Site().
    std::shared_ptr<claCreateWebsite> Build()
    {
        return claWebsiteExport::Export(mProject, mFolder.filePath(QStringLiteral("site")), false, QStringLiteral("Site"));
    }
    // A simple menu in an area of its own on page.
    void AddMenuTo(const std::shared_ptr<claPage>& page)
    {
        auto area = std::make_shared<claPageArea>(&mProject, std::make_shared<claDynamicVariables>(), 21, QString());
        area->Item.Append(NewMenu(mProject, claItemMenu::TypeSimple));
        page->Area.Append(area);
    }
    QString Site(const QString& path) const { return mFolder.filePath(QStringLiteral("site/") + path); }
    QString Page(const QString& path) const { return QString::fromUtf8(ReadBytes(Site(path))); }

    PreferencesGuard mPreferences;
    QTemporaryDir mFolder;
    // Has to be declared before mPages and mArea: members are initialised in declaration order,
    // and both take the project while they are constructed.
    claProject mProject;
    MenuPages mPages{mProject};
    PageAreaPtr mArea = std::make_shared<claPageArea>(&mProject, std::make_shared<claDynamicVariables>(), 20, QString());
};

// What a browser makes of a page: the title that its scripts leave, read from the page's DOM
// after two seconds of the page's own time; empty when the browser cannot run.
QString BrowserTitle(const QString& page)
{
    QProcess chromium;
    chromium.start(QStringLiteral("chromium"),
                   {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                    QStringLiteral("--virtual-time-budget=2000"), QStringLiteral("--dump-dom"),
                    QUrl::fromLocalFile(page).toString()});
    // False when chromium does not start as well as after 60 seconds; the empty title then fails
    // the caller's comparison instead of skipping the test.
    if (!chromium.waitForFinished(60000))
        return {};
    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
    return title.match(QString::fromUtf8(chromium.readAllStandardOutput())).captured(1);
}

// A copy of a built page that moves the mouse over entries and records which dropdown
// entries show, in its title, before and after the close delay.
QString WithHoverProbe(QString page)
{
    // The title becomes four snapshots joined by spaces: before, over Garden, over Roses, and 700
    // ms after leaving. The script closes on a 500 ms timer, so the last snapshot falls after it,
    // and both fit into the browser's 2000 ms. The load event waits for menu.js, so its functions
    // exist at the first mouseover. About has no sub-pages, so m2_1 should not exist, and a
    // missing element is passed over. The events do not bubble: a handler on an element around the
    // link would not get them.
    const QString probe = QStringLiteral(
        "<script type=\"text/javascript\">\n"
        "function shown() { var ids = [];\n"
        "  ['m3_1', 'm3_2', 'm3_1_1', 'm2_1'].forEach(function (id) { var e = document.getElementById(id);\n"
        "    if (e && getComputedStyle(e).display != 'none') ids.push(id); });\n"
        "  return ids.join(',') || 'none'; }\n"
        "function over(id, type) { document.querySelector('#' + id + ' a').dispatchEvent(new MouseEvent(type)); }\n"
        "window.onload = function () {\n"
        "  var before = shown(); over('m3', 'mouseover'); var garden = shown();\n"
        "  over('m3_1', 'mouseover'); var roses = shown(); over('m3_1', 'mouseout');\n"
        "  window.setTimeout(function () { document.title = [before, garden, roses, shown()].join(' '); }, 700); };\n"
        "</script>\n");
    return page.replace(QStringLiteral("</body>"), probe + QStringLiteral("</body>"));
}

// The link as pages in the top folder of the site carry it; one folder down, the path starts with
// ../ instead.
const QString ScriptLine = QStringLiteral("<script type=\"text/javascript\" src=\"support/menu.js\"></script>");

}

TEST_F(MenuSite, ThreeDropdownMenusOnOnePageGetDistinctIdsAndOneScript)
{
    // Without the DTD this whole test is skipped, the id and script checks included; the other
    // tests leave out just their XHTML check.
    if (!CanValidateXhtml())
        GTEST_SKIP() << "the XHTML DTD is missing: run scripts/setup";
    // The inline menu comes first but takes no ids, so the first dropdown menu after it still gets
    // the plain prefix m.
    Place(claItemMenu::TypeInlineSubmenu, 0, 0);
    Place(claItemMenu::TypeDropdownBelow, 0, 100);
    Place(claItemMenu::TypeDropdownRight, 0, 200);
    Place(claItemMenu::TypeDropdownBelow, 0, 300);
    auto website = Build();
    ASSERT_TRUE(website);
    EXPECT_EQ(website->Error.Count(), 0);
    const QString home = Page(QStringLiteral("index.htm"));
    EXPECT_EQ(XhtmlProblems(Site(QStringLiteral("index.htm"))), std::string());
    EXPECT_EQ(home.count(ScriptLine), 1);
    // Home, About, Garden, Contact with Garden's dropdown of Roses (with Red) and Tulips.
    const QStringList levels{"1", "2", "3", "3_1", "3_1_1", "3_2", "4"};
    QStringList expected;
    // Three menus of seven entries make 21 ids, such as m2x3_1 for Roses in the second dropdown
    // menu. The x keeps menu and entry numbers apart: m21 could also be entry 21 of the first
    // menu.
    for (const QString& prefix : {"m", "m2x", "m3x"})
        for (const QString& level : levels)
            expected << prefix + level;
    QStringList ids = Ids(home);
    // Sorting both lists leaves the order in the page open, but a doubled id still makes them
    // differ.
    ids.sort();
    expected.sort();
    EXPECT_EQ(ids, expected);
    // The script text ends its lines with CR alone, while the written file has CR LF.
    EXPECT_EQ(QString::fromUtf8(ReadBytes(Site(QStringLiteral("support/menu.js")))),
              claMenuScript::ScriptText().replace(u'\r', QStringLiteral("\r\n")));
}

TEST_F(MenuSite, HoveringOpensTheDropdownsInABrowserAndLeavingClosesThemLater)
{
    Place(claItemMenu::TypeInlineSubmenu, 0, 0);
    Place(claItemMenu::TypeDropdownBelow, 0, 100);
    ASSERT_TRUE(Build());
    // The probe lies beside index.htm, so its relative link to support/menu.js still finds the
    // script.
    QFile probe(Site(QStringLiteral("probe.htm")));
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
    probe.write(WithHoverProbe(Page(QStringLiteral("index.htm"))).toUtf8());
    probe.close();
    // Nothing shows at first; Garden opens Roses and Tulips (m3_1, m3_2), Roses adds Red (m3_1_1),
    // and after the delay all three are hidden again.
    EXPECT_EQ(BrowserTitle(probe.fileName()), QStringLiteral("none m3_1,m3_2 m3_1,m3_2,m3_1_1 none"));
}

TEST_F(MenuSite, AnItemWithAnEntrysIdBeforeTheDropdownLeavesTheDropdownWorkingInABrowser)
{
    // The item claims the id of the Roses entry and comes first in the area. If its visible box
    // kept that id ahead of the dropdown, getElementById would find the box, and the first
    // snapshot would read m3_1 instead of none.
    Place(claItemMenu::TypeSimple, 0, 0)->Bag().SetValue(claPageItem::HtmlIdKey, QStringLiteral("m3_1"));
    Place(claItemMenu::TypeDropdownBelow, 0, 100);
    BuildErrorRecorder errors;
    EXPECT_FALSE(Build());
    EXPECT_TRUE(errors.Shown.contains(QStringLiteral("\"m3_1\""))) << errors.Shown.toStdString();
    QFile probe(Site(QStringLiteral("probe.htm")));
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
    probe.write(WithHoverProbe(Page(QStringLiteral("index.htm"))).toUtf8());
    probe.close();
    EXPECT_EQ(BrowserTitle(probe.fileName()), QStringLiteral("none m3_1,m3_2 m3_1,m3_2,m3_1_1 none"));
}

TEST_F(MenuSite, APageOneFolderDeeperLinksTheScriptFromAboveAndEveryPageLinksItOnce)
{
    mArea->Item.Append(std::static_pointer_cast<claPageItem>(NewMenu(mProject, claItemMenu::TypeDropdownRight)));
    auto garden = mProject.GetPage(3);
    auto area = std::make_shared<claPageArea>(&mProject, std::make_shared<claDynamicVariables>(), 21, QString());
    // Two dropdown menus on one page, so a script link written once per menu would be counted
    // twice below.
    area->Item.Append(NewMenu(mProject, claItemMenu::TypeDropdownBelow));
    area->Item.Append(NewMenu(mProject, claItemMenu::TypeDropdownBelow));
    garden->Area.Append(area);
    auto website = Build();
    ASSERT_TRUE(website);
    EXPECT_EQ(Page(QStringLiteral("index.htm")).count(ScriptLine), 1);
    const QString inFolder = Page(QStringLiteral("garden/index.htm"));
    EXPECT_EQ(inFolder.count(QStringLiteral("<script type=\"text/javascript\" src=\"../support/menu.js\"></script>")), 1);
    // About holds no menu and gets no link, although the site has the script.
    EXPECT_FALSE(Page(QStringLiteral("about.htm")).contains(QStringLiteral("menu.js")));
    if (CanValidateXhtml())
        EXPECT_EQ(XhtmlProblems(Site(QStringLiteral("garden/index.htm"))), std::string());
}

TEST_F(MenuSite, AnItemIdThatAMenuEntryTookIsLeftOutWithABuildError)
{
    Place(claItemMenu::TypeDropdownRight, 0, 0);
    // The reverse order of the browser test above: here the menu comes before the item that asks
    // for m3_1. The entry keeps the id and the item goes without.
    Place(claItemMenu::TypeSimple, 0, 100)->Bag().SetValue(claPageItem::HtmlIdKey, QStringLiteral("m3_1"));
    BuildErrorRecorder errors;
    EXPECT_FALSE(Build());
    EXPECT_TRUE(errors.Shown.startsWith(QStringLiteral("1. "))) << errors.Shown.toStdString();
    EXPECT_TRUE(errors.Shown.contains(QStringLiteral("m3_1"))) << errors.Shown.toStdString();
    EXPECT_EQ(Ids(Page(QStringLiteral("index.htm"))).count(QStringLiteral("m3_1")), 1);
    if (CanValidateXhtml())
        EXPECT_EQ(XhtmlProblems(Site(QStringLiteral("index.htm"))), std::string());
}

TEST_F(MenuSite, MenusWithoutDropdownsWriteNoScript)
{
    Place(claItemMenu::TypeSimple, 0, 0);
    Place(claItemMenu::TypeInlineSubmenu, 0, 100);
    auto website = Build();
    ASSERT_TRUE(website);
    EXPECT_FALSE(QFileInfo::exists(Site(QStringLiteral("support/menu.js"))));
    const QString home = Page(QStringLiteral("index.htm"));
    EXPECT_FALSE(home.contains(QStringLiteral("menu.js")));
    // Covers every id in the page, so neither of these menu types may give its entries one.
    EXPECT_TRUE(Ids(home).isEmpty());
    if (CanValidateXhtml())
        EXPECT_EQ(XhtmlProblems(Site(QStringLiteral("index.htm"))), std::string());
}

TEST_F(MenuSite, AMenuOfAVanishedFolderLeavesItsBoxEmptyButStillLinksTheScript)
{
    // The site's page ids run from 1 to 7, so 99 names no page. That is no build error, and the
    // script is still written and linked although the menu has no entries.
    Place(claItemMenu::TypeDropdownRight, 0, 0)->Bag().SetValue(claItemMenu::BaseFolderKey, 99);
    auto website = Build();
    ASSERT_TRUE(website);
    EXPECT_TRUE(QFileInfo::exists(Site(QStringLiteral("support/menu.js"))));
    const QString home = Page(QStringLiteral("index.htm"));
    EXPECT_EQ(home.count(ScriptLine), 1);
    EXPECT_FALSE(home.contains(QStringLiteral("menu_item")));
}

namespace {

// The addresses of a page's menu entries, in order.
QStringList EntryLinks(const QString& page)
{
    // Takes a link only when it directly follows the opening tag of a div with a class. An empty
    // address is captured too and keeps its place in the list, so entries can be found by
    // position.
    static const QRegularExpression link(QStringLiteral("<div class=\"[^\"]*\"><a href=\"([^\"]*)\""));
    QStringList links;
    for (auto it = link.globalMatch(page); it.hasNext();)
        links << it.next().captured(1);
    return links;
}

}

// Entries link pages written before and after their own, across folder levels; a folder or a
// link the build did not make at a page's name stays what it is on disk, as the page is refused.
TEST_F(MenuSite, EntriesLinkEveryPageAsTheDiskHoldsItAcrossFolderLevels)
{
    BuildErrorRecorder errors;
    Place(claItemMenu::TypeSimple, 0, 0);
    AddMenuTo(mProject.GetPage(6));
    AddMenuTo(mPages.Add(8, 1, QStringLiteral("Shop")));
    // mkpath creates the site folder as well, which must exist before a link can be put into it.
    // The link's target, index.htm, is not there until the build writes it.
    ASSERT_TRUE(QDir().mkpath(Site(QStringLiteral("about.htm"))));
    ASSERT_TRUE(QFile::link(Site(QStringLiteral("index.htm")), Site(QStringLiteral("contact.htm"))));
    EXPECT_FALSE(Build());
    // Page files are named after the lower-case titles, and a folder page is the index.htm of its
    // own folder. On disk about.htm is a directory, so its address ends in a slash.
    const QStringList top = {QStringLiteral("index.htm"), QStringLiteral("about.htm/"), QStringLiteral("garden/index.htm"),
                             QStringLiteral("contact.htm"), QStringLiteral("shop.htm")};
    EXPECT_EQ(EntryLinks(Page(QStringLiteral("index.htm"))), top);
    EXPECT_EQ(EntryLinks(Page(QStringLiteral("shop.htm"))), top);
    // From inside garden/ the top pages need ../, while plain index.htm now means Garden and no
    // longer Home.
    const QStringList inGarden = {QStringLiteral("../index.htm"), QStringLiteral("../about.htm/"), QStringLiteral("index.htm"),
                                  QStringLiteral("../contact.htm"), QStringLiteral("../shop.htm")};
    EXPECT_EQ(EntryLinks(Page(QStringLiteral("garden/tulips.htm"))), inGarden);
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("contact.htm"))).isSymLink());
}

// Every menu asks again whether a link at a page's name leads out of the site: a build may
// write the page's file later, but not this one.
TEST_F(MenuSite, NoEntryOnAnyPageLinksAPageWhoseFileLeadsOutOfTheSite)
{
    BuildErrorRecorder errors;
    QTemporaryDir outside;
    Place(claItemMenu::TypeSimple, 0, 0);
    AddMenuTo(mProject.GetPage(6));
    AddMenuTo(mPages.Add(8, 1, QStringLiteral("Shop")));
    ASSERT_TRUE(QDir().mkpath(Site(QString())));
    // The target is not created here, so a file found there at the end would have been written
    // through the link.
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("contact.htm")), Site(QStringLiteral("contact.htm"))));
    EXPECT_FALSE(Build());
    EXPECT_TRUE(errors.Shown.contains(Site(QStringLiteral("contact.htm")))) << errors.Shown.toStdString();
    // Position 3 is Contact, after Home, About and Garden. An empty string is an entry without an
    // address; the default "none" stands for a missing entry and fails the comparison.
    for (const char* page : {"index.htm", "garden/tulips.htm", "shop.htm"})
        EXPECT_EQ(EntryLinks(Page(QLatin1String(page))).value(3, QStringLiteral("none")), QString()) << page;
    EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("contact.htm"))));
}

TEST(claMenuScript, HasTheFourFunctionsAndNoLineEndAfterTheLastBrace)
{
    const QString script = claMenuScript::ScriptText();
    EXPECT_TRUE(script.startsWith(QStringLiteral("// Dropdown menus of a website made with Pavlune\r\rvar out;\r"
                                                 "var openMenu = new Array();\r\rfunction showMenu(menuname) {\r")));
    for (const char* function : {"\r\rfunction hideMenu() {\r", "\r\rfunction leaveMenu() {\r",
                                 "\r\rfunction countFields(text) {\r"})
        EXPECT_TRUE(script.contains(QLatin1String(function))) << function;
    // The hover probe relies on this delay: its last look comes after 700 ms, so a delay of 700 or
    // more would need a longer wait there.
    EXPECT_TRUE(script.contains(QStringLiteral("out = window.setTimeout(\"hideMenu()\", 500);")));
    EXPECT_TRUE(script.endsWith(QStringLiteral("\treturn count;\r}")));
    // The comparison with the written menu.js turns each CR into CR LF, which assumes that the
    // text holds no LF of its own.
    EXPECT_FALSE(script.contains(u'\n'));
}
