#pragma once

#include <QObject>

class QNetworkAccessManager;
class QNetworkReply;
class claUpdateReply;

// One update check: creating it sends the request; its reply or failure is evaluated once and
// the check then deletes itself. A new version is always presented; failures and "no new
// version" are reported only when ShowDialog is set (the user asked).
class claSearchForUpdates : public QObject
{
    Q_OBJECT
public:
    explicit claSearchForUpdates(bool showDialog, QObject* parent = nullptr);

    // Starts a check that lives until its outcome has been handled.
    static void Start(bool showDialog);

signals:
    // After the outcome has been handled, just before the check goes away.
    void Done();

private:
    void Event_PageReceived(int status, const QByteArray& body);
    void Event_Error(int code);
    void Finished(QNetworkReply* reply);
    static void PresentNewVersion(const claUpdateReply& reply);

    bool ShowDialog;
    QNetworkAccessManager* mNetwork;
};
