/*
 * Writes small news feeds to temporary files and compares their bytes, then checks the date format
 * by itself. A feed is written in order: header, entries, bottom. Dates in any zone come out in
 * GMT, in the form RSS uses, through the same kind of string that GetRssDateString returns.
 */
#include "build/claNewsFeed.h"

#include "BuildTestSupport.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

QDateTime Utc(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

struct DateCase
{
    QDateTime Date;
    const char* Text;
};

}

TEST(NewsFeedTest, OneEntryMakesFifteenLines)
{
    PreferencesGuard preferences;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("news.xml"));
    {
        // The block destroys the feed before the file is read back.
        claNewsFeed feed(path);
        // The title is given already escaped and must come out unchanged, not as &amp;amp;.
        feed.WriteHeader(QStringLiteral("News &amp; more"), QStringLiteral("http://example.org/news.xml"),
                         QStringLiteral("What is new"));
        // The zone is 7200 seconds, or two hours, east of GMT, so 16:03:09 is written as 14:03:09.
        // The carriage return inside the description stays as it is, while the feed's own lines
        // end in CR LF.
        feed.WriteNews(QStringLiteral("First"), QDateTime(QDate(2009, 6, 5), QTime(16, 3, 9), QTimeZone(7200)),
                       QStringLiteral("http://example.org/news.htm#feed_entry_1"), QStringLiteral("Line one\rLine two"));
        feed.WriteBottom();
    }
    EXPECT_EQ(ReadBytes(path), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                          "<rss version=\"2.0\">\r\n"
                                          "<channel>\r\n"
                                          "<title>News &amp; more</title>\r\n"
                                          "<link>http://example.org/news.xml</link>\r\n"
                                          "<description>What is new</description>\r\n"
                                          "<generator>Pavlune " PAVLUNE_VERSION "</generator>\r\n"
                                          "<item>\r\n"
                                          "<title>First</title>\r\n"
                                          "<link>http://example.org/news.htm#feed_entry_1</link>\r\n"
                                          "<description>Line one\rLine two</description>\r\n"
                                          "<pubDate>Fri, 05 Jun 2009 14:03:09 GMT</pubDate>\r\n"
                                          "</item>\r\n"
                                          "</channel>\r\n"
                                          "</rss>\r\n"));
}

TEST(NewsFeedTest, Latin1FeedsSayIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("news.xml"));
    {
        claNewsFeed feed(path, QStringConverter::Latin1);
        // Only the header is written, so the check below looks at the beginning of the file.
        feed.WriteHeader(QStringLiteral("Grüße"), QString(), QString());
    }
    // The literal is split after \xDF because the letter e is a hex digit and would otherwise be
    // read as part of the escape.
    EXPECT_TRUE(ReadBytes(path).startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<rss version=\"2.0\">\r\n"
                                           "<channel>\r\n<title>Gr\xFC\xDF" "e</title>\r\n"));
}

TEST(NewsFeedTest, DatesAreWrittenInGmt)
{
    // The rows cover both ends of a day, a leap day, days and hours padded to two digits, and the
    // year 999 padded to 0999. An invalid date must give the first moment of 1904 rather than an
    // empty text.
    const DateCase cases[] = {
        {Utc(2009, 6, 5, 14, 3, 9), "Fri, 05 Jun 2009 14:03:09 GMT"},
        {Utc(2009, 6, 6, 0, 0, 0), "Sat, 06 Jun 2009 00:00:00 GMT"},
        {Utc(2009, 6, 7, 23, 59, 59), "Sun, 07 Jun 2009 23:59:59 GMT"},
        {Utc(2024, 2, 29, 9, 5, 1), "Thu, 29 Feb 2024 09:05:01 GMT"},
        {Utc(999, 12, 31, 1, 2, 3), "Tue, 31 Dec 0999 01:02:03 GMT"},
        // Two hours east of GMT: the moment before midnight of the year before.
        {QDateTime(QDate(2010, 1, 1), QTime(1, 30), QTimeZone(7200)), "Thu, 31 Dec 2009 23:30:00 GMT"},
        {QDateTime(), "Fri, 01 Jan 1904 00:00:00 GMT"},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(claNewsFeed::GetRssDateString(c.Date), QLatin1String(c.Text)) << c.Text;
}
