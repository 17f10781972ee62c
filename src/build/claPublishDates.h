#pragma once

#include <QString>

#include <ctime>

// Dates a new publish build against the last one, so that a re-publish sends only what changed
// although the synchronisation compares dates to the second: a file whose bytes and permissions
// equal those of the same path in the last build, and a folder the last build had with the same
// permissions, take over its date; every other item gets one new date, not before now and a
// second later than every date of the last build, so a changed file never keeps a date the
// server has seen. Links are neither followed nor dated.
class claPublishDates
{
public:
    static void TakeOver(const QString& siteFolder, const QString& lastBuild);
    // Whether the two files hold the same bytes; false when either cannot be read.
    static bool SameBytes(const QString& a, const QString& b);

private:
    // The latest modification time below folder, in seconds since 1970; none gives the lowest.
    static qint64 LatestSecond(const QString& folder);
    // Whether item, a file or folder, equals last: the same kind and mode, and for a file the
    // same bytes; lastDate is then the date of last. A link at last is never equal.
    static bool Unchanged(const QString& item, const QString& last, timespec& lastDate);
    // Sets the modification (and access) time of item without following a link.
    static void SetDate(const QString& item, qint64 seconds, qint64 nanoseconds);
};
