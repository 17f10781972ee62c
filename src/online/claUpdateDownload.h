#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QCryptographicHash;
class QNetworkAccessManager;
#include <QNetworkReply>
class QTemporaryFile;

// The download of a new version. It writes into a private temporary file in the target folder
// and gives the file its name only after a complete 200 reply whose checksum (when the update
// service named one) matches: the name is reduced to one plain component, and an existing file
// is never replaced ("name (1).ext" is taken instead). Nothing downloaded is ever run.
class claUpdateDownload : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { Saved, ServerError, ConnectionError, ChecksumMismatch, Refused, WriteError };

    explicit claUpdateDownload(QObject* parent = nullptr);
    ~claUpdateDownload() override;

    // Starts the download into folder; an address other than https is refused at once.
    void Start(const QUrl& url, const QString& fileName, const QString& sha256, const QString& folder);
    // Stops a running download and leaves nothing behind; no outcome is reported.
    void Cancel();
    bool IsRunning() const { return mReply != nullptr; }

    // The one path component the file name is reduced to ("download" when nothing usable is left).
    static QString SafeFileName(const QString& name);
    // folder/name, or "name (n).ext" with the first n that names no existing file.
    static QString FreePath(const QString& folder, const QString& name);

signals:
    void Progress(qint64 received, qint64 total);
    // path is the saved file for Saved; code is the network error number for ConnectionError.
    void Finished(claUpdateDownload::Outcome outcome, const QString& path, int code);

private:
    void ReadData();
    bool Append(const QByteArray& data);
    void Complete();
    void Finish(Outcome outcome, const QString& path = {}, int code = 0);
    Outcome Keep(QString& path);

    QNetworkAccessManager* mNetwork;
    QPointer<QNetworkReply> mReply;
    std::unique_ptr<QTemporaryFile> mFile;
    std::unique_ptr<QCryptographicHash> mHash;
    QString mFileName;
    QString mSha256;
    QString mFolder;
};
