/*
 * Builds a one-page site of media items and checks its markup with the XHTML validator. A test
 * places items, which also adds their files to the media library, then calls Build and reads the
 * page from the temporary folder. The markup has known breaches of XHTML, so the tests filter out
 * complaints about those and require that no others remain.
 */
#include "MediaItemTestSupport.h"

#include "build/claWebsiteExport.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "support/XhtmlValidation.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A one-page site with a media item of every player, one of them showing a file whose name
// holds a quote, blanks and an ampersand.
class MediaSite : public testing::Test
{
protected:
    // Makes the page with an empty area; each test adds its items with Place before it calls
    // Build.
    void SetUp() override
    {
        LoadEnglish();
        auto page = std::make_shared<claPage>(&mProject, std::make_shared<claDynamicVariables>(), 1, 0, QString());
        mArea = std::make_shared<claPageArea>(&mProject, std::make_shared<claDynamicVariables>(), 2, QString());
        mArea->Bag().SetValue(QStringLiteral("Width"), 800);
        mArea->Bag().SetValue(QStringLiteral("Height"), 900);
        page->Area.Append(mArea);
        mProject.Page.Append(page);
    }
    // Adds a library file and an item showing it. The returned item is already in the area, so a
    // caller can still change its settings before Build.
    std::shared_ptr<claItemMedia> Place(int player, const QString& fileName, int top)
    {
        // The bytes contain the file name, so a test can tell which file was copied. The raised
        // mLastId is used again below to link the item to this entry.
        AddPicture(*mProject.Media, ++mLastId, fileName, QByteArray("bytes ") + fileName.toUtf8());
        auto item = claPageItem::New<claItemMedia>(&mProject, std::make_shared<claDynamicVariables>());
        const QList<QPair<QString, QVariant>> values{{claItemMedia::TopKey, top}, {claItemMedia::LeftKey, 10},
                                                     {claItemMedia::WidthKey, 320}, {claItemMedia::HeightKey, 200},
                                                     {claItemMedia::PlayerKey, player}, {claItemMedia::FileIdKey, mLastId}};
        for (const auto& [key, value] : values)
            item->Bag().SetValue(key, value);
        mArea->Item.Append(item);
        return item;
    }
    QString Build()
    {
        auto website = claWebsiteExport::Export(mProject, Site(QString()), false, QStringLiteral("Site"));
        EXPECT_TRUE(website);
        // ASSERT_TRUE can't be used in a function that returns a value, so a failed export is
        // reported above and its null result skipped here.
        if (website)
            EXPECT_EQ(website->Error.Count(), 0);
        return Site(QStringLiteral("index.htm"));
    }
    QString Site(const QString& path) const { return mFolder.filePath(QStringLiteral("site/") + path); }
    // Copies the built site into the folder PAVLUNE_SCREENSHOTS names, for a look in a browser.
    void KeepSiteForLooking() const
    {
        const QString folder = qEnvironmentVariable("PAVLUNE_SCREENSHOTS");
        // Without the variable, or with an empty one, nothing is copied.
        if (folder.isEmpty())
            return;
        QDirIterator files(Site(QString()), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            // The path relative to the site is kept, so subfolders such as media stay in place and
            // the links of the page still work.
            const QString target = QDir(folder).filePath(QStringLiteral("media_site/") + QDir(Site(QString())).relativeFilePath(file));
            QDir().mkpath(QFileInfo(target).path());
            // QFile::copy does not overwrite, so a copy from an earlier run has to go first.
            QFile::remove(target);
            QFile::copy(file, target);
        }
    }
    // The complaints of the validator that are not about the given kinds of markup.
    static QStringList OtherComplaints(const std::string& problems, const QRegularExpression& known)
    {
        QStringList others;
        // Both conditions look at one line at a time: a complaint is excused when the known markup
        // is named in the same line that says "error".
        for (const QString& line : QString::fromStdString(problems).split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("error")) && !line.contains(known))
                others << line;
        return others;
    }

    PreferencesGuard mPreferences;
    QTemporaryDir mFolder;
    claProject mProject;
    std::shared_ptr<claPageArea> mArea;
    int32_t mLastId = 0;
};

} // namespace

TEST_F(MediaSite, EverythingButTheEmbedElementsIsValidXhtml)
{
    if (!CanValidateXhtml())
        GTEST_SKIP() << "the XHTML DTD is missing: run scripts/setup";
    // The tops are 210 apart and the items 200 high, so none overlap, and the last ends at 840
    // within the area's 900.
    Place(claItemMedia::PlayerQuicktime, QStringLiteral("my \"best\" & last.mov"), 10);
    Place(claItemMedia::PlayerFlash, QStringLiteral("intro.swf"), 220);
    // With its controller on, this player writes an id twice, which the next test covers; it is
    // off here so that the page can pass.
    Place(claItemMedia::PlayerReal, QStringLiteral("stream.rm"), 430)->Bag().SetValue(claItemMedia::HasControllerKey, false);
    Place(claItemMedia::PlayerWindowsMedia, QStringLiteral("talk.wmv"), 640);
    const QString page = Build();
    KeepSiteForLooking();
    const QByteArray built = ReadBytes(page);
    // In the markup the name is percent-encoded, with %20 for a blank, %22 for a quote and %26 for
    // the ampersand, while the file on disk keeps its plain name.
    EXPECT_TRUE(built.contains("<param name=\"src\" value=\"media/my%20%22best%22%20%26%20last.mov\" />\r\n"));
    EXPECT_EQ(ReadBytes(Site(QStringLiteral("media/my \"best\" & last.mov"))), QByteArray("bytes my \"best\" & last.mov"));
    EXPECT_EQ(built.count("<object"), 4);
    EXPECT_EQ(built.count("</object>\r\n</div>"), 4);
    // The plug-in element has no place in XHTML 1.0; all else must pass.
    EXPECT_EQ(OtherComplaints(XhtmlProblems(page), QRegularExpression(QStringLiteral("embed"))), QStringList());
    // Takes out the embed lines for a second validation that has to be free of complaints without
    // any filter. This relies on each such element starting its own line.
    QByteArray withoutEmbeds;
    for (const QByteArray& line : built.split('\n'))
        if (!line.startsWith("<embed"))
            withoutEmbeds += line + '\n';
    // The loop ends each piece with a line feed, also the last, which had none: "a\nb" becomes
    // "a\nb\n". This removes the extra one.
    withoutEmbeds.chop(1);
    QFile stripped(Site(QStringLiteral("stripped.htm")));
    ASSERT_TRUE(stripped.open(QIODevice::WriteOnly));
    stripped.write(withoutEmbeds);
    // Closing writes out buffered data before the validator opens the file.
    stripped.close();
    EXPECT_EQ(XhtmlProblems(stripped.fileName()), std::string());
}

TEST_F(MediaSite, TheRealPlayerControlPanelRepeatsItsElementId)
{
    if (!CanValidateXhtml())
        GTEST_SKIP() << "the XHTML DTD is missing: run scripts/setup";
    // The controller setting is left as a new item has it, unlike in the test above.
    Place(claItemMedia::PlayerReal, QStringLiteral("stream.rm"), 10);
    const QString page = Build();
    const std::string problems = XhtmlProblems(page);
    // Makes sure that the repeated id is really reported; otherwise the filter below could excuse
    // something that no longer occurs.
    EXPECT_NE(problems.find("rvocx"), std::string::npos) << problems;
    EXPECT_EQ(OtherComplaints(problems, QRegularExpression(QStringLiteral("embed|rvocx"))), QStringList());
}
