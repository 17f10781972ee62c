#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
#include <QNetworkReply>
class QProgressBar;
class QWidget;

// The HTTP client of the internal-error window: posts the feedback form as multipart/form-data
// to the feedback service, moves the window's progress bar while the body goes out and hides
// the window when the exchange is over, with a message when the report did not arrive.
class claFeedbackSocket : public QObject
{
    Q_OBJECT
public:
    // One entry of the feedback form: a text, or (IsFile) the path of a file to attach.
    struct Entry
    {
        QString Name;
        QString Value;
        bool IsFile = false;
    };

    // The boundary of the body's parts, unless a part holds it (then it is numbered).
    static const QByteArray Boundary;

    claFeedbackSocket(QWidget* parent, QProgressBar* progress);

    // The multipart body of the form and, in boundary, the boundary it uses; a file that cannot
    // be read is left out.
    static QByteArray BuildBody(const QList<Entry>& form, QByteArray& boundary);
    static QByteArray ContentType(const QByteArray& boundary);
    // A file name inside the quotes of a Content-Disposition header.
    static QByteArray QuotedFileName(const QString& name);

    void SetFormData(const QList<Entry>& form);
    void Post(const QUrl& url);
    // Stops an exchange still under way; nothing is reported for it.
    void Disconnect();
    bool IsSending() const { return mReply != nullptr; }

private:
    void Event_SendProgress(qint64 sent, qint64 total);
    void Event_PageReceived(int status, const QByteArray& content);
    void Event_Error(int code);
    void Finished();

    QWidget* Parent;
    QProgressBar* mProgress;
    QNetworkAccessManager* mNetwork;
    QPointer<QNetworkReply> mReply;
    QByteArray mBody;
    QByteArray mBoundary;
};
