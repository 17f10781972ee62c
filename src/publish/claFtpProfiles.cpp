/*
 * Keeps FTP logins in four parallel one-based preference lists, newest first, where one index
 * stands for the same profile in each. Store and RemoveAt therefore change all four together.
 */
#include "publish/claFtpProfiles.h"

#include "services/claPreferences.h"

namespace {
QString EntryOrEmpty(const OneBasedList<QString>& list, int index)
{
    return index >= 1 && index <= list.Count() ? list(index) : QString();
}
}

claFtpProfiles::claFtpProfiles(claPreferences& preferences)
    : Preferences(preferences)
{
}

QStringList claFtpProfiles::Servers() const
{
    return Preferences.FtpServer.Items();
}

claFtpProfiles::Login claFtpProfiles::Choose(int row) const
{
    // Rows count from 0 and the lists from 1; row -1, no selection, becomes index 0 and gives an
    // empty login.
    const int index = row + 1;
    Login login;
    login.User = EntryOrEmpty(Preferences.FtpUser, index);
    login.Password = EntryOrEmpty(Preferences.FtpPassword, index);
    login.RememberPassword = !login.Password.isEmpty();
    login.Folder = EntryOrEmpty(Preferences.FtpWorkingDirectoryPath, index);
    return login;
}

void claFtpProfiles::Store(const QString& server, const Login& login)
{
    // Runs backwards so that a removal does not shift entries still to be compared.
    for (int n = Preferences.FtpServer.Count(); n >= 1; --n)
        if (Preferences.FtpServer(n).compare(server, Qt::CaseInsensitive) == 0)
            RemoveAt(n);
    if (!server.isEmpty()) {
        const bool remember = login.RememberPassword && CanRememberPasswords();
        Preferences.FtpServer.Insert(1, Limited(server));
        Preferences.FtpUser.Insert(1, Limited(login.User));
        // A password that is not kept still inserts an empty entry, or the later passwords would
        // slip to other servers.
        Preferences.FtpPassword.Insert(1, remember ? Limited(login.Password) : QString());
        Preferences.FtpWorkingDirectoryPath.Insert(1, Limited(login.Folder));
    }
    for (int n = Preferences.FtpServer.Count(); n > MaxProfiles; --n)
        RemoveAt(n);
}

void claFtpProfiles::RemoveAt(int index)
{
    // The lists may differ in length, so each is checked by itself.
    for (OneBasedList<QString>* list : {&Preferences.FtpServer, &Preferences.FtpUser, &Preferences.FtpPassword,
                                        &Preferences.FtpWorkingDirectoryPath})
        if (index <= list->Count())
            list->RemoveAt(index);
}

bool claFtpProfiles::CanRememberPasswords() const
{
    return Preferences.KeepsSecrets();
}

QString claFtpProfiles::Limited(const QString& text)
{
    QString result = text;
    // The limit counts UTF-8 bytes while characters are dropped from the end, so the size is
    // measured anew each time: dropping one "ü" frees two bytes.
    while (result.toUtf8().size() > MaxFieldBytes) {
        // Drop a whole character: a surrogate pair goes as one.
        const qsizetype last = result.size() - 1;
        result.chop(last > 0 && result[last].isLowSurrogate() && result[last - 1].isHighSurrogate() ? 2 : 1);
    }
    return result;
}
