#pragma once

#include "PictureTestSupport.h"
#include "build/BuildTestSupport.h"
#include "items/media/claItemMedia.h"
#include "pages/ExportRecorders.h"

#include <gtest/gtest.h>

// A media item of a build into site/index.htm, with a media library entry to show.
class MediaExportFixture : public testing::Test, protected RecordingExportContext
{
protected:
    void SetUp() override { LoadEnglish(); }

    // A media item of the given outer size; with a file name, showing a library entry of it.
    std::shared_ptr<claItemMedia> NewMedia(int width, int height, const QString& fileName = QString())
    {
        auto item = claPageItem::New<claItemMedia>(&mProject, std::make_shared<claDynamicVariables>());
        item->Bag().SetValue(claItemMedia::WidthKey, width);
        item->Bag().SetValue(claItemMedia::HeightKey, height);
        if (!fileName.isEmpty()) {
            AddPicture(*mProject.Media, ++mLastId, fileName, QByteArray("movie bytes of ") + fileName.toUtf8());
            item->Bag().SetValue(claItemMedia::FileIdKey, mLastId);
            item->Bag().SetValue(claItemMedia::HasMediaKey, true);
        }
        return item;
    }
    // The item's block as the page body holds it.
    QString Export(claPageItem& item)
    {
        mFile.Body.clear();
        item.CallExport(mFile, mBuild, 0, 0);
        return mFile.Body;
    }
    QString Site(const QString& path) const { return mFolder.filePath(QStringLiteral("site/") + path); }

    int32_t mLastId = 0;
};
