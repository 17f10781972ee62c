/*
 * Checks pages, the areas on them and the items in those areas: their defaults, the bytes they are
 * saved as, how they are copied, measured, laid out and drawn. Their values live in a bag of named
 * values, while areas, items and guides hang in lists that count from 1. A save writes the bag
 * first and then each list behind its count; a load builds the items by the tag in front of each,
 * so the kinds have to be registered before it. Templates are found by Id through the project, so
 * the tests put them there before they ask for a height or a layout.
 */
#include "TestItem.h"
#include "support/MediaEntries.h"

#include "model/claBackground.h"
#include "model/claBorder.h"
#include "model/claCode.h"
#include "model/claPadding.h"
#include "model/claProject.h"
#include "pages/claAlignmentGuide.h"
#include "pages/claItemKinds.h"
#include "pages/claItemNotSupported.h"
#include "pages/claItemPrototypes.h"
#include "pages/claPage.h"
#include "pages/claPageAlias.h"
#include "pages/claPageArea.h"
#include "parts/claMetaTags.h"
#include "platform/BinaryStream.h"
#include "platform/LoadError.h"

#include "support/CaseNames.h"
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QFile>
#include <QTemporaryDir>
#include "support/StoredBytes.h"

#include <gtest/gtest.h>

namespace {

DynPtr NewBag()
{
    return std::make_shared<claDynamicVariables>();
}

// Reads a page or an area as a project read does, with prototypes of its own.
template <typename Part>
void LoadFrom(Part& part, BinaryStream& stream)
{
    claItemPrototypes prototypes;
    part.Load(stream, prototypes);
}

class PagesTest : public testing::Test
{
protected:
    // Loading an item tagged "Shape" gives a TestItem only after this registration, and the casts
    // to TestItem further down depend on it. It runs again for the suite derived from this
    // fixture, so registering the same tag twice has to be harmless.
    static void SetUpTestSuite() { claItemKinds::Register<TestItem>(QStringLiteral("Shape")); }

    // The area belongs to no page and no template list yet; the test decides where it goes.
    PageAreaPtr NewArea(int32_t id, int32_t width = 0, int32_t height = 0)
    {
        auto area = std::make_shared<claPageArea>(&project, NewBag(), id, QString());
        area->Bag().SetValue(QStringLiteral("Width"), width);
        area->Bag().SetValue(QStringLiteral("Height"), height);
        return area;
    }

    // Appends the item behind those already there, so the order of the calls is the order in the
    // saved record.
    PageItemPtr AddItem(claPageArea& area, int32_t top, int32_t height)
    {
        auto item = claPageItem::New<TestItem>(&project, NewBag());
        item->Bag().SetValue(QStringLiteral("Top"), top);
        item->Bag().SetValue(QStringLiteral("Height"), height);
        area.Item.Append(item);
        return item;
    }

    claProject project;
};

}

TEST(EditorPartTest, EventsNotImplementedAnswerFalse)
{
    // This kind handles none of the events, so the answers are those of the base class. It is also
    // made without a project, which the event calls must stand.
    auto item = claPageItem::New<claItemNotSupported>(nullptr, NewBag());
    EXPECT_FALSE(item->CallDoubleClick(5, 5));
    EXPECT_FALSE(item->CallDragEnter(nullptr, 0));
    EXPECT_FALSE(item->CallDragOver(1, 1, nullptr, 0));
    EXPECT_FALSE(item->CallKeyDown(QStringLiteral("a")));
    EXPECT_FALSE(item->CallMouseDown(1, 1));
    EXPECT_FALSE(item->CallMenuEditSelectAll());
    EXPECT_FALSE(item->CallMenuEditCut());
    EXPECT_FALSE(item->CallMenuEditCopy());
    EXPECT_FALSE(item->CallMenuEditClear());
    EXPECT_FALSE(item->CallMenuEditPaste());
    EXPECT_FALSE(item->CallMenuEditDuplicate());
    EXPECT_FALSE(item->CallMenuEditDeselectAll());
    EXPECT_FALSE(item->CallMenuFormatBringForward());
    EXPECT_FALSE(item->CallMenuFormatBringToFront());
    EXPECT_FALSE(item->CallMenuFormatSendBackward());
    EXPECT_FALSE(item->CallMenuFormatSendToBack());
    EXPECT_FALSE(item->CallMenuFormatUnlock());
    EXPECT_FALSE(item->CallMenuFormatLock());
    EXPECT_FALSE(item->CallEditActivate(-32000, -32000));
    EXPECT_FALSE(item->CallEditDeactivate(1, 1));
    EXPECT_FALSE(item->CallMouseWheel(1, 1, 0, 3));
    EXPECT_FALSE(item->CallIsEditable());
}

TEST(AlignmentGuideTest, DuplicateIsIndependent)
{
    claAlignmentGuide guide(120, 0);
    auto copy = guide.Duplicate();
    copy->Pos = 5;
    EXPECT_EQ(guide.Pos, 120);
    EXPECT_EQ(copy->Alignment, 0);
}

// Defaults fill in only what the bag lacks, so a width of 300 and the lock given beforehand
// survive the construction.
TEST_F(PagesTest, ItemKeepsPresentValuesAndEnforcesMinimumSize)
{
    auto bag = NewBag();
    bag->SetValue(QStringLiteral("Width"), 300);
    bag->SetValue(QStringLiteral("Locked"), true);
    auto item = claPageItem::New<TestItem>(&project, bag);
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("Width")), 300);
    EXPECT_TRUE(bag->BooleanValue(QStringLiteral("Locked")));
    EXPECT_EQ(bag->StringValue(QStringLiteral("HtmlId")), QString());
    EXPECT_EQ(item->Type, QStringLiteral("Shape"));

    auto small = claPageItem::New<TestItem>(&project, NewBag());
    // With no border and no padding the least width is 1.
    small->CallCalculateMinMax();
    EXPECT_EQ(small->Bag().IntegerValue(QStringLiteral("Width")), 1);
    small->Bag().SetValue(QStringLiteral("BorderLeftWidth"), 2);
    small->Bag().SetValue(QStringLiteral("PaddingLeft"), 3);
    small->Bag().SetValue(QStringLiteral("PaddingRight"), 3);
    small->Bag().SetValue(QStringLiteral("BorderRightWidth"), 2);
    small->CallCalculateMinMax();
    // One unit of content is kept inside border and padding: 2 + 3 + 1 + 3 + 2 = 11. A larger
    // value, such as the height of 50 below, is left alone.
    EXPECT_EQ(small->Bag().IntegerValue(QStringLiteral("Width")), 11);
    small->Bag().SetValue(QStringLiteral("Height"), 50);
    small->CallCalculateMinMax();
    EXPECT_EQ(small->Bag().IntegerValue(QStringLiteral("Height")), 50);
}

// Id and name given to the constructor win over the bag: 7 becomes 9. The width is no such
// argument, so the 400 in the bag stays.
TEST_F(PagesTest, AreaDefaultsAndIdentity)
{
    auto bag = NewBag();
    bag->SetValue(QStringLiteral("Width"), 400);
    bag->SetValue(QStringLiteral("Id"), 7);
    claPageArea area(&project, bag, 9, QStringLiteral("Side"));
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("Width")), 400);
    EXPECT_EQ(area.Id(), 9);
    EXPECT_EQ(bag->StringValue(QStringLiteral("Name")), QStringLiteral("Side"));
    QStringList keys;
    claPageArea fresh(&project, NewBag(), 3, QString());
    for (const QVariant& key : fresh.Bag().Keys())
        keys << key.toString();
    // Joining the keys checks their order along with their presence, so a new default put in the
    // middle fails here too.
    EXPECT_EQ(keys.join(' '), QStringLiteral(
        "Id Name TemplateArea Height Width MarginLeft MarginRight MarginTop MarginBottom HtmlCodeCode HtmlCssCode "
        "HasBackgroundColor BackgroundColor HasBackgroundImage BackgroundImage BackgroundImageRepeat "
        "BorderLeftWidth BorderLeftColor BorderRightWidth BorderRightColor BorderTopWidth BorderTopColor "
        "BorderBottomWidth BorderBottomColor"));
    EXPECT_TRUE(fresh.Bag().BooleanValue(QStringLiteral("HasBackgroundColor")));
    // An area that names no template is its own template.
    EXPECT_EQ(&fresh.GetTemplateArea(), &fresh);
    EXPECT_EQ(fresh.GetAreaHeight(), 0);
}

TEST_F(PagesTest, EmptyAreaRecordIsBagAndTwoZeros)
{
    claPageArea area(&project, NewBag(), 4, QString());
    QByteArray bytes;
    BinaryStream stream(&bytes);
    area.Save(stream);
    // The two zeros are the counts of items and of guides; both are written even when the lists
    // are empty.
    EXPECT_EQ(bytes, Saved(area.Bag()) + Int32(0) + Int32(0));
}

TEST_F(PagesTest, AreaRecordWithItemsAndGuides)
{
    auto area = NewArea(4);
    auto back = AddItem(*area, 10, 20);
    auto front = AddItem(*area, 30, 40);
    area->AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(120, 1));
    area->AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(7, 0));
    QByteArray bytes;
    BinaryStream stream(&bytes);
    area->Save(stream);
    // The layout is bag, item count, tag and bag of each item, guide count, then position and
    // alignment of each guide. Nothing marks the end of a part, so a reader has to take the fields
    // in just this order.
    const QByteArray expected = Saved(area->Bag()) + Int32(2) + PString(QStringLiteral("Shape")) + Saved(back->Bag())
        + PString(QStringLiteral("Shape")) + Saved(front->Bag()) + Int32(2) + Int32(120) + Int32(1) + Int32(7) + Int32(0);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(std::static_pointer_cast<TestItem>(back)->Saves, 1);

    claPageArea loaded(&project, NewBag(), 0, QString());
    BinaryStream reader(&bytes);
    LoadFrom(loaded, reader);
    ASSERT_EQ(loaded.Item.Count(), 2);
    EXPECT_EQ(loaded.Item(1)->Bag().IntegerValue(QStringLiteral("Top")), 10);
    EXPECT_EQ(std::static_pointer_cast<TestItem>(loaded.Item(2))->Loads, 1);
    // The Id 0 given at construction is replaced by the one in the record, since loading fills the
    // bag.
    EXPECT_EQ(loaded.Id(), 4);
    ASSERT_EQ(loaded.AlignmentGuide.Count(), 2);
    EXPECT_EQ(loaded.AlignmentGuide(1)->Pos, 120);
    EXPECT_EQ(loaded.AlignmentGuide(2)->Alignment, 0);
}

TEST_F(PagesTest, TagsCompareWithoutLetterCaseAndUnknownKindsSurvive)
{
    auto area = NewArea(2);
    // The record is put together by hand because a save would write the registered spelling
    // "Shape" and could not give a tag of another case.
    QByteArray bytes = Saved(area->Bag()) + Int32(2);
    auto video = NewBag();
    video->SetValue(QStringLiteral("Left"), 33);
    video->SetValue(QStringLiteral("Codec"), QStringLiteral("x"));
    bytes += PString(QStringLiteral("sHaPe")) + Saved(*NewBag());
    bytes += PString(QStringLiteral("Video")) + Saved(*video);
    bytes += Int32(1) + Int32(5) + Int32(2);

    claPageArea first(&project, NewBag(), 0, QString());
    BinaryStream reader(&bytes);
    LoadFrom(first, reader);
    ASSERT_EQ(first.Item.Count(), 2);
    EXPECT_EQ(first.Item(1)->Type, QStringLiteral("Shape"));
    const PageItemPtr placeholder = first.Item(2);
    EXPECT_EQ(placeholder->Type, QStringLiteral("NotSupported"));
    EXPECT_EQ(placeholder->Bag().StringValue(QStringLiteral("Type")), QStringLiteral("Video"));
    EXPECT_EQ(placeholder->Bag().IntegerValue(QStringLiteral("Left")), 33);
    EXPECT_EQ(first.AlignmentGuide(1)->Alignment, 2);

    QByteArray saved;
    BinaryStream writer(&saved);
    first.Save(writer);
    claPageArea second(&project, NewBag(), 0, QString());
    BinaryStream again(&saved);
    LoadFrom(second, again);
    QByteArray resaved;
    BinaryStream rewriter(&resaved);
    second.Save(rewriter);
    // The second save is compared with the first one, not with the bytes made by hand. Once a
    // record has been saved, loading and saving it again must change nothing.
    EXPECT_EQ(resaved, saved);
    EXPECT_EQ(second.Item(2)->Bag().StringValue(QStringLiteral("Type")), QStringLiteral("Video"));
    EXPECT_EQ(second.Item(2)->Bag().StringValue(QStringLiteral("Codec")), QStringLiteral("x"));
}

namespace {
// A text kind registered by the test, as the text item will register itself.
class RegisteredText : public claPageItem
{
protected:
    // Sets nothing but the type; the class exists so that a cast can tell whether the registered
    // kind was made.
    void Event_Construct() override { Type = QStringLiteral("Text"); }
};
} // namespace

// An item saved under its own tag before its kind was registered becomes that kind; a stand-in
// saved as "NotSupported" stays one, whatever tag it keeps, and saves back the same bytes.
TEST_F(PagesTest, KindsStillToComeKeepTheirTagAndBecomeTheirKindOnceRegisteredWhileStandInsStay)
{
    // The two items differ in where the tag stands: the first has "Text" as its own tag, the
    // second has "NotSupported" as tag and "text" as a value in its bag. Only the first may turn
    // into the registered kind.
    auto text = NewBag();
    text->SetValue(QStringLiteral("Left"), 7);
    auto stored = NewBag();
    stored->SetValue(QStringLiteral("Type"), QStringLiteral("text"));
    stored->SetValue(QStringLiteral("Left"), 9);
    QByteArray bytes = Saved(*NewBag()) + Int32(2);
    bytes += PString(QStringLiteral("Text")) + Saved(*text);
    bytes += PString(QStringLiteral("NotSupported")) + Saved(*stored);
    bytes += Int32(0);

    claPageArea before(&project, NewBag(), 0, QString());
    BinaryStream reader(&bytes);
    LoadFrom(before, reader);
    ASSERT_EQ(before.Item.Count(), 2);
    EXPECT_EQ(before.Item(1)->Type, QStringLiteral("Text"));
    EXPECT_EQ(before.Item(2)->Type, QStringLiteral("NotSupported"));
    QByteArray saved;
    BinaryStream writer(&saved);
    before.Save(writer);
    EXPECT_TRUE(saved.contains(PString(QStringLiteral("Text")) + Saved(before.Item(1)->Bag())));

    // Has to come after the first load and save and before the second load, since the same bytes
    // are meant to be read once without the kind and once with it.
    claItemKinds::Register<RegisteredText>(QStringLiteral("Text"));
    claPageArea after(&project, NewBag(), 0, QString());
    BinaryStream again(&saved);
    LoadFrom(after, again);
    // Done before the checks, because a failing ASSERT leaves the test at once and would leave the
    // kind registered for the tests after it.
    claItemKinds::Unregister(QStringLiteral("Text"));
    ASSERT_EQ(after.Item.Count(), 2);
    EXPECT_TRUE(dynamic_cast<RegisteredText*>(after.Item(1).get()));
    EXPECT_EQ(after.Item(1)->Type, QStringLiteral("Text"));
    EXPECT_EQ(after.Item(1)->Bag().IntegerValue(QStringLiteral("Left")), 7);
    // A real kind carries its tag in Type, so no "Type" value may be left over in its bag.
    EXPECT_FALSE(after.Item(1)->Bag().HasKey(QStringLiteral("Type")));
    EXPECT_TRUE(dynamic_cast<claItemNotSupported*>(after.Item(2).get()));
    EXPECT_EQ(after.Item(2)->Type, QStringLiteral("NotSupported"));
    EXPECT_EQ(after.Item(2)->Bag().StringValue(QStringLiteral("Type")), QStringLiteral("text"));
    EXPECT_EQ(after.Item(2)->Bag().IntegerValue(QStringLiteral("Left")), 9);
    QByteArray resaved;
    BinaryStream rewriter(&resaved);
    after.Save(rewriter);
    EXPECT_EQ(resaved, saved);
}

// The page holds an area with an item and a guide, so the cuts fall into each part of the record:
// bags, tags, counts and guides.
TEST_F(PagesTest, TruncatedRecordsRaiseLoadError)
{
    auto page = std::make_shared<claPage>(&project, NewBag(), 5, 1, QStringLiteral("news"));
    auto area = NewArea(6, 300, 100);
    AddItem(*area, 1, 2);
    area->AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(1, 0));
    page->Area.Append(area);
    QByteArray bytes;
    BinaryStream writer(&bytes);
    page->Save(writer);
    // Tries each length from an empty stream to one byte short of the whole; the whole record
    // itself is left out because it loads.
    for (int length = 0; length < bytes.size(); ++length) {
        QByteArray cut = bytes.left(length);
        BinaryStream reader(&cut);
        claPage loaded(&project, NewBag(), 0, 0, QString());
        EXPECT_THROW(LoadFrom(loaded, reader), LoadError) << "cut at " << length;
    }
}

TEST_F(PagesTest, HugeCountsRaiseLoadErrorWithoutAllocating)
{
    // The count promises 2147483647 items and nothing follows it, so the load must fail instead of
    // believing the count.
    QByteArray bytes = Saved(*NewBag()) + Int32(0x7fffffff);
    BinaryStream reader(&bytes);
    claPageArea area(&project, NewBag(), 0, QString());
    EXPECT_THROW(LoadFrom(area, reader), LoadError);
    // A thousand guides are promised, at 8 bytes each, and the bytes of a single one follow.
    QByteArray guides = Saved(*NewBag()) + Int32(0) + Int32(1000) + Int32(1) + Int32(1);
    BinaryStream guideReader(&guides);
    claPageArea other(&project, NewBag(), 0, QString());
    EXPECT_THROW(LoadFrom(other, guideReader), LoadError);
}

TEST_F(PagesTest, AreaHeightFollowsTheTemplateChain)
{
    auto plain = NewArea(1, 100, 200);
    plain->Bag().SetValue(QStringLiteral("MarginTop"), 10);
    plain->Bag().SetValue(QStringLiteral("MarginBottom"), 20);
    plain->Bag().SetValue(QStringLiteral("BorderTopWidth"), 1);
    plain->Bag().SetValue(QStringLiteral("BorderBottomWidth"), 2);
    AddItem(*plain, 150, 100);
    // The item ends at 150 + 100 = 250, below the own height of 200, so 250 counts. Margins and
    // borders come on top: 250 + 10 + 20 + 1 + 2 = 283.
    EXPECT_EQ(plain->GetAreaHeight(), 283);
    auto above = NewArea(2, 100, 20);
    AddItem(*above, -50, 60);
    // This item ends at -50 + 60 = 10, which is less than 20, so the own height stands.
    EXPECT_EQ(above->GetAreaHeight(), 20);

    auto root = NewArea(3, 500, 300);
    root->Bag().SetValue(QStringLiteral("MarginTop"), 5);
    root->Bag().SetValue(QStringLiteral("MarginBottom"), 5);
    project.TemplateArea.Append(root);
    auto user = NewArea(4, 10, 50);
    user->Bag().SetValue(QStringLiteral("MarginTop"), 40);
    user->Bag().SetValue(QStringLiteral("TemplateArea"), 3);
    AddItem(*user, 320, 30);
    EXPECT_EQ(&user->GetTemplateArea(), root.get());
    // Height and margins come from the template, not from the area using it: its own 50 and its
    // top margin of 40 are ignored. The item ends at 320 + 30 = 350, more than the 300 of the
    // template, and 350 + 5 + 5 = 360.
    EXPECT_EQ(user->GetAreaHeight(), 360);

    auto broken = NewArea(5, 10, 50);
    // The template now names a template that does not exist, which breaks the chain at its second
    // step.
    root->Bag().SetValue(QStringLiteral("TemplateArea"), 99);
    AddItem(*root, 0, 400);
    broken->Bag().SetValue(QStringLiteral("TemplateArea"), 3);
    EXPECT_EQ(&broken->GetTemplateArea(), broken.get());
    // With a broken chain the area falls back to itself, so the margins of area 3 no longer count.
    // The items met on the way still do: 0 + 400 = 400.
    EXPECT_EQ(broken->GetAreaHeight(), 400);
}

// Areas 1 and 2 name each other, so following the chain has to notice the round and stop. The
// result is as for a broken chain: the asking area is its own template, but the item of area 2
// still counts, giving 0 + 70 = 70 instead of 5.
TEST_F(PagesTest, CyclicTemplateChainEnds)
{
    auto first = NewArea(1, 100, 10);
    auto second = NewArea(2, 200, 20);
    first->Bag().SetValue(QStringLiteral("TemplateArea"), 2);
    second->Bag().SetValue(QStringLiteral("TemplateArea"), 1);
    project.TemplateArea.Append(first);
    project.TemplateArea.Append(second);
    AddItem(*second, 0, 70);
    auto user = NewArea(3, 50, 5);
    user->Bag().SetValue(QStringLiteral("TemplateArea"), 1);
    EXPECT_EQ(&user->GetTemplateArea(), user.get());
    EXPECT_EQ(user->GetAreaHeight(), 70);
    // The shortest loop is an area naming itself. It has no items, so its own height of 5 remains.
    auto self = NewArea(4, 50, 5);
    self->Bag().SetValue(QStringLiteral("TemplateArea"), 4);
    project.TemplateArea.Append(self);
    EXPECT_EQ(&self->GetTemplateArea(), self.get());
    EXPECT_EQ(self->GetAreaHeight(), 5);
}

// Id 2 does exist, but on a page and not in the template list of the project, and only that list
// is searched. Otherwise the height would be 500.
TEST_F(PagesTest, TemplateAreaNamingAPageAreaCountsAsMissing)
{
    auto page = std::make_shared<claPage>(&project, NewBag(), 1, 0, QString());
    page->Area.Append(NewArea(2, 100, 500));
    project.Page.Append(page);
    auto user = NewArea(4, 50, 20);
    user->Bag().SetValue(QStringLiteral("TemplateArea"), 2);
    EXPECT_EQ(&user->GetTemplateArea(), user.get());
    EXPECT_EQ(user->GetAreaHeight(), 20);
}

TEST_F(PagesTest, AreaUseMediaAndDuplicateWithinOneLibrary)
{
    AddMediaEntries(*project.Media, {{3, "picture"}});
    auto area = NewArea(8, 100, 100);
    area->Bag().SetValue(QStringLiteral("BackgroundImage"), 0);
    auto item = AddItem(*area, 0, 10);
    item->Bag().SetValue(QStringLiteral("FileId"), 4);
    area->AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(3, 1));
    Dictionary used;
    // The area collects its own background image and passes the same dictionary on to its items,
    // so the file 4 of the item turns up beside the 0 of the area.
    area->UseMedia(used);
    EXPECT_TRUE(used.HasKey(0));
    EXPECT_TRUE(used.HasKey(4));

    area->Bag().SetValue(QStringLiteral("TemplateArea"), 12);
    area->Bag().SetValue(QStringLiteral("BackgroundImage"), 3);
    // Source and target library are the same here, so media Ids stay as they are. The template Id
    // 12 is carried over even though the project has no such area.
    auto copy = area->Duplicate(&project, project.Media.get(), project.Media.get(), 8, QString());
    EXPECT_EQ(copy->Bag().IntegerValue(QStringLiteral("TemplateArea")), 12);
    EXPECT_EQ(copy->Bag().IntegerValue(QStringLiteral("BackgroundImage")), 3);
    ASSERT_EQ(copy->Item.Count(), 1);
    // Items and guides are copied, not shared; the changes to the copy below must not show in the
    // original.
    EXPECT_NE(copy->Item(1), item);
    copy->Item(1)->Bag().SetValue(QStringLiteral("Top"), 99);
    EXPECT_EQ(item->Bag().IntegerValue(QStringLiteral("Top")), 0);
    copy->AlignmentGuide(1)->Pos = 50;
    EXPECT_EQ(area->AlignmentGuide(1)->Pos, 3);
}

TEST_F(PagesTest, PageDefaults)
{
    auto bag = NewBag();
    bag->SetValue(QStringLiteral("Width"), 800);
    bag->SetValue(QStringLiteral("Id"), 9);
    bag->SetValue(QStringLiteral("Parent"), 3);
    claPage page(&project, bag, 2, 1, QStringLiteral("n"));
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("Width")), 800);
    EXPECT_EQ(page.Id(), 2);
    // The constructor sets Id and parent over what the bag brings, as it does for an area: 3
    // becomes 1.
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("Parent")), 1);

    claPage fresh(&project, NewBag(), 5, 1, QStringLiteral("n"));
    const claDynamicVariables& dyn = fresh.Bag();
    // This default is stored as the text "True" and not as a boolean. Both the stored form and its
    // reading as true are checked, because the stored form is what goes into a saved bag.
    EXPECT_EQ(dyn.Value(QStringLiteral("HasMenuTitle")), QVariant(QStringLiteral("True")));
    EXPECT_TRUE(dyn.BooleanValue(QStringLiteral("HasMenuTitle")));
    EXPECT_EQ(dyn.IntegerValue(QStringLiteral("Alignment")), 1);
    EXPECT_EQ(dyn.IntegerValue(QStringLiteral("MarginBottom")), 15);
    EXPECT_EQ(dyn.ColorValue(QStringLiteral("BackgroundColor")), QColor(0xe2, 0xe2, 0xe2));
    EXPECT_EQ(dyn.StringValue(QStringLiteral("HtmlHeaderCode")), QString());
    EXPECT_EQ(dyn.StringValue(QStringLiteral("MetaTags")), QString());
    EXPECT_FALSE(dyn.BooleanValue(QStringLiteral("HasNewsFeed")));
}

TEST_F(PagesTest, PageRoundTripKeepsAreasItemsAndUnknownKeys)
{
    auto page = std::make_shared<claPage>(&project, NewBag(), 5, 1, QStringLiteral("news"));
    // Stands for a key this code does not know. It must come through a load and a save, or opening
    // and saving a project would lose it.
    page->Bag().SetValue(QStringLiteral("FutureKey"), 17);
    for (int id : {6, 7}) {
        auto area = NewArea(id, 300, 100);
        AddItem(*area, id, 10);
        page->Area.Append(area);
    }
    QByteArray bytes;
    BinaryStream writer(&bytes);
    page->Save(writer);

    auto bag = NewBag();
    claPage loaded(&project, bag, 0, 0, QString());
    BinaryStream reader(&bytes);
    LoadFrom(loaded, reader);
    // The load has to use up the record exactly, since whatever follows in the stream is read from
    // where it stops.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(loaded.Id(), 5);
    EXPECT_EQ(bag->StringValue(QStringLiteral("Name")), QStringLiteral("news"));
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("FutureKey")), 17);
    ASSERT_EQ(loaded.Area.Count(), 2);
    EXPECT_EQ(loaded.Area(2)->Id(), 7);
    EXPECT_EQ(loaded.Area(2)->Item(1)->Bag().IntegerValue(QStringLiteral("Top")), 7);
    QByteArray again;
    BinaryStream rewriter(&again);
    loaded.Save(rewriter);
    EXPECT_EQ(again, bytes);
}

// The copy takes its Id, parent and name from the arguments, while the areas keep the Ids 6, 7 and
// 8. Area names are not carried over, and the selection starts again at none.
TEST_F(PagesTest, PageDuplicateKeepsAreaIdsAndSharesNothing)
{
    auto page = std::make_shared<claPage>(&project, NewBag(), 5, 1, QStringLiteral("news"));
    for (int id : {6, 7, 8}) {
        auto area = NewArea(id, 300, 100);
        area->Bag().SetValue(QStringLiteral("Name"), QStringLiteral("kept?"));
        page->Area.Append(area);
    }
    page->SelectedArea = 2;
    auto copy = page->Duplicate(&project, 3, project.Media.get(), project.Media.get(), 17, QStringLiteral("n"));
    EXPECT_EQ(copy->Id(), 17);
    EXPECT_EQ(copy->Bag().IntegerValue(QStringLiteral("Parent")), 3);
    EXPECT_EQ(copy->Bag().StringValue(QStringLiteral("Name")), QStringLiteral("n"));
    EXPECT_EQ(copy->SelectedArea, 0);
    ASSERT_EQ(copy->Area.Count(), 3);
    EXPECT_EQ(copy->Area(3)->Id(), 8);
    EXPECT_EQ(copy->Area(3)->Bag().StringValue(QStringLiteral("Name")), QString());
    copy->Bag().SetValue(QStringLiteral("Title"), QStringLiteral("changed"));
    EXPECT_NE(page->Bag().StringValue(QStringLiteral("Title")), QStringLiteral("changed"));
}

TEST_F(PagesTest, SelectionAndAreaEditMode)
{
    claPage page(&project, NewBag(), 1, 0, QString());
    page.Area.Append(NewArea(2));
    page.Area.Append(NewArea(3));
    page.ChangeSelection(2);
    // Edit mode works on the selected area, so a selection has to be made first. Ending it clears
    // the flags on page and area but keeps the selection.
    page.StartEdit();
    EXPECT_TRUE(page.EditSeletedArea);
    EXPECT_TRUE(page.Area(2)->Edit);
    page.StopEdit();
    EXPECT_FALSE(page.EditSeletedArea);
    EXPECT_FALSE(page.Area(2)->Edit);
    EXPECT_EQ(page.SelectedArea, 2);
}

// One line of areas with the left indent it should get. The widths and the indent are in page
// units; the zoom applies to the line width handed to the calculation.
struct LineCase
{
    int pageWidth;
    QList<int> widths;
    int alignment;
    double zoom;
    int expectedX;
};

class AreaLineTest : public PagesTest, public testing::WithParamInterface<LineCase> {};

TEST_P(AreaLineTest, IndentsTheFirstLine)
{
    const LineCase& c = GetParam();
    claPage page(&project, NewBag(), 1, 0, QString());
    for (int width : c.widths)
        page.Area.Append(NewArea(page.Area.Count() + 2, width, 10));
    int32_t x = 0;
    int32_t height = 0;
    // The line width goes in scaled by the zoom, while the indent comes back unscaled, as the case
    // at zoom 2 shows: the same 125 as at zoom 1.
    page.CalculateAreaLine(1, int32_t(c.pageWidth * c.zoom), x, height, c.alignment, c.zoom);
    EXPECT_EQ(x, c.expectedX);
}

// Alignment 1 gives half of the free width, 2 all of it, and others, such as 0 or 7, none. Two
// areas of 200 and 150 in 600 leave 250, so 125. Halves are cut towards zero: 301 / 2 gives 150
// and -99 / 2 gives -49. An area wider than the page gets a negative indent and sticks out on the
// left. Without areas the whole 600 is free.
INSTANTIATE_TEST_SUITE_P(Cases, AreaLineTest, testing::Values(
    LineCase{600, {200, 150}, 1, 1.0, 125},
    LineCase{601, {300}, 1, 1.0, 150},
    LineCase{601, {300}, 2, 1.0, 301},
    LineCase{600, {300}, 0, 1.0, 0},
    LineCase{600, {700}, 1, 1.0, -50},
    LineCase{600, {700}, 2, 1.0, -100},
    LineCase{601, {700}, 1, 1.0, -49},
    LineCase{600, {200, 150}, 1, 2.0, 125},
    LineCase{600, {300}, 7, 1.0, 0},
    LineCase{600, {}, 2, 1.0, 600}),
                         CaseNames<LineCase>([](const LineCase& c) {
                             return QStringLiteral("width %1 areas %2 alignment %3 zoom %4").arg(c.pageWidth).arg(c.widths.size()).arg(c.alignment).arg(c.zoom);
                         }));

TEST_F(PagesTest, LayoutWalkPlacesAreasInLines)
{
    claPage page(&project, NewBag(), 1, 0, QString());
    page.Area.Append(NewArea(2, 300, 40));
    page.Area.Append(NewArea(3, 300, 90));
    page.Area.Append(NewArea(4, 1, 50));
    using P = claPage::AreaPlacement;
    // Two areas of 300 fill 600 exactly and still share a line. Both are given the height of the
    // taller one, 90, and the third area starts the next line at y 90.
    EXPECT_EQ(page.LayoutAreas(0, 0, 600, 0, 1.0), (QList<P>{{0, 0, 300, 90}, {300, 0, 300, 90}, {0, 90, 1, 50}}));
    EXPECT_EQ(page.GetPageHeight(), 140);
    // Centred at zoom 2: the second line of one area is indented (600 - 1) / 2 page units.
    EXPECT_EQ(page.LayoutAreas(10, 20, 1200, 1, 2.0), (QList<P>{{10, 20, 600, 180}, {610, 20, 600, 180}, {10 + 598, 200, 2, 100}}));
}

TEST_F(PagesTest, WideFirstAreaStaysInTheFirstLine)
{
    claPage page(&project, NewBag(), 1, 0, QString());
    page.Area.Append(NewArea(2, 700, 30));
    page.Area.Append(NewArea(3, 100, 20));
    using P = claPage::AreaPlacement;
    // An area too wide for the page does not push itself onto a new line, which would leave an
    // empty one above. It hangs over by (600 - 700) / 2 = -50, and the next area is centred on its
    // own at (600 - 100) / 2 = 250.
    EXPECT_EQ(page.LayoutAreas(0, 0, 600, 1, 1.0), (QList<P>{{-50, 0, 700, 30}, {250, 30, 100, 20}}));
    EXPECT_EQ(page.GetPageHeight(), 50);
}

TEST_F(PagesTest, ZeroHeightLineTakesTheHeightOfTheAreaEndingIt)
{
    claPage page(&project, NewBag(), 1, 0, QString());
    page.Area.Append(NewArea(2, 600, 0));
    page.Area.Append(NewArea(3, 100, 80));
    int32_t x = 0;
    int32_t height = 0;
    page.CalculateAreaLine(1, 600, x, height, 0, 1.0);
    // The first area fills the line and has no height. The second no longer fits and ends the
    // line, and a line without height takes the 80 from it.
    EXPECT_EQ(height, 80);
    // The page is 80 high and not 160, so the second area is not counted twice.
    EXPECT_EQ(page.GetPageHeight(), 80);
    claPage empty(&project, NewBag(), 2, 0, QString());
    EXPECT_EQ(empty.GetPageHeight(), 0);
    empty.CalculateAreaLine(1, 600, x, height, 0, 1.0);
    // The variable still held 80 from the first page, so the 0 shows that the result is written
    // even when there are no areas.
    EXPECT_EQ(height, 0);
}

TEST_F(PagesTest, PageHeightUsesTheTemplatePageWidth)
{
    auto templatePage = std::make_shared<claPage>(&project, NewBag(), 10, 0, QStringLiteral("T"));
    templatePage->Bag().SetValue(QStringLiteral("Width"), 300);
    project.TemplatePage.Append(templatePage);
    claPage page(&project, NewBag(), 1, 0, QString());
    page.Bag().SetValue(QStringLiteral("TemplatePage"), 10);
    page.Area.Append(NewArea(2, 300, 40));
    page.Area.Append(NewArea(3, 300, 90));
    // The width of the template page, 300, gives each area a line of its own: 40 + 90 = 130. Side
    // by side they would make only 90.
    EXPECT_EQ(page.GetPageHeight(), 130);
}

TEST_F(PagesTest, HitTestUsesStrictInsideOfLastDrawing)
{
    claPage page(&project, NewBag(), 1, 0, QString());
    EXPECT_EQ(page.GetPageAreaOfPosition(5, 5), 0);
    page.Area.Append(NewArea(2));
    page.Area.Append(NewArea(3));
    // Areas that were not yet drawn have an empty rectangle, so no position hits them.
    EXPECT_EQ(page.GetPageAreaOfPosition(0, 0), 0);
    page.Area(1)->DrawX = 10;
    page.Area(1)->DrawY = 10;
    page.Area(1)->DrawWidth = 100;
    page.Area(1)->DrawHeight = 50;
    page.Area(2)->DrawX = 110;
    page.Area(2)->DrawY = 10;
    page.Area(2)->DrawWidth = 100;
    page.Area(2)->DrawHeight = 50;
    EXPECT_EQ(page.GetPageAreaOfPosition(50, 30), 1);
    EXPECT_EQ(page.GetPageAreaOfPosition(111, 30), 2);
    // x 110 is the right edge of the first area and the left edge of the second. Edges belong to
    // neither, so the answer is 0 for no area; a hit gives the place of the area counted from 1.
    EXPECT_EQ(page.GetPageAreaOfPosition(110, 30), 0);
    EXPECT_EQ(page.GetPageAreaOfPosition(10, 30), 0);
    EXPECT_EQ(page.GetPageAreaOfPosition(50, 10), 0);
}

TEST(PageAliasTest, ResolvesAbsoluteThenRelativeToTheProject)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("a/files")));
    const QString project = folder.filePath(QStringLiteral("a/site.pvp"));
    const QString file = folder.filePath(QStringLiteral("a/files/doc.pdf"));
    // Opening for writing creates the file, and the temporary object closes it again at the end of
    // the statement. The file must exist, since a reference resolves only to one that does.
    QFile(file).open(QIODevice::WriteOnly);
    const QString reference = claPageAlias::Make(file, project);
    // A reference holds two lines: the absolute path and the path relative to the folder of the
    // project.
    EXPECT_EQ(reference, file + QStringLiteral("\nfiles/doc.pdf"));
    EXPECT_EQ(claPageAlias::Resolve(reference, project), file);

    // Renaming the folder makes the absolute path stale while file and project keep their places
    // relative to each other, so the second line now leads to the file.
    ASSERT_TRUE(QDir(folder.path()).rename(QStringLiteral("a"), QStringLiteral("b")));
    const QString movedProject = folder.filePath(QStringLiteral("b/site.pvp"));
    EXPECT_EQ(claPageAlias::Resolve(reference, movedProject), folder.filePath(QStringLiteral("b/files/doc.pdf")));
    // Without a project path there is nothing to resolve the relative line against.
    EXPECT_EQ(claPageAlias::Resolve(reference, QString()), QString());
    EXPECT_EQ(claPageAlias::Resolve(QStringLiteral("/nowhere/x.pdf"), movedProject), QString());
}

TEST_F(PagesTest, SavingAnAliasPageRefreshesOnlyAReferenceThatResolves)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("doc.pdf"));
    QFile(file).open(QIODevice::WriteOnly);
    // The project needs its path before the save, because the relative line of the reference is
    // worked out from it.
    project.FilePath = folder.filePath(QStringLiteral("site.pvp"));
    claPage page(&project, NewBag(), 5, 1, QStringLiteral("doc.pdf"));
    page.Bag().SetValue(QStringLiteral("Alias"), file);
    QByteArray bytes;
    BinaryStream writer(&bytes);
    // Saving changes the bag: the plain path is replaced by a full reference with its relative
    // line.
    page.Save(writer);
    EXPECT_EQ(page.Bag().StringValue(QStringLiteral("Alias")), file + QStringLiteral("\ndoc.pdf"));
    page.Bag().SetValue(QStringLiteral("Alias"), QStringLiteral("/gone/doc.pdf"));
    page.Save(writer);
    // The target cannot be found, so the reference stays as it was. Replacing it would lose the
    // only hint to where the file used to be.
    EXPECT_EQ(page.Bag().StringValue(QStringLiteral("Alias")), QStringLiteral("/gone/doc.pdf"));
}

// Ids are local to a library, so a copy into another one has to bring the media along and rewrite
// each reference. The order of copying, page, then area, then item, decides the new Ids: 2 becomes
// 3, which takes the place 3 the area asks for, so that becomes 4, and the 4 of the item becomes
// 5.
TEST_F(PagesTest, DuplicatingIntoAnotherLibraryCarriesEveryMediaReference)
{
    AddMediaEntries(*project.Media, {{2, "page"}, {3, "area"}, {4, "item"}});
    claPage page(&project, NewBag(), 5, 1, QStringLiteral("p"));
    page.Bag().SetValue(QStringLiteral("BackgroundImage"), 2);
    auto area = NewArea(6);
    area->Bag().SetValue(QStringLiteral("BackgroundImage"), 3);
    AddItem(*area, 0, 10)->Bag().SetValue(QStringLiteral("BackgroundImage"), 4);
    AddItem(*area, 0, 10)->Bag().SetValue(QStringLiteral("BackgroundImage"), 9);
    page.Area.Append(area);

    claMedia clipboard;
    AddMediaEntries(clipboard, {{1, "other"}, {2, "different"}});
    auto copy = page.Duplicate(nullptr, 0, project.Media.get(), &clipboard, 5, QStringLiteral("p"));
    // Each reference meets a taken id in the target, so each gets the next free one there.
    EXPECT_EQ(copy->Bag().IntegerValue(QStringLiteral("BackgroundImage")), 3);
    EXPECT_EQ(copy->Area(1)->Bag().IntegerValue(QStringLiteral("BackgroundImage")), 4);
    EXPECT_EQ(copy->Area(1)->Item(1)->Bag().IntegerValue(QStringLiteral("BackgroundImage")), 5);
    // The source library has no entry 9, so the copy gets 0 instead of an Id that might belong to
    // something else in the target.
    EXPECT_EQ(copy->Area(1)->Item(2)->Bag().IntegerValue(QStringLiteral("BackgroundImage")), 0);
    EXPECT_EQ(clipboard.GetMedia(3), QByteArray("page"));
    EXPECT_EQ(clipboard.GetMedia(5), QByteArray("item"));
    // The rewriting must touch the copy alone; the original still points into its own library.
    EXPECT_EQ(page.Area(1)->Item(1)->Bag().IntegerValue(QStringLiteral("BackgroundImage")), 4);
}

TEST_F(PagesTest, ItemBackgroundIsDrawnInsideTheScaledBorder)
{
    auto item = claPageItem::New<TestItem>(&project, NewBag());
    item->Bag().SetValue(QStringLiteral("BorderLeftWidth"), 3);
    item->Bag().SetValue(QStringLiteral("BorderLeftColor"), QColor(255, 0, 0));
    item->Bag().SetValue(QStringLiteral("HasBackgroundColor"), true);
    item->Bag().SetValue(QStringLiteral("BackgroundColor"), QColor(0, 0, 255));
    QImage canvas(40, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    item->UpdateBackground(painter, 0, 0, 40, 20, 2.0);
    // The painter has to let go of the image before its pixels are read.
    painter.end();
    // A border of 3 at zoom 2 covers the columns 0 to 5, so 5 is the last red one and 6 the first
    // of the background. The other sides have no border, so the fill reaches the last corner.
    EXPECT_EQ(canvas.pixel(5, 10), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(6, 10), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(39, 19), qRgb(0, 0, 255));
}

namespace {

// The bytes of a hex fixture beside the tests: pairs of hex digits, whitespace ignored.
QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(PAVLUNE_TEST_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    // A fixture that cannot be opened is reported above and then reads as no bytes, so the
    // comparison fails as well.
    return QByteArray::fromHex(file.readAll().simplified().replace(' ', ""));
}

}

// Saving and loading could change together and still pass a round trip; bytes kept in a file do
// not move with them. Both sides are compared as hex text, so a failure shows which byte differs.
TEST_F(PagesTest, AreaRecordsMatchTheirFixtures)
{
    claPageArea empty(&project, NewBag(), 4, QString());
    QByteArray bytes;
    BinaryStream writer(&bytes);
    empty.Save(writer);
    EXPECT_EQ(bytes.toHex(' '), Fixture("area_empty.hex").toHex(' '));

    claPageArea area(&project, NewBag(), 4, QStringLiteral("Header"));
    for (int top : {10, 30})
        AddItem(area, top, 0);
    area.AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(120, 1));
    area.AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(7, 0));
    QByteArray full;
    BinaryStream fullWriter(&full);
    area.Save(fullWriter);
    EXPECT_EQ(full.toHex(' '), Fixture("area_two_items_two_guides.hex").toHex(' '));
}

// Areas, items and their parts each hold a project pointer of their own, so a page handed to
// another project has to pass the new one down through all levels. One left out would go on
// pointing to the old project.
TEST_F(PagesTest, SetBaseMovesPageAreasItemsAndParts)
{
    claPage page(&project, NewBag(), 5, 1, QStringLiteral("p"));
    auto area = NewArea(6);
    auto item = AddItem(*area, 0, 10);
    page.Area.Append(area);
    claProject other;
    page.SetBase(&other);
    EXPECT_EQ(page.Base, &other);
    EXPECT_EQ(page.Background->Base, &other);
    EXPECT_EQ(page.HtmlHeader->Base, &other);
    EXPECT_EQ(area->Base, &other);
    EXPECT_EQ(area->Border->Base, &other);
    EXPECT_EQ(item->Base, &other);
    EXPECT_EQ(item->Padding->Base, &other);
    EXPECT_EQ(item->HtmlCss->Base, &other);
}

TEST_F(PagesTest, PageMetaTagsPartFollowsBagAndProject)
{
    const QString pageTag = claMetaTags::MakeRecord(QStringLiteral("description"), QStringLiteral("Page"), false);
    const QString projectTag = claMetaTags::MakeRecord(QStringLiteral("author"), QStringLiteral("Ann"), false);
    project.Bag().SetValue(QStringLiteral("MetaTags"), projectTag);
    auto page = std::make_shared<claPage>(&project, NewBag(), 5, 1, QStringLiteral("news"));
    ASSERT_TRUE(page->MetaTags);
    // The part works on the same bag as its page, so a value set on the page is seen by the part
    // without a copy step.
    EXPECT_EQ(page->MetaTags->Dyn, page->Dyn);
    EXPECT_EQ(page->MetaTags->Prefix, QString());
    EXPECT_EQ(page->MetaTags->Base, &project);
    page->Bag().SetValue(QStringLiteral("MetaTags"), pageTag);

    claProject other;
    auto copy = page->Duplicate(&other, 1, project.Media.get(), other.Media.get(), 17, QStringLiteral("n"));
    ASSERT_TRUE(copy->MetaTags);
    // The copy needs a part bound to its own bag; one still bound to the original would show the
    // tag of the wrong page.
    EXPECT_EQ(copy->MetaTags->Dyn, copy->Dyn);
    EXPECT_EQ(copy->MetaTags->Base, &other);
    copy->Bag().SetValue(QStringLiteral("MetaTags"), QString());
    // The tags of the page come first and those of the project after them, each ended by a
    // carriage return.
    EXPECT_EQ(page->MetaTags->Export(*project.MetaTags),
              QStringLiteral("<meta name=\"description\" content=\"Page\" />\r<meta name=\"author\" content=\"Ann\" />\r"));
    // Clearing the tags of the copy has left the original alone. The project tags come from the
    // argument and not from Base, since the copy belongs to the other project, where no tag was
    // set.
    EXPECT_EQ(copy->MetaTags->Export(*project.MetaTags), QStringLiteral("<meta name=\"author\" content=\"Ann\" />\r"));

    page->SetBase(&other);
    EXPECT_EQ(page->MetaTags->Base, &other);
}
