/*
 * Exports picture items and compares what comes out: the markup, the style rule, the files in the
 * site's media and support folders, and the recorded build errors. Most tests set values in an
 * item's bag, pass it to Export and then inspect the files on disk; Head writes the whole page and
 * so has to follow the item exports whose head lines it should hold. The project, file and build
 * objects live through a test, so names taken by one export affect the next. The last tests put
 * items on a page and run the complete website export, one of them in a child process with little
 * memory.
 */
#include "PictureTestSupport.h"
#include "build/BuildErrorRecorder.h"
#include "build/BuildTestSupport.h"
#include "build/claCreateWebsite.h"
#include "build/claWebsiteExport.h"
#include "items/picture/claItemPicture.h"
#include "items/shape/claItemShape.h"
#include "items/text/claItemText.h"
#include "model/EndOfLine.h"
#include "model/claProject.h"
#include "pages/ExportRecorders.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "parts/claLink.h"
#include "support/LowMemory.h"
#include "support/XhtmlValidation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every test starts with two library pictures: id 3 is 400 x 300 and has a description full of
// characters that need escaping, id 4 is 20 x 20 and has none.
class PictureExport : public testing::Test, protected RecordingExportContext
{
protected:
    void SetUp() override
    {
        LoadEnglish();
        // The last argument comes back as the alt text of the exported image, where &, the quotes
        // and the angle brackets must appear as entities.
        AddPicture(*mProject.Media, 3, QStringLiteral("photo.png"), Encoded(PatternPicture(400, 300)),
                   QStringLiteral("Sea & \"sky\" <1>"));
        AddPicture(*mProject.Media, 4, QStringLiteral("hover.png"), Encoded(PatternPicture(20, 20)));
    }
    // The item belongs to no page area and keeps its defaults for everything but the picture id
    // and the size. An id of 0 stands for no picture.
    std::shared_ptr<claItemPicture> NewPicture(int32_t fileId, int width, int height)
    {
        auto item = claPageItem::New<claItemPicture>(&mProject, std::make_shared<claDynamicVariables>());
        item->Bag().SetValue(claItemPicture::FileIdKey, fileId);
        item->Bag().SetValue(QStringLiteral("Width"), width);
        item->Bag().SetValue(QStringLiteral("Height"), height);
        return item;
    }
    // The zoom divides the source size to give the visible part, and left and top are its corner
    // in source pixels. With 400 x 300 and zoom 2 the part is 200 x 150.
    static void Crop(claItemPicture& item, double zoom, int left, int top)
    {
        item.Bag().SetValue(claItemPicture::SourceScalKey, zoom);
        item.Bag().SetValue(claItemPicture::SourceLeftKey, left);
        item.Bag().SetValue(claItemPicture::SourceTopKey, top);
    }
    // What the item writes inside its frame.
    QString Export(claItemPicture& item)
    {
        // Without this a second export in the same test would be read together with the first
        // one's markup.
        mFile.Body.clear();
        item.CallExport(mFile, mBuild, 0, 0);
        // The first '>' ends the opening tag of the frame and the last closing div ends the frame,
        // so the text between them is the item's own markup.
        const int start = mFile.Body.indexOf(QLatin1Char('>')) + 1;
        return mFile.Body.mid(start, mFile.Body.lastIndexOf(QStringLiteral("</div>")) - start);
    }
    QString Media(const QString& name) const { return mFolder.filePath(QStringLiteral("site/media/") + name); }
    // Returns the whole written page, not just its head. A page that cannot be opened gives an
    // empty string, which then fails the count of script lines.
    QString Head()
    {
        mFile.ExportFile(&mBuild);
        QFile page(mFolder.filePath(QStringLiteral("site/index.htm")));
        page.open(QIODevice::ReadOnly);
        return QString::fromUtf8(page.readAll());
    }

};

// The exact line a page needs before it can call changeImage; the tests count it to show that it
// is written once.
const QString kScriptLine = QStringLiteral("<script type=\"text/javascript\" src=\"support/picture.js\"></script>");

} // namespace

TEST_F(PictureExport, ACroppedLinkedPictureWithHoverSwapsBetweenItsFiles)
{
    auto item = NewPicture(3, 200, 150);
    // The visible part is 400 / 2 by 300 / 2, which is exactly the item's 200 x 150. Nothing is
    // scaled, so single pixels can be compared with the source shifted by (100, 50).
    Crop(*item, 2.0, 100, 50);
    item->Bag().SetValue(claItemPicture::UsePictureAsLinkKey, true);
    // The true asks for a new window and shows up as target="_blank"; the links made with false
    // get no target.
    item->Bag().SetValue(claItemPicture::LinkKey, claLink::MakeRecord(claLink::KindCustom, true, QStringLiteral("http://example.org/?a=1&b=2")));
    item->Bag().SetValue(claItemPicture::HoverChangePictureKey, true);
    item->Bag().SetValue(claItemPicture::HoverPictureKey, 4);

    // Leaving the picture must bring back photo_1.png, the cropped copy, and not the library's
    // photo.png. The element's name and the first argument of both calls have to agree, or the
    // script finds no image.
    EXPECT_EQ(Export(*item),
              QStringLiteral("<a href=\"http://example.org/?a=1&amp;b=2\" target=\"_blank\""
                             " onmouseover=\"changeImage('picture_1', 'media/hover.png')\""
                             " onmouseout=\"changeImage('picture_1', 'media/photo_1.png')\">"
                             "<img src=\"media/photo_1.png\" alt=\"Sea &amp; &quot;sky&quot; &lt;1&gt;\" class=\"picture_2\""
                             " name=\"picture_1\"/></a>"));
    // The size goes into the style rule and not into the image element. The rule's parts are
    // separated by a bare carriage return.
    EXPECT_EQ(mStore->Rules.last(), qMakePair(QStringLiteral("picture"), QStringLiteral("width:200px;\rheight:150px;\rborder-width:0px;")));

    // The entry's own name keeps the library file; the crop is the next name.
    EXPECT_EQ(ReadBytes(Media(QStringLiteral("photo.png"))), mProject.Media->GetMedia(3));
    const QImage processed(Media(QStringLiteral("photo_1.png")));
    // Asserted before the pixels are read, because the corner at (199, 149) must lie inside the
    // picture.
    ASSERT_EQ(processed.size(), QSize(200, 150));
    const QImage source = PatternPicture(400, 300);
    // The two corners fix the offset and the extent: (0, 0) comes from (100, 50), and (199, 149)
    // from (299, 199).
    EXPECT_EQ(processed.pixel(0, 0), source.pixel(100, 50));
    EXPECT_EQ(processed.pixel(199, 149), source.pixel(299, 199));
    EXPECT_EQ(ReadBytes(Media(QStringLiteral("hover.png"))), mProject.Media->GetMedia(4));
    // The script file has CR LF line ends whatever EndOfLine() gives, so the expected text is
    // converted before the comparison.
    EXPECT_EQ(QString::fromLatin1(ReadBytes(mFolder.filePath(QStringLiteral("site/support/picture.js")))),
              claItemPicture::ScriptText().replace(EndOfLine(), QStringLiteral("\r\n")));
    EXPECT_EQ(Head().count(kScriptLine), 1);
    EXPECT_EQ(mBuild.Error.Count(), 0);
}

TEST_F(PictureExport, TheScriptFrameAndFunctionAreFixed)
{
    // Five lines of comment box, an empty line and four lines of function make ten. A line end
    // after the closing brace would add an eleventh, empty entry to the split.
    const QStringList lines = claItemPicture::ScriptText().split(EndOfLine());
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QLatin1Char('/') + QString(98, QLatin1Char('*')));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("* "))) << lines[i].toStdString();
    EXPECT_EQ(lines[4], QString(98, QLatin1Char('*')) + QLatin1Char('/'));
    EXPECT_EQ(lines.mid(5), QStringList({QString(), QStringLiteral("function changeImage(pictureName, newPictureSrc)"),
                                         QStringLiteral("{"), QStringLiteral("  document.images[pictureName].src=newPictureSrc;"),
                                         QStringLiteral("}")}));
}

// The address stands inside a script string in single quotes, so a plain apostrophe would end that
// string early; it becomes %27 and the blank %20. Only the markup is encoded: the files on disk
// keep their names as they are.
TEST_F(PictureExport, ANameWithAnApostropheAndABlankIsEncodedInTheAddressAndTheScriptCall)
{
    AddPicture(*mProject.Media, 5, QStringLiteral("it's a photo.jpg"), Encoded(PatternPicture(30, 20), "JPG"));
    AddPicture(*mProject.Media, 6, QStringLiteral("o'hover pic.png"), Encoded(PatternPicture(30, 20)));
    auto item = NewPicture(5, 30, 20);
    // With processing off the item shows the library's own file, which is why the name gets no _1
    // and the bytes match the library.
    item->Bag().SetValue(claItemPicture::CalculatePictureKey, false);
    item->Bag().SetValue(claItemPicture::UsePictureAsLinkKey, true);
    item->Bag().SetValue(claItemPicture::LinkKey, claLink::MakeRecord(claLink::KindCustom, false, QStringLiteral("next.htm")));
    // The active picture is tied to pressing and releasing the mouse button, where the hover
    // picture uses moving over and out.
    item->Bag().SetValue(claItemPicture::ActiveChangePictureKey, true);
    item->Bag().SetValue(claItemPicture::ActivePictureKey, 6);
    EXPECT_EQ(Export(*item), QStringLiteral("<a href=\"next.htm\""
                                            " onmousedown=\"changeImage('picture_1', 'media/o%27hover%20pic.png')\""
                                            " onmouseup=\"changeImage('picture_1', 'media/it%27s%20a%20photo.jpg')\">"
                                            "<img src=\"media/it%27s%20a%20photo.jpg\" alt=\"\" class=\"picture_2\""
                                            " name=\"picture_1\"/></a>"));
    EXPECT_EQ(ReadBytes(Media(QStringLiteral("it's a photo.jpg"))), mProject.Media->GetMedia(5));
    EXPECT_TRUE(QFileInfo::exists(Media(QStringLiteral("o'hover pic.png"))));
}

TEST_F(PictureExport, AProcessedCopyThatCannotBeWrittenIsABuildErrorAndTheMarkupStays)
{
    auto item = NewPicture(3, 40, 30);
    // The media folder must exist before a link can be placed in it.
    QDir().mkpath(mBuild.GetMediaFolder());
    // The link occupies the name the processed copy will get, and its target does not exist. The
    // copy then cannot be written, and the last check makes sure that nothing was created through
    // the link either.
    ASSERT_TRUE(QFile::link(mFolder.filePath(QStringLiteral("elsewhere.png")), Media(QStringLiteral("photo_1.png"))));
    EXPECT_EQ(Export(*item), QStringLiteral("<img src=\"media/photo_1.png\" alt=\"Sea &amp; &quot;sky&quot; &lt;1&gt;\" class=\"picture_2\"/>"));
    // Errors are counted from 1, so the single error is Error(1). It has to name the path that
    // failed.
    ASSERT_EQ(mBuild.Error.Count(), 1);
    EXPECT_TRUE(mBuild.Error(1).contains(Media(QStringLiteral("photo_1.png")))) << mBuild.Error(1).toStdString();
    EXPECT_FALSE(QFileInfo::exists(mFolder.filePath(QStringLiteral("elsewhere.png"))));
}

// Processed copies are PNG files, so the first copy of anim.gif can be called anim.png; for
// photo.png that name belongs to the library file and the copy starts at photo_1.png.
TEST_F(PictureExport, EqualCropsShareAFileAndAnotherCropTakesTheNextName)
{
    AddPicture(*mProject.Media, 7, QStringLiteral("anim.gif"), Encoded(PatternPicture(40, 40), "GIF"));
    auto first = NewPicture(7, 20, 20);
    auto same = NewPicture(7, 20, 20);
    auto other = NewPicture(7, 20, 20);
    // Same picture and same size, but a different visible part: this needs a file of its own and
    // gets anim_1.png.
    Crop(*other, 2.0, 5, 5);
    EXPECT_TRUE(Export(*first).startsWith(QStringLiteral("<img src=\"media/anim.png\"")));
    EXPECT_TRUE(Export(*same).startsWith(QStringLiteral("<img src=\"media/anim.png\"")));
    EXPECT_TRUE(Export(*other).startsWith(QStringLiteral("<img src=\"media/anim_1.png\"")));
    EXPECT_FALSE(QFileInfo::exists(Media(QStringLiteral("anim.gif"))));

    // Once processing is off, the same item refers to the library's GIF, which no export had
    // needed until then.
    first->Bag().SetValue(claItemPicture::CalculatePictureKey, false);
    EXPECT_TRUE(Export(*first).startsWith(QStringLiteral("<img src=\"media/anim.gif\"")));
}

TEST_F(PictureExport, TwoRollOversOnAPageShareOneScriptAndOneHeadLine)
{
    auto first = NewPicture(3, 20, 20);
    auto second = NewPicture(3, 20, 20);
    // Both items are configured alike, so any difference in their markup comes from the numbering
    // alone.
    for (auto* item : {first.get(), second.get()}) {
        item->Bag().SetValue(claItemPicture::HoverChangePictureKey, true);
        item->Bag().SetValue(claItemPicture::HoverPictureKey, 4);
    }
    // Not used as a link: the element is named but no handler is written.
    EXPECT_TRUE(Export(*first).endsWith(QStringLiteral(" name=\"picture_1\"/>")));
    EXPECT_TRUE(Export(*second).endsWith(QStringLiteral(" name=\"picture_2\"/>")));
    // Export empties the body first, so this looks at the markup of the second item.
    EXPECT_FALSE(mFile.Body.contains(QStringLiteral("onmouseover")));
    EXPECT_EQ(Head().count(kScriptLine), 1);
}

// Picture id 0 still gives an image element, with an empty source and alt text. The folder check
// also holds when the folder was never created.
TEST_F(PictureExport, AnItemWithoutPictureWritesNoFile)
{
    auto item = NewPicture(0, 20, 20);
    EXPECT_EQ(Export(*item), QStringLiteral("<img src=\"\" alt=\"\" class=\"picture_2\"/>"));
    EXPECT_TRUE(QDir(mBuild.GetMediaFolder()).isEmpty());
}

// A whole site ---------------------------------------------------------------------------------

namespace {

// Creates an item and appends it to the area, which keeps it alive; callers may therefore drop the
// result after setting further values. The order of the calls is the order of the items in the
// area.
template <typename Kind>
std::shared_ptr<Kind> Place(claProject& project, claPageArea& area, int left, int top, int width, int height)
{
    auto item = claPageItem::New<Kind>(&project, std::make_shared<claDynamicVariables>());
    item->Bag().SetValue(QStringLiteral("Left"), left);
    item->Bag().SetValue(QStringLiteral("Top"), top);
    item->Bag().SetValue(QStringLiteral("Width"), width);
    item->Bag().SetValue(QStringLiteral("Height"), height);
    area.Item.Append(item);
    return item;
}

// The page's one area as the canvas paints it: frames, then contents.
QImage PaintArea(claPageArea& area, int width, int height)
{
    QImage canvas(width, height, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter g(&canvas);
    // Items are counted from 1. Each one is painted completely before the next, so later items
    // cover earlier ones.
    for (int32_t i = 1; i <= area.Item.Count(); ++i) {
        claPageItem& item = *area.Item(i);
        const auto value = [&item](const char* key) { return item.Bag().IntegerValue(QLatin1String(key)); };
        const int x = value("Left");
        const int y = value("Top");
        item.UpdateBackground(g, x, y, value("Width"), value("Height"), 1.0);
        // The background takes the full box and the contents what borders and padding leave. With
        // a border of 1 and padding of 5 on all sides, a width of 200 leaves 200 - 6 - 1 - 5 =
        // 188, starting 6 to the right.
        const int left = value("BorderLeftWidth") + value("PaddingLeft");
        const int top = value("BorderTopWidth") + value("PaddingTop");
        item.CallUpdate(g, x + left, y + top, value("Width") - left - value("BorderRightWidth") - value("PaddingRight"),
                        value("Height") - top - value("BorderBottomWidth") - value("PaddingBottom"), 1.0);
    }
    return canvas;
}

} // namespace

TEST_F(PictureExport, ASitePageWithEveryShapeAndALinkedPictureIsValidXhtml)
{
    // It is not handed to the export, but it must exist before the export runs so that Shown can
    // explain a failure.
    BuildErrorRecorder errors;
    auto page = std::make_shared<claPage>(&mProject, std::make_shared<claDynamicVariables>(), 1, 0, QString());
    page->Bag().SetValue(QStringLiteral("Title"), QStringLiteral("Shapes & pictures"));
    mProject.Page.Append(page);
    auto area = std::make_shared<claPageArea>(&mProject, std::make_shared<claDynamicVariables>(), 2, QString());
    area->Bag().SetValue(QStringLiteral("Width"), 700);
    area->Bag().SetValue(QStringLiteral("Height"), 420);
    page->Area.Append(area);
    Place<claItemShape>(mProject, *area, 10, 10, 150, 100);
    Place<claItemShape>(mProject, *area, 180, 10, 150, 100)->Bag().SetValue(claItemShape::ShapeKey, claItemShape::RoundedRectangle);
    auto oval = Place<claItemShape>(mProject, *area, 350, 10, 150, 100);
    oval->Bag().SetValue(claItemShape::ShapeKey, claItemShape::Oval);
    oval->Bag().SetValue(claItemShape::FillColorKey, QColor(0x33, 0x99, 0xcc));
    Place<claItemShape>(mProject, *area, 10, 130, 490, 20)->Bag().SetValue(claItemShape::ShapeKey, claItemShape::Line);
    AddPicture(*mProject.Media, 9, QStringLiteral("it's a photo.png"), Encoded(PatternPicture(400, 300)), QStringLiteral("A photo"));
    auto picture = Place<claItemPicture>(mProject, *area, 10, 170, 300, 225);
    picture->Bag().SetValue(claItemPicture::FileIdKey, 9);
    // The visible part is about 267 x 200 source pixels from (60, 40), which still lies inside the
    // 400 x 300 picture and is enlarged to 300 x 225.
    Crop(*picture, 1.5, 60, 40);
    picture->Bag().SetValue(claItemPicture::UsePictureAsLinkKey, true);
    picture->Bag().SetValue(claItemPicture::LinkKey, claLink::MakeRecord(claLink::KindCustom, false, QStringLiteral("http://example.org/")));
    picture->Bag().SetValue(claItemPicture::HoverChangePictureKey, true);
    picture->Bag().SetValue(claItemPicture::HoverPictureKey, 4);

    // When the variable names a folder, the site and a painting of the same area are left there
    // for comparison; otherwise the site goes into the test's own folder.
    const QString keep = qEnvironmentVariable("PAVLUNE_SCREENSHOTS");
    const QString site = keep.isEmpty() ? mFolder.filePath(QStringLiteral("built")) : keep + QStringLiteral("/site");
    ASSERT_TRUE(claWebsiteExport::Export(mProject, site, true, QString())) << errors.Shown.toStdString();
    if (!keep.isEmpty())
        PaintArea(*area, 700, 420).save(keep + QStringLiteral("/canvas.png"));
    const QString html = QString::fromUtf8(ReadBytes(site + QStringLiteral("/index.htm")));
    EXPECT_TRUE(html.contains(QStringLiteral("src=\"media/it%27s%20a%20photo_1.png\""))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("changeImage('picture_"))) << html.toStdString();
    // Where no validation is possible, the test rests on the two string checks above.
    if (CanValidateXhtml())
        EXPECT_EQ(XhtmlProblems(site + QStringLiteral("/index.htm"), true), "");
}

namespace {

// A page whose items each need a picture of 320 x 7602316 pixels, as a damaged file can ask for:
// a cropped picture, an oval and a text drawn as a picture.
class HugeItemsInLittleMemory : public PictureExport
{
};

// The expected message for an item at the given left and top. 320 x 7602316 is about 2433 million
// pixels, far over the limit of 100. The test gives its page no title, and the message calls it
// "Start page".
QString TooLarge(const char* place)
{
    return QStringLiteral("The item at %1 on the page \"Start page\" needs a picture of 320 × 7602316 pixels, more "
                          "than a build can make (at most 100 megapixels); it was written without that picture. "
                          "Make the item smaller.")
        .arg(QLatin1String(place));
}

} // namespace

// Not a case of its own: run by the case below, in a process with little memory.
TEST_F(HugeItemsInLittleMemory, AreBuildErrorsThatNameThePageAndTheItem)
{
    // In an ordinary run this only reports a skip; the work is done in the child process that the
    // next test starts.
    if (!LowMemory::InChild())
        GTEST_SKIP() << "run by PictureExport.ItemsTooLargeForAPictureAreBuildErrorsInLittleMemory";
    BuildErrorRecorder errors;
    auto page = std::make_shared<claPage>(&mProject, std::make_shared<claDynamicVariables>(), 1, 0, QString());
    mProject.Page.Append(page);
    auto area = std::make_shared<claPageArea>(&mProject, std::make_shared<claDynamicVariables>(), 2, QString());
    page->Area.Append(area);
    // The crop makes a processed copy necessary, and with it a picture of the item's full size.
    Crop(*Place<claItemPicture>(mProject, *area, 10, 20, 320, 7602316), 2, 5, 5);
    area->Item(1)->Bag().SetValue(claItemPicture::FileIdKey, 3);
    Place<claItemShape>(mProject, *area, 30, 40, 320, 7602316)->Bag().SetValue(claItemShape::ShapeKey, claItemShape::Oval);
    Place<claItemText>(mProject, *area, 50, 60, 320, 7602316)->Bag().SetValue(claItemText::KeyRenderAsPicture, true);

    const QString site = mFolder.filePath(QStringLiteral("built"));
    // The export reports failure but still writes the page, which is read below.
    EXPECT_FALSE(claWebsiteExport::Export(mProject, site, false, QString()));
    // One numbered line for each item, in the order they were placed: one failing item must not
    // stop the others from being tried.
    EXPECT_EQ(errors.Shown, QStringLiteral("1. ") + TooLarge("10, 20") + QStringLiteral("\n2. ") + TooLarge("30, 40")
                                + QStringLiteral("\n3. ") + TooLarge("50, 60") + QLatin1Char('\n'));
    const QString html = QString::fromUtf8(ReadBytes(site + QStringLiteral("/index.htm")));
    // The element stays, with its alt text but an empty source, as for an item without a picture.
    EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"\" alt=\"Sea &amp; &quot;sky&quot; &lt;1&gt;\""))) << html.toStdString();
    EXPECT_TRUE(QDir(site + QStringLiteral("/media")).entryList(QDir::Files).isEmpty());
}

TEST_F(PictureExport, ItemsTooLargeForAPictureAreBuildErrorsInLittleMemory)
{
    // The filter selects by fixture name, so the low-memory test needs its own fixture class and
    // must keep that name.
    EXPECT_TRUE(LowMemory::Run(QStringLiteral("HugeItemsInLittleMemory.*")));
}
