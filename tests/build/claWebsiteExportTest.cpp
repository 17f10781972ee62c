/*
 * Runs claWebsiteExport::Export on projects put together in memory and compares the pages, style
 * sheet, feeds, copied files and info file it leaves on disk. A project is filled through the
 * value bags of its pages, areas and items, then exported as a preview or as a full build.
 * Messages shown to the user collect in mErrors. Export returns null when such an error occurred,
 * but by then the rest of the site has been written, so the tests check both the result and the
 * files.
 */
#include "build/claWebsiteExport.h"

#include "BuildErrorRecorder.h"
#include "BuildItems.h"
#include "BuildTestSupport.h"
#include "SampleProject.h"
#include "build/claCreateWebsite.h"
#include "publish/claPavluneInfoFile.h"
#include "support/XhtmlValidation.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns full paths, subfolders included. The sort is needed because QDirIterator promises no
// order, and the callers compare whole lists.
QStringList FilesBelow(const QString& folder, const QString& pattern)
{
    QStringList files;
    QDirIterator it(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// Keeps the exported site and the files it is fed from in two separate temporary folders, so that
// a file found in the site can only have been put there by the export.
class WebsiteExportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The expected messages are compared as English text.
        LoadEnglish();
        // With renaming on, the style sheet's name carries five digits, and the fixed path
        // support/global_style.css used by these tests would not exist.
        App::Preferences().RenameStyleSheetsAtUpdates = false;
    }
    void TearDown() override { App::Preferences().RenameStyleSheetsAtUpdates = true; }

    // The folder itself is not created here; the export has to make it. Its parent mFolder serves
    // as the folder that holds the website in the alias test.
    QString Site() const { return mFolder.filePath(QStringLiteral("site")); }
    QString InSite(const QString& relative) const { return Site() + QLatin1Char('/') + relative; }
    QString Text(const QString& relative) const { return QString::fromUtf8(ReadBytes(InSite(relative))); }

    // Only the page with id 1 is marked as having subpages, so other pages must be given parent 1,
    // and the start page parent 0. The page is returned after being appended so that a test can go
    // on setting its values.
    std::shared_ptr<claPage> AddPage(claProject& project, int id, int parent, const QString& name)
    {
        auto page = std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), id, parent, name);
        page->Bag().SetValue(QStringLiteral("HasSubPages"), id == 1);
        project.Page.Append(page);
        return page;
    }
    // The name may contain folders, such as "docs/sub/b.txt", which are made first. The bytes are
    // on disk when the path is returned, because the local QFile closes as it goes out of scope.
    // An ASSERT cannot be used here, as it needs a function that returns void.
    QString MakeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = mOutside.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    PreferencesGuard mPreferences;
    QTemporaryDir mFolder;
    QTemporaryDir mOutside;
    BuildErrorRecorder mErrors;
};

// The support/ paths are relative to the page, so this text fits pages in the top folder of the
// site.
const QString kIePngFix = QStringLiteral("<!--[if lt IE 7]>\r\n"
                                         "<script type=\"text/javascript\">\r\n"
                                         "var strGif = \"support/transparentpixel.gif\";\r\n"
                                         "</script>\r\n"
                                         "<script defer type=\"text/javascript\" src=\"support/internet_explorer_6_fix.js\">\r\n"
                                         "</script>\r\n"
                                         "<![endif]-->\r\n");

}

// Follows one page with one area and one box through a full build and compares the output
// completely. Any change to the markup, to the order of the rules or to the numbering of the class
// names shows up here.
TEST_F(WebsiteExportTest, TheOnePageSite)
{
    claProject project;
    project.Bag().SetValue(QStringLiteral("WebsiteId"), 4711);
    // The start page has no name and becomes index.htm.
    auto home = AddPage(project, 1, 0, QString());
    home->Bag().SetValue(QStringLiteral("Title"), QStringLiteral("Home & Away"));
    auto area = std::make_shared<claPageArea>(&project, std::make_shared<claDynamicVariables>(), 2, QString());
    // The area's size returns in two rules: wrapper_2 gets 600 by 400 plus 15px of padding on each
    // side, and page_area_3 sits at left 15 and top 15 to clear that padding.
    area->Bag().SetValue(QStringLiteral("Width"), 600);
    area->Bag().SetValue(QStringLiteral("Height"), 400);
    auto item = claPageItem::New<BoxItem>(&project, std::make_shared<claDynamicVariables>());
    // Left and Top count from the corner of the area, not of the page: page_item_4 gets left:10px
    // and top:20px inside page_area_3.
    item->Bag().SetValue(QStringLiteral("Left"), 10);
    item->Bag().SetValue(QStringLiteral("Top"), 20);
    item->Bag().SetValue(QStringLiteral("Width"), 100);
    item->Bag().SetValue(QStringLiteral("Height"), 50);
    area->Item.Append(item);
    home->Area.Append(area);

    // The third argument chooses between preview and full build; the last one, "Away", ends up as
    // the third line of the info file.
    const auto website = claWebsiteExport::Export(project, Site(), false, QStringLiteral("Away"));
    ASSERT_TRUE(website);
    EXPECT_EQ(Text(QStringLiteral("index.htm")),
              QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"\r\n"
                             "    \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
                             "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
                             "<head>\r\n"
                             "<title>Home &amp; Away</title>\r\n"
                             "<!-- Created with Pavlune " PAVLUNE_VERSION " https://www.example.org/pavlune/ -->\r\n"
                             "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\" />\r\n"
                             "<link rel=\"stylesheet\" href=\"support/global_style.css\" type=\"text/css\" />\r\n")
                  + kIePngFix
                  + QStringLiteral("</head>\r\n"
                                   "<body class=\"body_1\">\r\n"
                                   "<div class=\"wrapper_2\">\r\n"
                                   "\r\n"
                                   "<div class=\"page_area_3\">\r\n"
                                   "<div class=\"page_item_4\"></div>\r\n"
                                   "</div>\r\n"
                                   "\r\n"
                                   "</div>\r\n"
                                   "</body>\r\n"
                                   "</html>\r\n"));
    // The rules stand in the order in which the page asked for them, which is also the order of
    // their numbers: body, wrapper, area, item.
    EXPECT_EQ(Text(QStringLiteral("support/global_style.css")),
              QStringLiteral(".body_1\r\n{\r\n  margin:0px;\r\n  padding:0px;\r\n  background-color:#e2e2e2;\r\n"
                             "  background-image:none;\r\n  text-align:center;\r\n}\r\n"
                             ".wrapper_2\r\n{\r\n  position:relative;\r\n  width:600px;\r\n  height:400px;\r\n"
                             "  margin:0px auto;\r\n  text-align:left;\r\n  padding:15px 15px 15px 15px;\r\n}\r\n"
                             ".page_area_3\r\n{\r\n  position:absolute;\r\n  left:15px;\r\n  top:15px;\r\n  width:600px;\r\n"
                             "  height:400px;\r\n  margin:0px 0px 0px 0px;\r\n  padding:0px;\r\n"
                             "  background-color:#ffffff;\r\n  background-image:none;\r\n  border-width:0px;\r\n"
                             "  border-style:solid;\r\n  border-color:#000000;\r\n}\r\n"
                             ".page_item_4\r\n{\r\n  position:absolute;\r\n  left:10px;\r\n  top:20px;\r\n  width:100px;\r\n"
                             "  height:50px;\r\n  margin:0px;\r\n  padding:0px 0px 0px 0px;\r\n"
                             "  background-color:transparent;\r\n  background-image:none;\r\n  border-width:0px;\r\n"
                             "  border-style:solid;\r\n  border-color:#000000;\r\n}\r\n"));

    // The info file: its own entry on line 5 with 700, then every built entry.
    ASSERT_TRUE(website->PavluneInfoFile);
    // The info file ends its lines with a bare carriage return, not "\r\n". Four heading lines and
    // six entries give ten line ends, so the split yields eleven pieces, the last of them empty.
    const QStringList lines = Text(QStringLiteral("pavlune_info.txt")).split(QChar(13));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("Pavlune " PAVLUNE_VERSION));
    EXPECT_EQ(lines[1], QStringLiteral("4711"));
    EXPECT_EQ(lines[2], QStringLiteral("Away"));
    // The time of the build varies, so it is matched by its form. It stands between path and mode,
    // which is why the entries below leave it out.
    const QString date = QStringLiteral("\\t\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\t");
    const char* const entries[] = {"File\tpavlune_info.txt\t700", "File\tindex.htm\t644", "Folder\tsupport/\t755",
                                   "File\tsupport/global_style.css\t644", "File\tsupport/internet_explorer_6_fix.js\t644",
                                   "File\tsupport/transparentpixel.gif\t644"};
    for (int i = 0; i < 6; ++i) {
        // For example, "File\tindex.htm\t644" has to match File, index.htm, a date with time and
        // 644, separated by tabs. The path is escaped because its dot would otherwise match any
        // character.
        const QStringList fields = QString::fromLatin1(entries[i]).split(QLatin1Char('\t'));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + fields[0] + QStringLiteral("\\t")
                                       + QRegularExpression::escape(fields[1]) + date + fields[2] + QStringLiteral("$"))
                        .match(lines[4 + i])
                        .hasMatch())
            << lines[4 + i].toStdString();
    }
    EXPECT_EQ(lines[10], QString());
    // This is mode 700. On Unix, Qt reports the rights of the current user next to those of the
    // owner, so both sets appear for a file the user owns; group and others have none.
    EXPECT_EQ(QFileInfo(InSite(QStringLiteral("pavlune_info.txt"))).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
                  | QFileDevice::WriteUser | QFileDevice::ExeUser);
    // Skipped where no validation is possible; an empty string means that no problem was found.
    if (CanValidateXhtml())
        EXPECT_EQ(XhtmlProblems(InSite(QStringLiteral("index.htm")), true), "");
}

// The project has a feed but no web address, which a full build reports as an error. A preview
// still writes the feed and stays silent.
TEST_F(WebsiteExportTest, APreviewWritesNoInfoFileAndAsksForNoAddress)
{
    claProject project;
    AddPage(project, 1, 0, QString())->Bag().SetValue(QStringLiteral("HasNewsFeed"), true);
    const auto website = claWebsiteExport::Export(project, Site(), true, QString());
    ASSERT_TRUE(website);
    EXPECT_FALSE(website->PavluneInfoFile);
    EXPECT_FALSE(QFileInfo::exists(InSite(QStringLiteral("pavlune_info.txt"))));
    EXPECT_TRUE(QFileInfo::exists(InSite(QStringLiteral("index.xml"))));
    EXPECT_EQ(mErrors.Shown, QString());
}

TEST_F(WebsiteExportTest, AFeedWithoutTheSiteAddressIsAnErrorAfterEverythingIsWritten)
{
    claProject project;
    AddPage(project, 1, 0, QString())->Bag().SetValue(QStringLiteral("HasNewsFeed"), true);
    AddPage(project, 2, 1, QStringLiteral("about"));
    // The result is null because of the message, although the files checked below are complete.
    EXPECT_FALSE(claWebsiteExport::Export(project, Site(), false, QString()));
    // One message for the whole project, even though both the feed and the link to it on the
    // subpage lack the address.
    EXPECT_EQ(mErrors.Shown, QStringLiteral("1. The project has no web address. Enter it in the project's properties.\n"));
    for (const char* file : {"index.htm", "index.xml", "about.htm", "pavlune_info.txt"})
        EXPECT_TRUE(QFileInfo::exists(InSite(QLatin1String(file)))) << file;
    // The feed's links then begin with "/".
    EXPECT_TRUE(Text(QStringLiteral("index.xml")).contains(QStringLiteral("<link>/index.xml</link>")));
    EXPECT_TRUE(Text(QStringLiteral("about.htm")).contains(QStringLiteral(" href=\"/index.xml\" />\r\n\r\n</head>")));
}

TEST_F(WebsiteExportTest, AliasPagesCopyTheirFileOrFolderAndReportWhatIsMissing)
{
    // Five alias pages in one export: a file, a folder with a link inside, a missing file, a
    // folder that contains the site, and the missing file once more. A failure at one must not
    // stop the ones after it.
    claProject project;
    project.Bag().SetValue(QStringLiteral("PageUrl"), QStringLiteral("http://example.org"));
    AddPage(project, 1, 0, QString());
    const QString paper = MakeFile(QStringLiteral("paper.pdf"), "%PDF-1.4 tiny");
    MakeFile(QStringLiteral("docs/a.txt"), "A");
    MakeFile(QStringLiteral("docs/sub/b.txt"), "B");
    // The link leads to an existing, readable file, so it is left out for being a link and not
    // because its target is missing.
    ASSERT_TRUE(QFile::link(paper, mOutside.filePath(QStringLiteral("docs/link.pdf"))));
    const QString gone = MakeFile(QStringLiteral("gone.pdf"), "x");
    auto alias = [&](int id, const QString& name, const QString& item) {
        // An alias page's name is used as it stands for the copy: paper.pdf arrives as "Paper
        // 2009.pdf", without .htm added.
        AddPage(project, id, 1, name)->Bag().SetValue(QStringLiteral("Alias"), claPageAlias::Make(item, QString()));
    };
    alias(2, QStringLiteral("Paper 2009.pdf"), paper);
    alias(3, QStringLiteral("documents"), mOutside.filePath(QStringLiteral("docs")));
    alias(4, QStringLiteral("gone.pdf"), gone);
    // mFolder holds the site folder, so copying it into the site would copy the growing site into
    // itself.
    alias(5, QStringLiteral("everything"), mFolder.path());
    alias(6, QStringLiteral("also-gone.pdf"), gone);
    // Removed after the aliases were made and before the export, so it is the export that finds it
    // missing.
    QFile::remove(gone);

    EXPECT_FALSE(claWebsiteExport::Export(project, Site(), false, QString()));
    EXPECT_EQ(ReadBytes(InSite(QStringLiteral("Paper 2009.pdf"))), QByteArray("%PDF-1.4 tiny"));
    EXPECT_EQ(ReadBytes(InSite(QStringLiteral("documents/a.txt"))), QByteArray("A"));
    EXPECT_EQ(ReadBytes(InSite(QStringLiteral("documents/sub/b.txt"))), QByteArray("B"));
    EXPECT_FALSE(QFileInfo::exists(InSite(QStringLiteral("documents/link.pdf"))));
    // The check above follows links and would also be false for a dangling one; this one rules out
    // that the link itself was copied.
    EXPECT_FALSE(QFileInfo(InSite(QStringLiteral("documents/link.pdf"))).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(InSite(QStringLiteral("gone.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(InSite(QStringLiteral("everything"))));
    // The messages are numbered in page order. Page 2 adds none, the folder of page 3 is copied
    // apart from its link, and the same missing file is reported for each page that uses it.
    EXPECT_EQ(mErrors.Shown,
              QStringLiteral("1. \"%1\" in the folder of the alias page \"documents\" is a link or not a plain file or "
                             "folder. It was not copied into the website.\n"
                             "2. The file or folder of the alias page \"gone.pdf\" cannot be found. Choose it again in the page's properties.\n"
                             "3. The file or folder of the alias page \"everything\" could not be copied into the website. "
                             "A folder that holds the website folder itself cannot be copied into it.\n"
                             "4. The file or folder of the alias page \"also-gone.pdf\" cannot be found. Choose it again in the page's properties.\n")
                  .arg(mOutside.filePath(QStringLiteral("docs/link.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(InSite(QStringLiteral("index.htm"))));
}

// Every site needs its index.htm, so an alias set on the start page is ignored: the output begins
// with a doctype and not with the "x" of the file.
TEST_F(WebsiteExportTest, TheStartPageIsNeverAnAlias)
{
    claProject project;
    auto home = AddPage(project, 1, 0, QString());
    home->Bag().SetValue(QStringLiteral("Alias"), claPageAlias::Make(MakeFile(QStringLiteral("x.pdf"), "x"), QString()));
    ASSERT_TRUE(claWebsiteExport::Export(project, Site(), true, QString()));
    EXPECT_TRUE(Text(QStringLiteral("index.htm")).startsWith(QStringLiteral("<!DOCTYPE")));
}

TEST_F(WebsiteExportTest, StyleSheetNames)
{
    claProject project;
    AddPage(project, 1, 0, QString());
    App::Preferences().CodeFileStylesheetsInternal = true;
    ASSERT_TRUE(claWebsiteExport::Export(project, Site(), true, QString()));
    // With internal styles the shared sheet is still written, but empty; the rules move into a
    // style element in the page.
    EXPECT_EQ(ReadBytes(InSite(QStringLiteral("support/global_style.css"))), QByteArray());
    EXPECT_TRUE(Text(QStringLiteral("index.htm")).contains(QStringLiteral("<style type=\"text/css\">\r\n.body_1\r\n")));

    App::Preferences().RenameStyleSheetsAtUpdates = true;
    // Exactly five digits are demanded, so a name such as global_style_42.css would fail. Several
    // names are drawn because a single one could fit by luck.
    const QRegularExpression name(QStringLiteral("^global_style_\\d{5}\\.css$"));
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(name.match(claWebsiteExport::GlobalStyleSheetName()).hasMatch());
}

TEST_F(WebsiteExportTest, TheSampleProjectBuildsValidPagesAndFeeds)
{
    const QString paper = MakeFile(QStringLiteral("paper.pdf"), "%PDF");
    // Each round gets a new project and a new folder, so files of the preview cannot pass for
    // files of the build.
    for (const bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "preview" : "build");
        SampleProject sample(paper);
        QTemporaryDir folder;
        const QString site = folder.filePath(QStringLiteral("site"));
        const auto website = claWebsiteExport::Export(sample.Project, site, preview, QStringLiteral("Sample"));
        ASSERT_TRUE(website);
        EXPECT_EQ(mErrors.Shown, QString());
        const QStringList pages = FilesBelow(site, QStringLiteral("*.htm"));
        // The order is that of the sorted full paths: digits come before letters, and
        // news/archive/ before news/index.htm.
        EXPECT_EQ(pages, QStringList({site + "/about.htm", site + "/index.htm", site + "/news/2009.htm",
                                      site + "/news/archive/index.htm", site + "/news/archive/old.htm",
                                      site + "/news/index.htm"}));
        if (CanValidateXhtml())
            for (const QString& page : pages)
                EXPECT_EQ(XhtmlProblems(page, true), "");
        // One feed for the whole news branch, placed beside the page it belongs to.
        EXPECT_EQ(FilesBelow(site, QStringLiteral("*.xml")), QStringList{site + "/news/index.xml"});
        // The second argument is true for the pages and false for the feed, which is XML but not
        // XHTML.
        EXPECT_EQ(XhtmlProblems(site + "/news/index.xml", false), "");
        EXPECT_EQ(ReadBytes(site + "/news/paper.pdf"), QByteArray("%PDF"));
        // The info file is the one checked file that depends on the mode.
        EXPECT_EQ(QFileInfo::exists(site + "/pavlune_info.txt"), !preview);
        EXPECT_TRUE(QFileInfo::exists(site + "/media/file7.bin"));
    }
}

TEST_F(WebsiteExportTest, TheSampleProjectsFeedAndItsLinks)
{
    SampleProject sample(MakeFile(QStringLiteral("paper.pdf"), "%PDF"));
    ASSERT_TRUE(claWebsiteExport::Export(sample.Project, Site(), false, QStringLiteral("Sample")));
    // The places stand for title, link and description. Passing three strings to one arg call
    // fills them together, so a percent sign in a value would not be taken for another place.
    const QString item = QStringLiteral("<item>\r\n<title>%1 &amp; more</title>\r\n<link>http://www.example.org/%2</link>\r\n"
                                        "<description>%3</description>\r\n<pubDate>Fri, 05 Jun 2009 14:03:09 GMT</pubDate>\r\n"
                                        "</item>\r\n");
    // The items come from the feed page first, then from the pages below it. Entry numbers restart
    // on each page: news/index.htm gives 2 and 3, because its first anchor belongs to the template
    // text, which has an anchor but no item, while news/2009.htm begins at 1. The carriage return
    // in "First\rnews" is kept as it is.
    EXPECT_EQ(Text(QStringLiteral("news/index.xml")),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<rss version=\"2.0\">\r\n<channel>\r\n"
                             "<title>News &quot;&amp;&quot; views</title>\r\n"
                             "<link>http://www.example.org/news/index.xml</link>\r\n"
                             "<description>What's new &lt;here&gt;</description>\r\n"
                             "<generator>Pavlune " PAVLUNE_VERSION "</generator>\r\n")
                  + item.arg(QStringLiteral("First"), QStringLiteral("news/index.htm#feed_entry_2"), QStringLiteral("First\rnews"))
                  + item.arg(QStringLiteral("Second"), QStringLiteral("news/index.htm#feed_entry_3"), QStringLiteral("Second"))
                  + item.arg(QStringLiteral("From 2009"), QStringLiteral("news/2009.htm#feed_entry_1"), QStringLiteral("From 2009"))
                  + item.arg(QStringLiteral("Archived"), QStringLiteral("news/archive/index.htm#feed_entry_1"),
                             QStringLiteral("Archived"))
                  + QStringLiteral("</channel>\r\n</rss>\r\n"));
    // The anchors of the feed page: the banner template's text first, then its own two entries.
    const QString news = Text(QStringLiteral("news/index.htm"));
    EXPECT_TRUE(news.contains(QStringLiteral("<a name=\"feed_entry_1\" id=\"feed_entry_1\"></a>\r\n<p>Template text</p>")));
    EXPECT_TRUE(news.contains(QStringLiteral("<a name=\"feed_entry_3\" id=\"feed_entry_3\"></a>\r\n<p>Second</p>")));
    // Guards against surplus anchors: the template text and two entries make three.
    EXPECT_FALSE(news.contains(QStringLiteral("feed_entry_4")));
    const QString link = QStringLiteral(" href=\"http://www.example.org/news/index.xml\" />");
    EXPECT_TRUE(news.contains(QStringLiteral("<link rel=\"alternate\" type=\"application/rss+xml\" "
                                             "title=\"News &quot;&amp;&quot; views\"") + link));
    EXPECT_TRUE(Text(QStringLiteral("news/2009.htm")).contains(link));
    EXPECT_TRUE(Text(QStringLiteral("news/archive/index.htm")).contains(link));
    // Looks for the feed's type alone, so a link to any feed, whatever its address or title, would
    // fail this check and the next.
    EXPECT_FALSE(Text(QStringLiteral("news/archive/old.htm")).contains(QStringLiteral("application/rss+xml")));
    EXPECT_FALSE(Text(QStringLiteral("index.htm")).contains(QStringLiteral("application/rss+xml")));
    // The page's own meta tags, then the project's of other names.
    EXPECT_TRUE(Text(QStringLiteral("index.htm"))
                    .contains(QStringLiteral("<![endif]-->\r\n"
                                             "<meta name=\"Author\" content=\"Home &quot;owner&quot;\" />\r\n"
                                             "<meta http-equiv=\"refresh\" content=\"600\" />\r\n"
                                             "<meta name=\"keywords\" content=\"garden, news\" />\r\n</head>")));
    // Here the project's own author tag appears. On index.htm it gave way to the page's "Author",
    // so names are compared without regard to case, and the page's spelling is the one written.
    EXPECT_TRUE(Text(QStringLiteral("about.htm"))
                    .contains(QStringLiteral("<meta name=\"author\" content=\"Sample &amp; Co\" />\r\n"
                                             "<meta name=\"keywords\" content=\"garden, news\" />\r\n</head>")));
    // Addresses in a style sheet count from the sheet's own folder, so the path has to leave
    // support/ before entering media/.
    EXPECT_TRUE(Text(QStringLiteral("support/global_style.css")).contains(QStringLiteral("background-image:url(../media/file7.bin);")));
    // The leading "\r" ends the line before, which ties the match to the start of an entry. The
    // path is relative to the site folder.
    EXPECT_TRUE(Text(QStringLiteral("pavlune_info.txt")).contains(QStringLiteral("\rFile\tnews/paper.pdf\t")));
}
