#pragma once

#include "platform/Dictionary.h"
#include "publish/claPavluneInfoFileElement.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

// The publish info file: the identity of a built website and, by site path ("/" between
// names, a folder's path ending in "/"), every file and folder of it with its date and
// permissions. Its text form is lines ended by CR, fields separated by TAB:
//   "Pavlune " + version / identifier / name / date written /
//   File TAB pavlune_info.txt TAB date TAB permissions / one such line per other entry,
// "Folder" or "File" first; dates "yyyy-MM-dd HH:mm:ss" in local time, permissions in octal.
class claPavluneInfoFile : public Dictionary
{
public:
    claPavluneInfoFile() = default;

    // The text form, dated now.
    QString GetData() const;
    // The text form with now as the date it was written.
    QString GetData(const QDateTime& now) const;
    // Replaces everything by what text describes; a damaged header reads as empty values.
    void SetData(const QString& text);
    // The text form text without the entry lines of paths (letter case ignored); every other
    // byte stays as it is.
    static QByteArray WithoutEntries(const QByteArray& text, const QStringList& paths);
    // The entry of a path; throws KeyNotFoundException when there is none.
    PavluneInfoFileElementPtr GetFileInfo(const QString& sitePath) const;
    // Records a built file or folder under its site path, replacing an entry of that path. The
    // modification time stands for the creation date; an item not yet written is dated now.
    void AddFile(const QString& item, const QString& sitePath);
    // AddFile in two steps: the entry of item, which touches no list and may be made on any
    // thread, and its recording under sitePath.
    static PavluneInfoFileElementPtr DescribeFile(const QString& item);
    void AddFileInfo(const QString& sitePath, const PavluneInfoFileElementPtr& element);

    QString WebsiteName;
    int32_t WebsiteIdentifer = 0;
    QDateTime WebsitePublishDate;

    static inline const QString FileName = QStringLiteral("pavlune_info.txt");

private:
    static QString EntryLine(const QString& path, const claPavluneInfoFileElement& entry);
    void ReadEntryLine(const QString& line);
};
