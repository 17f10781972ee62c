/*
 * Builds a multipart body from form entries, posts it and turns the outcome into a hidden window
 * and, on failure, a message. SetFormData must come before Post, which sends the stored body and
 * names the stored boundary in its header. mReply marks the exchange under way; Finished and
 * Disconnect clear it. A reply with an HTTP status goes to Event_PageReceived, one without to
 * Event_Error.
 */
#include "online/claFeedbackSocket.h"

#include "online/claOnlineServices.h"
#include "services/App.h"
#include "services/Multilingual.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>

namespace {

const QByteArray CrLf = QByteArrayLiteral("\r\n");

QByteArray TextPart(const claFeedbackSocket::Entry& entry)
{
    // Starts with the line break that ends the delimiter line before it and ends with the one the
    // next delimiter needs.
    return CrLf + "Content-Disposition: form-data; name=\"" + entry.Name.toUtf8() + "\"" + CrLf + CrLf
           + entry.Value.toUtf8() + CrLf;
}

QByteArray FilePart(const claFeedbackSocket::Entry& entry)
{
    QFile file(entry.Value);
    // Empty bytes tell BuildBody to skip the entry; a readable file of zero length still yields
    // its headers and stays in.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return CrLf + "Content-Disposition: form-data; name=\"" + entry.Name.toUtf8() + "\"; filename=\""
           + claFeedbackSocket::QuotedFileName(QFileInfo(entry.Value).fileName()) + "\"" + CrLf
           + "Content-Type: application/octet-stream" + CrLf + CrLf + file.readAll() + CrLf;
}

// The usual boundary, numbered until no part holds it, so no part can end early.
QByteArray BoundaryFor(const QList<QByteArray>& parts)
{
    QByteArray boundary = claFeedbackSocket::Boundary;
    for (int n = 1; std::any_of(parts.cbegin(), parts.cend(), [&](const QByteArray& part) { return part.contains(boundary); });
         ++n)
        boundary = claFeedbackSocket::Boundary + '-' + QByteArray::number(n);
    return boundary;
}

} // namespace

const QByteArray claFeedbackSocket::Boundary = QByteArrayLiteral("---------------------------168072824752491622650073");

claFeedbackSocket::claFeedbackSocket(QWidget* parent, QProgressBar* progress)
    : QObject(parent)
    , Parent(parent)
    , mProgress(progress)
    , mNetwork(new QNetworkAccessManager(this))
{
}

QByteArray claFeedbackSocket::QuotedFileName(const QString& name)
{
    QByteArray bytes = name.toUtf8();
    // A quote would end the file name and a line break the header line, so a"b.log is sent as
    // a%22b.log.
    bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return bytes;
}

QByteArray claFeedbackSocket::ContentType(const QByteArray& boundary)
{
    return QByteArrayLiteral("multipart/form-data; boundary=") + boundary;
}

QByteArray claFeedbackSocket::BuildBody(const QList<Entry>& form, QByteArray& boundary)
{
    QList<QByteArray> parts;
    for (const Entry& entry : form)
        if (const QByteArray part = entry.IsFile ? FilePart(entry) : TextPart(entry); !part.isEmpty())
            parts.append(part);
    // The parts must be complete first, since the boundary is chosen by searching them.
    boundary = BoundaryFor(parts);
    const QByteArray delimiter = "--" + boundary;
    // Two parts give delimiter, part, delimiter, part, delimiter and the closing "--"; an empty
    // form gives just the delimiter and "--".
    QByteArray body = delimiter;
    for (const QByteArray& part : parts)
        body += part + delimiter;
    return body + "--";
}

void claFeedbackSocket::SetFormData(const QList<Entry>& form)
{
    mBody = BuildBody(form, mBoundary);
}

void claFeedbackSocket::Post(const QUrl& url)
{
    if (!claOnlineServices::IsAllowedServiceUrl(url)) {
        // Queued, so the error arrives after Post has returned, as a network failure would.
        QMetaObject::invokeMethod(this, [this] { Event_Error(int(QNetworkReply::ProtocolUnknownError)); },
                                  Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, ContentType(mBoundary));
    mReply = mNetwork->post(request, mBody);
    connect(mReply, &QNetworkReply::uploadProgress, this, &claFeedbackSocket::Event_SendProgress);
    connect(mReply, &QNetworkReply::finished, this, &claFeedbackSocket::Finished);
}

void claFeedbackSocket::Disconnect()
{
    if (QNetworkReply* reply = mReply) {
        // Cleared first, so the abort reports nothing.
        mReply = nullptr;
        // abort() emits finished, which would otherwise run Finished with mReply already null.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void claFeedbackSocket::Finished()
{
    QNetworkReply* reply = mReply;
    mReply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Without an HTTP reply the attribute is missing and reads as 0; a 404 counts as a received
    // page.
    if (status <= 0)
        Event_Error(int(reply->error()));
    else
        Event_PageReceived(status, reply->readAll());
}

void claFeedbackSocket::Event_SendProgress(qint64 sent, qint64 total)
{
    const qint64 left = total - sent;
    // Nothing left to send, or an unknown total of -1, shows the busy bar (range 0 to 0).
    if (left <= 0) {
        mProgress->setRange(0, 0);
        return;
    }
    if (mProgress->maximum() == 0)
        mProgress->setRange(0, int(std::min<qint64>(total, 0x7fffffff)));
    // Counted back from the maximum: at 1000 with 700 bytes left the bar shows 300. Totals beyond
    // an int are capped, and the value waits at 0 until the rest fits.
    mProgress->setValue(int(std::max<qint64>(mProgress->maximum() - left, 0)));
}

void claFeedbackSocket::Event_PageReceived(int status, const QByteArray& content)
{
    const QString text = QString::fromUtf8(content);
    App::AddToProtocol(text);
    // A failing status is a failure whatever the body says.
    if (status != 200 || text.compare(QLatin1String("success"), Qt::CaseInsensitive) != 0)
        App::Error(Multilingual::GetString(QStringLiteral("InternalErrorFeedbackError"), QString::number(status)));
    Parent->hide();
}

void claFeedbackSocket::Event_Error(int code)
{
    App::Error(Multilingual::GetString(QStringLiteral("InternalErrorFeedbackConnectionError"), QString::number(code)));
    Parent->hide();
}
