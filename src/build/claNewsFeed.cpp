/*
 * Writes an RSS feed line by line into a text file. The calls must come in the order of the
 * document: WriteHeader opens the channel, WriteNews adds an item for each call, and WriteBottom
 * closes what the header opened, before the file is closed.
 */
#include "build/claNewsFeed.h"

#include "services/App.h"

#include <QTimeZone>

namespace {

// The content is not escaped, so a bare ampersand or angle bracket in it would break the XML.
QString Element(const char* name, const QString& content)
{
    return QLatin1Char('<') + QLatin1String(name) + QLatin1Char('>') + content + QStringLiteral("</")
        + QLatin1String(name) + QLatin1Char('>');
}

QString TwoDigits(int value)
{
    // Pads with a zero: 5 gives "05", 12 stays "12".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}

void claNewsFeed::WriteHeader(const QString& title, const QString& link, const QString& description)
{
    // Taken from the file itself, so the declaration matches the bytes that follow.
    const QString encoding = Encoding() == QStringConverter::Latin1 ? QStringLiteral("ISO-8859-1") : QStringLiteral("UTF-8");
    WriteLine(QStringLiteral("<?xml version=\"1.0\" encoding=\"") + encoding + QStringLiteral("\"?>"));
    WriteLine(QStringLiteral("<rss version=\"2.0\">"));
    WriteLine(QStringLiteral("<channel>"));
    WriteLine(Element("title", title));
    WriteLine(Element("link", link));
    WriteLine(Element("description", description));
    WriteLine(Element("generator", QStringLiteral("Pavlune ") + App::LongVersion()));
}

void claNewsFeed::WriteNews(const QString& title, const QDateTime& date, const QString& link, const QString& description)
{
    WriteLine(QStringLiteral("<item>"));
    WriteLine(Element("title", title));
    WriteLine(Element("link", link));
    WriteLine(Element("description", description));
    WriteLine(Element("pubDate", GetRssDateString(date)));
    WriteLine(QStringLiteral("</item>"));
}

void claNewsFeed::WriteBottom()
{
    WriteLine(QStringLiteral("</channel>"));
    WriteLine(QStringLiteral("</rss>"));
}

QString claNewsFeed::GetRssDateString(const QDateTime& date)
{
    // Fixed English names, as the date format demands them whatever the language of the system.
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // No date at all reads as the zero date of stored dates.
    const QDateTime gmt = date.isValid() ? date.toTimeZone(QTimeZone::utc())
                                         : QDateTime(QDate(1904, 1, 1), QTime(0, 0), QTimeZone::utc());
    // Day and time both come from the converted value, since the conversion can change the date:
    // Saturday 6 June 2009, 01:00 at two hours ahead of GMT, becomes Friday 5 June, 23:00.
    const QDate day = gmt.date();
    const QTime time = gmt.time();
    // Qt counts weekdays from 1 for Monday and months from 1, hence the minus one. An invalid date
    // gives "Fri, 01 Jan 1904 00:00:00 GMT".
    return QLatin1String(days[day.dayOfWeek() - 1]) + QStringLiteral(", ") + TwoDigits(day.day()) + QLatin1Char(' ')
        + QLatin1String(months[day.month() - 1]) + QLatin1Char(' ') + QStringLiteral("%1").arg(day.year(), 4, 10, QLatin1Char('0'))
        + QLatin1Char(' ') + TwoDigits(time.hour()) + QLatin1Char(':') + TwoDigits(time.minute()) + QLatin1Char(':')
        + TwoDigits(time.second()) + QStringLiteral(" GMT");
}
