#include "build/claCreateWebsite.h"

#include "model/claProject.h"
#include "pages/claPage.h"
#include "platform/NilObjectException.h"
#include "platform/SafeOutput.h"
#include "publish/claPavluneInfoFile.h"
#include "services/App.h"
#include "services/Multilingual.h"
#include "services/claPerformThread.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// Absolute, cleaned, and ending with "/" for a folder, so its last component is empty.
QStringList Components(const QString& item)
{
    QString path = QDir::cleanPath(QFileInfo(item).absoluteFilePath());
    if ((item.endsWith(QLatin1Char('/')) || QFileInfo(item).isDir()) && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path.split(QLatin1Char('/'));
}

}

claCreateWebsite::claCreateWebsite(claProject* project, const QString& siteFolder, bool preview)
    : Preview(preview)
    , Project(project)
{
    if (siteFolder.isEmpty())
        throw NilObjectException("no site folder");
    ProjectFolder = QDir::cleanPath(QFileInfo(siteFolder).absoluteFilePath());
    QDir().mkpath(ProjectFolder);
}

QString claCreateWebsite::GetProjectFolder()
{
    return ProjectFolder;
}

QString claCreateWebsite::GetSupportFolder()
{
    if (SupportFolder.isEmpty())
        SupportFolder = MakeFolder(ProjectFolder, App::Preferences().SupportFolderName, QStringLiteral("support"));
    return SupportFolder;
}

QString claCreateWebsite::GetMediaFolder()
{
    if (MediaFolder.isEmpty())
        MediaFolder = MakeFolder(ProjectFolder, App::Preferences().MediaFolderName, QStringLiteral("media"));
    return MediaFolder;
}

QString claCreateWebsite::GetSavedFolder()
{
    const QString saved = GetSupportFolder() + QStringLiteral("/saved");
    if (!QFileInfo(saved).isDir() && QDir().mkdir(saved)) {
        // 0755 here; the publish info file asks the server for what its scripts need.
        QFile::setPermissions(saved, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                  | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                  | QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
    SavedFolder = saved;
    return SavedFolder;
}

const QList<std::shared_ptr<claPage>>& claCreateWebsite::FeedPagesOf(const claProject& project, int32_t id)
{
    if (FeedPagesProject != &project) {
        FeedPages.clear();
        for (const std::shared_ptr<claPage>& page : project.Page) {
            const int32_t parent = page->Bag().IntegerValue(QStringLiteral("Parent"));
            FeedPages[parent].append(page);
            if (page->Id() != parent)
                FeedPages[page->Id()].append(page);
        }
        FeedPagesProject = &project;
    }
    static const QList<std::shared_ptr<claPage>> none;
    const auto found = FeedPages.constFind(id);
    return found == FeedPages.constEnd() ? none : *found;
}

int32_t claCreateWebsite::ObjectCounterIncrese()
{
    return ++ObjectCounter;
}

QString claCreateWebsite::GetPathToFile(const QString& from, const QString& to)
{
    if (from.isEmpty() || to.isEmpty())
        return QString();
    const QStringList a = Components(from);
    const QStringList b = Components(to);
    if (a.join(QLatin1Char('/')).compare(b.join(QLatin1Char('/')), Qt::CaseInsensitive) == 0)
        return QFileInfo(QDir::cleanPath(to)).fileName();
    int i = 0;
    while (i < a.size() && a[i].compare(i < b.size() ? b[i] : QString(), Qt::CaseInsensitive) == 0)
        ++i;
    QString result = QStringLiteral("../").repeated(qMax(0, static_cast<int>(a.size()) - 1 - i));
    for (int k = i; k < b.size(); ++k)
        result += b[k] + QLatin1Char('/');
    result.chop(1);
    return result;
}

QString claCreateWebsite::GetFileOfPage(const std::shared_ptr<claPage>& page)
{
    try {
        return FileOfPage(page);
    } catch (const std::exception&) {
        return QString();
    }
}

QString claCreateWebsite::FileOfPage(const std::shared_ptr<claPage>& page)
{
    if (!page || !page->Dyn)
        return QString();
    const QList<std::shared_ptr<claPage>> chain = PageChain(page);
    QString folder = ProjectFolder;
    // The topmost page (normally the start page) has no folder of its own.
    for (qsizetype i = chain.size() - 2; i >= 0; --i) {
        const claDynamicVariables& bag = *chain[i]->Dyn;
        if (!bag.BooleanValue(QStringLiteral("HasSubPages")))
            continue;
        const QString name = CheckedName(bag.StringValue(QStringLiteral("Name")));
        if (name.isEmpty() || !QDir(folder).mkpath(name))
            return QString();
        folder += QLatin1Char('/') + name;
    }
    const QString fileName = CheckedName(FileNameOfPage(*page->Dyn));
    if (fileName.isEmpty())
        return QString();
    const QString file = folder + QLatin1Char('/') + fileName;
    if (!SafeOutput::IsInsideFolder(ProjectFolder, file)) {
        AddError(Multilingual::GetString(QStringLiteral("BuildErrorOutsideSite"), file));
        return QString();
    }
    return file;
}

QString claCreateWebsite::FileNameOfPage(const claDynamicVariables& bag)
{
    const claPreferences& preferences = App::Preferences();
    const QString name = bag.StringValue(QStringLiteral("Name"));
    // The start page is always written as a page of its own, alias or not.
    if (!bag.StringValue(QStringLiteral("Alias")).isEmpty() && bag.IntegerValue(QStringLiteral("Parent")) != 0)
        return name;
    if (bag.BooleanValue(QStringLiteral("HasSubPages")))
        return preferences.CodeFileIndexName + QLatin1Char('.') + preferences.CodeFileSuffix;
    return name + QLatin1Char('.') + preferences.CodeFileSuffix;
}

void claCreateWebsite::FillPavluneInfoFile(const QString& folder, claPavluneInfoFile& info)
{
    // Only GetSavedFolder makes the saved folder, and it keeps the support folder it asked for.
    const QString saved = SavedFolder.isEmpty() ? QString() : QDir::cleanPath(SavedFolder);
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        claPerformThread::Yield();
        // A link could carry a file from outside the site onto the server.
        if (entry.isSymLink())
            continue;
        const QString name = entry.fileName();
        if (!SafeOutput::IsSafeName(name)) {
            AddError(Multilingual::GetString(QStringLiteral("BuildErrorUnsafeName"), name));
            continue;
        }
        const QString path = entry.absoluteFilePath();
        if (!entry.isHidden() && !name.startsWith(QLatin1Char('.'))) {
            const QString sitePath = GetPathToFile(ProjectFolder, path);
            info.AddFile(path, sitePath);
            if (entry.isDir() && QDir::cleanPath(path) == saved)
                info.GetFileInfo(sitePath)->Permissions = 0777;
        }
        if (entry.isDir())
            FillPavluneInfoFile(path, info);
    }
}

QString claCreateWebsite::GetHtmlString(const QString& text)
{
    return SafeOutput::HtmlText(text);
}

QString claCreateWebsite::GetPhpArgumentString(const QString& text)
{
    return SafeOutput::PhpDoubleQuoted(text);
}

QString claCreateWebsite::MakeFolder(const QString& parent, const QString& name, const QString& fallback)
{
    const QString checked = CheckedName(name);
    const QString folder = parent + QLatin1Char('/') + (checked.isEmpty() ? fallback : checked);
    QDir().mkpath(folder);
    return folder;
}

QList<std::shared_ptr<claPage>> claCreateWebsite::PageChain(const std::shared_ptr<claPage>& page) const
{
    // A damaged tree may lead back into itself: stop at the first repeat.
    QList<std::shared_ptr<claPage>> chain{page};
    QSet<const claPage*> visited{page.get()};
    while (Project) {
        const int32_t parentId = chain.last()->Dyn->IntegerValue(QStringLiteral("Parent"));
        if (parentId == 0)
            break;
        std::shared_ptr<claPage> parent = Project->GetPage(parentId);
        if (!parent || !parent->Dyn || visited.contains(parent.get()))
            break;
        visited.insert(parent.get());
        chain.append(parent);
    }
    return chain;
}

void claCreateWebsite::AddError(const QString& message)
{
    if (Error.IndexOf(message) == 0)
        Error.Append(message);
}

QString claCreateWebsite::CheckedName(const QString& name)
{
    if (SafeOutput::IsSafeName(name))
        return name;
    AddError(Multilingual::GetString(QStringLiteral("BuildErrorUnsafeName"), name));
    return QString();
}

QString claCreateWebsite::FeedFileOf(const QString& pageFile)
{
    const QFileInfo page(pageFile);
    return page.path() + QLatin1Char('/') + page.fileName().section(QLatin1Char('.'), 0, 0) + QStringLiteral(".xml");
}
