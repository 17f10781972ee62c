/*
 * Builds the HTML page of one gallery picture and reports what fails on the way as build errors.
 * Export ties a text file to a page object and hands it to Fill, which collects styles, the
 * navigation image map, the picture, its description and the title, and writes the page as its
 * last step. The slide-show script and the navigation bar are requested on every page but go
 * through the website's write-once helpers. Links to neighbouring pages are worked out from list
 * positions, where an entry with id 0 counts as having no page.
 */
#include "items/gallery/claGalleryPage.h"

#include "build/BuildWriteError.h"
#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claStylesheets.h"
#include "build/claTextFile.h"
#include "items/gallery/claItemGallery.h"
#include "media/MediaExportError.h"
#include "media/claGraphicsLibrary.h"
#include "media/claMedia.h"
#include "model/EndOfLine.h"
#include "model/claBackground.h"
#include "model/claProject.h"
#include "parts/claFont.h"
#include "platform/NilObjectException.h"
#include "platform/SafeOutput.h"
#include "services/App.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

#include <QDir>
#include <QStringList>

namespace {

QString SizeStyle(QSize size)
{
    return QStringLiteral("width:%1px;").arg(size.width()) + EndOfLine() + QStringLiteral("height:%1px;").arg(size.height())
        + EndOfLine() + QStringLiteral("border-width:0px;");
}

// The target and the translated alt text are escaped for an attribute, while coords goes in as it
// is and so has to be a plain literal.
QString Area(const char* coords, const QString& target, const char* altKey)
{
    return QStringLiteral("<area shape=\"circle\" coords=\"") + QLatin1String(coords) + QStringLiteral("\" href=\"")
        + SafeOutput::HtmlAttribute(target) + QStringLiteral("\" alt=\"") + SafeOutput::HtmlAttribute(Multilingual::GetString(QLatin1String(altKey)))
        + QStringLiteral("\" />");
}

} // namespace

// Item and Website are kept as references, so both must outlive this object.
claGalleryPage::claGalleryPage(claItemGallery& item, claCreateWebsite& website)
    : Item(item)
    , Website(website)
{
}

// A write failure ends here as an entry in the build's error list, so one page that cannot be
// written does not throw into the caller.
void claGalleryPage::Export(const QString& pageFile, int32_t id, QSize picture, const QString& backTarget,
                            int32_t position)
{
    try {
        auto text = std::make_shared<claTextFile>(pageFile);
        claHtmlFile page(Website.GolbalStyleSheets, text, nullptr, Item.Base);
        Fill(page, id, picture, backTarget, position);
    } catch (const BuildWriteError& error) {
        Website.AddError(Multilingual::GetString(QStringLiteral("BuildErrorFileWrite"), error.File, error.Reason));
    }
}

void claGalleryPage::Fill(claHtmlFile& page, int32_t id, QSize picture, const QString& backTarget, int32_t position)
{
    // The slide show, styles and lines only collect content on the page object; the order of the
    // WriteLine calls is the order of the body.
    const claDynamicVariables& bag = Item.Bag();
    claStylesheets& style = Checked(page.Style);
    const QString pageFile = Checked(page.File).OutputFile;
    if (bag.BooleanValue(claItemGallery::HasDiashowKey))
        StartSlideShow(page, position);
    const QString navigation = NavigationPicture();
    const QString body = QStringLiteral("margin:15px 15px 0px 15px;") + EndOfLine() + QStringLiteral("padding:0px;")
        + EndOfLine() + Item.ShowBackground->Export(page, Website);
    page.BodyStyle = style.AddStyle(QStringLiteral("gallery_body"), body);
    const QString paragraph = ParagraphStyle();
    // The size comes from the built-in picture, not from the written file, so the style is right
    // even when writing that file failed.
    const QSize navigationSize = Checked(picGalleryNavigation()).size();
    WriteMap(page, backTarget, position);
    // Style names are handed out in the order asked for, so they are asked for one at a time.
    const QString navigationClass = style.AddStyle(QStringLiteral("gallery_navigation"), SizeStyle(navigationSize));
    // Both requests use the same base name with different rules, so the markup must use the
    // returned class names and not the literal.
    const QString paragraphClass = style.AddStyle(QStringLiteral("gallery_navigation"), paragraph);
    page.WriteLine(QStringLiteral("<p class=\"") + paragraphClass + QStringLiteral("\"><img src=\"")
                   + Website.GetAddressToFile(pageFile, navigation)
                   + QStringLiteral("\" usemap=\"#navigation\" alt=\"\" class=\"") + navigationClass + QStringLiteral("\" /></p>"));
    // A failed export yields an empty path and an error entry; the rest of the page is still
    // written.
    const QString file = PictureFile(id);
    const QString pictureClass = style.AddStyle(QStringLiteral("gallery_picture"), SizeStyle(picture));
    page.WriteLine(QStringLiteral("<p class=\"") + paragraphClass + QStringLiteral("\"><img src=\"")
                   + Website.GetAddressToFile(pageFile, file) + QStringLiteral("\" alt=\"\" class=\"") + pictureClass
                   + QStringLiteral("\" /></p>"));
    const QString comment = Checked(Item.Base->Media).GetComment(id);
    if (bag.BooleanValue(claItemGallery::ShowDescriptionKey) && !comment.isEmpty())
        page.WriteLine(QStringLiteral("<p class=\"") + paragraphClass + QStringLiteral("\">") + Website.GetHtmlString(comment) + QStringLiteral("</p>"));
    // The arg calls bind before the plus, so a percent sign in the user's title is left alone.
    // Position 3 of 12 entries appends " (3/12)"; the total includes entries with id 0.
    page.Title = bag.StringValue(claItemGallery::GalleryTitleKey)
        + QStringLiteral(" (%1/%2)").arg(position).arg(Item.SourceId.Count());
    // Has to stay last: the title, body style, body parameters and lines must be on the page
    // object before it is written.
    page.ExportFile(&Website);
}

void claGalleryPage::StartSlideShow(claHtmlFile& page, int32_t position)
{
    const QString script = QDir(Website.GetSupportFolder()).filePath(ScriptName);
    Website.WriteTextOnce(script, [] { return ScriptText(); });
    page.WriteHeaderLineOnce(QStringLiteral("<script type=\"text/javascript\" src=\"")
                             + Website.GetAddressToFile(Checked(page.File).OutputFile, script)
                             + QStringLiteral("\"></script>"));
    // The page name is escaped for the JavaScript string it stands in. When no other entry has a
    // page, NextPosition returns this position and the timer opens the same page again.
    const QString call = QStringLiteral("startTimer('") + SafeOutput::JavaScriptString(PageName(NextPosition(position)))
        + QStringLiteral("', ") + QString::number(Item.Bag().IntegerValue(claItemGallery::DiashowSpeedKey))
        + QStringLiteral(")");
    page.AddBodyParams(QStringLiteral("onload=\"") + SafeOutput::HtmlText(call) + QStringLiteral("\" "));
}

// The folder is joined with the name that Write returns. If writing fails, the error is listed and
// the intended path returned, so the page still gets an image address.
QString claGalleryPage::NavigationPicture()
{
    const QString folder = Website.GetMediaFolder();
    const QImage& picture = Checked(picGalleryNavigation());
    try {
        return QDir(folder).filePath(Website.GeneratedFiles.Write(
            folder, NavigationName, App::GraphicsLibrary().PictureToBin(picture, QStringLiteral("png"))));
    } catch (const BuildWriteError& error) {
        Website.AddError(Multilingual::GetString(QStringLiteral("BuildErrorFileWrite"), error.File, error.Reason));
        return error.File;
    }
}

QString claGalleryPage::PictureFile(int32_t id)
{
    try {
        return Checked(Item.Base->Media).ExportMedia(Website.GetMediaFolder(), id);
    } catch (const MediaExportError& error) {
        Website.AddError(error.Message());
        return QString();
    }
}

// The circles have radius 17 and centres at x 17, 55 and 93, which leaves 4 pixels between
// neighbours (34 to 38). They have to match the buttons drawn in the navigation picture.
void claGalleryPage::WriteMap(claHtmlFile& page, const QString& backTarget, int32_t position)
{
    const QString back = Website.GetAddressToFile(Checked(page.File).OutputFile, backTarget);
    page.WriteLine(QStringLiteral("<map name=\"navigation\" id=\"navigation\">"));
    page.WriteLine(Area("17,17,17", PageName(PreviousPosition(position)), "GalleryNavigationPrevious"));
    page.WriteLine(Area("55,17,17", back, "GalleryNavigationBack"));
    page.WriteLine(Area("93,17,17", PageName(NextPosition(position)), "GalleryNavigationNext"));
    page.WriteLine(QStringLiteral("</map>"));
}

// One style serves the navigation, picture and description paragraphs, so the presentation font's
// paragraph settings apply to all three.
QString claGalleryPage::ParagraphStyle() const
{
    return QStringLiteral("margin:0px;") + EndOfLine() + QStringLiteral("padding:0px 0px 15px 0px;") + EndOfLine()
        + Item.ShowFont->Export() + Item.ShowFont->ExportParagraph();
}

// The name has no folder, so these links work only while a gallery's pages lie in one directory
// under exactly these names.
QString claGalleryPage::PageName(int32_t position) const
{
    return QStringLiteral("page_%1.").arg(position) + App::Preferences().CodeFileSuffix;
}

int32_t claGalleryPage::PreviousPosition(int32_t position) const
{
    return NearestWithPage(position, -1);
}

int32_t claGalleryPage::NextPosition(int32_t position) const
{
    return NearestWithPage(position, 1);
}

int32_t claGalleryPage::NearestWithPage(int32_t position, int32_t step) const
{
    const int32_t count = Item.SourceId.Count();
    // The last round, k equal to count, comes back to position itself. An empty list skips the
    // loop, which also keeps the remainder from dividing by zero.
    for (int32_t k = 1; k <= count; ++k) {
        // A C++ remainder keeps the sign, hence the added count. With 5 entries, position 1 and
        // step -1, -1 % 5 is -1, plus 5 is 4, and the result is position 5.
        const int32_t candidate = ((position - 1 + step * k) % count + count) % count + 1;
        if (Item.SourceId(candidate) != 0)
            return candidate;
    }
    return position;
}

QString claGalleryPage::ScriptText()
{
    const QString rule = QString(98, QLatin1Char('*'));
    // The slash before the first rule and the one after the second open and close a block comment,
    // so the lines between them must not contain the closing pair. setTimeout counts milliseconds,
    // so 10 seconds become 10000.
    const QStringList lines{
        QLatin1Char('/') + rule,
        QStringLiteral("* Pavlune gallery slide show: opens the next picture's page after a number of seconds."),
        QStringLiteral("* Created by Pavlune, ") + App::HomePageAddress(),
        QStringLiteral("* Copyright 2026 the Pavlune authors."),
        rule + QLatin1Char('/'),
        QString(),
        QStringLiteral("function startTimer(url, seconds)"),
        QStringLiteral("{"),
        QStringLiteral("  window.setTimeout(\"window.location.href='\" + url + \"'\", seconds * 1000);"),
        QStringLiteral("}"),
    };
    return lines.join(EndOfLine());
}
