/*
 * Turns a picture item into HTML: Export settles the file to show, registers a style for the box,
 * prepares the swap handlers when a roll-over is switched on, and then writes the img element,
 * inside a link if asked. The shown file is either a resized crop from ProcessedPicture or the
 * library entry from LibraryFile. Both answer file paths, which Address turns into addresses only
 * as the markup is written. A picture file that fails to write is added to the website's errors
 * and the export goes on.
 */
#include "items/picture/claPictureExport.h"

#include "build/BuildWriteError.h"
#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claSitePages.h"
#include "build/claStylesheets.h"
#include "build/claTextFile.h"
#include "items/picture/claItemPicture.h"
#include "media/MediaExportError.h"
#include "media/claGraphicsLibrary.h"
#include "media/claMedia.h"
#include "model/EndOfLine.h"
#include "model/claProject.h"
#include "parts/claLink.h"
#include "platform/NilObjectException.h"
#include "platform/SafeOutput.h"
#include "services/App.h"
#include "services/Multilingual.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

// The item, page and website are held by reference and must outlive the exporter. The item must
// already belong to a project that has a media library.
claPictureExport::claPictureExport(claItemPicture& item, claHtmlFile& file, claCreateWebsite& website)
    : Item(item)
    , File(file)
    , Website(website)
    , Library(Checked(Checked(item.Base).Media))
{
}

void claPictureExport::Export(int32_t width, int32_t height)
{
    const claDynamicVariables& bag = Item.Bag();
    const QString picture = MainPicture(width, height);
    const QString css = QStringLiteral("width:%1px;").arg(width) + EndOfLine() + QStringLiteral("height:%1px;").arg(height)
        + EndOfLine() + QStringLiteral("border-width:0px;");
    // AddStyle answers the class name to use, so the img takes that answer rather than assuming
    // "picture".
    const QString style = Checked(File.Style).AddStyle(QStringLiteral("picture"), css);
    const bool hover = bag.BooleanValue(claItemPicture::HoverChangePictureKey);
    const bool active = bag.BooleanValue(claItemPicture::ActiveChangePictureKey);
    QString nameAttribute;
    QString handlers;
    if (hover || active) {
        // One element name serves the hover and the press handlers, as both swap the same img. It
        // is requested once per picture, which also advances the website's counter once.
        const QString element = PrepareRollOver();
        nameAttribute = QStringLiteral(" name=\"") + element + '"';
        if (hover) {
            handlers += Handler("onmouseover", element, LibraryFile(bag.IntegerValue(claItemPicture::HoverPictureKey)));
            // Leaving restores the same file the img starts with, so a processed picture returns
            // to its crop and not to the full library file.
            handlers += Handler("onmouseout", element, picture);
        }
        if (active) {
            handlers += Handler("onmousedown", element, LibraryFile(bag.IntegerValue(claItemPicture::ActivePictureKey)));
            handlers += Handler("onmouseup", element, picture);
        }
    }
    const bool asLink = bag.BooleanValue(claItemPicture::UsePictureAsLinkKey);
    if (asLink) {
        claLink& link = Checked(Item.Link);
        // The link object takes its target from the bag first, because the address and the
        // parameters below are asked of that object.
        link.Link = bag.Value(claItemPicture::LinkKey);
        const QString address = link.GetAdress(File, Website);
        // The handlers sit on the link, while the name they look up sits on the img inside it.
        File.Write(QStringLiteral("<a href=\"") + address + '"' + link.GetParams() + handlers + '>');
    }
    // The alt text is the library comment of the main entry, also when the img shows a processed
    // copy of it.
    const QString alt = Website.GetHtmlString(Library.GetComment(bag.IntegerValue(claItemPicture::FileIdKey)));
    File.Write(QStringLiteral("<img src=\"") + Address(picture) + QStringLiteral("\" alt=\"") + alt
               + QStringLiteral("\" class=\"") + style + '"' + nameAttribute + QStringLiteral("/>"));
    if (asLink)
        File.Write(QStringLiteral("</a>"));
}

QString claPictureExport::MainPicture(int32_t width, int32_t height)
{
    if (Item.Bag().BooleanValue(claItemPicture::CalculatePictureKey))
        return ProcessedPicture(width, height);
    return LibraryFile(Item.Bag().IntegerValue(claItemPicture::FileIdKey));
}

// The first copy of an entry is named after it. When that name is the entry's own, the library
// file is written under it first, so the name always means the library file for every
// exporter of the build, and a different copy gets the next "_k".
QString claPictureExport::ProcessedPicture(int32_t width, int32_t height)
{
    const claDynamicVariables& bag = Item.Bag();
    const int32_t id = bag.IntegerValue(claItemPicture::FileIdKey);
    const QImage source = Library.GetPicture(id);
    // An entry without a decodable picture gives an empty path and records no error here, unlike a
    // failed resize below.
    if (source.isNull())
        return QString();
    claGraphicsLibrary& graphics = App::GraphicsLibrary();
    const QImage processed = graphics.ResizePicture(graphics.DuplicatePicture(source), width, height,
                                                    bag.IntegerValue(claItemPicture::SourceLeftKey),
                                                    bag.IntegerValue(claItemPicture::SourceTopKey),
                                                    bag.DoubleValue(claItemPicture::SourceScalKey), 0.0);
    if (processed.isNull()) {
        // A box with no width or height has nothing to show, so it yields an empty path quietly.
        // Only a failure for a real box, say 200 by 100, is recorded.
        if (width > 0 && height > 0)
            claSitePages::Of(Website).AddPictureNotMade(File, Item, QSize(width, height));
        return QString();
    }
    const QString entry = Library.GetName(id);
    // Only an entry ending in "jpg" stays a jpg; all others become png, which includes "jpeg" as
    // its last three letters are "peg". The name keeps the part before the first dot: "photo.JPG"
    // gives "photo.jpg", which matches the entry when case is ignored, "scan.gif" gives
    // "scan.png", and "my.photo.jpg" gives "my.jpg".
    const QString kind = entry.right(3).compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0 ? QStringLiteral("jpg")
                                                                                                : QStringLiteral("png");
    const QString name = entry.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.') + kind;
    const QString folder = Website.GetMediaFolder();
    if (name.compare(entry, Qt::CaseInsensitive) == 0)
        WriteGenerated(folder, entry, Library.GetMedia(id));
    return WriteGenerated(folder, name, graphics.PictureToBin(processed, kind));
}

QString claPictureExport::WriteGenerated(const QString& folder, const QString& name, const QByteArray& bytes)
{
    try {
        // The path is built from the name that Write answers, as it can differ from the one asked
        // for when that is taken by other content.
        return QDir(folder).filePath(Website.GeneratedFiles.Write(folder, name, bytes));
    } catch (const BuildWriteError& error) {
        Website.AddError(Multilingual::GetString(QStringLiteral("BuildErrorFileWrite"), error.File, error.Reason));
        return error.File;
    }
}

QString claPictureExport::LibraryFile(int32_t id)
{
    try {
        return Library.ExportMedia(Website.GetMediaFolder(), id);
    } catch (const MediaExportError& error) {
        Website.AddError(error.Message());
        // Here a failure leaves no path at all, whereas WriteGenerated still answers the path it
        // could not write.
        return QString();
    }
}

QString claPictureExport::PrepareRollOver()
{
    // The first roll-over picture writes the script and later ones find it in the support folder.
    // The head line is still requested each time, since every page with such a picture needs its
    // own.
    const QString script = QDir(Website.GetSupportFolder()).filePath(claItemPicture::ScriptName);
    if (!QFileInfo::exists(script))
        WriteScript(script);
    File.WriteHeaderLineOnce(QStringLiteral("<script type=\"text/javascript\" src=\"") + Address(script)
                             + QStringLiteral("\"></script>"));
    // The script finds the img by name, so the number keeps several pictures on one page apart: a
    // count of 7 gives "picture_7".
    return QStringLiteral("picture_%1").arg(Website.ObjectCounterIncrese());
}

void claPictureExport::WriteScript(const QString& script)
{
    claTextFile text(script);
    text.Write(ScriptText());
    text.Close();
}

QString claPictureExport::Handler(const char* event, const QString& element, const QString& target) const
{
    // The order of escaping matters: the browser undoes the HTML escaping of the attribute first
    // and only then reads the JavaScript strings, so those are escaped first and the whole call
    // afterwards.
    const QString call = QStringLiteral("changeImage('") + SafeOutput::JavaScriptString(element) + QStringLiteral("', '")
        + SafeOutput::JavaScriptString(Address(target)) + QStringLiteral("')");
    return QLatin1Char(' ') + QLatin1String(event) + QStringLiteral("=\"") + SafeOutput::HtmlText(call) + '"';
}

QString claPictureExport::Address(const QString& target) const
{
    // The address starts from the page's own output file, so the same target can have different
    // addresses on pages in different folders.
    return Website.GetAddressToFile(Checked(File.File).OutputFile, target);
}

QString claPictureExport::ScriptText()
{
    // The slash before the first row of asterisks and the one after the second open and close a
    // JavaScript comment, so the text lines between them are not run.
    const QString rule = QString(98, QLatin1Char('*'));
    const QStringList lines{
        QLatin1Char('/') + rule,
        QStringLiteral("* Picture link effects: swaps the picture of a link while the mouse is over it or pressed"),
        QStringLiteral("* on it."),
        QStringLiteral("* Made with Pavlune."),
        rule + QLatin1Char('/'),
        QString(),
        QStringLiteral("function changeImage(pictureName, newPictureSrc)"),
        QStringLiteral("{"),
        QStringLiteral("  document.images[pictureName].src=newPictureSrc;"),
        QStringLiteral("}"),
    };
    return lines.join(EndOfLine());
}
