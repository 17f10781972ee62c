#pragma once

#include "files/claDocumentLoadJob.h"
#include "platform/Dictionary.h"

#include <QString>
#include <memory>

class BinaryStream;
class DocumentWindowBase;
class QIODevice;
class claDynamicVariables;
class claMedia;
class claPage;
class claPageArea;
class claPageItem;
class claProject;

// The import of the old document format (format versions below 2): converts the rest of the
// file into the fresh project of the window the opener prepared (media, one template page with
// one template area, one page with one area for every old page) and leaves the document
// untitled. It writes nothing to disk. A damaged file is refused and its window closed, so
// nothing half-converted can be saved.
class claOldImportThread : public claDocumentLoadJob
{
    Q_OBJECT
public:
    // file: the open file, placed behind the information block; the job keeps it until it ends.
    claOldImportThread(std::unique_ptr<QIODevice> file, DocumentWindowBase& window, const QString& caption);
    ~claOldImportThread() override;

protected:
    // The whole run; damage throws, and the file is refused.
    void Load(DocumentWindowBase& window) override;

private:
    friend class OldImportAccess; // tests reach the conversions one by one

    // The document: project keys, media, pages, template page and area.
    void Page(BinaryStream& stream, claProject& project, bool isTemplate);
    void Media(BinaryStream& stream, claMedia& media);
    void AlignmentGuide(BinaryStream& stream, claPageArea& area);
    void ImportMetaTags(claDynamicVariables& newBag, const QString& newPrefix, const claDynamicVariables& oldBag,
                        const QString& oldPrefix);
    // The old ids of a page made today's: Id and Parent one less; the start page unnamed, a folder.
    static void ConvertIdentity(claDynamicVariables& bag, const claDynamicVariables& old);
    static void RequireTemplateIds(const claDynamicVariables& old);
    // Page ids must be usable: positive, unique and not the template page's.
    static void CheckPageIds(const claProject& project);
    // Gives every page a name today's rules accept: valid characters, unique among its siblings.
    static void RepairPageNames(claProject& project);
    static QString ValidPageName(const claProject& project, const claPage& page, const QString& name);

    // Page items, one kind each.
    void PageItem(BinaryStream& stream, claPageArea& area);
    void ImportRectangle(claDynamicVariables& newBag, const claDynamicVariables& oldBag);
    void ImportLine(claDynamicVariables& newBag, const claDynamicVariables& oldBag);
    void ImportCounter(claDynamicVariables& newBag, const claDynamicVariables& oldBag);
    void ImportPicture(claDynamicVariables& newBag, const claDynamicVariables& oldBag);
    void ImportMenu_2(claDynamicVariables& newBag, const claDynamicVariables& oldBag);
    void ImportGallery(claDynamicVariables& newBag, const claDynamicVariables& oldBag);
    void ImportCode(claDynamicVariables& newBag, const claDynamicVariables& oldBag);
    void ImportMedia(claDynamicVariables& newBag, const claDynamicVariables& oldBag);

    // Parts of pages and items: the keys move from the old names to today's.
    void ImportPadding(claDynamicVariables& newBag, const QString& newPrefix, const claDynamicVariables& oldBag,
                       const QString& oldPrefix);
    void ImportBorder(claDynamicVariables& newBag, const QString& newPrefix, const claDynamicVariables& oldBag,
                      const QString& oldPrefix);
    void ImportBackground(claDynamicVariables& newBag, const QString& newPrefix, const claDynamicVariables& oldBag,
                          const QString& oldPrefix, bool enabled);
    void ImportFont(claDynamicVariables& newBag, const QString& newPrefix, const claDynamicVariables& oldBag,
                    const QString& oldPrefix);
    void ImportLinkEffects(claDynamicVariables& newBag, const QString& newPrefix, const claDynamicVariables& oldBag,
                           const QString& oldPrefix, bool fonts, bool backgrounds, bool borders, bool paddings,
                           bool pictures);
    void ImportMenuEntry(claDynamicVariables& newBag, const QString& newPrefix, const claDynamicVariables& oldBag,
                         const QString& oldPrefix);
    // The media id of the old file name under oldKey; an absent key counts as the empty name.
    int32_t MediaIdOf(const claDynamicVariables& oldBag, const QString& oldKey) const;

    // Texts: the three old text kinds become text items.
    void ImportText(claDynamicVariables& newBag, const claDynamicVariables& oldBag);
    void ImportHeadline(claDynamicVariables& newBag, const claDynamicVariables& oldBag);
    void ImportList(claDynamicVariables& newBag, const claDynamicVariables& oldBag);
    QString ConvertTextData(const QString& text, int32_t lineSpace, int32_t textType, int32_t listPadding,
                            int32_t listPicture);

    // The media id an old media file name was given; 0 for the empty or an unknown name.
    int32_t MediaId(const QString& oldName) const;

    // Old media name to the id the job gave it; the empty name stands for no media.
    Dictionary MediaName;
    // Old media records read so far, which is also the id of the last one.
    int32_t MediaCount = 0;
};
