#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <cstdint>
#include <memory>

// One built file or folder as the publish info file records it.
class claPavluneInfoFileElement
{
public:
    // publishDate in the info file's date form ("yyyy-MM-dd HH:mm:ss", local time).
    claPavluneInfoFileElement(const QString& publishDate, bool folder, int32_t permissions);
    virtual ~claPavluneInfoFileElement() = default;

    // The info file's date form, to the second.
    static QString DateText(const QDateTime& date);
    // The local date and time of a text in that form, blanks around it ignored; invalid for
    // any other text and for a moment the local clock skips.
    static QDateTime DateOfText(const QString& text);

    bool Folder = false;
    QDateTime PublishDate;
    // Set by the publish run when the server already holds the item with the same date.
    bool DoNotOverwrite = false;
    // Unix mode bits: 448 is octal 700, 511 octal 777.
    int32_t Permissions = 0;
};

using PavluneInfoFileElementPtr = std::shared_ptr<claPavluneInfoFileElement>;
Q_DECLARE_METATYPE(PavluneInfoFileElementPtr)
