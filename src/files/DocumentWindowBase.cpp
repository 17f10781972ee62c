#include "files/DocumentWindowBase.h"

#include "services/App.h"
#include "services/FileType.h"
#include "services/MainTypes.h"
#include "files/claDocumentHeader.h"
#include "media/claMedia.h"
#include "model/claProject.h"
#include "platform/BinaryStream.h"
#include "platform/FreeFileName.h"
#include "platform/NilObjectException.h"
#include "platform/SaveFileCommit.h"
#include "platform/WriteBehindSaveFile.h"
#include "services/MessageDialog.h"
#include "services/Multilingual.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace {

DocumentWindowBase::Factory& RegisteredFactory()
{
    static DocumentWindowBase::Factory factory;
    return factory;
}

std::function<void(const QString&)>& BeforeReplace()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

QString Text(const char* key, const QString& placeholder1 = QString(), const QString& placeholder2 = QString())
{
    return Multilingual::GetString(QLatin1String(key), placeholder1, placeholder2);
}

QString ProposedName(const QString& name, const FileType& type)
{
    const QStringList extensions = type.ExtensionList();
    return extensions.isEmpty() ? name : name + QLatin1Char('.') + extensions.first();
}

// The first "name n.ext" that nothing beside path has yet.
QString FreePathBeside(const QString& path)
{
    const QFileInfo file(path);
    const QString extension = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    return QDir(file.absolutePath()).filePath(FreeFileName(file.absolutePath(), file.completeBaseName(), extension));
}

void ReportSaveFailure(const QString& path, const QString& reason)
{
    App::Error(Text("DocumentSaveError", QFileInfo(path).fileName(), reason));
}

// Replacing a link writes into the file it leads to: the question names that file.
QString ReplaceExplanation(const QString& path)
{
    const QString explanation = Text("DocumentChangedOnDiskExplanation");
    const QFileInfo file(path);
    if (!file.isSymLink())
        return explanation;
    return Text("DocumentChangedOnDiskLink", file.fileName(), file.canonicalFilePath()) + QLatin1Char(' ') + explanation;
}

// Another program wrote the file that path names: replace it (Alternate), save under another
// name (Action, the default, which keeps that file) or cancel. message says when it wrote it.
MessageDialog::Button AskReplaceChangedFile(const QString& path, const char* message)
{
    MessageDialog dialog;
    dialog.IconKind = MessageDialog::Kind::Question;
    dialog.Message = Text(message, QFileInfo(path).fileName());
    dialog.Explanation = ReplaceExplanation(path);
    dialog.ActionCaption = Text("ButtonSaveAs");
    dialog.CancelButtonVisible = true;
    dialog.CancelCaption = Text("ButtonCancel");
    dialog.AlternateButtonVisible = true;
    dialog.AlternateCaption = Text("ButtonReplace");
    return dialog.ShowModal();
}

// Writes the document file into out, opened here, and makes it durable; the answer is why it
// failed, "" when the new file is ready to take the old one's place.
QString WriteDurably(claProject& project, WriteBehindSaveFile& out)
{
    if (Checked(project.Media).ReadsFromFiles())
        out.OldFileStillRead();
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    try {
        BinaryStream stream(&out);
        claDocumentHeader::Write(stream);
        project.Save(stream);
        return SyncSaveFile(out);
    } catch (const std::exception& error) {
        out.CancelWriting();
        return QString::fromUtf8(error.what());
    }
}

} // namespace

DocumentWindowBase::~DocumentWindowBase() = default;

QString DocumentWindowBase::SuggestionFor(const QString& file)
{
    return QFileInfo(file).fileName().section(QLatin1Char('.'), 0, 0);
}

QString DocumentWindowBase::DocumentName() const
{
    return File.isEmpty() ? SuggestionName : QFileInfo(File).fileName();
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
    QString proposed = ProposedName(name, type);
    // Set while the user chose to replace what another program wrote.
    bool replace = false;
    for (;;) {
        if (target.isEmpty() || ask)
            target = ChooseFile(proposed);
        if (target.isEmpty())
            return false;
        const char* question = "DocumentChangedOnDiskMessage";
        if (replace || !IsChangedOnDisk(target)) {
            const WriteResult result = WriteFile(target, copy);
            if (result == WriteResult::Failed)
                return false;
            if (result == WriteResult::Written)
                break;
            question = "DocumentChangedWhileSavingMessage";
        }
        const MessageDialog::Button answer = AskReplaceChangedFile(target, question);
        if (answer == MessageDialog::Button::Cancel)
            return false;
        replace = answer == MessageDialog::Button::Alternate;
        ask = !replace;
        proposed = FreePathBeside(target);
    }
    file = target;
    if (!copy)
        TakeSavedFile(target);
    return true;
}

QString DocumentWindowBase::ChooseFile(const QString& proposed)
{
    // The dialog filters project files also when a design is saved.
    const QString chosen = AskSaveFile(proposed, MainTypes::Project());
    if (chosen.isEmpty())
        return chosen;
    if (const DocumentWindowBase* other = App::WindowShowing(chosen, this)) {
        App::Error(Text("DocumentOpenInOtherWindow", QFileInfo(chosen).fileName(), other->DocumentName()));
        return QString();
    }
    return chosen;
}

void DocumentWindowBase::TakeSavedFile(const QString& path)
{
    // Taken once the new file is in place, so that its own time is the one kept.
    FileOnDisk = FileStamp::Of(path);
    App::AddToOpenRecentMenu(path);
    SuggestionName = SuggestionFor(path);
    SaveChanged = false;
    SetModifiedMark(false);
    SetTitle();
}

bool DocumentWindowBase::IsChangedOnDisk(const QString& target) const
{
    return !File.isEmpty() && NameOneFile(target, File) && FileStamp::ChangedSince(target, FileOnDisk);
}

DocumentWindowBase::WriteResult DocumentWindowBase::WriteFile(const QString& path, bool copy)
{
    claProject& project = Checked(Project);
    // Alias pages store their files relative to the file being written; a copy leaves the
    // project where it was.
    const QString previousPath = project.FilePath;
    project.FilePath = path;
    const WriteResult result = WriteOverStanding(project, path, !copy);
    if (copy || result != WriteResult::Written)
        project.FilePath = previousPath;
    return result;
}

DocumentWindowBase::WriteResult DocumentWindowBase::WriteOverStanding(claProject& project, const QString& path,
                                                                      bool keepMediaThere)
{
    const std::optional<FileStamp> standing = FileStamp::Of(path);
    WriteBehindSaveFile out(path);
    QString failure = WriteDurably(project, out);
    if (failure.isEmpty()) {
        if (BeforeReplace())
            BeforeReplace()(path);
        // As late as can be: writing a large project takes a while.
        if (FileStamp::ChangedSince(path, standing)) {
            out.CancelWriting();
            return WriteResult::OtherFileKept;
        }
        const std::optional<FileStamp> written = FileStamp::Of(out);
        failure = ReplaceWithSaveFile(out);
        if (failure.isEmpty() && keepMediaThere)
            Checked(project.Media).KeepInSavedFile(path, written);
    }
    if (failure.isEmpty())
        return WriteResult::Written;
    ReportSaveFailure(path, failure);
    return WriteResult::Failed;
}

QString DocumentWindowBase::WriteProjectFile(claProject& project, const QString& path)
{
    WriteBehindSaveFile out(path);
    const QString failure = WriteDurably(project, out);
    return failure.isEmpty() ? ReplaceWithSaveFile(out) : failure;
}

void DocumentWindowBase::SetBeforeReplace(std::function<void(const QString&)> hook)
{
    BeforeReplace() = std::move(hook);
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
