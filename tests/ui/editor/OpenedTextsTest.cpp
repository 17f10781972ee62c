#include "DocumentWindowFixture.h"

#include "editor/claUndoItemProject.h"
#include "editor/claUndoManager.h"
#include "items/text/claItemText.h"
#include "platform/NilObjectException.h"

#include <QTemporaryDir>

namespace {

// A styled text string in a short form that reading writes out in full: an item that saves it
// as it was never read its text.
const QString ShortRecord = QStringLiteral("Kept as saved|\\");

QString Saved(claPageItem& item)
{
    item.CallSave();
    return item.Bag().StringValue(claItemText::KeyText);
}

claPageItem& OnlyItemOf(claProject& project, int32_t page)
{
    return *Checked(Checked(project.GetPage(page)).Area(1)).Item(1);
}

// Opening a large site must cost what reading its file costs: neither the open job nor the
// undo snapshot it takes reads the texts of pages nobody looked at.
TEST_F(DocumentWindowFixture, OpeningReadsNoTextOfAPageNotShownNorDoesItsUndoSnapshot)
{
    QTemporaryDir folder;
    winDocument& source = Shell->NewFile();
    claProject& project = source.Project();
    auto page = std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), project.GetId(), 1,
                                          QStringLiteral("second"));
    project.Page.Append(page);
    auto area = std::make_shared<claPageArea>(&project, std::make_shared<claDynamicVariables>(), project.GetId(), QString());
    page->Area.Append(area);
    auto text = claPageItem::New<claItemText>(&project, std::make_shared<claDynamicVariables>());
    text->Bag().SetValue(claItemText::KeyText, ShortRecord);
    text->CallLoad();
    area->Item.Append(text);
    winDocument* opened = SavedAndReopened(source, folder.filePath(QStringLiteral("Texts.pvp")));
    ASSERT_TRUE(opened);
    EXPECT_EQ(Saved(OnlyItemOf(opened->Project(), page->Id())), ShortRecord);
    const claUndoManager& undo = claUndoManager::Of(opened->Project());
    ASSERT_EQ(undo.Item.Count(), 1);
    const auto snapshot = std::dynamic_pointer_cast<claUndoItemProject>(undo.Item(1));
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(Saved(OnlyItemOf(snapshot->Project(), page->Id())), ShortRecord);
}

} // namespace
