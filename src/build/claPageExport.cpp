/*
 * Turns a page into the head and body code of its HTML document, writes its news feed if it has
 * one, and copies the files behind an alias page. Export adds style rules, claims element ids,
 * writes the areas with their template layers and last puts the feed link into the head, which
 * works because the document is still in memory. Claiming ids, writing items and numbering feed
 * entries walk the same template chains in the same order, and ids and feed links are right only
 * while they agree. Alias sources that are refused become build errors, while failed file copies
 * throw.
 */
#include "build/claPageExport.h"

#include "build/BuildWriteError.h"
#include "build/claCreateWebsite.h"
#include "build/claElementIds.h"
#include "build/claHtmlFile.h"
#include "build/claNewsFeed.h"
#include "build/claNewsFeedEntry.h"
#include "build/claSitePages.h"
#include "build/claStylesheets.h"
#include "build/claTextFile.h"
#include "model/EndOfLine.h"
#include "model/claBackground.h"
#include "model/claCode.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageAlias.h"
#include "pages/claPageArea.h"
#include "parts/claMetaTags.h"
#include "platform/NilObjectException.h"
#include "platform/SafeOutput.h"
#include "services/App.h"
#include "services/Multilingual.h"
#include "services/claPerformThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

namespace {

QString Line(const QString& text)
{
    return text + EndOfLine();
}

int32_t Value(const claPageArea& area, const QString& key)
{
    return area.Bag().IntegerValue(key);
}

// The area and the template areas its TemplateArea ids reach, up to an id of 0, an id no
// template area has, or an area already in the list; in the order their items are written, the
// template reached last first and the area itself last.
QList<claPageArea*> TemplateChain(claPageArea& area)
{
    // If the area uses template A and A uses template B, the list grows from the area alone to A,
    // area and then B, A, area. The front is thus the area whose own template is looked up next.
    claProject& project = Checked(area.Base);
    QList<claPageArea*> chain{&area};
    for (;;) {
        claPerformThread::Yield();
        const int32_t id = Value(*chain.front(), claPageArea::TemplateAreaKey);
        claPageArea* next = id == 0 ? nullptr : project.GetTemplateArea(id).get();
        // The second test ends circular references: if B names A again, the list stays B, A, area
        // instead of growing forever.
        if (!next || chain.contains(next))
            return chain;
        chain.prepend(next);
    }
}

}

void claPageExport::Export(claPage& page, claHtmlFile& file, claCreateWebsite& website)
{
    const claDynamicVariables& bag = page.Bag();
    // The page's own header code is exported first and stands above the meta tags in the head.
    const QString header = page.HtmlHeader->Export(&file, &website);
    if (!header.isEmpty())
        file.WriteHeaderLine(header);
    file.WriteHeader(Checked(page.MetaTags.get()).Export(Checked(Checked(page.Base).MetaTags.get())));
    // Width, margins, alignment and background are read from this page, which may be another one
    // than page. Title, height, custom code and items come from page itself.
    claPage& layout = page.GeometryPage();
    file.Title = bag.StringValue(claPage::TitleKey);
    file.BodyStyle = Checked(file.Style).AddStyle(QStringLiteral("body"), BodyRule(page, layout, file, website));
    const QString wrapper = file.Style->AddStyle(QStringLiteral("wrapper"), WrapperRule(page, layout));
    file.WriteLine(QStringLiteral("<div class=\"") + wrapper + QStringLiteral("\">") + EndOfLine());
    // Has to precede ExportAreas, so that the claims of the whole page are settled before its
    // first item is written.
    ClaimElementIds(page, file, website);
    ExportAreas(page, layout, file, website);
    // Read only now because the items written by ExportAreas can still add to it.
    if (!file.BodyTextTop.isEmpty())
        file.Write(EndOfLine() + file.BodyTextTop + EndOfLine());
    const QString body = page.HtmlBody->Export(&file, &website);
    if (!body.isEmpty())
        file.Write(EndOfLine() + EndOfLine() + body + EndOfLine());
    // Closes the wrapper, so the custom body code above lies inside it too.
    file.WriteLine(EndOfLine() + QStringLiteral("</div>"));
    ExportFeedLink(page, file, website);
}

QString claPageExport::BodyRule(claPage& page, claPage& layout, claHtmlFile& file, claCreateWebsite& website)
{
    static const char* const alignments[] = {"text-align:left;", "text-align:center;", "text-align:right;"};
    QString rule = Line(QStringLiteral("margin:0px;")) + Line(QStringLiteral("padding:0px;"))
        + layout.Background->Export(file, website);
    // The value is an index into the table: 0 left, 1 centre, 2 right. Any other value adds no
    // rule and leaves the browser's default.
    const int32_t alignment = layout.Bag().IntegerValue(claPage::AlignmentKey);
    if (alignment >= 0 && alignment <= 2)
        rule += Line(QLatin1String(alignments[alignment]));
    // The page's own CSS comes last, so its declarations win over the same properties set above.
    return rule + page.HtmlCss->Export(&file, &website);
}

// Builds the rule of the box around all areas. Its relative position makes it the origin for
// absolutely placed elements inside, and its height is that of page, not of layout.
QString claPageExport::WrapperRule(claPage& page, claPage& layout)
{
    static const char* const margins[] = {"margin:0px;", "margin:0px auto;", "margin:0px 0px 0px auto;"};
    const claDynamicVariables& bag = layout.Bag();
    const auto value = [&bag](const QString& key) { return bag.IntegerValue(key); };
    QString rule = Line(QStringLiteral("position:relative;")) + Line(QStringLiteral("width:%1px;").arg(value(claPage::WidthKey)))
        + Line(QStringLiteral("height:%1px;").arg(page.GetPageHeight()));
    // Uses the same numbers as BodyRule: 1 has automatic margins on both sides and centres the
    // box, 2 has one on the left only and pushes it to the right.
    const int32_t alignment = value(claPage::AlignmentKey);
    if (alignment >= 0 && alignment <= 2)
        rule += Line(QLatin1String(margins[alignment]));
    // Undoes the text alignment of the body, which the wrapper would otherwise inherit. The
    // padding values follow the CSS order of top, right, bottom, left.
    return rule + Line(QStringLiteral("text-align:left;"))
        + Line(QStringLiteral("padding:%1px %2px %3px %4px;")
                   .arg(value(claPage::MarginTopKey))
                   .arg(value(claPage::MarginRightKey))
                   .arg(value(claPage::MarginBottomKey))
                   .arg(value(claPage::MarginLeftKey)));
}

void claPageExport::ExportAreas(claPage& page, claPage& layout, claHtmlFile& file, claCreateWebsite& website)
{
    const claDynamicVariables& bag = layout.Bag();
    // The editor's own walk, so the built page matches what the user laid out.
    const QList<claPage::AreaPlacement> placements = page.LayoutAreas(
        0, 0, bag.IntegerValue(claPage::WidthKey), bag.IntegerValue(claPage::AlignmentKey), 1.0);
    const int32_t marginLeft = bag.IntegerValue(claPage::MarginLeftKey);
    const int32_t marginTop = bag.IntegerValue(claPage::MarginTopKey);
    // Areas count from 1 and placements from 0, so Area(1) belongs to placements[0]. The page
    // margins are added to each position: a left margin of 20 and an X of 5 give 25.
    for (int32_t i = 1; i <= page.Area.Count(); ++i) {
        claPerformThread::Yield();
        const claPage::AreaPlacement& place = placements[i - 1];
        ExportArea(*page.Area(i), file, website, marginLeft + place.X, marginTop + place.Y, place.Height);
    }
}

void claPageExport::ClaimElementIds(claPage& page, claHtmlFile& file, claCreateWebsite& website)
{
    // In the order ExportArea writes the items, so each menu is written with the ids it claimed.
    for (const PageAreaPtr& area : page.Area) {
        for (claPageArea* layer : TemplateChain(*area)) {
            for (const PageItemPtr& item : layer->Item)
                item->CallClaimElementIds(file, website);
        }
    }
}

void claPageExport::ExportArea(claPageArea& area, claHtmlFile& file, claCreateWebsite& website, int32_t left,
                               int32_t top, int32_t lineHeight)
{
    // Background, margins and borders are taken from this area, while the items come from the
    // whole chain below.
    claPageArea& root = area.GetTemplateArea();
    // The line height includes vertical margins and borders, so they are taken off: 200 with
    // margins of 10 and borders of 1 above and below leaves 178 for the background.
    root.ExportBack(file, website, left, top,
                    lineHeight - Value(root, claPageArea::MarginTopKey) - Value(root, "BorderTopWidth") - Value(root, claPageArea::MarginBottomKey)
                        - Value(root, "BorderBottomWidth"));
    // Items start inside margin and border: a left of 30, a margin of 10 and a border of 1 give
    // 41. Each layer gets the same origin, so template items and the area's own share one
    // coordinate system.
    const int32_t x = left + Value(root, claPageArea::MarginLeftKey) + Value(root, "BorderLeftWidth");
    const int32_t y = top + Value(root, claPageArea::MarginTopKey) + Value(root, "BorderTopWidth");
    for (claPageArea* layer : TemplateChain(area)) {
        claPerformThread::Yield();
        layer->Export(file, website, x, y);
    }
    file.WriteLine(QStringLiteral("</div>"));
}

// A page with a feed of its own links that one, even if its parent has a feed too. Otherwise the
// feed of the direct parent is used, and with neither no link is written.
void claPageExport::ExportFeedLink(claPage& page, claHtmlFile& file, claCreateWebsite& website)
{
    const claDynamicVariables& bag = page.Bag();
    QString feed;
    if (bag.BooleanValue(claPage::HasNewsFeedKey)) {
        feed = ExportFeed(page, file, website);
    } else {
        // A sub-page links to the feed its parent writes, wherever that lies.
        const std::shared_ptr<claPage> parent =
            claSitePages::Of(website).GetPage(Checked(page.Base), bag.IntegerValue(claPage::ParentKey));
        // A page named as its own parent is not taken for a sub-page.
        if (parent && parent.get() != &page && parent->Bag().BooleanValue(claPage::HasNewsFeedKey)) {
            // Without a file the parent has no feed path to derive, so the link is left out.
            const QString parentFile = claSitePages::Of(website).GetFileOfPage(parent);
            if (!parentFile.isEmpty())
                feed = claCreateWebsite::FeedFileOf(parentFile);
        }
    }
    if (feed.isEmpty())
        return;
    file.WriteHeaderLine(QStringLiteral("<link rel=\"alternate\" type=\"application/rss+xml\" title=\"")
                         + website.GetHtmlString(bag.StringValue(claPage::TitleKey)) + QStringLiteral("\" href=\"")
                         + website.GetHtmlString(WebAddress(page, website, feed)) + QStringLiteral("\" />")
                         + EndOfLine());
}

// Joins the site's address, a slash and the path from the project folder: a file in the subfolder
// blog gives the address followed by "/blog/" and the file name. Feeds need such full addresses
// because they are read outside the site.
QString claPageExport::WebAddress(claPage& page, claCreateWebsite& website, const QString& file)
{
    return Checked(page.Base).Bag().StringValue(claProject::PageUrlKey) + QLatin1Char('/')
        + website.GetAddressToFile(website.GetProjectFolder(), file);
}

QString claPageExport::ExportFeed(claPage& page, claHtmlFile& file, claCreateWebsite& website)
{
    // Set before the claim below, so it stays set even if no feed gets written.
    website.RequiresPageUrl = true;
    const QString path = claCreateWebsite::FeedFileOf(Checked(file.File).OutputFile);
    // When the claim on the path fails, the empty result also keeps ExportFeedLink from linking
    // the feed.
    if (!claSitePages::Of(website).ClaimOutput(path, page))
        return QString();
    claNewsFeed feed(path);
    const claDynamicVariables& bag = page.Bag();
    feed.WriteHeader(website.GetHtmlString(bag.StringValue(claPage::TitleKey)),
                     website.GetHtmlString(WebAddress(page, website, path)),
                     website.GetHtmlString(bag.StringValue(claPage::FeedDescriptionKey)));
    WriteFeedEntries(page, feed, website);
    feed.WriteBottom();
    feed.Close();
    return path;
}

void claPageExport::WriteFeedEntries(claPage& page, claNewsFeed& feed, claCreateWebsite& website)
{
    claSitePages& pages = claSitePages::Of(website);
    // The feed gathers the entries of the page and its sub-pages. A page without an output file is
    // passed over, since its entries would have nothing to link to.
    for (const std::shared_ptr<claPage>& gathered : pages.PageAndSubPagesOf(Checked(page.Base), page.Id())) {
        const QString pageFile = pages.GetFileOfPage(gathered);
        if (!pageFile.isEmpty())
            WritePageEntries(*gathered, WebAddress(page, website, pageFile) + QLatin1Char('#'), feed, website);
    }
}

void claPageExport::WritePageEntries(claPage& page, const QString& address, claNewsFeed& feed,
                                     claCreateWebsite& website)
{
    // Counted as the page export writes the anchors, each area's template items first. Those
    // repeat on every page using them and are no entries, but their anchors take numbers.
    int32_t anchor = 0;
    for (const PageAreaPtr& area : page.Area) {
        for (claPageArea* layer : TemplateChain(*area)) {
            for (const PageItemPtr& item : layer->Item) {
                auto* entry = dynamic_cast<claNewsFeedEntry*>(item.get());
                // Items that are not entries write no anchor and must not take a number.
                if (!entry || !item->Bag().BooleanValue(QStringLiteral("AddToRssFeed")))
                    continue;
                // Counts before the test for the layer: with two entries in a template and one in
                // the area, the first two take 1 and 2 unseen, and the area's own entry links to
                // 3.
                const QString anchorName = claElementIds::FeedAnchorPrefix + QString::number(++anchor);
                if (layer == area.get())
                    feed.WriteNews(website.GetHtmlString(item->Bag().StringValue(QStringLiteral("FeedEntryTitle"))),
                                   item->Bag().DateValue(QStringLiteral("FeedEntryPublishDate")),
                                   website.GetHtmlString(address + anchorName),
                                   website.GetHtmlString(entry->GetFeedText()));
            }
        }
    }
}

void claPageExport::ExportAlias(claPage& page, const QString& destination, claCreateWebsite& website)
{
    const claDynamicVariables& bag = page.Bag();
    const QString name = bag.StringValue(claPage::NameKey);
    // The project file's path is handed over as well, so the stored alias can be resolved against
    // it.
    const QString item = claPageAlias::Resolve(bag.StringValue(claPage::AliasKey), Checked(page.Base).FilePath);
    if (item.isEmpty() || !QFileInfo::exists(item)) {
        website.AddError(Multilingual::GetString(QStringLiteral("PageAliasError"), name));
        return;
    }
    // A hidden source may hold secrets (a key folder, a shell profile); a device or a pipe has no end.
    const QFileInfo source(item);
    if (IsHiddenPath(item) || !(source.isFile() || source.isDir())) {
        website.AddError(Multilingual::GetString(QStringLiteral("PageAliasRefused"), name, item));
        return;
    }
    // Copying a folder that lies within the built site would read from and write to the same tree.
    if (source.isDir() && SafeOutput::IsInsideFolder(item, website.GetProjectFolder())) {
        website.AddError(Multilingual::GetString(QStringLiteral("PageAliasCopyError"), name));
        return;
    }
    CopyAliasEntry(source, destination, name, website);
}

bool claPageExport::IsHiddenPath(const QString& path)
{
    // The path is cleaned before the split, so "/data/x/../a.txt" loses its dots and is not taken
    // for hidden. One dotted part anywhere is enough: "/data/.keys/a.txt" is hidden although its
    // file name is not.
    const QStringList parts = QDir::cleanPath(QFileInfo(path).absoluteFilePath()).split(QLatin1Char('/'));
    return std::any_of(parts.begin(), parts.end(), [](const QString& part) { return part.startsWith(QLatin1Char('.')); });
}

void claPageExport::CopyAliasEntry(const QFileInfo& source, const QString& destination, const QString& name,
                                   claCreateWebsite& website)
{
    // The test for a link is separate because isFile and isDir look at what a link points to. It
    // holds for the alias source itself as well as for each entry found below it.
    if (source.isSymLink() || !(source.isFile() || source.isDir())) {
        website.AddError(Multilingual::GetString(QStringLiteral("PageAliasEntrySkipped"), name, source.absoluteFilePath()));
        return;
    }
    if (source.isFile()) {
        CopyFileContent(source.absoluteFilePath(), destination);
        return;
    }
    // Tested before anything goes into the folder. On failure this whole subtree is skipped, and
    // the caller goes on with the next entry.
    if (!website.IsRealFolder(destination)) {
        website.AddError(Multilingual::GetString(QStringLiteral("BuildErrorFolder"), destination, name));
        return;
    }
    // Hidden entries are left behind; links and special files are named in the error list.
    const QFileInfoList children =
        QDir(source.absoluteFilePath()).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // The System filter brings broken links and special files into the list, so that the call
    // below can name them. Sorting by name keeps the order of copies and messages steady.
    for (const QFileInfo& child : children) {
        claPerformThread::Yield();
        CopyAliasEntry(child, destination + QLatin1Char('/') + child.fileName(), name, website);
    }
}

void claPageExport::CopyFileContent(const QString& source, const QString& destination)
{
    // Errors of either file are thrown under the destination's name, even when it is the source
    // that cannot be opened.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw BuildWriteError(destination, in.errorString());
    QFile out(destination);
    QString failure = SafeOutput::OpenForWriting(out);
    // Copies in pieces of 1,048,576 bytes, so memory use does not grow with the file: 2.5 times
    // that size takes three reads. The first failure text ends the loop and is thrown below.
    while (failure.isEmpty() && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        // Cleared so that a reason read afterwards belongs to this write and not to an earlier
        // call.
        errno = 0;
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            failure = in.errorString();
        else if (out.write(chunk) != chunk.size())
            failure = BuildWriteError::ReasonOf(out, errno);
    }
    // Written data can still sit in the buffer, so a full disk may show only at the flush.
    errno = 0;
    if (failure.isEmpty() && !out.flush())
        failure = BuildWriteError::ReasonOf(out, errno);
    if (!failure.isEmpty())
        throw BuildWriteError(destination, failure);
}
