/*
 * Checks the list of recently opened files and the submenu built from it, using real files in a
 * temporary folder. Each table case fills the list, adds at most one file, rebuilds the submenu
 * and compares both with the expected names and captions. The list is the application's own, so
 * the tests clear it before and after use. A separate test reaches a listed file through a link.
 */
#include "app/claOpenRecentMenuItem.h"
#include "services/App.h"
#include "support/CaseNames.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The list before, the file added (by name, "" for none), the files that exist, the list after,
// and the submenu's captions after a menu update ("-" the separator, "Clear*" the enabled clear entry).
struct RecentCase
{
    const char* Name;
    QStringList Before;
    QString Added;
    // Names from Before that are put in the list but get no file on disk.
    QStringList Missing;
    QStringList After;
    QStringList Menu;
};

class RecentFilesTest : public testing::TestWithParam<RecentCase>
{
protected:
    QString Path(const QString& name) const { return QDir(Folder.path()).filePath(name); }
    // Only file names are compared, since the temporary folder's path differs from test to test.
    QStringList Names(const OneBasedList<QString>& files) const
    {
        QStringList names;
        for (const QString& file : files)
            names << QFileInfo(file).fileName();
        return names;
    }
    static QStringList Captions(QMenu& menu)
    {
        QStringList captions;
        for (QAction* action : menu.actions())
            captions << (action->isSeparator() ? QStringLiteral("-")
                                               : action->text() + (action->isEnabled() ? QStringLiteral("*") : QString()));
        return captions;
    }

    QTemporaryDir Folder;
};

// Both ends count: Files(1, 3) is f1.pvp, f2.pvp, f3.pvp.
QStringList Files(int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << QStringLiteral("f%1.pvp").arg(i);
    return names;
}

TEST_P(RecentFilesTest, ListAndSubmenu)
{
    const RecentCase& c = GetParam();
    OneBasedList<QString>& recent = App::Preferences().RecentFiles;
    recent.Clear();
    for (const QString& name : c.Before) {
        recent.Append(Path(name.toLower()));
        if (!c.Missing.contains(name.toLower())) {
            QFile file(Path(name.toLower()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    if (!c.Added.isEmpty()) {
        QFile file(Path(c.Added));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        App::AddToOpenRecentMenu(Path(c.Added));
    }
    QMenu submenu;
    QAction* clear = submenu.addAction(QStringLiteral("Clear"));
    QStringList opened;
    // Rebuilding also has to drop entries whose file is gone: in the case with b.pvp missing
    // nothing is added, so no other call here could take it out of the list. That is why the list
    // is compared only afterwards.
    claOpenRecentMenuItem::RebuildMenu(&submenu, clear, recent, [&](const QString& file) { opened << file; });
    EXPECT_EQ(Names(recent), c.After);
    EXPECT_EQ(Captions(submenu), c.Menu);
    // A single action is the clear entry alone. With more, the first one stands for the first
    // file, and triggering it must hand the full path to the callback; recent(1) is that file, as
    // the list counts from one.
    if (submenu.actions().size() > 1) {
        submenu.actions().first()->trigger();
        EXPECT_EQ(opened, QStringList{recent(1)});
    }
    // A second update changes nothing.
    claOpenRecentMenuItem::RebuildMenu(&submenu, clear, recent, [](const QString&) {});
    EXPECT_EQ(Captions(submenu), c.Menu);
    recent.Clear();
}

TEST_F(RecentFilesTest, AFileReachedThroughALinkReplacesItsEntry)
{
    OneBasedList<QString>& recent = App::Preferences().RecentFiles;
    recent.Clear();
    for (const QString& name : Files(1, 3)) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        recent.Append(Path(name));
    }
    // The link's target comes first, its name second. Adding alias.pvp must recognise f2.pvp as
    // the same file: the f2 entry goes and the alias leads the list.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("f2.pvp")), Path(QStringLiteral("alias.pvp"))));
    App::AddToOpenRecentMenu(Path(QStringLiteral("alias.pvp")));
    EXPECT_EQ(Names(recent), QStringList({QStringLiteral("alias.pvp"), QStringLiteral("f1.pvp"), QStringLiteral("f3.pvp")}));
    recent.Clear();
}

QStringList Starred(const QStringList& names)
{
    QStringList starred;
    for (const QString& name : names)
        starred << name + QStringLiteral("*");
    return starred;
}

// The table expects at most ten entries: new.pvp on top of f1 to f10 pushes f10 out. Adding f3
// again to a full list leaves nine, f3, f1, f2 and f4 to f9, because f10 goes as well. Adding f10
// again moves it to the front and keeps ten.
INSTANTIATE_TEST_SUITE_P(
    Table, RecentFilesTest,
    testing::Values(
        RecentCase{"empty", {}, "", {}, {}, {"Clear"}},
        RecentCase{"one added", {}, "a.pvp", {}, {"a.pvp"}, {"a.pvp*", "-", "Clear*"}},
        RecentCase{"second of three deleted", {"a.pvp", "b.pvp", "c.pvp"}, "", {"b.pvp"}, {"a.pvp", "c.pvp"},
                   {"a.pvp*", "c.pvp*", "-", "Clear*"}},
        RecentCase{"eleventh file", Files(1, 10), "new.pvp", {}, QStringList{"new.pvp"} + Files(1, 9),
                   Starred(QStringList{"new.pvp"} + Files(1, 9)) + QStringList{"-", "Clear*"}},
        // Two files on a file system that tells letter case apart.
        RecentCase{"the fifth of six in other letter case", Files(1, 6), "F5.pvp", {}, QStringList{"F5.pvp"} + Files(1, 6),
                   Starred(QStringList{"F5.pvp"} + Files(1, 6)) + QStringList{"-", "Clear*"}},
        RecentCase{"already listed in a full list", Files(1, 10), "f3.pvp", {},
                   QStringList{"f3.pvp"} + Files(1, 2) + Files(4, 9),
                   Starred(QStringList{"f3.pvp"} + Files(1, 2) + Files(4, 9)) + QStringList{"-", "Clear*"}},
        RecentCase{"tenth of a full list", Files(1, 10), "f10.pvp", {}, QStringList{"f10.pvp"} + Files(1, 9),
                   Starred(QStringList{"f10.pvp"} + Files(1, 9)) + QStringList{"-", "Clear*"}},
        RecentCase{"every file gone", {"a.pvp", "b.pvp"}, "", {"a.pvp", "b.pvp"}, {}, {"Clear"}}),
    CaseNames<RecentCase>([](const RecentCase& c) { return QString::fromLatin1(c.Name); }));

} // namespace
