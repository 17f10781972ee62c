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
#include "services/MessageDialog.h"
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

// Another program wrote the file since the window read it: replace it (Alternate), save under
// another name (Action, the default, which keeps that file) or cancel.
MessageDialog::Button AskReplaceChangedFile(const QString& path)
{
    const auto text = [](const char* key, const QString& name = QString()) {
        return Multilingual::GetString(QLatin1String(key), name);
    };
    MessageDialog dialog;
    dialog.IconKind = MessageDialog::Kind::Question;
    dialog.Message = text("DocumentChangedOnDiskMessage", QFileInfo(path).fileName());
    dialog.Explanation = text("DocumentChangedOnDiskExplanation");
    dialog.ActionCaption = text("ButtonSaveAs");
    dialog.CancelButtonVisible = true;
    dialog.CancelCaption = text("ButtonCancel");
    dialog.AlternateButtonVisible = true;
    dialog.AlternateCaption = text("ButtonReplace");
    return dialog.ShowModal();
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
    if (IsChangedOnDisk(target)) {
        switch (AskReplaceChangedFile(target)) {
        case MessageDialog::Button::Action:
            return Save(file, copy, name, type, true);
        case MessageDialog::Button::Cancel:
            return false;
        case MessageDialog::Button::Alternate:
            break;
        }
    }
    if (!WriteFile(target, copy))
        return false;
    file = target;
    if (!copy) {
        // Taken once the new file is in place, so that its own time is the one kept.
        FileOnDisk = FileStamp::Of(target);
        App::AddToOpenRecentMenu(target);
        SuggestionName = SuggestionFor(target);
        SaveChanged = false;
        SetModifiedMark(false);
        SetTitle();
    }
    return true;
}

bool DocumentWindowBase::IsChangedOnDisk(const QString& target) const
{
    if (File.isEmpty())
        return false;
    const bool documentFile =
        QFileInfo(target).absoluteFilePath() == QFileInfo(File).absoluteFilePath() || IsSameFile(target, File);
    const std::optional<FileStamp> now = FileStamp::Of(target);
    return documentFile && now && now != FileOnDisk;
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
