/*
 * Converts an entry's date between QDateTime and the info file's text, in local time and whole
 * seconds. The constructor takes text too, so dates from disk and from a server's info file pass
 * through the same DateOfText and can be compared; unreadable text leaves PublishDate invalid.
 */
#include "publish/claPavluneInfoFileElement.h"

namespace {
const QString kDateForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

claPavluneInfoFileElement::claPavluneInfoFileElement(const QString& publishDate, bool folder, int32_t permissions)
    : Folder(folder)
    , PublishDate(DateOfText(publishDate))
    , Permissions(permissions)
{
}

QString claPavluneInfoFileElement::DateText(const QDateTime& date)
{
    return date.toLocalTime().toString(kDateForm);
}

QDateTime claPavluneInfoFileElement::DateOfText(const QString& text)
{
    // Read by hand: the general parser took most of the time of reading a server's info file.
    static const QString digitsAt = QStringLiteral("0000-00-00 00:00:00");
    const QString date = text.trimmed();
    if (date.size() != digitsAt.size())
        return QDateTime();
    for (qsizetype i = 0; i < date.size(); ++i) {
        const bool digit = date[i] >= u'0' && date[i] <= u'9';
        // A 0 in the pattern stands for any digit, other characters must match exactly:
        // "2024/03/05 10:20:30" fails at the first slash.
        if (digitsAt[i] == u'0' ? !digit : date[i] != digitsAt[i])
            return QDateTime();
    }
    const auto number = [&date](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i)
            value = value * 10 + (date[i].unicode() - u'0');
        return value;
    };
    const QDate day(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    // The right shape is not enough: "2023-02-30 10:00:00" passes the loop and is rejected here.
    if (!day.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(day, time);
}
