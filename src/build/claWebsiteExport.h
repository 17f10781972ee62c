#pragma once

#include "build/claKeptPageWrites.h"
#include "platform/OneBasedList.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class claCreateWebsite;
class claExportPreparation;
class claPage;
class claProject;
class claTextFile;

// The one entry of every build: the whole website of a project into a folder.
class claWebsiteExport
{
public:
    // Builds into siteFolder (made when missing; what it holds stays): the global style sheet,
    // the favicon, every page (the start page always as HTML, alias pages as copies of their
    // files), and, unless preview, the publish info file recording websiteName. Build errors
    // (a file that cannot be written among them) go to the error presenter at the end; the
    // result is then none, else the build's context.
    // What a publish build adds: the global style sheet's file name ("" draws one as
    // GlobalStyleSheetName does) and the last publish build, whose dates the built files and
    // folders that did not change take over (claPublishDates), and the website's ScriptSecret
    // ("" draws a new one), so its scripts do not change from one publish to the next. With
    // RenameChangedStyleSheet the style sheet keeps StyleSheetName only while its bytes equal
    // those of the last build's; else it gets new digits, and the pages link it by them.
    struct PublishBuild
    {
        QString StyleSheetName;
        QString LastBuild;
        QString ScriptSecret;
        bool RenameChangedStyleSheet;
    };
    static std::shared_ptr<claCreateWebsite> Export(claProject& project, const QString& siteFolder, bool preview,
                                                    const QString& websiteName, const PublishBuild& publish = {});

    // Shows a build's error list to the user; the user interface sets the build-error window.
    using ErrorList = std::function<void(const OneBasedList<QString>& errors)>;
    static void SetErrorPresenter(ErrorList presenter);

    // "global_style.css", or with the preference RenameStyleSheetsAtUpdates
    // "global_style_" + five random digits + ".css".
    static QString GlobalStyleSheetName();

    // The threads a build uses: the pages' items do the work that numbers nothing, the pages'
    // files are created and written while the next pages are made, and the publish info file's
    // entries are dated, on that many threads, while everything that numbers, names or makes a
    // page's text stays on the calling thread in page order, so the output is the same whatever
    // the count. 1 builds on the calling thread alone; 0 (the default) uses every core.
    static void SetThreads(int32_t threads);

private:
    // Pages whose items are prepared together before they are exported one by one.
    static constexpr int32_t PagesPerBatch = 256;
    // Everything Export writes; a failed write of a file of no page throws BuildWriteError.
    static void ExportSite(claProject& project, claCreateWebsite& website, const QString& websiteName,
                           const PublishBuild& publish);
    static void ExportPages(claProject& project, claCreateWebsite& website);
    static int32_t& Threads();
    // The items of pages first to last that the build prepares on its threads before their
    // pages are written, and lets go of afterwards.
    static QList<claExportPreparation*> PreparedItems(claProject& project, int32_t first, int32_t last);
    // Page number i of the project: its alias copy, or its HTML page, whose file it adds to kept.
    static void ExportPage(claProject& project, int32_t i, claCreateWebsite& website,
                           QList<claKeptPageWrites::Page>& kept);
    // The page's file, given its text but not yet written; label names the page in build errors.
    static std::shared_ptr<claTextFile> ExportHtmlPage(claProject& project, const std::shared_ptr<claPage>& page,
                                                       const QString& output, const QString& label,
                                                       claCreateWebsite& website);
    // Gives the written global style sheet new digits when it differs from the last build's, and
    // links every page to it anew; the store's File keeps the old name.
    static void RenameChangedStyleSheet(claCreateWebsite& website, const PublishBuild& publish);
    static void WriteInfoFile(claProject& project, claCreateWebsite& website, const QString& websiteName);
};
