/*
 * Checks how a project hands out ids and default names, judges names, finds pages and templates,
 * marks used media, builds its settings rows and duplicates itself. The fixture holds one project,
 * and its Add helpers wrap a fresh value bag in a page or template and append it to the matching
 * list of the project, so a test sets up a small site and then questions it. Ids come from the
 * tests, not from GetId. The lists count from 1, so Page(1) is the first page. Several tests go on
 * from the state they reached a few lines earlier, so the order of their statements matters.
 */
#include "services/App.h"
#include "services/ImageTypes.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEditButtonFontTemplates.h"
#include "inspector/claPropertyEditFile.h"
#include "inspector/claPropertyEditMedia.h"
#include "inspector/claPropertyEditMetaTags.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditText.h"
#include "inspector/claPropertyMessage.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "parts/claMetaTags.h"
#include "services/Multilingual.h"
#include "support/Languages.h"

#include "support/CaseNames.h"
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Answers a new bag at each call, so that two objects made by the helpers do not write into each
// other's values. A test that wants to see what a project does to its bag keeps this pointer and
// passes it to the constructor as well.
DynPtr NewBag()
{
    return std::make_shared<claDynamicVariables>();
}

// GoogleTest makes a new fixture for each test, so each one starts with an empty project. The
// project is a member and is therefore constructed before SetUp runs: what SetUp prepares is there
// for the calls in the test body, but the project's constructor cannot count on it.
class ProjectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        // The names the tests expect, such as about.html and news/first.html, are spelt with this
        // suffix, so another value here means other names there.
        App::Preferences().CodeFileSuffix = QStringLiteral("html");
    }

    // Takes id and parent as given and does not look for clashes, which lets a test add two pages
    // with the same id on purpose. HasSubPages is written in both cases, so the kind of page does
    // not depend on a default. The returned pointer is the one held in the list: a change made
    // through it is a change to the project.
    std::shared_ptr<claPage> AddPage(int32_t id, int32_t parent, const QString& name, bool folder = false)
    {
        auto page = std::make_shared<claPage>(&project, NewBag(), id, parent, name);
        page->Bag().SetValue(QStringLiteral("HasSubPages"), folder);
        project.Page.Append(page);
        return page;
    }

    // Template pages are claPage objects too, but go into a list of their own with parent 0. Their
    // ids still count for GetId, while GetPage does not find them.
    std::shared_ptr<claPage> AddTemplatePage(int32_t id, const QString& name)
    {
        auto page = std::make_shared<claPage>(&project, NewBag(), id, 0, name);
        project.TemplatePage.Append(page);
        return page;
    }

    std::shared_ptr<claPageArea> AddTemplateArea(int32_t id, const QString& name)
    {
        auto area = std::make_shared<claPageArea>(&project, NewBag(), id, name);
        project.TemplateArea.Append(area);
        return area;
    }

    claProject project;
};

}

// Compares the keys as one joined text, so a key that is added, missing or moved fails the test.
TEST_F(ProjectTest, NewProjectHoldsTheEightKeys)
{
    QStringList keys;
    for (const QVariant& key : project.Bag().Keys())
        keys << key.toString();
    EXPECT_EQ(keys.join(' '), QStringLiteral("MetaTags WebsiteId PageUrl HasFavIcon FavIconId LockAlignmentGuides GoogleAnalytics GoogleWebmasterTools"));
    // Only the range is checked, because the test counts on no particular number for a new
    // project.
    const int32_t websiteId = project.Bag().IntegerValue(QStringLiteral("WebsiteId"));
    EXPECT_GE(websiteId, 0);
    EXPECT_LE(websiteId, 999999);
    EXPECT_FALSE(project.UndoManager);

    // A project made on a filled bag leaves the values it finds there. Without this, loading a
    // stored project would replace its WebsiteId and lose its PageUrl.
    auto bag = NewBag();
    bag->SetValue(QStringLiteral("PageUrl"), QStringLiteral("http://example.org"));
    bag->SetValue(QStringLiteral("WebsiteId"), 42);
    claProject kept(nullptr, bag);
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("WebsiteId")), 42);
    EXPECT_EQ(bag->StringValue(QStringLiteral("PageUrl")), QStringLiteral("http://example.org"));
}

// The next id is one more than the highest in use, whichever list holds it. An empty project
// answers 1. With pages 1 and 3, an area 9 on page 3, template page 4 and template area 7, the
// answer is 10.
TEST_F(ProjectTest, GetIdCoversPagesAreasAndTemplates)
{
    EXPECT_EQ(project.GetId(), 1);
    AddPage(1, 0, QString());
    EXPECT_EQ(project.GetId(), 2);
    auto page = AddPage(3, 1, QStringLiteral("b"));
    page->Area.Append(std::make_shared<claPageArea>(&project, NewBag(), 9, QString()));
    AddTemplatePage(4, QStringLiteral("T"));
    AddTemplateArea(7, QStringLiteral("A"));
    EXPECT_EQ(project.GetId(), 10);
    // Areas on template pages count as well: 12 gives 13. Setting the template area's id to 20 in
    // its bag gives 21, and taking that area away brings back 13, so the number is not a counter
    // that only grows and the id of a removed object can be given out again.
    project.TemplatePage(1)->Area.Append(std::make_shared<claPageArea>(&project, NewBag(), 12, QString()));
    EXPECT_EQ(project.GetId(), 13);
    project.TemplateArea(1)->Bag().SetValue(QStringLiteral("Id"), 20);
    EXPECT_EQ(project.GetId(), 21);
    project.TemplateArea.RemoveAt(1);
    EXPECT_EQ(project.GetId(), 13);
}

// Two pages share id 1 and the earlier one in the list is the answer. The ids 4 and 5 belong to
// templates, so GetPage(4) finds nothing, just as GetTemplatePage(1) does not fall back to the
// ordinary pages. An id that is not in the list, 0 and negative ones included, gives a null
// pointer.
TEST_F(ProjectTest, FindersSearchTheirOwnListFirstMatchFirst)
{
    auto first = AddPage(1, 0, QString());
    auto twin = AddPage(1, 0, QStringLiteral("twin"));
    auto templatePage = AddTemplatePage(4, QStringLiteral("T"));
    auto templateArea = AddTemplateArea(5, QStringLiteral("A"));
    EXPECT_EQ(project.GetPage(1), first);
    EXPECT_EQ(project.GetPage(0), nullptr);
    EXPECT_EQ(project.GetPage(-3), nullptr);
    EXPECT_EQ(project.GetPage(4), nullptr);
    EXPECT_EQ(project.GetTemplatePage(4), templatePage);
    EXPECT_EQ(project.GetTemplatePage(1), nullptr);
    EXPECT_EQ(project.GetTemplateArea(5), templateArea);
    EXPECT_EQ(project.GetTemplateArea(4), nullptr);
}

TEST_F(ProjectTest, UseMediaMarksFavIconPagesAndTemplates)
{
    Dictionary used;
    // FavIconId is entered as it stands, even when it is 0, so an empty project already marks one
    // id.
    project.UseMedia(used);
    EXPECT_EQ(used.Count(), 1);
    EXPECT_TRUE(used.HasKey(0));
    project.Bag().SetValue(QStringLiteral("FavIconId"), 3);
    AddPage(1, 0, QString())->Bag().SetValue(QStringLiteral("BackgroundImage"), 4);
    AddTemplatePage(2, QStringLiteral("T"))->Bag().SetValue(QStringLiteral("BackgroundImage"), 5);
    AddTemplateArea(6, QStringLiteral("A"))->Bag().SetValue(QStringLiteral("BackgroundImage"), 7);
    Dictionary all;
    project.UseMedia(all);
    for (int id : {3, 4, 5, 7})
        EXPECT_TRUE(all.HasKey(id)) << id;
    // With the icon set to 3, nothing else enters a 0: the ids come from the icon, the page, the
    // template page and the template area.
    EXPECT_FALSE(all.HasKey(0));
}

// Starts from the wanted name, or from page if none is given, and appends _1, _2 and so on until
// no page under the given parent has the name, letter case aside. That is why News turns news into
// news_1 under page 1, while news stays free under page 3, which has no sub pages.
TEST_F(ProjectTest, DefaultPageNames)
{
    AddPage(1, 0, QString(), true);
    EXPECT_EQ(project.GetDefaultNamePage(1, QString()), QStringLiteral("page"));
    AddPage(2, 1, QStringLiteral("page"));
    EXPECT_EQ(project.GetDefaultNamePage(1, QString()), QStringLiteral("page_1"));
    AddPage(3, 1, QStringLiteral("News"));
    EXPECT_EQ(project.GetDefaultNamePage(1, QStringLiteral("news")), QStringLiteral("news_1"));
    EXPECT_EQ(project.GetDefaultNamePage(3, QStringLiteral("news")), QStringLiteral("news"));
    // The lowest free number wins, not the one after the highest: page_2 is taken but page_1 is
    // still free. Once PAGE_1 is added too, page, page_1 and page_2 are all gone and the answer
    // becomes page_3.
    AddPage(4, 1, QStringLiteral("page_2"));
    EXPECT_EQ(project.GetDefaultNamePage(1, QString()), QStringLiteral("page_1"));
    AddPage(5, 1, QStringLiteral("PAGE_1"));
    EXPECT_EQ(project.GetDefaultNamePage(1, QString()), QStringLiteral("page_3"));
}

// Templates are numbered after a blank rather than an underscore. With the plain name, 1 and 3
// taken, the gap at 2 is filled. The areatemplate in small letters blocks AreaTemplate, so letter
// case does not make a name free here either.
TEST_F(ProjectTest, DefaultTemplateNamesFillGaps)
{
    EXPECT_EQ(project.GetDefaultNameTemplatePage(), QStringLiteral("PageTemplate"));
    AddTemplatePage(1, QStringLiteral("PageTemplate"));
    AddTemplatePage(2, QStringLiteral("PageTemplate 1"));
    AddTemplatePage(3, QStringLiteral("PageTemplate 3"));
    EXPECT_EQ(project.GetDefaultNameTemplatePage(), QStringLiteral("PageTemplate 2"));
    EXPECT_EQ(project.GetDefaultNameTemplateArea(), QStringLiteral("AreaTemplate"));
    AddTemplateArea(4, QStringLiteral("areatemplate"));
    EXPECT_EQ(project.GetDefaultNameTemplateArea(), QStringLiteral("AreaTemplate 1"));
}

// A template name has 1 to 50 characters and no line break, but blanks and signs are allowed. The
// id names the template being renamed, so it may keep its own name, while the name of another one
// is refused in any letter case. Template pages and template areas are compared separately: Main
// is taken among the pages and still valid for an area.
TEST_F(ProjectTest, TemplateNameRules)
{
    AddTemplatePage(1, QStringLiteral("Main"));
    AddTemplatePage(2, QStringLiteral("Other"));
    AddTemplateArea(3, QStringLiteral("Other"));
    EXPECT_TRUE(project.IsNameValidTemplatePage(QString(50, 'x'), 1));
    EXPECT_FALSE(project.IsNameValidTemplatePage(QString(51, 'x'), 1));
    EXPECT_FALSE(project.IsNameValidTemplatePage(QString(), 1));
    EXPECT_FALSE(project.IsNameValidTemplatePage(QStringLiteral("a\nb"), 1));
    EXPECT_TRUE(project.IsNameValidTemplatePage(QStringLiteral("Main"), 1));
    EXPECT_FALSE(project.IsNameValidTemplatePage(QStringLiteral("oTHER"), 1));
    EXPECT_TRUE(project.IsNameValidTemplatePage(QStringLiteral("With blanks & more"), 1));
    EXPECT_TRUE(project.IsNameValidTemplateArea(QStringLiteral("Main"), 3));
    EXPECT_FALSE(project.IsNameValidTemplateArea(QStringLiteral("other"), 9));
}

struct TemplateNameLengthCase
{
    int plain;
    int outsideBasicPlane;
    bool valid;
};

// The character outside the basic plane takes two UTF-16 units in a QString. Fifty of them have a
// size() of 100 and must pass, and 49 plain ones plus one such character have 51 units but 50
// characters. A check on size() would refuse both.
class TemplateNameLengthTest : public ProjectTest, public testing::WithParamInterface<TemplateNameLengthCase> {};

TEST_P(TemplateNameLengthTest, CountsCharactersNotCodeUnits)
{
    const TemplateNameLengthCase& c = GetParam();
    AddTemplatePage(1, QStringLiteral("Main"));
    AddTemplateArea(2, QStringLiteral("Main"));
    QString name(c.plain, QLatin1Char('x'));
    for (int i = 0; i < c.outsideBasicPlane; ++i)
        name += QString::fromUcs4(U"\U0001D11E");
    EXPECT_EQ(project.IsNameValidTemplatePage(name, 1), c.valid);
    EXPECT_EQ(project.IsNameValidTemplateArea(name, 2), c.valid);
}

INSTANTIATE_TEST_SUITE_P(Cases, TemplateNameLengthTest, testing::Values(
    TemplateNameLengthCase{49, 1, true},
    TemplateNameLengthCase{0, 50, true},
    TemplateNameLengthCase{50, 1, false},
    TemplateNameLengthCase{0, 51, false}),
                         CaseNames<TemplateNameLengthCase>([](const TemplateNameLengthCase& c) {
                             return QStringLiteral("%1 plain %2 astral").arg(c.plain).arg(c.outsideBasicPlane);
                         }));

// The folder flag goes to the page being renamed, because the rules differ: a page needs the
// suffix, a folder must not have it.
struct PageNameCase
{
    const char* name;
    bool folder;
    bool valid;
};

// Page 5 is renamed among three siblings: a page contact, a folder shop and a page doc.pdf. Its
// own present name edited must not count as a clash, so edited.html passes.
class PageNameTest : public ProjectTest, public testing::WithParamInterface<PageNameCase> {};

TEST_P(PageNameTest, FollowsTheRules)
{
    const PageNameCase& c = GetParam();
    AddPage(1, 0, QString(), true);
    AddPage(2, 1, QStringLiteral("contact"));
    AddPage(3, 1, QStringLiteral("shop"), true);
    AddPage(4, 1, QStringLiteral("doc.pdf"));
    AddPage(5, 1, QStringLiteral("edited"), c.folder);
    EXPECT_EQ(project.IsNameValidPage(QString::fromUtf8(c.name), 5, 1), c.valid) << c.name;
}

// The part before the suffix takes ASCII letters, digits and underscores; 21 characters pass and
// 22 do not. The name index.html is refused in any letter case, yet a folder may be called index.
// For a page the sibling doc.pdf blocks DOC.html, whereas a folder doc may stand beside it.
INSTANTIATE_TEST_SUITE_P(Cases, PageNameTest, testing::Values(
    PageNameCase{"about.html", false, true},
    PageNameCase{"About_2.HTML", false, true},
    PageNameCase{"edited.html", false, true},
    PageNameCase{"about", false, false},
    PageNameCase{"about.htm", false, false},
    PageNameCase{"a.b.html", false, false},
    PageNameCase{"my page.html", false, false},
    PageNameCase{"my-page.html", false, false},
    PageNameCase{"caf\xc3\xa9.html", false, false},
    PageNameCase{".html", false, false},
    PageNameCase{"index.html", false, false},
    PageNameCase{"Index.HTML", false, false},
    PageNameCase{"index", true, true},
    PageNameCase{"abcdefghijklmnopqrstu.html", false, true},
    PageNameCase{"abcdefghijklmnopqrstuv.html", false, false},
    PageNameCase{"Contact.html", false, false},
    PageNameCase{"shop.html", false, false},
    PageNameCase{"DOC.html", false, false},
    PageNameCase{"news", true, true},
    PageNameCase{"news.html", true, false},
    PageNameCase{"", true, false},
    PageNameCase{"SHOP", true, false},
    PageNameCase{"Contact", true, false},
    PageNameCase{"doc", true, true}),
                         CaseNames<PageNameCase>([](const PageNameCase& c) {
                             // The added word tells folder cases from page cases, and leaves the
                             // case with the empty name something to be called by.
                             return QString::fromUtf8(c.name) + (c.folder ? QStringLiteral(" folder") : QString());
                         }));

// The parent passed in decides which pages are siblings, not the parent stored in the page. Page 4
// lies under page 1, but asked about parent 2 it meets the about that is already there.
TEST_F(ProjectTest, PageNamesAreUniqueOnlyAmongSiblings)
{
    AddPage(1, 0, QString(), true);
    AddPage(2, 1, QStringLiteral("folder"), true);
    AddPage(3, 2, QStringLiteral("about"));
    AddPage(4, 1, QStringLiteral("x"));
    EXPECT_TRUE(project.IsNameValidPage(QStringLiteral("about.html"), 4, 1));
    EXPECT_FALSE(project.IsNameValidPage(QStringLiteral("about.html"), 4, 2));
}

// The ids of the pages PageAndSubPagesOf answers for id, in its order.
QList<int32_t> FamilyIds(const claProject& project, int32_t id)
{
    QList<int32_t> ids;
    for (const std::shared_ptr<claPage>& page : project.PageAndSubPagesOf(id))
        ids.append(page->Id());
    return ids;
}

// Kept between calls, the lists follow each change of the pages, one after the other.
TEST_F(ProjectTest, APageAndItsSubPagesFollowEveryChangeOfThePages)
{
    AddPage(1, 0, QString(), true);
    AddPage(2, 1, QStringLiteral("folder"), true);
    AddPage(3, 2, QStringLiteral("a"));
    AddPage(4, 1, QStringLiteral("b"));
    AddPage(5, 2, QStringLiteral("c"));
    // The page comes first, then its direct sub pages in list order. Pages 3 and 5 lie two levels
    // below page 1 and are left out of its list; an unknown id gives an empty one. Asking before
    // the first change matters: lists kept from these calls would be out of date in the loop if
    // they did not follow.
    EXPECT_EQ(FamilyIds(project, 1), (QList<int32_t>{1, 2, 4}));
    EXPECT_EQ(FamilyIds(project, 2), (QList<int32_t>{2, 3, 5}));
    EXPECT_EQ(FamilyIds(project, 9), QList<int32_t>{});
    // Each step works on the result of the one before, so the steps cannot be reordered.
    // RemoveAt(3) takes page 3, leaving 1, 2, 4, 5, 6; the swap of places 3 and 4 then gives 1, 2,
    // 5, 4, 6. The last two steps leave the number of pages as it was, so a count alone would not
    // reveal them: the copy has id 6 again but lies under page 1 instead of 2.
    const struct {
        const char* change;
        std::function<void()> make;
        QList<int32_t> ofStart;
        QList<int32_t> ofFolder;
    } changes[] = {
        {"a page moves to another folder",
         [&] { project.GetPage(5)->Bag().SetValue(claPage::ParentKey, 1); }, {1, 2, 4, 5}, {2, 3}},
        {"a page is added", [&] { AddPage(6, 2, QStringLiteral("d")); }, {1, 2, 4, 5}, {2, 3, 6}},
        {"a page is taken away", [&] { project.Page.RemoveAt(3); }, {1, 2, 4, 5}, {2, 6}},
        {"two pages change places", [&] { std::swap(project.Page(3), project.Page(4)); }, {1, 2, 5, 4}, {2, 6}},
        {"a page is put back as a copy",
         [&] { project.Page(5) = std::make_shared<claPage>(&project, NewBag(), 6, 1, QStringLiteral("d")); },
         {1, 2, 5, 4, 6}, {2}},
    };
    for (const auto& c : changes) {
        c.make();
        EXPECT_EQ(FamilyIds(project, 1), c.ofStart) << c.change;
        EXPECT_EQ(FamilyIds(project, 2), c.ofFolder) << c.change;
    }
}

// The name is the path through the folders above, without the start page: news/first.html for page
// 4. Folders get no suffix, and a page gets it even after a name with a dot, as in
// report.pdf.html. Id 0 is answered like the start page.
TEST_F(ProjectTest, ListPageNames)
{
    AddPage(1, 0, QString(), true);
    AddPage(2, 1, QStringLiteral("about"));
    AddPage(3, 1, QStringLiteral("news"), true);
    AddPage(4, 3, QStringLiteral("first"));
    AddPage(5, 3, QStringLiteral("report.pdf"));
    EXPECT_EQ(project.GetListPageName(1), QStringLiteral("Start page"));
    EXPECT_EQ(project.GetListPageName(0), QStringLiteral("Start page"));
    EXPECT_EQ(project.GetListPageName(2), QStringLiteral("about.html"));
    EXPECT_EQ(project.GetListPageName(3), QStringLiteral("news"));
    EXPECT_EQ(project.GetListPageName(4), QStringLiteral("news/first.html"));
    EXPECT_EQ(project.GetListPageName(5), QStringLiteral("news/report.pdf.html"));
}

// The rows hold keys into the project's bag, such as PageUrl, rather than the values. The counts
// are asserted before a row is fetched by number, so a missing row ends the test instead of
// reaching past the list.
TEST_F(ProjectTest, SettingsRowsKeepTheirOpenSections)
{
    claProperties inspector;
    project.BuildProperties(inspector);
    ASSERT_EQ(inspector.Section.Count(), 2);
    EXPECT_EQ(inspector.Section(1)->Title, QStringLiteral("Project"));
    EXPECT_EQ(inspector.Section(2)->Title, QStringLiteral("Google"));
    auto metaTags = std::dynamic_pointer_cast<claPropertyEditMetaTags>(inspector.Section(1)->Properties(1));
    ASSERT_TRUE(metaTags);
    EXPECT_EQ(metaTags->Dyn, project.Dyn);
    EXPECT_EQ(metaTags->Value, QStringLiteral("MetaTags"));
    EXPECT_EQ(metaTags->Caption, Multilingual::GetString(QStringLiteral("MetaTagsPropertyMetaTags")));
    auto url = std::dynamic_pointer_cast<claPropertyEditText>(inspector.Section(1)->Properties(2));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->Text, QStringLiteral("PageUrl"));
    EXPECT_EQ(url->Base, nullptr);
    auto favicon = std::dynamic_pointer_cast<claPropertyEditFile>(inspector.Section(1)->Properties(3));
    ASSERT_TRUE(favicon);
    EXPECT_EQ(favicon->FileId, QStringLiteral("FavIconId"));
    EXPECT_EQ(favicon->Checked, QStringLiteral("HasFavIcon"));
    EXPECT_EQ(favicon->FileTypes, ImageTypes::Gif() + ImageTypes::Png() + ImageTypes::Icon() + ImageTypes::Favicon());
    ASSERT_EQ(inspector.Section(1)->Properties.Count(), 6);
    auto media = std::dynamic_pointer_cast<claPropertyEditMedia>(inspector.Section(1)->Properties(5));
    ASSERT_TRUE(media);
    EXPECT_EQ(media->Media, project.Media.get());
    auto fonts = std::dynamic_pointer_cast<claPropertyEditButtonFontTemplates>(inspector.Section(1)->Properties(6));
    ASSERT_TRUE(fonts);
    EXPECT_EQ(fonts->FontTemplates, project.FontTemplates);
    const auto& google = inspector.Section(2)->Properties;
    ASSERT_EQ(google.Count(), 5);
    EXPECT_EQ(std::dynamic_pointer_cast<claPropertyEditText>(google(1))->Caption, QStringLiteral("Google Analytics"));
    EXPECT_TRUE(std::dynamic_pointer_cast<claPropertyMessage>(google(2)));
    EXPECT_EQ(std::dynamic_pointer_cast<claPropertyEditText>(google(4))->Text, QStringLiteral("GoogleWebmasterTools"));

    // The state of section 2 has to outlive the inspector it was changed in: a second one, filled
    // from the same project, finds the section open.
    inspector.ChangeSelected(2, false);
    claProperties again;
    project.BuildProperties(again);
    EXPECT_TRUE(again.IsSectionOpen(2));
}

// The part works on the project's own bag and reads the list when it exports, so a value set after
// construction shows up. The other project has no tags of its own, which leaves the exported line
// to come from the bag under test.
TEST_F(ProjectTest, MetaTagsPartKeepsItsListInTheProjectBag)
{
    ASSERT_TRUE(project.MetaTags);
    EXPECT_EQ(project.MetaTags->Dyn, project.Dyn);
    EXPECT_EQ(project.MetaTags->Prefix, QString());
    EXPECT_EQ(project.MetaTags->Base, &project);

    claProject other;
    project.Bag().SetValue(QStringLiteral("MetaTags"), claMetaTags::MakeRecord(QStringLiteral("author"), QStringLiteral("Ann"), false));
    EXPECT_EQ(project.MetaTags->Export(*other.MetaTags), QStringLiteral("<meta name=\"author\" content=\"Ann\" />\r"));

    auto bag = NewBag();
    bag->SetValue(QStringLiteral("MetaTags"), claMetaTags::MakeRecord(QStringLiteral("robots"), QStringLiteral("none"), false));
    claProject loaded(nullptr, bag);
    EXPECT_EQ(loaded.MetaTags->Export(*other.MetaTags), QStringLiteral("<meta name=\"robots\" content=\"none\" />\r"));
}

TEST_F(ProjectTest, DuplicateHasItsOwnMetaTagsPart)
{
    const QString author = claMetaTags::MakeRecord(QStringLiteral("author"), QStringLiteral("Ann"), false);
    project.Bag().SetValue(QStringLiteral("MetaTags"), author);
    auto copy = project.Duplicate(*project.Media);
    ASSERT_TRUE(copy->MetaTags);
    EXPECT_NE(copy->MetaTags.get(), project.MetaTags.get());
    EXPECT_EQ(copy->MetaTags->Dyn, copy->Dyn);
    EXPECT_EQ(copy->MetaTags->Base, copy.get());
    EXPECT_EQ(copy->Bag().StringValue(QStringLiteral("MetaTags")), author);

    // Emptying the copy's list leaves the original's alone. An empty part exports the tags of the
    // part passed in, so both calls give the same line.
    copy->Bag().SetValue(QStringLiteral("MetaTags"), QString());
    EXPECT_EQ(project.Bag().StringValue(QStringLiteral("MetaTags")), author);
    EXPECT_EQ(copy->MetaTags->Export(*project.MetaTags), QStringLiteral("<meta name=\"author\" content=\"Ann\" />\r"));
    EXPECT_EQ(project.MetaTags->Export(*copy->MetaTags), QStringLiteral("<meta name=\"author\" content=\"Ann\" />\r"));
}

TEST_F(ProjectTest, DuplicateWithoutFavIconKeepsItsSettings)
{
    claDynamicVariables& bag = project.Bag();
    bag.SetValue(QStringLiteral("LockAlignmentGuides"), true);
    bag.SetValue(QStringLiteral("GoogleAnalytics"), QStringLiteral("UA-1"));
    bag.SetValue(QStringLiteral("GoogleWebmasterTools"), QStringLiteral("verify"));
    auto copy = project.Duplicate(*project.Media);
    // The copy keeps the WebsiteId too, rather than getting a new one as a fresh project would.
    for (const char* key : {"WebsiteId", "PageUrl", "HasFavIcon", "FavIconId", "LockAlignmentGuides", "GoogleAnalytics",
                            "GoogleWebmasterTools", "MetaTags"})
        EXPECT_EQ(copy->Bag().Value(QLatin1String(key)), bag.Value(QLatin1String(key))) << key;
    EXPECT_EQ(copy->Bag().IntegerValue(QStringLiteral("FavIconId")), 0);
}
