/*
 * Shows, edits and exports a visitor counter whose digits come from a picture strip, built-in or
 * the user's own. The strip's width and the number of places give the counter's size, and the
 * minimum size, the canvas sample and the exported style rule all take it from CounterWidth.
 * Export first writes the strip picture, then an image element: a preview points it at a still
 * sample, a built site at the counter script, which receives the picture's path and the number of
 * places. Without a strip the canvas shows a placeholder box and the export only reports an error.
 */
#include "items/counter/claItemCounter.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claSitePages.h"
#include "build/claStylesheets.h"
#include "build/claTextFile.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEditFile.h"
#include "inspector/claPropertyEditPopup.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyMessagePHP.h"
#include "items/counter/claCounterScript.h"
#include "media/claGraphicsLibrary.h"
#include "media/claMedia.h"
#include "model/EndOfLine.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "platform/Dictionary.h"
#include "platform/NilObjectException.h"
#include "services/App.h"
#include "services/ImageTypes.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

#include <QPainter>
#include <QUrl>
#include <array>

namespace {

// The built-in strips by style, 1 to 7, with the caption keys of their inspector entries.
struct BuiltInStrip
{
    // A function rather than a picture, so the table can be set up without loading any image.
    ResourceFile::Picture (*Picture)();
    const char* CaptionKey;
};

// The position is the stored style value less one, so reordering the entries would change the look
// of counters already saved.
const std::array<BuiltInStrip, 7> kBuiltInStrips = {{
    {&picCounter1, "CounterPropertyStyleBlack"},
    {&picCounter2, "CounterPropertyStyleLightBlue"},
    {&picCounter3, "CounterPropertyStyleGreen"},
    {&picCounter4, "CounterPropertyStyleRed"},
    {&picCounter5, "CounterPropertyStyleOrange"},
    {&picCounter6, "CounterPropertyStylePink"},
    {&picCounter7, "CounterPropertyStyleDarkBlue"},
}};

QString Text(const char* key)
{
    return Multilingual::GetString(QLatin1String(key));
}

// The file types the custom strip's open dialog offers.
QString StripFileTypes()
{
    return ImageTypes::Image() + ImageTypes::Jpg() + ImageTypes::Png() + ImageTypes::Gif();
}

// The address of target from the page, each path segment percent-encoded.
QString AddressFromPage(claHtmlFile& file, claCreateWebsite& website, const QString& target)
{
    return website.GetAddressToFile(Checked(file.File).OutputFile, target);
}

}

int32_t claItemCounter::Places() const
{
    // Clamped on every read, so a stored 0 or negative number counts as one place and a too large
    // one as MaximumPlaces.
    return qBound(1, Bag().IntegerValue(SizeKey), MaximumPlaces);
}

int32_t claItemCounter::CounterWidth(int32_t stripWidth) const
{
    // A strip is ten equal cells, and the pixels left over by the division are added once, not per
    // place. A strip 153 wide with 4 places gives 15 * 4 + 3 = 63.
    return stripWidth / 10 * Places() + stripWidth % 10;
}

void claItemCounter::Event_Construct()
{
    Type = QStringLiteral("Counter");
    // Style 1 is the first built-in strip, so a counter has digits before the user has chosen any
    // file.
    Bag().SetDefault(StyleKey, 1);
    Bag().SetDefault(HasPictureKey, false);
    Bag().SetDefault(FileIdKey, 0);
    Bag().SetDefault(SizeKey, 4);
    Box = std::make_unique<claTranslucentItemBox>(picIconNoFile());
}

PageItemPtr claItemCounter::Event_Duplicate(claProject* project, claMedia* source, claMedia* target)
{
    PageItemPtr copy = New<claItemCounter>(project, Bag().Duplicate());
    // The copied bag still holds an id of the source media, which means nothing in the target; it
    // is replaced by the id of the duplicated file.
    copy->Bag().SetValue(FileIdKey, Checked(source).DuplicateMedia(Checked(target), Bag().IntegerValue(FileIdKey)));
    return copy;
}

QImage claItemCounter::GetPicture(int32_t style) const
{
    // Tested before the range check, so the custom style's value needs no place in the table.
    if (style == CustomStyle)
        return Checked(Checked(Base).Media).GetPicture(Bag().IntegerValue(FileIdKey));
    // An unknown style, such as 0 or 8, gives a null image, which callers have to test for before
    // using its size.
    if (style < 1 || style > static_cast<int32_t>(kBuiltInStrips.size()))
        return {};
    const ResourceFile::Picture strip = kBuiltInStrips[style - 1].Picture();
    return strip ? *strip : QImage();
}

void claItemCounter::Event_UseMedia(Dictionary& used)
{
    // Also while a built-in strip is chosen, so switching back finds the custom strip.
    used.SetValue(Bag().IntegerValue(FileIdKey), true);
}

void claItemCounter::Event_CalculateMinMax()
{
    const QImage strip = Strip();
    // A null strip falls back to one pixel each way, so the item can still be given a size.
    MinWidth = strip.isNull() ? 1 : CounterWidth(strip.width());
    MinHeight = strip.isNull() ? 1 : strip.height();
}

void claItemCounter::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double)
{
    const QImage strip = Strip();
    if (strip.isNull()) {
        Checked(Box.get()).Draw(g, x, y, width, height);
        return;
    }
    // A sample of the strip's first cells at its own size: only the position follows the zoom.
    const QRect sample(0, 0, CounterWidth(strip.width()), strip.height());
    g.drawImage(QRect(QPoint(x, y), sample.size()), strip, sample);
}

void claItemCounter::Event_BuildPropertiesSelected(claProperties& inspector)
{
    auto section = std::make_shared<claPropertyEditSection>(Text("CounterPropertyCounter"));
    // Built with the project: the picture row comes and goes with the style.
    auto style = std::make_shared<claPropertyEditPopup>(Dyn, Text("CounterPropertyStyle"), StyleKey, Base, QString());
    for (std::size_t i = 0; i < kBuiltInStrips.size(); ++i)
        style->AddRow(static_cast<int32_t>(i + 1), Text(kBuiltInStrips[i].CaptionKey));
    style->AddSeperator();
    style->AddRow(CustomStyle, Text("CounterPropertyStyleCustomStyle"));
    section->Properties.Append(style);
    // Decided while the rows are built, so a change of style shows or hides this row only once the
    // section is built again.
    if (Bag().IntegerValue(StyleKey) == CustomStyle)
        section->Properties.Append(std::make_shared<claPropertyEditFile>(
            Dyn, Text("CounterPropertyCounterPicture"), FileIdKey, Checked(Base).Media.get(), StripFileTypes(),
            nullptr, HasPictureKey));
    // Gets no project, unlike the style popup, since no other row depends on the number of places.
    auto size = std::make_shared<claPropertyEditPopup>(Dyn, Text("CounterPropertySize"), SizeKey, nullptr, QString());
    for (int32_t places = 1; places <= MaximumPlaces; ++places)
        size->AddRow(places, QString::number(places));
    section->Properties.Append(size);
    section->Properties.Append(std::make_shared<claPropertyMessagePHP>());
    inspector.Section.Append(section);
}

void claItemCounter::Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t, int32_t, int32_t, int32_t)
{
    const QImage strip = Strip();
    if (strip.isNull()) {
        // Without a strip there is no size and no picture: the page gets nothing, the user a note.
        website.AddError(Multilingual::GetString(QStringLiteral("BuildErrorCounterNoStrip"),
                                                 file.Page ? claSitePages::Of(website).PageLabel(*file.Page) : QString()));
        return;
    }
    const QString picture = ExportPicture(website, strip);
    // The size is fixed by strip and places, not by the item's width and height: a strip 153 by 20
    // with 4 places gives 63 by 20 pixels.
    const QString rules = QStringLiteral("width:%1px;").arg(CounterWidth(strip.width())) + EndOfLine()
        + QStringLiteral("height:%1px;").arg(strip.height()) + EndOfLine();
    const QString className = Checked(file.Style).AddStyle(QStringLiteral("counter"), rules);
    file.Write(website.Preview ? PreviewElement(file, website, picture, className)
                               : ScriptElement(file, website, picture, className));
}

QString claItemCounter::ExportPicture(claCreateWebsite& website, const QImage& strip) const
{
    const QString media = website.GetMediaFolder();
    const int32_t style = Bag().IntegerValue(StyleKey);
    if (!website.Preview && style == CustomStyle)
        return Checked(Checked(Base).Media).ExportMedia(media, Bag().IntegerValue(FileIdKey));
    // The preview shows the strip's first cells as a still sample.
    const int32_t width = website.Preview ? CounterWidth(strip.width()) : strip.width();
    // Every counter of a style writes a file of its own, but their bytes are encoded once.
    const QString stripKey = style == CustomStyle ? QStringLiteral("file %1").arg(Bag().IntegerValue(FileIdKey))
                                                   : QStringLiteral("style %1").arg(style);
    // The key names everything the bytes depend on. The width belongs in it because previews of
    // the same strip with 4 and 5 places are cut differently and must not share bytes.
    const QString key = QStringLiteral("counter %1 of %2, %3 wide")
                            .arg(website.Preview ? QStringLiteral("sample") : QStringLiteral("picture"), stripKey)
                            .arg(width);
    const QByteArray bytes = website.MadeOnce(key, [&] {
        const QImage picture = website.Preview
            ? strip.convertToFormat(claGraphicsLibrary::PictureFormat).copy(0, 0, width, strip.height())
            : strip;
        return App::GraphicsLibrary().PictureToBin(picture, QStringLiteral("png"));
    });
    // The running number gives each counter its own file name, even where the encoded bytes are
    // shared.
    const QString name = QStringLiteral("counter_picture_%1.png").arg(website.ObjectCounterIncrese());
    // The path uses the name that Write returns, not the one asked for.
    return media + QLatin1Char('/') + website.GeneratedFiles.Write(media, name, bytes);
}

QString claItemCounter::PreviewElement(claHtmlFile& file, claCreateWebsite& website, const QString& picture,
                                       const QString& className) const
{
    return QStringLiteral("<img src=\"") + website.GetHtmlString(AddressFromPage(file, website, picture))
        + QStringLiteral("\" alt=\"Counter Preview\" class=\"") + className + QStringLiteral("\" />");
}

QString claItemCounter::ScriptElement(claHtmlFile& file, claCreateWebsite& website, const QString& picture,
                                      const QString& className) const
{
    const QString script = claCounterScript::Install(website);
    // Relative to the project folder, not to the page, so the value is the same whichever page
    // holds the counter; only the script's own address depends on the page.
    const QString sitePath = website.GetPathToFile(website.GetProjectFolder(), picture);
    // Percent-encoding keeps the path in one query value: an & in a file name becomes %26 and
    // cannot start another parameter. The finished address then goes through GetHtmlString as a
    // whole, since it ends up inside an attribute.
    const QString address = AddressFromPage(file, website, script) + QStringLiteral("?src=")
        + QString::fromLatin1(QUrl::toPercentEncoding(sitePath)) + QStringLiteral("&length=") + QString::number(Places());
    return QStringLiteral("<img src=\"") + website.GetHtmlString(address) + QStringLiteral("\" alt=\"Counter\" class=\"")
        + className + QStringLiteral("\"/>");
}
