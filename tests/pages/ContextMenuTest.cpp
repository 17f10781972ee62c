/*
 * Checks how an editor part fills a context menu and who owns the entries. The part's event
 * receives the menu and the click position, appends its actions in order, and the menu deletes
 * them when it is destroyed.
 */
#include "pages/claContextMenu.h"

#include "pages/claEditorPart.h"

#include <QAction>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// A part that adds one entry remembering where the click was, then a separator.
class MenuPart : public claEditorPart
{
public:
    QString Chosen;

protected:
    void Event_ConstructContexualMenu(claContextMenu& base, int32_t x, int32_t y) override
    {
        auto* entry = new QAction(QStringLiteral("Edit"));
        // The click position is captured by value because the entry runs after the event has
        // returned. The part must outlive the action, as its pointer is captured too.
        QObject::connect(entry, &QAction::triggered, [this, x, y] { Chosen = QStringLiteral("%1,%2").arg(x).arg(y); });
        base.Append(entry);
        base.AppendSeperator();
    }
};

}

TEST(ContextMenu, APartAppendsItsEntriesInOrderAndTheChosenOneRuns)
{
    MenuPart part;
    QPointer<QAction> kept;
    {
        claContextMenu menu;
        part.CallConstructContexualMenu(menu, 40, 70);
        ASSERT_EQ(menu.Entries().size(), 2);
        EXPECT_EQ(menu.Entries()[0]->text(), QStringLiteral("Edit"));
        EXPECT_FALSE(menu.Entries()[0]->isSeparator());
        EXPECT_TRUE(menu.Entries()[1]->isSeparator());
        menu.Entries()[0]->trigger();
        // A QPointer turns null when its object is deleted, so it shows after the inner scope
        // whether the menu's destructor deleted the entry.
        kept = menu.Entries()[0];
    }
    EXPECT_EQ(part.Chosen, QStringLiteral("40,70"));
    EXPECT_TRUE(kept.isNull()) << "the menu owns its entries";
}

TEST(ContextMenu, APartWithoutEntriesLeavesTheMenuEmpty)
{
    class Plain : public claEditorPart
    {
    } part;
    claContextMenu menu;
    part.CallConstructContexualMenu(menu, 1, 1);
    EXPECT_TRUE(menu.Entries().isEmpty());
}
