/*
 * Checks the HTML and CSS that items and areas write when a website is exported. The recording
 * context keeps each style rule in a store and the markup in the file's Body, so both halves of an
 * export can be compared as text. Tests fill an item's or area's bag, export it and read
 * Rule(index) and Body. All exports of a test share one store, so class numbers depend on the
 * order of the calls.
 */
#include "ExportRecorders.h"
#include "TestItem.h"
#include "build/BuildTestSupport.h"
#include "build/claCreateWebsite.h"
#include "model/claProject.h"
#include "pages/claPageArea.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An item kind that writes a word, to show where a kind's content stands.
class WordItem : public claPageItem
{
protected:
    void Event_Construct() override { Type = QStringLiteral("Code"); }
    PageItemPtr Event_Duplicate(claProject* project, claMedia*, claMedia*) override
    {
        // The copy is made as a WordItem again with a bag of its own, so it writes the same word.
        return New<WordItem>(project, Bag().Duplicate());
    }
    void Event_Export(claHtmlFile& file, claCreateWebsite&, int32_t width, int32_t height, int32_t left,
                      int32_t top) override
    {
        // Writes the four numbers it is handed, which makes visible both the content size and the
        // position that the caller worked out.
        file.Write(QStringLiteral("[%1x%2 at %3,%4]").arg(width).arg(height).arg(left).arg(top));
    }
};

// The lines an item without background or border settings gets. They follow directly after the
// padding line, and every line ends with a carriage return alone, so comparisons must keep that
// character.
const QString kPlainBackgroundAndBorder = QStringLiteral("background-color:transparent;\r"
                                                         "background-image:none;\r"
                                                         "border-width:0px;\r"
                                                         "border-style:solid;\r"
                                                         "border-color:#000000;\r");

// The project, file, build and rule store come from the recording context, fresh for each test, so
// class numbers start at 1 again.
class ItemExportTest : public testing::Test, protected RecordingExportContext
{
protected:
    template <typename T = TestItem>
    std::shared_ptr<T> NewItem(int left, int top, int width, int height)
    {
        // Sets only the frame; border, padding and background keep their defaults, and a test adds
        // what it needs to the bag before exporting.
        auto item = claPageItem::New<T>(&mProject, std::make_shared<claDynamicVariables>());
        item->Bag().SetValue(QStringLiteral("Left"), left);
        item->Bag().SetValue(QStringLiteral("Top"), top);
        item->Bag().SetValue(QStringLiteral("Width"), width);
        item->Bag().SetValue(QStringLiteral("Height"), height);
        return item;
    }
    std::shared_ptr<claPageArea> NewArea()
    {
        return std::make_shared<claPageArea>(&mProject, std::make_shared<claDynamicVariables>(), mProject.GetId(), QString());
    }
    // Rules count from zero while class names count from one: Rule(0) belongs to page_item_1. An
    // index past the end gives an empty string, so a missing rule fails the comparison instead of
    // crashing.
    QString Rule(int index) const { return mStore->Rules.value(index).second; }

};

}

TEST_F(ItemExportTest, TheWorkedExampleOfAnItemBlock)
{
    auto item = NewItem(20, 30, 210, 110);
    for (const char* key : {"PaddingLeft", "PaddingRight", "PaddingTop", "PaddingBottom"})
        item->Bag().SetValue(QLatin1String(key), 5);
    item->Bag().SetValue(QStringLiteral("HtmlId"), QStringLiteral("logo"));
    // The rule takes its position from the item's own 20 and 30, not from the 35 and 45 passed
    // here. The size loses the padding: 210 - 5 - 5 = 200 and 110 - 5 - 5 = 100.
    item->CallExport(mFile, mBuild, 35, 45);
    ASSERT_EQ(mStore->Rules.size(), 1);
    EXPECT_EQ(mStore->Rules[0].first, QStringLiteral("page_item"));
    EXPECT_EQ(Rule(0), QStringLiteral("position:absolute;\rleft:20px;\rtop:30px;\rwidth:200px;\rheight:100px;\r"
                                      "margin:0px;\rpadding:5px 5px 5px 5px;\r")
                           + kPlainBackgroundAndBorder);
    EXPECT_EQ(mFile.Body, QStringLiteral("<div class=\"page_item_1\" id=\"logo\"></div>\r"));
}

TEST_F(ItemExportTest, KindContentExtraHtmlAndExtraCss)
{
    auto item = NewItem<WordItem>(0, 0, 100, 50);
    for (const char* key : {"BorderLeftWidth", "BorderRightWidth", "BorderTopWidth", "BorderBottomWidth"})
        item->Bag().SetValue(QLatin1String(key), 2);
    for (const char* key : {"PaddingLeft", "PaddingRight", "PaddingTop", "PaddingBottom"})
        item->Bag().SetValue(QLatin1String(key), 3);
    item->Bag().SetValue(QStringLiteral("HasBackgroundColor"), true);
    item->Bag().SetValue(QStringLiteral("BackgroundColor"), QColor(0x12, 0xab, 0xef));
    item->Bag().SetValue(QStringLiteral("HtmlCssCode"), QStringLiteral("z-index:3;"));
    item->Bag().SetValue(QStringLiteral("HtmlCodeCode"), QStringLiteral("<b>extra</b>"));
    // Borders of 2 and paddings of 3 take 10 from each direction, so 100 x 50 becomes 90 x 40. The
    // passed 7 and 8 reach the content only, while the rule keeps left and top at 0. Extra HTML
    // follows the content inside the block, and extra CSS ends the rule so that it can override
    // earlier lines.
    item->CallExport(mFile, mBuild, 7, 8);
    EXPECT_EQ(Rule(0), QStringLiteral("position:absolute;\rleft:0px;\rtop:0px;\rwidth:90px;\rheight:40px;\r"
                                      "margin:0px;\rpadding:3px 3px 3px 3px;\r"
                                      "background-color:#12abef;\rbackground-image:none;\r"
                                      "border-width:2px;\rborder-style:solid;\rborder-color:#000000;\r"
                                      "z-index:3;\r"));
    EXPECT_EQ(mFile.Body, QStringLiteral("<div class=\"page_item_1\">[90x40 at 7,8]<b>extra</b></div>\r"));
}

// Each side its own border and padding, so a side taken for another shows.
TEST_F(ItemExportTest, TheContentBoxIsTheItemLessEachSidesBorderAndPadding)
{
    auto item = NewItem<WordItem>(0, 0, 100, 50);
    const std::pair<const char*, int> insets[] = {{"BorderLeftWidth", 1}, {"BorderRightWidth", 2}, {"BorderTopWidth", 3},
                                                  {"BorderBottomWidth", 4}, {"PaddingLeft", 5}, {"PaddingRight", 6},
                                                  {"PaddingTop", 7}, {"PaddingBottom", 8}};
    for (const auto& [key, width] : insets)
        item->Bag().SetValue(QLatin1String(key), width);
    // Width is 100 - 1 - 2 - 5 - 6 = 86 and height is 50 - 3 - 4 - 7 - 8 = 28. CSS lists sides as
    // top, right, bottom, left, so the paddings appear as 7 6 8 5 and the borders as 3 2 4 1.
    item->CallExport(mFile, mBuild, 0, 0);
    EXPECT_EQ(Rule(0), QStringLiteral("position:absolute;\rleft:0px;\rtop:0px;\rwidth:86px;\rheight:28px;\r"
                                      "margin:0px;\rpadding:7px 6px 8px 5px;\r"
                                      "background-color:transparent;\rbackground-image:none;\r"
                                      "border-width:3px 2px 4px 1px;\rborder-style:solid;\rborder-color:#000000;\r"));
    EXPECT_EQ(mFile.Body, QStringLiteral("<div class=\"page_item_1\">[86x28 at 0,0]</div>\r"));
}

TEST_F(ItemExportTest, StoredIdsThePageCannotTakeAreLeftOutWithABuildError)
{
    // The expected errors below are written out in English, so that language has to be loaded
    // first.
    LoadEnglish();
    // Of the seven ids, the first "logo", "Logo" and "m2_1" are kept: upper and lower case count
    // as different. The second "logo" is a duplicate, and the other three break the rule for ids.
    for (const char* id : {"logo", "a\"b<c>'", "logo", "2col", "feed_entry_1", "Logo", "m2_1"}) {
        auto item = NewItem(0, 0, 10, 10);
        item->Bag().SetValue(QStringLiteral("HtmlId"), QString::fromUtf8(id));
        item->CallExport(mFile, mBuild, 0, 0);
    }
    // A rejected id costs only the attribute; the block itself is still written. All seven share
    // one class, since the id is no part of the style rule.
    EXPECT_EQ(mFile.Body, QStringLiteral("<div class=\"page_item_1\" id=\"logo\"></div>\r"
                                         "<div class=\"page_item_1\"></div>\r<div class=\"page_item_1\"></div>\r"
                                         "<div class=\"page_item_1\"></div>\r<div class=\"page_item_1\"></div>\r"
                                         "<div class=\"page_item_1\" id=\"Logo\"></div>\r"
                                         "<div class=\"page_item_1\" id=\"m2_1\"></div>\r"));
    mFile.ExportFile(&mBuild);
    const QString invalid = QStringLiteral(
        "The id \"%1\" of an item on the page \"index.htm\" was left out: an id begins with a letter and holds only "
        "letters, digits, \"-\", \"_\", \":\" and \".\", and ids beginning with \"feed_entry_\" belong to the news "
        "feed's entries. Please change it.");
    const QString twice = QStringLiteral(
        "The id \"logo\" was left out once on the page \"index.htm\": another item of the page has it already, and an "
        "id names one element only. Please give each item its own id.");
    // The errors are compared after ExportFile and must follow the order of the items, so the
    // duplicate stands between the two invalid ids around it.
    EXPECT_EQ(mBuild.Error.Items(), QList<QString>({invalid.arg(QStringLiteral("a\"b<c>'")), twice,
                                                    invalid.arg(QStringLiteral("2col")),
                                                    invalid.arg(QStringLiteral("feed_entry_1"))}));
}

TEST_F(ItemExportTest, EqualItemsShareAClassAndOthersDoNot)
{
    NewItem(1, 2, 30, 40)->CallExport(mFile, mBuild, 0, 0);
    // The different position passed here does not enter the rule, so this item still shares class
    // 1 with the first. A left of 2 or one extra CSS line makes a new rule and so a new number.
    NewItem(1, 2, 30, 40)->CallExport(mFile, mBuild, 9, 9);
    NewItem(2, 2, 30, 40)->CallExport(mFile, mBuild, 0, 0);
    auto css = NewItem(1, 2, 30, 40);
    css->Bag().SetValue(QStringLiteral("HtmlCssCode"), QStringLiteral("color:red;"));
    css->CallExport(mFile, mBuild, 0, 0);
    EXPECT_EQ(mFile.Body, QStringLiteral("<div class=\"page_item_1\"></div>\r<div class=\"page_item_1\"></div>\r"
                                         "<div class=\"page_item_2\"></div>\r<div class=\"page_item_3\"></div>\r"));
}

TEST_F(ItemExportTest, ABackgroundPictureGoesIntoTheMediaFolder)
{
    auto item = NewItem(0, 0, 10, 10);
    item->Bag().SetValue(QStringLiteral("HasBackgroundImage"), true);
    item->Bag().SetValue(QStringLiteral("BackgroundImage"), 99);
    item->CallExport(mFile, mBuild, 0, 0);
    // The library holds no such picture: the part writes an empty address, as everywhere.
    EXPECT_TRUE(Rule(0).contains(
        QStringLiteral("background-color:transparent;\rbackground-image:url();\rbackground-repeat:repeat;\rborder-width")));
}

TEST_F(ItemExportTest, AreaFrameLines)
{
    auto area = NewArea();
    claDynamicVariables& bag = area->Bag();
    bag.SetValue(QStringLiteral("Width"), 600);
    bag.SetValue(QStringLiteral("MarginLeft"), 4);
    bag.SetValue(QStringLiteral("MarginRight"), 2);
    bag.SetValue(QStringLiteral("MarginTop"), 1);
    bag.SetValue(QStringLiteral("MarginBottom"), 3);
    bag.SetValue(QStringLiteral("BorderLeftWidth"), 1);
    bag.SetValue(QStringLiteral("BorderRightWidth"), 2);
    // Width is 600 less the side margins 4 and 2 and the side borders 1 and 2, which gives 591.
    // The height of 400 is written as passed, with no margin taken off, and left and top also come
    // from the call.
    area->ExportBack(mFile, mBuild, 15, 25, 400);
    EXPECT_EQ(mStore->Rules[0].first, QStringLiteral("page_area"));
    EXPECT_EQ(Rule(0), QStringLiteral("position:absolute;\rleft:15px;\rtop:25px;\rwidth:591px;\rheight:400px;\r"
                                      "margin:1px 2px 3px 4px;\rpadding:0px;\r"
                                      "background-color:#ffffff;\rbackground-image:none;\r"
                                      "border-width:0px 2px 0px 1px;\rborder-style:solid;\rborder-color:#000000;\r"));
    // Only the opening tag is written here; the block stays open for the area's content.
    EXPECT_EQ(mFile.Body, QStringLiteral("<div class=\"page_area_1\">\r"));
}

TEST_F(ItemExportTest, AreaWidthIsWrittenAsComputedAndExtraCssJoinsTheRule)
{
    auto area = NewArea();
    area->Bag().SetValue(QStringLiteral("Width"), 10);
    area->Bag().SetValue(QStringLiteral("MarginLeft"), 20);
    area->Bag().SetValue(QStringLiteral("HtmlCssCode"), QStringLiteral("opacity:0.5;"));
    area->ExportBack(mFile, mBuild, 0, 0, 0);
    // A margin wider than the area gives 10 - 20 = -10, and the result is written without being
    // raised to zero.
    EXPECT_TRUE(Rule(0).contains(QStringLiteral("\rwidth:-10px;\r")));
    EXPECT_TRUE(Rule(0).endsWith(QStringLiteral("border-color:#000000;\ropacity:0.5;\r")));
    // A second area with the same values gets the same rule text, extra CSS included, and
    // therefore the same class.
    auto same = NewArea();
    same->Bag().SetValue(QStringLiteral("Width"), 10);
    same->Bag().SetValue(QStringLiteral("MarginLeft"), 20);
    same->Bag().SetValue(QStringLiteral("HtmlCssCode"), QStringLiteral("opacity:0.5;"));
    same->ExportBack(mFile, mBuild, 0, 0, 0);
    EXPECT_EQ(mFile.Body, QStringLiteral("<div class=\"page_area_1\">\r<div class=\"page_area_1\">\r"));
}

TEST_F(ItemExportTest, AreaContentPlacesItemsFromTheOriginInStackingOrder)
{
    auto area = NewArea();
    area->Item.Append(NewItem<WordItem>(5, 7, 10, 10));
    area->Item.Append(NewItem<WordItem>(0, 0, 20, 10));
    area->Bag().SetValue(QStringLiteral("HtmlCodeCode"), QStringLiteral("<hr />"));
    // The origin is added to each item's own place: 20 + 5 = 25 and 30 + 7 = 37. Items are written
    // in list order, so later ones lie on top of earlier ones, and the area's extra HTML comes
    // last, on a line of its own.
    area->Export(mFile, mBuild, 20, 30);
    EXPECT_EQ(mFile.Body, QStringLiteral("<div class=\"page_item_1\">[10x10 at 25,37]</div>\r"
                                         "<div class=\"page_item_2\">[20x10 at 20,30]</div>\r"
                                         "<hr />\r"));
    // A second file with its own Body, on the same rule store, shows that an area without items
    // and extra HTML writes nothing, not even a line end.
    RecordingHtmlFile empty{mStore, mFile.File, nullptr, &mProject};
    NewArea()->Export(empty, mBuild, 0, 0);
    EXPECT_EQ(empty.Body, QString());
}
