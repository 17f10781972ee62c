#pragma once

#include <QSize>
#include <QString>
#include <cstdint>

class claCreateWebsite;
class claHtmlFile;
class claItemGallery;

// Writes the gallery page of one picture: a navigation bar (previous, back to the gallery's page,
// next), the picture at its own size and its description, with the slide-show timer that opens
// the next picture's page. Previous and next skip the positions that have no page, cyclically.
// The slide-show script and the navigation picture are shared by all galleries of the site.
class claGalleryPage
{
public:
    static inline const QString ScriptName = QStringLiteral("gallery.js");
    static inline const QString NavigationName = QStringLiteral("gallery_navigation.png");

    claGalleryPage(claItemGallery& item, claCreateWebsite& website);

    // pageFile: the gallery page to write; picture: the size of the entry's picture; backTarget:
    // the page holding the gallery; position: the entry's place in the list, from 1.
    void Export(const QString& pageFile, int32_t id, QSize picture, const QString& backTarget, int32_t position);
    // The positions the previous and next links lead to.
    int32_t PreviousPosition(int32_t position) const;
    int32_t NextPosition(int32_t position) const;
    // The slide-show script, lines ending with the in-memory line end, none after the last.
    static QString ScriptText();

private:
    // Fills the page object and writes it.
    void Fill(claHtmlFile& page, int32_t id, QSize picture, const QString& backTarget, int32_t position);
    void StartSlideShow(claHtmlFile& page, int32_t position);
    // The shared navigation picture's file, written when this build has not written it yet.
    QString NavigationPicture();
    QString PictureFile(int32_t id);
    void WriteMap(claHtmlFile& page, const QString& backTarget, int32_t position);
    QString PageName(int32_t position) const;
    QString ParagraphStyle() const;
    // The nearest position from position, stepping by step cyclically, whose entry has a page.
    int32_t NearestWithPage(int32_t position, int32_t step) const;

    claItemGallery& Item;
    claCreateWebsite& Website;
};
