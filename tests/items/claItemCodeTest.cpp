/*
 * Checks the HTML code item from its property bag to its export, its inspector row and its
 * drawing. The code text lives in the bag under CodeKey, and the item's Code part reads it from
 * there when exporting. Tests of the written page use the shared export fixture, while the others
 * create an item directly, with or without a project.
 */
#include "claItemFrameCodeCounterSupport.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEditCode.h"
#include "items/code/claItemCode.h"

namespace {

// Makes the protected inspector hook callable from a test.
class InspectableCode : public claItemCode
{
public:
    using claItemCode::Event_BuildPropertiesSelected;
};

using CodeExport = FccExportFixture;

}

TEST_F(CodeExport, WritesTheCodeVerbatimBetweenTheTagsOfItsBox)
{
    auto code = NewItem<claItemCode>(200, 100);
    // The text mixes quotes, ampersands, a less-than sign, a dollar sign, a bare carriage return,
    // an accented letter and an entity, so escaping or newline conversion anywhere on the way
    // would change the result.
    const QString html = QStringLiteral("<script>if (a && b < c) x(\"$y\");</script>\r<p>Caf\u00e9 &nbsp; <b>bold</p>");
    code->Bag().SetValue(claItemCode::CodeKey, html);
    // This second bag value is written directly after the main code, inside the same div.
    code->Bag().SetValue(QStringLiteral("HtmlCodeCode"), QStringLiteral("<!-- extra -->"));
    EXPECT_EQ(Export(*code), QStringLiteral("<div class=\"page_item_1\">") + html + QStringLiteral("<!-- extra --></div>\r"));
    EXPECT_EQ(mStore->Rules.size(), 1);
}

TEST_F(CodeExport, EmptyCodeWritesNothing)
{
    auto code = NewItem<claItemCode>(200, 200);
    EXPECT_EQ(Export(*code), QStringLiteral("<div class=\"page_item_1\"></div>\r"));
}

TEST(claItemCode, NewCodeIsEmptyAndCanBeMadeAsSmallAsOnePixel)
{
    auto code = claPageItem::New<claItemCode>(nullptr, std::make_shared<claDynamicVariables>());
    EXPECT_EQ(code->Type, QStringLiteral("Code"));
    EXPECT_EQ(code->Bag().StringValue(claItemCode::CodeKey), QString());
    EXPECT_FALSE(code->CallIsEditable());
    // No size is set in this test, so the 1 by 1 read below is the lower limit that the item
    // accepts.
    code->CallCalculateMinMax();
    EXPECT_EQ(code->Bag().IntegerValue(QStringLiteral("Width")), 1);
    EXPECT_EQ(code->Bag().IntegerValue(QStringLiteral("Height")), 1);
}

TEST(claItemCode, ADuplicateKeepsItsOwnCopyOfTheCode)
{
    claProject project;
    auto code = claPageItem::New<claItemCode>(&project, std::make_shared<claDynamicVariables>());
    code->Bag().SetValue(claItemCode::CodeKey, QStringLiteral("<hr />"));
    auto copy = std::dynamic_pointer_cast<claItemCode>(code->CallDuplicate(&project, project.Media.get(), project.Media.get()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Code->Export(), QStringLiteral("<hr />"));
    // Writing through the copy's bag and then exporting the original proves that the two share
    // neither the bag nor the Code part.
    copy->Bag().SetValue(claItemCode::CodeKey, QStringLiteral("<br />"));
    EXPECT_EQ(code->Code->Export(), QStringLiteral("<hr />"));
}

TEST(claItemCode, TheProjectOfTheDropReachesTheCodePart)
{
    claProject project;
    auto code = claPageItem::New<claItemCode>(nullptr, std::make_shared<claDynamicVariables>());
    EXPECT_EQ(code->Code->Base, nullptr);
    // The item was made without a project, so the Code part has to be given the new base too;
    // otherwise it would keep its null pointer.
    code->CallSetBase(&project);
    EXPECT_EQ(code->Code->Base, &project);
}

TEST(claItemCode, TheInspectorHasOneCodeRow)
{
    // The title and caption compared below are translated texts, so the language has to be loaded
    // before the rows are built.
    LoadEnglish();
    claProject project;
    auto code = claPageItem::New<InspectableCode>(&project, std::make_shared<claDynamicVariables>());
    claProperties inspector;
    code->Event_BuildPropertiesSelected(inspector);
    ASSERT_EQ(inspector.Section.Count(), 1);
    EXPECT_EQ(inspector.Section(1)->Title, QStringLiteral("HTML code"));
    ASSERT_EQ(inspector.Section(1)->Properties.Count(), 1);
    auto row = std::dynamic_pointer_cast<claPropertyEditCode>(inspector.Section(1)->Properties(1));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Code, claItemCode::CodeKey);
    EXPECT_EQ(row->Caption, QStringLiteral("HTML code"));
    EXPECT_EQ(row->Base, &project);
}

TEST(claItemCode, DrawsTheTranslucentBoxWithTheIconWhereItFits)
{
    auto code = claPageItem::New<claItemCode>(nullptr, std::make_shared<claDynamicVariables>());
    // The same item is drawn twice at equal height: a box 100 wide has room for the icon, while
    // one 40 wide shows nothing but the wash.
    const QImage large = FccDrawn(*code, QSize(120, 100), QRect(10, 10, 100, 80), 2.0);
    EXPECT_TRUE(FccIsWashOverWhite(large.pixelColor(10, 10)));
    EXPECT_GT(FccNonWashPixels(large, QRect(10, 10, 100, 80)), 100);
    const QImage narrow = FccDrawn(*code, QSize(60, 100), QRect(10, 10, 40, 80), 2.0);
    EXPECT_EQ(FccNonWashPixels(narrow, QRect(10, 10, 40, 80)), 0);
}
