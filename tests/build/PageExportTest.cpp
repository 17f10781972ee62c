/*
 * Exports pages built in memory through claPageExport and checks the CSS rules and body markup
 * that come out. Each test fills property bags, appends areas and items to a page, makes a
 * recording file for it and calls Export, so everything has to be set before that call. The rules
 * then sit in the store that the fixture shares with the file, while title, body and feed counter
 * are read from the file itself. Positions are read back as numbers from the rule text; the order
 * of the markup is compared as whole strings.
 */
#include "build/claPageExport.h"

#include "BuildItems.h"
#include "build/claSitePages.h"
#include "BuildTestSupport.h"
#include "model/claProject.h"
#include "pages/ExportRecorders.h"
#include "pages/claPage.h"

#include "support/CaseNames.h"
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Box
{
    int Width;
    int Height;
};

// Holds what one page_area rule says of place and height. The width is left out, so a layout case
// makes no statement about it. The defaulted == is what lets EXPECT_EQ compare whole lists of
// frames.
struct Frame
{
    int Left;
    int Top;
    int Height;
    bool operator==(const Frame&) const = default;
};

// GoogleTest prints the frames of a failed comparison through this: an area at left 115 and top 15
// that is 100 high shows as (115,15,100).
std::ostream& operator<<(std::ostream& out, const Frame& frame)
{
    return out << "(" << frame.Left << "," << frame.Top << "," << frame.Height << ")";
}

// Areas go onto the page in this order, and Frames expects one entry for each of them in the same
// order. The cases below show the alignments: 0 and 3 leave a line at the left, 1 centres it and 2
// puts it at the right.
struct LayoutCase
{
    int PageWidth;
    int Alignment;
    QList<Box> Areas;
    QList<Frame> Frames;
    // The sum of the line heights without the wrapper's padding: lines of 100 and 80 give 180,
    // although the first line starts at top 15.
    int WrapperHeight;
};

// Reads a whole number of pixels from a rule whose declarations are parted by \r. The name must
// stand at the start of the text or right after a \r, so "left" does not match within
// "margin-left". A minus sign is kept. A property that is absent gives an empty capture and
// therefore 0.
int Number(const QString& rule, const char* name)
{
    const QRegularExpression pattern(QStringLiteral("(?:^|\r)%1:(-?\\d+)px;").arg(QLatin1String(name)));
    return pattern.match(rule).captured(1).toInt();
}

class PageExportTest : public testing::Test
{
protected:
    // Lists the page in the project at once, so a caller sets the page's properties after it has
    // been added.
    std::shared_ptr<claPage> NewPage(int id, int parent, const QString& name)
    {
        auto page = std::make_shared<claPage>(&mProject, std::make_shared<claDynamicVariables>(), id, parent, name);
        mProject.Page.Append(page);
        return page;
    }
    // The area gets an id from the project, by which another area can name it as its template. It
    // belongs nowhere until the caller appends it to a page or to TemplateArea.
    std::shared_ptr<claPageArea> NewArea(int width, int height)
    {
        auto area = std::make_shared<claPageArea>(&mProject, std::make_shared<claDynamicVariables>(), mProject.GetId(), QString());
        area->Bag().SetValue(QStringLiteral("Width"), width);
        area->Bag().SetValue(QStringLiteral("Height"), height);
        return area;
    }
    template <typename T>
    std::shared_ptr<T> NewItem(int left, int top)
    {
        auto item = claPageItem::New<T>(&mProject, std::make_shared<claDynamicVariables>());
        item->Bag().SetValue(QStringLiteral("Left"), left);
        item->Bag().SetValue(QStringLiteral("Top"), top);
        item->Bag().SetValue(QStringLiteral("Width"), 10);
        item->Bag().SetValue(QStringLiteral("Height"), 10);
        return item;
    }
    std::unique_ptr<RecordingHtmlFile> NewFile(const std::shared_ptr<claPage>& page)
    {
        return std::make_unique<RecordingHtmlFile>(mStore, std::make_shared<claTextFile>(claSitePages::Of(mBuild).GetFileOfPage(page)), page,
                                                   &mProject);
    }
    // Picks the rules recorded under exactly this name and keeps the store's order, on which the
    // tests rely when they index the result. The name has no number here: "wrapper" is the rule
    // whose class reads wrapper_2 in the markup.
    QList<QString> Rules(const char* prefix) const
    {
        QList<QString> rules;
        for (const auto& [name, css] : mStore->Rules)
            if (name == QLatin1String(prefix))
                rules.append(css);
        return rules;
    }

    // The order of the members matters. The build needs the folder and the project, and the store
    // asks the build for its support folder. The guard stands first, so preferences are reset
    // before the others are made and again after they are gone.
    PreferencesGuard mPreferences;
    QTemporaryDir mFolder;
    claProject mProject;
    claCreateWebsite mBuild{&mProject, mFolder.filePath(QStringLiteral("site")), false};
    std::shared_ptr<RecordingStore> mStore = std::make_shared<RecordingStore>(
        std::make_shared<claTextFile>(mBuild.GetSupportFolder() + QStringLiteral("/global_style.css")));
};

class AreaLineTest : public PageExportTest, public testing::WithParamInterface<LayoutCase>
{
};

}

TEST_P(AreaLineTest, FramesAndWrapperHeight)
{
    const LayoutCase& c = GetParam();
    auto page = NewPage(1, 0, QString());
    page->Bag().SetValue(QStringLiteral("Width"), c.PageWidth);
    page->Bag().SetValue(QStringLiteral("Alignment"), c.Alignment);
    for (const Box& box : c.Areas)
        page->Area.Append(NewArea(box.Width, box.Height));
    auto file = NewFile(page);
    claPageExport::Export(*page, *file, mBuild);
    QList<Frame> frames;
    for (const QString& rule : Rules("page_area"))
        frames.append({Number(rule, "left"), Number(rule, "top"), Number(rule, "height")});
    EXPECT_EQ(frames, c.Frames);
    // Must stop the test when there is no wrapper rule, as the next line takes element 0.
    ASSERT_EQ(Rules("wrapper").size(), 1);
    EXPECT_EQ(Number(Rules("wrapper")[0], "height"), c.WrapperHeight);
}

// Lefts and tops start at 15, the wrapper's padding. Areas share a line while their widths add up
// to no more than the page: 300 and 300 fit into 600, 300 and 301 do not, so the second moves to
// top 15 + 100 = 115. Each line is aligned by itself: 200 and 200 leave 200, half of it is 100,
// which gives lefts 115 and 315, while the 500 below leaves 100 and starts at 15 + 50 = 65. An
// area wider than its page gets a negative offset: (400 - 500) / 2 + 15 = -35.
INSTANTIATE_TEST_SUITE_P(Layouts, AreaLineTest, testing::Values(
    LayoutCase{600, 1, {{600, 400}}, {{15, 15, 400}}, 400},
    LayoutCase{600, 0, {{300, 100}, {300, 200}}, {{15, 15, 200}, {315, 15, 200}}, 200},
    LayoutCase{600, 0, {{300, 100}, {301, 200}}, {{15, 15, 100}, {15, 115, 200}}, 300},
    LayoutCase{600, 1, {{200, 100}, {200, 50}, {500, 80}}, {{115, 15, 100}, {315, 15, 100}, {65, 115, 80}}, 180},
    LayoutCase{600, 2, {{100, 10}}, {{515, 15, 10}}, 10},
    LayoutCase{600, 3, {{100, 10}}, {{15, 15, 10}}, 10},
    // The first area never starts a second line, also when it is wider than the page.
    LayoutCase{400, 1, {{500, 100}, {100, 50}}, {{-35, 15, 100}, {165, 115, 50}}, 150},
    LayoutCase{600, 1, {}, {}, 0}),
                         CaseNames<LayoutCase>([](const LayoutCase& c) {
                             return QStringLiteral("width %1 alignment %2 areas %3").arg(c.PageWidth).arg(c.Alignment).arg(c.Areas.size());
                         }));

// Height excludes margins and borders, so the tall area takes 100 + 10 + 5 + 1 + 2 = 118 of the
// line. It keeps its 100, and its plain neighbour grows from 50 to 118. The left margin and border
// lie within Width; added to it, they would make the pair 607 wide and break the line on a page of
// 600.
TEST_F(PageExportTest, AreasOfOneLineGetItsHeightLessTheirOwnMarginsAndBorders)
{
    auto page = NewPage(1, 0, QString());
    page->Bag().SetValue(QStringLiteral("Alignment"), 0);
    auto tall = NewArea(300, 100);
    tall->Bag().SetValue(QStringLiteral("MarginTop"), 10);
    tall->Bag().SetValue(QStringLiteral("MarginBottom"), 5);
    tall->Bag().SetValue(QStringLiteral("BorderTopWidth"), 1);
    tall->Bag().SetValue(QStringLiteral("BorderBottomWidth"), 2);
    tall->Bag().SetValue(QStringLiteral("MarginLeft"), 4);
    tall->Bag().SetValue(QStringLiteral("BorderLeftWidth"), 3);
    tall->Item.Append(NewItem<BoxItem>(1, 2));
    page->Area.Append(tall);
    page->Area.Append(NewArea(300, 50));
    auto file = NewFile(page);
    claPageExport::Export(*page, *file, mBuild);
    const QList<QString> frames = Rules("page_area");
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(Number(frames[0], "height"), 100);
    EXPECT_EQ(Number(frames[1], "height"), 118);
    EXPECT_EQ(Number(Rules("wrapper")[0], "height"), 118);
    // The item stands at its own Left and Top inside the frame.
    EXPECT_EQ(Number(Rules("page_item")[0], "left"), 1);
}

// The page's area names middle as its template, and middle names root. The one frame has the
// root's size, 500 less the margin of 7 and 300 high, and the sizes of the other two go unused.
// Within it each level writes its items and then its code; middle has no items and adds only code.
TEST_F(PageExportTest, TemplateChainsWriteTheRootsItemsFirstInsideTheRootsFrame)
{
    auto root = NewArea(500, 300);
    root->Bag().SetValue(QStringLiteral("Name"), QStringLiteral("Root"));
    root->Bag().SetValue(QStringLiteral("MarginLeft"), 7);
    root->Bag().SetValue(QStringLiteral("HtmlCodeCode"), QStringLiteral("<!-- root -->"));
    root->Item.Append(NewItem<FeedTextItem>(1, 1));
    mProject.TemplateArea.Append(root);
    auto middle = NewArea(100, 10);
    middle->Bag().SetValue(QStringLiteral("TemplateArea"), root->Id());
    middle->Bag().SetValue(QStringLiteral("HtmlCodeCode"), QStringLiteral("<!-- middle -->"));
    mProject.TemplateArea.Append(middle);
    auto page = NewPage(1, 0, QString());
    auto area = NewArea(50, 5);
    area->Bag().SetValue(QStringLiteral("TemplateArea"), middle->Id());
    area->Bag().SetValue(QStringLiteral("HtmlCodeCode"), QStringLiteral("<!-- own -->"));
    area->Item.Append(NewItem<FeedTextItem>(2, 2));
    page->Area.Append(area);
    auto file = NewFile(page);
    claPageExport::Export(*page, *file, mBuild);
    const QList<QString> frames = Rules("page_area");
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(Number(frames[0], "width"), 493);
    EXPECT_EQ(Number(frames[0], "height"), 300);
    // The template's text item writes its feed anchor as the page's own does.
    EXPECT_EQ(file->Body, QStringLiteral("<div class=\"wrapper_2\">\r\r"
                                         "<div class=\"page_area_3\">\r"
                                         "<div class=\"page_item_4\"><a name=\"feed_entry_1\" id=\"feed_entry_1\"></a>\r<p></p></div>\r"
                                         "<!-- root -->\r"
                                         "<!-- middle -->\r"
                                         "<div class=\"page_item_5\"><a name=\"feed_entry_2\" id=\"feed_entry_2\"></a>\r<p></p></div>\r"
                                         "<!-- own -->\r"
                                         "</div>\r"
                                         "\r</div>\r"));
    EXPECT_EQ(file->FeedItemCounter, 2);
}

// The top line is written before the export, yet it lands inside the wrapper and ahead of the body
// code. The title is kept with its quotes unescaped, and the page's own CSS ends the body rule
// without a \r after it.
TEST_F(PageExportTest, TopTextBodyCodeAndHeaderCode)
{
    auto page = NewPage(1, 0, QString());
    page->Bag().SetValue(QStringLiteral("HtmlBodyCode"), QStringLiteral("<p>body</p>"));
    page->Bag().SetValue(QStringLiteral("HtmlHeaderCode"), QStringLiteral("<meta name=\"x\" content=\"y\" />"));
    page->Bag().SetValue(QStringLiteral("HtmlCssCode"), QStringLiteral("color:red;"));
    page->Bag().SetValue(QStringLiteral("Title"), QStringLiteral("A \"title\""));
    auto file = NewFile(page);
    file->WriteLineOnTop(QStringLiteral("<div>top</div>"));
    claPageExport::Export(*page, *file, mBuild);
    EXPECT_EQ(file->Title, QStringLiteral("A \"title\""));
    EXPECT_EQ(file->Body, QStringLiteral("<div class=\"wrapper_2\">\r\r"
                                         "\r<div>top</div>\r\r"
                                         "\r\r<p>body</p>\r"
                                         "\r</div>\r"));
    EXPECT_EQ(Rules("body")[0], QStringLiteral("margin:0px;\rpadding:0px;\rbackground-color:#e2e2e2;\r"
                                               "background-image:none;\rtext-align:center;\rcolor:red;"));
    EXPECT_EQ(Rules("wrapper")[0], QStringLiteral("position:relative;\rwidth:600px;\rheight:0px;\rmargin:0px auto;\r"
                                                  "text-align:left;\rpadding:15px 15px 15px 15px;\r"));
    // The body style takes number 1, which is why the wrapper's class is number 2.
    EXPECT_EQ(file->BodyStyle, QStringLiteral("body_1"));
}

// The page names its template by id 50, which is listed under TemplatePage and not among the
// site's pages. Its own bag holds no geometry. The area's left edge is 800 - 200 = 600 plus the
// template's left margin of 3, which replaces the usual 15.
TEST_F(PageExportTest, ATemplatePageGivesGeometryAndBackground)
{
    auto layout = std::make_shared<claPage>(&mProject, std::make_shared<claDynamicVariables>(), 50, 0, QStringLiteral("T"));
    layout->Bag().SetValue(QStringLiteral("Width"), 800);
    layout->Bag().SetValue(QStringLiteral("Alignment"), 2);
    layout->Bag().SetValue(QStringLiteral("MarginLeft"), 3);
    layout->Bag().SetValue(QStringLiteral("BackgroundColor"), QColor(0x10, 0x20, 0x30));
    mProject.TemplatePage.Append(layout);
    auto page = NewPage(1, 0, QString());
    page->Bag().SetValue(QStringLiteral("TemplatePage"), 50);
    page->Area.Append(NewArea(200, 20));
    auto file = NewFile(page);
    claPageExport::Export(*page, *file, mBuild);
    EXPECT_EQ(Rules("body")[0], QStringLiteral("margin:0px;\rpadding:0px;\rbackground-color:#102030;\r"
                                               "background-image:none;\rtext-align:right;\r"));
    EXPECT_EQ(Rules("wrapper")[0], QStringLiteral("position:relative;\rwidth:800px;\rheight:20px;\r"
                                                  "margin:0px 0px 0px auto;\rtext-align:left;\rpadding:15px 15px 15px 3px;\r"));
    EXPECT_EQ(Number(Rules("page_area")[0], "left"), 603);
}
