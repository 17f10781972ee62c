#pragma once

#include "build/claTextFile.h"

#include <QDateTime>

// An RSS 2.0 news feed file: one element a line, each ended by CR LF. Element contents are
// written as given: the caller escapes them.
class claNewsFeed : public claTextFile
{
public:
    using claTextFile::claTextFile;

    // The declaration (naming the file's encoding) and the channel with its title, link,
    // description and generator.
    virtual void WriteHeader(const QString& title, const QString& link, const QString& description);
    // One item.
    virtual void WriteNews(const QString& title, const QDateTime& date, const QString& link,
                           const QString& description);
    // Closes the channel and the feed.
    virtual void WriteBottom();
    // RFC 822 with a four-digit year, always in GMT: "Fri, 05 Jun 2009 14:03:09 GMT".
    static QString GetRssDateString(const QDateTime& date);
};
