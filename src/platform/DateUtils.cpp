/*
 * Turns dates into seconds and back through whole milliseconds from one shared epoch.
 */
#include "platform/DateUtils.h"

#include <QTimeZone>
#include <cmath>

namespace {
QDateTime Epoch()
{
    return QDateTime(QDate(1904, 1, 1), QTime(0, 0), QTimeZone::utc());
}
}

double TotalSecondsOfDate(const QDateTime& date)
{
    return static_cast<double>(Epoch().msecsTo(date)) / 1000.0;
}

QDateTime DateOfTotalSeconds(double totalSeconds)
{
    // NaN and infinity have no millisecond count to round to, so they give the epoch.
    if (!std::isfinite(totalSeconds))
        return Epoch();
    return Epoch().addMSecs(static_cast<qint64>(std::llround(totalSeconds * 1000.0)));
}
