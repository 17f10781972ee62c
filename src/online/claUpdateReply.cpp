#include "online/claUpdateReply.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QVersionNumber>

namespace {

QString Line(const QStringList& lines, int index)
{
    return index < lines.size() ? lines[index].trimmed() : QString();
}

QString ChecksumOf(const QString& line)
{
    static const QRegularExpression sha256(QStringLiteral("^sha256:([0-9a-fA-F]{64})$"));
    const QRegularExpressionMatch match = sha256.match(line);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

// The version a title names: its last word made of numbers joined by dots ("Pavlune 2.1").
QVersionNumber VersionIn(const QString& title)
{
    static const QRegularExpression version(QStringLiteral("(?:^|\\s)v?(\\d+(?:\\.\\d+)*)$"));
    const QRegularExpressionMatch match = version.match(title);
    return match.hasMatch() ? QVersionNumber::fromString(match.captured(1)) : QVersionNumber();
}

bool IsDownloadAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
           && !url.host().isEmpty();
}

// Empty when the description is complete and names a version newer than the running one.
QString ProblemOf(const claUpdateReply& reply, const QString& runningVersion)
{
    const QVersionNumber offered = VersionIn(reply.Title);
    if (offered.isNull())
        return QStringLiteral("names no version");
    if (!IsDownloadAddress(reply.DownloadUrl))
        return QStringLiteral("has no download address");
    if (reply.FileName.isEmpty())
        return QStringLiteral("has no file name");
    if (offered <= QVersionNumber::fromString(runningVersion))
        return QStringLiteral("offers no newer version than ") + runningVersion;
    return QString();
}

} // namespace

claUpdateReply claUpdateReply::Read(int status, const QByteArray& body, const QString& runningVersion)
{
    QString text = QString::fromUtf8(body);
    text.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    claUpdateReply reply;
    if (status != 200 || text.compare(QLatin1String("error"), Qt::CaseInsensitive) == 0)
        return reply;
    reply.ReplyKind = Kind::NoNewVersion;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return reply;
    const QStringList lines = text.split(QLatin1Char('\r'));
    reply.Title = Line(lines, 0);
    reply.DescriptionSuffix = Line(lines, 1);
    reply.DownloadUrl = Line(lines, 2);
    reply.FileName = Line(lines, 3);
    reply.Sha256 = ChecksumOf(Line(lines, 4));
    reply.Problem = ProblemOf(reply, runningVersion);
    if (reply.Problem.isEmpty())
        reply.ReplyKind = Kind::NewVersion;
    else
        reply.Problem = QStringLiteral("The update answer was taken as no new version: it ") + reply.Problem + u'.';
    return reply;
}
