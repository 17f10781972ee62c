/*
 * Checks the hit counter item, which shows digits cut from a strip picture holding ten cells side
 * by side. Style and size in the bag choose the strip and the number of places; CounterWidth turns
 * them into a pixel width that the minimum size, the drawing and the exported style rule all
 * follow. A preview export writes a cropped sample picture, whereas a real build writes the whole
 * strip along with a PHP script that receives the number of places. Custom strips come from the
 * project's media library, so those tests add an entry under kStripId before using it.
 */
#include "claItemFrameCodeCounterSupport.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEditFile.h"
#include "inspector/claPropertyEditPopup.h"
#include "inspector/claPropertyMessagePHP.h"
#include "items/counter/claCounterScript.h"
#include "items/counter/claItemCounter.h"
#include "media/claMedia.h"
#include "platform/Dictionary.h"
#include "platform/NilObjectException.h"
#include "services/Pictures.h"
#include "support/MediaEntries.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Makes the protected inspector hook callable from a test.
class InspectableCounter : public claItemCounter
{
public:
    using claItemCounter::Event_BuildPropertiesSelected;
};

// Also turns up in file names, as in "Digits 7.png" further down.
const int kStripId = 7;

// The project may be null for styles with a built-in strip; a custom strip needs one, since its
// picture is looked up in the project's media library.
std::shared_ptr<claItemCounter> NewCounter(claProject* project, int style, int size)
{
    auto counter = claPageItem::New<claItemCounter>(project, std::make_shared<claDynamicVariables>());
    counter->Bag().SetValue(claItemCounter::StyleKey, style);
    counter->Bag().SetValue(claItemCounter::SizeKey, size);
    return counter;
}

QImage BuiltInStrip()
{
    return Checked(picCounter1());
}

QSize MinimumSize(claItemCounter& counter)
{
    // Starting from 1 by 1 forces the calculation to raise both values, so what is read back is
    // the minimum itself and not a larger size the item already had.
    counter.Bag().SetValue(QStringLiteral("Width"), 1);
    counter.Bag().SetValue(QStringLiteral("Height"), 1);
    counter.CallCalculateMinMax();
    return {counter.Bag().IntegerValue(QStringLiteral("Width")), counter.Bag().IntegerValue(QStringLiteral("Height"))};
}

struct WidthCase
{
    const char* Name;
    int StripWidth;
    int Size;
    int Expected;
};

// A cell is a tenth of the strip, rounded down, and the columns left over are added once. A strip
// of 125 gives cells of 12 and 5 spare columns, so four places take 4 * 12 + 5 = 53. A strip of 7
// has cells of 0 and 7 spare columns, so its width stays 7. Places are held between 1 and 10: with
// a strip of 201, 0 places give 20 + 1 = 21 and 10000 places give 10 * 20 + 1 = 201.
const WidthCase kWidthCases[] = {
    {"CellsOf12WithFourPlaces", 125, 4, 53},
    {"BuiltInStripWithFourPlaces", 201, 4, 81},
    {"TenPlacesShowTheWholeStrip", 201, 10, 201},
    {"StripNarrowerThanTenPixels", 7, 4, 7},
    {"NoPlacesCountAsOne", 201, 0, 21},
    {"MoreThanTenPlacesCountAsTen", 201, 10000, 201},
};

class CounterWidth : public testing::TestWithParam<WidthCase>
{
};

}

TEST_P(CounterWidth, IsCellWidthTimesPlacesPlusTheSpareColumns)
{
    auto counter = NewCounter(nullptr, 1, GetParam().Size);
    EXPECT_EQ(counter->CounterWidth(GetParam().StripWidth), GetParam().Expected);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// each case's Name has to keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, CounterWidth, testing::ValuesIn(kWidthCases),
                         [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.Name); });

TEST(claItemCounter, ANewCounterShowsFourCellsOfTheBlackStrip)
{
    auto counter = claPageItem::New<claItemCounter>(nullptr, std::make_shared<claDynamicVariables>());
    EXPECT_EQ(counter->Type, QStringLiteral("Counter"));
    EXPECT_EQ(counter->Bag().IntegerValue(claItemCounter::StyleKey), 1);
    EXPECT_EQ(counter->Bag().IntegerValue(claItemCounter::SizeKey), 4);
    EXPECT_EQ(counter->Bag().IntegerValue(claItemCounter::FileIdKey), 0);
    EXPECT_FALSE(counter->Bag().BooleanValue(claItemCounter::HasPictureKey));
    const QImage strip = BuiltInStrip();
    // The expected width is worked out here from the strip itself, without calling CounterWidth: a
    // strip of 201 gives 20 * 4 + 1 = 81.
    EXPECT_EQ(MinimumSize(*counter), QSize(strip.width() / 10 * 4 + strip.width() % 10, strip.height()));
}

TEST(claItemCounter, WithoutAStripTheMinimumIsOnePixelAndTheBoxIsDrawn)
{
    claProject project;
    // Style 0 is the custom style, here with no file chosen; 8 and -1 lie outside the built-in
    // styles 1 to 7. All three have to end in the same fallback without failing.
    for (int style : {0, 8, -1}) {
        auto counter = NewCounter(&project, style, 4);
        EXPECT_EQ(MinimumSize(*counter), QSize(1, 1)) << style;
        const QImage drawn = FccDrawn(*counter, QSize(120, 80), QRect(10, 10, 100, 60), 1.0);
        EXPECT_TRUE(FccIsWashOverWhite(drawn.pixelColor(11, 11))) << style;
        EXPECT_GT(FccNonWashPixels(drawn, QRect(10, 10, 100, 60)), 100) << style;
    }
}

TEST(claItemCounter, ACustomStripComesFromTheMediaLibrary)
{
    claProject project;
    AddMediaEntries(*project.Media, {{kStripId, FccEncoded(FccTestStrip(12, 5, 20), "PNG")}});
    auto counter = NewCounter(&project, claItemCounter::CustomStyle, 3);
    counter->Bag().SetValue(claItemCounter::FileIdKey, kStripId);
    // The test strip has ten cells of 12 and 5 spare columns, so three places need 36 + 5 = 41
    // pixels.
    EXPECT_EQ(MinimumSize(*counter), QSize(12 * 3 + 5, 20));
}

TEST(claItemCounter, TheStripKeepsItsSizeAtEveryZoom)
{
    auto counter = NewCounter(nullptr, 1, 4);
    // The box is larger than the strip and the scale is 2, yet the expected picture holds the
    // strip pixel for pixel at the box's top left corner, neither enlarged nor centred.
    const QImage drawn = FccDrawn(*counter, QSize(400, 200), QRect(40, 30, 300, 150), 2.0);
    // QImage comparison also looks at the format, so both pictures have to be ARGB32 before they
    // are compared.
    const QImage strip = BuiltInStrip().convertToFormat(QImage::Format_ARGB32);
    const int width = counter->CounterWidth(strip.width());
    QImage expected(QSize(400, 200), QImage::Format_ARGB32);
    expected.fill(Qt::white);
    QPainter g(&expected);
    g.drawImage(40, 30, strip, 0, 0, width, strip.height());
    g.end();
    EXPECT_EQ(drawn, expected);
}

TEST(claItemCounter, ADuplicateIntoAnotherProjectTakesItsStripAlong)
{
    claProject source;
    claProject target;
    const QByteArray bytes = FccEncoded(FccTestStrip(), "PNG");
    AddMediaEntries(*source.Media, {{kStripId, bytes}});
    // Style 2 is built in, so the strip is not on show at this moment; the duplicate still has to
    // bring it along.
    auto counter = NewCounter(&source, 2, 5);
    counter->Bag().SetValue(claItemCounter::FileIdKey, kStripId);
    PageItemPtr copy = counter->CallDuplicate(&target, source.Media.get(), target.Media.get());
    ASSERT_TRUE(std::dynamic_pointer_cast<claItemCounter>(copy));
    const int copied = copy->Bag().IntegerValue(claItemCounter::FileIdKey);
    // The target library hands out its own id, which may differ from 7. The test therefore asks
    // for a valid id and compares the bytes stored under it.
    EXPECT_GE(copied, 1);
    EXPECT_EQ(target.Media->GetMedia(copied), bytes);
    EXPECT_EQ(copy->Bag().IntegerValue(claItemCounter::StyleKey), 2);
    EXPECT_EQ(copy->Bag().IntegerValue(claItemCounter::SizeKey), 5);
}

TEST(claItemCounter, KeepsItsCustomStripInUseWhileABuiltInStyleIsChosen)
{
    auto counter = NewCounter(nullptr, 3, 4);
    counter->Bag().SetValue(claItemCounter::FileIdKey, kStripId);
    Dictionary used;
    // The file id is reported even though style 3 does not use it, so the strip still counts as in
    // use if the user returns to the own picture.
    counter->CallUseMedia(used);
    EXPECT_TRUE(used.HasKey(kStripId));
}

TEST(claItemCounter, TheInspectorShowsThePictureRowOnlyForTheCustomStyle)
{
    LoadEnglish();
    claProject project;
    auto counter = claPageItem::New<InspectableCounter>(&project, std::make_shared<claDynamicVariables>());
    claProperties builtIn;
    counter->Event_BuildPropertiesSelected(builtIn);
    ASSERT_EQ(builtIn.Section.Count(), 1);
    EXPECT_EQ(builtIn.Section(1)->Title, QStringLiteral("Counter"));
    const auto& rows = builtIn.Section(1)->Properties;
    // The built-in case has three rows: style, size and the PHP message. The custom style puts the
    // file row in second place, which moves size and message down by one.
    ASSERT_EQ(rows.Count(), 3);
    auto style = std::dynamic_pointer_cast<claPropertyEditPopup>(rows(1));
    ASSERT_TRUE(style);
    // The style row carries the project as its base while the size row has none.
    EXPECT_EQ(style->Base, &project);
    QStringList choices;
    // The choices are flattened into "tag=text" with "-" for the separator, so one comparison
    // covers order, tags and captions together.
    for (const claPropertyEditPopup::Choice& choice : style->Choices())
        choices << (choice.IsSeperator ? QStringLiteral("-") : choice.Tag.toString() + QLatin1Char('=') + choice.Text);
    EXPECT_EQ(choices, QStringList({"1=Black", "2=Light blue", "3=Green", "4=Red", "5=Orange", "6=Pink", "7=Dark blue",
                                    "-", "0=Own picture"}));
    auto size = std::dynamic_pointer_cast<claPropertyEditPopup>(rows(2));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->Base, nullptr);
    EXPECT_EQ(size->Choices().size(), 10);
    EXPECT_EQ(size->Choices().last().Text, QStringLiteral("10"));
    EXPECT_TRUE(std::dynamic_pointer_cast<claPropertyMessagePHP>(rows(3)));

    counter->Bag().SetValue(claItemCounter::StyleKey, claItemCounter::CustomStyle);
    claProperties custom;
    counter->Event_BuildPropertiesSelected(custom);
    ASSERT_EQ(custom.Section(1)->Properties.Count(), 4);
    auto file = std::dynamic_pointer_cast<claPropertyEditFile>(custom.Section(1)->Properties(2));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->FileId, claItemCounter::FileIdKey);
    EXPECT_EQ(file->Checked, claItemCounter::HasPictureKey);
    EXPECT_EQ(file->Media, project.Media.get());
    EXPECT_EQ(file->FileTypes, QStringLiteral("Image;JPG Image;PNG Image;GIF Image"));
}

namespace {

class CounterExport : public FccExportFixture
{
protected:
    // A custom counter on strip kStripId, stored under name.
    std::shared_ptr<claItemCounter> CustomCounter(const QImage& strip, const char* format, const QString& name, int size)
    {
        // The "%1" in a name is filled with the media id, so "Digits %1.png" is stored as "Digits
        // 7.png".
        AddMediaEntries(*mProject.Media, {{kStripId, FccEncoded(strip, format)}}, name);
        auto counter = NewItem<claItemCounter>(200, 50);
        counter->Bag().SetValue(claItemCounter::StyleKey, claItemCounter::CustomStyle);
        counter->Bag().SetValue(claItemCounter::FileIdKey, kStripId);
        counter->Bag().SetValue(claItemCounter::SizeKey, size);
        return counter;
    }
    // A missing media folder gives an empty list as well, so a test can use this to show that
    // nothing was written.
    QStringList MediaFiles() const { return QDir(Site(QStringLiteral("media"))).entryList(QDir::Files); }
};

}

TEST_F(CounterExport, APreviewShowsTheFirstCellsOfTheStrip)
{
    mBuild.Preview = true;
    auto counter = NewItem<claItemCounter>(200, 50);
    EXPECT_EQ(Export(*counter), QStringLiteral("<div class=\"page_item_1\"><img src=\"media/counter_picture_1.png\" "
                                               "alt=\"Counter Preview\" class=\"counter_2\" /></div>\r"));
    // Four places of the built-in strip make 4 * 20 + 1 = 81 pixels.
    EXPECT_EQ(RuleOf(QStringLiteral("counter")), QStringLiteral("width:81px;\rheight:27px;\r"));
    const QImage strip = BuiltInStrip().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(QImage(Site(QStringLiteral("media/counter_picture_1.png"))).convertToFormat(QImage::Format_ARGB32),
              strip.copy(0, 0, 81, 27));
    // A preview needs no counting, so neither the script nor its data folder may appear in the
    // site.
    EXPECT_FALSE(QFileInfo::exists(Site(QStringLiteral("support/counter.php"))));
    EXPECT_FALSE(QFileInfo::exists(Site(QStringLiteral("support/saved"))));
}

TEST_F(CounterExport, ABuildShowsThePictureOfTheCounterScript)
{
    auto counter = NewItem<claItemCounter>(200, 50);
    // The strip's path is percent-encoded because it travels as a query value, and the ampersand
    // is escaped because the address stands in an HTML attribute.
    EXPECT_EQ(Export(*counter), QStringLiteral("<div class=\"page_item_1\"><img src=\"support/counter.php?src=media%2F"
                                               "counter_picture_1.png&amp;length=4\" alt=\"Counter\" "
                                               "class=\"counter_2\"/></div>\r"));
    EXPECT_EQ(RuleOf(QStringLiteral("counter")), QStringLiteral("width:81px;\rheight:27px;\r"));
    // Unlike the preview's sample, the published file is the full strip with all ten digits, since
    // the script has to pick any of them.
    EXPECT_EQ(QImage(Site(QStringLiteral("media/counter_picture_1.png"))).convertToFormat(QImage::Format_ARGB32),
              BuiltInStrip().convertToFormat(QImage::Format_ARGB32));
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("support/counter.php"))).isFile());
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("support/saved"))).isDir());
    // Both blocks are needed because Apache servers with mod_authz_core use "Require", while older
    // ones understand only "Order" and "Deny". Either way the data folder is closed to visitors.
    EXPECT_EQ(ReadBytes(Site(QStringLiteral("support/saved/.htaccess"))),
              QByteArray("<IfModule mod_authz_core.c>\r\nRequire all denied\r\n</IfModule>\r\n"
                         "<IfModule !mod_authz_core.c>\r\nOrder deny,allow\r\nDeny from all\r\n</IfModule>\r\n"));
}

// Counters of one build share their encoded pictures: each file must still hold its own
// counter's strip, and in a preview the sample of its own places.
TEST_F(CounterExport, EachCounterOfABuildWritesThePictureOfItsOwnStyleAndPlaces)
{
    struct Counter
    {
        int32_t Style;
        int32_t Places;
    };
    // The list repeats {1, 4} and {2, 4}, and {1, 2} differs from the first entry in its places
    // alone. A picture reused by style only would give the third preview 81 columns instead of 2 *
    // 20 + 1 = 41.
    const Counter counters[] = {{1, 4}, {2, 4}, {1, 2}, {1, 4}, {2, 4}};
    for (bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "preview" : "publish");
        mBuild.Preview = preview;
        int32_t number = 0;
        for (const Counter& c : counters) {
            auto counter = NewItem<claItemCounter>(200, 50);
            counter->Bag().SetValue(claItemCounter::StyleKey, c.Style);
            counter->Bag().SetValue(claItemCounter::SizeKey, c.Places);
            Export(*counter);
            const QImage strip =
                Checked(c.Style == 1 ? picCounter1() : picCounter2()).convertToFormat(QImage::Format_ARGB32);
            const QImage shown =
                preview ? strip.copy(0, 0, counter->CounterWidth(strip.width()), strip.height()) : strip;
            // Both rounds use the same build, whose numbering runs on: the previews are pictures 1
            // to 5 and the published ones 6 to 10. The third counter, for example, is picture 3
            // and then picture 8.
            const QString file = Site(QStringLiteral("media/counter_picture_%1.png").arg(++number + (preview ? 0 : 5)));
            EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_ARGB32), shown) << file.toStdString();
        }
    }
}

TEST_F(CounterExport, ACustomStripIsExportedUnderItsMediaName)
{
    auto counter = CustomCounter(FccTestStrip(), "PNG", QStringLiteral("Digits %1.png"), 6);
    EXPECT_EQ(Export(*counter), QStringLiteral("<div class=\"page_item_1\"><img src=\"support/counter.php?src=media%2F"
                                               "Digits%207.png&amp;length=6\" alt=\"Counter\" "
                                               "class=\"counter_2\"/></div>\r"));
    EXPECT_EQ(RuleOf(QStringLiteral("counter")), QStringLiteral("width:75px;\rheight:16px;\r"));
    EXPECT_EQ(MediaFiles(), QStringList({"Digits 7.png"}));
    // The build still hands out 1 as its next number, so a strip stored under its own media name
    // does not use up a picture number.
    EXPECT_EQ(mBuild.ObjectCounterIncrese(), 1);
}

TEST_F(CounterExport, TheScriptIsWrittenOnceAndEqualCountersShareAClass)
{
    // The boxes differ in size, but both counters measure 81 by 27 pixels. The second one
    // therefore reuses class counter_2, while its picture gets the new number 2.
    auto first = NewItem<claItemCounter>(200, 50);
    auto second = NewItem<claItemCounter>(300, 60);
    Export(*first);
    const QByteArray script = ReadBytes(Site(QStringLiteral("support/counter.php")));
    const QString body = Export(*second);
    // The script contains a random-looking salt for the build, so identical bytes show that the
    // second export left the first script in place.
    EXPECT_EQ(ReadBytes(Site(QStringLiteral("support/counter.php"))), script);
    EXPECT_TRUE(body.contains(QStringLiteral("counter_picture_2.png"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("class=\"counter_2\""))) << body.toStdString();
}

TEST_F(CounterExport, APageInAFolderReachesTheScriptOneLevelUp)
{
    QDir().mkpath(Site(QStringLiteral("news")));
    RecordingHtmlFile page{mStore, std::make_shared<claTextFile>(Site(QStringLiteral("news/index.htm"))), nullptr,
                           &mProject};
    NewItem<claItemCounter>(200, 50)->CallExport(page, mBuild, 0, 0);
    // Only the script's address gets the "../"; the src value stays "media/..." because the page's
    // own folder does not matter to the script.
    EXPECT_TRUE(page.Body.contains(QStringLiteral("<img src=\"../support/counter.php?src=media%2Fcounter_picture_1.png"
                                                  "&amp;length=4\"")))
        << page.Body.toStdString();
}

TEST_F(CounterExport, ACounterWithoutAStripIsLeftOutWithABuildError)
{
    // Both modes have to leave the box empty, and the two exports together add a single error to
    // the build.
    for (bool preview : {false, true}) {
        mBuild.Preview = preview;
        auto counter = NewItem<claItemCounter>(200, 50);
        counter->Bag().SetValue(claItemCounter::StyleKey, claItemCounter::CustomStyle);
        EXPECT_EQ(Export(*counter), QStringLiteral("<div class=\"page_item_1\"></div>\r"));
    }
    ASSERT_EQ(mBuild.Error.Count(), 1);
    EXPECT_TRUE(mBuild.Error(1).contains(QStringLiteral("no digit picture"))) << mBuild.Error(1).toStdString();
    EXPECT_EQ(MediaFiles(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(Site(QStringLiteral("support/counter.php"))));
}

TEST_F(CounterExport, TheScriptTextHasTheBuildsOwnSalt)
{
    Export(*NewItem<claItemCounter>(200, 50));
    const QString script = QString::fromUtf8(ReadBytes(Site(QStringLiteral("support/counter.php"))));
    EXPECT_TRUE(script.startsWith(QStringLiteral("<?php\r\n")));
    EXPECT_TRUE(script.endsWith(QStringLiteral("\r\n?>")));
    // Looks for a line feed without a carriage return before it, so each line has to end in CRLF.
    EXPECT_FALSE(script.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    EXPECT_FALSE(script.contains(claCounterScript::SaltMark));
    const QRegularExpressionMatch salt =
        QRegularExpression(QStringLiteral("\\$counter_salt = \"([0-9a-f]{32})\";")).match(script);
    ASSERT_TRUE(salt.hasMatch());
    EXPECT_NE(claCounterScript::ScriptText(QStringLiteral("x")), script);
    // ScriptText separates lines with a bare carriage return, and the file has CRLF. After that
    // conversion, filling in the salt found in the file has to rebuild it exactly, so nothing but
    // the salt and the line ends is changed on the way to disk.
    EXPECT_EQ(claCounterScript::ScriptText(salt.captured(1)).replace(QLatin1Char('\r'), QStringLiteral("\r\n")), script);
}
