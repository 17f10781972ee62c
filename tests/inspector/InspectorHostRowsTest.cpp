/*
 * Checks the rows that need something from the canvas around them: a menu, an inline text field or
 * a beep. ScriptedHost stands in for that canvas, giving preset answers and noting what it was
 * asked. A row reaches it by way of its section, so a test has to link the two with Shown before
 * the row can ask anything. The code and meta-tag rows go through the function hooks in
 * InspectorDialogs instead and work without a host. Each test then clicks a row or hands it a
 * value and compares the variables with the host's notes.
 */
#include "inspector/InspectorDialogs.h"
#include "inspector/InspectorHost.h"
#include "inspector/claPropertyEditCode.h"
#include "inspector/claPropertyEditMetaTags.h"
#include "inspector/claPropertyEditPopup.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditText.h"
#include "inspector/claPropertyEditTextHtmlId.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace {

// The inspector canvas as the rows see it: answers their questions from a script and notes them.
class ScriptedHost : public InspectorHost
{
public:
    // The same width that ClickEditor passes with its clicks.
    int32_t CanvasWidth() const override { return 231; }
    void Refresh() override { ++Refreshes; }
    QString ChooseFile(const QStringList& nameFilters) override
    {
        AskedFilters = nameFilters;
        return FileAnswer;
    }
    QColor ChooseColor(const QColor& initial) override
    {
        AskedColor = initial;
        return ColorAnswer;
    }
    int ChooseFromMenu(const QList<MenuEntry>& entries, const QPoint& corner) override
    {
        Entries = entries;
        MenuCorner = corner;
        return MenuAnswer;
    }
    // Only notes the request; no field is shown, so a test plays the user's input by calling
    // CallChangeValue on the row.
    void ShowInlineEdit(const PropertyElementPtr& row, const QRect& place, const QString& text) override
    {
        EditedRow = row;
        EditPlace = place;
        EditText = text;
    }
    void HideInlineEdit() override { ++Hides; }
    void Beep() override { ++Beeps; }

    int Refreshes = 0;
    QStringList AskedFilters;
    QString FileAnswer;
    QColor AskedColor;
    QColor ColorAnswer;
    QList<MenuEntry> Entries;
    QPoint MenuCorner;
    // The position in the entry list that the menu answers with. The default of -1 means that
    // nothing was chosen.
    int MenuAnswer = -1;
    PropertyElementPtr EditedRow;
    QRect EditPlace;
    QString EditText;
    int Hides = 0;
    int Beeps = 0;
};

class HostRows : public testing::Test
{
protected:
    // The hooks belong to InspectorDialogs and not to the fixture, so a function set in one test
    // would still be there in the next. TearDown also runs after a failed assertion.
    void TearDown() override
    {
        InspectorDialogs::EditCode = {};
        InspectorDialogs::EditMetaTags = {};
    }

    // Puts the row into a section shown by the host, as the canvas does when it draws.
    template <typename Row>
    std::shared_ptr<Row> Shown(std::shared_ptr<Row> row)
    {
        // Links both ways: the section lists the row, and the row points up to the section and
        // through it to the host. Without the upward links the row finds no host, as
        // RowsOutsideAnyCanvasAskNothing shows. The row is handed back so that it can be built and
        // shown in one expression.
        mSection->Parent = &mHost;
        mSection->Properties.Append(row);
        row->Parent = mSection;
        return row;
    }

    // Clicks at x 180 of 231, in the part of the row that opens its editor, for a row whose top
    // lies at 100 on the canvas.
    bool ClickEditor(const PropertyElementPtr& row) { return row->CallAction(180, 5, 231, 100); }

    // The section keeps a pointer to the host, so it is declared after the host and destroyed
    // before it.
    DynPtr mBag = std::make_shared<claDynamicVariables>();
    ScriptedHost mHost;
    SectionPtr mSection = std::make_shared<claPropertyEditSection>(QStringLiteral("Section"));
};

} // namespace

TEST_F(HostRows, PopupAsksTheHostAndStoresTheChosenTag)
{
    // The stored value matches the tag of the first entry, which therefore has to appear checked.
    mBag->SetValue(QStringLiteral("Kind"), int32_t(1));
    auto row = Shown(std::make_shared<claPropertyEditPopup>(mBag, QStringLiteral("Kind"), QStringLiteral("Kind"), nullptr, QString()));
    row->AddRow(int32_t(1), QStringLiteral("One"));
    row->AddSeperator();
    row->AddRow(int32_t(2), QStringLiteral("Two"));

    // The answer counts entries from 0 and includes the separator: 0 is One, 1 the separator, 2 is
    // Two. The row then stores the tag of that entry, not its position.
    mHost.MenuAnswer = 2;
    EXPECT_TRUE(ClickEditor(row));
    ASSERT_EQ(mHost.Entries.size(), 3);
    EXPECT_TRUE(mHost.Entries[0].Checked);
    EXPECT_TRUE(mHost.Entries[1].IsSeperator);
    EXPECT_EQ(mHost.Entries[2].Text, QStringLiteral("Two"));
    EXPECT_EQ(mBag->Value(QStringLiteral("Kind")), QVariant(int32_t(2)));

    // No choice, the separator, and a position past the three entries. Each must leave the stored
    // 2 alone and report no change.
    for (int answer : {-1, 1, 7}) {
        mHost.MenuAnswer = answer;
        EXPECT_FALSE(ClickEditor(row)) << answer;
        EXPECT_EQ(mBag->Value(QStringLiteral("Kind")), QVariant(int32_t(2))) << answer;
    }
}

TEST_F(HostRows, TextRowEditsInTheHostsInlineFieldAndHidesItOnCommit)
{
    mBag->SetValue(QStringLiteral("Title"), QStringLiteral("Home"));
    auto row = Shown(std::make_shared<claPropertyEditText>(mBag, QStringLiteral("Title"), QStringLiteral("Title"),
                                                           claPropertyEditText::TypeText, nullptr, QString()));
    // Taking the focus opens the inline field: the host is given the row itself, to send the typed
    // text back to, and the current value as the text to start from.
    EXPECT_TRUE(row->CallSetFocus());
    EXPECT_EQ(mHost.EditedRow, row);
    EXPECT_EQ(mHost.EditText, QStringLiteral("Home"));
    // Plays the user's commit. The row has to close the field as well as store the text.
    row->CallChangeValue(QStringLiteral("Welcome"));
    EXPECT_EQ(mHost.Hides, 1);
    EXPECT_EQ(mBag->StringValue(QStringLiteral("Title")), QStringLiteral("Welcome"));
}

TEST_F(HostRows, RowsOutsideAnyCanvasAskNothing)
{
    // The row is not passed through Shown, so it has no parent to ask. The click must end quietly,
    // without a menu and without a change.
    auto row = std::make_shared<claPropertyEditPopup>(mBag, QStringLiteral("Kind"), QStringLiteral("Kind"), nullptr, QString());
    row->AddRow(int32_t(1), QStringLiteral("One"));
    EXPECT_FALSE(ClickEditor(row));
    EXPECT_TRUE(mHost.Entries.isEmpty());
}

// The code and meta-tag rows open their dialogs through the hooks; only a confirmed edit stands.
TEST_F(HostRows, TextDialogRowsChangeTheirValueOnlyWhenConfirmed)
{
    // Ties a row to the hook its click runs and to the variable it edits. The hook is held by
    // pointer so that the loop can replace the function between clicks.
    struct Case
    {
        PropertyElementPtr Row;
        InspectorDialogs::TextEditor* Hook;
        QString Key;
    };
    const QList<Case> cases = {
        {std::make_shared<claPropertyEditCode>(mBag, QStringLiteral("Code"), QStringLiteral("Code"), nullptr),
         &InspectorDialogs::EditCode, QStringLiteral("Code")},
        {std::make_shared<claPropertyEditMetaTags>(mBag, QStringLiteral("Tags"), QStringLiteral("Tags")),
         &InspectorDialogs::EditMetaTags, QStringLiteral("Tags")},
    };
    for (const Case& c : cases) {
        mBag->SetValue(c.Key, QStringLiteral("before"));
        // The hook is still empty here, and calling an empty std::function would throw, so the row
        // has to check it first.
        EXPECT_FALSE(ClickEditor(c.Row)) << "no dialog set";

        QString offered;
        *c.Hook = [&](QString& text) {
            // The dialog changes the text and then cancels. The stored value survives only if the
            // row hands out a copy and writes it back after a true answer.
            offered = text;
            text = QStringLiteral("typed");
            return false;
        };
        EXPECT_FALSE(ClickEditor(c.Row));
        EXPECT_EQ(offered, QStringLiteral("before"));
        EXPECT_EQ(mBag->StringValue(c.Key), QStringLiteral("before"));

        *c.Hook = [](QString& text) {
            text = QStringLiteral("after");
            return true;
        };
        EXPECT_TRUE(ClickEditor(c.Row));
        EXPECT_EQ(mBag->StringValue(c.Key), QStringLiteral("after")) << c.Key.toStdString();
    }
}

namespace {

// What the user types, in UTF-8, and whether the row should take it.
struct IdCase
{
    const char* typed;
    bool accepted;
};

class HtmlIdRow : public HostRows, public testing::WithParamInterface<IdCase>
{
};

} // namespace

TEST_P(HtmlIdRow, TakesOnlyValidUnusedIdsAndBeepsAtOthers)
{
    // The old id differs from every typed one, so a refused entry can be told from a stored one.
    // The ids logo and menu are passed in as already used.
    mBag->SetValue(QStringLiteral("HtmlId"), QStringLiteral("old"));
    auto row = Shown(std::make_shared<claPropertyEditTextHtmlId>(mBag, QStringLiteral("Id"), QStringLiteral("HtmlId"),
                                                                 nullptr, QStringList({"logo", "menu"})));
    const QString typed = QString::fromUtf8(GetParam().typed);
    row->CallChangeValue(typed);
    // The field closes in either case; a refusal is told by the beep and by the old value staying.
    EXPECT_EQ(mHost.Hides, 1);
    EXPECT_EQ(mHost.Beeps, GetParam().accepted ? 0 : 1);
    EXPECT_EQ(mBag->StringValue(QStringLiteral("HtmlId")), GetParam().accepted ? typed : QStringLiteral("old"));
}

// An empty id is allowed. Otherwise the first character must be a letter, which rules out 2col and
// _x, and the spaces, quotes and accented letters tried here are refused. Used ids are compared
// with case, so Logo passes while logo does not. Names that begin with feed_entry_ are refused
// though feed alone is fine, and the entries starting with m show that similar-looking names such
// as m2_1 stay allowed.
INSTANTIATE_TEST_SUITE_P(Ids, HtmlIdRow,
                         testing::Values(IdCase{"", true}, IdCase{"a", true}, IdCase{"Main-2_x:y.z", true},
                                         IdCase{"Logo", true}, IdCase{"feed", true}, IdCase{"2col", false},
                                         IdCase{"_x", false}, IdCase{"my box", false}, IdCase{"a\"b", false},
                                         IdCase{"caf\xc3\xa9", false}, IdCase{"logo", false},
                                         IdCase{"feed_entry_1", false}, IdCase{"feed_entry_x", false},
                                         IdCase{"m", true}, IdCase{"m2", true}, IdCase{"m2_1", true},
                                         IdCase{"m3x", true}, IdCase{"m3x1_12", true}, IdCase{"m2_", true},
                                         IdCase{"menu2_1", true}),
                         CaseNames<IdCase>([](const IdCase& c) {
                             // The verdict is part of the case name, so a failing case shows both
                             // the typed id and what was expected of it.
                             return QString::fromUtf8(c.typed) + (c.accepted ? " accepted" : " refused");
                         }));
