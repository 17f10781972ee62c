#pragma once

#include <QByteArray>
#include <QString>

// The update service's answer: an error, "no new version", or a new version described by the
// lines of the body (title naming the version, key suffix of its description, download address,
// file name and, when the service sends one, a line "sha256:" followed by the file's SHA-256 in
// hex). Only a complete description of a version newer than the running one is a new version.
// "false", an empty answer and a version not newer than the running one are no new version; a
// description whose download address the download would refuse is refused here already; any
// other answer of status 200 (a title naming no version, a missing line) cannot be read.
class claUpdateReply
{
public:
    enum class Kind { ServerError, NoNewVersion, NewVersion, Unreadable, AddressRefused };

    // Reads a reply; a status of 0 or below never gets here (it is a connection failure).
    // runningVersion is the program's own version, such as "1.0.0".
    static claUpdateReply Read(int status, const QByteArray& body, const QString& runningVersion);

    Kind ReplyKind = Kind::ServerError;
    QString Title;
    QString DescriptionSuffix;
    QString DownloadUrl;
    QString FileName;
    // Lower-case hex; empty when the service gave none.
    QString Sha256;
    // The protocol line saying why an answer other than "false" gave no new version; empty otherwise.
    QString Problem;
};
