/*
 * Builds the inspector sections of a form. Event_BuildPropertiesSelected makes one section for the
 * form itself and, for SentByMailer, a second one for the page shown after sending. The rows are
 * bound to keys of the form's property bag, the same keys that drawing and export read.
 * Event_BuildItemProperties supplies the short explanation for edit mode instead.
 */
#include "items/form/claItemForm.h"

#include "inspector/claProperties.h"
#include "inspector/claPropertyEditButton.h"
#include "inspector/claPropertyEditPopup.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditText.h"
#include "inspector/claPropertyMessage.h"
#include "inspector/claPropertyMessagePHP.h"
#include "items/form/claFormElementText.h"
#include "model/claBackground.h"
#include "parts/claFont.h"
#include "services/Multilingual.h"

namespace {

QString Text(const char* key)
{
    return Multilingual::GetString(QLatin1String(key));
}

constexpr int32_t kTextValue = 0;
constexpr int32_t kIntegerValue = 1;

// Wraps the common arguments of a text row. A checkKey names a second, boolean property tied to
// the row, as with the send and reset captions; left empty, the row has none.
std::shared_ptr<claPropertyEditText> TextRow(const DynPtr& bag, const char* caption, const QString& key,
                                             int32_t type = kTextValue, const QString& checkKey = QString())
{
    return std::make_shared<claPropertyEditText>(bag, Text(caption), key, type, nullptr, checkKey);
}

}

void claItemForm::Event_BuildPropertiesSelected(claProperties& inspector)
{
    // Read once, since it decides both which rows the first section gets and whether the second
    // section is built at all.
    const int32_t type = Bag().IntegerValue(FormTypeKey);
    auto form = std::make_shared<claPropertyEditSection>(Text("FormPropertyForm"));
    // Built with the project: the rows of the chosen type come and go with it.
    auto typeRow = std::make_shared<claPropertyEditPopup>(Dyn, Text("FormPropertyFormType"), FormTypeKey, Base, QString());
    typeRow->AddRow(SentByMailer, Text("FormPropertyFormTypeEmail"));
    typeRow->AddRow(SentToAddress, Text("FormPropertyFormTypeCustom"));
    form->Properties.Append(typeRow);
    if (type == SentToAddress) {
        form->Properties.Append(TextRow(Dyn, "FormPropertyInternetAddress", AddressKey));
        auto method = std::make_shared<claPropertyEditPopup>(Dyn, Text("FormPropertySendMethod"), MethodKey, nullptr,
                                                             QString());
        // The first argument is the value stored under MethodKey and the second is the caption.
        // StartTag puts the stored value into the method attribute.
        method->AddRow(QStringLiteral("post"), QStringLiteral("Post"));
        method->AddRow(QStringLiteral("get"), QStringLiteral("Get"));
        form->Properties.Append(method);
    }
    // The rows from here to the buttons are shared by both form types.
    form->Properties.Append(TextRow(Dyn, "FormPropertyMarginHorizontal", MarginHorizontalKey, kIntegerValue));
    DisplayFont->CallBuildProperties(*form);
    // The caption is stored under one key and whether the button exists under another, so
    // switching a button off does not need its caption to be cleared.
    form->Properties.Append(TextRow(Dyn, "FormPropertySendbutton", SendButtonCaptionKey, kTextValue, HasSendButtonKey));
    form->Properties.Append(TextRow(Dyn, "FormPropertyResetbutton", ResetButtonCaptionKey, kTextValue, HasResetButtonKey));
    // The button is optional and the row is left out while it is null.
    if (EditStartButton)
        form->Properties.Append(EditStartButton);
    if (type == SentByMailer)
        form->Properties.Append(std::make_shared<claPropertyMessagePHP>());
    inspector.Section.Append(form);
    // A form sent to an address has no page of its own to describe.
    if (type != SentByMailer)
        return;

    auto page = std::make_shared<claPropertyEditSection>(Text("FormPropertyPageSend"));
    page->Properties.Append(TextRow(Dyn, "FormPropertyEmailAddress", EmailKey));
    page->Properties.Append(TextRow(Dyn, "FormPropertyEmailSubject", EmailSubjectKey));
    page->Properties.Append(TextRow(Dyn, "FormPropertyMessageSent", SendPageSentMessageKey));
    page->Properties.Append(TextRow(Dyn, "FormPropertyMessageError", SendPageErrorMessageKey));
    AppendReplyRow(*page);
    SendPageFont->CallBuildProperties(*page);
    page->Properties.Append(TextRow(Dyn, "FormPropertyButtonCaption", SendPageButtonCaptionKey));
    page->AddSeperator();
    SendPageBackground->CallBuildProperties(*page);
    inspector.Section.Append(page);
}

// Offers the elements that can supply the reply address: text elements with Email set. With none
// of them the popup holds just the "none" row.
void claItemForm::AppendReplyRow(claPropertyEditSection& section)
{
    // Has to run before the rows are built, as it also does at the start of Event_Export.
    ClearNotExistingEmailElements();
    auto reply = std::make_shared<claPropertyEditPopup>(Dyn, Text("FormPropertyReplyEmail"), ReplyEmailKey, nullptr,
                                                        QString());
    // The empty value stands for no reply address.
    reply->AddRow(QString(), Text("FormPropertyReplyEmailNone"));
    bool first = true;
    for (const FormElementPtr& element : Element) {
        const auto* text = dynamic_cast<const claFormElementText*>(element.get());
        if (!text || !text->Email)
            continue;
        // The separator waits for the first match, so it never hangs under "none" alone.
        if (first)
            reply->AddSeperator();
        first = false;
        // The element's Name is stored while its DisplayName is shown, so renaming the element
        // breaks the link but changing its label does not.
        reply->AddRow(text->Name, text->DisplayName);
    }
    section.Properties.Append(reply);
}

void claItemForm::Event_BuildItemProperties(claProperties& inspector)
{
    auto section = std::make_shared<claPropertyEditSection>(Text("FormPropertyEditForm"));
    section->Properties.Append(std::make_shared<claPropertyMessage>(Text("FormPropertyEditFormExplanation")));
    inspector.Section.Append(section);
}
