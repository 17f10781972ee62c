/*
 * Does what the form element kinds have in common and leaves the rest to the kind's events.
 * Saving, loading, editing, copying, drawing and exporting each handle name, caption and required
 * flag here and call one event for the kind's own part. Drawing, measuring and exporting also read
 * the form through Parent, so the element must belong to a form by then. An export additionally
 * appends the element's entries to lists kept in the form.
 */
#include "items/form/claFormElement.h"

#include "build/claCreateWebsite.h"
#include "build/claElementIds.h"
#include "build/claHtmlFile.h"
#include "items/form/claFormElementCheckbox.h"
#include "items/form/claFormElementRecord.h"
#include "items/form/claFormElementSelect.h"
#include "items/form/claFormElementText.h"
#include "items/form/claFormElementTextarea.h"
#include "items/form/claFormMailer.h"
#include "items/form/claItemForm.h"
#include "parts/claFont.h"
#include "platform/NilObjectException.h"

#include <QPainter>

namespace {

using Record = claFormElementRecord;

// Claims an id made from source, valid and free on the page, while the name attribute keeps the
// name as written: characters outside the id rules become "_", a start that is no letter or that
// looks like the build's own ids gets an "f", and an id another field has a number. An item of
// the page with the same id is refused, whichever lies first.
QString ClaimIdFrom(claElementIds& ids, const QString& source)
{
    // Each character is tested behind an "a", so a digit, for instance, is judged as a later
    // character and not as the first. The start of the id is judged afterwards, on the whole text.
    QString id;
    for (const QChar c : source)
        id += claElementIds::IsValid(QStringLiteral("a") + c) ? c : QChar(u'_');
    // An empty name gives the id "f", so a field without a name still gets one.
    if (id.isEmpty() || !claElementIds::IsAcceptable(id, {}) || claElementIds::IsMenuForm(id))
        id.prepend(u'f');
    return ids.ClaimForField(id);
}

}

// A static inside the function is built on first use, so the dialog can be installed at any point
// of the program's start. All elements share this one dialog.
claFormElement::Dialog& claFormElement::TheDialog()
{
    static Dialog dialog;
    return dialog;
}

void claFormElement::SetDialog(Dialog dialog)
{
    TheDialog() = std::move(dialog);
}

// The text before the first field separator picks the kind, in upper or lower case. New sets the
// kind's defaults first and CallLoad then overwrites them from the record. An unknown tag returns
// null, which the caller has to expect.
FormElementPtr claFormElement::FromRecord(const QString& record)
{
    const QString tag = record.section(Record::FieldSeparator, 0, 0);
    FormElementPtr element;
    if (tag.compare(claFormElementText::Tag, Qt::CaseInsensitive) == 0)
        element = New<claFormElementText>();
    else if (tag.compare(claFormElementTextarea::Tag, Qt::CaseInsensitive) == 0)
        element = New<claFormElementTextarea>();
    else if (tag.compare(claFormElementCheckbox::Tag, Qt::CaseInsensitive) == 0)
        element = New<claFormElementCheckbox>();
    else if (tag.compare(claFormElementSelect::Tag, Qt::CaseInsensitive) == 0)
        element = New<claFormElementSelect>();
    if (element)
        element->CallLoad(record);
    return element;
}

claItemForm& claFormElement::Form() const
{
    return Checked(Parent);
}

QString claFormElement::GetCaption() const
{
    return Required ? DisplayName + QStringLiteral(" *") : DisplayName;
}

// Builds the shared middle of the record, with a separator at both ends, so that a kind can put
// its tag before it and its own part after it. A required check box with name a, caption B and no
// tick becomes checkbox, a, B, 1 and the kind part, with VT between them.
QString claFormElement::CallSave() const
{
    const QString common = Record::FieldSeparator + Record::Escape(Name) + Record::FieldSeparator
        + Record::Escape(DisplayName) + Record::FieldSeparator + Record::Flag(Required) + Record::FieldSeparator;
    return Event_Save(common);
}

// Splits before it unescapes, since an unescaped text may itself hold a separator. Missing fields
// read as empty texts.
void claFormElement::CallLoad(const QString& record)
{
    const QStringList fields = record.split(Record::FieldSeparator);
    Name = Record::Unescape(Record::Field(fields, 1));
    DisplayName = Record::Unescape(Record::Field(fields, 2));
    // The flag is only ever switched on here; false comes from the default of a new element.
    if (Record::IsSet(Record::Field(fields, 3)))
        Required = true;
    // The kind part is passed on still escaped, because the kind has to split it further first.
    Event_Load(Record::Field(fields, 4));
}

// The kind creates the copy with its own fields and the shared ones are added here. Parent is not
// copied, so the copy belongs to no form until someone sets it. A kind that returns no copy ends
// in the exception of Checked.
FormElementPtr claFormElement::callDuplicate() const
{
    FormElementPtr copy = Event_Duplicate();
    Checked(copy.get()).DisplayName = DisplayName;
    copy->Name = Name;
    copy->Required = Required;
    return copy;
}

// The dialog works on a separate set of fields, so cancelling leaves the element as it was.
// Without an installed dialog the result is the same as cancelling.
bool claFormElement::Edit()
{
    claFormEditFields fields;
    fields.Name = Name;
    fields.DisplayName = DisplayName;
    fields.Required = Required;
    Event_EditBuild(fields);
    const Dialog& dialog = TheDialog();
    if (!dialog || !dialog(fields))
        return false;
    Name = fields.Name;
    DisplayName = fields.DisplayName;
    Required = fields.Required;
    Event_EditOK(fields);
    return true;
}

void claFormElement::CallUpdate(QPainter& g, int32_t x, int32_t y, int32_t width, double zoom)
{
    DrawHeight = 0;
    if (HasCaptionRow()) {
        claItemForm& form = Form();
        Checked(form.DisplayFont.get()).SetGraphics(g);
        const int32_t size = g.font().pixelSize();
        // drawText takes the y of the baseline, so the text size is added to keep the caption
        // below y.
        g.drawText(x, y + size, GetCaption());
        DrawHeight = size + form.DisplayLineSpace();
        y += DrawHeight;
    }
    // The kind adds its control's height to DrawHeight, so the caption row must be counted before
    // this call and y must already lie below it.
    Event_Update(g, x, y, width, zoom);
    DrawHeight += Form().Margin();
}

// Adds up the same parts as CallUpdate, but without a painter: caption row, control and margin. A
// change to the block's layout has to be made in both.
int32_t claFormElement::GetHeight()
{
    const int32_t caption = HasCaptionRow() ? Form().DisplaySize() + Form().DisplayLineSpace() : 0;
    return caption + Event_CalculateHeight() + Form().Margin();
}

// Measures the caption with the star even when the field is optional, so the width does not change
// when Required does.
int32_t claFormElement::GetWidth()
{
    return std::max(Form().DisplayStringWidth(DisplayName + QStringLiteral(" *")), Event_CalculateWidth()) + 5;
}

void claFormElement::CallExport(claHtmlFile& file, claCreateWebsite& website, int32_t width, const QString& labelClass)
{
    // The ids are claimed before anything is written, because the label below and the kind's
    // controls both refer to them. Clearing drops those of an earlier export.
    ExportIds.clear();
    for (const QString& source : IdSources())
        ExportIds.append(ClaimIdFrom(file.ElementIds, source));
    if (HasCaptionRow()) {
        // A selection of radio buttons without options has no ids; value(0) is then empty and the
        // label gets no for attribute.
        const QString target = ExportIds.value(0);
        const QString forAttribute =
            target.isEmpty() ? QString() : QStringLiteral(" for=\"") + website.GetHtmlString(target) + QLatin1Char('"');
        file.WriteLine(QStringLiteral("<label") + forAttribute + QStringLiteral(" class=\"") + labelClass
                       + QStringLiteral("\">") + website.GetHtmlString(GetCaption()) + QStringLiteral("</label><br/>"));
    }
    claItemForm& form = Form();
    // Each element adds one entry to every one of these lists, and its kind adds the type through
    // AddExportType. Entries at the same position belong together, so none may be left out.
    form.ExportFieldName += QLatin1Char('"') + claFormMailer::PhpString(website, Name) + QStringLiteral("\", ");
    form.ExportFieldDisplayName += QLatin1Char('"') + claFormMailer::PhpString(website, DisplayName) + QStringLiteral("\", ");
    form.ExportFieldRequired += Required ? QStringLiteral("true, ") : QStringLiteral("false, ");
    Event_Export(file, website, width, labelClass);
}

void claFormElement::AddExportType(const QString& word) const
{
    Form().ExportFieldType += QLatin1Char('"') + word + QStringLiteral("\", ");
}
