/*
 * Follows one movie from the inspector's file row into the built page. The fixture finds the row
 * among the properties that the item builds for a selection; the test adds a sample file through
 * it, then reads the item's variable bag, paints the item and exports it. The import has to come
 * first, as the later checks depend on the file and sizes it stores.
 */
#include "build/BuildTestSupport.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEditSection.h"
#include "items/PictureTestSupport.h"
#include "items/media/claItemMedia.h"
#include "items/media/claPropertyEditFileMedia.h"
#include "media/MediaTestDoubles.h"
#include "media/claMedia.h"
#include "media/ui/winMediaImport.h"
#include "model/claProject.h"
#include "pages/ExportRecorders.h"
#include "services/Multilingual.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

class MediaFileRow : public testing::Test, protected RecordingExportContext
{
protected:
    void SetUp() override
    {
        LoadEnglish();
        // The accepting double lets AddFile finish without a user. The factory is static and
        // outlives the fixture, so TearDown puts the real dialog back.
        claMedia::SetImportDialogFactory([] { return std::make_unique<AcceptingImportDialog>(); });
    }
    void TearDown() override
    {
        claMedia::SetImportDialogFactory([] { return std::make_unique<winMediaImport>(); });
    }
    // The media file row of the item's inspector, as the canvas builds it for the selection.
    std::shared_ptr<claPropertyEditFileMedia> FileRowOf(claItemMedia& item)
    {
        claProperties inspector;
        item.CallBuildPropertiesSelected(inspector);
        // Section and Properties count from 1, so both loops run up to and including Count.
        for (int s = 1; s <= inspector.Section.Count(); ++s)
            for (int r = 1; r <= inspector.Section(s)->Properties.Count(); ++r)
                if (auto row = std::dynamic_pointer_cast<claPropertyEditFileMedia>(inspector.Section(s)->Properties(r)))
                    return row;
        return nullptr;
    }
};

} // namespace

// A movie chosen in the inspector is imported, sizes the item through the program's movie
// reader, and is played from the media folder by the built page.
TEST_F(MediaFileRow, AChosenMovieSizesTheItemAndIsBuiltIntoThePage)
{
    auto item = claPageItem::New<claItemMedia>(&mProject, std::make_shared<claDynamicVariables>());
    // Starts at 250 by 170, so the 320 by 256 checked later cannot be left over from here.
    item->Bag().SetValue(claItemMedia::WidthKey, 250);
    item->Bag().SetValue(claItemMedia::HeightKey, 170);
    item->Bag().SetValue(claItemMedia::HasMediaKey, true);
    auto row = FileRowOf(*item);
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->AddFile(QStringLiteral(PAVLUNE_TEST_DIR "/samples/clip_320x240.mp4")));
    const claDynamicVariables& bag = item->Bag();
    EXPECT_GE(bag.IntegerValue(claItemMedia::FileIdKey), 1);
    // The item is 16 taller than the movie's own 240, the room for the controller, while the Org
    // keys hold the bare movie size.
    EXPECT_EQ(QSize(bag.IntegerValue(claItemMedia::WidthKey), bag.IntegerValue(claItemMedia::HeightKey)), QSize(320, 256));
    EXPECT_EQ(QSize(bag.IntegerValue(claItemMedia::OrgWidthKey), bag.IntegerValue(claItemMedia::OrgHeightKey)),
              QSize(320, 240));

    // Leaves 10 pixels around the item: 320 + 20 by 256 + 20.
    QImage canvas(340, 276, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter g(&canvas);
    item->CallUpdate(g, 10, 10, 320, 256, 1.0);
    g.end();
    KeepForLooking(canvas, QStringLiteral("media_item_natural_size.png"));

    item->CallExport(mFile, mBuild, 0, 0);
    EXPECT_TRUE(mFile.Body.contains(QStringLiteral("<param name=\"src\" value=\"media/clip_320x240.mp4\" />\r")))
        << mFile.Body.toStdString();
    // At its natural size with the controller the movie is not scaled.
    EXPECT_FALSE(mFile.Body.contains(QStringLiteral("tofit")));
    EXPECT_EQ(ReadBytes(mFolder.filePath(QStringLiteral("site/media/clip_320x240.mp4"))),
              ReadBytes(QStringLiteral(PAVLUNE_TEST_DIR "/samples/clip_320x240.mp4")));
}
