#include "files/DocumentWindowBase.h"

#include "services/App.h"
#include "services/FileType.h"
#include "services/MainTypes.h"
#include "files/claDocumentHeader.h"
#include "model/claProject.h"
#include "platform/BackgroundSaveCommit.h"
#include "platform/BinaryStream.h"
#include "platform/SaveFileCommit.h"
#include "platform/NilObjectException.h"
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

// A window finishes its save when it closes; finishing here only keeps a save from being lost.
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
    FinishBackgroundSave();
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
    if (!copy)
        MarkSaved(target);
    return true;
}

void DocumentWindowBase::MarkSaved(const QString& file)
{
    App::AddToOpenRecentMenu(file);
    SuggestionName = SuggestionFor(file);
    SaveChanged = false;
    SetModifiedMark(false);
    SetTitle();
}

void DocumentWindowBase::SaveInBackground(const QString& name, const FileType& type)
{
    if (File.isEmpty()) {
        Save(File, false, name, type, false);
        return;
    }
    FinishBackgroundSave();
    mBackgroundSave = StartProjectSave(Checked(Project), File, [this] {
        // Runs from the event loop, which no exception may reach.
        try {
            FinishBackgroundSave();
        } catch (...) {
            App::ReportException(std::current_exception());
        }
    });
    if (mBackgroundSave->FailedAtOnce())
        FinishBackgroundSave();
    else
        MarkSaved(File);
}

bool DocumentWindowBase::FinishBackgroundSave()
{
    const std::shared_ptr<BackgroundSaveCommit> commit = std::move(mBackgroundSave);
    if (!commit)
        return true;
    const QString reason = commit->Finish();
    if (reason.isEmpty())
        return true;
    SetSaveChanged();
    ReportSaveFailure(commit->Path(), reason);
    return false;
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
    const QString reason = WriteProjectBytes(project, out);
    return reason.isEmpty() ? CommitSaveFile(out) : reason;
}

std::shared_ptr<BackgroundSaveCommit> DocumentWindowBase::StartProjectSave(claProject& project, const QString& path,
                                                                           std::function<void()> ended)
{
    auto out = std::make_unique<WriteBehindSaveFile>(path);
    const QString reason = WriteProjectBytes(project, *out);
    if (!reason.isEmpty())
        return BackgroundSaveCommit::Failed(path, reason);
    return BackgroundSaveCommit::Start(std::move(out), std::move(ended));
}

QString DocumentWindowBase::WriteProjectBytes(claProject& project, QSaveFile& out)
{
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    try {
        BinaryStream stream(&out);
        claDocumentHeader::Write(stream);
        project.Save(stream);
        return QString();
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
