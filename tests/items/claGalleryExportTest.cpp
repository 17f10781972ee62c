/*
 * Exports picture galleries into a site folder and checks the grid of thumbnails, its style rules,
 * the page of each picture and the files they share. SetUp stores pictures 3 and 4, and galleries
 * are made from lists of such numbers, where 0 is an empty entry. A page is named after its
 * position in the list, so empty entries leave gaps that the links have to step over. Export
 * returns the grid's markup, while rules gather in the shared store and files are read back from
 * the site. One test builds a complete site instead of the gallery alone.
 */
#include "GalleryTestSupport.h"
#include "PictureTestSupport.h"
#include "build/claCreateWebsite.h"
#include "build/claWebsiteExport.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "items/gallery/claGalleryPage.h"
#include "model/EndOfLine.h"
#include "pages/ExportRecorders.h"
#include "support/BusyWorkers.h"
#include "support/XhtmlValidation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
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
        // The description holds characters that must be escaped in markup, and the file name has a
        // second dot: its thumbnail is called sunset_pi.png, cut at the first one. The picture is
        // wide and the next one tall, so they are centred along different axes.
        AddPicture(*mProject.Media, 3, QStringLiteral("sunset.beach.png"), Encoded(PatternPicture(480, 360)),
                   QStringLiteral("Sea & \"sky\" <1>"));
        AddPicture(*mProject.Media, 4, QStringLiteral("tower.png"), Encoded(PatternPicture(240, 480)));
    }
    // What the gallery writes inside its frame.
    QString Export(claItemGallery& gallery, int32_t width = 380)
    {
        // Sets the gallery's size at each export, so a test chooses the width through the argument
        // and not through the bag.
        gallery.Bag().SetValue(QStringLiteral("Width"), width);
        gallery.Bag().SetValue(QStringLiteral("Height"), 250);
        mFile.Body.clear();
        gallery.CallExport(mFile, mBuild, 0, 0);
        // Cuts out what lies between the end of the frame's opening tag and its closing tag.
        // Taking the last </div> keeps those of the grid's own boxes.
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
    // Three pictures at positions 1, 3 and 4: the empty second entry gets no box, yet the pages
    // keep their positions as numbers.
    auto gallery = NewGallery(&mProject, {3, 0, 4, 3});
    // Two boxes fit in 260 pixels; the empty entry takes no place and the fourth starts row two.
    EXPECT_EQ(Export(*gallery, 260),
              QStringLiteral("<div class=\"gallery_preview_wrapper_6\"><a href=\"gallery_1_pages/page_1.htm\">"
                             "<img src=\"media/sunset_pi.png\" alt=\"Sea &amp; &quot;sky&quot; &lt;1&gt;\" "
                             "class=\"gallery_preview_icon_7 gallery\" /></a></div>"
                             "<div class=\"gallery_preview_wrapper_9\"><a href=\"gallery_1_pages/page_3.htm\">"
                             "<img src=\"media/tower_pi.png\" alt=\"\" class=\"gallery_preview_icon_10 gallery\" /></a></div>"
                             "<div class=\"gallery_preview_wrapper_11\"><a href=\"gallery_1_pages/page_4.htm\">"
                             "<img src=\"media/sunset_pi.png\" alt=\"Sea &amp; &quot;sky&quot; &lt;1&gt;\" "
                             "class=\"gallery_preview_icon_7 gallery\" /></a></div>"));
    const QString eol = EndOfLine();
    // The part that the rules of all boxes share; they differ only in left and top.
    const QString wrapperEnd = QStringLiteral("padding:0px;") + eol + QStringLiteral("width:120px;") + eol
        + QStringLiteral("height:120px;") + eol + QStringLiteral("float:left;") + eol
        + QStringLiteral("background-color:#000000;") + eol + QStringLiteral("background-image:none;") + eol
        + QStringLiteral("border-width:0px;") + eol + QStringLiteral("border-style:solid;") + eol
        + QStringLiteral("border-color:#000000;") + eol;
    QStringList wrappers;
    QStringList icons;
    // The boxes need a rule each because their positions differ. Both uses of picture 3 have the
    // same size and margin and so share class gallery_preview_icon_7.
    for (const auto& [prefix, css] : mStore->Rules) {
        if (prefix == QStringLiteral("gallery_preview_wrapper"))
            wrappers << css;
        if (prefix == QStringLiteral("gallery_preview_icon"))
            icons << css;
    }
    ASSERT_EQ(wrappers.size(), 3);
    // The boxes are 120 pixels wide and 10 apart, so the second starts at 130 and ends at 250. A
    // third would need 380 pixels, more than the 260 given.
    EXPECT_EQ(wrappers[1], QStringLiteral("position:absolute;") + eol + QStringLiteral("left:130px;") + eol
                               + QStringLiteral("top:0px;") + eol + wrapperEnd);
    EXPECT_EQ(wrappers[2], QStringLiteral("position:absolute;") + eol + QStringLiteral("left:0px;") + eol
                               + QStringLiteral("top:130px;") + eol + wrapperEnd);
    // 480 x 360 fits the 120-pixel box as 120 x 90, and half of the 30 pixels left over goes above
    // it. The tall picture becomes 60 x 120 and gets 30 pixels at its left.
    EXPECT_EQ(icons[0], QStringLiteral("width:120px;") + eol + QStringLiteral("height:90px;") + eol
                            + QStringLiteral("border-width:0px;margin:15px 0px 0px 0px;"));
    EXPECT_EQ(icons[1], QStringLiteral("width:60px;") + eol + QStringLiteral("height:120px;") + eol
                            + QStringLiteral("border-width:0px;margin:0px 0px 0px 30px;"));
}

TEST_F(GalleryExport, AHalfPixelOfCentringIsWrittenWithItsFraction)
{
    // Smaller than the box on both sides, so it keeps its size and leaves odd remainders: 59
    // pixels in height and 1 in width.
    AddPicture(*mProject.Media, 5, QStringLiteral("odd.png"), Encoded(PatternPicture(119, 61)));
    auto gallery = NewGallery(&mProject, {5});
    gallery->Bag().SetValue(QStringLiteral("IconPaddingLeft"), 4);
    Export(*gallery);
    // Half of 59 is 29.5, and half of 1 plus the left padding of 4 is 4.5. The icon's rule comes
    // last in the store, because the rules of the pages are made before those of the grid.
    EXPECT_EQ(mStore->Rules.last().second, QStringLiteral("width:119px;") + EndOfLine() + QStringLiteral("height:61px;")
                                               + EndOfLine() + QStringLiteral("border-width:0px;margin:29.5px 0px 0px 4.5px;"));
}

TEST_F(GalleryExport, TheGalleryPageShowsNavigationPictureAndDescription)
{
    auto gallery = NewGallery(&mProject, {3, 0, 4, 3});
    Export(*gallery);
    // The title counts positions, so the empty entry is part of the 4. From page 1 the previous
    // link wraps round to page 4, and the next link and the timer both lead to page 3, past the
    // empty entry.
    const QStringList lines{
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\""),
        QStringLiteral("    \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"),
        QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>Gallery (1/4)</title>"),
        QStringLiteral("<!-- Created with Pavlune ") + App::LongVersion() + QStringLiteral(" https://www.example.org/pavlune/ -->"),
        QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\" />"),
        QStringLiteral("<link rel=\"stylesheet\" href=\"../support/global_style.css\" type=\"text/css\" />"),
        QStringLiteral("<!--[if lt IE 7]>"),
        QStringLiteral("<script type=\"text/javascript\">"),
        QStringLiteral("var strGif = \"../support/transparentpixel.gif\";"),
        QStringLiteral("</script>"),
        QStringLiteral("<script defer type=\"text/javascript\" src=\"../support/internet_explorer_6_fix.js\">"),
        QStringLiteral("</script>"),
        QStringLiteral("<![endif]-->"),
        QStringLiteral("<script type=\"text/javascript\" src=\"../support/gallery.js\"></script>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body onload=\"startTimer('page_3.htm', 10)\" class=\"gallery_body_2\">"),
        QStringLiteral("<map name=\"navigation\" id=\"navigation\">"),
        QStringLiteral("<area shape=\"circle\" coords=\"17,17,17\" href=\"page_4.htm\" alt=\"Previous picture\" />"),
        QStringLiteral("<area shape=\"circle\" coords=\"55,17,17\" href=\"../index.htm\" alt=\"Back to the gallery\" />"),
        QStringLiteral("<area shape=\"circle\" coords=\"93,17,17\" href=\"page_3.htm\" alt=\"Next picture\" />"),
        QStringLiteral("</map>"),
        QStringLiteral("<p class=\"gallery_navigation_4\"><img src=\"../media/gallery_navigation.png\" usemap=\"#navigation\" "
                       "alt=\"\" class=\"gallery_navigation_3\" /></p>"),
        QStringLiteral("<p class=\"gallery_navigation_4\"><img src=\"../media/sunset.beach.png\" alt=\"\" class=\"gallery_picture_5\" /></p>"),
        QStringLiteral("<p class=\"gallery_navigation_4\">Sea &amp; &quot;sky&quot; &lt;1&gt;</p>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
        QString(),
    };
    // Pages are written with CR LF, and the empty last entry of the list makes the file end with a
    // line break.
    EXPECT_EQ(Read(QStringLiteral("gallery_1_pages/page_1.htm")), lines.join(QStringLiteral("\r\n")));
    // The last page leads back to the first, skipping the empty second entry.
    const QString last = Read(QStringLiteral("gallery_1_pages/page_4.htm"));
    EXPECT_TRUE(last.contains(QStringLiteral("<title>Gallery (4/4)</title>")));
    EXPECT_TRUE(last.contains(QStringLiteral("onload=\"startTimer('page_1.htm', 10)\"")));
    EXPECT_TRUE(last.contains(QStringLiteral("coords=\"17,17,17\" href=\"page_3.htm\"")));
    EXPECT_FALSE(QFileInfo::exists(Site(QStringLiteral("gallery_1_pages/page_2.htm"))));
}

// A whole site with a gallery of six pictures: every page it builds is valid XHTML.
TEST_F(GalleryExport, ABuiltSiteWithAGalleryIsValidXhtml)
{
    if (!CanValidateXhtml())
        GTEST_SKIP() << "the XHTML DTD is missing: run scripts/setup";
    // The four pictures run from 320 x 240 to 440 x 180, so each has its own proportions, and
    // their file names contain a space that the links have to cope with.
    for (int32_t k = 0; k < 4; ++k) {
        QImage picture(320 + 40 * k, 240 - 20 * k, QImage::Format_ARGB32);
        picture.fill(QColor::fromHsv(k * 80, 180, 220));
        AddPicture(*mProject.Media, 10 + k, QStringLiteral("photo %1.jpg").arg(k), Encoded(picture, "JPG"),
                   QStringLiteral("Photo number %1").arg(k));
    }
    auto page = std::make_shared<claPage>(&mProject, std::make_shared<claDynamicVariables>(), 1, 0, QString());
    auto area = std::make_shared<claPageArea>(&mProject, std::make_shared<claDynamicVariables>(), 2, QString());
    area->Bag().SetValue(QStringLiteral("Width"), 600);
    area->Bag().SetValue(QStringLiteral("Height"), 400);
    // Seven positions with one empty entry, hence the six pages counted below.
    auto gallery = NewGallery(&mProject, {3, 10, 11, 0, 12, 13, 4});
    gallery->Bag().SetValue(QStringLiteral("Left"), 20);
    gallery->Bag().SetValue(QStringLiteral("Top"), 20);
    gallery->Bag().SetValue(QStringLiteral("Width"), 560);
    gallery->Bag().SetValue(QStringLiteral("Height"), 300);
    area->Item.Append(gallery);
    page->Area.Append(area);
    mProject.Page.Append(page);
    const QString site = mFolder.filePath(QStringLiteral("built"));
    // This export writes into a folder of its own and keeps its own error list, apart from the
    // fixture's build.
    auto website = claWebsiteExport::Export(mProject, site, false, QStringLiteral("Site"));
    ASSERT_TRUE(website);
    EXPECT_EQ(website->Error.Count(), 0);
    const QStringList pages = QDir(site + QStringLiteral("/gallery_1_pages")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(pages.size(), 6);
    // The picture pages lie one folder below the start page, so their names get that folder in
    // front. An empty result means that no problem was found.
    for (const QString& built : QStringList{QStringLiteral("index.htm")} + pages)
        EXPECT_EQ(XhtmlProblems(QDir(site).filePath(built.startsWith(QLatin1String("page_")) ? QStringLiteral("gallery_1_pages/") + built : built)), "");
    // The rest runs only when this variable names a folder; it keeps output to look at and checks
    // nothing.
    const QString keep = qEnvironmentVariable("PAVLUNE_SCREENSHOTS");
    if (keep.isEmpty())
        return;
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), site, keep + QStringLiteral("/gallery_site")});
    // The same gallery as the canvas draws it, to look at beside the built page.
    QImage canvas(600, 400, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter g(&canvas);
    // Uses the position and size set in the gallery's bag, at scale 1, so that the drawing can be
    // laid beside the built page.
    gallery->CallUpdate(g, 20, 20, 560, 300, 1.0);
    // The painter has to let go of the image before it is saved, and it would otherwise stay
    // active until the end of the test.
    g.end();
    KeepForLooking(canvas, QStringLiteral("gallery_site_canvas.png"));
}

TEST_F(GalleryExport, PreviousAndNextSkipPositionsWithoutAPage)
{
    auto gallery = NewGallery(&mProject, {0, 3, 0, 4, 0});
    claGalleryPage page(*gallery, mBuild);
    // Only positions 2 and 4 have pages. Going back from 2 passes the empty 1, wraps round to the
    // empty 5 and stops at 4.
    EXPECT_EQ(page.PreviousPosition(2), 4);
    EXPECT_EQ(page.NextPosition(2), 4);
    // Going on from 4 passes 5 and 1, both empty, and ends at 2.
    EXPECT_EQ(page.NextPosition(4), 2);
    EXPECT_EQ(page.PreviousPosition(4), 2);
    auto single = NewGallery(&mProject, {0, 3});
    // With a single picture the search goes once round and comes back to where it started, so it
    // has to end there.
    EXPECT_EQ(claGalleryPage(*single, mBuild).NextPosition(2), 2);
}

TEST_F(GalleryExport, AnEmptyGalleryStillMakesItsPagesFolder)
{
    auto gallery = NewGallery(&mProject);
    // No pictures mean no markup at all, and that is no error either.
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
    // The repeated picture must reuse its thumbnail; a second copy would have got a numbered name
    // such as this.
    EXPECT_FALSE(QFileInfo::exists(Site(QStringLiteral("media/sunset_pi_1.png"))));
    // Matches the link areas of the pages: the last circle has its centre at 93 and a radius of
    // 17, which ends at 110, and the height is twice the radius.
    EXPECT_EQ(QImage(Site(QStringLiteral("media/gallery_navigation.png"))).size(), QSize(110, 34));
    EXPECT_TRUE(QFileInfo::exists(Site(QStringLiteral("media/sunset.beach.png"))));
    // The script's text uses the platform's line ends, so they are turned into the CR LF of the
    // written file before comparing.
    EXPECT_EQ(Read(QStringLiteral("support/gallery.js")), claGalleryPage::ScriptText().replace(EndOfLine(), QStringLiteral("\r\n")));
    EXPECT_EQ(mBuild.Error.Count(), 0);
}

TEST_F(GalleryExport, AnIconBoxOfNoPixelsIsBuiltAsOnePixel)
{
    // One side is set to 0 while the other keeps its default. Fitting 480 x 360 into a box one
    // pixel wide gives a height of 0.75, which must also come out as a whole pixel, so both cases
    // end at 1 x 1.
    for (const char* side : {"IconWidth", "IconHeight"}) {
        auto gallery = NewGallery(&mProject, {3});
        gallery->Bag().SetValue(QLatin1String(side), int32_t(0));
        const QString markup = Export(*gallery);
        const bool linked = markup.contains(QStringLiteral("<img src=\"media/sunset_pi"));
        EXPECT_TRUE(linked) << side << markup.toStdString();
        EXPECT_EQ(mBuild.Error.Count(), 0) << side;
        EXPECT_EQ(QImage(Site(QStringLiteral("media/sunset_pi.png"))).size(), QSize(1, 1)) << side;
    }
}

TEST_F(GalleryExport, AGalleryOfOnePhotoWaitsForNoWorker)
{
    // Created before the export and kept to the end of the test, so the whole export runs while it
    // exists and the thumbnail has to be finished all the same.
    BusyWorkers workers;
    auto gallery = NewGallery(&mProject, {3});
    Export(*gallery);
    EXPECT_FALSE(workers.GaveUp());
    EXPECT_EQ(QImage(Site(QStringLiteral("media/sunset_pi.png"))).size(), QSize(120, 90));
}

TEST_F(GalleryExport, AThumbnailThatCannotBeWrittenIsABuildError)
{
    auto gallery = NewGallery(&mProject, {3});
    // The export hasn't run yet, so the folder must be made first; without it the link couldn't be
    // created.
    QDir().mkpath(mBuild.GetMediaFolder());
    // Generated files are never written through a link.
    ASSERT_TRUE(QFile::link(mFolder.filePath(QStringLiteral("elsewhere.png")), Site(QStringLiteral("media/sunset_pi.png"))));
    const QString markup = Export(*gallery);
    // The failure doesn't change the markup: the grid still names the thumbnail, and only the
    // error list tells of it.
    EXPECT_TRUE(markup.contains(QStringLiteral("<img src=\"media/sunset_pi.png\"")));
    ASSERT_EQ(mBuild.Error.Count(), 1);
    // The list counts from 1, so this is the single error; it has to name the file concerned.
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
    // Without a slide show the shared script isn't just left out of the page but isn't written to
    // the site either.
    EXPECT_FALSE(QFileInfo::exists(Site(QStringLiteral("support/gallery.js"))));
}

} // namespace
