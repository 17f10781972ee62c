/*
 * Tests the form element dialog from the element's side: the fixture installs winFormEdit::Run as
 * the handler behind claFormElement::Edit, queues a callback that works on the shared dialog while
 * it is open, and the tests look at the element once Edit has returned. OK is expected to write
 * the fields back and return true, Cancel and closing to leave the element as it was and return
 * false. The last suite opens the text and select pages in two languages and can save pictures of
 * them.
 */
#include "items/form/claFormElementSelect.h"
#include "items/form/claFormElementText.h"
#include "items/form/claFormElementTextarea.h"
#include "items/form/ui/winFormEdit.h"
#include "services/ui/claMiniButton.h"
#include "support/Languages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

class FormEditDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        claFormElement::SetDialog(&winFormEdit::Run);
    }
    // The handler is static, so it is cleared here and later tests in the process do not open this
    // dialog.
    void TearDown() override { claFormElement::SetDialog(nullptr); }

    // Edits element in the dialog; act runs on the open dialog and ends it.
    static bool Edit(claFormElement& element, const std::function<void(winFormEdit&)>& act)
    {
        // The zero timer is queued first because Edit blocks in the dialog's event loop, where it
        // then fires. An act that neither presses a button nor closes the dialog leaves Edit
        // waiting.
        QTimer::singleShot(0, [act] { act(winFormEdit::Shared()); });
        return element.Edit();
    }
    static void PressOK(winFormEdit& dialog) { dialog.ActionButton()->click(); }
    static void PressCancel(winFormEdit& dialog) { dialog.CancelButton()->click(); }
    static QStringList Values(winFormEdit& dialog)
    {
        QStringList values;
        for (int row = 0; row < dialog.lstSelect()->topLevelItemCount(); ++row)
            values << dialog.lstSelect()->topLevelItem(row)->text(0);
        return values;
    }
    static void Shoot(winFormEdit& dialog, const QString& name)
    {
        // Saves nothing unless PAVLUNE_SCREENSHOTS names a folder, so ordinary runs write no
        // pictures.
        if (const QByteArray folder = qgetenv("PAVLUNE_SCREENSHOTS"); !folder.isEmpty())
            dialog.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
    }
};

}

TEST_F(FormEditDialog, OKStoresTheTextFieldAsTyped)
{
    auto text = claFormElement::New<claFormElementText>();
    text->Name = QStringLiteral("name");
    const bool confirmed = Edit(*text, [](winFormEdit& dialog) {
        EXPECT_EQ(dialog.pagKind()->currentIndex(), claFormEditFields::TextPage);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Text field"));
        EXPECT_EQ(dialog.txtName()->selectedText(), QStringLiteral("name"));
        dialog.txtName()->setText(QStringLiteral("who"));
        dialog.txtDisplayName()->setText(QStringLiteral("  Who are you?  "));
        dialog.cheRequired()->setChecked(true);
        dialog.txtTextValue()->setText(QStringLiteral("nobody"));
        dialog.cheTextEmail()->setChecked(true);
        PressOK(dialog);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(text->Name, QStringLiteral("who"));
    // The display name keeps its outer spaces; storing must not trim it.
    EXPECT_EQ(text->DisplayName, QStringLiteral("  Who are you?  "));
    EXPECT_TRUE(text->Required);
    EXPECT_EQ(text->Value, QStringLiteral("nobody"));
    EXPECT_TRUE(text->Email);
    EXPECT_FALSE(text->Password);
}

TEST_F(FormEditDialog, CancelAndTheCloseBoxChangeNothing)
{
    auto select = claFormElement::New<claFormElementSelect>();
    EXPECT_FALSE(Edit(*select, [](winFormEdit& dialog) {
        dialog.canSelectAdd_Action();
        dialog.txtName()->setText(QStringLiteral("changed"));
        PressCancel(dialog);
    }));
    EXPECT_FALSE(Edit(*select, [](winFormEdit& dialog) {
        // A new select element has 3 options; the one added before Cancel would make 4 here if the
        // dialog kept its old rows.
        EXPECT_EQ(dialog.lstSelect()->topLevelItemCount(), 3) << "every edit starts from a fresh dialog";
        dialog.txtSelectHeight()->setText(QStringLiteral("5"));
        dialog.close();
    }));
    EXPECT_EQ(select->OptionCount(), 3);
    // The typed 5 was dropped with the close, leaving the 75 that a new element starts with.
    EXPECT_EQ(select->Height, 75);
    EXPECT_TRUE(select->Name.isEmpty());
}

TEST_F(FormEditDialog, OptionsAreAddedWithTheFirstFreeNumberAndRemovedUpwards)
{
    auto select = claFormElement::New<claFormElementSelect>();
    EXPECT_TRUE(Edit(*select, [](winFormEdit& dialog) {
        EXPECT_FALSE(dialog.canSelectRemove()->isEnabled());
        // option1 to option3 exist, so the lowest free number is 4.
        dialog.canSelectAdd_Action();
        EXPECT_EQ(Values(dialog).last(), QStringLiteral("option4"));
        EXPECT_TRUE(dialog.canSelectRemove()->isEnabled());
        // Row 1 is option2; removing it frees the number that the next add takes, although option4
        // exists.
        dialog.lstSelect()->setCurrentItem(dialog.lstSelect()->topLevelItem(1));
        dialog.canSelectRemove_Action();
        EXPECT_EQ(Values(dialog), QStringList({"option1", "option3", "option4"}));
        EXPECT_TRUE(dialog.lstSelect()->topLevelItem(0)->isSelected()) << "the row above is selected";
        dialog.canSelectAdd_Action();
        EXPECT_EQ(Values(dialog).last(), QStringLiteral("option2"));
        dialog.lstSelect()->topLevelItem(0)->setText(0, QStringLiteral("OPTION1"));
        // The first row has none above it, so its removal leaves nothing selected and the remove
        // button disabled.
        dialog.lstSelect()->setCurrentItem(dialog.lstSelect()->topLevelItem(0));
        dialog.canSelectRemove_Action();
        EXPECT_TRUE(dialog.lstSelect()->selectedItems().isEmpty());
        EXPECT_FALSE(dialog.canSelectRemove()->isEnabled());
        // Row 0 is option3 after the removals; its check mark becomes the one true in
        // OptionSelected below.
        dialog.lstSelect()->topLevelItem(0)->setCheckState(2, Qt::Checked);
        dialog.popSelectKind()->setCurrentIndex(2);
        EXPECT_FALSE(dialog.txtSelectHeight()->isEnabled());
        EXPECT_FALSE(dialog.cheSelectMultiple()->isEnabled());
        // setText works on a disabled field too, and OK still stores the leading digits of 120px
        // as 120.
        dialog.txtSelectHeight()->setText(QStringLiteral("120px"));
        Shoot(dialog, QStringLiteral("form-element-dialog-select-en.png"));
        PressOK(dialog);
    }));
    EXPECT_EQ(select->OptionValue.Items(), QStringList({"option3", "option4", "option2"}));
    EXPECT_EQ(select->OptionSelected.Items(), QList<bool>({true, false, false}));
    EXPECT_EQ(select->Kind, claFormElementSelect::RadioKind);
    EXPECT_EQ(select->Height, 120);
}

TEST_F(FormEditDialog, HeightsReadTheirLeadingNumber)
{
    auto area = claFormElement::New<claFormElementTextarea>();
    // Stored text separates lines by a carriage return, the editor by a line feed; an edit has to
    // convert both ways without loss.
    area->Text = QStringLiteral("one\rtwo");
    for (const auto& [typed, height] : {std::pair{"abc", 0}, std::pair{"", 0}, std::pair{"-5", -5}, std::pair{"80", 80}}) {
        // A structured binding cannot be captured directly in C++17, so typed is copied into a
        // variable of the lambda.
        EXPECT_TRUE(Edit(*area, [typed = typed](winFormEdit& dialog) {
            EXPECT_EQ(dialog.txtTextareaText()->toPlainText(), QStringLiteral("one\ntwo"));
            dialog.txtTextAreaHeight()->setText(QLatin1String(typed));
            PressOK(dialog);
        }));
        EXPECT_EQ(area->Height, height) << typed;
        EXPECT_EQ(area->Text, QStringLiteral("one\rtwo"));
    }
}

TEST_F(FormEditDialog, TheNameTakesLettersAndDigitsOnly)
{
    auto text = claFormElement::New<claFormElementText>();
    Edit(*text, [](winFormEdit& dialog) {
        dialog.txtName()->clear();
        dialog.txtName()->setFocus();
        // Inserted one character at a time, so that a refused one does not take its neighbours
        // with it. Of the 29 letters and digits the first 25 stay: abcd and 21 digits.
        for (const QChar c : QStringLiteral("ab c.d-1234567890123456789012345"))
            dialog.txtName()->insert(QString(c));
        EXPECT_EQ(dialog.txtName()->text(), QStringLiteral("abcd123456789012345678901"));
        PressCancel(dialog);
    });
}

// The dialog in each shipped language, for a look at captions that must fit.
class FormEditDialogLanguages : public FormEditDialog, public testing::WithParamInterface<const char*>
{
};

TEST_P(FormEditDialogLanguages, CaptionsComeFromTheLanguage)
{
    // Runs after SetUp and replaces the language loaded there, before the dialog is opened.
    LoadLanguage(QLatin1String(GetParam()));
    auto text = claFormElement::New<claFormElementText>();
    Edit(*text, [](winFormEdit& dialog) {
        // Without this check a missing string could pass the next one as empty equal to empty.
        EXPECT_FALSE(dialog.cheTextEmail()->text().isEmpty());
        EXPECT_EQ(dialog.cheTextEmail()->text(), Multilingual::GetString(QStringLiteral("FormEditTextEmail")));
        // A box narrower than its size hint would cut its caption off.
        for (QCheckBox* box : {dialog.cheRequired(), dialog.cheTextEmail(), dialog.cheTextPassword()})
            EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
        Shoot(dialog, QStringLiteral("form-element-dialog-text-%1.png").arg(QLatin1String(GetParam())));
        PressCancel(dialog);
    });
    auto select = claFormElement::New<claFormElementSelect>();
    Edit(*select, [](winFormEdit& dialog) {
        EXPECT_EQ(dialog.popSelectKind()->count(), 3);
        Shoot(dialog, QStringLiteral("form-element-dialog-select-%1.png").arg(QLatin1String(GetParam())));
        PressCancel(dialog);
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, FormEditDialogLanguages, testing::Values("English", "German"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
