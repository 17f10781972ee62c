/*
 * Holds a whole document in memory, reads and writes it as one stream, and answers questions about
 * its pages. The lists own the pages and templates, while the settings live in the bag Dyn, which
 * the meta tags and inspector rows also work on. Save, Load and LoadRecord rely on one record
 * order, so a change to one must be matched in the others. Lookups, new ids and name checks scan
 * the lists afresh; the page families are cached and compared with the pages before each use.
 */
#include "model/claProject.h"

#include "services/App.h"
#include "services/ImageTypes.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertiesOpen.h"
#include "inspector/claPropertyEditButtonFontTemplates.h"
#include "inspector/claPropertyEditFile.h"
#include "inspector/claPropertyEditMedia.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditText.h"
#include "inspector/claPropertyMessage.h"
#include "media/claGraphicsLibrary.h"
#include "media/claMedia.h"
#include "platform/BinaryStream.h"
#include "platform/LoadError.h"
#include "pages/EditorHost.h"
#include "pages/claItemPrototypes.h"
#include "pages/claPage.h"
#include "parts/claFontTemplates.h"
#include "parts/claMetaTags.h"
#include "pages/claPageArea.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "services/claPerformThread.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

constexpr int MaximumTemplateNameLength = 50;
// The smallest page record is an empty bag and an area count; the smallest area record an empty
// bag and two counts.
constexpr int64_t SmallestPageRecord = 8;
constexpr int64_t SmallestAreaRecord = 12;

// The dot is among the characters matched, so a page name is tested by its stem, without the
// suffix.
const QRegularExpression& ForbiddenInPageNames()
{
    static const QRegularExpression forbidden(QStringLiteral("[^a-zA-Z0-9_]+"));
    return forbidden;
}

// Names are measured in characters, so a character outside the basic plane counts once.
qsizetype Length(const QString& name)
{
    return name.toUcs4().size();
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Pages and template areas both keep their name under claPage::NameKey, which lets the template
// helpers below serve either list.
QString NameOf(const claDynamicVariables& bag)
{
    return bag.StringValue(claPage::NameKey);
}

template <typename T>
std::shared_ptr<T> FindById(const OneBasedList<std::shared_ptr<T>>& list, int32_t id)
{
    for (const auto& element : list)
        if (element->Id() == id)
            return element;
    return nullptr;
}

// The element with the given id is passed over, so an object may keep its own name or change only
// its case.
template <typename T>
bool IsTemplateNameValid(const OneBasedList<std::shared_ptr<T>>& list, const QString& name, int32_t id)
{
    if (name.contains(QLatin1Char('\n')) || Length(name) > MaximumTemplateNameLength || name.isEmpty())
        return false;
    return std::none_of(list.begin(), list.end(), [&](const auto& element) {
        return element->Id() != id && SameName(NameOf(element->Bag()), name);
    });
}

// Tries the translated base name, then numbered ones, ignoring case: with "Template" and "template
// 1" taken, a base of "Template" gives "Template 2".
template <typename T>
QString DefaultTemplateName(const OneBasedList<std::shared_ptr<T>>& list, const char* key)
{
    const QString base = Multilingual::GetString(QLatin1String(key));
    const auto taken = [&list](const QString& candidate) {
        return std::any_of(list.begin(), list.end(), [&](const auto& element) { return SameName(NameOf(element->Bag()), candidate); });
    };
    QString candidate = base;
    for (int n = 1; taken(candidate); ++n)
        candidate = base + QLatin1Char(' ') + QString::number(n);
    return candidate;
}

// Refuses a count the rest of the stream could not hold, before any record is made. With 100 bytes
// left and records of at least 8 bytes, 100 / 8 gives 12, so a count of 13 throws.
int32_t ReadCount(BinaryStream& stream, int64_t recordSize, const char* what)
{
    const int32_t count = stream.ReadInt32();
    if (count > stream.BytesLeft() / recordSize)
        throw LoadError(QStringLiteral("The project claims %1 %2 but the data is too short.").arg(count).arg(QLatin1String(what)));
    return count;
}

// The part of a page name that becomes its output file's base name.
QString Stem(const QString& name)
{
    return name.section(QLatin1Char('.'), 0, 0);
}

}

// PageAndSubPagesOf's lists by page id, and what they were gathered from: each page, and a copy
// of its bag, which shares its entries with the page's own until either changes one.
struct claProject::GatheredFamilies
{
    struct From
    {
        // Compared but never followed. Family keeps each gathered page alive, so its address
        // cannot pass to another page while this entry stands.
        const claPage* Page;
        Dictionary Bag;
    };
    QList<From> Pages;
    QHash<int32_t, QList<std::shared_ptr<claPage>>> Family;
};

// Members are set in the order the header declares them, so claMedia receives the project before
// Dyn and Editor have their values and must not read them in its constructor. A bag passed in is
// shared, not copied, which is why Duplicate hands over a copy.
claProject::claProject(EditorHost* editor, DynPtr bag)
    : Media(std::make_shared<claMedia>(this)), Dyn(std::move(bag)), Editor(editor)
{
    // Made once every member has its value: the master font reads OpenOldFontHack.
    FontTemplates = std::make_shared<claFontTemplates>(this);
    PropertiesOpen = std::make_shared<claPropertiesOpen>(1);
    // Made before the other defaults so "MetaTags" stays the bag's first key.
    MetaTags = std::make_unique<claMetaTags>(Dyn, QString(), this);
    claDynamicVariables& dyn = Bag();
    // Gives a number from 0 to 999999: a draw of 0.5 makes 499999.5, which rounds to 500000. The
    // cast is needed because lround returns a long, while the bag stores an int as Int32.
    dyn.SetDefault(claProject::WebsiteIdKey, static_cast<int32_t>(std::lround(QRandomGenerator::global()->generateDouble() * 999999)));
    dyn.SetDefault(claProject::PageUrlKey, QString());
    dyn.SetDefault(claProject::HasFavIconKey, false);
    dyn.SetDefault(claProject::FavIconIdKey, 0);
    dyn.SetDefault(LockAlignmentGuidesKey, false);
    dyn.SetDefault(claProject::GoogleAnalyticsKey, QString());
    dyn.SetDefault(claProject::GoogleWebmasterToolsKey, QString());
}

// Defined here, where claMetaTags and GatheredFamilies are complete types, as unique_ptr needs to
// delete them.
claProject::~claProject() = default;

QList<std::shared_ptr<claPage>> claProject::PageAndSubPagesOf(int32_t id) const
{
    return Families().Family.value(id);
}

QHash<int32_t, QList<std::shared_ptr<claPage>>> claProject::PageFamilies() const
{
    return Families().Family;
}

// Gathers all families in one pass when the cached ones no longer fit. Pages 2, 3 and 4 with
// parents 1, 2 and 2 make family 1 hold page 2, family 2 hold pages 2, 3 and 4, and families 3 and
// 4 hold just themselves. The reference lasts only until the next gathering, so the public methods
// return copies.
const claProject::GatheredFamilies& claProject::Families() const
{
    if (!FamiliesHold()) {
        auto families = std::make_unique<GatheredFamilies>();
        for (const std::shared_ptr<claPage>& page : Page) {
            families->Pages.append({page.get(), page->Bag()});
            const int32_t parent = page->Bag().IntegerValue(claPage::ParentKey);
            families->Family[parent].append(page);
            // A page that names itself as parent was added just above and must not be listed
            // twice.
            if (page->Id() != parent)
                families->Family[page->Id()].append(page);
        }
        mFamilies = std::move(families);
    }
    return *mFamilies;
}

// Compares position by position, so a reordered list counts as changed. A change to any value in a
// page's bag is enough, not just to its parent, since the test is whether the entries are still
// shared.
bool claProject::FamiliesHold() const
{
    // Equal sizes also keep the index i - 1 below in range: Page counts from 1, Pages from 0.
    if (!mFamilies || mFamilies->Pages.size() != Page.Count())
        return false;
    for (int i = 1; i <= Page.Count(); ++i) {
        const claPage* page = Page(i).get();
        const GatheredFamilies::From& from = mFamilies->Pages[i - 1];
        if (page != from.Page || !page->Bag().SharesEntriesWith(from.Bag))
            return false;
    }
    return true;
}

claDynamicVariables& claProject::Bag() const
{
    return Checked(Dyn);
}

// Reserves nothing: two calls with no object added between them return the same id, so add each
// new object to its list before asking again. A largest id of 9 gives 10, and a project without
// objects gives 1.
int32_t claProject::GetId() const
{
    int32_t largest = 0;
    for (const auto& page : Page) {
        largest = std::max(largest, page->Id());
        for (const auto& area : page->Area)
            largest = std::max(largest, area->Id());
    }
    // Template pages' areas count too, so no two objects of the project ever share an id.
    for (const auto& page : TemplatePage) {
        largest = std::max(largest, page->Id());
        for (const auto& area : page->Area)
            largest = std::max(largest, area->Id());
    }
    for (const auto& area : TemplateArea)
        largest = std::max(largest, area->Id());
    return largest + 1;
}

std::shared_ptr<claPage> claProject::GetPage(int32_t id) const
{
    return FindById(Page, id);
}

std::shared_ptr<claPage> claProject::GetTemplatePage(int32_t id) const
{
    return FindById(TemplatePage, id);
}

std::shared_ptr<claPageArea> claProject::GetTemplateArea(int32_t id) const
{
    return FindById(TemplateArea, id);
}

void claProject::UseMedia(Dictionary& used)
{
    // Marked whether or not HasFavIcon is set, so an icon that is switched off still counts as
    // used.
    used.SetValue(Bag().IntegerValue(claProject::FavIconIdKey), true);
    for (const auto& page : Page)
        page->UseMedia(used);
    for (const auto& page : TemplatePage)
        page->UseMedia(used);
    for (const auto& area : TemplateArea)
        area->UseMedia(used);
}

// Only pages with the same parent compete for a name, and case is ignored. Beside "News" and
// "news_1", a base of "news" gives "news_2". The number follows an underscore because page names
// may not hold a space.
QString claProject::GetDefaultNamePage(int32_t parent, const QString& base) const
{
    const QString start = base.isEmpty() ? Multilingual::GetString(QStringLiteral("ProjectDeafultPageName")) : base;
    const auto taken = [&](const QString& candidate) {
        return std::any_of(Page.begin(), Page.end(), [&](const auto& page) {
            return page->Bag().IntegerValue(claPage::ParentKey) == parent && SameName(NameOf(page->Bag()), candidate);
        });
    };
    QString candidate = start;
    for (int n = 1; taken(candidate); ++n)
        candidate = start + QLatin1Char('_') + QString::number(n);
    return candidate;
}

QString claProject::GetDefaultNameTemplatePage() const
{
    return DefaultTemplateName(TemplatePage, "ProjectGetDefaultPageTemplateName");
}

QString claProject::GetDefaultNameTemplateArea() const
{
    return DefaultTemplateName(TemplateArea, "ProjectGetDefaultAreaTemplateName");
}

bool claProject::IsNameValidTemplatePage(const QString& name, int32_t id) const
{
    return IsTemplateNameValid(TemplatePage, name, id);
}

bool claProject::IsNameValidTemplateArea(const QString& name, int32_t id) const
{
    return IsTemplateNameValid(TemplateArea, name, id);
}

// Decomposition splits an accented letter into letter and mark, and the pattern removes the mark:
// "Café 1" becomes "Cafe1". Letters without a decomposition, such as "ø", disappear. The dot goes
// too, so "a.html" becomes "ahtml".
QString claProject::PageNameCharacters(const QString& name)
{
    return name.normalized(QString::NormalizationForm_D).remove(ForbiddenInPageNames());
}

// The page must already be in Page, because its own bag tells whether it is a folder; an unknown
// id throws. The parent is passed separately, so a name can be tried for a place the page has not
// moved to.
bool claProject::IsNameValidPage(const QString& name, int32_t id, int32_t parent) const
{
    const bool folder = Checked(GetPage(id)).Bag().BooleanValue(claPage::HasSubPagesKey);
    const QString suffix = App::Preferences().CodeFileSuffix;
    // With the suffix "html", a file page may be called "news.HTML", but not "news" or "a.b.html".
    if (folder ? name.contains(QLatin1Char('.'))
               : name.count(QLatin1Char('.')) != 1 || !SameName(name.section(QLatin1Char('.'), 1), suffix))
        return false;
    const QString stem = Stem(name);
    // An empty base name would make a file of the suffix alone.
    if (stem.isEmpty() || stem.contains(ForbiddenInPageNames()) || Length(name) > MaximumPageNameLength)
        return false;
    // The start page is the index file beside the top-level pages: it counts as their sibling.
    if (parent == 1 && !folder && SameName(stem, App::Preferences().CodeFileIndexName))
        return false;
    return std::none_of(Page.begin(), Page.end(), [&](const auto& page) {
        if (page->Id() == id || page->Bag().IntegerValue(claPage::ParentKey) != parent)
            return false;
        // Stem leaves a name without a dot whole, so a stored file name matches with or without
        // its suffix: "news.html" is refused beside "News".
        const QString other = NameOf(page->Bag());
        // File pages compare base names, so two pages never share one output file.
        return folder ? SameName(other, name) : SameName(Stem(other), stem);
    });
}

// The page itself must exist, but a missing parent only leaves its name empty in the text. A file
// page stored as "news" is listed as "news.html" when the suffix is "html".
QString claProject::GetListPageName(int32_t id) const
{
    if (id <= 1)
        return Multilingual::GetString(QStringLiteral("ProjectListPageNameStartPage"));
    const claDynamicVariables& bag = Checked(GetPage(id)).Bag();
    QString label = NameOf(bag);
    if (!bag.BooleanValue(claPage::HasSubPagesKey))
        label += QLatin1Char('.') + App::Preferences().CodeFileSuffix;
    const int32_t parentId = bag.IntegerValue(claPage::ParentKey);
    if (parentId == 1)
        return Multilingual::GetString(QStringLiteral("ProjectListPageNameUnderStartPage"), label);
    const auto parent = GetPage(parentId);
    return Multilingual::GetString(QStringLiteral("ProjectListPageNameUnderPage"), label,
                                   parent ? NameOf(parent->Bag()) : QString());
}

void claProject::UpdateSelection()
{
    if (Editor)
        Editor->UpdateSelection();
}

OneBasedList<DynPtr> claProject::TemplateAreaBags() const
{
    OneBasedList<DynPtr> bags;
    for (const auto& area : TemplateArea)
        bags.Append(area->Dyn);
    return bags;
}

// Load starts at the bag, so its caller must first take the preview's length, its bytes and
// Information from the stream.
void claProject::Save(BinaryStream& stream)
{
    const QByteArray preview = App::GraphicsLibrary().PictureToBin(PreviewPicture, QStringLiteral("png"));
    stream.WriteInt32(static_cast<int32_t>(preview.size()));
    stream.WriteBytes(preview);
    stream.WritePString(Information);
    Bag().Save(stream);
    for (const auto* pages : {&Page, &TemplatePage}) {
        stream.WriteInt32(pages->Count());
        for (const auto& page : *pages)
            page->Save(stream);
    }
    stream.WriteInt32(TemplateArea.Count());
    for (const auto& area : TemplateArea)
        area->Save(stream);
    Checked(FontTemplates).Save(stream);
    Checked(Media).Save(stream);
}

// Appends to the lists without emptying them, hence the need for a fresh project. When a record
// throws, those read before it stay in the lists, so the project is then only partly filled.
void claProject::Load(BinaryStream& stream, RecordStarts* starts)
{
    claItemPrototypes prototypes;
    if (starts)
        starts->Body = stream.Position();
    Bag().Load(stream);
    for (auto* pages : {&Page, &TemplatePage}) {
        const int32_t count = ReadCount(stream, SmallestPageRecord, "pages");
        for (int32_t i = 0; i < count; ++i) {
            // Noted before reading, because the id it is filed under is known only once the record
            // has been read.
            const int64_t start = stream.Position();
            const std::shared_ptr<claPage> page = LoadPage(stream, prototypes);
            if (starts)
                (pages == &Page ? starts->Pages : starts->TemplatePages).insert(page->Id(), start);
            pages->Append(page);
            claPerformThread::Yield();
        }
    }
    const int32_t areas = ReadCount(stream, SmallestAreaRecord, "template areas");
    for (int32_t i = 0; i < areas; ++i) {
        const int64_t start = stream.Position();
        const std::shared_ptr<claPageArea> area = LoadTemplateArea(stream, prototypes);
        if (starts)
            starts->TemplateAreas.insert(area->Id(), start);
        TemplateArea.Append(area);
        claPerformThread::Yield();
    }
    if (starts)
        starts->Libraries = stream.Position();
    LoadLibraries(stream);
}

// The id is looked up before the stream is touched, so a false result leaves project and stream as
// they were. The starts are absolute positions, so the stream must hold the same bytes in the same
// places as when Load read it. GetId afterwards counts only this record, so its result may belong
// to another record of the body.
bool claProject::LoadRecord(BinaryStream& stream, const RecordStarts& starts, RecordKind kind, int32_t id)
{
    const QHash<int32_t, int64_t>& records = kind == RecordKind::Page           ? starts.Pages
                                             : kind == RecordKind::TemplatePage ? starts.TemplatePages
                                                                                : starts.TemplateAreas;
    const auto start = records.constFind(id);
    if (start == records.cend())
        return false;
    claItemPrototypes prototypes;
    // In the order the body holds them, as Load reads them.
    stream.SetPosition(starts.Body);
    Bag().Load(stream);
    stream.SetPosition(*start);
    if (kind == RecordKind::TemplateArea)
        TemplateArea.Append(LoadTemplateArea(stream, prototypes));
    else
        (kind == RecordKind::Page ? Page : TemplatePage).Append(LoadPage(stream, prototypes));
    stream.SetPosition(starts.Libraries);
    LoadLibraries(stream);
    return true;
}

// The caller files the page, since this serves both Page and TemplatePage. Until then GetPage
// cannot find it, not even during its own Load.
std::shared_ptr<claPage> claProject::LoadPage(BinaryStream& stream, claItemPrototypes& prototypes)
{
    auto page = std::make_shared<claPage>(this, std::make_shared<claDynamicVariables>(), 0, 0, QString());
    page->Load(stream, prototypes);
    return page;
}

std::shared_ptr<claPageArea> claProject::LoadTemplateArea(BinaryStream& stream, claItemPrototypes& prototypes)
{
    auto area = std::make_shared<claPageArea>(this, std::make_shared<claDynamicVariables>(), 0, QString());
    area->Load(stream, prototypes);
    return area;
}

void claProject::LoadLibraries(BinaryStream& stream)
{
    Checked(FontTemplates).Load(stream);
    Checked(Media).Load(stream);
}

// Ids, parents and names carry over unchanged, so parent ids still lead to the right pages in the
// copy. The copy shares the Editor, but FilePath, UndoManager and the open sections start as in a
// new project.
std::shared_ptr<claProject> claProject::Duplicate(claMedia& source, std::shared_ptr<claMedia> target) const
{
    auto copy = std::make_shared<claProject>(Editor, Bag().Duplicate());
    copy->FontTemplates = Checked(FontTemplates).Duplicate(copy.get());
    copy->Information = Information;
    copy->PreviewPicture = PreviewPicture;
    if (target)
        copy->Media = std::move(target);
    // Taken after target has replaced the library the constructor made, so the copies below put
    // their media in the right one.
    claMedia* media = copy->Media.get();
    for (const auto& page : Page) {
        copy->Page.Append(page->Duplicate(copy.get(), page->Bag().IntegerValue(claPage::ParentKey), &source, media,
                                          page->Id(), NameOf(page->Bag())));
        claPerformThread::Yield();
    }
    for (const auto& area : TemplateArea) {
        copy->TemplateArea.Append(area->Duplicate(copy.get(), &source, media, area->Id(), NameOf(area->Bag())));
        claPerformThread::Yield();
    }
    for (const auto& page : TemplatePage) {
        copy->TemplatePage.Append(page->Duplicate(copy.get(), page->Bag().IntegerValue(claPage::ParentKey), &source,
                                                  media, page->Id(), NameOf(page->Bag())));
        claPerformThread::Yield();
    }
    // The copied bag still holds the id used in source, so it is replaced by the one
    // DuplicateMedia returns for the new library.
    copy->Bag().SetValue(claProject::FavIconIdKey, source.DuplicateMedia(*media, Bag().IntegerValue(claProject::FavIconIdKey)));
    return copy;
}

// Rows are made anew on each call and get Dyn itself, so they work on the project's own bag.
void claProject::BuildProperties(claProperties& inspector)
{
    inspector.Open = PropertiesOpen;
    const auto text = [](const char* key) { return Multilingual::GetString(QLatin1String(key)); };
    auto project = std::make_shared<claPropertyEditSection>(text("ProjectPropertyProject"));
    MetaTags->CallBuildProperties(*project);
    project->Properties.Append(std::make_shared<claPropertyEditText>(Dyn, text("ProjectPropertyPageUrl"), claProject::PageUrlKey,
                                                                     claPropertyEditText::TypeText, nullptr, QString()));
    project->Properties.Append(std::make_shared<claPropertyEditFile>(
        Dyn, text("ProjectPropertyFavicon"), claProject::FavIconIdKey, Media.get(),
        ImageTypes::Gif() + ImageTypes::Png() + ImageTypes::Icon() + ImageTypes::Favicon(), nullptr, claProject::HasFavIconKey));
    project->AddSeperator();
    project->Properties.Append(std::make_shared<claPropertyEditMedia>(Dyn, text("ProjectPropertyEmbeddedMedia"), Media.get(),
                                                                      QString(), nullptr, QString()));
    claPropertyEditButtonFontTemplates::AppendTo(*project, FontTemplates);
    inspector.Section.Append(project);

    // The title and row labels here are product names and stay untranslated; the explanations go
    // through Multilingual.
    auto google = std::make_shared<claPropertyEditSection>(QStringLiteral("Google"));
    google->Properties.Append(std::make_shared<claPropertyEditText>(Dyn, QStringLiteral("Google Analytics"), claProject::GoogleAnalyticsKey,
                                                                    claPropertyEditText::TypeText, nullptr, QString()));
    google->Properties.Append(std::make_shared<claPropertyMessage>(text("ProjectPropertyGoogleAnalyticsExplanation")));
    google->AddSeperator();
    google->Properties.Append(std::make_shared<claPropertyEditText>(Dyn, QStringLiteral("Webmaster Tools"),
                                                                    claProject::GoogleWebmasterToolsKey, claPropertyEditText::TypeText,
                                                                    nullptr, QString()));
    google->Properties.Append(std::make_shared<claPropertyMessage>(text("ProjectPropertyGoogleWebmasterToolsExplanation")));
    inspector.Section.Append(google);
}
