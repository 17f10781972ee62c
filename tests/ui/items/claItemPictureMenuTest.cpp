/*
 * Checks that shape and picture items can be created from their tags, and that a picture item
 * without a picture adds a disabled entry and a separator to its context menu.
 */
#include "items/picture/claItemPicture.h"
#include "items/shape/claItemShape.h"
#include "model/claProject.h"
#include "pages/claContextMenu.h"
#include "pages/claItemKinds.h"

#include <QAction>
#include <gtest/gtest.h>

TEST(ItemKindsOfTheProgram, ShapesAndPicturesAreMadeFromTheirTags)
{
    claProject project;
    EXPECT_TRUE(std::dynamic_pointer_cast<claItemShape>(
        claItemKinds::Create(QStringLiteral("shape"), &project, std::make_shared<claDynamicVariables>())));
    EXPECT_TRUE(std::dynamic_pointer_cast<claItemPicture>(
        claItemKinds::Create(QStringLiteral("Picture"), &project, std::make_shared<claDynamicVariables>())));
}

TEST(claItemPictureMenu, TheContextMenuOfAnItemWithoutPictureGetsTheDisabledEntryAndASeparator)
{
    claProject project;
    auto item = claPageItem::New<claItemPicture>(&project, std::make_shared<claDynamicVariables>());
    claContextMenu menu;
    item->CallConstructContexualMenu(menu, 0, 0);
    const QList<QAction*>& actions = menu.Entries();
    // Stops the test on a wrong count, since the lines below index both entries.
    ASSERT_EQ(actions.size(), 2);
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[1]->isSeparator());
}
