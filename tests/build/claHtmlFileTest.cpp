/*
 * Exports page documents into a temporary site and compares the resulting files with the expected
 * text. A test sets project values and preferences, makes a page with NewPage, adds header and
 * body text, and calls Export, which reads the site's head settings into the page, writes it and
 * returns the file's text. The build shared by a test's pages holds the style sheet store and the
 * site folder, so support files written for one page are there for the next. Where the DTD is
 * installed, the two full comparisons are followed by an XHTML validation.
 */
#include "build/claHtmlFile.h"

#include "BuildTestSupport.h"
#include "services/Pictures.h"
#include "build/claCreateWebsite.h"
#include "build/claSitePages.h"
#include "build/claStylesheets.h"
#include "build/claStylesheetStore.h"
#include "build/claTextFile.h"
#include "model/claProject.h"
#include "platform/NilObjectException.h"
#include "support/XhtmlValidation.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class HtmlFileTest : public testing::Test
{
protected:
    QString Site() const { return mFolder.filePath(QStringLiteral("site")); }
    QString InSite(const QString& relative) const { return Site() + QLatin1Char('/') + relative; }

    // A page document on the given site file, as the website export makes it.
    std::unique_ptr<claHtmlFile> NewPage(const QString& relative)
    {
        // The page's folder may not exist yet, as with news/2009.htm, so it is made before the
        // text file is put on that path.
        QDir().mkpath(QFileInfo(InSite(relative)).path());
        return std::make_unique<claHtmlFile>(mBuild.GolbalStyleSheets, std::make_shared<claTextFile>(InSite(relative)),
                                             nullptr, &mProject);
    }
    // Writes the document, with the project's head settings as the website export hands them
    // in, and returns the page file's text.
    QString Export(claHtmlFile& page, const QString& relative)
    {
        // This has to come before ExportFile, which writes the head out. Header lines a test added
        // earlier therefore stand before the site's own: keywords comes before verify-v1 in the
        // full page.
        claSitePages::ReadSiteHead(page);
        page.ExportFile(&mBuild);
        // Latin-1 turns each byte into one character, so the comparison is byte for byte whatever
        // encoding the page was written in.
        return QString::fromLatin1(ReadBytes(InSite(relative)));
    }

    PreferencesGuard mPreferences;
    QTemporaryDir mFolder;
    claProject mProject;
    // Declared after mFolder and mProject because its initializer uses both: Site() reads mFolder,
    // and the build gets the project's address.
    claCreateWebsite mBuild{&mProject, Site(), false};

    void SetUp() override
    {
        // The store needs the build's support folder for its path, so it is made here, before a
        // test creates its first page from it.
        mBuild.GolbalStyleSheets = std::make_shared<claStylesheetStore>(
            std::make_shared<claTextFile>(mBuild.GetSupportFolder() + QStringLiteral("/style.css")));
    }
};

// What a page with no title, style or content comes to. Lines end in CR LF, links have no "../" as
// the page lies at the top of the site, and the body has an empty class because no body style was
// set.
const QString kEmptyPage = QStringLiteral(
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"\r\n"
    "    \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
    "<head>\r\n"
    "<title></title>\r\n"
    "<!-- Created with Pavlune " PAVLUNE_VERSION " https://www.example.org/pavlune/ -->\r\n"
    "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\" />\r\n"
    "<link rel=\"stylesheet\" href=\"support/style.css\" type=\"text/css\" />\r\n"
    "<!--[if lt IE 7]>\r\n"
    "<script type=\"text/javascript\">\r\n"
    "var strGif = \"support/transparentpixel.gif\";\r\n"
    "</script>\r\n"
    "<script defer type=\"text/javascript\" src=\"support/internet_explorer_6_fix.js\">\r\n"
    "</script>\r\n"
    "<![endif]-->\r\n"
    "</head>\r\n"
    "<body class=\"\">\r\n"
    "</body>\r\n"
    "</html>\r\n");

}

TEST_F(HtmlFileTest, EmptyPage)
{
    auto page = NewPage(QStringLiteral("index.htm"));
    EXPECT_EQ(Export(*page, QStringLiteral("index.htm")), kEmptyPage);
    EXPECT_EQ(ReadBytes(InSite(QStringLiteral("support/transparentpixel.gif"))), transparentpixel());
    const QImage pixel(InSite(QStringLiteral("support/transparentpixel.gif")));
    EXPECT_EQ(pixel.size(), QSize(1, 1));
    // An alpha of 0 means the single pixel is fully transparent.
    EXPECT_EQ(qAlpha(pixel.pixel(0, 0)), 0);
    QByteArray script = ReadBytes(QStringLiteral(":/templates/internet_explorer_6_fix.js"));
    // The script is stored with bare line feeds and written with CR LF, so the expected bytes are
    // converted before they are compared.
    EXPECT_EQ(ReadBytes(InSite(QStringLiteral("support/internet_explorer_6_fix.js"))), script.replace("\n", "\r\n"));
    // Skipping leaves the test at this point, so the comparisons above still count and only the
    // validation is left out.
    if (!CanValidateXhtml())
        GTEST_SKIP() << "the XHTML 1.0 DTD (w3c-sgml-lib) is not installed";
    EXPECT_EQ(XhtmlProblems(InSite(QStringLiteral("index.htm"))), "");
}

TEST_F(HtmlFileTest, FullPageInAFolder)
{
    LoadEnglish();
    // Puts the rules in a style element inside the page instead of linking to support/style.css.
    // They are numbered in the order they are added below: body_1, then page_area_2.
    App::Preferences().CodeFileStylesheetsInternal = true;
    // Latin-1 has ü and ß but no euro sign, so the title's € comes out as a question mark, and the
    // meta line names iso-8859-1.
    App::Preferences().CodeFileTextEncoding = QStringConverter::Latin1;
    const QString icon = InSite(QStringLiteral("favicon.png"));
    // The temporary QFile is destroyed at the end of the statement and leaves an empty file
    // behind. The page lies one folder down, so its link is ../favicon.png.
    QFile(icon).open(QIODevice::WriteOnly);
    mProject.ExportFavIcon = icon;
    mProject.Bag().SetValue(QStringLiteral("HasFavIcon"), true);
    // Unescaped, the quote and bracket would end the attribute and the tag; the page must hold
    // abc&quot;&gt;&lt;x.
    mProject.Bag().SetValue(QStringLiteral("GoogleWebmasterTools"), QStringLiteral("abc\"><x"));
    // The quotes would end the script's string and </script> would end the element, so the page
    // must hold \" for the quotes and \x3C for the opening bracket.
    mProject.Bag().SetValue(QStringLiteral("GoogleAnalytics"), QStringLiteral("UA-1\");alert(\"</script>"));
    auto page = NewPage(QStringLiteral("news/2009.htm"));
    page->Title = QStringLiteral("Tom & Jerry <\"Grüße\"> €");
    // The carriage return at the end adds no blank line: this rule has the same form as
    // page_area's, which is given without one.
    page->BodyStyle = page->Style->AddStyle(QStringLiteral("body"), QStringLiteral("margin:0px;\r"));
    // The blank at the end matters, because the text goes directly in front of class= in the body
    // tag.
    page->AddBodyParams(QStringLiteral("onload=\"start()\" "));
    page->WriteHeaderLine(QStringLiteral("<meta name=\"keywords\" content=\"k\" />"));
    page->WriteLine(QStringLiteral("<div class=\"") + page->Style->AddStyle(QStringLiteral("page_area"), QStringLiteral("left:0px;")) + QStringLiteral("\">"));
    page->Write(QStringLiteral("<p>Grüße</p>\r"));
    page->WriteLine(QStringLiteral("</div>"));
    page->WriteLineOnTop(QStringLiteral("<p>top</p>"));
    EXPECT_EQ(Export(*page, QStringLiteral("news/2009.htm")), QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"\r\n"
        "    \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
        "<head>\r\n"
        "<title>Tom &amp; Jerry &lt;&quot;Gr\u00fc\u00dfe&quot;&gt; ?</title>\r\n"
        "<!-- Created with Pavlune " PAVLUNE_VERSION " https://www.example.org/pavlune/ -->\r\n"
        "<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-1\" />\r\n"
        "<link rel=\"shortcut icon\" href=\"../favicon.png\" type=\"image/png\" />\r\n"
        "<style type=\"text/css\">\r\n"
        ".body_1\r\n{\r\n  margin:0px;\r\n}\r\n"
        ".page_area_2\r\n{\r\n  left:0px;\r\n}\r\n"
        "</style>\r\n"
        "<!--[if lt IE 7]>\r\n"
        "<script type=\"text/javascript\">\r\n"
        "var strGif = \"../support/transparentpixel.gif\";\r\n"
        "</script>\r\n"
        "<script defer type=\"text/javascript\" src=\"../support/internet_explorer_6_fix.js\">\r\n"
        "</script>\r\n"
        "<![endif]-->\r\n"
        "<meta name=\"keywords\" content=\"k\" />\r\n"
        "<meta name=\"verify-v1\" content=\"abc&quot;&gt;&lt;x\" />\r\n"
        "<script type=\"text/javascript\">\r\n"
        "var gaJsHost = ((\"https:\" == document.location.protocol) ? \"https://ssl.\" : \"http://www.\");\r\n"
        "document.write(unescape(\"%3Cscript src='\" + gaJsHost + \"google-analytics.com/ga.js' type='text/javascript'%3E%3C/script%3E\"));\r\n"
        "</script>\r\n"
        "<script type=\"text/javascript\">\r\n"
        "var pageTracker = _gat._getTracker(\"UA-1\\\");alert(\\\"\\x3C/script>\");\r\n"
        "pageTracker._initData();\r\n"
        "pageTracker._trackPageview();\r\n"
        "</script>\r\n"
        "</head>\r\n"
        "<body onload=\"start()\" class=\"body_1\">\r\n"
        "<div class=\"page_area_2\">\r\n"
        "<p>Gr\u00fc\u00dfe</p>\r\n"
        "</div>\r\n"
        "</body>\r\n"
        "</html>\r\n"));
    if (!CanValidateXhtml())
        GTEST_SKIP() << "the XHTML 1.0 DTD (w3c-sgml-lib) is not installed";
    // XML parsers ignore the meta charset, so xmllint gets the same text in UTF-8.
    const QString utf8 = mFolder.filePath(QStringLiteral("utf8.htm"));
    QFile copy(utf8);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(QString::fromLatin1(ReadBytes(InSite(QStringLiteral("news/2009.htm")))).toUtf8());
    // Closing writes out what is still buffered before the validator opens the file by its path.
    copy.close();
    EXPECT_EQ(XhtmlProblems(utf8), "");
}

TEST_F(HtmlFileTest, PreviewLeavesOutSiteServicesAndOptionsCanBeOff)
{
    // With this off, neither the conditional script block nor its transparent pixel file may
    // appear.
    App::Preferences().InternetExplorer6Fix = false;
    mProject.Bag().SetValue(QStringLiteral("HasFavIcon"), true);
    mProject.Bag().SetValue(QStringLiteral("GoogleWebmasterTools"), QStringLiteral("code"));
    mProject.Bag().SetValue(QStringLiteral("GoogleAnalytics"), QStringLiteral("UA-1"));
    // Set before the export, since the verification code and the tracker are left out of previews
    // although the project has both values.
    mBuild.Preview = true;
    auto page = NewPage(QStringLiteral("index.htm"));
    const QString text = Export(*page, QStringLiteral("index.htm"));
    EXPECT_FALSE(text.contains(QStringLiteral("verify-v1")));
    EXPECT_FALSE(text.contains(QStringLiteral("_gat")));
    EXPECT_FALSE(text.contains(QStringLiteral("shortcut icon"))) << "no favicon file was exported";
    EXPECT_FALSE(text.contains(QStringLiteral("[if lt IE 7]")));
    EXPECT_FALSE(QFileInfo::exists(InSite(QStringLiteral("support/transparentpixel.gif"))));
}

TEST_F(HtmlFileTest, SupportFilesAreWrittenOnceAndNeverReplaced)
{
    QFile old(InSite(QStringLiteral("support/internet_explorer_6_fix.js")));
    // Opening does not create folders, so this works only because the support folder exists once
    // the fixture is set up.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("// kept");
    old.close();
    // Both pages belong to one build. The second must still name the support files, even though
    // they are already there.
    for (const QString name : {QStringLiteral("index.htm"), QStringLiteral("about.htm")}) {
        auto page = NewPage(name);
        EXPECT_TRUE(Export(*page, name).contains(QStringLiteral("var strGif = \"support/transparentpixel.gif\";")));
    }
    EXPECT_EQ(ReadBytes(InSite(QStringLiteral("support/internet_explorer_6_fix.js"))), QByteArray("// kept"));
    // The whole folder is listed, so an extra file would fail here too. entryList sorts by name,
    // which gives the expected order.
    EXPECT_EQ(QDir(InSite(QStringLiteral("support"))).entryList(QDir::Files),
              QStringList({"internet_explorer_6_fix.js", "style.css", "transparentpixel.gif"}));
}

TEST_F(HtmlFileTest, OnceOperationsIgnoreLetterCaseAndSeeLineEnds)
{
    auto page = NewPage(QStringLiteral("index.htm"));
    page->WriteHeaderLineOnce(QStringLiteral("<script src=\"menu.js\"></script>"));
    // Differs from the line above only in case, so it counts as already written.
    page->WriteHeaderLineOnce(QStringLiteral("<SCRIPT src=\"menu.js\"></script>"));
    // A piece of the first line that reaches to its end. It is looked for together with a line end
    // and is found, so nothing is added.
    page->WriteHeaderLineOnce(QStringLiteral("src=\"menu.js\"></script>"));
    page->WriteHeaderOnce(QStringLiteral("<!-- a -->"));
    page->WriteHeaderOnce(QStringLiteral("<!-- A -->"));
    // Already found inside "<!-- a -->", so it is dropped as well.
    page->WriteHeaderOnce(QStringLiteral("<!-- "));
    // Follows the comment directly in the expected text, because WriteHeaderOnce adds no line end.
    page->WriteHeaderLine(QStringLiteral("x"));
    const QString text = Export(*page, QStringLiteral("index.htm"));
    EXPECT_TRUE(text.contains(QStringLiteral("<![endif]-->\r\n<script src=\"menu.js\"></script>\r\n<!-- a -->x\r\n</head>\r\n")))
        << text.toStdString();
}

TEST_F(HtmlFileTest, ExportNeedsABuild)
{
    auto page = NewPage(QStringLiteral("index.htm"));
    EXPECT_THROW(page->ExportFile(nullptr), NilObjectException);
}
