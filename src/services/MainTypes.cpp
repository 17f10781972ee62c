/*
 * Defines the document types as static objects built on first use, so the pointers from All stay
 * valid for the whole run.
 */
#include "services/MainTypes.h"

const FileType& MainTypes::None()
{
    // Without extensions its dialog filter is "*", yet it matches no file name in a type test.
    static const FileType type(QStringLiteral("All"), QString(), QStringLiteral("????"), QStringLiteral("????"));
    return type;
}

const FileType& MainTypes::Project()
{
    static const FileType type(QStringLiteral("Pavlune Project"), QStringLiteral(".pvp"), QStringLiteral("pvlp"),
                               QStringLiteral("PVLS"));
    return type;
}

const FileType& MainTypes::Design()
{
    static const FileType type(QStringLiteral("Pavlune Design"), QStringLiteral(".pvd"), QStringLiteral("pvld"),
                               QStringLiteral("PVLS"));
    return type;
}

const FileType& MainTypes::PavluneFile()
{
    static const FileType type(QStringLiteral("Pavlune File"), QStringLiteral(".pvd;.pvp"), QString(), QString());
    return type;
}

QList<const FileType*> MainTypes::All()
{
    // The combined type comes last, so "a.pvp" is reported as "Pavlune Project" and not as
    // "Pavlune File".
    return {&None(), &Project(), &Design(), &PavluneFile()};
}
