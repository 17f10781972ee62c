/*
 * Describes file types by name and extensions, and answers from them which type a file has and
 * which filters a dialog shows. ExtensionList brings the stored text into one form, on which both
 * matching and filters rest. Lookups by file or name walk the known types in a fixed order, and
 * the first match wins. Captions come from the translation table, so the language file should be
 * loaded before filters are built.
 */
#include "services/FileType.h"

#include "services/ImageTypes.h"
#include "services/MainTypes.h"
#include "services/Multilingual.h"

#include <QFileInfo>

#include <algorithm>

namespace {

QList<const FileType*> KnownTypes()
{
    // The order decides TypeOfFile: "a.gif" is listed by both "GIF Image" and "Image", and gets
    // the first.
    return MainTypes::All() + ImageTypes::All();
}

const FileType* KnownTypeNamed(const QString& name)
{
    for (const FileType* type : KnownTypes())
        if (type->Name().compare(name, Qt::CaseInsensitive) == 0)
            return type;
    return nullptr;
}

// Whether type admits every file that one of the types admits.
bool AdmitsAll(const FileType& type, const QList<const FileType*>& types)
{
    // No extensions means no restriction here. MatchesFileName treats such a type the other way
    // round and matches nothing, so TypeOfFile never answers "All".
    const QStringList extensions = type.ExtensionList();
    if (extensions.isEmpty())
        return true;
    for (const FileType* other : types)
        for (const QString& extension : other->ExtensionList())
            if (!extensions.contains(extension))
                return false;
    return true;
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
        // Both spellings are accepted: ".pvd;.pvp" and "pvd;pvp" give the same list.
        if (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        if (!extension.isEmpty())
            list << extension;
    }
    return list;
}

bool FileType::MatchesFileName(const QString& fileName) const
{
    // The folder part is cut off first, so a dot in a folder name is not taken for an extension.
    const QString name = QFileInfo(fileName).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    // Only the part after the last dot counts: "photo.old.JPG" is tested as "jpg".
    return ExtensionList().contains(name.mid(dot + 1).toLower());
}

QString FileType::Caption() const
{
    QString key = QStringLiteral("FileType") + mName;
    key.remove(QLatin1Char(' '));
    // GetString gives an empty text for an unknown key, which selects the name.
    const QString caption = Multilingual::GetString(key);
    return caption.isEmpty() ? mName : caption;
}

QString FileType::QtNameFilter() const
{
    QStringList patterns;
    for (const QString& extension : ExtensionList())
        patterns << QStringLiteral("*.") + extension;
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    return Caption() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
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
    QList<const FileType*> types;
    for (const QString& name : filterText.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (const FileType* type = KnownTypeNamed(name.trimmed()))
            types << type;
    const auto widest =
        std::find_if(types.begin(), types.end(), [&](const FileType* type) { return AdmitsAll(*type, types); });
    // The rotation moves the widest type to the front and keeps the others in order: "JPG
    // Image;Image;GIF Image" becomes Image, JPG Image, GIF Image.
    if (widest != types.end())
        std::rotate(types.begin(), widest, widest + 1);
    QStringList filters;
    for (const FileType* type : types)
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
