#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <unistd.h>

// A folder no one may write into while this object lives, root included (root passes by
// permissions, not by the immutable attribute).
class UnwritableFolder
{
public:
    explicit UnwritableFolder(const QString& folder) : mFolder(folder)
    {
        Made = Root() ? QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), mFolder}) == 0
                      : QFile::setPermissions(mFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~UnwritableFolder()
    {
        if (Root())
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), mFolder});
        else
            QFile::setPermissions(mFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool Made = false;

private:
    static bool Root() { return ::geteuid() == 0; }
    QString mFolder;
};
