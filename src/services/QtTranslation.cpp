#include "services/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void QtTranslation::Load(const QString& languageCode)
{
    static QTranslator translator;
    QCoreApplication::removeTranslator(&translator);
    // "qt_<code>" names the catalogue of every Qt library that has a translation.
    if (!languageCode.isEmpty() && translator.load(QStringLiteral("qt_") + languageCode, Folder()))
        QCoreApplication::installTranslator(&translator);
}

QString QtTranslation::Folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
