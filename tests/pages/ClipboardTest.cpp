/*
 * Checks what Copy and Paste carry through the application's shared clipboard: the items and the
 * media entries they refer to. Copy fills the clipboard with duplicated items and a media library
 * of its own, and Paste duplicates both again into the target project, so a file id has to be read
 * afresh from the item at each stage. The fixture clears the shared clipboard around each of its
 * tests, while the first test works on a local one.
 */
#include "AreaCommandsFixture.h"

#include "support/MediaEntries.h"

namespace {

int32_t FileId(const PageItemPtr& item)
{
    return item->Bag().IntegerValue(CommandItem::FileIdKey);
}

}

TEST(Clipboard, ANewClipboardIsEmptyAndClearStartsANewLibrary)
{
    claClipboard clipboard;
    EXPECT_TRUE(clipboard.PageItem.IsEmpty());
    ASSERT_TRUE(clipboard.Media);
    EXPECT_FALSE(clipboard.PageArea);
    AddMediaEntries(*clipboard.Media, {{1, "abc"}});
    clipboard.PageItem.Append(claPageItem::New<CommandItem>(nullptr, std::make_shared<claDynamicVariables>()));
    clipboard.PageArea = std::make_shared<claPageArea>(nullptr, std::make_shared<claDynamicVariables>(), 1, QString());
    const claMedia* before = clipboard.Media.get();
    clipboard.Clear();
    EXPECT_TRUE(clipboard.PageItem.IsEmpty());
    EXPECT_FALSE(clipboard.PageArea);
    ASSERT_TRUE(clipboard.Media);
    EXPECT_NE(clipboard.Media.get(), before);
    // The entry stored under id 1 above is gone, so the new library starts empty and does not take
    // over the old contents.
    EXPECT_TRUE(clipboard.Media->GetMedia(1).isEmpty());
}

TEST(Clipboard, TheApplicationHasOneClipboard)
{
    EXPECT_EQ(&claClipboard::Instance(), &claClipboard::Instance());
}

TEST_F(AreaCommandsTest, CopyingOneItemAfterThreeLeavesThatOneAndOnlyItsMedia)
{
    AddMediaEntries(*project.Media, {{1, "one"}, {2, "two"}, {3, "three"}});
    AddItems(QStringLiteral("ABC"));
    for (int32_t i = 1; i <= 3; ++i)
        area.Item(i)->Bag().SetValue(CommandItem::FileIdKey, i);
    Select(QStringLiteral("ABC"));
    area.CallMenuEditCopy();
    // The first copy has to reach three, otherwise the single item found later would not prove
    // that the second copy replaced the first.
    EXPECT_EQ(claClipboard::Instance().PageItem.Count(), 3);
    area.DeselectAll();
    Select(QStringLiteral("B"));
    area.CallMenuEditCopy();
    claClipboard& clipboard = claClipboard::Instance();
    ASSERT_EQ(clipboard.PageItem.Count(), 1);
    // The id is read from the copied item because the clipboard's library may file "two" under
    // another number than the project's 2.
    const int32_t id = FileId(clipboard.PageItem(1));
    EXPECT_EQ(clipboard.Media->GetMedia(id), "two");
    for (int32_t other = 1; other <= 3; ++other)
        if (other != id)
            EXPECT_TRUE(clipboard.Media->GetMedia(other).isEmpty()) << other;
}

TEST_F(AreaCommandsTest, ALockedItemCopiedAndPastedArrivesUnlocked)
{
    AddItems(QStringLiteral("A"));
    Lock(QStringLiteral("A"));
    Select(QStringLiteral("A"));
    area.CallMenuEditCopy();
    ASSERT_EQ(claClipboard::Instance().PageItem.Count(), 1);
    EXPECT_FALSE(IsLocked(claClipboard::Instance().PageItem(1)));
    area.CallMenuEditPaste();
    ASSERT_EQ(area.Item.Count(), 2);
    EXPECT_TRUE(IsLocked(area.Item(1))) << "the item copied stays locked";
    EXPECT_FALSE(IsLocked(area.Item(2)));
}

// Copy in one project, Paste in another that already holds a different entry under the same id.
TEST_F(AreaCommandsTest, ItemsCarryTheirMediaIntoAnotherProjectAlsoAfterTheFirstIsClosed)
{
    AddMediaEntries(*project.Media, {{1, "picture"}});
    AddItems(QStringLiteral("A"));
    area.Item(1)->Bag().SetValue(CommandItem::FileIdKey, 1);
    Select(QStringLiteral("A"));
    area.CallMenuEditCopy();

    CommandEditor secondEditor;
    claProject second(&secondEditor);
    AddMediaEntries(*second.Media, {{1, "other"}});
    claPageArea target(&second, std::make_shared<claDynamicVariables>(), 9, QString());
    // The target starts with one item of its own, so the pasted one is expected as item 2.
    target.Item.Append(claPageItem::New<CommandItem>(&second, std::make_shared<claDynamicVariables>()));

    area.Item.Clear();
    area.Selected.Clear();
    // Once the source's items, selection and library are replaced, Paste can only find "picture"
    // in the clipboard's own library.
    project.Media = std::make_shared<claMedia>(&project);
    target.CallMenuEditPaste();

    ASSERT_EQ(target.Item.Count(), 2);
    const PageItemPtr& pasted = target.Item(2);
    EXPECT_EQ(pasted->Base, &second);
    EXPECT_EQ(Of(pasted).Label(), "A");
    EXPECT_EQ(pasted->Bag().IntegerValue(claPageItem::LeftKey), 10);
    // Id 1 is taken by "other" in the second project, so the pasted item must point to a new id
    // and leave that entry untouched.
    EXPECT_NE(FileId(pasted), 1);
    EXPECT_EQ(second.Media->GetMedia(FileId(pasted)), "picture");
    EXPECT_EQ(second.Media->GetMedia(1), "other");
    EXPECT_EQ(secondEditor.UndoSteps, 1);
    EXPECT_EQ(secondEditor.SaveChanges, 1);
    EXPECT_EQ(editor.UndoSteps, 0);
}

TEST_F(AreaCommandsTest, CopyingLeavesTheSourceLibraryAsItWasAndPastingBackShowsTheSamePicture)
{
    AddMediaEntries(*project.Media, {{4, "picture"}});
    AddItems(QStringLiteral("A"));
    area.Item(1)->Bag().SetValue(CommandItem::FileIdKey, 4);
    Select(QStringLiteral("A"));
    area.CallMenuEditCopy();
    EXPECT_EQ(FileId(area.Item(1)), 4);
    EXPECT_EQ(project.Media->GetMedia(4), "picture");
    // The picture is looked up through the clipboard item's own id, which need not be 4.
    EXPECT_EQ(claClipboard::Instance().Media->GetMedia(FileId(claClipboard::Instance().PageItem(1))), "picture");
    area.CallMenuEditPaste();
    ASSERT_EQ(area.Item.Count(), 2);
    EXPECT_EQ(project.Media->GetMedia(FileId(area.Item(2))), "picture");
}
