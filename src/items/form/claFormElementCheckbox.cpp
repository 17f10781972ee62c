/*
 * Draws, edits, stores and exports a check box. Its caption stands beside the box, so
 * HasCaptionRow is false, the base class writes no caption and both drawing and export have to
 * include it here. The only field of its own is the tick, which goes through the dialog and the
 * record as a single flag. The base class calls these events after it has dealt with name, caption
 * and required flag.
 */
#include "items/form/claFormElementCheckbox.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claStylesheets.h"
#include "items/form/claFormElementRecord.h"
#include "items/form/claFormExportRules.h"
#include "items/form/claItemForm.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

#include <QPainter>

namespace {

using Record = claFormElementRecord;

}

// The block is as high as the text or half the check box picture, whichever is larger: 12 pixel
// text with a 30 pixel picture gives 15. Event_CalculateHeight follows the same rule with the
// form's text size.
void claFormElementCheckbox::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t, double zoom)
{
    claItemForm& form = Form();
    form.DrawCkeckbox(g, x, y, zoom, GetCaption(), Checked);
    DrawHeight += std::max(g.font().pixelSize(), form.FormCheckboxPicture.height() / 2);
}

void claFormElementCheckbox::Event_EditBuild(claFormEditFields& dialog)
{
    dialog.Title = Multilingual::GetString(QStringLiteral("FormItemCheckboxHelpTag"));
    dialog.KindPage = claFormEditFields::CheckboxPage;
    dialog.CheckboxChecked = Checked;
}

void claFormElementCheckbox::Event_EditOK(const claFormEditFields& dialog)
{
    Checked = dialog.CheckboxChecked;
}

void claFormElementCheckbox::Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t,
                                          const QString& labelClass)
{
    // Adds the entry that belongs to the name, caption and required flag CallExport has just
    // appended to the form's lists.
    AddExportType(QStringLiteral("checkbox"));
    // The member Checked hides the function of that name inside this class, so the function needs
    // the leading colons.
    claStylesheets& style = ::Checked(file.Style);
    const QString block = style.AddStyle(QStringLiteral("form_element_div"), claFormExportRules::Block(Form().Margin()));
    const QString box = style.AddStyle(QStringLiteral("form_element"), QStringLiteral("margin:0px;"));
    const QString name = website.GetHtmlString(Name);
    // The input and its label share the id claimed by CallExport, so a click on the caption also
    // switches the box. The name attribute keeps the name as the user wrote it.
    file.WriteLine(QStringLiteral("<div class=\"") + block + QStringLiteral("\"><input type=\"checkbox\" name=\"") + name
                   + QStringLiteral("\" id=\"") + ExportIds.value(0) + QStringLiteral("\"")
                   + (Checked ? QStringLiteral(" checked=\"checked\"") : QString()) + QStringLiteral(" class=\"") + box
                   + QStringLiteral("\" /><label for=\"") + ExportIds.value(0) + QStringLiteral("\" class=\"") + labelClass
                   + QStringLiteral("\"> ") + website.GetHtmlString(GetCaption()) + QStringLiteral("</label></div>"));
}

std::shared_ptr<claFormElement> claFormElementCheckbox::Event_Duplicate() const
{
    auto copy = New<claFormElementCheckbox>();
    copy->Checked = Checked;
    return copy;
}

// The kind part is the flag and a closing separator, so a ticked box ends in 1 and FF.
QString claFormElementCheckbox::Event_Save(const QString& common) const
{
    return Tag + common + Record::Flag(Checked) + Record::KindSeparator;
}

// Reads the piece before the first FF. Anything but 1, including an empty part, means not ticked.
void claFormElementCheckbox::Event_Load(const QString& kindPart)
{
    Checked = Record::IsSet(Record::Field(kindPart.split(Record::KindSeparator), 0));
}

int32_t claFormElementCheckbox::Event_CalculateHeight()
{
    return std::max(Form().DisplaySize(), Form().FormCheckboxPicture.height() / 2);
}

// Box and caption lie in one row, so their widths are added. The star is always counted, as in
// GetWidth.
int32_t claFormElementCheckbox::Event_CalculateWidth()
{
    return Form().FormCheckboxPicture.width() + Form().DisplayStringWidth(DisplayName + QStringLiteral(" *"));
}
