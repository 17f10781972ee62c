/*
 * Streams a download into a temporary file while hashing it, then checks and renames it. Start
 * clears any earlier run and opens the file; ReadData appends blocks as they arrive, Complete
 * takes the rest, and Keep does the checksum and the rename. Resetting mFile deletes the temporary
 * file, which is how failed and cancelled downloads clean up; Keep switches this off before a
 * success.
 */
#include "online/claUpdateDownload.h"

#include "online/claOnlineServices.h"
#include "platform/SafeOutput.h"

#include <QCryptographicHash>
#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTemporaryFile>

claUpdateDownload::claUpdateDownload(QObject* parent)
    : QObject(parent)
    , mNetwork(new QNetworkAccessManager(this))
{
}

claUpdateDownload::~claUpdateDownload()
{
    Cancel();
}

QString claUpdateDownload::SafeFileName(const QString& name)
{
    // Both separators count, so "a\b/c.deb" gives "c.deb".
    QString last = name.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    last.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")));
    last = last.trimmed();
    return SafeOutput::IsSafeName(last) ? last : QStringLiteral("download");
}

QString claUpdateDownload::FreePath(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    // The number goes before the extension, before both parts of ".tar.gz" and the like.
    static const QRegularExpression extension(QStringLiteral("^(.+?)((\\.tar)?\\.[^.]*)$"));
    // The lazy base and the optional ".tar" split "v1.2.tar.gz" into "v1.2" and ".tar.gz"; a name
    // without a dot, or with only a leading one, stays whole.
    const QRegularExpressionMatch match = extension.match(name);
    const QString base = match.hasMatch() ? match.captured(1) : name;
    const QString suffix = match.hasMatch() ? match.captured(2) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = dir.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

void claUpdateDownload::Start(const QUrl& url, const QString& fileName, const QString& sha256, const QString& folder)
{
    Cancel();
    mFileName = SafeFileName(fileName);
    mSha256 = sha256;
    mFolder = folder;
    // Finish emits at once, inside Start, so listeners must be connected before the call.
    if (!claOnlineServices::IsAllowedDownloadUrl(url))
        return Finish(Outcome::Refused);
    QDir().mkpath(folder);
    // Created in the target folder, so the later rename stays on one file system.
    mFile = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral(".pavlune-download-XXXXXX")));
    if (!mFile->open())
        return Finish(Outcome::WriteError);
    mHash = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
    QNetworkRequest request(url);
    // Redirects are followed, but never from https to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    mReply = mNetwork->get(request);
    connect(mReply, &QNetworkReply::readyRead, this, &claUpdateDownload::ReadData);
    connect(mReply, &QNetworkReply::finished, this, &claUpdateDownload::Complete);
}

void claUpdateDownload::Cancel()
{
    if (QNetworkReply* reply = mReply) {
        mReply = nullptr;
        // Disconnected before the abort, whose finished signal would otherwise run Complete.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    mFile.reset();
}

void claUpdateDownload::ReadData()
{
    if (!Append(mReply->readAll())) {
        Cancel();
        return Finish(Outcome::WriteError);
    }
    const QVariant total = mReply->header(QNetworkRequest::ContentLengthHeader);
    // A total of 0 stands for a length the server did not name.
    emit Progress(mFile->size(), total.isValid() ? total.toLongLong() : 0);
}

bool claUpdateDownload::Append(const QByteArray& data)
{
    mHash->addData(data);
    return mFile->write(data) == data.size();
}

void claUpdateDownload::Complete()
{
    QNetworkReply* reply = mReply;
    mReply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Without a status no HTTP answer came; a transfer that breaks off after a 200 is a
    // ServerError instead.
    if (reply->error() != QNetworkReply::NoError && status <= 0) {
        mFile.reset();
        return Finish(Outcome::ConnectionError, {}, int(reply->error()));
    }
    if (status != 200 || reply->error() != QNetworkReply::NoError) {
        mFile.reset();
        return Finish(Outcome::ServerError);
    }
    // Bytes may still be unread when finished arrives, and they belong in both hash and file.
    if (!Append(reply->readAll())) {
        mFile.reset();
        return Finish(Outcome::WriteError);
    }
    QString path;
    const Outcome outcome = Keep(path);
    Finish(outcome, path);
}

claUpdateDownload::Outcome claUpdateDownload::Keep(QString& path)
{
    // toHex gives lower-case digits, so the expected checksum must be in lower case; an empty one
    // skips the check.
    const bool checksumOk = mSha256.isEmpty() || QString::fromLatin1(mHash->result().toHex()) == mSha256;
    if (!checksumOk) {
        mFile.reset();
        return Outcome::ChecksumMismatch;
    }
    // Buffered data may fail to reach the disk only at this point, so it is checked before the
    // file gets its name.
    if (!mFile->flush()) {
        mFile.reset();
        return Outcome::WriteError;
    }
    path = FreePath(mFolder, mFileName);
    // A link never takes the place of the name between the check and the rename: rename
    // refuses an existing target.
    if (!mFile->rename(path)) {
        mFile.reset();
        return Outcome::WriteError;
    }
    // Must precede the reset, which would otherwise delete the saved file under its new name.
    mFile->setAutoRemove(false);
    mFile.reset();
    return Outcome::Saved;
}

void claUpdateDownload::Finish(Outcome outcome, const QString& path, int code)
{
    emit Finished(outcome, path, code);
}
