#include "files/claOpenedProject.h"

#include "model/claProject.h"
#include "pages/claPage.h"
#include "platform/BinaryStream.h"
#include "platform/LoadError.h"
#include "services/claPerformThread.h"

#include <QBuffer>

claOpenedProject::claOpenedProject(QByteArray body, const claProject& project, bool design)
    : mBody(std::move(body))
    , mInformation(project.Information)
    , mPreview(project.PreviewPicture)
    , mOldFonts(project.OpenOldFontHack)
    , mDesign(design)
    , mWebsiteId(project.Bag().IntegerValue(claProject::WebsiteIdKey))
{
}

void claOpenedProject::Read(claProject& project, const QByteArray& body, bool design)
{
    // Read only, so the stream reads ahead in blocks rather than asking the buffer for every field.
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    BinaryStream stream(&buffer);
    project.Load(stream);
    // The body carries no length: bytes behind its end mean a count was changed, and what the
    // count left unread (the media library, say) would be lost at the next save.
    if (!stream.AtEnd())
        throw LoadError(QStringLiteral("%1 bytes follow the end of the project.").arg(stream.BytesLeft()));
    if (!design)
        return;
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
    auto project = std::make_shared<claProject>();
    project->Information = mInformation;
    project->PreviewPicture = mPreview;
    project->OpenOldFontHack = mOldFonts;
    Read(*project, mBody, mDesign);
    project->Bag().SetValue(claProject::WebsiteIdKey, mWebsiteId);
    project->OpenOldFontHack = false;
    return project;
}
