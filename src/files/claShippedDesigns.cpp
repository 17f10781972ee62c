/*
 * Copies new shipped designs into the user's folder and picks the information text shown for a
 * design. Install reads the list of names already dealt with, copies what is missing and writes
 * the longer list back after the loop. If that write fails, the next run meets the same names
 * again, finds their files in place and keeps them.
 */
#include "files/claShippedDesigns.h"

#include "files/claDesignList.h"
#include "platform/DurableSaveFile.h"
#include "platform/SaveFileCommit.h"
#include "services/App.h"
#include "services/Multilingual.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A list that cannot be opened reads as empty, so each shipped design counts as new. Skipping
// empty parts drops the piece behind the closing line end: "A\nB\n" gives A and B.
QStringList ReadList(const QString& listFile)
{
    QFile in(listFile);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A failure goes to the protocol and not to the caller.
void WriteList(const QString& listFile, const QStringList& names)
{
    DurableSaveFile out(listFile);
    if (!out.open(QIODevice::WriteOnly)) {
        App::AddToProtocol(listFile + QStringLiteral(": ") + out.errorString());
        return;
    }
    out.write(names.join(QLatin1Char('\n')).toUtf8() + '\n');
    const QString failure = CommitSaveFile(out);
    if (!failure.isEmpty())
        App::AddToProtocol(listFile + QStringLiteral(": ") + failure);
}

// A copy from a read-only installation would stay read-only.
bool CopyWritable(const QString& source, const QString& target)
{
    return QFile::copy(source, target)
           && QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                           | QFileDevice::ReadOther);
}

} // namespace

QString claShippedDesigns::ShownInformation(const QString& file, const QString& information)
{
    const QString shipped = QDir(ShippedFolder()).filePath(QFileInfo(file).fileName());
    QString shippedInformation;
    QImage preview;
    // The file must still carry the shipped text: once it differs, even by one character, its own
    // text is shown and not the translation.
    if (!QFileInfo::exists(shipped) || !claDesignList::ReadStart(shipped, shippedInformation, preview)
        || shippedInformation != information)
        return information;
    const QString translated = Multilingual::GetString(InformationKey(file));
    return translated.isEmpty() ? information : translated;
}

QString claShippedDesigns::InformationKey(const QString& file)
{
    return QStringLiteral("DesignInformation") + claDesignList::DisplayName(QFileInfo(file).fileName());
}

QString claShippedDesigns::ShippedFolder()
{
    return App::DataFolder() + QStringLiteral("/Designs");
}

QString claShippedDesigns::ListFile()
{
    return QFileInfo(App::DesignsFolder()).absolutePath() + QStringLiteral("/ShippedDesigns.txt");
}

QStringList claShippedDesigns::Install()
{
    return Install(ShippedFolder(), App::DesignsFolder(), ListFile());
}

QStringList claShippedDesigns::Install(const QString& shippedFolder, const QString& designsFolder,
                                       const QString& listFile)
{
    QStringList done = ReadList(listFile);
    QStringList copied;
    for (const QString& name : QDir(shippedFolder).entryList(QDir::Files, QDir::Name)) {
        // The list is asked before the target folder, which is what keeps a deleted design away.
        if (!claDesignList::IsDesignFile(name) || done.contains(name))
            continue;
        const QString target = QDir(designsFolder).filePath(name);
        // A design of the user's under that name stays.
        if (!QFileInfo::exists(target) && !CopyWritable(QDir(shippedFolder).filePath(name), target)) {
            App::AddToProtocol(name + QStringLiteral(": not copied into the Designs folder"));
            // The name stays out of the list, so the next run tries this design again.
            continue;
        }
        // A name whose existing file was kept is noted too, so deleting that file later does not
        // bring in the shipped one.
        done << name;
        copied << name;
    }
    if (!copied.isEmpty())
        WriteList(listFile, done);
    return copied;
}
