/*
 * Checks that Multilingual::LocalizeMenu renames the menus and actions below a widget from a
 * language table, here a small file written to a temporary folder, and leaves objects without an
 * entry alone.
 */
#include "services/Multilingual.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(LocalizeMenu, SetsTheTitlesOfMenusAndTheTextsOfActionsTheTableNames)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("strings.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The FileMenu object is matched by MenuFile and EditDuplicate by MenuEditDublicate, so this
    // spelling has to stay.
    file.write("MenuFile: Datei\nMenuEditDublicate: Duplizieren\n");
    file.close();
    Multilingual::LoadLanguageFile(path);

    QWidget root;
    auto* fileMenu = new QMenu(&root);
    fileMenu->setObjectName("FileMenu");
    auto* duplicate = new QAction("old", &root);
    duplicate->setObjectName("EditDuplicate");
    auto* other = new QAction("keep", &root);
    other->setObjectName("NotInTable");
    Multilingual::LocalizeMenu(&root);
    EXPECT_EQ(fileMenu->title(), QStringLiteral("Datei"));
    EXPECT_EQ(duplicate->text(), QStringLiteral("Duplizieren"));
    EXPECT_EQ(other->text(), QStringLiteral("keep"));
}
