/*
 * Checks the font dialog in two ways. The FontDialog tests work on the instance directly: its
 * layout, the check boxes that switch groups of controls, the values that Fill puts in and Read
 * gives back, and the keys it records in FontChanged. The FontEditorRun tests call ShowFontEditor,
 * after queuing a callback with Later that works the dialog and ends it, and then look at the
 * font: OK writes the values into it, while Cancel and the close box leave it as it was. The
 * record of changed keys is optional and may be null.
 */
#include "parts/FontDialogTestSupport.h"
#include "parts/FontTestSupport.h"
#include "parts/ui/claColorEditField.h"
#include "parts/ui/claColorField.h"
#include "parts/ui/claFontCombobox.h"
#include "parts/ui/winAlternativeFont.h"
#include "parts/ui/winFont.h"
#include "platform/Dictionary.h"
#include "services/ui/claDialogButton.h"
#include "services/ui/claMiniButton.h"

#include "support/CaseNames.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>

namespace {

class FontDialog : public EnglishTexts
{
protected:
    void SetUp() override
    {
        EnglishTexts::SetUp();
        dialog = winFont::Instance();
    }
    void TearDown() override
    {
        if (!dialog || dialog->IsClosed())
            return;
        // The record is a member of this fixture, so the dialog is detached from it before the
        // fixture goes away.
        dialog->FontChanged = nullptr;
        dialog->close();
    }
    QStringList Recorded() const
    {
        QStringList names;
        for (const QVariant& key : changed.Keys())
            names << key.toString();
        // Sorted so that expectations need not depend on the order in which the dictionary gives
        // its keys.
        names.sort();
        return names;
    }

    QPointer<winFont> dialog;
    Dictionary changed;
};

struct Shape
{
    bool templateRow;
    bool paragraph;
    int height;
    int styleTop;
    int paragraphTop;
};

class FontDialogShapes : public FontDialog, public testing::WithParamInterface<Shape>
{
};

} // namespace

TEST_F(FontDialog, OpensSmallWithEveryGroupDisabled)
{
    dialog->Open();
    EXPECT_EQ(dialog->windowTitle(), "Font");
    EXPECT_EQ(dialog->width(), 604);
    EXPECT_EQ(dialog->height(), 237);
    // Both buttons end 20 pixels above the bottom (197 + 20 = 237 - 20), OK ends 20 from the right
    // edge (504 + 80 = 604 - 20), and 12 pixels lie between them.
    EXPECT_EQ(dialog->ActionButton()->geometry(), QRect(504, 197, 80, 20));
    EXPECT_EQ(dialog->CancelButton()->geometry(), QRect(384, 197, 108, 20));
    // isVisibleTo asks whether the widget would show along with the dialog, so the answer does not
    // hang on the dialog being on screen.
    EXPECT_FALSE(dialog->groParagraph()->isVisibleTo(dialog));
    EXPECT_FALSE(dialog->popFontTemplate()->isVisibleTo(dialog));
    for (QCheckBox* box : {dialog->cheFont(), dialog->cheStyle(), dialog->cheSize(), dialog->cheColor(),
                           dialog->cheLineSpace(), dialog->cheAlignment()}) {
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
        EXPECT_FALSE(box->isChecked());
    }
    for (QWidget* control : std::initializer_list<QWidget*>{
             dialog->comFont(), dialog->canAlternative(), dialog->canBold(), dialog->comSize(), dialog->canColor(),
             dialog->txtColor(), dialog->comLineSpace(), dialog->canAlignment(2)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(dialog->comSize()->count(), 9);
    EXPECT_EQ(dialog->comLineSpace()->currentText(), "");
    EXPECT_TRUE(dialog->AlternativeFont.isEmpty());
}

TEST_P(FontDialogShapes, HeightAndPlacesFollowTheShownParts)
{
    FontEditorValues values;
    values.templateRowShown = GetParam().templateRow;
    values.templateRows = {FontTemplateChoice::MasterRow()};
    values.paragraphShown = GetParam().paragraph;
    dialog->Open();
    dialog->Fill(values);
    EXPECT_EQ(dialog->height(), GetParam().height);
    EXPECT_EQ(dialog->groStyle()->y(), GetParam().styleTop);
    EXPECT_EQ(dialog->groParagraph()->y(), GetParam().paragraphTop);
    EXPECT_EQ(dialog->ActionButton()->y() + 20, GetParam().height - 20);
    EXPECT_EQ(dialog->popFontTemplate()->isVisibleTo(dialog), GetParam().templateRow);
}

// The template row adds 32 pixels to the height and to both group tops (237 to 269, 15 to 47, 197
// to 229); the paragraph group adds 120 to the height alone (237 to 357). The paragraph group
// keeps its place even while hidden.
INSTANTIATE_TEST_SUITE_P(Table, FontDialogShapes,
                         testing::Values(Shape{false, false, 237, 15, 197}, Shape{true, false, 269, 47, 229},
                                         Shape{false, true, 357, 15, 197}, Shape{true, true, 389, 47, 229}),
                         CaseNames<Shape>([](const Shape& c) {
                             return QStringLiteral("%1 %2").arg(c.templateRow ? "template" : "no template", c.paragraph ? "paragraph" : "no paragraph");
                         }));

TEST_F(FontDialog, AGroupCheckBoxSwitchesItsControlsAndIsRecorded)
{
    dialog->FontChanged = &changed;
    dialog->cheSize()->setEnabled(true);
    dialog->comSize()->setEditText("12");
    // Typing the size may already have been recorded, so the record is emptied to show that the
    // check box by itself adds Size.
    changed.Clear();
    dialog->cheSize()->setChecked(true);
    EXPECT_TRUE(dialog->comSize()->isEnabled());
    EXPECT_TRUE(dialog->staSize()->isEnabled());
    dialog->cheSize()->setChecked(false);
    EXPECT_FALSE(dialog->comSize()->isEnabled());
    EXPECT_EQ(dialog->comSize()->currentText(), "12");
    EXPECT_EQ(Recorded(), QStringList({"Size"}));
}

TEST_F(FontDialog, NothingIsRecordedBeforeTheRecordIsHandedOver)
{
    // Checking the box switches on the style buttons, so Bold can act below, and it happens while
    // FontChanged is still null, which the dialog has to accept.
    dialog->cheStyle()->setChecked(true);
    dialog->FontChanged = &changed;
    dialog->canBold()->CallAction();
    dialog->txtColor()->setText("#ff0000");
    EXPECT_EQ(Recorded(), QStringList({"Color", "Style"}));
    EXPECT_EQ(dialog->canColor()->ColorValue, QColor(255, 0, 0));
}

TEST_F(FontDialog, FamilyTextSwitchesTheAlternativesButtonAndChoosesAListedRow)
{
    claFontCombobox* family = dialog->comFont();
    if (family->count() == 0)
        GTEST_SKIP() << "no installed font families";
    const QString listed = family->itemText(family->count() - 1);
    dialog->cheFont()->setEnabled(true);
    dialog->cheFont()->setChecked(true);
    dialog->FontChanged = &changed;
    family->setEditText("x");
    EXPECT_TRUE(dialog->canAlternative()->isEnabled());
    family->setEditText("");
    EXPECT_FALSE(dialog->canAlternative()->isEnabled());
    // The listed name is typed in another case, as ARIAL for Arial, or in lower case if it is all
    // capitals; the box then shows the listed spelling.
    family->setEditText(listed.toUpper() == listed ? listed.toLower() : listed.toUpper());
    EXPECT_TRUE(dialog->canAlternative()->isEnabled());
    EXPECT_EQ(family->currentIndex(), family->count() - 1);
    EXPECT_EQ(family->currentText(), listed);
    family->setEditText("No Such Family 123");
    EXPECT_EQ(family->currentIndex(), family->count() - 1);
    EXPECT_EQ(family->currentText(), "No Such Family 123");
    EXPECT_EQ(Recorded(), QStringList({"Font"}));

    // Checking the box again enables the whole group whatever the family text is, so the
    // alternatives button comes on although the text is empty.
    dialog->cheFont()->setChecked(false);
    family->setEditText("");
    EXPECT_FALSE(dialog->canAlternative()->isEnabled());
    dialog->cheFont()->setChecked(true);
    EXPECT_TRUE(dialog->canAlternative()->isEnabled()); // the box's enabling follows only text changes
}

TEST_F(FontDialog, AlignmentButtonsActAsOneChoice)
{
    dialog->cheAlignment()->setEnabled(true);
    dialog->cheAlignment()->setChecked(true);
    dialog->FontChanged = &changed;
    dialog->canAlignment(1)->CallAction();
    dialog->canAlignment(2)->CallAction();
    // A second press on the chosen button leaves it chosen instead of toggling it off.
    dialog->canAlignment(2)->CallAction();
    EXPECT_FALSE(dialog->canAlignment(0)->Value);
    EXPECT_FALSE(dialog->canAlignment(1)->Value);
    EXPECT_TRUE(dialog->canAlignment(2)->Value);
    EXPECT_EQ(Recorded(), QStringList({"Alignment"}));
    EXPECT_EQ(dialog->Read().alignment, 2);
}

TEST_F(FontDialog, FillSetsTheControlsAndReadGivesThemBack)
{
    claProject project;
    auto font = NewFont(&project, true);
    // Size is enabled here and Font is not, which is why comSize takes input below and comFont
    // does not.
    font->Bag().SetValue("SizeEnabled", true);
    font->Bag().SetValue("Size", 36);
    font->Bag().SetValue("Color", QColor(0, 0x80, 0xff));
    font->Bag().SetValue("Italic", true);
    font->Bag().SetValue("Alignment", 1);
    const FontEditorValues filled = FontEditorValues::Fill(*font, 0);
    dialog->Fill(filled);
    EXPECT_TRUE(dialog->comSize()->isEnabled());
    EXPECT_FALSE(dialog->comFont()->isEnabled());
    EXPECT_EQ(dialog->txtColor()->text(), "#0080ff");
    EXPECT_TRUE(dialog->canItalic()->Value);
    EXPECT_TRUE(dialog->canAlignment(1)->Value);
    EXPECT_EQ(dialog->comLineSpace()->currentText(), "5");
    const FontEditorValues read = dialog->Read();
    // Not set in this test: the family list and the line space of 5 come with the font from
    // NewFont. The first name is the family, the rest are the alternatives.
    EXPECT_EQ(read.family, "Lucida Grande");
    EXPECT_EQ(read.alternativeFonts, QStringList({"Lucida Sans", "Arial", "sans-serif"}));
    EXPECT_EQ(read.sizeText, "36");
    EXPECT_EQ(read.color, QColor(0, 0x80, 0xff));
    EXPECT_TRUE(read.italic);
    EXPECT_EQ(read.alignment, 1);
    EXPECT_TRUE(read.templateRowShown);
    EXPECT_EQ(read.chosenTemplateRow, 0);
}


using FontEditorRun = EnglishTexts;

TEST_F(FontEditorRun, TheMasterOpensWithoutTemplateRowAndWritesBackOnOK)
{
    claProject project;
    claFont& master = *project.FontTemplates->GetFont(0);
    // Each of these starts at a value the checks reject, so a callback that did not run makes the
    // test fail.
    bool boxesEnabled = true;
    int height = 0;
    bool templateRow = true;
    Later([&] {
        winFont* dialog = winFont::Instance();
        boxesEnabled = dialog->cheFont()->isEnabled() || dialog->cheAlignment()->isEnabled();
        height = dialog->height();
        templateRow = dialog->popFontTemplate()->isVisibleTo(dialog);
        dialog->comSize()->setEditText("24");
        dialog->ActionButton()->click();
    });
    EXPECT_TRUE(winFont::ShowFontEditor(master, nullptr, 0));
    EXPECT_FALSE(boxesEnabled);
    EXPECT_EQ(height, 357);
    EXPECT_FALSE(templateRow);
    EXPECT_EQ(master.Bag().IntegerValue("Size"), 24);
    for (const char* key :
         {"FontEnabled", "ColorEnabled", "SizeEnabled", "StyleEnabled", "LineSpaceEnabled", "AlignmentEnabled"})
        EXPECT_TRUE(master.Bag().BooleanValue(QString::fromLatin1(key))) << key;
}

TEST_F(FontEditorRun, ATemplateChoosesItsTemplateAndCancelChangesNothing)
{
    claProject project;
    const int32_t a = AddTemplate(project, "A", 10);
    const int32_t b = AddTemplate(project, "B", 11);
    claFont& edited = *project.FontTemplates->GetFont(b);
    Dictionary changed;
    QStringList offered;
    Later([&] {
        winFont* dialog = winFont::Instance();
        for (int row = 0; row < dialog->popFontTemplate()->count(); ++row)
            offered << dialog->popFontTemplate()->itemText(row);
        dialog->comSize()->setEditText("40");
        dialog->CancelButton()->click();
    });
    EXPECT_FALSE(winFont::ShowFontEditor(edited, &changed, b));
    // B is left out of its own choices; row 1 has no text, so A is at index 2.
    EXPECT_EQ(offered, QStringList({"Master template", "", "A"}));
    EXPECT_EQ(edited.Bag().IntegerValue("Size"), 11);
    // Keys are recorded while the user edits and stay after Cancel, so the return value, not the
    // record, tells whether the edit was confirmed.
    EXPECT_TRUE(changed.HasKey("Size"));
    EXPECT_EQ(changed.Count(), 1);

    changed.Clear();
    Later([&] {
        winFont* dialog = winFont::Instance();
        dialog->popFontTemplate()->setCurrentIndex(2);
        dialog->ActionButton()->click();
    });
    EXPECT_TRUE(winFont::ShowFontEditor(edited, &changed, b));
    EXPECT_EQ(edited.Bag().IntegerValue("TemplateFont"), a);
    // Still 11: the 40 typed in the cancelled run did not carry over.
    EXPECT_EQ(edited.Bag().IntegerValue("Size"), 11);
    EXPECT_TRUE(changed.HasKey("TemplateFont"));
}

TEST_F(FontEditorRun, ConfirmingBothDialogsGivesTheChosenGenericFamily)
{
    claProject project;
    auto font = NewFont(&project, false, "Entry");
    font->Bag().SetValue("EntryFont", "Arial");
    Later([&] {
        winFont* dialog = winFont::Instance();
        // Queued from inside the outer callback, so that it is waiting when canAlternative_Action
        // brings up the second dialog.
        Later([] { winAlternativeFont::Instance()->ActionButton()->click(); });
        dialog->canAlternative_Action();
        dialog->ActionButton()->click();
    });
    EXPECT_TRUE(winFont::ShowFontEditor(*font, nullptr, 0));
    // The families are stored in one string, joined by a carriage return; serif comes from the
    // untouched generic choice at row 0.
    EXPECT_EQ(font->Bag().StringValue("EntryFont"), QStringLiteral("Arial\rserif"));
}

TEST_F(FontEditorRun, TheCloseBoxEndsLikeCancel)
{
    claProject project;
    auto font = NewFont(&project, true);
    Later([] {
        winFont* dialog = winFont::Instance();
        // An edit is made first, so an unchanged 12 shows that the close box discards it.
        dialog->comSize()->setEditText("40");
        dialog->close();
    });
    EXPECT_FALSE(winFont::ShowFontEditor(*font, nullptr, 0));
    EXPECT_EQ(font->Bag().IntegerValue("Size"), 12);
}
