/*
 * Draws, edits, exports and stores a multi-line input of a form. Its text and pixel height go to
 * the edit dialog and back, and into a record part whose order Event_Save and Event_Load share.
 * The height drives both the editor drawing and the exported style rule.
 */
#include "items/form/claFormElementTextarea.h"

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

void claFormElementTextarea::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, double zoom)
{
    Form().DrawField(g, x, y, width, Height, zoom, Text, false);
    // Event_CalculateHeight returns this same Height, so a change to one needs the other.
    DrawHeight += Height;
}

void claFormElementTextarea::Event_EditBuild(claFormEditFields& dialog)
{
    dialog.Title = Multilingual::GetString(QStringLiteral("FormItemTextareaHelpTag"));
    dialog.KindPage = claFormEditFields::TextareaPage;
    dialog.TextareaText = Text;
    // The dialog holds the height as text; Event_EditOK turns it back with Record::Number, as
    // loading does.
    dialog.TextareaHeight = QString::number(Height);
}

void claFormElementTextarea::Event_EditOK(const claFormEditFields& dialog)
{
    Text = dialog.TextareaText;
    Height = Record::Number(dialog.TextareaHeight);
}

void claFormElementTextarea::Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, const QString&)
{
    AddExportType(QStringLiteral("text"));
    const QString className = Checked(file.Style).AddStyle(
        QStringLiteral("form_element"),
        claFormExportRules::Width(width) + claFormExportRules::Height(Height) + claFormExportRules::Field(Form().Margin()));
    const QString name = website.GetHtmlString(Name);
    // HTML 4 and XHTML 1.0 require rows and cols on a textarea; the class's width and height rules
    // set the real size.
    file.WriteLine(QStringLiteral("<textarea name=\"") + name + QStringLiteral("\" id=\"") + ExportIds.value(0)
                   + QStringLiteral("\" class=\"") + className + QStringLiteral("\" rows=\"3\" cols=\"5\">")
                   + website.GetHtmlString(Text) + QStringLiteral("</textarea><br/>"));
}

std::shared_ptr<claFormElement> claFormElementTextarea::Event_Duplicate() const
{
    auto copy = New<claFormElementTextarea>();
    copy->Height = Height;
    copy->Text = Text;
    return copy;
}

void claFormElementTextarea::Event_Load(const QString& kindPart)
{
    const QStringList fields = kindPart.split(Record::KindSeparator);
    // Part 0 is unescaped only after the split, so separators within the text survive.
    Text = Record::Unescape(Record::Field(fields, 0));
    Height = Record::Number(Record::Field(fields, 1));
}

QString claFormElementTextarea::Event_Save(const QString& common) const
{
    // The number needs no escaping, as its digits cannot be mistaken for free text.
    return Tag + common + Record::Escape(Text) + Record::KindSeparator + QString::number(Height);
}
