/*
 * Checks the inspector rows that import a file or start an action from a button. A scripted media
 * library answers the import and counts the calls, while a recording row notes which of its hooks
 * run and what the variables hold at that moment. Clicks enter through CallAction, where x decides
 * the part that is hit: 10 lies on the checkbox, 200 on the button. The later tests build rows and
 * a menu entry of their own and use the fixture mainly for its loaded language table.
 */
#include "InspectorDoubles.h"
#include "services/App.h"
#include "inspector/claPropertyEditButton.h"
#include "inspector/claPropertyEditFile.h"
#include "media/claMedia.h"
#include "services/Multilingual.h"
#include "support/Languages.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A library whose import answers a set id and counts the ends of imports.
class ScriptedMedia : public claMedia
{
public:
    // The id the next import answers with; 0 stands for a cancelled import.
    int32_t NextId = 0;
    int Done = 0;
    QStringList Imported;

    // These rows import one file at a time, so a call that allows several is a failure.
    int32_t AddMedia(const QString& file, bool several) override
    {
        EXPECT_FALSE(several);
        Imported << file;
        return NextId;
    }
    void AddMediaDone() override { ++Done; }
    // Only id 7 has a name, which is why the tests store 7 whenever the row should have a file.
    QString GetName(int32_t id) const override { return id == 7 ? QStringLiteral("logo.png") : QString(); }
    bool ShowMediaEditor() override
    {
        ++EditorRuns;
        return Confirm;
    }
    bool Confirm = false;
    int EditorRuns = 0;
};

// The expectations sit inside the hooks because they concern the state at the time of the call,
// which can no longer be seen once the click or import has returned.
class RecordingFileRow : public claPropertyEditFile
{
public:
    using claPropertyEditFile::claPropertyEditFile;
    QStringList Files;
    QList<bool> CheckboxValues;

protected:
    void Event_FileAction(const QString& file) override
    {
        // The id is stored and the import ended before the kind hears of the file.
        EXPECT_EQ(Dyn->IntegerValue(FileId), 7);
        Files << file;
    }
    bool Event_FileCheckboxAction(bool value) override
    {
        // Cleared: the row has already forgotten the file.
        if (!value)
            EXPECT_EQ(Dyn->IntegerValue(FileId), 0);
        CheckboxValues << value;
        // The checkbox clicks below still return true, so a false from this hook does not hide the
        // change of the checkbox itself.
        return false;
    }
};

class FileRows : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite; the captions compared below come from this
    // table.
    static void SetUpTestSuite()
    {
        LoadLanguage();
    }
    void SetUp() override
    {
        // Each test starts with the checkbox on and no file chosen, so its first click on the
        // checkbox clears it.
        bag->SetValue(QStringLiteral("FileId"), int32_t(0));
        bag->SetValue(QStringLiteral("HasPicture"), true);
        row = std::make_shared<RecordingFileRow>(bag, QStringLiteral("Picture"), QStringLiteral("FileId"), &media,
                                                 QStringLiteral("GIF Image;PNG Image"), nullptr, QStringLiteral("HasPicture"));
    }

    // Members are destroyed in reverse order, so the row goes before the media library it was
    // given a pointer to. Keep the row last.
    DynPtr bag = std::make_shared<claDynamicVariables>();
    ScriptedMedia media;
    std::shared_ptr<RecordingFileRow> row;
};

}

TEST_F(FileRows, CancelledImportChangesNothing)
{
    // With id 0 the row stops early: it stores nothing, does not end the import and does not call
    // its file hook.
    media.NextId = 0;
    EXPECT_FALSE(row->AddFile(QStringLiteral("/pictures/a.png")));
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("FileId")), 0);
    EXPECT_EQ(media.Done, 0);
    EXPECT_TRUE(row->Files.isEmpty());
}

TEST_F(FileRows, ImportedFileStoresItsEntryId)
{
    // A non-zero id takes the whole path: the id is stored as an int32_t, the import is ended
    // once, and the hook receives the path that was passed in, not the library's name for the
    // file.
    media.NextId = 7;
    EXPECT_TRUE(row->AddFile(QStringLiteral("/pictures/logo.png")));
    EXPECT_EQ(bag->Value(QStringLiteral("FileId")), QVariant(int32_t(7)));
    EXPECT_EQ(media.Imported, QStringList({QStringLiteral("/pictures/logo.png")}));
    EXPECT_EQ(media.Done, 1);
    EXPECT_EQ(row->Files, QStringList({QStringLiteral("/pictures/logo.png")}));
}

TEST_F(FileRows, ClearingTheCheckboxForgetsTheFile)
{
    bag->SetValue(QStringLiteral("FileId"), int32_t(7));
    // The first click turns HasPicture off and sets FileId back to 0. The second turns it on again
    // but does not bring back 7, so the user has to choose anew.
    EXPECT_TRUE(row->CallAction(10, 5, 231, 0));
    EXPECT_FALSE(bag->BooleanValue(QStringLiteral("HasPicture")));
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("FileId")), 0);
    EXPECT_TRUE(row->CallAction(10, 5, 231, 0));
    EXPECT_TRUE(bag->BooleanValue(QStringLiteral("HasPicture")));
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("FileId")), 0);
    EXPECT_EQ(row->CheckboxValues, QList<bool>({false, true}));
}

TEST_F(FileRows, DrawsWithAndWithoutAFile)
{
    QImage image(231, 22, QImage::Format_RGB32);
    QPainter g(&image);
    EXPECT_EQ(row->CallUpdate(g, 4, 0, 229), 22);
    bag->SetValue(QStringLiteral("FileId"), int32_t(7));
    EXPECT_EQ(row->CallUpdate(g, 4, 0, 229), 22);
    // Rows can share one painter, so a font left italic here would carry over to whatever is drawn
    // next.
    EXPECT_FALSE(g.font().italic());
}

TEST_F(FileRows, ButtonCaptionDefaultsToChoose)
{
    // An empty button text selects the default caption. The row has neither variables nor a
    // project here, and drawing and clicking must cope with that.
    claPropertyEditButton plain(nullptr, QStringLiteral("Media"), QString(), nullptr, QString());
    EXPECT_EQ(plain.ButtonCaption, QStringLiteral("Choose..."));
    claPropertyEditButton named(nullptr, QStringLiteral("Link"), QStringLiteral("Edit"), nullptr, QString());
    EXPECT_EQ(named.ButtonCaption, QStringLiteral("Edit"));
    QImage image(231, 22, QImage::Format_RGB32);
    QPainter g(&image);
    EXPECT_EQ(plain.CallUpdate(g, 4, 0, 229), 22);
    // Without a kind's action, a click on the button reports no change.
    EXPECT_FALSE(plain.CallAction(200, 5, 231, 0));
}

#include "inspector/claMenuEditContentPageArea.h"
#include "inspector/claPropertyEditButtonContentPageArea.h"
#include "model/claProject.h"
#include "pages/claPage.h"

TEST_F(FileRows, EditContentButtonAndMenuEntryEnterTheSelectedArea)
{
    claProject project;
    claPage page(&project, std::make_shared<claDynamicVariables>(), 1, 0, QString());
    page.Area.Append(std::make_shared<claPageArea>(&project, std::make_shared<claDynamicVariables>(), 2, QString()));
    // The button and the menu entry act on the page's selected area, so one has to be selected
    // first; areas count from one.
    page.ChangeSelection(1);
    auto button = std::make_shared<claPropertyEditButtonContentPageArea>(&page);
    EXPECT_EQ(button->ButtonCaption, QStringLiteral("Edit"));
    EXPECT_EQ(button->Caption, QStringLiteral("Edit content"));
    // Entering the area changes no property value, so the click returns false even though it had
    // an effect.
    EXPECT_FALSE(button->CallAction(200, 5, 231, 0));
    EXPECT_TRUE(page.EditSeletedArea);
    EXPECT_TRUE(page.Area(1)->Edit);

    // Leaves the edit mode the button entered. Otherwise the last expectation would hold without
    // the menu entry doing anything.
    page.StopEdit();
    claMenuEditContentPageArea entry(&page);
    EXPECT_EQ(entry.text(), QStringLiteral("Edit content"));
    entry.trigger();
    EXPECT_TRUE(page.EditSeletedArea);
}

#include "inspector/claPropertyMessagePHP.h"

TEST_F(FileRows, PhpNoteTakesItsTextFromTheTable)
{
    EXPECT_EQ(claPropertyMessagePHP().Message,
              QStringLiteral("This item uses PHP: it works only on a web server that runs PHP scripts."));
}

#include "inspector/claPropertyEditMedia.h"

TEST_F(FileRows, MediaRowReportsAConfirmedLibraryDialog)
{
    FakeProject project;
    // This row hides the fixture's row of the same name; only the media library is shared with it.
    auto row = std::make_shared<claPropertyEditMedia>(nullptr, QStringLiteral("Media"), &media, QString(), &project, QString());
    EXPECT_EQ(row->ButtonCaption, QStringLiteral("Choose..."));
    EXPECT_FALSE(row->CallAction(200, 5, 231, 0));
    media.Confirm = true;
    EXPECT_TRUE(row->CallAction(200, 5, 231, 0));
    // Both clicks open the dialog, but only the confirmed one rebuilds the inspector.
    EXPECT_EQ(media.EditorRuns, 2);
    EXPECT_EQ(project.Rebuilds, 1);
}
