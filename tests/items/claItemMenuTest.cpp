/*
 * Tests the navigation menu item: its defaults, its binding to a project, saving and loading,
 * copying between media libraries, and the inspector sections it builds. The state under test sits
 * in a bag of named values, which the menu shares with its main and sub entry styles through the
 * key prefixes MainMenu and SubMenu. Tests therefore write a key in the bag and look for the
 * effect in the item, in a loaded or copied item, or in the inspector rows. Tests that need a
 * project share one fixture; those of defaults and dragging do without one.
 */
#include "ItemInspection.h"
#include "MenuTestSupport.h"

#include "build/BuildTestSupport.h"
#include "inspector/claPropertyEditCheckbox.h"
#include "inspector/claPropertyEditPopup.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditText.h"
#include "items/menu/claToolItemMenu.h"
#include "media/claMedia.h"
#include "model/claBackground.h"
#include "model/claBorder.h"
#include "model/claPadding.h"
#include "parts/claEffects.h"
#include "parts/claFont.h"
#include "pages/claItemKinds.h"
#include "pages/claItemPrototypes.h"
#include "pages/claPageArea.h"
#include "platform/BinaryStream.h"
#include "platform/Dictionary.h"
#include "support/MediaEntries.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

using InspectableMenu = Inspected<claItemMenu>;

QStringList Titles(const claProperties& inspector)
{
    QStringList titles;
    for (const SectionPtr& section : inspector.Section)
        titles << section->Title;
    return titles;
}

// Gathers captions from the rows that are claPropertyEdit objects. Other rows are skipped without
// a gap, so a position in this list need not match the row's index in the section.
QStringList Captions(const claPropertyEditSection& section)
{
    QStringList captions;
    for (const auto& row : section.Properties)
        if (auto edit = std::dynamic_pointer_cast<claPropertyEdit>(row))
            captions << edit->Caption;
    return captions;
}

// A small picture, its colour telling pictures apart.
QByteArray PngBytes(int shade = 1)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    // Shade 1 gives a red value of 40 and shade 2 gives 80, so the encoded bytes differ. qRgb
    // keeps eight bits per channel, hence shades from 7 on wrap round: 7 * 40 = 280 becomes 24.
    picture.fill(qRgb(shade * 40, 20, 20));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

class MenuModel : public testing::Test
{
protected:
    void SetUp() override { LoadEnglish(); }

    // Must stay ahead of mPages: members are built in declaration order, and mPages is initialised
    // from the project.
    claProject mProject;
    MenuPages mPages{mProject};
};

}

TEST(claToolItemMenu, DragsANewMenuOf200By360WithoutAProject)
{
    LoadEnglish();
    auto tool = claTool::New<claToolItemMenu>();
    EXPECT_EQ(tool->Width(), 200);
    EXPECT_EQ(tool->Height(), 360);
    EXPECT_EQ(tool->HelpTag, QStringLiteral("Menu: lists the pages of a folder as a navigation menu"));
    EXPECT_FALSE(tool->Icon.isNull());
    const std::unique_ptr<QMimeData> drag = tool->MakeDragData();
    EXPECT_EQ(drag->data(PrivateDragTypes::PageItem), QByteArray("Menu"));
    EXPECT_EQ(PrivateDragTypes::GetDropSize(drag.get()), QSize(200, 360));
    // The dragged item is fetched from the static holder after MakeDragData has run. any_cast
    // throws unless the holder contains exactly a PageItemPtr, so a change of the stored pointer
    // type shows up here.
    auto item = std::dynamic_pointer_cast<claItemMenu>(std::any_cast<PageItemPtr>(claTool::DragItem()));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Type, QStringLiteral("Menu"));
    EXPECT_EQ(item->Base, nullptr);
    EXPECT_EQ(item->MainMenu->Font->Base, nullptr);
    // The holder is static and outlives the test; emptying it keeps this menu from being seen by
    // later tests.
    claTool::DragItem().reset();
}

TEST(claItemMenu, ANewMenuListsTheStartPagesChildrenWithInlineSubmenusAndLighterSubmenuColours)
{
    auto menu = claPageItem::New<claItemMenu>(nullptr, std::make_shared<claDynamicVariables>());
    const claDynamicVariables& bag = menu->Bag();
    EXPECT_EQ(bag.IntegerValue("BaseFolder"), 1);
    EXPECT_EQ(bag.IntegerValue("MenuType"), 1);
    EXPECT_EQ(bag.IntegerValue("MarginHorizontal"), 0);
    EXPECT_EQ(bag.IntegerValue("MarginVertical"), 0);
    EXPECT_TRUE(bag.BooleanValue("ShowBaseFolderEntry"));
    EXPECT_TRUE(bag.BooleanValue("HighlightParentEntry"));
    const QStringList states{"", "Hover", "Active", "Visited"};
    const QList<QRgb> mainColours{0xC8C8C8, 0x969696, 0x4E71F2, 0x7800FF};
    const QList<QRgb> subColours{0xD9D9D9, 0xA8A8A8, 0x7890ED, 0x9E6EFA};
    for (int i = 0; i < states.size(); ++i) {
        // QColor::rgb() includes the alpha byte, so the six-digit table values get an opaque FF in
        // front: 0xC8C8C8 is compared as 0xFFC8C8C8. The empty state name yields the plain key
        // MainMenuBackgroundColor.
        EXPECT_EQ(bag.ColorValue("MainMenu" + states[i] + "BackgroundColor").rgb(), 0xFF000000 | mainColours[i]) << i;
        EXPECT_EQ(bag.ColorValue("SubMenu" + states[i] + "BackgroundColor").rgb(), 0xFF000000 | subColours[i]) << i;
    }
}

TEST(claMenuEntry, AnEmptyBagGetsTheEntryDefaultsUnderThePrefix)
{
    auto bag = std::make_shared<claDynamicVariables>();
    claMenuEntry entry(bag, QStringLiteral("MainMenu"), nullptr);
    EXPECT_EQ(bag->IntegerValue("MainMenuWidth"), 200);
    EXPECT_EQ(bag->IntegerValue("MainMenuHeight"), 30);
    EXPECT_EQ(bag->IntegerValue("MainMenuPaddingTop"), 8);
    for (const char* side : {"Left", "Right", "Bottom"})
        EXPECT_EQ(bag->IntegerValue(QStringLiteral("MainMenuPadding") + QLatin1String(side)), 0) << side;
    EXPECT_EQ(bag->IntegerValue("MainMenuAlignment"), 1);
    EXPECT_TRUE(bag->BooleanValue("MainMenuHasBackgroundColor"));
    // Three states times five aspects make 15 switches. Counting those that are on, and then
    // naming the two, shows that the other 13 are off or absent.
    int switchesOn = 0;
    for (const char* state : {"Hover", "Active", "Visited"})
        for (const char* aspect : {"Font", "Background", "Border", "Padding", "Picture"}) {
            const QString key = QStringLiteral("MainMenu%1Change%2").arg(QLatin1String(state), QLatin1String(aspect));
            if (bag->HasKey(key) && bag->BooleanValue(key))
                ++switchesOn;
        }
    EXPECT_EQ(switchesOn, 2);
    EXPECT_TRUE(bag->BooleanValue("MainMenuHoverChangeBackground"));
    EXPECT_TRUE(bag->BooleanValue("MainMenuActiveChangeBackground"));
    EXPECT_FALSE(bag->HasKey("MainMenuLineSpace"));
    EXPECT_FALSE(bag->HasKey("MainMenuHoverLineSpace"));
    EXPECT_FALSE(bag->BooleanValue("MainMenuFontEnabled"));
    EXPECT_EQ(entry.Effects->HoverFont->ParentFont, entry.Font);
    EXPECT_EQ(entry.Effects->VisitedFont->ParentFont, entry.Font);
}

TEST(claMenuEntry, AStoredWidthWinsOverTheDefault)
{
    auto bag = std::make_shared<claDynamicVariables>();
    // The value goes in before the constructor runs, as with a loaded bag: the constructor may
    // fill gaps but must not overwrite 150.
    bag->SetValue("SubMenuWidth", 150);
    claMenuEntry entry(bag, QStringLiteral("SubMenu"), nullptr);
    EXPECT_EQ(entry.Width(), 150);
}

TEST_F(MenuModel, DroppingBindsEveryPartToTheProject)
{
    auto menu = claPageItem::New<claItemMenu>(nullptr, std::make_shared<claDynamicVariables>());
    // The menu is built without a project and bound afterwards. The call has to reach through both
    // entries down to their parts, including those under Effects.
    menu->CallSetBase(&mProject);
    for (const claMenuEntry* entry : {menu->MainMenu.get(), menu->SubMenu.get()}) {
        EXPECT_EQ(entry->Base, &mProject);
        // The parts have different classes, so each is cast to the common base to fit one
        // initialiser list. The effect states are sampled with a mix of hover, active and visited
        // parts.
        for (const claItemPart* part : {static_cast<const claItemPart*>(entry->Background.get()),
                                        static_cast<const claItemPart*>(entry->Border.get()),
                                        static_cast<const claItemPart*>(entry->Padding.get()),
                                        static_cast<const claItemPart*>(entry->Font.get()),
                                        static_cast<const claItemPart*>(entry->Effects->HoverFont.get()),
                                        static_cast<const claItemPart*>(entry->Effects->ActiveBorder.get()),
                                        static_cast<const claItemPart*>(entry->Effects->VisitedPadding.get()),
                                        static_cast<const claItemPart*>(entry->Effects->VisitedBackground.get())})
            EXPECT_EQ(part->Base, &mProject);
    }
}

TEST_F(MenuModel, SavingAndLoadingKeepsTheMenuAndFillsKeysTheFileLacks)
{
    // Loading has to create the items from their stored kind name, so the kind must be registered
    // before Load.
    claItemKinds::Register<claItemMenu>(QStringLiteral("Menu"));
    auto menu = NewMenu(mProject, claItemMenu::TypeDropdownBelow, 410, 98);
    menu->Bag().SetValue("HighlightParentEntry", false);
    menu->Bag().SetValue("SubMenuHoverBackgroundColor", QColor(0x123456));
    menu->Bag().SetValue("MainMenuWidth", 120);
    // Later menus are read from the bag the first one's constructors left, each into a bag of
    // its own: a key a record lacks gets the default, not the first menu's value.
    auto second = NewMenu(mProject, claItemMenu::TypeSimple, 10, 20);
    second->Bag().SetValue("MainMenuWidth", 150);
    second->Bag().Remove("HighlightParentEntry");
    auto third = NewMenu(mProject, claItemMenu::TypeSimple, 10, 20);
    third->Bag().SetValue("MainMenuWidth", 170);
    claPageArea area(&mProject, std::make_shared<claDynamicVariables>(), 5, QStringLiteral("area"));
    area.Item.Append(menu);
    area.Item.Append(second);
    area.Item.Append(third);
    QByteArray bytes;
    {
        BinaryStream writer(&bytes);
        area.Save(writer);
    }
    claPageArea loaded(&mProject, std::make_shared<claDynamicVariables>(), 0, QString());
    BinaryStream reader(&bytes);
    claItemPrototypes prototypes;
    loaded.Load(reader, prototypes);
    // Registration is global, so it is undone before the first ASSERT, which could leave the test
    // early and carry the kind into other tests.
    claItemKinds::Unregister(QStringLiteral("Menu"));
    ASSERT_EQ(loaded.Item.Count(), 3);
    auto back = std::dynamic_pointer_cast<claItemMenu>(loaded.Item(1));
    auto secondBack = std::dynamic_pointer_cast<claItemMenu>(loaded.Item(2));
    auto thirdBack = std::dynamic_pointer_cast<claItemMenu>(loaded.Item(3));
    ASSERT_TRUE(back && secondBack && thirdBack);
    // The loop below compares by index, which is meaningful only if both bags hold the same keys
    // in the same order; hence the ASSERT.
    ASSERT_EQ(back->Bag().Keys(), menu->Bag().Keys());
    for (int i = 0; i < menu->Bag().Count(); ++i)
        EXPECT_EQ(back->Bag().ValueAt(i), menu->Bag().ValueAt(i)) << menu->Bag().Key(i).toString().toStdString();
    EXPECT_EQ(secondBack->Bag().Count(), back->Bag().Count());
    EXPECT_EQ(secondBack->Bag().IntegerValue("MenuType"), claItemMenu::TypeSimple);
    // The second record had lost this key. It must come back as the default true, although the
    // first menu in the same file stores false.
    EXPECT_TRUE(secondBack->Bag().BooleanValue("HighlightParentEntry"));
    EXPECT_FALSE(back->Bag().BooleanValue("HighlightParentEntry"));
    EXPECT_EQ(back->MainMenu->Width(), 120);
    EXPECT_EQ(back->MainMenu->Base, &mProject);
    EXPECT_EQ(secondBack->MainMenu->Width(), 150);
    EXPECT_EQ(thirdBack->MainMenu->Width(), 170);

    // A stored bag without the key gets its default.
    auto sparse = std::make_shared<claDynamicVariables>();
    // Zero is a real menu type, so it must survive and not be taken for a missing value; the
    // default would be 1.
    sparse->SetValue("MenuType", 0);
    auto old = claPageItem::New<claItemMenu>(&mProject, sparse);
    EXPECT_TRUE(old->Bag().BooleanValue("HighlightParentEntry"));
    EXPECT_EQ(old->Bag().IntegerValue("MenuType"), 0);
}

TEST_F(MenuModel, ACopyCarriesTheEntryPicturesIntoTheTargetLibrary)
{
    AddMediaEntries(*mProject.Media, {{3, PngBytes()}, {4, PngBytes(2)}});
    auto menu = NewMenu(mProject, 1);
    menu->Bag().SetValue("MainMenuBackgroundImage", 3);
    menu->Bag().SetValue("SubMenuHoverBackgroundImage", 4);
    claProject other;
    auto copy = std::dynamic_pointer_cast<claItemMenu>(menu->CallDuplicate(&other, mProject.Media.get(), other.Media.get()));
    ASSERT_TRUE(copy);
    // The copy may receive other ids in the target library, so the ids are read from its bag and
    // the pictures compared by their bytes.
    const int32_t mainPicture = copy->Bag().IntegerValue("MainMenuBackgroundImage");
    const int32_t hoverPicture = copy->Bag().IntegerValue("SubMenuHoverBackgroundImage");
    EXPECT_EQ(other.Media->GetMedia(mainPicture), PngBytes());
    EXPECT_EQ(other.Media->GetMedia(hoverPicture), PngBytes(2));
    EXPECT_EQ(copy->Bag().IntegerValue("SubMenuBackgroundImage"), 0);
    EXPECT_EQ(copy->Base, &other);

    auto inside = menu->CallDuplicate(&mProject, mProject.Media.get(), mProject.Media.get());
    EXPECT_EQ(inside->Bag().IntegerValue("MainMenuBackgroundImage"), 3);
    EXPECT_EQ(inside->Bag().IntegerValue("SubMenuHoverBackgroundImage"), 4);

    Dictionary used;
    menu->CallUseMedia(used);
    EXPECT_TRUE(used.HasKey(3));
    EXPECT_TRUE(used.HasKey(4));
}

TEST_F(MenuModel, TheInspectorShowsTheSubmenuSectionForEveryTypeButTheSimpleOne)
{
    auto menu = claPageItem::New<InspectableMenu>(&mProject, std::make_shared<claDynamicVariables>());
    for (int32_t type = 0; type <= 3; ++type) {
        menu->Bag().SetValue(claItemMenu::MenuTypeKey, type);
        claProperties inspector;
        menu->BuildSelected(inspector);
        QStringList expected{"Menu", "Menu entries"};
        if (type > 0)
            expected << "Sub-menu entries";
        EXPECT_EQ(Titles(inspector), expected) << type;
    }
}

TEST_F(MenuModel, TheMenuSectionOffersTheFolderPagesAndTheFourTypes)
{
    // Pages 1 and 3 are expected in the folder popup, 3 being added with the extra flag true. Page
    // 2 beneath the start page and page 4 inside page 3 must not be offered.
    mPages.Add(2, 1, QStringLiteral("About"));
    mPages.Add(3, 1, QStringLiteral("Garden"), true);
    mPages.Add(4, 3, QStringLiteral("Roses"));
    auto menu = claPageItem::New<InspectableMenu>(&mProject, std::make_shared<claDynamicVariables>());
    claProperties inspector;
    menu->BuildSelected(inspector);
    const claPropertyEditSection& section = *inspector.Section(1);
    // This list counts from 0, while Section and Properties are read from 1: the caption at
    // position 3, Type, belongs to Properties(4).
    EXPECT_EQ(Captions(section), (QStringList{"Folder", "List folder page", "Highlight parent", "Type",
                                              "Space between rows", "Entry spacing"}));
    auto folder = std::dynamic_pointer_cast<claPropertyEditPopup>(section.Properties(1));
    ASSERT_TRUE(folder);
    ASSERT_EQ(folder->Choices().size(), 2);
    EXPECT_EQ(folder->Choices()[0].Tag.toInt(), 1);
    EXPECT_EQ(folder->Choices()[0].Text, "Start page");
    EXPECT_EQ(folder->Choices()[1].Tag.toInt(), 3);
    EXPECT_EQ(folder->Choices()[1].Text, "garden");
    EXPECT_EQ(folder->Base, nullptr);
    auto type = std::dynamic_pointer_cast<claPropertyEditPopup>(section.Properties(4));
    ASSERT_TRUE(type);
    EXPECT_EQ(type->Base, &mProject);
    ASSERT_EQ(type->Choices().size(), 4);
    EXPECT_EQ(type->Choices()[3].Text, "Pull-down menu");
    // Of the six rows just the type popup has the project as its Base; these four and the folder
    // popup keep a null Base.
    for (int row : {2, 3, 5, 6})
        EXPECT_EQ(std::dynamic_pointer_cast<claPropertyEdit>(section.Properties(row))->Base, nullptr) << row;
    auto margin = std::dynamic_pointer_cast<claPropertyEditText>(section.Properties(5));
    ASSERT_TRUE(margin);
    // Text holds the bag key that the row edits, not the number stored under it.
    EXPECT_EQ(margin->Text, claItemMenu::MarginHorizontalKey);
    EXPECT_EQ(margin->Type, claPropertyEditText::TypeInteger);

    const claPropertyEditSection& entries = *inspector.Section(2);
    EXPECT_EQ(Captions(entries).mid(0, 3), (QStringList{"Entry width", "Entry height", "Alignment"}));
    auto width = std::dynamic_pointer_cast<claPropertyEditText>(entries.Properties(1));
    ASSERT_TRUE(width);
    EXPECT_EQ(width->Text, QStringLiteral("MainMenuWidth"));
}

TEST_F(MenuModel, ALockedMenuShowsOnlyTheLockedMessage)
{
    auto menu = NewMenu(mProject, 1);
    menu->Bag().SetValue("Locked", true);
    claProperties inspector;
    // The lock is set before the inspector is built. One section remains instead of the three that
    // an unlocked menu of type 1 gets.
    menu->CallBuildPropertiesSelected(inspector);
    EXPECT_EQ(inspector.Section.Count(), 1);
}
