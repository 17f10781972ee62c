#include "online/claUpdateReply.h"

#include <QRegularExpression>
#include <QStringList>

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

} // namespace

claUpdateReply claUpdateReply::Read(int status, const QByteArray& body)
{
    QString text = QString::fromUtf8(body);
    text.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    claUpdateReply reply;
    if (status != 200 || text.compare(QLatin1String("error"), Qt::CaseInsensitive) == 0)
        return reply;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        reply.ReplyKind = Kind::NoNewVersion;
        return reply;
    }
    const QStringList lines = text.split(QLatin1Char('\r'));
    reply.ReplyKind = Kind::NewVersion;
    reply.Title = Line(lines, 0);
    reply.DescriptionSuffix = Line(lines, 1);
    reply.DownloadUrl = Line(lines, 2);
    reply.FileName = Line(lines, 3);
    reply.Sha256 = ChecksumOf(Line(lines, 4));
    return reply;
}
