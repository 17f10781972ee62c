#include "files/DocumentWindowBase.h"

#include "services/App.h"
#include "services/FileType.h"
#include "services/MainTypes.h"
#include "files/claDocumentHeader.h"
#include "model/claProject.h"
#include "platform/BinaryStream.h"
#include "platform/NilObjectException.h"
#include "platform/SaveFileCommit.h"
#include "platform/WriteBehindSaveFile.h"
#include "services/Multilingual.h"

#include <QFileInfo>
#include <stdexcept>

namespace {

DocumentWindowBase::Factory& RegisteredFactory()
{
    static DocumentWindowBase::Factory factory;
    return factory;
}

QString ProposedName(const QString& name, const FileType& type)
{
    const QStringList extensions = type.ExtensionList();
    return extensions.isEmpty() ? name : name + QLatin1Char('.') + extensions.first();
}

void ReportSaveFailure(const QString& path, const QString& reason)
{
    App::Error(Multilingual::GetString(QStringLiteral("DocumentSaveError"), QFileInfo(path).fileName(), reason));
}

} // namespace

DocumentWindowBase::~DocumentWindowBase() = default;

QString DocumentWindowBase::SuggestionFor(const QString& file)
{
    return QFileInfo(file).fileName().section(QLatin1Char('.'), 0, 0);
}

void DocumentWindowBase::SetSaveChanged()
{
    SaveChanged = true;
    BlankWindow = false;
    SetModifiedMark(true);
}

bool DocumentWindowBase::Save(QString& file, bool copy, const QString& name, const FileType& type, bool ask)
{
    QString target = file;
    if (target.isEmpty() || ask) {
        // The dialog filters project files also when a design is saved.
        target = AskSaveFile(ProposedName(name, type), MainTypes::Project());
        if (target.isEmpty())
            return false;
    }
    if (!WriteFile(target, copy))
        return false;
    file = target;
    if (!copy) {
        App::AddToOpenRecentMenu(target);
        SuggestionName = SuggestionFor(target);
        SaveChanged = false;
        SetModifiedMark(false);
        SetTitle();
    }
    return true;
}

bool DocumentWindowBase::WriteFile(const QString& path, bool copy)
{
    claProject& project = Checked(Project);
    // Alias pages store their files relative to the file being written; a copy leaves the
    // project where it was.
    const QString previousPath = project.FilePath;
    project.FilePath = path;
    const QString reason = WriteProjectFile(project, path);
    const bool written = reason.isEmpty();
    if (copy || !written)
        project.FilePath = previousPath;
    if (!written)
        ReportSaveFailure(path, reason);
    return written;
}

QString DocumentWindowBase::WriteProjectFile(claProject& project, const QString& path)
{
    WriteBehindSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    try {
        BinaryStream stream(&out);
        claDocumentHeader::Write(stream);
        project.Save(stream);
        return CommitSaveFile(out);
    } catch (const std::exception& error) {
        out.cancelWriting();
        return QString::fromUtf8(error.what());
    }
}

DocumentWindowBase& DocumentWindowBase::New()
{
    const Factory& factory = RegisteredFactory();
    if (!factory)
        throw NilObjectException("no document window kind is registered");
    return Checked(factory());
}

void DocumentWindowBase::SetFactory(Factory factory)
{
    RegisteredFactory() = std::move(factory);
}
