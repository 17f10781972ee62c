/*
 * Exports two small pages through claStylesheets and compares the names it hands out and the bytes
 * that reach the files. The CodeFileStylesheetsInternal preference decides where rules go: off,
 * both pages share the store behind style.css; on, each page writes its own rules into its own
 * file. One counter runs over all the names of a store, and a rule set added again under the same
 * name gets the name it already has.
 */
#include "build/claStylesheets.h"
#include "build/claStyleSheet.h"
#include "build/claStylesheetStore.h"
#include "build/claTextFile.h"

#include "BuildTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class StylesheetsTest : public testing::Test
{
protected:
    std::shared_ptr<claTextFile> NewFile(const QString& name)
    {
        return std::make_shared<claTextFile>(mFolder.filePath(name), QStringConverter::Utf8);
    }
    // Two pages asking for the same rule sets, as the page export does.
    void ExportTwoPages()
    {
        // The first letter of the file name goes into the picture rule, "width:a;" against
        // "width:b;", so that rule differs between the pages while the others repeat exactly.
        for (const QString page : {QStringLiteral("a.htm"), QStringLiteral("b.htm")}) {
            auto file = NewFile(page);
            claStylesheets style(mGlobal, file);
            mFileOfRules.append(style.File);
            mNames.append(style.AddStyle(QStringLiteral("picture"), QStringLiteral("width:") + page.at(0) + QStringLiteral(";")));
            mNames.append(style.AddStyle(QStringLiteral("body"), QStringLiteral("margin:0px;\r")));
            auto link = std::make_shared<claStyleSheet>();
            link->AddStyle(QStringLiteral("color:#000000;"), QStringLiteral("link"));
            link->AddStyle(QStringLiteral("color:#ff0000;"), QStringLiteral("hover"));
            mNames.append(style.AddPseudoStyle(QStringLiteral("link_style"), link));
            // Must come before the Close, since a closed claTextFile throws when written to.
            style.ExportLocalStyle();
            file->Close();
        }
        // The shared rules go out once, after both pages have added theirs.
        mGlobal->ExportStyle();
        mGlobal->File->Close();
    }

    PreferencesGuard mPreferences;
    QTemporaryDir mFolder;
    // Has to stay below mFolder: members are initialized in the order of declaration, and NewFile
    // needs the folder's path.
    std::shared_ptr<claStylesheetStore> mGlobal = std::make_shared<claStylesheetStore>(NewFile(QStringLiteral("style.css")));
    QList<std::shared_ptr<claTextFile>> mFileOfRules;
    QStringList mNames;
};

// The body rule was added with a trailing "\r" and the link colors without one, yet each ends in a
// single line break here.
const QByteArray kShared(
    ".body_2\r\n{\r\n  margin:0px;\r\n}\r\n"
    ".link_style_3:link\r\n{\r\n  color:#000000;\r\n}\r\n"
    ".link_style_3:hover\r\n{\r\n  color:#ff0000;\r\n}\r\n");

QByteArray PictureRule(const char* name, const char* width)
{
    return QByteArray(".") + name + "\r\n{\r\n  width:" + width + ";\r\n}\r\n";
}

}

TEST_F(StylesheetsTest, GlobalStoreSharesNamesOverTheSite)
{
    App::Preferences().CodeFileStylesheetsInternal = false;
    ExportTwoPages();
    // The second page's picture has new text and takes the next free number, 4, while body_2 and
    // link_style_3 are found again.
    EXPECT_EQ(mNames, QStringList({"picture_1", "body_2", "link_style_3", "picture_4", "body_2", "link_style_3"}));
    EXPECT_EQ(mFileOfRules.at(0), mGlobal->File);
    EXPECT_EQ(mFileOfRules.at(1), mGlobal->File);
    EXPECT_EQ(ReadBytes(mFolder.filePath(QStringLiteral("style.css"))),
              PictureRule("picture_1", "a") + kShared + PictureRule("picture_4", "b"));
    EXPECT_EQ(ReadBytes(mFolder.filePath(QStringLiteral("a.htm"))), QByteArray());
}

TEST_F(StylesheetsTest, LocalStoresCountAfreshOnEveryPage)
{
    App::Preferences().CodeFileStylesheetsInternal = true;
    ExportTwoPages();
    EXPECT_EQ(mNames, QStringList({"picture_1", "body_2", "link_style_3", "picture_1", "body_2", "link_style_3"}));
    EXPECT_EQ(mFileOfRules.at(0)->OutputFile, mFolder.filePath(QStringLiteral("a.htm")));
    EXPECT_EQ(mFileOfRules.at(1)->OutputFile, mFolder.filePath(QStringLiteral("b.htm")));
    EXPECT_EQ(ReadBytes(mFolder.filePath(QStringLiteral("a.htm"))), PictureRule("picture_1", "a") + kShared);
    EXPECT_EQ(ReadBytes(mFolder.filePath(QStringLiteral("b.htm"))), PictureRule("picture_1", "b") + kShared);
    EXPECT_EQ(ReadBytes(mFolder.filePath(QStringLiteral("style.css"))), QByteArray());
}
