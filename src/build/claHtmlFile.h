#pragma once

#include "build/claElementIds.h"

#include <QString>
#include <cstdint>
#include <memory>

class claCreateWebsite;
class claPage;
class claProject;
class claStylesheetStore;
class claStylesheets;
class claTextFile;

// One XHTML 1.0 Transitional document under construction. Exporters append to its buffers
// (lines end with the in-memory line end) and get class names from Style; ExportFile then
// writes the whole document to File and closes it.
class claHtmlFile
{
public:
    // store: the build's global style store; file: the document's text file, already created;
    // page: none for documents that are not site pages.
    claHtmlFile(std::shared_ptr<claStylesheetStore> store, std::shared_ptr<claTextFile> file,
                std::shared_ptr<claPage> page, claProject* project);
    virtual ~claHtmlFile() = default;

    virtual void WriteLine(const QString& text);
    // Writes the document and closes File; website is the build it belongs to.
    virtual void ExportFile(claCreateWebsite* website);
    virtual void Write(const QString& text);
    virtual void WriteHeaderLine(const QString& text);
    virtual void WriteHeader(const QString& text);
    // Append unless the head code already holds the text (with its line end), letter case ignored.
    virtual void WriteHeaderLineOnce(const QString& text);
    virtual void WriteHeaderOnce(const QString& text);
    virtual void WriteOnTop(const QString& text);
    virtual void WriteLineOnTop(const QString& text);
    // Attribute text for the body element; each contribution ends with its own blank.
    virtual void AddBodyParams(const QString& text);
    // The next news-feed anchor of a feed entry, "feed_entry_" + the new FeedItemCounter, on a
    // line of its own. Texts of template areas write theirs too; the feed numbers its entries'
    // links by the anchors, so each link names its own text.
    virtual void WriteFeedAnchor();

    std::shared_ptr<claStylesheets> Style;
    QString Title;
    QString BodyStyle;
    std::shared_ptr<claTextFile> File;
    // Body text the page export places after the page areas; ExportFile does not write it.
    QString BodyTextTop;
    std::shared_ptr<claPage> Page;
    claProject* Base = nullptr;
    int32_t FeedItemCounter = 0;
    QString BodyParams;
    // The site-wide head settings, handed in by claSitePages::ReadSiteHead: the favicon's file
    // (none when empty), the site-verification code and the analytics account.
    QString FavIconFile;
    QString SiteVerification;
    QString AnalyticsAccount;

    // The ids of this document's elements.
    claElementIds ElementIds;
    // How build errors name this document: its page as the page list shows it; "" names its file.
    QString Label;
    // File names of the old-browser PNG fix in the support folder.
    static inline const QString PngFixScriptName = QStringLiteral("internet_explorer_6_fix.js");
    static inline const QString PngFixPixelName = QStringLiteral("transparentpixel.gif");

private:
    // The build errors of the items' ids that the page refused.
    void ReportElementIds(claCreateWebsite& website);
    void ExportHead(claCreateWebsite& website);
    void ExportFavIcon(claCreateWebsite& website);
    void ExportStyleRules(claCreateWebsite& website);
    void ExportPngFix(claCreateWebsite& website);
    // The site-verification meta tag and the analytics snippet of a published site.
    void ExportSiteServices(claCreateWebsite& website);

    QString BodyText;
    QString HeaderCode;
};
