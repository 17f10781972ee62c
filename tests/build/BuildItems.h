#pragma once

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claNewsFeedEntry.h"
#include "pages/claPageItem.h"

#include <QDateTime>

// A text item as the news feed sees it: its text under "Text", a feed anchor before its
// paragraph while AddToRssFeed is on.
class FeedTextItem : public claPageItem, public claNewsFeedEntry
{
public:
    QString GetFeedText() override { return Bag().StringValue(QStringLiteral("Text")); }

protected:
    void Event_Construct() override
    {
        Type = QStringLiteral("Text");
        Bag().SetDefault(QStringLiteral("Text"), QString());
        Bag().SetDefault(QStringLiteral("AddToRssFeed"), true);
        Bag().SetDefault(QStringLiteral("FeedEntryTitle"), QStringLiteral("Entry"));
        Bag().SetDefault(QStringLiteral("FeedEntryPublishDate"), QDateTime(QDate(2009, 6, 5), QTime(14, 3, 9), Qt::UTC));
    }
    PageItemPtr Event_Duplicate(claProject* project, claMedia*, claMedia*) override
    {
        return New<FeedTextItem>(project, Bag().Duplicate());
    }
    void Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t, int32_t, int32_t, int32_t) override
    {
        if (Bag().BooleanValue(QStringLiteral("AddToRssFeed")))
            file.WriteFeedAnchor();
        QString text = website.GetHtmlString(GetFeedText());
        file.Write(QStringLiteral("<p>") + text.replace(QLatin1Char('\r'), QStringLiteral("<br />")) + QStringLiteral("</p>"));
    }
};

// An item whose kind writes nothing: only its positioned, styled block.
class BoxItem : public claPageItem
{
protected:
    void Event_Construct() override { Type = QStringLiteral("Shape"); }
    PageItemPtr Event_Duplicate(claProject* project, claMedia*, claMedia*) override
    {
        return New<BoxItem>(project, Bag().Duplicate());
    }
};
