#include "files/claOpenedProject.h"

#include "model/claProject.h"
#include "pages/claPage.h"
#include "platform/BinaryStream.h"
#include "platform/CloseInBackground.h"
#include "platform/LoadError.h"
#include "services/claPerformThread.h"

#include <QFile>

#include <unistd.h>

claOpenedProject::claOpenedProject(const QFileDevice& file, const claProject::RecordStarts& starts,
                                   const claProject& project, bool design)
    : mFile(std::make_unique<QFile>())
    , mStarts(starts)
    , mOpened(FileStamp::Of(file))
    , mInformation(project.Information)
    , mPreview(project.PreviewPicture)
    , mOldFonts(project.OpenOldFontHack)
    , mDesign(design)
    , mWebsiteId(project.Bag().IntegerValue(claProject::WebsiteIdKey))
{
    // A handle of its own: the opener's closes when its job ends.
    mHandle = file.handle() < 0 ? -1 : ::dup(file.handle());
    if (mHandle >= 0)
        mFile->open(mHandle, QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
}

claOpenedProject::~claOpenedProject()
{
    mFile.reset();
    // Once a save put another file in its place, this is the old file's last close.
    CloseInBackground(mHandle);
}

void claOpenedProject::Read(claProject& project, BinaryStream& stream, bool design, claProject::RecordStarts* starts)
{
    project.Load(stream, starts);
    // The body carries no length: bytes behind its end mean a count was changed, and what the
    // count left unread (the media library, say) would be lost at the next save.
    if (!stream.AtEnd())
        throw LoadError(QStringLiteral("%1 bytes follow the end of the project.").arg(stream.BytesLeft()));
    if (design)
        ForgetAliases(project);
}

void claOpenedProject::ForgetAliases(claProject& project)
{
    // An alias names a file on the design author's machine, which a build would copy into the site.
    for (const auto* pages : {&project.Page, &project.TemplatePage}) {
        for (const auto& page : *pages) {
            page->Bag().SetValue(claPage::AliasKey, QString());
            claPerformThread::Yield();
        }
    }
}

std::shared_ptr<claProject> claOpenedProject::Make() const
{
    return MakeBy([this](claProject& project, BinaryStream& stream) {
        stream.SetPosition(mStarts.Body);
        Read(project, stream, mDesign);
        return true;
    });
}

std::shared_ptr<claProject> claOpenedProject::MakeHolding(claProject::RecordKind kind, int32_t id) const
{
    return MakeBy([this, kind, id](claProject& project, BinaryStream& stream) {
        if (!project.LoadRecord(stream, mStarts, kind, id))
            return false;
        if (mDesign)
            ForgetAliases(project);
        return true;
    });
}

std::shared_ptr<claProject> claOpenedProject::MakeBy(const std::function<bool(claProject&, BinaryStream&)>& read) const
{
    // A file another program wrote into since may read as a whole project, but not the opened one.
    if (!mFile->isOpen() || !mOpened || FileStamp::Of(*mFile) != mOpened)
        throw LoadError(QStringLiteral("The file was written since it was opened."));
    BinaryStream stream(mFile.get());
    auto project = std::make_shared<claProject>();
    project->Information = mInformation;
    project->PreviewPicture = mPreview;
    project->OpenOldFontHack = mOldFonts;
    if (!read(*project, stream))
        return nullptr;
    project->Bag().SetValue(claProject::WebsiteIdKey, mWebsiteId);
    project->OpenOldFontHack = false;
    return project;
}
