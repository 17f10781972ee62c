#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

// The XHTML 1.0 Transitional DTD that built pages are checked against.
inline QString XhtmlDtd()
{
    return QStringLiteral("/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-transitional.dtd");
}

inline bool CanValidateXhtml()
{
    return QFileInfo::exists(XhtmlDtd());
}

// xmllint's complaints about a file: validated against the XHTML 1.0 Transitional DTD, or,
// without validate, only parsed as XML. Empty when all is well; a validator that cannot run
// is a complaint too, so a missing xmllint never passes for valid pages.
inline std::string XhtmlProblems(const QString& file, bool validate = true)
{
    QStringList arguments{QStringLiteral("--noout"), QStringLiteral("--nonet")};
    if (validate)
        arguments << QStringLiteral("--dtdvalid") << XhtmlDtd();
    QProcess xmllint;
    xmllint.setProcessChannelMode(QProcess::MergedChannels);
    xmllint.start(QStringLiteral("xmllint"), arguments << file);
    if (!xmllint.waitForFinished(30000) || xmllint.exitStatus() != QProcess::NormalExit)
        return "xmllint did not run on " + file.toStdString() + ": " + xmllint.errorString().toStdString();
    return xmllint.exitCode() == 0 ? std::string() : file.toStdString() + ": " + xmllint.readAll().toStdString();
}
