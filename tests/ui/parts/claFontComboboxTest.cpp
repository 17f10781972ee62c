/*
 * Checks that the font box lists the installed families with an empty edit text, keeps unlisted
 * names, and ignores text changes made from within its own TextChanged handler.
 */
#include "parts/ui/claFontCombobox.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

TEST(FontCombobox, ListsTheInstalledFamiliesInThePlatformsOrder)
{
    claFontCombobox box;
    QStringList rows;
    for (int row = 0; row < box.count(); ++row)
        rows << box.itemText(row);
    EXPECT_EQ(rows, QFontDatabase::families());
    EXPECT_EQ(box.currentText(), "");
}

TEST(FontCombobox, KeepsANameThatNoInstalledFamilyHas)
{
    claFontCombobox box;
    box.setEditText("No Such Family 123");
    EXPECT_EQ(box.currentText(), "No Such Family 123");
}

TEST(FontCombobox, AChangeMadeByTheHandlerRaisesNoSecondEvent)
{
    claFontCombobox box;
    QStringList seen;
    QObject::connect(&box, &claFontCombobox::TextChanged, [&] {
        seen << box.currentText();
        // This change comes while TextChanged is being handled, so it alters the text but raises
        // nothing; Locked is false again afterwards and "serif" is reported.
        box.setEditText(box.currentText().toUpper());
    });
    box.setEditText("arial");
    EXPECT_EQ(seen, QStringList({"arial"}));
    EXPECT_EQ(box.currentText(), "ARIAL");
    EXPECT_FALSE(box.Locked);
    box.setEditText("serif");
    EXPECT_EQ(seen, QStringList({"arial", "serif"}));
}
