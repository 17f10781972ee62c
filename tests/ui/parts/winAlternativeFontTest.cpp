/*
 * Checks the alternative-fonts dialog, both on its own and as started from the font dialog. The
 * family list is split three ways: the first name is in the font dialog's combo box, the middle
 * ones become editable rows, and the last one selects a generic family. RunAlternatives queues a
 * callback that inspects, edits and ends the dialog, then starts it; OK writes the list back and
 * records Font, while Cancel leaves both alone. Tests that drive the font dialog detach their
 * local record before closing it.
 */
#include "parts/FontDialogTestSupport.h"
#include "parts/ui/claFontCombobox.h"
#include "parts/ui/winAlternativeFont.h"
#include "parts/ui/winFont.h"
#include "platform/Dictionary.h"
#include "services/ui/claDialogButton.h"
#include "services/ui/claMiniButton.h"

#include "support/CaseNames.h"
#include <QComboBox>
#include <QLabel>

namespace {

using AlternativeFontDialog = EnglishTexts;

// What the alternative-families dialog showed when it came up.
struct Shown
{
    QString family;
    QStringList rows;
    int genericRow = -1;
};

struct RoundTrip
{
    QStringList list;        // the family list the font dialog holds
    QStringList rows;        // the rows the alternative dialog opens with
    int genericRow;          // its chosen generic family
    QString added;           // a row the user adds before OK, if any ("" adds an empty row)
    // Kept apart from added because an empty string is itself a row worth adding.
    bool addRow;
    QStringList confirmed;   // the family list after OK
};

class AlternativeRoundTrip : public EnglishTexts, public testing::WithParamInterface<RoundTrip>
{
};

// Runs the font dialog's alternative-families button; during the run, edit(dialog) may change
// the rows, and then the dialog ends with OK or Cancel.
Shown RunAlternatives(winFont& font, bool confirm, const std::function<void(winAlternativeFont&)>& edit = {})
{
    Shown shown;
    // Queued first because canAlternative_Action has to run the callback before it returns: shown
    // is captured by reference and returned straight after.
    Later([&] {
        winAlternativeFont* dialog = winAlternativeFont::Instance();
        shown.family = dialog->staFontFamily()->text();
        shown.rows = dialog->AlternativeTexts();
        shown.genericRow = dialog->popBase()->currentIndex();
        if (edit)
            edit(*dialog);
        (confirm ? dialog->ActionButton() : dialog->CancelButton())->click();
    });
    font.canAlternative_Action();
    return shown;
}

// Splits a non-empty list as the font dialog holds it: {"Arial", "Verdana", "serif"} puts Arial in
// the combo box and {"Verdana", "serif"} in AlternativeFont. FamilyList joins the two again.
void SetFamilyList(winFont& font, const QStringList& list)
{
    font.comFont()->setEditText(list.first());
    font.AlternativeFont = list.mid(1);
}

QStringList FamilyList(const winFont& font)
{
    return QStringList(font.comFont()->currentText()) + font.AlternativeFont;
}

} // namespace

TEST_P(AlternativeRoundTrip, RowsAndGenericFamilyGoOutAndComeBack)
{
    const RoundTrip& trip = GetParam();
    winFont* font = winFont::Instance();
    SetFamilyList(*font, trip.list);
    Dictionary changed;
    // Attached after the list is set, so the Font key checked below comes from the alternatives
    // run.
    font->FontChanged = &changed;
    const Shown shown = RunAlternatives(*font, true, [&](winAlternativeFont& dialog) {
        if (trip.addRow)
            dialog.AddAlternative(trip.added);
    });
    EXPECT_EQ(shown.family, trip.list.first());
    EXPECT_EQ(shown.rows, trip.rows);
    EXPECT_EQ(shown.genericRow, trip.genericRow);
    EXPECT_EQ(FamilyList(*font), trip.confirmed);
    // Confirming records Font even when the list comes back the same, as in the first case.
    EXPECT_TRUE(changed.HasKey("Font"));
    // changed is a local, so the dialog must let go of it before the test ends.
    font->FontChanged = nullptr;
    font->close();
}

// The last name is matched to a generic family without regard to case, so MonoSpace selects row 4
// and comes back as monospace. A last name that is no generic family, such as Helvetica, is not
// offered as a row: row 0 is chosen and serif replaces it. With no alternatives at all, serif is
// appended.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlternativeRoundTrip,
    testing::Values(
        RoundTrip{{"Lucida Grande", "Lucida Sans", "Arial", "sans-serif"}, {"Lucida Sans", "Arial"}, 1, {}, false,
                  {"Lucida Grande", "Lucida Sans", "Arial", "sans-serif"}},
        RoundTrip{{"Arial"}, {}, 0, {}, false, {"Arial", "serif"}},
        RoundTrip{{"Arial", "Helvetica"}, {}, 0, {}, false, {"Arial", "serif"}},
        RoundTrip{{"Arial", "MonoSpace"}, {}, 4, {}, false, {"Arial", "monospace"}},
        RoundTrip{{"Arial", "Verdana", "cursive"}, {"Verdana"}, 2, "Tahoma", true,
                  {"Arial", "Verdana", "Tahoma", "cursive"}},
        // An empty row would become an empty family in the style sheet: it is dropped.
        RoundTrip{{"Arial", "Verdana", "fantasy"}, {"Verdana"}, 3, "", true, {"Arial", "Verdana", "fantasy"}},
        RoundTrip{{"Arial", "Verdana", "fantasy"}, {"Verdana"}, 3, "  ", true, {"Arial", "Verdana", "fantasy"}}),
                         CaseNames<RoundTrip>([](const RoundTrip& c) {
                             return c.list.join(QLatin1Char(' ')) + (c.addRow ? QStringLiteral(" adding ") + c.added : QString());
                         }));

TEST_F(AlternativeFontDialog, CancelKeepsTheListAndRecordsNothing)
{
    winFont* font = winFont::Instance();
    SetFamilyList(*font, {"Arial", "Verdana", "serif"});
    Dictionary changed;
    font->FontChanged = &changed;
    RunAlternatives(*font, false, [](winAlternativeFont& dialog) {
        dialog.AddAlternative("Tahoma");
        dialog.popBase()->setCurrentIndex(4);
    });
    EXPECT_EQ(FamilyList(*font), QStringList({"Arial", "Verdana", "serif"}));
    EXPECT_FALSE(changed.HasKey("Font"));
    // The next run starts afresh from the unchanged list.
    const Shown again = RunAlternatives(*font, false);
    EXPECT_EQ(again.rows, QStringList({"Verdana"}));
    EXPECT_EQ(again.genericRow, 0);
    font->FontChanged = nullptr;
    font->close();
}

TEST_F(AlternativeFontDialog, RowsStackAndTheBottomPanelFollows)
{
    winAlternativeFont* dialog = winAlternativeFont::Instance();
    EXPECT_EQ(dialog->Count, 0);
    EXPECT_EQ(dialog->height(), 126);
    EXPECT_FALSE(dialog->canRemove()->isEnabled());
    dialog->AddAlternative("Verdana");
    dialog->AddAlternative("");
    EXPECT_EQ(dialog->Count, 2);
    // Each row takes 38 pixels: row 1 lies at 52 and row 2 at 90, and two rows move the bottom
    // panel and the height by 76.
    EXPECT_EQ(dialog->staAlternative(1)->y(), 52);
    EXPECT_EQ(dialog->comAlternative(1)->y(), 52);
    EXPECT_EQ(dialog->staAlternative(2)->y(), 90);
    EXPECT_EQ(dialog->comAlternative(2)->currentText(), "");
    EXPECT_EQ(dialog->staAlternative(2)->text(), "Alternative font");
    EXPECT_EQ(dialog->canBottom()->y(), 46 + 76);
    EXPECT_EQ(dialog->height(), 126 + 76);
    EXPECT_TRUE(dialog->canRemove()->isEnabled());

    dialog->comAlternative(1)->setEditText("Georgia");
    // Remove takes the last row, here the empty one, so the edited Georgia stays.
    dialog->canRemove()->CallAction();
    EXPECT_EQ(dialog->AlternativeTexts(), QStringList({"Georgia"}));
    dialog->canRemove()->CallAction();
    EXPECT_EQ(dialog->Count, 0);
    EXPECT_EQ(dialog->canBottom()->y(), 46);
    EXPECT_EQ(dialog->height(), 126);
    EXPECT_FALSE(dialog->canRemove()->isEnabled());
    // Add appends an empty row, which the dialog does show; such a row is dropped when the list is
    // confirmed.
    dialog->canAdd()->CallAction();
    EXPECT_EQ(dialog->AlternativeTexts(), QStringList({""}));
    dialog->close();
}

TEST_F(AlternativeFontDialog, OpensWithTheFiveGenericFamiliesAndTitledButtons)
{
    winAlternativeFont* dialog = winAlternativeFont::Instance();
    dialog->Open();
    QStringList rows;
    for (int row = 0; row < dialog->popBase()->count(); ++row)
        rows << dialog->popBase()->itemText(row);
    EXPECT_EQ(rows, QStringList({"Font with serifs", "Font without serifs", "Handwriting", "Fantasy font",
                                 "Fixed-width font"}));
    EXPECT_EQ(dialog->popBase()->currentIndex(), 0);
    EXPECT_EQ(dialog->windowTitle(), "Alternative fonts");
    EXPECT_EQ(dialog->ActionButton()->text(), "OK");
    EXPECT_EQ(dialog->CancelButton()->text(), "Cancel");
    EXPECT_EQ(dialog->canAdd()->toolTip(), "Add alternative font");
    dialog->close();
}
