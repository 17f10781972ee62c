#pragma once

#include "model/claDynamicVariables.h"
#include "platform/BinaryStream.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

// Writes project files of the early document format (format version 1 and below), which no
// program here writes any more: the document header and information block as today, then the
// old project record, the media records, the page count, the template page and the pages.
namespace OldFormat {

using Keys = std::initializer_list<std::pair<const char*, QVariant>>;

// A variables record (old project, page or item record) from key and value pairs.
inline claDynamicVariables Record(Keys keys)
{
    claDynamicVariables record;
    for (const auto& [key, value] : keys)
        record.SetValue(QString::fromUtf8(key), value);
    return record;
}

struct Guide
{
    int32_t Position = 0;
    bool Vertical = false;
};

struct Page
{
    QString Name;               // not written for the template page
    claDynamicVariables Record; // the old page keys
    QList<claDynamicVariables> Items;
    QList<Guide> Guides;
};

struct MediaFile
{
    QString Name;
    QString Second;
    QByteArray Bytes;
};

struct Document
{
    int32_t Version = 1;
    QByteArray Preview;
    QString Information;
    claDynamicVariables Project;
    QList<MediaFile> Media;
    Page Template{QString(), Record({{"Id", 1000}, {"ParentId", 0}}), {}, {}};
    QList<Page> Pages;

    QByteArray Bytes() const
    {
        QByteArray bytes;
        BinaryStream stream(&bytes);
        stream.WritePString(QStringLiteral("Pavlune Version 1.0 Document"));
        stream.WriteInt32(Version);
        stream.WriteInt32(static_cast<int32_t>(Preview.size()));
        stream.WriteBytes(Preview);
        stream.WritePString(Information);
        Project.Save(stream);
        stream.WriteInt32(static_cast<int32_t>(Media.size()));
        for (const MediaFile& file : Media) {
            stream.WritePString(file.Name);
            stream.WritePString(file.Second);
            stream.WriteInt32(static_cast<int32_t>(file.Bytes.size()));
            stream.WriteBytes(file.Bytes);
        }
        stream.WriteInt32(static_cast<int32_t>(Pages.size()));
        WriteBody(stream, Template);
        for (const Page& page : Pages) {
            stream.WritePString(page.Name);
            WriteBody(stream, page);
        }
        return bytes;
    }

    // Where the old project record starts: behind the header and the information block.
    int BodyStart() const
    {
        return 1 + static_cast<int>(BinaryStream::PStringBytes(QStringLiteral("Pavlune Version 1.0 Document")).size())
             + 4 + 4 + static_cast<int>(Preview.size()) + 1
             + static_cast<int>(BinaryStream::PStringBytes(Information).size());
    }

private:
    static void WriteBody(BinaryStream& stream, const Page& page)
    {
        page.Record.Save(stream);
        stream.WriteInt32(static_cast<int32_t>(page.Items.size()));
        for (const claDynamicVariables& item : page.Items)
            item.Save(stream);
        stream.WriteInt32(static_cast<int32_t>(page.Guides.size()));
        for (const Guide& guide : page.Guides) {
            stream.WriteInt32(guide.Position);
            stream.WriteBoolean(guide.Vertical);
        }
    }
};

}
