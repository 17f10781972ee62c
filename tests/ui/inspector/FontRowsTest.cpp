/*
 * Tests the inspector rows that open the font dialog and the font templates dialog. ClickButton
 * starts a row's action and blocks while the dialog is up, so the answer is queued on a zero timer
 * beforehand. Afterwards the tests compare three separate results: the value in the project's bag,
 * the row's own record of changes with its Action event, and the returned flag.
 */
#include "services/App.h"
#include "inspector/claPropertyEditButtonFont.h"
#include "inspector/claPropertyEditButtonFontTemplates.h"
#include "inspector/claPropertyEditSection.h"
#include "model/claProject.h"
#include "parts/claFont.h"
#include "parts/claFontTemplates.h"
#include "parts/ui/winEditFontTemplates.h"
#include "parts/ui/winFont.h"
#include "platform/Dictionary.h"
#include "services/Multilingual.h"
#include "services/ui/claDialogButton.h"
#include "services/ui/claMiniButton.h"
#include "support/Languages.h"

#include <QComboBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// ClickButton presses 20 pixels from the right end of this width, at x = 210, where the row has
// its button.
constexpr int32_t RowWidth = 230;

class FontRows : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
    }
    static bool ClickButton(claPropertyElement& row) { return row.CallAction(RowWidth - 20, 5, RowWidth, 0); }
};

// A font row that counts its Action events, as the text item's row uses them.
class CountingFontRow : public claPropertyEditButtonFont
{
public:
    using claPropertyEditButtonFont::claPropertyEditButtonFont;
    int Actions = 0;

protected:
    // Replaces the row's own reaction, so the tests see only how often the event is raised.
    void Event_FontAction() override { ++Actions; }
};

// Ends the font dialog that is about to run: sets the size text and presses OK or Cancel.
void AnswerFontDialog(const QString& size, bool confirm)
{
    // Captured by value, since this function has returned before the timer fires inside the
    // dialog's event loop.
    QTimer::singleShot(0, [=] {
        winFont* dialog = winFont::Instance();
        // The size is entered in both cases, so a difference in the result comes from the button
        // alone.
        dialog->comSize()->setEditText(size);
        (confirm ? dialog->ActionButton() : dialog->CancelButton())->click();
    });
}

} // namespace

TEST_F(FontRows, TheFontRowIsAppendedWithTheFontsBagAndProject)
{
    claProject project;
    auto font = std::make_shared<claFont>(project.Dyn, QStringLiteral("Menu"), &project, false);
    claPropertyEditSection section("Menu");
    claPropertyEditButtonFont::AppendTo(section, font);
    ASSERT_EQ(section.Properties.Count(), 1);
    // Properties counts from 1. The cast gives null if the section received another kind of row.
    const auto row = std::dynamic_pointer_cast<claPropertyEditButtonFont>(section.Properties(1));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Caption, "Font");
    EXPECT_EQ(row->ButtonCaption, "Choose...");
    // The row shares the font, bag and project with its caller, so an edit made through it reaches
    // the project itself.
    EXPECT_EQ(row->Font, font);
    EXPECT_EQ(row->Dyn, project.Dyn);
    EXPECT_EQ(row->Base, &project);
    EXPECT_FALSE(row->HasCheckbox);
    // No record of changes exists until an owner supplies one, as the next two tests do.
    EXPECT_FALSE(row->FontChanged);
}

TEST_F(FontRows, OKWritesTheFontAndReportsTheChange)
{
    claProject project;
    auto font = std::make_shared<claFont>(project.Dyn, QStringLiteral("Text"), &project, true);
    CountingFontRow row(font->Dyn, "Font", font, &project, QString());
    row.FontChanged = std::make_shared<Dictionary>();
    AnswerFontDialog("20", true);
    EXPECT_TRUE(ClickButton(row));
    // The bag's key is the font's prefix followed by the property: "Text" and "Size".
    EXPECT_EQ(project.Dyn->IntegerValue("TextSize"), 20);
    EXPECT_TRUE(row.FontChanged->HasKey("Size"));
    EXPECT_EQ(row.Actions, 1);
}

TEST_F(FontRows, CancelKeepsTheFontButStillRaisesAction)
{
    claProject project;
    auto font = std::make_shared<claFont>(project.Dyn, QStringLiteral("Text"), &project, true);
    CountingFontRow row(font->Dyn, "Font", font, &project, QString());
    row.FontChanged = std::make_shared<Dictionary>();
    AnswerFontDialog("20", false);
    // Three results part ways on Cancel: the flag is false and the bag keeps size 12, yet the
    // typed size is still recorded in FontChanged and Action is raised once. Code that reacts to
    // Action therefore cannot take it as proof of a new font.
    EXPECT_FALSE(ClickButton(row));
    EXPECT_EQ(project.Dyn->IntegerValue("TextSize"), 12);
    EXPECT_TRUE(row.FontChanged->HasKey("Size"));
    EXPECT_EQ(row.Actions, 1);
}

TEST_F(FontRows, TheTemplatesRowOpensTheDialogAndAlwaysReportsAChange)
{
    claProject project;
    claPropertyEditSection section("Project");
    claPropertyEditButtonFontTemplates::AppendTo(section, project.FontTemplates);
    ASSERT_EQ(section.Properties.Count(), 1);
    const auto row = std::dynamic_pointer_cast<claPropertyEditButtonFontTemplates>(section.Properties(1));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Caption, "Font templates");
    EXPECT_EQ(row->ButtonCaption, "Choose...");
    // Unlike the font row, this one is given no project.
    EXPECT_EQ(row->Base, nullptr);
    EXPECT_EQ(row->FontTemplates, project.FontTemplates);

    // Adds one template and confirms, after which the project's own list must hold two.
    QTimer::singleShot(0, [] {
        winEditFontTemplates* dialog = winEditFontTemplates::Instance();
        dialog->canAdd()->CallAction();
        dialog->ActionButton()->click();
    });
    EXPECT_TRUE(ClickButton(*row));
    EXPECT_EQ(project.FontTemplates->FontName.size(), 2u);
}
