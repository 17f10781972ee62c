#include "GalleryTestSupport.h"
#include "PictureTestSupport.h"
#include "build/claCreateWebsite.h"
#include "items/gallery/claGalleryPage.h"
#include "model/EndOfLine.h"
#include "pages/ExportRecorders.h"
#include "support/XhtmlValidation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

class GalleryExport : public testing::Test, protected RecordingExportContext
{
protected:
    void SetUp() override
    {
        LoadEnglish();
        mBuild.GolbalStyleSheets = mStore;
        AddPicture(*mProject.Media, 3, QStringLiteral("sunset.beach.png"), Encoded(PatternPicture(480, 360)),
                   QStringLiteral("Sea & \"sky\" <1>"));
        AddPicture(*mProject.Media, 4, QStringLiteral("tower.png"), Encoded(PatternPicture(240, 480)));
    }
    // What the gallery writes inside its frame.
    QString Export(claItemGallery& gallery, int32_t width = 380)
    {
        gallery.Bag().SetValue(QStringLiteral("Width"), width);
        gallery.Bag().SetValue(QStringLiteral("Height"), 250);
        mFile.Body.clear();
        gallery.CallExport(mFile, mBuild, 0, 0);
        const int start = mFile.Body.indexOf(QLatin1Char('>')) + 1;
        return mFile.Body.mid(start, mFile.Body.lastIndexOf(QStringLiteral("</div>")) - start);
    }
    QString Site(const QString& path) const { return mFolder.filePath(QStringLiteral("site/") + path); }
    QString Read(const QString& path) const
    {
        QFile file(Site(path));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }
};

TEST_F(GalleryExport, ThePreviewGridLinksEachThumbnailToItsPage)
{
    auto gallery = NewGallery(&mProject, {3, 0, 4, 3});
    EXPECT_EQ(Export(*gallery, 260).toStdString(), "");
}

TEST_F(GalleryExport, TheGalleryPageShowsNavigationPictureAndDescription)
{
    auto gallery = NewGallery(&mProject, {3, 0, 4, 3});
    Export(*gallery);
    EXPECT_EQ(Read(QStringLiteral("gallery_1_pages/page_1.htm")).toStdString(), "");
}

TEST_F(GalleryExport, BuiltGalleryPagesAreValidXhtml)
{
    if (!CanValidateXhtml())
        GTEST_SKIP() << "no XHTML DTD";
    auto gallery = NewGallery(&mProject, {3, 0, 4});
    Export(*gallery);
    mFile.ExportFile(&mBuild);
    EXPECT_EQ(XhtmlProblems(Site(QStringLiteral("index.htm"))), "");
    EXPECT_EQ(XhtmlProblems(Site(QStringLiteral("gallery_1_pages/page_1.htm"))), "");
    EXPECT_EQ(XhtmlProblems(Site(QStringLiteral("gallery_1_pages/page_3.htm"))), "");
    const QString keep = qEnvironmentVariable("PAVLUNE_SCREENSHOTS");
    if (!keep.isEmpty())
        QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), Site(QString()), keep + QStringLiteral("/gallery_site")});
}

TEST_F(GalleryExport, PreviousAndNextSkipPositionsWithoutAPage)
{
    auto gallery = NewGallery(&mProject, {0, 3, 0, 4, 0});
    claGalleryPage page(*gallery, mBuild);
    EXPECT_EQ(page.PreviousPosition(2), 4);
    EXPECT_EQ(page.NextPosition(2), 4);
    EXPECT_EQ(page.NextPosition(4), 2);
    EXPECT_EQ(page.PreviousPosition(4), 2);
    auto single = NewGallery(&mProject, {0, 3});
    EXPECT_EQ(claGalleryPage(*single, mBuild).NextPosition(2), 2);
}

TEST_F(GalleryExport, AnEmptyGalleryStillMakesItsPagesFolder)
{
    auto gallery = NewGallery(&mProject);
    EXPECT_EQ(Export(*gallery), QString());
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("gallery_1_pages"))).isDir());
    EXPECT_EQ(mBuild.Error.Count(), 0);
}

TEST_F(GalleryExport, EveryPictureGetsOneThumbnailAndTheSharedFilesAreWrittenOnce)
{
    auto gallery = NewGallery(&mProject, {3, 4, 3});
    Export(*gallery);
    EXPECT_EQ(QImage(Site(QStringLiteral("media/sunset_pi.png"))).size(), QSize(120, 90));
    EXPECT_EQ(QImage(Site(QStringLiteral("media/tower_pi.png"))).size(), QSize(60, 120));
    EXPECT_FALSE(QFileInfo::exists(Site(QStringLiteral("media/sunset_pi_1.png"))));
    EXPECT_EQ(QImage(Site(QStringLiteral("media/gallery_navigation.png"))).size(), QSize(110, 34));
    EXPECT_TRUE(QFileInfo::exists(Site(QStringLiteral("media/sunset.beach.png"))));
    EXPECT_EQ(Read(QStringLiteral("support/gallery.js")), claGalleryPage::ScriptText().replace(EndOfLine(), QStringLiteral("\r\n")));
    EXPECT_EQ(mBuild.Error.Count(), 0);
}

TEST_F(GalleryExport, AThumbnailThatCannotBeWrittenIsABuildError)
{
    auto gallery = NewGallery(&mProject, {3});
    QDir().mkpath(mBuild.GetMediaFolder());
    // Generated files are never written through a link.
    ASSERT_TRUE(QFile::link(mFolder.filePath(QStringLiteral("elsewhere.png")), Site(QStringLiteral("media/sunset_pi.png"))));
    const QString markup = Export(*gallery);
    EXPECT_TRUE(markup.contains(QStringLiteral("<img src=\"media/sunset_pi.png\"")));
    ASSERT_EQ(mBuild.Error.Count(), 1);
    EXPECT_TRUE(mBuild.Error(1).contains(QStringLiteral("sunset_pi.png"))) << mBuild.Error(1).toStdString();
}

TEST_F(GalleryExport, WithoutSlideShowThePageHasNoScriptAndNoTimer)
{
    auto gallery = NewGallery(&mProject, {4});
    gallery->Bag().SetValue(claItemGallery::HasDiashowKey, false);
    Export(*gallery);
    const QString page = Read(QStringLiteral("gallery_1_pages/page_1.htm"));
    EXPECT_FALSE(page.contains(QStringLiteral("gallery.js")));
    EXPECT_FALSE(page.contains(QStringLiteral("onload")));
    EXPECT_FALSE(QFileInfo::exists(Site(QStringLiteral("support/gallery.js"))));
}

} // namespace
