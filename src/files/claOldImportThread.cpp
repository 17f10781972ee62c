/*
 * Reads an old document from its stream into the project, strictly in file order: the project's
 * own record, the media files, the template page, then the ordinary pages with their items and
 * guides. Media come first because they fill the map from old file names to new ids that the
 * pages' settings and items look up. Page ids are checked and page names repaired once all pages
 * are in, since both compare pages with each other. Damaged data ends the import with a LoadError.
 */
#include "files/claOldImportThread.h"

#include "files/DocumentWindowBase.h"
#include "media/claMedia.h"
#include "model/claBackground.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "parts/claMetaTags.h"
#include "platform/BinaryStream.h"
#include "platform/LoadError.h"
#include "platform/NilObjectException.h"
#include "services/App.h"
#include "services/Multilingual.h"

#include <QDateTime>
#include <QSet>

namespace {

// Keys of the old project and page records.
const QString OldIdKey = QStringLiteral("Id");
const QString OldParentIdKey = QStringLiteral("ParentId");
const QString OldFolderKey = QStringLiteral("Folder");
const QString OldDocumentTitleKey = QStringLiteral("DocumentTitle");
const QString OldHasShortTitleKey = QStringLiteral("HasDocumentShortTitle");
const QString OldShortTitleKey = QStringLiteral("DocumentShortTitle");
const QString OldStandardPageKey = QStringLiteral("StandardPage");
const QString OldPositionKey = QStringLiteral("Position");
const QString OldBackgroundPrefix = QStringLiteral("Object");
const QString OldMetaTagNameKey = QStringLiteral("MetaTagName");
const QString OldMetaTagContentKey = QStringLiteral("MetaTagContent");
const QString OldMetaTagHttpKey = QStringLiteral("MetaTagHttp");

// Old page padding key to today's page margin key.
const std::pair<QString, QString> Margins[] = {
    {claEditorPart::MarginLeftKey, QStringLiteral("PageBorderPaddingLeft")},
    {claEditorPart::MarginRightKey, QStringLiteral("PageBorderPaddingRight")},
    {claEditorPart::MarginTopKey, QStringLiteral("PageBorderPaddingTop")},
    {claEditorPart::MarginBottomKey, QStringLiteral("PageBorderPaddingBottom")},
};

// Kept for the template page: CheckPageIds refuses an ordinary page that would get this id, which
// is one with the old id 1000.
constexpr int32_t TemplatePageId = 999;
// In the old numbering the start page is 2.
constexpr int32_t StartPageId = 1;
// The old page record's height is not copied, so an imported area begins with this one.
constexpr int32_t AreaHeight = 100;

// The smallest records of the old format, by which counts are checked against the bytes left.
constexpr int64_t SmallestVariablesRecord = 4;
// The length bytes of two empty strings and the 4 bytes of the data's length, as Media reads them.
constexpr int64_t SmallestMediaRecord = 1 + 1 + 4;
// A position and a one-byte flag, as AlignmentGuide reads them.
constexpr int64_t SmallestGuide = 4 + 1;
// The page's own record, the item count and the guide count, which makes 12 bytes. The template
// page has no more than this at least, as no name precedes it.
constexpr int64_t SmallestPageBody = SmallestVariablesRecord + 4 + 4;
constexpr int64_t SmallestPage = 1 + SmallestPageBody;

QString Text(const char* key, const QString& placeholder1 = QString())
{
    return Multilingual::GetString(QLatin1String(key), placeholder1);
}

// A count that is negative, or larger than the records of at least smallest bytes left can hold, is damage.
int32_t ReadCount(BinaryStream& stream, int64_t smallest, int64_t reserved, const char* what)
{
    // Checked before the caller's loop so that a damaged count cannot start a huge one. The bytes
    // reserved are those that must still follow these records. With 30 bytes left, 12 reserved and
    // records of at least 13, (30 - 12) / 13 allows one record and a count of 2 is refused.
    // Dividing avoids a product that could overflow.
    const int32_t count = stream.ReadInt32();
    if (count < 0 || count > (stream.BytesLeft() - reserved) / smallest)
        throw LoadError(QStringLiteral("The old document claims %1 %2 but the data is too short.")
                            .arg(count)
                            .arg(QLatin1String(what)));
    return count;
}

// An old id (of a page or its parent) made today's, one less; the old format counts from 1.
int32_t OneLess(const claDynamicVariables& old, const QString& key)
{
    // Widened first, so that the smallest int32 can be lowered without overflow. An old 1 gives 0,
    // which is accepted here as a parent but refused later by CheckPageIds as a page's id.
    const int64_t id = static_cast<int64_t>(old.IntegerValue(key)) - 1;
    if (id < 0)
        throw LoadError(QStringLiteral("The old document holds the impossible %1 %2.").arg(key).arg(id + 1));
    return static_cast<int32_t>(id);
}

QString BeforeFirstPoint(const QString& name)
{
    // "about.us.html" gives "about", and a name without a point stays whole. The suffix that
    // applies today is added when the name is checked.
    return name.section(QLatin1Char('.'), 0, 0);
}

}

claOldImportThread::claOldImportThread(std::unique_ptr<QIODevice> file, DocumentWindowBase& window,
                                       const QString& caption)
    : claDocumentLoadJob(std::move(file), window, caption)
{
    // Lets a setting that names no file resolve to 0, meaning no media.
    MediaName.SetValue(QString(), 0);
}

claOldImportThread::~claOldImportThread() = default;

int32_t claOldImportThread::MediaId(const QString& oldName) const
{
    // A name that was never read gives 0 as well, so a missing file does not stop the import.
    return MediaName.Lookup(oldName, 0).toInt();
}

void claOldImportThread::Load(DocumentWindowBase& window)
{
    claProject& project = Checked(window.Project);
    BinaryStream& stream = *Stream;
    claDynamicVariables old;
    old.Load(stream);
    ImportMetaTags(project.Bag(), QString(), old, QString());
    project.Bag().SetSave(claProject::LockAlignmentGuidesKey, old, claProject::LockAlignmentGuidesKey);

    // Has to precede the pages: their items turn file names into ids while being read and are not
    // visited again.
    const int32_t media = ReadCount(stream, SmallestMediaRecord, 0, "media files");
    for (int32_t i = 0; i < media; ++i) {
        Media(stream, Checked(project.Media));
        claPerformThread::Yield();
    }
    // The template page's body follows the count.
    const int32_t pages = ReadCount(stream, SmallestPage, SmallestPageBody, "pages");
    // Comes before the others because a page flagged for the template refers to the project's
    // first template page and area.
    Page(stream, project, true);
    for (int32_t i = 0; i < pages; ++i) {
        Page(stream, project, false);
        claPerformThread::Yield();
    }
    // A count made smaller would drop what follows unseen.
    if (!stream.AtEnd())
        throw LoadError(QStringLiteral("%1 bytes follow the last page of the old document.").arg(stream.BytesLeft()));
    // Done before the names, as the name check is given a page's id and relies on it standing for
    // one page.
    CheckPageIds(project);
    RepairPageNames(project);

    // Must come before the path is cleared, because the suggestion is made from it.
    window.SuggestionName = Text("OldImportSuggestionName", DocumentWindowBase::SuggestionFor(window.File));
    // Untitled, so that a save never writes over the old file.
    window.File.clear();
    project.FilePath.clear();
}

void claOldImportThread::Page(BinaryStream& stream, claProject& project, bool isTemplate)
{
    // The template page's body starts at once, so reading a name there would shift everything
    // after it.
    const QString name = isTemplate ? QString() : BeforeFirstPoint(stream.ReadPString());
    claDynamicVariables old;
    old.Load(stream);

    // Needed to construct both objects. The page's id is replaced below by the converted one or by
    // 999, while the area keeps this one.
    const int32_t id = project.GetId();
    auto page = std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), id, 0, QString());
    auto area = std::make_shared<claPageArea>(&project, std::make_shared<claDynamicVariables>(), id,
                                              isTemplate ? Text("OldImportTemplateAreaName") : QString());
    claDynamicVariables& bag = page->Bag();
    claDynamicVariables& areaBag = area->Bag();
    bag.SetValue(claEditorPart::NameKey, isTemplate ? Text("OldImportTemplatePageName") : name);
    areaBag.SetValue(claBackground::HasBackgroundColorKey, false);
    areaBag.SetValue(claEditorPart::HeightKey, AreaHeight);

    // Comes before ConvertIdentity, which sets this to true for the start page whatever the old
    // record says.
    bag.SetSave(claPage::HasSubPagesKey, old, OldFolderKey);
    if (isTemplate)
        RequireTemplateIds(old);
    else
        ConvertIdentity(bag, old);
    bag.SetSave(claPage::TitleKey, old, OldDocumentTitleKey);
    bag.SetSave(claPage::HasMenuTitleKey, old, OldHasShortTitleKey);
    bag.SetSave(claPage::MenuTitleKey, old, OldShortTitleKey);
    // A template page flagged so has no template page before it to refer to.
    if (!isTemplate && claDynamicVariables::ToBoolean(old.Lookup(OldStandardPageKey, false))) {
        bag.SetValue(claPage::TemplatePageKey, Checked(project.TemplatePage(1)).Id());
        areaBag.SetValue(claPageArea::TemplateAreaKey, Checked(project.TemplateArea(1)).Id());
    }
    bag.SetSave(claEditorPart::WidthKey, old, claEditorPart::WidthKey);
    areaBag.SetSave(claEditorPart::WidthKey, old, claEditorPart::WidthKey);
    bag.SetSave(claPage::AlignmentKey, old, OldPositionKey);
    // No overall switch is consulted for a page, so the background counts as enabled and its
    // colour follows "ObjectBackgroundColorEnabled".
    ImportBackground(bag, QString(), old, OldBackgroundPrefix, true);
    for (const auto& [margin, padding] : Margins)
        bag.SetSave(margin, old, padding);
    ImportMetaTags(bag, QString(), old, QString());

    // The 4 bytes reserved are the guide count behind the items.
    const int32_t items = ReadCount(stream, SmallestVariablesRecord, 4, "page items");
    // Each item yields as it is read.
    for (int32_t i = 0; i < items; ++i)
        PageItem(stream, *area);
    const int32_t guides = ReadCount(stream, SmallestGuide, 0, "alignment guides");
    for (int32_t i = 0; i < guides; ++i) {
        AlignmentGuide(stream, *area);
        claPerformThread::Yield();
    }

    // The template page and its area go into lists of their own, whereas an ordinary page owns its
    // area. The id check and name repair walk the ordinary pages, so they pass the template page
    // by.
    if (isTemplate) {
        bag.SetValue(claPage::ParentKey, 0);
        bag.SetValue(claEditorPart::IdKey, TemplatePageId);
        project.TemplatePage.Append(page);
        project.TemplateArea.Append(area);
    } else {
        page->Area.Append(area);
        project.Page.Append(page);
    }
}

void claOldImportThread::RequireTemplateIds(const claDynamicVariables& old)
{
    // Read only for their presence: the template page always becomes 999 under no parent.
    if (old.IntegerValue(OldIdKey) != StartPageId + 1)
        old.IntegerValue(OldParentIdKey);
}

// An old page 7 under parent 2 becomes page 6 under parent 1. Old page 2 becomes the start page,
// which loses its name, may have sub pages and stands under parent 0.
void claOldImportThread::ConvertIdentity(claDynamicVariables& bag, const claDynamicVariables& old)
{
    const int32_t id = OneLess(old, OldIdKey);
    bag.SetValue(claEditorPart::IdKey, id);
    if (id == StartPageId) {
        bag.SetValue(claEditorPart::NameKey, QString());
        bag.SetValue(claPage::HasSubPagesKey, true);
    }
    // The start page's old parent is not read, so it may be missing or out of range.
    bag.SetValue(claPage::ParentKey, id == StartPageId ? 0 : OneLess(old, OldParentIdKey));
}

void claOldImportThread::Media(BinaryStream& stream, claMedia& media)
{
    // Ids follow the order of the files in the document.
    ++MediaCount;
    const QString name = stream.ReadPString();
    // The second string is not used but must be read to reach the data's length.
    stream.ReadPString();
    const QByteArray bytes = stream.ReadBytes(stream.ReadInt32());
    // The library gives the entry a name today's rules accept; references keep the old name.
    media.AddReadEntry(MediaCount, bytes, name, QString(), QDateTime::currentDateTime());
    // When two files share an old name, references find the later one.
    MediaName.SetValue(name, MediaCount);
}

void claOldImportThread::AlignmentGuide(BinaryStream& stream, claPageArea& area)
{
    const int32_t position = stream.ReadInt32();
    const bool vertical = stream.ReadBoolean();
    area.AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(position, vertical ? 1 : 0));
}

// Names, contents and flags are three parallel lists split at CR. "author", CR, "robots", CR gives
// three fields, of which the first two become records.
void claOldImportThread::ImportMetaTags(claDynamicVariables& newBag, const QString& newPrefix,
                                        const claDynamicVariables& oldBag, const QString& oldPrefix)
{
    QString result;
    if (oldBag.HasKey(oldPrefix + OldMetaTagNameKey)) {
        const QStringList names = oldBag.StringValue(oldPrefix + OldMetaTagNameKey).split(QLatin1Char('\r'));
        const QStringList contents = oldBag.StringValue(oldPrefix + OldMetaTagContentKey).split(QLatin1Char('\r'));
        const QStringList flags = oldBag.StringValue(oldPrefix + OldMetaTagHttpKey).split(QLatin1Char('\r'));
        // The field behind the last CR is no record.
        for (qsizetype i = 0; i + 1 < names.size(); ++i) {
            // value() gives an empty string past the end of a list, so a shorter content or flag
            // list leaves the content empty or the flag false instead of failing.
            result += claMetaTags::MakeRecord(names.at(i), contents.value(i),
                                              flags.value(i) == QLatin1String("1"));
            claPerformThread::Yield();
        }
    }
    // Without old tags the list is still written, as an empty string.
    newBag.SetValue(newPrefix + claMetaTags::ListKey, result);
}

void claOldImportThread::CheckPageIds(const claProject& project)
{
    QSet<int32_t> ids;
    for (const auto& page : project.Page) {
        const int32_t id = page->Id();
        // Refuses ids below 1, the template page's id and repeats. The message adds 1 again to
        // show the number as the old document has it.
        if (id < 1 || id == TemplatePageId || ids.contains(id))
            throw LoadError(QStringLiteral("The old document holds a page with the impossible id %1.").arg(id + 1));
        ids.insert(id);
    }
}

void claOldImportThread::RepairPageNames(claProject& project)
{
    // Each page is named in file order against the pages named before it, so of two equal
    // names the later one changes.
    QStringList names;
    // All names are set aside and blanked before the first check; otherwise a page could clash
    // with the unrepaired name of a later one.
    for (const auto& page : project.Page) {
        names << page->Bag().StringValue(claEditorPart::NameKey);
        page->Bag().SetValue(claEditorPart::NameKey, QString());
    }
    for (int i = 1; i <= project.Page.Count(); ++i) {
        claPage& page = *project.Page(i);
        // The start page keeps the blank name it has. Pages count from 1 but the list of names
        // from 0, hence i - 1.
        if (page.Id() != StartPageId)
            page.Bag().SetValue(claEditorPart::NameKey, ValidPageName(project, page, names.at(i - 1)));
        claPerformThread::Yield();
    }
}

// Tries the name as it is, then its permitted characters cut to length, then the same with a
// number. The first one the project accepts is returned.
QString claOldImportThread::ValidPageName(const claProject& project, const claPage& page, const QString& name)
{
    const int32_t parent = page.Bag().IntegerValue(claPage::ParentKey);
    const bool folder = page.Bag().BooleanValue(claPage::HasSubPagesKey);
    // Counts for the check and the length but is not part of the returned name. A page with sub
    // pages has none.
    const QString suffix = folder ? QString() : QLatin1Char('.') + App::Preferences().CodeFileSuffix;
    const auto valid = [&](const QString& stem) { return project.IsNameValidPage(stem + suffix, page.Id(), parent); };
    if (valid(name))
        return name;
    QString base = claProject::PageNameCharacters(name);
    // Happens when no character of the old name is permitted; the default name is then used.
    if (base.isEmpty())
        base = Text("ProjectDeafultPageName");
    const qsizetype room = claProject::MaximumPageNameLength - suffix.size();
    if (valid(base.left(room)))
        return base.left(room);
    // As many numbers as there are pages are enough against duplicates, since the other pages can
    // take at most one fewer.
    for (int n = 1; n <= project.Page.Count(); ++n) {
        const QString number = QLatin1Char('_') + QString::number(n);
        // The stem gives way to the number: with room for 10 characters, "_12" leaves 7 for the
        // stem, and at least one character is kept.
        const QString candidate = base.left(std::max<qsizetype>(1, room - number.size())) + number;
        if (valid(candidate))
            return candidate;
        claPerformThread::Yield();
    }
    throw LoadError(QStringLiteral("No valid name was found for the old page \"%1\".").arg(name));
}
