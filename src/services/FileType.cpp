#include "services/FileType.h"

#include "services/ImageTypes.h"
#include "services/MainTypes.h"

#include <QFileInfo>

namespace {

QList<const FileType*> KnownTypes()
{
    return MainTypes::All() + ImageTypes::All();
}

const FileType* KnownTypeNamed(const QString& name)
{
    for (const FileType* type : KnownTypes())
        if (type->Name().compare(name, Qt::CaseInsensitive) == 0)
            return type;
    return nullptr;
}

} // namespace

FileType::FileType(QString name, QString extensions, QString macType, QString macCreator)
    : mName(std::move(name)), mExtensions(std::move(extensions)), mMacType(std::move(macType)),
      mMacCreator(std::move(macCreator))
{
}

QStringList FileType::ExtensionList() const
{
    QStringList list;
    for (QString extension : mExtensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        extension = extension.trimmed().toLower();
        if (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        if (!extension.isEmpty())
            list << extension;
    }
    return list;
}

bool FileType::MatchesFileName(const QString& fileName) const
{
    const QString name = QFileInfo(fileName).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    return ExtensionList().contains(name.mid(dot + 1).toLower());
}

QString FileType::QtNameFilter() const
{
    QStringList patterns;
    for (const QString& extension : ExtensionList())
        patterns << QStringLiteral("*.") + extension;
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    return mName + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString FileType::TypeOfFile(const QString& fileName)
{
    for (const FileType* type : KnownTypes())
        if (type->MatchesFileName(fileName))
            return type->Name();
    return QString();
}

bool FileType::IsOfType(const QString& fileName, const QString& typeName)
{
    const QString type = TypeOfFile(fileName);
    return !type.isEmpty() && type.compare(typeName, Qt::CaseInsensitive) == 0;
}

QStringList FileType::QtNameFilters(const QString& filterText)
{
    QStringList filters;
    for (const QString& name : filterText.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (const FileType* type = KnownTypeNamed(name.trimmed()))
            filters << type->QtNameFilter();
    return filters;
}

QString operator+(const FileType& left, const FileType& right)
{
    return left.Name() + QLatin1Char(';') + right.Name();
}

QString operator+(const QString& filterText, const FileType& type)
{
    return filterText + QLatin1Char(';') + type.Name();
}
