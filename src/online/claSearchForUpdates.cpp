/*
 * Asks the update service for a newer version and shows what comes of it. The constructor sends
 * the request; Finished passes a reply with an HTTP status to Event_PageReceived and one without
 * to Event_Error, and both end with Done and deleteLater. With ShowDialog off, the only outcome
 * shown is a new version, which PresentNewVersion puts in the update window together with the
 * setting for the check at start-up.
 */
#include "online/claSearchForUpdates.h"

#include "app/Sounds.h"
#include "online/claOnlineServices.h"
#include "online/claUpdateReply.h"
#include "online/winUpdate.h"
#include "services/App.h"
#include "services/MessageDialog.h"
#include "services/Multilingual.h"

#include <QApplication>
#include <QCheckBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// The message a check from the menu shows for an answer that is neither a new version nor "no new version".
QString ErrorKey(claUpdateReply::Kind kind)
{
    // Called from the default branch of Event_PageReceived, so NewVersion and NoNewVersion do not
    // get here.
    switch (kind) {
    case claUpdateReply::Kind::Unreadable: return QStringLiteral("SearchForUpdatesUnreadable");
    case claUpdateReply::Kind::AddressRefused: return QStringLiteral("SearchForUpdatesAddressRefused");
    default: return QStringLiteral("SearchForUpdatesServerError");
    }
}

} // namespace

claSearchForUpdates::claSearchForUpdates(bool showDialog, QObject* parent)
    : QObject(parent)
    , ShowDialog(showDialog)
    , mNetwork(new QNetworkAccessManager(this))
{
    const QUrl url = claOnlineServices::UpdateUrl(Multilingual::GetString(QStringLiteral("SearchForUpdatesApp")),
                                                  App::LongVersion(),
                                                  Multilingual::GetString(QStringLiteral("SearchForUpdatesLanguage")));
    App::AddToProtocol(url.toString());
    if (!claOnlineServices::IsAllowedServiceUrl(url)) {
        // Queued because the constructor is still running: a direct call would emit Done before
        // the creator could connect to it.
        QMetaObject::invokeMethod(this, [this] { Event_Error(int(QNetworkReply::ProtocolUnknownError)); },
                                  Qt::QueuedConnection);
        return;
    }
    QNetworkReply* reply = mNetwork->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply] { Finished(reply); });
}

void claSearchForUpdates::Start(bool showDialog)
{
    // The application is the parent, so a check still waiting at exit is deleted with it;
    // otherwise the check deletes itself.
    new claSearchForUpdates(showDialog, qApp);
}

void claSearchForUpdates::Finished(QNetworkReply* reply)
{
    // Deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A missing HTTP status reads as 0 and means no answer came; a 500 has one and is left to
    // claUpdateReply to judge.
    if (status <= 0)
        Event_Error(int(reply->error()));
    else
        Event_PageReceived(status, reply->readAll());
}

void claSearchForUpdates::Event_PageReceived(int status, const QByteArray& body)
{
    const claUpdateReply reply = claUpdateReply::Read(status, body, App::LongVersion());
    // Logged whatever ShowDialog says, so a silent check leaves a trace too.
    if (!reply.Problem.isEmpty())
        App::AddToProtocol(reply.Problem);
    switch (reply.ReplyKind) {
    case claUpdateReply::Kind::NewVersion:
        PresentNewVersion(reply);
        break;
    case claUpdateReply::Kind::NoNewVersion:
        if (ShowDialog) {
            MessageDialog message;
            message.IconKind = MessageDialog::Kind::Note;
            message.Message = Multilingual::GetString(QStringLiteral("SearchForUpdatesNoNewVersion"));
            message.ActionCaption = Multilingual::GetString(QStringLiteral("ButtonOK"));
            message.ShowModal();
        }
        break;
    default:
        if (ShowDialog)
            App::Error(Multilingual::GetString(ErrorKey(reply.ReplyKind)));
        break;
    }
    emit Done();
    deleteLater();
}

void claSearchForUpdates::Event_Error(int code)
{
    // The code is a network error number, also for an address refused before sending.
    if (ShowDialog)
        App::Error(Multilingual::GetString(QStringLiteral("SearchForUpdatesConnectionError"), QString::number(code)));
    emit Done();
    deleteLater();
}

void claSearchForUpdates::PresentNewVersion(const claUpdateReply& reply)
{
    PlaySound(sndNewVersion());
    winUpdate* dialog = winUpdate::Instance();
    dialog->Open();
    dialog->setWindowTitle(reply.Title);
    // The suffix from the reply completes the translation key and so picks the description.
    dialog->SetMessage(reply.Title,
                       Multilingual::GetString(QStringLiteral("SearchForUpdates") + reply.DescriptionSuffix),
                       Multilingual::GetString(QStringLiteral("SearchForUpdatesFilename"), reply.FileName));
    dialog->cheCheckAtStartup()->setChecked(App::Preferences().SearchForUpdates);
    dialog->FileName = reply.FileName;
    dialog->DownloadUrl = reply.DownloadUrl;
    dialog->Sha256 = reply.Sha256;
    dialog->ShowModal();
    // Read back after the modal run and stored however the user left the window.
    App::Preferences().SearchForUpdates = dialog->cheCheckAtStartup()->isChecked();
    dialog->close();
}
