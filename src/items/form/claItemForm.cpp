/*
 * Sets up a form item with default settings, fonts, pictures and three starting elements, and
 * carries its element list between live objects and the bag. Event_Save turns the elements into
 * records in one text, Event_Load rebuilds them from it, and a copy of the form gets duplicates of
 * its own. These paths add elements through AppendElement, which ties each to its form. The reply
 * address is stored as an element's name and looked up when needed.
 */
#include "items/form/claItemForm.h"

#include "items/form/claFormElementRecord.h"
#include "items/form/claFormElementText.h"
#include "items/form/claFormElementTextarea.h"
#include "media/claGraphicsLibrary.h"
#include "model/claBackground.h"
#include "parts/claFont.h"
#include "platform/Dictionary.h"
#include "platform/NilObjectException.h"
#include "services/App.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

namespace {

QString Text(const char* key)
{
    return Multilingual::GetString(QLatin1String(key));
}

QImage Masked(ResourceFile::Picture picture)
{
    // Without a picture the result is a null QImage.
    return picture ? App::GraphicsLibrary().GetIconWidthMask(picture) : QImage();
}

FormElementPtr DefaultElement(FormElementPtr element, const char* nameKey, const char* displayNameKey)
{
    element->Name = Text(nameKey);
    element->DisplayName = Text(displayNameKey);
    element->Required = true;
    return element;
}

}

claItemForm::claItemForm() = default;

claItemForm::~claItemForm() = default;

void claItemForm::Event_Construct()
{
    Type = QStringLiteral("Form");
    claDynamicVariables& bag = Bag();
    bag.SetDefault(ElementsKey, QString());
    bag.SetDefault(FormTypeKey, SentByMailer);
    bag.SetDefault(EmailKey, QString());
    // Holds an element's name, not an address; it takes effect only while an e-mail text element
    // bears that name in some letter case.
    bag.SetDefault(ReplyEmailKey, QStringLiteral("email"));
    bag.SetDefault(EmailSubjectKey, Text("FormPropertyDefaultSubject"));
    bag.SetDefault(AddressKey, QString());
    bag.SetDefault(MethodKey, QStringLiteral("Post"));
    bag.SetDefault(MarginHorizontalKey, 10);
    bag.SetDefault(HasSendButtonKey, true);
    bag.SetDefault(SendButtonCaptionKey, Text("FormPropertyDefaultSendButtonCaption"));
    bag.SetDefault(HasResetButtonKey, true);
    bag.SetDefault(ResetButtonCaptionKey, Text("FormPropertyDefaultResetButtonCaption"));
    bag.SetDefault(SendPageSentMessageKey, Text("FormPropertyDefaultSendPageSentMessage"));
    bag.SetDefault(SendPageErrorMessageKey, Text("FormPropertyDefaultSendPageErrorMessage"));
    bag.SetDefault(SendPageButtonCaptionKey, Text("FormPropertyDefaultSendPageButtonCaption"));
    // Before the label font is made, so they win over that font's own defaults.
    bag.SetDefault(DisplayPrefix + QStringLiteral("StyleEnabled"), true);
    bag.SetDefault(DisplayPrefix + QStringLiteral("Bold"), true);

    // The objects below work on the same bag and are told apart by their key prefix; the send
    // page's font and background share one.
    DisplayFont = std::make_shared<claFont>(Dyn, DisplayPrefix, Base, true);
    SendPageFont = std::make_shared<claFont>(Dyn, SendPagePrefix, Base, true);
    SendPageBackground = std::make_unique<claBackground>(Dyn, SendPagePrefix, Base, true, QColor(0xFFFFFF), false);

    FormButtonPicture = Masked(picFormButton());
    FormPopupPicture = Masked(picFormPopup());
    FormCheckboxPicture = Masked(picFormCheckbox());
    FormRadioPicture = Masked(picFormRadio());

    // Starting elements for name, e-mail and message. Event_Load and Event_Duplicate clear the
    // list before filling it, so these do not mix with stored or copied ones.
    AppendElement(DefaultElement(claFormElement::New<claFormElementText>(), "FormPropertyDefaultNameName",
                                 "FormPropertyDefaultDisplayNameName"));
    auto email = claFormElement::New<claFormElementText>();
    // Lets ReplyEmailField consider this element at all.
    email->Email = true;
    AppendElement(DefaultElement(email, "FormPropertyDefaultNameEmail", "FormPropertyDefaultDisplayNameEmail"));
    AppendElement(DefaultElement(claFormElement::New<claFormElementTextarea>(), "FormPropertyDefaultNameMessage",
                                 "FormPropertyDefaultDisplayNameMessage"));
}

void claItemForm::AppendElement(const FormElementPtr& element)
{
    // Parent points back to one form only, so an element already in another form must be
    // duplicated first, as Event_Duplicate does.
    Checked(element.get()).Parent = this;
    Element.Append(element);
}

PageItemPtr claItemForm::Event_Duplicate(claProject* project, claMedia* source, claMedia* target)
{
    auto copy = New<claItemForm>(project, Bag().Duplicate());
    // Drops elements put in at construction, so the copy holds just the duplicates of this form's,
    // in the same order.
    copy->Element.Clear();
    for (const FormElementPtr& element : Element)
        copy->AppendElement(element->callDuplicate());
    SendPageBackground->Duplicate(copy->Bag(), source, target);
    return copy;
}

void claItemForm::Event_SetBase(claProject* project)
{
    DisplayFont->CallSetBase(project);
    SendPageBackground->CallSetBase(project);
    SendPageFont->CallSetBase(project);
}

void claItemForm::Event_UseMedia(Dictionary& used)
{
    SendPageBackground->CallUseMedia(used);
}

void claItemForm::Event_Save()
{
    // Runs first and changes the live bag: saving empties a reply name that no longer matches an
    // e-mail element.
    ClearNotExistingEmailElements();
    QString list;
    // The end mark follows each record, the last one too, which is the form Event_Load takes
    // apart; a form without elements stores an empty text.
    for (const FormElementPtr& element : Element)
        list += element->CallSave() + claFormElementRecord::RecordEnd;
    Bag().SetValue(ElementsKey, list);
}

void claItemForm::Event_Load()
{
    Element.Clear();
    const QString list = Bag().StringValue(ElementsKey);
    // A record that yields no element is skipped, and the others keep their order.
    for (const QString& record : claFormElementRecord::Terminated(list, claFormElementRecord::RecordEnd))
        if (FormElementPtr element = claFormElement::FromRecord(record))
            AppendElement(element);
}

QString claItemForm::ReplyEmailField() const
{
    const QString reply = Bag().StringValue(ReplyEmailKey);
    QString field;
    for (const FormElementPtr& element : Element) {
        const auto* text = dynamic_cast<const claFormElementText*>(element.get());
        if (!text || !text->Email)
            continue;
        // An exact match wins even after a looser one was found: with reply "email" and elements
        // "EMail", "Email", "email" the result is "email".
        if (text->Name == reply)
            return text->Name;
        // The null check keeps the first loose match: without the exact "email" in that example,
        // "EMail" is returned.
        if (field.isNull() && text->Name.compare(reply, Qt::CaseInsensitive) == 0)
            field = text->Name;
    }
    return field;
}

void claItemForm::ClearNotExistingEmailElements()
{
    // A name that differs only in letter case counts as found and stays in the bag as it was
    // spelt.
    if (ReplyEmailField().isNull())
        Bag().SetValue(ReplyEmailKey, QString());
}

int32_t claItemForm::Margin() const
{
    // The text elements pass this to claFormExportRules::Field, where it becomes the bottom
    // margin: the default 10 gives "margin:0px 0px 10px 0px;".
    return Bag().IntegerValue(MarginHorizontalKey);
}
