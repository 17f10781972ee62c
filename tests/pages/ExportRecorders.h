#pragma once

#include "build/BuildTestSupport.h"
#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claStylesheetStore.h"
#include "build/claTextFile.h"
#include "model/claProject.h"

#include <QList>
#include <QPair>
#include <QTemporaryDir>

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

// A build into a temporary "site" folder with one recording page file, index.htm, for tests
// that export items or areas into it.
struct RecordingExportContext
{
    PreferencesGuard mPreferences;
    QTemporaryDir mFolder;
    claProject mProject;
    claCreateWebsite mBuild{&mProject, mFolder.filePath(QStringLiteral("site")), false};
    std::shared_ptr<RecordingStore> mStore = std::make_shared<RecordingStore>(
        std::make_shared<claTextFile>(mBuild.GetSupportFolder() + QStringLiteral("/global_style.css")));
    RecordingHtmlFile mFile{mStore, std::make_shared<claTextFile>(mFolder.filePath(QStringLiteral("site/index.htm"))),
                            nullptr, &mProject};
};
