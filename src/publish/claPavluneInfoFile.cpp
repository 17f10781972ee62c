/*
 * Writes the publish info file as text, reads it back, and describes local items for it. GetData
 * puts out four header lines, the info file's own entry and then the others in dictionary order;
 * SetData takes the header by position and gives each later line to ReadEntryLine, so writer and
 * reader must change together. The base Dictionary holds entries as shared pointers inside
 * QVariants, so changing what GetFileInfo returns changes the stored entry. WithoutEntries works
 * on text alone and touches no object.
 */
#include "publish/claPavluneInfoFile.h"

#include "services/App.h"
#include "services/claPerformThread.h"

#include <QDateTime>
#include <QFile>

#include <optional>

#include <sys/stat.h>

namespace {

const QChar kLineEnd = QChar(13);
const QChar kField = QChar(9);

// A text that must stay on its one line: a CR or LF inside would start a line of its own.
QString OneLine(QString text)
{
    // Each character becomes its own space, so a CR LF pair leaves two.
    text.replace(QChar(13), QLatin1Char(' '));
    text.replace(QChar(10), QLatin1Char(' '));
    return text;
}

bool IsFolderKind(const QString& kind)
{
    return kind.compare(QLatin1String("Folder"), Qt::CaseInsensitive) == 0;
}

bool IsEntryKind(const QString& kind)
{
    return IsFolderKind(kind) || kind.compare(QLatin1String("File"), Qt::CaseInsensitive) == 0;
}

// One look at the item, following links; none where nothing is there.
std::optional<struct stat> StatusOf(const QString& item)
{
    struct stat status {};
    if (::stat(QFile::encodeName(item).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

// Reads an optional sign and the digits after it, ignoring the rest: "12abc" gives 12. No digits,
// or a number beyond 32 bits, gives 0.
int32_t LeadingNumber(const QString& text)
{
    qsizetype end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    bool ok = false;
    const int32_t value = text.left(end).toInt(&ok);
    return ok ? value : 0;
}

}

QString claPavluneInfoFile::GetData() const
{
    return GetData(QDateTime::currentDateTime());
}

QString claPavluneInfoFile::GetData(const QDateTime& now) const
{
    QString text = QStringLiteral("Pavlune ") + App::LongVersion() + kLineEnd;
    text += QString::number(WebsiteIdentifer) + kLineEnd;
    text += OneLine(WebsiteName) + kLineEnd;
    text += claPavluneInfoFileElement::DateText(now) + kLineEnd;
    // The info file must already be recorded under its own name, as GetFileInfo throws for a path
    // without an entry.
    text += EntryLine(FileName, *GetFileInfo(FileName));
    for (int i = 0; i < Count(); ++i) {
        const QString path = Key(i).toString();
        // The info file's own entry was written above; skipping it in any letter case keeps it
        // from appearing twice.
        if (path.compare(FileName, Qt::CaseInsensitive) != 0)
            text += EntryLine(path, *GetFileInfo(path));
        claPerformThread::Yield();
    }
    return text;
}

QString claPavluneInfoFile::EntryLine(const QString& path, const claPavluneInfoFileElement& entry)
{
    // Permissions go out in base 8, so 420 is written as 644, and ReadEntryLine must parse them in
    // the same base. An invalid date leaves its field empty and reads back as invalid.
    return (entry.Folder ? QStringLiteral("Folder") : QStringLiteral("File")) + kField + path + kField
        + claPavluneInfoFileElement::DateText(entry.PublishDate) + kField + QString::number(entry.Permissions, 8)
        + kLineEnd;
}

void claPavluneInfoFile::SetData(const QString& text)
{
    Clear();
    const QStringList lines = text.split(kLineEnd);
    // Counts lines from 1 and gives an empty text past the end, so a cut-off header yields 0 and
    // empty values instead of an index error.
    const auto line = [&lines](int number) { return number <= lines.size() ? lines[number - 1] : QString(); };
    WebsiteIdentifer = LeadingNumber(line(2));
    WebsiteName = line(3);
    WebsitePublishDate = claPavluneInfoFileElement::DateOfText(line(4));
    if (!WebsitePublishDate.isValid())
        WebsitePublishDate = QDateTime(QDate(1970, 1, 1), QTime::currentTime());
    // Entries start at the fifth line, after the four header lines.
    for (qsizetype i = 5; i <= lines.size(); ++i) {
        ReadEntryLine(lines[i - 1]);
        claPerformThread::Yield();
    }
}

void claPavluneInfoFile::ReadEntryLine(const QString& line)
{
    const QStringList fields = line.split(kField);
    // Splitting gives at least one field even for an empty line, so fields[0] exists. The empty
    // piece behind the last CR ends here, as does any line of another kind.
    if (!IsEntryKind(fields[0]))
        return;
    const bool folder = IsFolderKind(fields[0]);
    const auto field = [&fields](int number) { return number <= fields.size() ? fields[number - 1] : QString(); };
    // Read as octal: "644" becomes 420. A missing or unreadable field counts as 0.
    const int32_t permissions = field(4).isEmpty() ? 0 : field(4).toInt(nullptr, 8);
    // The later line wins, under its own spelling of the path.
    Remove(field(2));
    SetValue(field(2), QVariant::fromValue(std::make_shared<claPavluneInfoFileElement>(field(3), folder, permissions)));
}

QByteArray claPavluneInfoFile::WithoutEntries(const QByteArray& text, const QStringList& paths)
{
    QStringList lines = QString::fromUtf8(text).split(kLineEnd);
    // The four header lines come first; entry lines follow.
    for (qsizetype i = lines.size() - 1; i >= 4; --i) {
        // Going from the last line to the first, a removal shifts only lines already looked at.
        // The kind is checked so that a line that is no entry stays, whatever its second field
        // holds.
        const QStringList fields = lines[i].split(kField);
        if (fields.size() >= 2 && IsEntryKind(fields[0]) && paths.contains(fields[1], Qt::CaseInsensitive))
            lines.removeAt(i);
    }
    return lines.join(kLineEnd).toUtf8();
}

PavluneInfoFileElementPtr claPavluneInfoFile::GetFileInfo(const QString& sitePath) const
{
    return Value(sitePath).value<PavluneInfoFileElementPtr>();
}

void claPavluneInfoFile::AddFile(const QString& item, const QString& sitePath)
{
    AddFileInfo(sitePath, DescribeFile(item));
}

PavluneInfoFileElementPtr claPavluneInfoFile::DescribeFile(const QString& item)
{
    // One look at the item gives its date, kind and mode, and its date is made local once:
    // QFileInfo asks the system again for each, and its permissions three times more.
    const std::optional<struct stat> status = StatusOf(item);
    // An item that cannot be looked up is recorded as a file with permissions 0, even if it is to
    // become a folder later.
    if (!status)
        return std::make_shared<claPavluneInfoFileElement>(
            claPavluneInfoFileElement::DateText(QDateTime::currentDateTime()), false, 0);
    // The mask drops the file type bits and keeps the nine access bits: octal 100644 becomes 644.
    return std::make_shared<claPavluneInfoFileElement>(
        claPavluneInfoFileElement::DateText(QDateTime::fromSecsSinceEpoch(status->st_mtim.tv_sec)),
        S_ISDIR(status->st_mode), static_cast<int32_t>(status->st_mode & 0777));
}

void claPavluneInfoFile::AddFileInfo(const QString& sitePath, const PavluneInfoFileElementPtr& element)
{
    SetValue(sitePath, QVariant::fromValue(element));
}
