#pragma once

#include <QDateTime>

// Dates are stored as Double seconds since 1904-01-01 00:00:00 UTC.
double TotalSecondsOfDate(const QDateTime& date);
QDateTime DateOfTotalSeconds(double totalSeconds);
