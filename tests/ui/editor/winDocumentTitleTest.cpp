/*
 * Checks two rules of winDocument: the window title made from a file name and what the canvas
 * shows, and the web address made from a page's URL text. Both run from tables, one test per row,
 * with CaseNames naming the tests from a text in the row. The title test builds the same small
 * project for each row and hands over one page, one area or neither. The address test needs no
 * project and compares texts.
 */
#include "editor/winDocument.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "support/CaseNames.h"
#include "support/Languages.h"

#include <gtest/gtest.h>

namespace {

// TreePageWithoutTitle shows the same page as TreePage; only the page's Title value differs, being
// empty.
enum class Shown { Nothing, TreePage, TemplatePage, TemplateArea, TreePageWithoutTitle };

struct TitleCase
{
    const char* Name;
    Shown What;
    const char* Expected;
};

class DocumentTitleTest : public testing::TestWithParam<TitleCase>
{
protected:
    static void SetUpTestSuite() { LoadLanguage(); }

    DynPtr Bag() const { return std::make_shared<claDynamicVariables>(); }
};

TEST_P(DocumentTitleTest, FollowsWhatTheCanvasShows)
{
    claProject project;
    auto page = std::make_shared<claPage>(&project, Bag(), 2, 1, QStringLiteral("about"));
    // A page of the tree is titled by this value, so "About us" is expected and not the name
    // "about" given above. The template page and area have no such value set here and are expected
    // under their names, "Layout" and "Header".
    page->Bag().SetValue(QStringLiteral("Title"),
                         GetParam().What == Shown::TreePageWithoutTitle ? QString() : QStringLiteral("About us"));
    project.Page.Append(page);
    auto layout = std::make_shared<claPage>(&project, Bag(), 3, 0, QStringLiteral("Layout"));
    project.TemplatePage.Append(layout);
    auto header = std::make_shared<claPageArea>(&project, Bag(), 4, QStringLiteral("Header"));
    project.TemplateArea.Append(header);

    // At most one of the two is set. With both null the title is the bare file name, without a
    // dash.
    const claPage* shownPage = nullptr;
    const claPageArea* shownArea = nullptr;
    switch (GetParam().What) {
    case Shown::TreePage:
    case Shown::TreePageWithoutTitle:
        shownPage = page.get();
        break;
    case Shown::TemplatePage:
        shownPage = layout.get();
        break;
    case Shown::TemplateArea:
        shownArea = header.get();
        break;
    case Shown::Nothing:
        break;
    }
    EXPECT_EQ(winDocument::TitleFor(QStringLiteral("Garden.pvp"), project, shownPage, shownArea),
              QString::fromUtf8(GetParam().Expected));
}

// An empty title keeps the separator, so "Garden.pvp – " ends in a blank. The dash is not ASCII,
// which is why the test reads Expected as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Rule, DocumentTitleTest,
    testing::Values(TitleCase{"nothing shown", Shown::Nothing, "Garden.pvp"},
                    TitleCase{"page of the tree", Shown::TreePage, "Garden.pvp – About us"},
                    TitleCase{"page of the tree without title", Shown::TreePageWithoutTitle, "Garden.pvp – "},
                    TitleCase{"template page", Shown::TemplatePage, "Garden.pvp – Layout"},
                    TitleCase{"template area", Shown::TemplateArea, "Garden.pvp – Header"}),
    CaseNames<TitleCase>([](const TitleCase& c) { return QString::fromLatin1(c.Name); }));

struct AddressCase
{
    const char* PageUrl;
    const char* Opened;
};

class WebAddressTest : public testing::TestWithParam<AddressCase>
{
};

TEST_P(WebAddressTest, OnlyWebAddressesAreOpened)
{
    // A refused address comes back as an empty QUrl, whose text is "", so refusals fit the same
    // comparison.
    EXPECT_EQ(winDocument::WebAddress(QString::fromUtf8(GetParam().PageUrl)).toString(),
              QString::fromUtf8(GetParam().Opened));
}

INSTANTIATE_TEST_SUITE_P(
    PageUrl, WebAddressTest,
    testing::Values(AddressCase{"http://www.example.org/", "http://www.example.org/"},
                    AddressCase{"https://example.org/site", "https://example.org/site"},
                    AddressCase{"www.example.org", "http://www.example.org"},
                    AddressCase{"  example.org/news  ", "http://example.org/news"},
                    AddressCase{"", ""}, AddressCase{"file:///etc/passwd", ""},
                    AddressCase{"javascript:alert(1)", ""}, AddressCase{"ftp://example.org", ""}),
    CaseNames<AddressCase>([](const AddressCase& c) { return QString::fromUtf8(c.PageUrl); }));

} // namespace
