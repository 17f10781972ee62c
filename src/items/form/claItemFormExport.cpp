/*
 * Writes the form as HTML: start tag, elements, buttons, end tag. StartTag decides by the stored
 * form type whether the form posts to an address of the user's or to a mailer script, and creates
 * the mailer in the second case. The mailer is completed last, once the elements have been
 * exported.
 */
#include "items/form/claItemForm.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claSitePages.h"
#include "build/claStylesheets.h"
#include "build/claTextFile.h"
#include "items/form/claFormMailer.h"
#include "parts/claFont.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

void claItemForm::Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t, int32_t, int32_t)
{
    ClearNotExistingEmailElements();
    // Emptied so that entries of an earlier export are not carried into this one.
    ExportFieldType.clear();
    ExportFieldName.clear();
    ExportFieldDisplayName.clear();
    ExportFieldRequired.clear();
    std::unique_ptr<claFormMailer> mailer;
    const QString start = StartTag(file, website, mailer);
    file.Write(start);
    // The label style is added once, and its class is handed to the elements.
    const QString labelClass = Checked(file.Style).AddStyle(QStringLiteral("form_label"), DisplayFont->Export());
    for (const FormElementPtr& element : Element)
        element->CallExport(file, website, width, labelClass);
    file.Write(ButtonsMarkup(website));
    // Without a start tag the controls stand alone, so no end tag may follow.
    if (!start.isEmpty())
        file.Write(QStringLiteral("</form>"));
    if (mailer)
        mailer->Complete(*this, website, Checked(file.File).OutputFile);
}

// Returns an empty string for an unknown type. The mailer stays null unless the type is
// SentByMailer.
QString claItemForm::StartTag(claHtmlFile& file, claCreateWebsite& website, std::unique_ptr<claFormMailer>& mailer)
{
    const int32_t type = Bag().IntegerValue(FormTypeKey);
    if (type == SentToAddress)
        // Lower case, as XHTML requires; the stored text stays as the user chose it.
        return QStringLiteral("<form method=\"") + website.GetHtmlString(Bag().StringValue(MethodKey).toLower())
            + QStringLiteral("\" action=\"") + website.GetHtmlString(Bag().StringValue(AddressKey)) + QStringLiteral("\">");
    if (type != SentByMailer)
        return {};
    // Created before the tag because the action attribute needs its script file.
    mailer = std::make_unique<claFormMailer>(website, Bag().StringValue(EmailSubjectKey));
    // A missing address is reported for a real export only, and the export goes on.
    if (!website.Preview && Bag().StringValue(EmailKey).isEmpty())
        website.AddError(Multilingual::GetString(QStringLiteral("FormMissingEmailError"),
                                                 file.Page ? claSitePages::Of(website).PageLabel(*file.Page) : QString()));
    // The path leads from the page's output file to the script.
    const QString action = website.GetPathToFile(Checked(file.File).OutputFile, mailer->ScriptFile());
    return QStringLiteral("<form method=\"post\" action=\"") + website.GetHtmlString(action) + QStringLiteral("\">");
}

QString claItemForm::ButtonsMarkup(claCreateWebsite& website) const
{
    QString buttons;
    // Reset comes before send, as in Event_Update, and its trailing space separates the two.
    if (Bag().BooleanValue(HasResetButtonKey))
        buttons += QStringLiteral("<input type=\"reset\" value=\"")
            + website.GetHtmlString(Bag().StringValue(ResetButtonCaptionKey)) + QStringLiteral("\" /> ");
    if (Bag().BooleanValue(HasSendButtonKey))
        buttons += QStringLiteral("<input type=\"submit\" value=\"")
            + website.GetHtmlString(Bag().StringValue(SendButtonCaptionKey)) + QStringLiteral("\" />");
    return buttons;
}
