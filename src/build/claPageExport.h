#pragma once

#include <QString>

class QFileInfo;

class claCreateWebsite;
class claHtmlFile;
class claNewsFeed;
class claPage;
class claPageArea;

// The build of one page: its HTML page file's head and body, its news feed, or, for an alias
// page, the copy of the external file or folder it stands for.
class claPageExport
{
public:
    // Fills file: title, header code, meta tags, body and wrapper classes, the page areas laid
    // out in area lines (each framed by its root template area, holding the items of its whole
    // template chain, the templates' first), the top text, the body code and the feed link.
    static void Export(claPage& page, claHtmlFile& file, claCreateWebsite& website);
    // Writes the page's RSS 2.0 feed beside its output file and returns the feed file. Its
    // entries are the feed text items of the page's own areas and of its direct sub-pages'.
    static QString ExportFeed(claPage& page, claHtmlFile& file, claCreateWebsite& website);
    // Copies the alias page's external file or folder to destination (the page's output
    // file); a missing, hidden or special item is a build error. Of a folder only plain files
    // and folders are copied: hidden entries are left out, links and special files are named
    // in the error list, never recreated. A failed write throws BuildWriteError.
    static void ExportAlias(claPage& page, const QString& destination, claCreateWebsite& website);

private:
    // True when the path or a folder it lies in has a name beginning with ".".
    static bool IsHiddenPath(const QString& path);
    static void CopyAliasEntry(const QFileInfo& source, const QString& destination, const QString& name,
                               claCreateWebsite& website);
    // The bytes of source into destination, never through a link there.
    static void CopyFileContent(const QString& source, const QString& destination);
    static QString BodyRule(claPage& page, claPage& layout, claHtmlFile& file, claCreateWebsite& website);
    static QString WrapperRule(claPage& page, claPage& layout);
    // Lets every item of the page claim the ids it gives elements of its own before any item
    // claims its own id, so the page refuses an item's id that a later menu makes.
    static void ClaimElementIds(claPage& page, claHtmlFile& file, claCreateWebsite& website);
    static void ExportAreas(claPage& page, claPage& layout, claHtmlFile& file, claCreateWebsite& website);
    // The area's frame from its root template area and the items of its chain inside it.
    static void ExportArea(claPageArea& area, claHtmlFile& file, claCreateWebsite& website, int32_t left,
                           int32_t top, int32_t lineHeight);
    static void ExportFeedLink(claPage& page, claHtmlFile& file, claCreateWebsite& website);
    static void WriteFeedEntries(claPage& page, claNewsFeed& feed, claCreateWebsite& website);
    // The entries of page's own areas, each linking to address followed by its text's anchor.
    static void WritePageEntries(claPage& page, const QString& address, claNewsFeed& feed,
                                 claCreateWebsite& website);
    // The address of a site file on the web: the project's PageUrl, "/" and its site path.
    static QString WebAddress(claPage& page, claCreateWebsite& website, const QString& file);
};
