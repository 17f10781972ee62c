/*
 * Builds a project's website into a folder and returns the build's context, or null after
 * presenting the errors gathered on the way. ExportSite fixes the order: the style sheet's file is
 * made first, the pages then fill the global store with rules, and only after the last page is the
 * sheet written and, where asked, renamed. Pages go in batches: their items are prepared on
 * threads, the pages are exported one by one, and their files are written while the next batch is
 * made. The publish info file is written last.
 */
#include "build/claWebsiteExport.h"

#include "build/BuildWriteError.h"
#include "build/claCreateWebsite.h"
#include "build/claExportPreparation.h"
#include "build/claHtmlFile.h"
#include "build/claPageExport.h"
#include "build/claPublishDates.h"
#include "build/claSitePages.h"
#include "build/claStylesheetStore.h"
#include "build/claTextFile.h"
#include "media/claMedia.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "platform/NilObjectException.h"
#include "publish/claPavluneInfoFile.h"
#include "services/App.h"
#include "services/Multilingual.h"
#include "services/claPerformThread.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>
#include <algorithm>

namespace {

// Empty until SetErrorPresenter is called; a build with errors then still returns null but shows
// nothing.
claWebsiteExport::ErrorList& ErrorPresenter()
{
    static claWebsiteExport::ErrorList presenter;
    return presenter;
}

} // namespace

void claWebsiteExport::SetErrorPresenter(ErrorList presenter)
{
    ErrorPresenter() = std::move(presenter);
}

std::shared_ptr<claCreateWebsite> claWebsiteExport::Export(claProject& project, const QString& siteFolder,
                                                            bool preview, const QString& websiteName,
                                                            const PublishBuild& publish)
{
    auto website = std::make_shared<claCreateWebsite>(&project, siteFolder, preview);
    website->ScriptSecret = publish.ScriptSecret;
    website->Threads = Threads() > 0 ? Threads() : QThread::idealThreadCount();
    try {
        // A BuildWriteError that arrives here has cut ExportSite short, so its later steps have
        // not run. One thrown while a page is exported is caught in ExportPage instead, and the
        // build goes on with the next page.
        ExportSite(project, *website, websiteName, publish);
    } catch (const BuildWriteError& error) {
        website->AddError(Multilingual::GetString(QStringLiteral("BuildErrorFileWrite"), error.File, error.Reason));
    }
    if (website->Error.Count() > 0) {
        if (ErrorPresenter())
            ErrorPresenter()(website->Error);
        return nullptr;
    }
    return website;
}

void claWebsiteExport::ExportSite(claProject& project, claCreateWebsite& website, const QString& websiteName,
                                  const PublishBuild& publish)
{
    const QString sheet = publish.StyleSheetName.isEmpty() ? GlobalStyleSheetName() : publish.StyleSheetName;
    auto styleFile = std::make_shared<claTextFile>(website.GetSupportFolder() + QLatin1Char('/') + sheet);
    website.NoteWrittenFile(styleFile->OutputFile);
    website.GolbalStyleSheets = std::make_shared<claStylesheetStore>(styleFile);
    const claDynamicVariables& bag = project.Bag();
    if (bag.BooleanValue(claProject::HasFavIconKey))
        project.ExportFavIcon = Checked(project.Media).ExportMedia(website.GetProjectFolder(),
                                                                   bag.IntegerValue(claProject::FavIconIdKey));
    ExportPages(project, website);
    if (!App::Preferences().CodeFileStylesheetsInternal) {
        // Has to follow ExportPages, as pages add rules up to the last one. The close comes before
        // the rename, which compares the sheet's bytes on disk and moves the file.
        website.GolbalStyleSheets->ExportStyle();
        styleFile->Close();
        if (publish.RenameChangedStyleSheet)
            RenameChangedStyleSheet(website, publish);
    }
    // Stands after the rename, which rewrites pages and so renews their dates, and before the info
    // file, whose entries are dated.
    if (!publish.LastBuild.isEmpty())
        claPublishDates::TakeOver(website.GetProjectFolder(), publish.LastBuild);
    if (!website.Preview)
        WriteInfoFile(project, website, websiteName);
    // The entry in Error makes Export return null, so a website that needs the page URL gives no
    // publish build without one; a preview is let through.
    if (!website.Preview && website.RequiresPageUrl && bag.StringValue(claProject::PageUrlKey).isEmpty())
        website.Error.Append(Multilingual::GetString(QStringLiteral("ProjectErrorMissingPageUrl")));
}

QString claWebsiteExport::GlobalStyleSheetName()
{
    if (!App::Preferences().RenameStyleSheetsAtUpdates)
        return QStringLiteral("global_style.css");
    // The draw lies between 0 and 99999 and is padded with zeros to five digits: 42 gives
    // global_style_00042.css.
    return QStringLiteral("global_style_%1.css").arg(QRandomGenerator::global()->bounded(100000), 5, 10, QLatin1Char('0'));
}

void claWebsiteExport::SetThreads(int32_t threads)
{
    Threads() = threads;
}

// One count for the whole program. Export copies it into the build's context at the start, so a
// later change leaves a running build as it is.
int32_t& claWebsiteExport::Threads()
{
    static int32_t threads = 0;
    return threads;
}

void claWebsiteExport::ExportPages(claProject& project, claCreateWebsite& website)
{
    // The pictures a page generates are written with its file, on the build's writers.
    website.GeneratedFiles.KeepWrites(true);
    // Runs also when an exception leaves the loop. Being declared before writes, it runs after
    // writes is destroyed.
    const auto writeAtOnce = qScopeGuard([&website] { website.GeneratedFiles.KeepWrites(false); });
    claKeptPageWrites writes(website);
    // Page numbers start at 1 and last is included: 600 pages give the batches 1 to 256, 257 to
    // 512 and 513 to 600.
    for (int32_t first = 1; first <= project.Page.Count(); first += PagesPerBatch) {
        const int32_t last = std::min(project.Page.Count(), first + PagesPerBatch - 1);
        const QList<claExportPreparation*> items = PreparedItems(project, first, last);
        website.OnThreads(items.size(), [&](qsizetype k) {
            // What fails here fails again in the item's own export, which reports it.
            try {
                items[k]->PrepareExport(website);
            } catch (...) {
            }
        });
        QList<claKeptPageWrites::Page> pages;
        for (int32_t i = first; i <= last; ++i)
            ExportPage(project, i, website, pages);
        // The batch's page texts are made by now, so its items no longer need what they prepared.
        // Doing this for each batch keeps the whole site's prepared data from piling up.
        website.OnThreads(items.size(), [&](qsizetype k) { items[k]->FinishExport(); });
        writes.Begin(std::move(pages));
    }
    // Needed before ExportSite goes on: RenameChangedStyleSheet reads pages from disk, and a kept
    // page is there only once its write has run.
    writes.Finish();
}

QList<claExportPreparation*> claWebsiteExport::PreparedItems(claProject& project, int32_t first, int32_t last)
{
    // Only the items of a page's own areas: a template area's items stand on many pages.
    QList<claExportPreparation*> items;
    // An item of a shared area would be listed once for each page, and two threads could prepare
    // it at the same time. The list holds plain pointers, so the pages must keep their items until
    // FinishExport has run.
    for (int32_t i = first; i <= last; ++i) {
        for (const PageAreaPtr& area : project.Page(i)->Area) {
            for (const PageItemPtr& item : area->Item) {
                if (auto* prepared = dynamic_cast<claExportPreparation*>(item.get()))
                    items.append(prepared);
            }
        }
    }
    return items;
}

void claWebsiteExport::ExportPage(claProject& project, int32_t i, claCreateWebsite& website,
                                  QList<claKeptPageWrites::Page>& kept)
{
    claSitePages& pages = claSitePages::Of(website);
    claPerformThread::Yield();
    const std::shared_ptr<claPage>& page = project.Page(i);
    // A page whose file cannot be named has its build error already; the others go on.
    const QString output = pages.GetFileOfPage(page);
    if (output.isEmpty() || !pages.ClaimOutput(output, *page))
        return;
    const QString label = pages.PageLabel(*page);
    try {
        if (i > 1 && !page->Bag().StringValue(claPage::AliasKey).isEmpty()) {
            claPageExport::ExportAlias(*page, output, website);
        } else {
            const std::shared_ptr<claTextFile> file = ExportHtmlPage(project, page, output, label, website);
            // The lambda shares ownership of the text file, which therefore lives on after this
            // call until its write is done.
            kept.append({[file] { file->WriteKept(); }, label});
        }
    } catch (const BuildWriteError& error) {
        // The error makes the whole build fail in the end, but the remaining pages are still
        // exported, so their errors reach the same list.
        website.AddError(Multilingual::GetString(QStringLiteral("BuildErrorPageWrite"), label, error.File, error.Reason));
    }
    // Also what a page that failed generated before it failed.
    for (std::function<void()>& write : website.GeneratedFiles.TakeKeptWrites())
        kept.append({std::move(write), label});
}

std::shared_ptr<claTextFile> claWebsiteExport::ExportHtmlPage(claProject& project, const std::shared_ptr<claPage>& page,
                                                              const QString& output, const QString& label,
                                                              claCreateWebsite& website)
{
    claSitePages& pages = claSitePages::Of(website);
    // Anything else standing there is refused now, before anything is made for the page.
    const auto writing = pages.NothingButAFileAt(output) ? claTextFile::Writing::Kept : claTextFile::Writing::AtOnce;
    // With AtOnce the constructor creates the file, and its BuildWriteError becomes this page's
    // build error in ExportPage. The later WriteKept then finds no pieces and only closes the file
    // if it is still open.
    auto text = std::make_shared<claTextFile>(output, writing);
    claHtmlFile file(website.GolbalStyleSheets, text, page, &project);
    website.NoteWrittenFile(output);
    file.Label = label;
    claSitePages::ReadSiteHead(file);
    claPageExport::Export(*page, file, website);
    file.ExportFile(&website);
    return text;
}

void claWebsiteExport::RenameChangedStyleSheet(claCreateWebsite& website, const PublishBuild& publish)
{
    const claStylesheetStore& store = Checked(website.GolbalStyleSheets);
    const QString sheet = Checked(store.File).OutputFile;
    // Puts the sheet's path below the project folder behind LastBuild: with the folder /out,
    // /out/css/a.css is compared with LastBuild + /css/a.css. This needs OutputFile to begin with
    // the project folder, spelled the same way.
    if (claPublishDates::SameBytes(sheet, publish.LastBuild + sheet.mid(website.GetProjectFolder().size())))
        return;
    const QFileInfo written(sheet);
    QString name;
    // A draw can hit the present digits again, which would leave the changed sheet under its old
    // name.
    do
        name = GlobalStyleSheetName();
    while (name == written.fileName());
    const QString renamed = written.path() + QLatin1Char('/') + name;
    // QFile::rename does not overwrite: a file already standing under the new name makes it fail.
    if (!QFile::rename(sheet, renamed))
        throw BuildWriteError(renamed, QStringLiteral("The style sheet cannot be renamed."));
    // The link in the head is the first place a page names its style sheet.
    const QByteArray before = (written.fileName() + QLatin1Char('"')).toUtf8();
    // The closing quote belongs to the searched text, so a name followed by anything else is
    // passed over, while the path before it does not matter.
    const QByteArray after = (name + QLatin1Char('"')).toUtf8();
    for (const QString& page : store.LinkingPages()) {
        QFile file(page);
        if (!file.open(QIODevice::ReadOnly))
            throw BuildWriteError(page, file.errorString());
        QByteArray bytes = file.readAll();
        file.close();
        const qsizetype at = bytes.indexOf(before);
        // Only the first match is replaced, so the same text further down the page stays. A page
        // without a match is not written at all.
        if (at >= 0)
            claTextFile::WriteBytes(page, bytes.replace(at, before.size(), after));
    }
}

void claWebsiteExport::WriteInfoFile(claProject& project, claCreateWebsite& website, const QString& websiteName)
{
    auto info = std::make_shared<claPavluneInfoFile>();
    website.PavluneInfoFile = info;
    const QString folder = website.GetProjectFolder();
    website.FillPavluneInfoFile(folder, *info);
    info->WebsiteIdentifer = project.Bag().IntegerValue(claProject::WebsiteIdKey);
    info->WebsiteName = websiteName;
    const QString path = folder + QLatin1Char('/') + claPavluneInfoFile::FileName;
    // The info file lists itself, so its entry has to be complete before GetData makes the text.
    info->AddFile(path, claPavluneInfoFile::FileName);
    constexpr int32_t ownerOnly = 0700;
    // Octal 0700 is read, write and execute for the owner and nothing for others, the same rights
    // that are set on disk below; change both together.
    info->GetFileInfo(claPavluneInfoFile::FileName)->Permissions = ownerOnly;
    claTextFile::WriteBytes(path, info->GetData().toUtf8());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
