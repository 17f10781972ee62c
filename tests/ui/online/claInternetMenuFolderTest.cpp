/*
 * Checks how an XML document becomes a menu of links and folders, and what choosing a link does.
 * Built parses a text and builds the menu, and Describe turns the result back into one line that a
 * case can compare. The remaining tests read the document from a folder and trigger links with a
 * recording function in place of the browser.
 */
#include "support/CaseNames.h"
#include "online/claInternetMenuFolder.h"
#include "online/claInternetMenuItem.h"

#include <QDomDocument>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The menu as text: links as "caption=address", folders as "caption[...]".
QString Describe(const QMenu& menu)
{
    QStringList entries;
    for (QAction* action : menu.actions()) {
        // Folders are described by calling this function again on their submenu. An action that is
        // neither a folder nor a link leaves no trace in the text.
        if (action->menu())
            entries << action->text() + "[" + Describe(*action->menu()) + "]";
        else if (auto* link = qobject_cast<claInternetMenuItem*>(action))
            entries << link->text() + "=" + link->Tag();
    }
    return entries.join(", ");
}

QString Built(const QString& xml)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(xml));
    QMenu menu;
    claInternetMenuFolder::BuildMenu(menu, document.documentElement());
    return Describe(menu);
}

struct MenuCase
{
    const char* name;
    const char* xml;
    const char* menu;
};

class InternetMenuBuild : public testing::TestWithParam<MenuCase>
{
};

TEST_P(InternetMenuBuild, FollowsTheDocument)
{
    EXPECT_EQ(Built(QString::fromUtf8(GetParam().xml)), GetParam().menu);
}

// Missing attributes do not drop an entry: a link without href gives "A=" and a folder without a
// name gives "[]". Element names match in any case, but a document element other than menu yields
// an empty menu.
INSTANTIATE_TEST_SUITE_P(
    Cases, InternetMenuBuild,
    testing::Values(
        MenuCase{"LinksThenFolder", "<menu><a href='https://a/'>A</a><a href='https://b/'>B</a>"
                                    "<menu name='More'><a href='https://c/'>C</a></menu></menu>",
                 "A=https://a/, B=https://b/, More[C=https://c/]"},
        MenuCase{"OtherNodesAddNothing", "<menu> text <!-- c --><b>x</b><a href='h'>A</a>\n</menu>", "A=h"},
        MenuCase{"MissingAttributes", "<menu><a>A</a><menu/></menu>", "A=, []"},
        MenuCase{"NamesIgnoreCase", "<MENU><A href='h'>A</A><Menu name='F'/></MENU>", "A=h, F[]"},
        MenuCase{"OtherDocumentElement", "<links><a href='h'>A</a></links>", ""}),
    CaseNames<MenuCase>([](const MenuCase& c) { return QString::fromLatin1(c.name); }));

TEST(InternetMenu, FillsFromTheLanguageFolderAndMissingFilesAddNothing)
{
    QTemporaryDir folder;
    QMenu menu;
    // Fill receives the path of the language file and looks for internet_menu.xml beside it;
    // strings.txt itself need not exist.
    EXPECT_FALSE(claInternetMenuFolder::Fill(menu, folder.filePath("strings.txt")));
    EXPECT_TRUE(menu.actions().isEmpty());
    QFile file(folder.filePath("internet_menu.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version='1.0' encoding='UTF-8'?><menu><a href='https://x/'>Über</a></menu>");
    // Closing writes out the buffered text before Fill reads the file.
    file.close();
    EXPECT_TRUE(claInternetMenuFolder::Fill(menu, folder.filePath("strings.txt")));
    EXPECT_EQ(Describe(menu), "Über=https://x/");
}

TEST(InternetMenu, ChoosingALinkOpensOnlyWebAddresses)
{
    QList<QUrl> opened;
    claInternetMenuItem::SetBrowserOpener([&opened](const QUrl& url) { opened << url; });
    QMenu menu;
    for (const char* address : {"https://www.example.org/a?b=c", "file:///etc/passwd", "javascript:alert(1)"})
        claInternetMenuItem(address, address, &menu).trigger();
    // The opener refers to the local list, so it must be taken out before the test ends.
    claInternetMenuItem::SetBrowserOpener({});
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://www.example.org/a?b=c")});
}

} // namespace
