#pragma once

#include <QString>

// A page item that can be an entry of its page's news feed (the text item). Whether it is one
// is its bag's AddToRssFeed; its entry title and date are FeedEntryTitle and
// FeedEntryPublishDate.
class claNewsFeedEntry
{
public:
    virtual ~claNewsFeedEntry() = default;
    // The item's whole text without markup, paragraphs ended by a single CR.
    virtual QString GetFeedText() = 0;
};
