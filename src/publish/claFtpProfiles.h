#pragma once

#include <QString>
#include <QStringList>

class claPreferences;

// The remembered FTP logins of the publish window: four parallel lists of the preferences,
// the most recently used first, at most ten, no two with the same server (letter case
// ignored). Passwords are remembered only where a secret store keeps them.
class claFtpProfiles
{
public:
    explicit claFtpProfiles(claPreferences& preferences);

    static constexpr int MaxProfiles = 10;
    // The preferences file keeps each field in at most this many bytes of UTF-8.
    static constexpr int MaxFieldBytes = 255;

    struct Login
    {
        QString User;
        QString Password;
        bool RememberPassword = false;
        QString Folder;
    };

    QStringList Servers() const;
    // The login of a row of the server list (0 the first); any other row gives an empty login.
    Login Choose(int row) const;
    // Puts the login first, replacing one of the same server; an empty server stores nothing.
    void Store(const QString& server, const Login& login);
    bool CanRememberPasswords() const;

    // The text cut to MaxFieldBytes of UTF-8, never inside a character.
    static QString Limited(const QString& text);

private:
    void RemoveAt(int index);

    claPreferences& Preferences;
};
