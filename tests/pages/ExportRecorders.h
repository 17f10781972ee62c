#pragma once

#include "build/claHtmlFile.h"
#include "build/claStylesheetStore.h"
#include "build/claTextFile.h"

#include <QList>
#include <QPair>

// A style store that also remembers every rule set handed to it, with its prefix.
class RecordingStore : public claStylesheetStore
{
public:
    using claStylesheetStore::claStylesheetStore;
    QString AddStyle(const QString& prefix, const QString& css) override
    {
        Rules.append({prefix, css});
        return claStylesheetStore::AddStyle(prefix, css);
    }
    QList<QPair<QString, QString>> Rules;
};

// A page file that also keeps its body text where a test can read it.
class RecordingHtmlFile : public claHtmlFile
{
public:
    using claHtmlFile::claHtmlFile;
    void Write(const QString& text) override
    {
        Body += text;
        claHtmlFile::Write(text);
    }
    void WriteLine(const QString& text) override
    {
        Body += text + QLatin1Char('\r');
        claHtmlFile::WriteLine(text);
    }
    QString Body;
};
