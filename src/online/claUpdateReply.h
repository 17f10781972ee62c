#pragma once

#include <QByteArray>
#include <QString>

// The update service's answer: an error, "no new version", or a new version described by the
// lines of the body (title, key suffix of its description, download address, file name and,
// when the service sends one, a line "sha256:" followed by the file's SHA-256 in hex).
class claUpdateReply
{
public:
    enum class Kind { ServerError, NoNewVersion, NewVersion };

    // Reads a reply; a status of 0 or below never gets here (it is a connection failure).
    static claUpdateReply Read(int status, const QByteArray& body);

    Kind ReplyKind = Kind::ServerError;
    QString Title;
    QString DescriptionSuffix;
    QString DownloadUrl;
    QString FileName;
    // Lower-case hex; empty when the service gave none.
    QString Sha256;
};
