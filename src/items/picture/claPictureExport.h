#pragma once

#include <QString>
#include <cstdint>

class claCreateWebsite;
class claHtmlFile;
class claItemPicture;
class claMedia;

// Writes one picture item into a built page: its picture file (a processed copy of the crop or
// the library file), the img element, the link around it and the roll-over handlers with their
// script. A picture that cannot be written is a build error; the markup is written all the same.
class claPictureExport
{
public:
    claPictureExport(claItemPicture& item, claHtmlFile& file, claCreateWebsite& website);

    // width, height: the item's content box.
    void Export(int32_t width, int32_t height);
    // The roll-over script, lines ending with the in-memory line end, none after the last.
    static QString ScriptText();

private:
    // The file the page shows, "" for none.
    QString MainPicture(int32_t width, int32_t height);
    QString ProcessedPicture(int32_t width, int32_t height);
    // The library entry written into the media folder, "" for none.
    QString LibraryFile(int32_t id);
    // Writes a generated file and answers its path, also when the write failed.
    QString WriteGenerated(const QString& folder, const QString& name, const QByteArray& bytes);
    // The element name for the swap handlers after writing the script and its head line.
    QString PrepareRollOver();
    // A handler attribute calling the script to show target in element.
    QString Handler(const char* event, const QString& element, const QString& target) const;
    // The address of file as seen from the page, percent-encoded; "" for none.
    QString Address(const QString& target) const;
    void WriteScript(const QString& script);

    claItemPicture& Item;
    claHtmlFile& File;
    claCreateWebsite& Website;
    claMedia& Library;
};
