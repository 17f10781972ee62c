/*
 * Writes a media item into the built page as object and embed markup for one of four browser
 * players. Event_Export first has ExportedMediaPath copy the file, then passes the address and the
 * bar height to the writer of the chosen player. A file that cannot be exported adds a build error
 * but does not stop the page; its player is written with an empty address. Each writer works
 * through one claPlayerMarkup in the same order: object, params, embed, close. That order is the
 * order of the text in the page, so the calls cannot be moved freely.
 */
#include "items/media/claItemMedia.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claSitePages.h"
#include "build/claTextFile.h"
#include "items/media/claPlayerMarkup.h"
#include "media/MediaExportError.h"
#include "media/claMedia.h"
#include "model/EndOfLine.h"
#include "model/claProject.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

namespace {

const QString QuicktimeClassId = QStringLiteral("clsid:02BF25D5-8C17-4B23-BC80-D3488ABDDC6B");
const QString QuicktimeCodebase = QStringLiteral("https://www.apple.com/qtactivex/qtplugin.cab");
const QString QuicktimePluginsPage = QStringLiteral("https://www.apple.com/quicktime/download/");
const QString QuicktimeType = QStringLiteral("video/quicktime");

const QString RealId = QStringLiteral("rvocx");
const QString RealClassId = QStringLiteral("clsid:CFCDAA03-8BE4-11cf-B84B-0020AFBBCCFA");
const QString RealType = QStringLiteral("audio/x-pn-realaudio-plugin");
const QString RealImageWindow = QStringLiteral("imagewindow");
const QString RealControlPanel = QStringLiteral("ControlPanel");

const QString FlashClassId = QStringLiteral("clsid:D27CDB6E-AE6D-11cf-96B8-444553540000");
const QString FlashCodebase =
    QStringLiteral("https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=6,0,40,0");
const QString FlashPluginsPage = QStringLiteral("https://www.macromedia.com/go/getflashplayer");
const QString FlashType = QStringLiteral("application/x-shockwave-flash");

const QString WindowsMediaClassId = QStringLiteral("CLSID:22d6f312-b0f6-11d0-94ab-0080c74c7e95");
const QString WindowsMediaType = QStringLiteral("application/x-mplayer2");
const QString WindowsMediaPluginsPage = QStringLiteral("https://www.microsoft.com/windows/mediaplayer/en/download/");

} // namespace

void claItemMedia::Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t,
                                int32_t)
{
    const int32_t barHeight = ControllerBarHeight();
    // Done before the player is looked at, so the file is copied and its errors are reported even
    // for an unknown player code, which writes no markup.
    const QString src = ExportedMediaPath(file, website);
    switch (Bag().IntegerValue(PlayerKey)) {
    case PlayerQuicktime:
        ExportQuicktime(file, website, width, height, barHeight, src);
        break;
    case PlayerFlash:
        ExportFlash(file, website, width, height, barHeight, src);
        break;
    case PlayerReal:
        ExportReal(file, website, width, height, barHeight, src);
        break;
    case PlayerWindowsMedia:
        ExportWMV(file, website, width, height, barHeight, src);
        break;
    default:
        break;
    }
}

QString claItemMedia::ExportedMediaPath(claHtmlFile& file, claCreateWebsite& website)
{
    const QString folder = website.GetMediaFolder();
    const int32_t id = Bag().IntegerValue(FileIdKey);
    // No file chosen is an ordinary state, and the default id of 0 ends here with an empty address
    // and no build error.
    if (id < 1)
        return QString();
    QString media;
    try {
        // Only a MediaExportError becomes a build error; another exception, such as one raised for
        // a missing project or library, passes on to the caller.
        media = Checked(Checked(Base).Media).ExportMedia(folder, id);
    } catch (const MediaExportError& error) {
        website.AddError(error.Message());
        return QString();
    }
    // An empty result means that the library lacks the file, while a failed write arrives as the
    // exception above. The two get different messages.
    if (media.isEmpty()) {
        ReportMissingFile(file, website);
        return QString();
    }
    // The address depends on where the page itself is written, so the page's output file goes in
    // along with the copied file.
    return website.GetAddressToFile(Checked(file.File).OutputFile, media);
}

// The player is still written, so the page keeps its layout; the user learns what to mend.
void claItemMedia::ReportMissingFile(claHtmlFile& file, claCreateWebsite& website)
{
    // The message names the page that holds the item; output that belongs to no page gets an empty
    // label.
    website.AddError(Multilingual::GetString(QStringLiteral("BuildErrorMediaMissing"),
                                             file.Page ? claSitePages::Of(website).PageLabel(*file.Page) : QString()));
}

// The item's height includes the controller bar, so the bar is added to the movie's own height
// before the two are compared. A 320 by 240 movie with its controller on has its own size in an
// item of 320 by 256, and no scale setting is written. While OrgWidth and OrgHeight hold their
// default of 0, an item with a real size gets the setting.
void claItemMedia::ExportQuicktime(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height,
                                   int32_t barHeight, const QString& src)
{
    claPlayerMarkup markup(file, website);
    markup.WriteObject(markup.Attribute(QStringLiteral("classid"), QuicktimeClassId)
                       + markup.Attribute(QStringLiteral("codebase"), QuicktimeCodebase)
                       + markup.Attribute(QStringLiteral("height"), height) + markup.Attribute(QStringLiteral("width"), width));
    markup.WriteParam(QStringLiteral("src"), src);
    // Only a movie shown at another size than its own needs scaling.
    if (width != Bag().IntegerValue(OrgWidthKey) || height != Bag().IntegerValue(OrgHeightKey) + barHeight)
        markup.WriteSetting(QStringLiteral("scale"), QStringLiteral("tofit"));
    markup.WriteSetting(QStringLiteral("controller"), claPlayerMarkup::Boolean(Flag(HasControllerKey)));
    markup.WriteSetting(QStringLiteral("autoplay"), claPlayerMarkup::Boolean(Flag(AutoStartKey)));
    markup.WriteSetting(QStringLiteral("loop"), claPlayerMarkup::Boolean(Flag(LoopKey)));
    markup.WriteSetting(QStringLiteral("kioskmode"), claPlayerMarkup::Boolean(Flag(KioskKey)));
    markup.WritePluginEmbed(src, width, height, QuicktimeType, QuicktimePluginsPage);
    markup.WriteClose();
}

// An image window and, with the controller, a control panel below it; one console name ties
// the two together.
void claItemMedia::ExportReal(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height,
                              int32_t barHeight, const QString& src)
{
    // The number comes from the website's counter, so that two Real players on one page get
    // different console names and each panel drives its own window.
    const QString console = QStringLiteral("media_%1").arg(website.ObjectCounterIncrese());
    claPlayerMarkup markup(file, website);
    const QString autoStart = claPlayerMarkup::Boolean(Flag(AutoStartKey));
    const QString loop = claPlayerMarkup::Boolean(Flag(LoopKey));
    // Built once: both objects carry the same playback params and embed attributes.
    const QString playback = markup.Param(QStringLiteral("autostart"), autoStart) + EndOfLine()
        + markup.Param(QStringLiteral("loop"), loop) + EndOfLine();
    const QString settings = markup.Attribute(QStringLiteral("autostart"), autoStart)
        + markup.Attribute(QStringLiteral("loop"), loop);
    // The shared start of both object tags. The height is left out because the window and the
    // panel differ in it.
    const QString object = markup.Attribute(QStringLiteral("id"), RealId) + markup.Attribute(QStringLiteral("classid"), RealClassId)
        + markup.Attribute(QStringLiteral("width"), width);

    // The window gets the height that the bar leaves: an item 270 high with a bar of 30 is split
    // into 240 and 30. With the controller off the bar height is 0 and the window takes it all.
    markup.WriteObject(object + markup.Attribute(QStringLiteral("height"), height - barHeight));
    markup.WriteParam(QStringLiteral("src"), src);
    markup.WriteParam(QStringLiteral("controls"), RealImageWindow);
    markup.WriteParam(QStringLiteral("console"), console);
    // Lets the picture fill the window even when its proportions differ from the item's.
    markup.WriteParam(QStringLiteral("maintainaspect"), QStringLiteral("false"));
    // This text goes straight to the page, past the markup helper, so it has to consist of whole
    // lines and be written between the object's opening and its close.
    file.Write(playback);
    markup.WriteEmbed(markup.SizedSource(src, width, height - barHeight)
                      + markup.Attribute(QStringLiteral("type"), RealType)
                      + markup.Attribute(QStringLiteral("controls"), RealImageWindow)
                      + markup.Attribute(QStringLiteral("console"), console)
                      + markup.Attribute(QStringLiteral("maintainaspect"), QStringLiteral("false")) + settings);
    markup.WriteClose();
    // With the controller off the bar height is 0, and a second object would be a panel without
    // any height.
    if (!Flag(HasControllerKey))
        return;

    markup.WriteObject(object + markup.Attribute(QStringLiteral("height"), barHeight));
    markup.WriteParam(QStringLiteral("src"), src);
    // The panel repeats the source and the console name of the window, since the shared console is
    // what makes its buttons act on that picture.
    markup.WriteParam(QStringLiteral("controls"), RealControlPanel);
    file.Write(playback);
    markup.WriteParam(QStringLiteral("console"), console);
    markup.WriteEmbed(markup.SizedSource(src, width, barHeight)
                      + markup.Attribute(QStringLiteral("controls"), RealControlPanel)
                      + markup.Attribute(QStringLiteral("type"), RealType)
                      + markup.Attribute(QStringLiteral("console"), console) + settings);
    markup.WriteClose();
}

// The bar height is not used, as Flash has no bar here and the animation takes the item's full
// height. The exactfit scale stretches the stage to the item's size without keeping its
// proportions.
void claItemMedia::ExportFlash(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t,
                               const QString& src)
{
    claPlayerMarkup markup(file, website);
    markup.WriteObject(markup.Attribute(QStringLiteral("classid"), FlashClassId)
                       + markup.Attribute(QStringLiteral("codebase"), FlashCodebase)
                       + markup.Attribute(QStringLiteral("width"), width) + markup.Attribute(QStringLiteral("height"), height));
    markup.WriteParam(QStringLiteral("movie"), src);
    markup.WriteParam(QStringLiteral("quality"), QStringLiteral("high"));
    markup.WriteParam(QStringLiteral("scale"), QStringLiteral("exactfit"));
    // Written in both cases: either mode lets other page content lie over the animation, but only
    // transparent lets the page show through its background.
    markup.WriteSetting(QStringLiteral("wmode"), Flag(TransparentKey) ? QStringLiteral("transparent") : QStringLiteral("opaque"));
    markup.WriteSetting(QStringLiteral("play"), claPlayerMarkup::Boolean(Flag(AutoStartKey)));
    markup.WriteSetting(QStringLiteral("loop"), claPlayerMarkup::Boolean(Flag(LoopKey)));
    // Values written with WriteParam, such as quality and scale, are repeated by hand as embed
    // attributes. Those given to WriteSetting are not; they come from markup.Settings, so a new
    // setting has to be written before this line to reach the embed.
    markup.WriteEmbed(markup.Attribute(QStringLiteral("src"), src) + markup.Attribute(QStringLiteral("quality"), QStringLiteral("high"))
                      + markup.Attribute(QStringLiteral("width"), width) + markup.Attribute(QStringLiteral("height"), height)
                      + markup.Attribute(QStringLiteral("type"), FlashType)
                      + markup.Attribute(QStringLiteral("pluginspage"), FlashPluginsPage)
                      + markup.Attribute(QStringLiteral("scale"), QStringLiteral("exactfit")) + markup.Settings);
    markup.WriteClose();
}

// The bar height is not used because the object and the embed both get the item's full height, bar
// included. The showcontrols setting tells the player whether to show its bar inside that area.
void claItemMedia::ExportWMV(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t,
                             const QString& src)
{
    claPlayerMarkup markup(file, website);
    markup.WriteObject(markup.Attribute(QStringLiteral("classid"), WindowsMediaClassId)
                       + markup.Attribute(QStringLiteral("height"), height) + markup.Attribute(QStringLiteral("width"), width));
    // This player takes the address under the name FileName, where the QuickTime and Real objects
    // use src and Flash uses movie.
    markup.WriteParam(QStringLiteral("FileName"), src);
    markup.WriteSetting(QStringLiteral("showcontrols"), claPlayerMarkup::Boolean(Flag(HasControllerKey)));
    markup.WriteSetting(QStringLiteral("autostart"), claPlayerMarkup::Boolean(Flag(AutoStartKey)));
    markup.WriteSetting(QStringLiteral("loop"), claPlayerMarkup::Boolean(Flag(LoopKey)));
    markup.WritePluginEmbed(src, width, height, WindowsMediaType, WindowsMediaPluginsPage);
    markup.WriteClose();
}
