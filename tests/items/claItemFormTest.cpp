/*
 * Checks the form as a model: how its elements are stored as text and read back, which defaults
 * and reply address it keeps, how copies, sizes and inspector rows come out. Most record tests go
 * through two helpers, one that saves the form and returns the stored list and one that puts a
 * list into the bag and loads it. Saving writes the elements into the bag and loading rebuilds
 * them from it, so a list saved, loaded and saved again has to stay the same. Cases that differ
 * only in their data run from tables.
 */
#include "FormTestSupport.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEdit.h"
#include "inspector/claPropertyEditPopup.h"
#include "inspector/claPropertyMessagePHP.h"
#include "items/ItemInspection.h"

#include <QAction>
#include <QPainter>

namespace {

// The elements live in the form and reach the bag only on saving, so the list is read after
// CallSave. Reading it earlier would give the list of the last save.
QString Saved(claItemForm& form)
{
    form.CallSave();
    return form.Bag().StringValue(claItemForm::ElementsKey);
}

// The loaded list takes the place of the elements the form has; it is not added to them.
void LoadInto(claItemForm& form, const QString& list)
{
    form.Bag().SetValue(claItemForm::ElementsKey, list);
    form.CallLoad();
}

}

// Records --------------------------------------------------------------------------------

using FormRecords = FormFixture;

// One element of each kind is added in another order than the palette's, so the list must follow
// the form's order.
TEST_F(FormRecords, WritesEachKindAsItsRecord)
{
    auto agree = claFormElement::New<claFormElementCheckbox>();
    agree->Name = QStringLiteral("agree");
    agree->DisplayName = QStringLiteral("Agree");
    agree->Required = true;
    agree->Checked = true;
    mForm->AppendElement(agree);
    auto size = SelectElement(QStringLiteral("size"), claFormElementSelect::PopupKind,
                              {{QStringLiteral("s"), QStringLiteral("Small"), true}, {QStringLiteral("l"), QStringLiteral("Large"), false}});
    size->DisplayName = QStringLiteral("Size");
    mForm->AppendElement(size);
    mForm->AppendElement(TextElement(QStringLiteral("mail"), QStringLiteral("Mail"), true));
    auto message = claFormElement::New<claFormElementTextarea>();
    message->Name = QStringLiteral("msg");
    // A line break inside the text is a carriage return. In the stored record it stays as it is,
    // since only options use that character as a separator.
    message->Text = QStringLiteral("one") + CR + QStringLiteral("two");
    mForm->AppendElement(message);

    // A record is the kind, name, caption and required flag, each followed by VT, then the kind's
    // own fields parted by FF, then LF. A checkbox has its checked flag; a text its value,
    // password and e-mail flags; a textarea its text and height. A selection has kind, height and
    // multiple flag, then its options, each made of value, caption and selected flag parted by CR
    // and closed by SO. So "s", "Small", selected becomes s CR Small CR 1 SO. 75 and 100 are the
    // default heights.
    EXPECT_EQ(Saved(*mForm), QStringLiteral("checkbox") + VT + "agree" + VT + "Agree" + VT + "1" + VT + "1" + FF + LF
                                 + "select" + VT + "size" + VT + "Size" + VT + "0" + VT + "1" + FF + "75" + FF + "0" + FF
                                 + "s" + CR + "Small" + CR + "1" + SO + "l" + CR + "Large" + CR + "0" + SO + LF
                                 + "text" + VT + "mail" + VT + "Mail" + VT + "0" + VT + FF + "0" + FF + "1" + LF
                                 + "textarea" + VT + "msg" + VT + VT + "0" + VT + "one" + CR + "two" + FF + "100" + LF);
}

TEST_F(FormRecords, AFormWithoutElementsStoresNothing)
{
    // With no elements the list is an empty text, without even a closing line feed.
    EXPECT_EQ(Saved(*mForm), QString());
}

TEST_F(FormRecords, SeparatorsInsideTextsAreEscapedAndSurvive)
{
    // Each text contains characters that part records, fields or options, and the value also holds
    // the escape character \x10 itself, which has to be escaped as well to be read back.
    auto field = TextElement(QStringLiteral("a") + LF + "b", QStringLiteral("x") + VT + "y" + FF + "z");
    field->Value = QStringLiteral("v") + SO + QStringLiteral("\x10") + "w";
    mForm->AppendElement(field);
    mForm->AppendElement(SelectElement(QStringLiteral("s"), claFormElementSelect::ListKind,
                                       {{QStringLiteral("1") + CR + "2", QStringLiteral("one") + LF + "two", true}}));
    const QString list = Saved(*mForm);
    // Two records, two line feeds: the ones inside the name and the option caption must not appear
    // as such, or the reader would cut the records there.
    EXPECT_EQ(list.count(LF), 2);
    // A separator becomes \x10 followed by the character 0x40 higher: LF (0x0A) turns into J
    // (0x4A), VT into K, FF into L, SO into N, and \x10 itself into P.
    EXPECT_EQ(list.section(LF, 0, 0), QStringLiteral("text") + VT + "a\x10J" + "b" + VT + "x\x10K" + "y\x10L" + "z" + VT
                                          + "0" + VT + "v\x10N\x10P" + "w" + FF + "0" + FF + "0");

    LoadInto(*mForm, list);
    ASSERT_EQ(mForm->Element.Count(), 2);
    auto* text = dynamic_cast<claFormElementText*>(mForm->Element(1).get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Name, QStringLiteral("a") + LF + "b");
    EXPECT_EQ(text->DisplayName, QStringLiteral("x") + VT + "y" + FF + "z");
    EXPECT_EQ(text->Value, QStringLiteral("v") + SO + QStringLiteral("\x10") + "w");
    auto* select = dynamic_cast<claFormElementSelect*>(mForm->Element(2).get());
    ASSERT_TRUE(select);
    // The CR in the option's value would have split the option into too many parts if it had been
    // stored unescaped.
    ASSERT_EQ(select->OptionCount(), 1);
    EXPECT_EQ(select->OptionValue(1), QStringLiteral("1") + CR + "2");
    EXPECT_EQ(select->OptionDisplayValue(1), QStringLiteral("one") + LF + "two");
}

TEST_F(FormRecords, OneOfEachKindRoundTrips)
{
    auto text = TextElement(QStringLiteral("name"), QStringLiteral("Name"));
    text->Value = QStringLiteral("preset");
    text->Password = true;
    text->Required = true;
    auto area = claFormElement::New<claFormElementTextarea>();
    area->Name = QStringLiteral("message");
    area->Text = QStringLiteral("Dear") + CR + QStringLiteral("you");
    area->Height = 140;
    auto box = claFormElement::New<claFormElementCheckbox>();
    box->Name = QStringLiteral("news");
    box->Checked = true;
    auto select = SelectElement(QStringLiteral("colour"), claFormElementSelect::RadioKind,
                                {{QStringLiteral("r"), QStringLiteral("Red"), false}, {QStringLiteral("g"), QStringLiteral("Green"), true}});
    // Several choices make no sense for radio buttons, nor does a negative height, yet both are
    // kept as set. Storing does not correct values.
    select->Multiple = true;
    select->Height = -5;
    for (const FormElementPtr& element : {FormElementPtr(text), FormElementPtr(area), FormElementPtr(box), FormElementPtr(select)})
        mForm->AppendElement(element);
    const QString list = Saved(*mForm);

    LoadInto(*mForm, list);
    // Comparing the two lists covers all stored fields at once. The checks that follow make sure
    // that the values also arrived in the right members, which equal text alone would not show.
    EXPECT_EQ(Saved(*mForm), list);
    ASSERT_EQ(mForm->Element.Count(), 4);
    auto* readSelect = dynamic_cast<claFormElementSelect*>(mForm->Element(4).get());
    ASSERT_TRUE(readSelect);
    EXPECT_EQ(readSelect->Kind, claFormElementSelect::RadioKind);
    EXPECT_EQ(readSelect->Height, -5);
    EXPECT_TRUE(readSelect->Multiple);
    EXPECT_EQ(readSelect->OptionSelected.Items(), QList<bool>({false, true}));
    EXPECT_EQ(dynamic_cast<claFormElementTextarea*>(mForm->Element(2).get())->Text, QStringLiteral("Dear") + CR + "you");
    // The stored text knows nothing of the parent, so loading has to set it on each element it
    // makes.
    for (const FormElementPtr& element : mForm->Element)
        EXPECT_EQ(element->Parent, mForm.get());
}

// The tolerant reader: what each stored list gives, as saved again.
struct ReadCase
{
    const char* Name;
    // The list as found in the bag, possibly damaged or incomplete.
    QString Stored;
    // The list after loading and saving again, so it shows missing fields filled in and unreadable
    // parts gone.
    QString Read;
};

class FormRecordReading : public FormFixture, public testing::WithParamInterface<ReadCase>
{
};

TEST_P(FormRecordReading, ReadsWhatItCanAndSkipsTheRest)
{
    // Nothing is reported for a bad record. What could be read is seen only by saving the form
    // once more.
    LoadInto(*mForm, GetParam().Stored);
    EXPECT_EQ(Saved(*mForm), GetParam().Read);
}

// A record counts only when closed by LF and an option only when closed by SO; what follows the
// last one is dropped. Missing fields read as empty, so a lone "textarea" gets height 0 and not
// the default 100. A flag is true only for "1": "yes", "true" and "2" all give 0. A number takes
// its leading digits, "120px" giving 120. Reading a selection without options removes the ones a
// new selection starts with.
INSTANTIATE_TEST_SUITE_P(
    Records, FormRecordReading,
    testing::Values(
        ReadCase{"UnknownKindIsSkipped", QStringLiteral("button") + VT + "b" + LF + "checkbox" + VT + "c" + VT + "C" + VT + "1" + VT + "1" + FF + LF,
                 QStringLiteral("checkbox") + VT + "c" + VT + "C" + VT + "1" + VT + "1" + FF + LF},
        ReadCase{"EmptyRecordIsSkipped", LF + QStringLiteral("checkbox") + VT + "c" + VT + VT + "0" + VT + "0" + FF + LF,
                 QStringLiteral("checkbox") + VT + "c" + VT + VT + "0" + VT + "0" + FF + LF},
        ReadCase{"TextAfterTheLastLineFeedIsNotRead", QStringLiteral("checkbox") + VT + "c",
                 QString()},
        ReadCase{"KindTagIgnoresLetterCase", QStringLiteral("TEXT") + VT + "t" + VT + "T" + LF,
                 QStringLiteral("text") + VT + "t" + VT + "T" + VT + "0" + VT + FF + "0" + FF + "0" + LF},
        ReadCase{"MissingFieldsReadEmpty", QStringLiteral("textarea") + LF,
                 QStringLiteral("textarea") + VT + VT + VT + "0" + VT + FF + "0" + LF},
        ReadCase{"FlagsOtherThanOneReadFalse", QStringLiteral("text") + VT + "t" + VT + VT + "yes" + VT + FF + "true" + FF + "2" + LF,
                 QStringLiteral("text") + VT + "t" + VT + VT + "0" + VT + FF + "0" + FF + "0" + LF},
        ReadCase{"NumbersReadTheirLeadingDigits", QStringLiteral("textarea") + VT + VT + VT + VT + "x" + FF + "120px" + LF,
                 QStringLiteral("textarea") + VT + VT + VT + "0" + VT + "x" + FF + "120" + LF},
        ReadCase{"ExtraFieldsAreIgnored", QStringLiteral("checkbox") + VT + "c" + VT + VT + "1" + VT + "1" + FF + "more" + VT + "junk" + LF,
                 QStringLiteral("checkbox") + VT + "c" + VT + VT + "1" + VT + "1" + FF + LF},
        ReadCase{"ASelectionWithoutOptionsLosesItsDefaults", QStringLiteral("select") + VT + "s" + VT + VT + "0" + VT + "0" + FF + "75" + FF + "0" + FF + LF,
                 QStringLiteral("select") + VT + "s" + VT + VT + "0" + VT + "0" + FF + "75" + FF + "0" + FF + LF},
        ReadCase{"TextAfterTheLastOptionIsNotRead", QStringLiteral("select") + VT + "s" + VT + VT + "0" + VT + "1" + FF + "0" + FF + "0" + FF + "a" + CR + "A" + CR + "1" + SO + "b" + CR + "B" + LF,
                 QStringLiteral("select") + VT + "s" + VT + VT + "0" + VT + "1" + FF + "0" + FF + "0" + FF + "a" + CR + "A" + CR + "1" + SO + LF}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.Name); });

// Model ----------------------------------------------------------------------------------

TEST(FormModel, ANewFormHasItsThreeDefaultElements)
{
    PreferencesGuard preferences;
    LoadEnglish();
    auto form = claPageItem::New<claItemForm>(nullptr, std::make_shared<claDynamicVariables>());
    // The order name, e-mail, message is fixed, and the casts below rely on it.
    ASSERT_EQ(form->Element.Count(), 3);
    auto* name = dynamic_cast<claFormElementText*>(form->Element(1).get());
    auto* email = dynamic_cast<claFormElementText*>(form->Element(2).get());
    auto* message = dynamic_cast<claFormElementTextarea*>(form->Element(3).get());
    // All three casts must succeed before the pointers are used; a null one ends the test here.
    ASSERT_TRUE(name && email && message);
    EXPECT_FALSE(name->Email);
    EXPECT_TRUE(email->Email);
    EXPECT_EQ(message->Height, 100);
    for (const FormElementPtr& element : form->Element) {
        EXPECT_TRUE(element->Required);
        EXPECT_EQ(element->Parent, form.get());
        // PHP turns blanks and dots of sent names into "_": a default name must have neither.
        EXPECT_FALSE(element->Name.contains(QLatin1Char(' ')) || element->Name.contains(QLatin1Char('.')));
    }
    // The reply address is stored as the name of an element, here the default e-mail field. Saving
    // must leave it alone as long as that element is there.
    EXPECT_EQ(form->Bag().StringValue(claItemForm::ReplyEmailKey), QStringLiteral("email"));
    EXPECT_EQ(form->Bag().StringValue(claItemForm::MethodKey), QStringLiteral("Post"));
    form->CallSave();
    EXPECT_EQ(form->Bag().StringValue(claItemForm::ReplyEmailKey), QStringLiteral("email"));
}

using FormModel2 = FormFixture;

TEST_F(FormModel2, LoadingAnEmptyListLeavesNoElements)
{
    // The fixture's form has no elements to lose, so a new one with its default elements is used
    // to show that an empty list removes them.
    auto form = claPageItem::New<claItemForm>(&mProject, std::make_shared<claDynamicVariables>());
    LoadInto(*form, QString());
    EXPECT_EQ(form->Element.Count(), 0);
}

struct ReplyCase
{
    const char* Name;
    QString Reply;
    QString ElementName;
    bool Email;
    // The reply name left in the bag afterwards; empty when it was dropped.
    QString Kept;
};

class FormReplyAddress : public FormFixture, public testing::WithParamInterface<ReplyCase>
{
};

TEST_P(FormReplyAddress, IsKeptOnlyForAnEmailTextElement)
{
    // The reply name is set before the element exists. Nothing is checked until
    // ClearNotExistingEmailElements is called.
    mForm->Bag().SetValue(claItemForm::ReplyEmailKey, GetParam().Reply);
    mForm->AppendElement(TextElement(GetParam().ElementName, QStringLiteral("Mail"), GetParam().Email));
    mForm->ClearNotExistingEmailElements();
    EXPECT_EQ(mForm->Bag().StringValue(claItemForm::ReplyEmailKey), GetParam().Kept);
}

// Letter case does not matter: "email" finds the element "EMail" and stays in the bag in its own
// spelling. A text element with the right name but without the e-mail mark does not count, and
// neither does an e-mail element with another name.
INSTANTIATE_TEST_SUITE_P(
    Model, FormReplyAddress,
    testing::Values(ReplyCase{"SameName", "email", "email", true, "email"},
                    ReplyCase{"OtherLetterCase", "email", "EMail", true, "email"},
                    ReplyCase{"NotMarkedAsEmail", "email", "email", false, ""},
                    ReplyCase{"Renamed", "email", "mail", true, ""}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.Name); });

struct ExactReplyCase
{
    const char* Name;
    QStringList Elements;
    QString Reply;
    // The name of the element that was found, in the element's own spelling.
    QString Field;
};

class FormReplyField : public FormFixture, public testing::WithParamInterface<ExactReplyCase>
{
};

TEST_P(FormReplyField, IsTheExactNameBeforeOneInAnotherLetterCase)
{
    // Two names that differ only in letter case are two different fields in a sent form, so the
    // exact one has to win wherever it stands in the list.
    mForm->Bag().SetValue(claItemForm::ReplyEmailKey, GetParam().Reply);
    for (const QString& name : GetParam().Elements)
        mForm->AppendElement(TextElement(name, QStringLiteral("Mail"), true));
    EXPECT_EQ(mForm->ReplyEmailField(), GetParam().Field);
}

// With Email and email in the form, the reply "email" gives the second, though the first would
// match when case is ignored. Only without an exact match does the first in list order count:
// among mail, EMail and eMail it is EMail.
INSTANTIATE_TEST_SUITE_P(
    Model, FormReplyField,
    testing::Values(ExactReplyCase{"ExactAfterOtherCase", {"Email", "email"}, "email", "email"},
                    ExactReplyCase{"ExactBeforeOtherCase", {"Email", "email"}, "Email", "Email"},
                    ExactReplyCase{"FirstInOtherCaseWithoutExact", {"mail", "EMail", "eMail"}, "email", "EMail"}),
    [](const testing::TestParamInfo<ExactReplyCase>& info) { return std::string(info.param.Name); });

TEST_F(FormModel2, ACopyIsIndependent)
{
    mForm->AppendElement(TextElement(QStringLiteral("a"), QStringLiteral("A")));
    // Kind 1 is the pop-up, the same number its record stores.
    mForm->AppendElement(SelectElement(QStringLiteral("s"), 1, {{QStringLiteral("x"), QStringLiteral("X"), true}}));
    auto copy = std::dynamic_pointer_cast<claItemForm>(mForm->CallDuplicate(&mProject, mProject.Media.get(), mProject.Media.get()));
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->Element.Count(), 2);
    // The copied elements must belong to the copy. If they still pointed at the first form, they
    // would use its settings and report changes to it.
    for (const FormElementPtr& element : copy->Element)
        EXPECT_EQ(element->Parent, copy.get());
    // Different pointers show that the elements were copied, not shared.
    EXPECT_NE(copy->Element(1), mForm->Element(1));
    auto* select = dynamic_cast<claFormElementSelect*>(copy->Element(2).get());
    // Adding an option and renaming an element in the copy shows that names and option lists are
    // separate as well.
    select->AddOption(QStringLiteral("y"), QStringLiteral("Y"), false);
    copy->Element(1)->Name = QStringLiteral("changed");
    EXPECT_EQ(Names(), QStringLiteral("a s"));
    EXPECT_EQ(dynamic_cast<claFormElementSelect*>(mForm->Element(2).get())->OptionCount(), 1);
}

// Sizes ------------------------------------------------------------------------------------

// The measures with a 12-pixel label font and a line space of 5; the margin is 10.
struct SizeCase
{
    const char* Name;
    // A function rather than a finished element: the table is built before the fixture's SetUp
    // runs, and the element should be made inside the test.
    std::function<FormElementPtr()> Make;
    int Height;
};

class FormElementSizes : public FormFixture, public testing::WithParamInterface<SizeCase>
{
};

TEST_P(FormElementSizes, AddCaptionRowControlAndMargin)
{
    FormElementPtr element = GetParam().Make();
    // The element joins the form before it is measured, because the caption's height comes from
    // the form's label font and line space.
    mForm->AppendElement(element);
    EXPECT_EQ(element->GetHeight(), GetParam().Height);
    // Drawing leaves the same height as the measure.
    QImage canvas(400, 400, QImage::Format_ARGB32);
    QPainter g(&canvas);
    // Measuring and drawing work out the height separately, and hit-testing relies on the drawn
    // one. If they differed, the form's minimum size would not fit its rows.
    element->CallUpdate(g, 0, 0, 300, 1.0);
    EXPECT_EQ(element->DrawHeight, GetParam().Height);
}

// The caption row is 12 + 5 = 17 and the margin 10, so a text field is 17 + 22 + 10 = 49. A
// checkbox has its caption beside the box and no row above, hence 14 + 10 = 24. Each radio button
// adds 19, so two give 17 + 38 + 10 = 65, and a group without options keeps only caption and
// margin, 27.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FormElementSizes,
    testing::Values(
        SizeCase{"Text", [] { return FormElementPtr(TextElement("t", "T")); }, 17 + 22 + 10},
        SizeCase{"Textarea", [] { return FormElementPtr(claFormElement::New<claFormElementTextarea>()); }, 17 + 100 + 10},
        SizeCase{"Checkbox", [] { return FormElementPtr(claFormElement::New<claFormElementCheckbox>()); }, 14 + 10},
        SizeCase{"List", [] { return FormElementPtr(claFormElement::New<claFormElementSelect>()); }, 17 + 75 + 10},
        SizeCase{"Popup", [] { return FormElementPtr(SelectElement("s", 1, {})); }, 17 + 20 + 10},
        SizeCase{"RadioGroupOfTwo", [] { return FormElementPtr(SelectElement("s", 2, {{"a", "A", false}, {"b", "B", true}})); }, 17 + 2 * 19 + 10},
        SizeCase{"RadioGroupWithoutOptions", [] { return FormElementPtr(SelectElement("s", 2, {})); }, 17 + 10}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.Name); });

TEST_F(FormModel2, MinimumSizeCountsElementsAndTheButtonRow)
{
    // With no elements, the height is that of the button row alone, 22 + 7 = 29.
    mForm->CallCalculateMinMax();
    EXPECT_EQ(mForm->MinWidth, 110);
    EXPECT_EQ(mForm->MinHeight, 22 + 7);
    // The row goes only when both buttons are off. The height is then the sum of the elements, 49
    // for the text and 127 for the textarea, 176 in all.
    mForm->Bag().SetValue(claItemForm::HasSendButtonKey, false);
    mForm->Bag().SetValue(claItemForm::HasResetButtonKey, false);
    mForm->AppendElement(TextElement(QStringLiteral("t"), QStringLiteral("T")));
    mForm->AppendElement(claFormElement::New<claFormElementTextarea>());
    mForm->CallCalculateMinMax();
    EXPECT_EQ(mForm->MinHeight, 49 + 127);
    // Required or not, the width counts the asterisk.
    const int width = mForm->Element(1)->GetWidth();
    // Because room for the asterisk is counted in advance, switching Required on does not change
    // the minimum width of the form.
    mForm->Element(1)->Required = true;
    EXPECT_EQ(mForm->Element(1)->GetWidth(), width);
}

// Inspector ---------------------------------------------------------------------------------


namespace {

// Lists the captions of a section's rows in order. The message about PHP is no edit row and has no
// caption to take, so it is entered as "PHP"; rows of other types are left out.
QStringList Captions(const claPropertyEditSection& section)
{
    QStringList captions;
    for (const PropertyElementPtr& row : section.Properties)
        if (auto* edit = dynamic_cast<claPropertyEdit*>(row.get()))
            captions << edit->Caption;
        else if (dynamic_cast<claPropertyMessagePHP*>(row.get()))
            captions << QStringLiteral("PHP");
    return captions;
}

}

using FormInspector = FormFixture;

TEST_F(FormInspector, TheTypeDecidesTheRowsAndSections)
{
    // The wrapper opens the form's inspector methods to the test. A new form is of the mailed
    // type, so the first inspector shows the rows for that type.
    auto form = claPageItem::New<Inspected<claItemForm>>(&mProject, std::make_shared<claDynamicVariables>());
    claProperties mailed;
    form->BuildSelected(mailed);
    ASSERT_EQ(mailed.Section.Count(), 2);
    const QStringList first = Captions(*mailed.Section(1));
    EXPECT_EQ(first.first(), QStringLiteral("Send by"));
    EXPECT_TRUE(first.contains(QStringLiteral("PHP")));
    EXPECT_FALSE(first.contains(QStringLiteral("Address")));

    // The type is read each time the rows are built, so changing it in the bag and filling a new
    // inspector is enough. The second section, with the mail settings, is then gone.
    form->Bag().SetValue(claItemForm::FormTypeKey, claItemForm::SentToAddress);
    claProperties addressed;
    form->BuildSelected(addressed);
    ASSERT_EQ(addressed.Section.Count(), 1);
    const QStringList rows = Captions(*addressed.Section(1));
    // The address and method rows come directly after the type that calls for them.
    EXPECT_EQ(rows.mid(0, 3), QStringList({"Send by", "Address", "Method"}));
    EXPECT_FALSE(rows.contains(QStringLiteral("PHP")));

    // In edit mode the inspector has one section, whatever the type set above.
    claProperties editing;
    form->BuildEditing(editing);
    ASSERT_EQ(editing.Section.Count(), 1);
    EXPECT_EQ(editing.Section(1)->Title, QStringLiteral("Form"));
}

TEST_F(FormInspector, TheReplyMenuListsTheEmailElements)
{
    auto form = claPageItem::New<Inspected<claItemForm>>(&mProject, std::make_shared<claDynamicVariables>());
    // The new form already has one e-mail element among its defaults, so the menu has to offer
    // two.
    form->AppendElement(TextElement(QStringLiteral("second"), QStringLiteral("Second"), true));
    claProperties inspector;
    form->BuildSelected(inspector);
    // Points into the inspector's own row, so it can be used only while the inspector exists.
    claPropertyEditPopup* reply = nullptr;
    for (const PropertyElementPtr& row : inspector.Section(2)->Properties)
        if (auto* popup = dynamic_cast<claPropertyEditPopup*>(row.get()); popup && popup->Caption == QStringLiteral("Reply address"))
            reply = popup;
    ASSERT_TRUE(reply);
    QStringList texts;
    for (const auto& choice : reply->Choices())
        texts << choice.Text;
    // The menu shows captions, not field names, in the order of the elements, after "None" and a
    // separator line. The default name and message fields are missing because they are not e-mail
    // elements.
    EXPECT_EQ(texts, QStringList({"None", "-", "E-mail address", "Second"}));
}
