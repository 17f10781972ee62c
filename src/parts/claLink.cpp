/*
 * Turns one TAB-separated link record into the href value and the extra attributes of an anchor.
 * GetAdress reads the kind field, takes a page's or media file's address from the website being
 * built, and uses e-mail and custom targets as they stand. It leaves its side attributes in
 * Params, so GetParams is meaningful only after GetAdress has run for the same Link. Editing goes
 * through one callback shared by all links.
 */
#include "parts/claLink.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claSitePages.h"
#include "build/claTextFile.h"
#include "media/claMedia.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "platform/NilObjectException.h"
#include "platform/TextToInt32.h"

#include <QFileInfo>

namespace {

claLink::LinkEditor& Editor()
{
    // Built on first use, so SetEditor may run at any point of start-up.
    static claLink::LinkEditor editor;
    return editor;
}
const QChar Tab(9);
}

claLink::claLink(claProject* project)
    : Base(project)
{
}

void claLink::SetBase(claProject* project)
{
    Base = project;
}

QString claLink::GetParams() const
{
    return Params;
}

QString claLink::Field(const QVariant& record, int n)
{
    // Fields count from 1 and section from 0: in "0 TAB 1 TAB 12", field 3 is section 2, "12".
    return record.toString().section(Tab, n - 1, n - 1);
}

int32_t claLink::NumericField(const QVariant& record, int n)
{
    return TextToInt32(Field(record, n));
}

QString claLink::MakeRecord(int32_t kind, bool newWindow, const QString& target, int32_t element)
{
    QString cleanTarget = target;
    cleanTarget.remove(Tab).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    QStringList fields{QString::number(kind), newWindow ? QStringLiteral("1") : QStringLiteral("0"), cleanTarget};
    if (element >= 0)
        fields << QString::number(element);
    return fields.join(Tab);
}

QString claLink::GetAdress(claHtmlFile& file, claCreateWebsite& website)
{
    // Assigned, not appended, which drops the title of an earlier call; it must come before
    // MediaAddress, which appends to it.
    Params = NumericField(Link, 2) == 1 ? QStringLiteral(" target=\"_blank\"") : QString();
    QString address;
    // An empty record reads as kind 0 and takes the page branch with target 0; an unknown kind
    // leaves the address empty.
    switch (NumericField(Link, 1)) {
    case KindPage:
        address = PageAddress(file, website);
        break;
    case KindEmail:
        address = QStringLiteral("mailto:") + Field(Link, 3);
        break;
    case KindFile:
        address = MediaAddress(file, website);
        break;
    case KindCustom:
        address = Field(Link, 3);
        break;
    default:
        break;
    }
    // Every address goes into a double-quoted attribute; plain paths and addresses pass unchanged.
    return website.GetHtmlString(address);
}

QString claLink::PageAddress(claHtmlFile& file, claCreateWebsite& website) const
{
    claSitePages& pages = claSitePages::Of(website);
    const QString pageFile = pages.GetFileOfPage(pages.GetPage(Checked(Base), NumericField(Link, 3)));
    if (pageFile.isEmpty())
        return QString();
    // A record without a fourth field reads as 0 here, the page itself.
    switch (NumericField(Link, 4)) {
    case 0:
        return website.GetAddressToFile(Checked(file.File).OutputFile, pageFile);
    case 1: {
        const QString feed = claCreateWebsite::FeedFileOf(pageFile);
        // The feed gets a full address: the project's page URL, "/", then the feed's path seen
        // from the project folder.
        return Base->Bag().StringValue(claProject::PageUrlKey) + QLatin1Char('/')
               + website.GetAddressToFile(website.GetProjectFolder(), feed);
    }
    default:
        return QString();
    }
}

QString claLink::MediaAddress(claHtmlFile& file, claCreateWebsite& website)
{
    const int32_t id = NumericField(Link, 3);
    if (id <= 0)
        return QString();
    claMedia& media = Checked(Checked(Base).Media);
    const QString exported = media.ExportMedia(website.GetMediaFolder(), id);
    // The title is escaped here because GetAdress escapes only the returned address.
    Params += QStringLiteral(" title=\"") + website.GetHtmlString(media.GetComment(id)) + QLatin1Char('"');
    return website.GetAddressToFile(Checked(file.File).OutputFile, exported);
}

void claLink::UseMedia(Dictionary& used) const
{
    if (Field(Link, 1) == QLatin1String("2"))
        used.SetValue(NumericField(Link, 3), true);
}

bool claLink::Edit()
{
    // No editor and a cancelled dialog both give empty text, which leaves Link as it was.
    const QString record = Editor() ? Editor()(*this) : QString();
    if (record.isEmpty())
        return false;
    Link = record;
    return true;
}

void claLink::SetEditor(LinkEditor editor)
{
    Editor() = std::move(editor);
}
