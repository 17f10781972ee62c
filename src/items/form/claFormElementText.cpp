/*
 * Draws, edits, exports and stores a one-line input of a form. One event copies the three fields
 * into the edit dialog and another copies them back; saving joins the same fields into a record
 * part, and loading takes them out again by position. A new field therefore has to be added to the
 * dialog, record and copy events alike.
 */
#include "items/form/claFormElementText.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claStylesheets.h"
#include "items/form/claFormElementRecord.h"
#include "items/form/claFormExportRules.h"
#include "items/form/claItemForm.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

namespace {

using Record = claFormElementRecord;

}

void claFormElementText::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, double zoom)
{
    // A password shows four bullets whatever its length.
    const QString shown = Password ? QString(4, QChar(0x2022)) : Value;
    Form().DrawField(g, x, y, width, FieldHeight, zoom, shown, true);
    // The same constant that Event_CalculateHeight returns, so the drawn and the calculated height
    // agree.
    DrawHeight += FieldHeight;
}

void claFormElementText::Event_EditBuild(claFormEditFields& dialog)
{
    dialog.Title = Multilingual::GetString(QStringLiteral("FormItemTextHelpTag"));
    dialog.KindPage = claFormEditFields::TextPage;
    dialog.TextValue = Value;
    dialog.TextPassword = Password;
    dialog.TextEmail = Email;
}

void claFormElementText::Event_EditOK(const claFormEditFields& dialog)
{
    Value = dialog.TextValue;
    Password = dialog.TextPassword;
    Email = dialog.TextEmail;
}

void claFormElementText::Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, const QString&)
{
    // Email alone decides this type: with both flags set the field is reported as "email", though
    // its input is written as a password.
    AddExportType(Email ? QStringLiteral("email") : QStringLiteral("text"));
    const QString className = Checked(file.Style).AddStyle(
        QStringLiteral("form_element"), claFormExportRules::Width(width) + claFormExportRules::Field(Form().Margin()));
    const QString name = website.GetHtmlString(Name);
    file.WriteLine(QStringLiteral("<input type=\"") + (Password ? QStringLiteral("password") : QStringLiteral("text"))
                   + QStringLiteral("\" name=\"") + name + QStringLiteral("\" id=\"") + ExportIds.value(0) + QStringLiteral("\" value=\"")
                   + website.GetHtmlString(Value) + QStringLiteral("\" class=\"") + className
                   + QStringLiteral("\" /><br/>"));
}

QString claFormElementText::Event_Save(const QString& common) const
{
    // Event_Load reads these parts by position: 0 the value, 1 the password flag, 2 the e-mail
    // flag.
    return Tag + common + Record::Escape(Value) + Record::KindSeparator + Record::Flag(Password) + Record::KindSeparator
        + Record::Flag(Email);
}

std::shared_ptr<claFormElement> claFormElementText::Event_Duplicate() const
{
    // Copies just what this class adds; Name, DisplayName and Required are not set here.
    auto copy = New<claFormElementText>();
    copy->Password = Password;
    copy->Value = Value;
    copy->Email = Email;
    return copy;
}

void claFormElementText::Event_Load(const QString& kindPart)
{
    // Split comes before Unescape, so that a separator inside the value, still escaped at this
    // point, does not cut it.
    const QStringList fields = kindPart.split(Record::KindSeparator);
    Value = Record::Unescape(Record::Field(fields, 0));
    Password = Record::IsSet(Record::Field(fields, 1));
    Email = Record::IsSet(Record::Field(fields, 2));
}
