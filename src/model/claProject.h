#pragma once

#include "media/MediaOwner.h"
#include "model/claDynamicVariables.h"
#include "platform/OneBasedList.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

class BinaryStream;
class EditorHost;
class claFontTemplates;
class claItemPrototypes;
class claMedia;
class claMetaTags;
class claPage;
class claPageArea;
class claProperties;
class claPropertiesOpen;
class claUndoManager;

// The root of one document: the page tree, the template pages and template areas, the media
// library, the font templates and the project's own settings. Pages, areas, items and parts
// refer back to it by plain pointer, so a project never moves or copies: copies are made with
// Duplicate. Pages, page areas, template pages and template areas share one id space.
class claProject : public MediaOwner
{
public:
    // Keys of the project's bag that the build and the links read too.
    static inline const QString PageUrlKey = QStringLiteral("PageUrl");
    static inline const QString WebsiteIdKey = QStringLiteral("WebsiteId");
    static inline const QString HasFavIconKey = QStringLiteral("HasFavIcon");
    static inline const QString FavIconIdKey = QStringLiteral("FavIconId");
    static inline const QString GoogleWebmasterToolsKey = QStringLiteral("GoogleWebmasterTools");
    static inline const QString GoogleAnalyticsKey = QStringLiteral("GoogleAnalytics");
    // Alignment guides may be neither added nor moved.
    static inline const QString LockAlignmentGuidesKey = QStringLiteral("LockAlignmentGuides");

    explicit claProject(EditorHost* editor = nullptr, DynPtr bag = std::make_shared<claDynamicVariables>());
    ~claProject() override;
    claProject(const claProject&) = delete;
    claProject& operator=(const claProject&) = delete;

    // One more than the largest Id of the pages, their areas, the template pages and template areas.
    int32_t GetId() const;
    std::shared_ptr<claPage> GetPage(int32_t id) const;
    std::shared_ptr<claPage> GetTemplatePage(int32_t id) const;
    std::shared_ptr<claPageArea> GetTemplateArea(int32_t id) const;
    // The page id and its direct sub-pages, in page list order: the pages that can be entries of
    // a menu of its sub-pages, and whose feed entries go into its feed. Gathered for every page
    // at once and kept while no page is added, taken away, moved or changed: a menu is drawn at
    // every paint, and looking through every page of a large project for each held up a drag.
    QList<std::shared_ptr<claPage>> PageAndSubPagesOf(int32_t id) const;
    // PageAndSubPagesOf of every page id at once, for a caller that asks for many while the
    // pages stand still.
    QHash<int32_t, QList<std::shared_ptr<claPage>>> PageFamilies() const;
    // Marks every media id the project refers to as a key of used.
    void UseMedia(Dictionary& used) override;

    // The project's own settings rows: the project section and the Google section.
    void BuildProperties(claProperties& inspector);

    // Writes the project body: information block, settings, pages, templates, font templates and
    // the media library, which first drops the entries nothing uses.
    void Save(BinaryStream& stream);
    // Where the records of a body begin in the stream Load read it from, by the ids they hold.
    struct RecordStarts
    {
        int64_t Body = 0;
        QHash<int32_t, int64_t> Pages;
        QHash<int32_t, int64_t> TemplatePages;
        QHash<int32_t, int64_t> TemplateAreas;
        // The font templates, then the media library.
        int64_t Libraries = 0;
    };
    enum class RecordKind { Page, TemplatePage, TemplateArea };
    // Reads the body after the information block into a freshly constructed project; damage
    // throws LoadError. starts, when given, learns where each record begins.
    void Load(BinaryStream& stream, RecordStarts* starts = nullptr);
    // Reads into a freshly constructed project the settings, the libraries and, of all the
    // records of a body that Load read from stream with starts, only the one of id in the list of
    // kind. False, reading nothing, where the body held no such record.
    bool LoadRecord(BinaryStream& stream, const RecordStarts& starts, RecordKind kind, int32_t id);
    // A complete, independent copy whose media references point into target (a library of its own when none).
    std::shared_ptr<claProject> Duplicate(claMedia& source, std::shared_ptr<claMedia> target = nullptr) const;

    // Naming rules of pages, template pages and template areas.
    QString GetDefaultNamePage(int32_t parent, const QString& base) const;
    QString GetDefaultNameTemplatePage() const;
    QString GetDefaultNameTemplateArea() const;
    bool IsNameValidPage(const QString& name, int32_t id, int32_t parent) const;
    // The longest page name, suffix included, in characters.
    static constexpr int MaximumPageNameLength = 26;
    // name without the characters a page name may not hold; accented letters keep their letter.
    static QString PageNameCharacters(const QString& name);
    bool IsNameValidTemplatePage(const QString& name, int32_t id) const;
    bool IsNameValidTemplateArea(const QString& name, int32_t id) const;
    QString GetListPageName(int32_t id) const;

    // Asks the editor, when there is one, to rebuild the inspector and tool palette.
    virtual void UpdateSelection();
    // The attribute bags of the template areas, in list order.
    virtual OneBasedList<DynPtr> TemplateAreaBags() const;

    OneBasedList<std::shared_ptr<claPage>> Page;
    std::shared_ptr<claMedia> Media;
    DynPtr Dyn;
    // The editor canvas showing the project; not owned, none while no window shows it.
    EditorHost* Editor = nullptr;
    OneBasedList<std::shared_ptr<claPageArea>> TemplateArea;
    OneBasedList<std::shared_ptr<claPage>> TemplatePage;
    // The project's meta tags, kept in the project's bag; pages merge them into their own.
    std::unique_ptr<claMetaTags> MetaTags;
    std::shared_ptr<claFontTemplates> FontTemplates;
    QString Information;
    QImage PreviewPicture;
    QString ExportFavIcon;
    // Left empty: the undo manager is made by the document window once it exists.
    std::shared_ptr<claUndoManager> UndoManager;
    // Set while a file of format version 2 or lower is read: fonts made meanwhile enable every group.
    bool OpenOldFontHack = false;
    // The file the project was read from or is being written to; "" while untitled. Alias pages
    // keep their external file relative to it.
    QString FilePath;

    claDynamicVariables& Bag() const;

private:
    struct GatheredFamilies;
    const GatheredFamilies& Families() const;
    // Whether the families were gathered from the pages as they are.
    bool FamiliesHold() const;

    std::shared_ptr<claPage> LoadPage(BinaryStream& stream, claItemPrototypes& prototypes);
    std::shared_ptr<claPageArea> LoadTemplateArea(BinaryStream& stream, claItemPrototypes& prototypes);
    // The font templates, then the media library.
    void LoadLibraries(BinaryStream& stream);

    // Which of the project's inspector sections are open; kept while other objects are shown.
    std::shared_ptr<claPropertiesOpen> PropertiesOpen;
    mutable std::unique_ptr<GatheredFamilies> mFamilies;
};

using ProjectPtr = std::shared_ptr<claProject>;
