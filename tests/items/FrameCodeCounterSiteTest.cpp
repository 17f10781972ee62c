/*
 * Builds a small site from a project in memory, once as a website and once as a preview, and
 * checks the written page and the files beside it. SetUp makes the page with its three items, and
 * the test exports it into a temporary folder and reads the result from there. The test parameter
 * is the preview flag, which decides whether the counter's server files are expected.
 */
#include "build/BuildTestSupport.h"
#include "build/claCreateWebsite.h"
#include "build/claWebsiteExport.h"
#include "items/code/claItemCode.h"
#include "items/counter/claItemCounter.h"
#include "items/frame/claItemFrame.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "support/XhtmlValidation.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets position and size and leaves other settings as a new item has them; the address of the
// frame checked below is such a starting value.
template <typename T>
PageItemPtr Placed(claProject& project, int left, int top, int width, int height)
{
    auto item = claPageItem::New<T>(&project, std::make_shared<claDynamicVariables>());
    item->Bag().SetValue(QStringLiteral("Left"), left);
    item->Bag().SetValue(QStringLiteral("Top"), top);
    item->Bag().SetValue(QStringLiteral("Width"), width);
    item->Bag().SetValue(QStringLiteral("Height"), height);
    return item;
}

// A one-page site holding a frame, a code item and a counter.
class FrameCodeCounterSite : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        LoadEnglish();
        auto page = std::make_shared<claPage>(&mProject, std::make_shared<claDynamicVariables>(), 1, 0, QString());
        page->Bag().SetValue(QStringLiteral("HasSubPages"), true);
        auto area = std::make_shared<claPageArea>(&mProject, std::make_shared<claDynamicVariables>(), 2, QString());
        area->Bag().SetValue(QStringLiteral("Width"), 600);
        area->Bag().SetValue(QStringLiteral("Height"), 400);
        area->Item.Append(Placed<claItemFrame>(mProject, 10, 10, 300, 200));
        PageItemPtr code = Placed<claItemCode>(mProject, 320, 10, 200, 100);
        // Holds tags and an entity, so that escaping the code a second time would show in the
        // page.
        code->Bag().SetValue(claItemCode::CodeKey, QStringLiteral("<p>Own <b>code</b> &amp; more</p>"));
        area->Item.Append(code);
        area->Item.Append(Placed<claItemCounter>(mProject, 10, 250, 81, 27));
        page->Area.Append(area);
        mProject.Page.Append(page);
    }
    QString Site(const QString& path) const { return mFolder.filePath(QStringLiteral("site/") + path); }

    // Declared first, so it is set up before the project and destroyed after it.
    PreferencesGuard mPreferences;
    QTemporaryDir mFolder;
    claProject mProject;
};

}

TEST_P(FrameCodeCounterSite, BuildsAValidPage)
{
    if (!CanValidateXhtml())
        GTEST_SKIP() << "the XHTML DTD is missing: run scripts/setup";
    const bool preview = GetParam();
    auto website = claWebsiteExport::Export(mProject, mFolder.filePath(QStringLiteral("site")), preview, QStringLiteral("Site"));
    // Export returns null when it fails, so the test stops here before website is used.
    ASSERT_TRUE(website);
    EXPECT_EQ(website->Error.Count(), 0);
    EXPECT_EQ(XhtmlProblems(Site(QStringLiteral("index.htm"))), std::string());
    const QString page = QString::fromUtf8(ReadBytes(Site(QStringLiteral("index.htm"))));
    // The code must arrive unchanged, with &amp; still written once, and directly before the end
    // of its block.
    EXPECT_TRUE(page.contains(QStringLiteral("<p>Own <b>code</b> &amp; more</p></div>"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<iframe src=\"http://www.example.com/\""))) << page.toStdString();
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("media/counter_picture_1.png"))).isFile());
    // The script and the .htaccess of its folder belong to the website build alone, while the
    // counter picture above is written for both.
    EXPECT_EQ(QFileInfo(Site(QStringLiteral("support/counter.php"))).isFile(), !preview);
    EXPECT_EQ(QFileInfo(Site(QStringLiteral("support/saved/.htaccess"))).isFile(), !preview);
}

INSTANTIATE_TEST_SUITE_P(Builds, FrameCodeCounterSite, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Preview" : "Website"; });
