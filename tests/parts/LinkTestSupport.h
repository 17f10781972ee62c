#pragma once

#include "services/App.h"
#include "media/claMedia.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "services/Multilingual.h"
#include "support/MediaEntries.h"
#include "support/Languages.h"

#include <QHash>

// A media library with real entries (named "file<id>.bin"), set comments and a scripted import.
class LinkMedia : public claMedia
{
public:
    QHash<int32_t, QString> Comments;
    int32_t NextId = 0;
    int Done = 0;

    QString GetComment(int32_t id) const override { return Comments.value(id); }
    int32_t AddMedia(const QString&, bool) override { return NextId; }
    void AddMediaDone() override { ++Done; }
};

// A stored link record: its fields joined by TAB.
inline QString Record(const QStringList& fields)
{
    return fields.join(QChar(9));
}

inline void LoadEnglishStrings()
{
    LoadLanguage();
}

// A page appended to the project's page list.
inline std::shared_ptr<claPage> AddLinkPage(claProject& project, int32_t id, int32_t parent, const QString& name,
                                            bool folder = false, bool feed = false)
{
    auto page = std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), id, parent, name);
    page->Bag().SetValue(QStringLiteral("HasSubPages"), folder);
    page->Bag().SetValue(QStringLiteral("HasNewsFeed"), feed);
    project.Page.Append(page);
    return page;
}

// A project's media library replaced by a LinkMedia holding the given entries.
inline std::shared_ptr<LinkMedia> UseLinkMedia(claProject& project, const QList<int32_t>& ids)
{
    auto media = std::make_shared<LinkMedia>();
    QList<QPair<int32_t, QByteArray>> entries;
    for (int32_t id : ids)
        entries.append({id, QByteArray("bytes of ") + QByteArray::number(id)});
    AddMediaEntries(*media, entries);
    project.Media = media;
    return media;
}
