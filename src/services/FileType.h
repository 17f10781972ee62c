#pragma once

#include <QString>
#include <QStringList>

// One kind of file the program opens, saves, accepts or tests: a display name that also
// identifies the type in filter texts, ";"-separated extensions and the two Mac codes.
// The program's types live in MainTypes and ImageTypes and never change after start.
class FileType
{
public:
    FileType(QString name, QString extensions, QString macType, QString macCreator);

    const QString& Name() const { return mName; }
    const QString& Extensions() const { return mExtensions; }
    const QString& MacType() const { return mMacType; }
    const QString& MacCreator() const { return mMacCreator; }

    // The extensions without their leading dot, in lower case ("pvp"; "jpg", "jpeg").
    QStringList ExtensionList() const;
    // Whether the file name ends in one of the extensions, letter case ignored.
    bool MatchesFileName(const QString& fileName) const;
    // The name shown in file dialogs: the translation table's "FileType" + name without blanks
    // ("FileTypePavluneFile"), the name itself where the table has no such entry.
    QString Caption() const;
    // The filter of a Qt file dialog: "Pavlune File (*.pvd *.pvp)"; a type without
    // extensions admits every file: "All (*)".
    QString QtNameFilter() const;

    // The name of the type a file has by its extension: the first of the known types, in the
    // order they are known, that lists it, so the specific types win over the combined ones.
    // "" when no known type lists the extension.
    static QString TypeOfFile(const QString& fileName);
    // Whether a file is of the type named typeName, names compared without regard to case.
    static bool IsOfType(const QString& fileName, const QString& typeName);
    // The Qt name filters of a ";"-joined filter text ("Image;JPG Image;..."), one per name;
    // a name no known type has is left out. A type that admits every file of the others comes
    // first, so the dialog opens on the filter that hides none of them.
    static QStringList QtNameFilters(const QString& filterText);

private:
    QString mName;
    QString mExtensions;
    QString mMacType;
    QString mMacCreator;
};

// Joining types into filter texts: the names joined by ";", left operand first.
QString operator+(const FileType& left, const FileType& right);
QString operator+(const QString& filterText, const FileType& type);
