/*
 * Tests the inspector row that edits a page's meta tags in a dialog. The list is one string in the
 * bag: opening the dialog splits it into tree rows, and OK writes all rows back in normal form,
 * while Cancel and the close box leave the string untouched. Most tests queue a function that
 * works the dialog, press the row's button and then compare the stored string with one put
 * together by Rec.
 */
#include "services/App.h"
#include "inspector/claPropertyEditMetaTags.h"
#include "parts/ui/winEditMetaTags.h"
#include "services/Multilingual.h"
#include "services/ui/claMiniButton.h"
#include "support/Languages.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Stands between the fields of a record; the CR below ends the record.
const QChar BS(8);
const QChar CR(13);

// One stored record: Rec("x", "y", "0") is x, BS, y, BS, 0, CR.
QString Rec(const QString& name, const QString& content, const QString& flag)
{
    return name + BS + content + BS + flag + CR;
}

// The rows of the dialog as "name|content|checked".
QStringList Rows(const winEditMetaTags* dialog)
{
    QStringList rows;
    const QTreeWidget* list = dialog->lstMetaTags();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        rows << row->text(0) + '|' + row->text(1) + '|' + (row->checkState(2) == Qt::Checked ? "1" : "0");
    }
    return rows;
}

class MetaTagsRow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        bag->SetValue(QStringLiteral("MetaTags"), stored);
    }

    // Presses the row's button and lets act work the dialog while it runs.
    bool Press(const std::function<void(winEditMetaTags*)>& act)
    {
        // Has to be queued before CallAction, which blocks while the dialog is open; the timer
        // then fires in the dialog's event loop.
        QTimer::singleShot(0, [act] { act(winEditMetaTags::Instance()); });
        return row.CallAction(150, 5, 200, 0);
    }

    QString Stored() const { return bag->StringValue(QStringLiteral("MetaTags")); }

    // Two regular records, one with a flag that is neither 0 nor 1, and a rest without separators
    // or an end. They show what reading tolerates and what OK tidies up.
    const QString stored = Rec("keywords", "cool", "0") + Rec("refresh", "5", "1") + Rec("x", "y", "yes") + "tail";
    DynPtr bag = std::make_shared<claDynamicVariables>();
    claPropertyEditMetaTags row{bag, QStringLiteral("Meta tags"), QStringLiteral("MetaTags")};
};

}

TEST_F(MetaTagsRow, OpensTheStoredListAndRewritesItOnOK)
{
    // Uses a new row because the fixture's own row is constructed before SetUp loads the language.
    EXPECT_EQ(claPropertyEditMetaTags(bag, {}, QStringLiteral("MetaTags")).ButtonCaption, QStringLiteral("Choose..."));
    QStringList shown;
    // Starts as the opposite of what is expected, so the check fails if the function never ran.
    bool removeEnabled = true;
    EXPECT_TRUE(Press([&](winEditMetaTags* d) {
        shown = Rows(d);
        removeEnabled = d->canRemove()->isEnabled();
        d->pusOK()->click();
    }));
    // The flag "yes" counts as unchecked and "tail" gives no row. OK therefore stores x with 0 and
    // drops the rest.
    EXPECT_EQ(shown, QStringList({"keywords|cool|0", "refresh|5|1", "x|y|0"}));
    EXPECT_FALSE(removeEnabled);
    EXPECT_EQ(Stored(), Rec("keywords", "cool", "0") + Rec("refresh", "5", "1") + Rec("x", "y", "0"));
}

TEST_F(MetaTagsRow, CancelAndCloseBoxLeaveTheListAlone)
{
    EXPECT_FALSE(Press([](winEditMetaTags* d) {
        // Both parts change the list before leaving, so an unchanged string shows that the change
        // was discarded.
        d->canAdd_MenuAction(2);
        d->pusCancel()->click();
    }));
    EXPECT_FALSE(Press([](winEditMetaTags* d) {
        d->lstMetaTags()->clear();
        d->close();
    }));
    EXPECT_EQ(Stored(), stored);
}

TEST_F(MetaTagsRow, RemovingEveryRowStoresTheEmptyList)
{
    EXPECT_TRUE(Press([](winEditMetaTags* d) {
        QTreeWidget* list = d->lstMetaTags();
        while (list->topLevelItemCount() > 0) {
            // Remove is enabled only with a current row, so one is chosen anew in each round.
            list->setCurrentItem(list->topLevelItem(0));
            EXPECT_TRUE(d->canRemove()->isEnabled());
            // EXPECT does not leave the loop. Without this break a disabled button would never
            // shorten the list, and the loop would not end.
            if (!d->canRemove()->isEnabled())
                break;
            d->canRemove()->CallAction();
        }
        d->pusOK()->click();
    }));
    EXPECT_EQ(Stored(), QString());
}

TEST_F(MetaTagsRow, PresetsAddTheirTags)
{
    bag->SetValue(QStringLiteral("MetaTags"), QString());
    QString selected;
    EXPECT_TRUE(Press([&](winEditMetaTags* d) {
        for (int number = 1; number <= 5; ++number)
            d->canAdd()->CallMenuAction(number);
        // The tag added last becomes the current row, here the fifth preset.
        selected = d->lstMetaTags()->currentItem()->text(0);
        d->pusOK()->click();
    }));
    EXPECT_EQ(selected, QStringLiteral("refresh"));
    EXPECT_EQ(Stored(), Rec("", "", "0") + Rec("author", "Jane Example", "0") + Rec("keywords", "cool, pavlune", "0")
                            + Rec("description", "My cool website.", "0")
                            + Rec("refresh", "5; URL=http://www.example.com/", "1"));
}

TEST_F(MetaTagsRow, TypedSeparatorsCannotSplitARecord)
{
    EXPECT_TRUE(Press([](winEditMetaTags* d) {
        d->lstMetaTags()->clear();
        // If kept, the CR would end the record within the name and the BS would start another
        // field within the content. The separators and the line feed are removed instead, leaving
        // "ab" and "cd".
        d->AddMetaTag(QString("a\rb"), QString("c") + BS + "d\n", false);
        d->pusOK()->click();
    }));
    EXPECT_EQ(Stored(), Rec("ab", "cd", "0"));
}

TEST_F(MetaTagsRow, TextStillBeingTypedIsStored)
{
    EXPECT_TRUE(Press([](winEditMetaTags* d) {
        d->lstMetaTags()->clear();
        // Adding a tag opens an editor on its name, which is why "typed" replaces "a" in the
        // stored record.
        d->AddMetaTag(QStringLiteral("a"), QString(), false);
        // Editors closed earlier linger hidden until deleted.
        QLineEdit* editor = nullptr;
        for (QLineEdit* field : d->lstMetaTags()->findChildren<QLineEdit*>())
            if (!field->isHidden())
                editor = field;
        ASSERT_TRUE(editor);
        editor->setText(QStringLiteral("typed"));
        // The editor is still open at this point, so OK has to take over its text before the rows
        // are read.
        d->pusOK()->click();
    }));
    EXPECT_EQ(Stored(), Rec("typed", "", "0"));
}

TEST_F(MetaTagsRow, ContextMenuOffersPresetsAndRemove)
{
    winEditMetaTags* dialog = winEditMetaTags::Instance();
    dialog->AddMetaTag(QStringLiteral("a"), QString(), false);
    QMenu* menu = dialog->lstMetaTags_ConstructContextualMenu();
    const QList<QAction*> entries = menu->actions();
    // An ASSERT, because the entries are indexed below.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Add meta tag"));
    ASSERT_TRUE(entries[0]->menu());
    EXPECT_EQ(entries[0]->menu()->actions().size(), 6);
    EXPECT_EQ(entries[1]->text(), QStringLiteral("Remove meta tag"));
    EXPECT_FALSE(entries[1]->isEnabled());
    dialog->lstMetaTags()->setCurrentItem(dialog->lstMetaTags()->topLevelItem(0));
    // The menu is constructed again, as its Remove entry is enabled or disabled according to the
    // current row at that time.
    EXPECT_TRUE(dialog->lstMetaTags_ConstructContextualMenu()->actions()[1]->isEnabled());
    dialog->close();
}

TEST_F(MetaTagsRow, AtTheMinimumSizeTheHttpEquivColumnShowsItsWholeHeading)
{
    // Headings differ in length between languages, so the minimum size has to suffice for both.
    for (const char* language : {"English", "German"}) {
        LoadLanguage(language);
        winEditMetaTags* dialog = winEditMetaTags::Instance();
        dialog->Open();
        dialog->show();
        dialog->resize(dialog->minimumSize());
        // Lets the pending resize and layout events take effect before the columns are measured.
        QApplication::processEvents();
        const QHeaderView* header = dialog->lstMetaTags()->header();
        EXPECT_GE(header->sectionSize(2), header->sectionSizeHint(2)) << language;
        // The columns together must also fit the visible width; otherwise the third could be wide
        // enough and still lie partly outside the view.
        EXPECT_LE(header->length(), dialog->lstMetaTags()->viewport()->width()) << language;
        dialog->close();
    }
}
