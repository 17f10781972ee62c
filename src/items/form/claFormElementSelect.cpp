/*
 * Handles a selection field, shown as a list, a popup menu or a group of radio buttons depending
 * on Kind. The options lie in three parallel lists for value, shown text and selected flag,
 * counted from 1 and changed together through AddOption and RemoveOptions. Drawing, measuring, ids
 * and export each branch on Kind, so a new kind has to be added to all of them. Dialog and record
 * carry the settings of every kind, so Height and Multiple survive while a popup or radio buttons
 * are shown.
 */
#include "items/form/claFormElementSelect.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claStylesheets.h"
#include "items/form/claFormElementRecord.h"
#include "items/form/claFormExportRules.h"
#include "items/form/claItemForm.h"
#include "model/EndOfLine.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

#include <QPainter>

namespace {

using Record = claFormElementRecord;

}

// Appends to all three lists at once, which keeps one index valid for the same option in each.
void claFormElementSelect::AddOption(const QString& value, const QString& displayValue, bool selected)
{
    OptionValue.Append(value);
    OptionDisplayValue.Append(displayValue);
    OptionSelected.Append(selected);
}

void claFormElementSelect::RemoveOptions()
{
    OptionValue.Clear();
    OptionDisplayValue.Clear();
    OptionSelected.Clear();
}

// The source must be another element, since the options of this one are removed before the copying
// starts.
void claFormElementSelect::CopyOptionsFrom(const claFormElementSelect& source)
{
    RemoveOptions();
    for (int32_t i = 1; i <= source.OptionCount(); ++i)
        AddOption(source.OptionValue(i), source.OptionDisplayValue(i), source.OptionSelected(i));
}

// Gives a new selection three numbered sample options, none of them selected. New runs this for
// loaded and duplicated elements too, which is why those replace the options instead of adding to
// them.
void claFormElementSelect::Event_Construct()
{
    for (int n = 1; n <= 3; ++n)
        AddOption(Multilingual::GetString(QStringLiteral("FormEditSelectDefaultValue"), QString::number(n)),
                  Multilingual::GetString(QStringLiteral("FormEditSelectDefaultDisplayValue"), QString::number(n)), false);
    Height = 75;
}

// The distance from one radio button to the next: the larger of text size and half the picture's
// height, plus the line space. It stays a fraction, and the callers cut it to whole pixels after
// each button.
double claFormElementSelect::RadioStep(int32_t textSize) const
{
    return std::max(textSize, Form().FormRadioPicture.height() / 2) + Form().DisplayLineSpaceExact();
}

void claFormElementSelect::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, double zoom)
{
    claItemForm& form = Form();
    if (Kind == ListKind) {
        QString lines;
        // The list is drawn as one field of text with a line for each option; the selected flags
        // do not show here.
        for (const QString& shown : OptionDisplayValue)
            lines += shown + EndOfLine();
        form.DrawField(g, x, y, width, Height, zoom, lines, true);
        DrawHeight += Height;
    } else if (Kind == PopupKind) {
        // A popup shows one entry, so the first selected option is taken. With none selected the
        // index is not above 0 and the menu is drawn empty.
        const int32_t first = OptionSelected.IndexOf(true);
        form.DrawPopupMenu(g, x, y, width, zoom, first > 0 ? OptionDisplayValue(first) : QString());
        DrawHeight += form.FormPopupPicture.height();
    } else {
        for (int32_t i = 1; i <= OptionCount(); ++i) {
            form.DrawRadio(g, x, y, zoom, OptionDisplayValue(i), OptionSelected(i));
            const double step = RadioStep(g.font().pixelSize());
            // Position and height are cut to whole pixels at every step. With a step of 15.5,
            // three buttons take 15, 30 and then 45 pixels, not 46.
            y = int32_t(y + step);
            DrawHeight = int32_t(DrawHeight + step);
        }
    }
}

int32_t claFormElementSelect::Event_CalculateHeight()
{
    if (Kind == ListKind)
        return Height;
    if (Kind == PopupKind)
        return Form().FormPopupPicture.height();
    if (Kind != RadioKind)
        return 0;
    int32_t total = 0;
    // Rounds down after each button just as the drawing does; multiplying the step by the number
    // of options could give a different height.
    for (int32_t i = 1; i <= OptionCount(); ++i)
        total = int32_t(total + RadioStep(Form().DisplaySize()));
    return total;
}

// List and popup ask for no width of their own, so GetWidth falls back on the caption. For radio
// buttons the widest option counts.
int32_t claFormElementSelect::Event_CalculateWidth()
{
    if (Kind != RadioKind)
        return 0;
    int32_t widest = 0;
    for (const QString& shown : OptionDisplayValue)
        widest = std::max(widest, Form().FormCheckboxPicture.width() + Form().DisplayStringWidth(shown));
    return widest;
}

// A list or popup is one control with one id. Radio buttons need one each, made from name and
// value: name size with the values s and m gives sizes and sizem. The order must stay that of the
// options, because ExportRadios finds its ids by position.
QStringList claFormElementSelect::IdSources() const
{
    if (Kind == ListKind || Kind == PopupKind)
        return {Name};
    QStringList radios;
    for (int32_t i = 1; i <= OptionCount(); ++i)
        radios.append(Name + OptionValue(i));
    return radios;
}

void claFormElementSelect::Event_EditBuild(claFormEditFields& dialog)
{
    dialog.Title = Multilingual::GetString(QStringLiteral("FormItemSelectHelpTag"));
    dialog.KindPage = claFormEditFields::SelectPage;
    dialog.SelectKind = Kind;
    dialog.SelectMultiple = Multiple;
    for (int32_t i = 1; i <= OptionCount(); ++i)
        dialog.SelectOptions.append({OptionValue(i), OptionDisplayValue(i), OptionSelected(i)});
    dialog.SelectHeight = QString::number(Height);
}

// The dialog returns the complete set of options, so the old ones are removed first. A height text
// that does not start with a number becomes 0.
void claFormElementSelect::Event_EditOK(const claFormEditFields& dialog)
{
    Kind = dialog.SelectKind;
    RemoveOptions();
    for (const claFormEditFields::Option& option : dialog.SelectOptions)
        AddOption(option.Value, option.DisplayValue, option.Selected);
    Height = Record::Number(dialog.SelectHeight);
    Multiple = dialog.SelectMultiple;
}

// New has already added the sample options; CopyOptionsFrom removes them before it takes over this
// element's.
std::shared_ptr<claFormElement> claFormElementSelect::Event_Duplicate() const
{
    auto copy = New<claFormElementSelect>();
    copy->Height = Height;
    copy->Kind = Kind;
    copy->Multiple = Multiple;
    copy->CopyOptionsFrom(*this);
    return copy;
}

// Reads kind, height, multiple flag and options, separated by FF, in the order Event_Save writes
// them. The option texts are unescaped last, after every split.
void claFormElementSelect::Event_Load(const QString& kindPart)
{
    const QStringList fields = kindPart.split(Record::KindSeparator);
    Kind = Record::Number(Record::Field(fields, 0));
    Height = Record::Number(Record::Field(fields, 1));
    Multiple = Record::IsSet(Record::Field(fields, 2));
    // Removes the sample options of Event_Construct, so a record without options loads as an empty
    // selection.
    RemoveOptions();
    for (const QString& option : Record::Terminated(Record::Field(fields, 3), Record::OptionEnd)) {
        const QStringList texts = option.split(Record::OptionTextSeparator);
        AddOption(Record::Unescape(Record::Field(texts, 0)), Record::Unescape(Record::Field(texts, 1)),
                  Record::IsSet(Record::Field(texts, 2)));
    }
}

// Each option is written as value, CR, shown text, CR, flag and SO. The closing SO matters, since
// Event_Load ignores whatever follows the last one. EscapeOption is needed here because a CR
// inside a text would otherwise split the option.
QString claFormElementSelect::Event_Save(const QString& common) const
{
    QString record = Tag + common + QString::number(Kind) + Record::KindSeparator + QString::number(Height)
        + Record::KindSeparator + Record::Flag(Multiple) + Record::KindSeparator;
    for (int32_t i = 1; i <= OptionCount(); ++i)
        record += Record::EscapeOption(OptionValue(i)) + Record::OptionTextSeparator
            + Record::EscapeOption(OptionDisplayValue(i)) + Record::OptionTextSeparator + Record::Flag(OptionSelected(i))
            + Record::OptionEnd;
    return record;
}

void claFormElementSelect::Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width,
                                        const QString& labelClass)
{
    // Menus and radio buttons register under the same type, and both write their field name with
    // [] at the end, so the script receives the same form of data from either.
    AddExportType(QStringLiteral("select"));
    if (Kind == ListKind || Kind == PopupKind)
        ExportMenu(file, website, width);
    else
        ExportRadios(file, website, labelClass);
}

void claFormElementSelect::ExportMenu(claHtmlFile& file, claCreateWebsite& website, int32_t width)
{
    const bool list = Kind == ListKind;
    // Only a list gets the height rule; a popup keeps the height the browser gives it.
    const QString rules = claFormExportRules::Width(width) + (list ? claFormExportRules::Height(Height) : QString())
        + QStringLiteral("font-size:12px;") + EndOfLine() + claFormExportRules::Margin(Form().Margin())
        + QStringLiteral("padding:1px;") + EndOfLine() + QStringLiteral("border-width:1px;") + EndOfLine();
    const QString className = Checked(file.Style).AddStyle(QStringLiteral("form_element"), rules);
    const QString name = website.GetHtmlString(Name);
    // PHP collects fields whose name ends in [] into an array, so several chosen entries of a list
    // all arrive. The multiple attribute is left out for a popup even when Multiple is set.
    file.WriteLine(QStringLiteral("<select size=\"") + (list ? QStringLiteral("3") : QStringLiteral("1"))
                   + QStringLiteral("\" name=\"") + name + QStringLiteral("[]\" id=\"") + ExportIds.value(0) + QStringLiteral("\"")
                   + (list && Multiple ? QStringLiteral(" multiple=\"multiple\"") : QString()) + QStringLiteral(" class=\"")
                   + className + QStringLiteral("\" >"));
    for (int32_t i = 1; i <= OptionCount(); ++i)
        file.WriteLine(QStringLiteral("<option value=\"") + website.GetHtmlString(OptionValue(i)) + QStringLiteral("\"")
                       + (OptionSelected(i) ? QStringLiteral(" selected=\"selected\"") : QString()) + QStringLiteral(">")
                       + website.GetHtmlString(OptionDisplayValue(i)) + QStringLiteral("</option>"));
    file.WriteLine(QStringLiteral("</select><br/>"));
}

// Writes one input and label pair for each option inside a common block. The caption above them
// comes from CallExport.
void claFormElementSelect::ExportRadios(claHtmlFile& file, claCreateWebsite& website, const QString& labelClass)
{
    const QString className =
        Checked(file.Style).AddStyle(QStringLiteral("form_element_div"), claFormExportRules::Block(Form().Margin()));
    file.WriteLine(QStringLiteral("<div class=\"") + className + QStringLiteral("\">"));
    const QString name = website.GetHtmlString(Name);
    for (int32_t i = 1; i <= OptionCount(); ++i) {
        const QString value = website.GetHtmlString(OptionValue(i));
        // Options count from 1 but ExportIds from 0, hence the minus 1.
        const QString id = ExportIds.value(i - 1);
        // The shared name makes the buttons one group, in which the browser lets the visitor
        // choose one. The id differs for each, so every label switches its own button.
        file.WriteLine(QStringLiteral("<input type=\"radio\" name=\"") + name + QStringLiteral("[]\" id=\"") + id
                       + QStringLiteral("\" value=\"") + value + QStringLiteral("\"")
                       + (OptionSelected(i) ? QStringLiteral(" checked=\"checked\"") : QString())
                       + QStringLiteral(" /><label for=\"") + id + QStringLiteral("\" class=\"") + labelClass
                       + QStringLiteral("\"> ") + website.GetHtmlString(OptionDisplayValue(i))
                       + QStringLiteral("</label><br/>"));
    }
    file.WriteLine(QStringLiteral("</div>"));
}
