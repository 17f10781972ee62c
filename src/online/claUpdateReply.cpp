/*
 * Turns the HTTP status and body of an update answer into a claUpdateReply. Read unifies the line
 * ends, settles a failure or a plain "false" at once, and otherwise stores up to five trimmed
 * lines before Judge tests them in a fixed order. The first test that fails decides the kind and
 * supplies a problem, which ProtocolLine completes to a sentence. The stored lines stay in the
 * reply even when it is no new version.
 */
#include "online/claUpdateReply.h"

#include "online/claOnlineServices.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QVersionNumber>

namespace {

// A missing line reads as empty, so a short answer reaches the tests in Judge instead of indexing
// past the list.
QString Line(const QStringList& lines, int index)
{
    return index < lines.size() ? lines[index].trimmed() : QString();
}

QString ChecksumOf(const QString& line)
{
    // Exactly 64 hex digits must follow the prefix; a malformed line counts as no checksum and
    // does not make the answer unreadable.
    static const QRegularExpression sha256(QStringLiteral("^sha256:([0-9a-fA-F]{64})$"));
    const QRegularExpressionMatch match = sha256.match(line);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

// The version a title names: its last word made of numbers joined by dots ("Pavlune 2.1").
QVersionNumber VersionIn(const QString& title)
{
    // "Pavlune v2.1" also gives 2.1, while "Pavlune 2.1 beta" gives a null version, as the number
    // must end the title.
    static const QRegularExpression version(QStringLiteral("(?:^|\\s)v?(\\d+(?:\\.\\d+)*)$"));
    const QRegularExpressionMatch match = version.match(title);
    return match.hasMatch() ? QVersionNumber::fromString(match.captured(1)) : QVersionNumber();
}

bool IsDownloadAddress(const QString& text)
{
    // Strict mode rejects text the tolerant default would repair. The scheme test turns away
    // relative text such as "setup.exe", which is a valid URL.
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty();
}

struct Verdict
{
    claUpdateReply::Kind ReplyKind;
    QString Problem;
};

// What a description that is not "false" amounts to, and why when it is not a new version.
Verdict Judge(const claUpdateReply& reply, const QString& runningVersion)
{
    using Kind = claUpdateReply::Kind;
    const QVersionNumber offered = VersionIn(reply.Title);
    if (offered.isNull())
        return {Kind::Unreadable, QStringLiteral("names no version")};
    // Compared number by number: 1.10 is newer than 1.9. An old version ends here, even if its
    // address is broken.
    if (offered <= QVersionNumber::fromString(runningVersion))
        return {Kind::NoNewVersion, QStringLiteral("offers no newer version than ") + runningVersion};
    if (!IsDownloadAddress(reply.DownloadUrl))
        return {Kind::Unreadable, QStringLiteral("has no download address")};
    // Refused here rather than by the download, after the user has been offered it.
    if (!claOnlineServices::IsAllowedDownloadUrl(QUrl(reply.DownloadUrl)))
        return {Kind::AddressRefused, QStringLiteral("names a download address the download refuses: ") + reply.DownloadUrl};
    if (reply.FileName.isEmpty())
        return {Kind::Unreadable, QStringLiteral("has no file name")};
    return {Kind::NewVersion, QString()};
}

QString ProtocolLine(claUpdateReply::Kind kind, const QString& problem)
{
    switch (kind) {
    case claUpdateReply::Kind::NoNewVersion:
        return QStringLiteral("The update answer was taken as no new version: it ") + problem + u'.';
    case claUpdateReply::Kind::AddressRefused:
        return QStringLiteral("The update answer was refused: it ") + problem + u'.';
    default:
        return QStringLiteral("The update answer could not be read: it ") + problem + u'.';
    }
}

} // namespace

claUpdateReply claUpdateReply::Read(int status, const QByteArray& body, const QString& runningVersion)
{
    QString text = QString::fromUtf8(body);
    // Pairs are replaced first; in the other order each would become two separators, with an empty
    // line between every two lines.
    text.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    claUpdateReply reply;
    // The untouched reply still has its default kind, ServerError.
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
    // "false" followed by more, and an empty answer, still say no new version.
    const Verdict verdict = text.isEmpty() || reply.Title.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
                                ? Verdict{Kind::NoNewVersion, QStringLiteral("names no version")}
                                : Judge(reply, runningVersion);
    reply.ReplyKind = verdict.ReplyKind;
    if (!verdict.Problem.isEmpty())
        reply.Problem = ProtocolLine(verdict.ReplyKind, verdict.Problem);
    return reply;
}
