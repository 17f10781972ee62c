/*
 * Copies a font's stored settings into plain dialog values and writes the edited ones back. Fill
 * decides which groups the font has, and WriteBack follows the same flags, leaving a hidden
 * group's keys alone. Size and line space stay text in between and become numbers only in
 * WriteBack, so text that is no number changes nothing.
 */
#include "parts/FontEditorValues.h"

#include "model/claProject.h"
#include "parts/claFont.h"
#include "parts/claFontTemplates.h"
#include "platform/NumberUtils.h"

#include <cmath>

namespace {

// Splitting and joining must use the same character, or a stored list would not survive a round
// trip.
const QChar FamilySeparator(u'\r');

// Typed reads from the font's own bag, with each name passed through Key first. It holds only a
// reference, so the font must outlive it.
class StoredValues
{
public:
    explicit StoredValues(const claFont& font)
        : mFont(font)
    {
    }
    bool Boolean(const QString& name) const { return mFont.Bag().BooleanValue(mFont.Key(name)); }
    int32_t Integer(const QString& name) const { return mFont.Bag().IntegerValue(mFont.Key(name)); }
    QString String(const QString& name) const { return mFont.Bag().StringValue(mFont.Key(name)); }
    QColor Color(const QString& name) const { return mFont.Bag().ColorValue(mFont.Key(name)); }

private:
    const claFont& mFont;
};

// A negative number becomes empty text, which NumberOfText rejects; a stored -1 thus shows as
// blank and is still -1 after WriteBack.
QString NumberTextIfNotNegative(int32_t value)
{
    return value >= 0 ? QString::number(value) : QString();
}

}

int FontEditorValues::Height() const
{
    // With both optional parts shown this is 237 + 32 + 120 = 389.
    return BaseHeight + (templateRowShown ? TemplateRowHeight : 0) + (paragraphShown ? ParagraphHeight : 0);
}

void FontEditorValues::SplitFamilyList(const QString& list, QString& family, QStringList& alternatives)
{
    alternatives = list.split(FamilySeparator);
    // Splitting yields at least one entry even for an empty list, so there is always a first name
    // to take.
    family = alternatives.takeFirst();
}

QString FontEditorValues::JoinFamilyList(const QString& family, const QStringList& alternatives)
{
    return (QStringList(family) + alternatives).join(FamilySeparator);
}

bool FontEditorValues::NumberOfText(const QString& text, int32_t& number)
{
    bool numeric = false;
    const double value = text.trimmed().toDouble(&numeric);
    // The conversion also accepts words such as "inf", which have no whole number. On failure the
    // caller's number stays untouched.
    if (!numeric || !std::isfinite(value))
        return false;
    number = DoubleToInt32(value);
    return true;
}

FontEditorValues FontEditorValues::Fill(const claFont& font, int32_t editedTemplate)
{
    const StoredValues stored(font);
    FontEditorValues values;
    values.checkboxesEnabled = !font.MasterFont;
    values.templateRowShown = !font.MasterFont && !font.ParentFont;
    if (values.templateRowShown) {
        values.templateRows = font.Base && font.Base->FontTemplates
                                  ? FontTemplateChoice::Rows(*font.Base->FontTemplates, editedTemplate)
                                  : std::vector<FontTemplateChoice::Row>{FontTemplateChoice::MasterRow()};
        // The row is found by tag, since its position depends on which templates are offered. A
        // separator carries tag 0 like the master row and has to be skipped, or a font following 0
        // would select it. Without a match the choice stays at row 0, the master.
        const int32_t followed = stored.Integer("TemplateFont");
        for (size_t row = 0; row < values.templateRows.size(); ++row) {
            const FontTemplateChoice::Row& choice = values.templateRows[row];
            if (!choice.separator && choice.tag == followed)
                values.chosenTemplateRow = static_cast<int>(row);
        }
    }
    values.fontEnabled = stored.Boolean("FontEnabled");
    SplitFamilyList(stored.String("Font"), values.family, values.alternativeFonts);
    values.sizeEnabled = stored.Boolean("SizeEnabled");
    values.sizeText = NumberTextIfNotNegative(stored.Integer("Size"));
    values.colorEnabled = stored.Boolean("ColorEnabled");
    values.color = stored.Color("Color");
    values.styleEnabled = stored.Boolean("StyleEnabled");
    values.bold = stored.Boolean("Bold");
    values.italic = stored.Boolean("Italic");
    values.underline = stored.Boolean("Underline");
    values.paragraphShown = font.HasParagraph();
    if (values.paragraphShown) {
        values.alignmentEnabled = stored.Boolean("AlignmentEnabled");
        const int32_t alignment = stored.Integer(claFont::AlignmentKey);
        // A stored value outside 0 to 2 becomes -1, which WriteBack does not store.
        values.alignment = alignment >= 0 && alignment <= 2 ? alignment : -1;
        values.lineSpaceEnabled = stored.Boolean("LineSpaceEnabled");
        values.lineSpaceText = NumberTextIfNotNegative(stored.Integer(claFont::LineSpaceKey));
    }
    return values;
}

void FontEditorValues::WriteBack(claFont& font) const
{
    claDynamicVariables& bag = font.Bag();
    // Uses Key just as the reads in Fill do, so both sides meet the same entries.
    auto write = [&](const QString& name, const QVariant& value) { bag.SetValue(font.Key(name), value); };
    int32_t number = 0;
    // What is stored is the row's tag, the template id, and not its position in the pop-up.
    if (templateRowShown && chosenTemplateRow >= 0 && chosenTemplateRow < static_cast<int>(templateRows.size()))
        write("TemplateFont", templateRows[chosenTemplateRow].tag);
    write("FontEnabled", fontEnabled);
    // An empty first name skips the whole list, so edited alternatives are not stored either.
    if (!family.isEmpty())
        write("Font", JoinFamilyList(family, alternativeFonts));
    write("SizeEnabled", sizeEnabled);
    if (NumberOfText(sizeText, number))
        write("Size", number);
    write("StyleEnabled", styleEnabled);
    write("Bold", bold);
    write("Italic", italic);
    write("Underline", underline);
    write("ColorEnabled", colorEnabled);
    write("Color", color);
    // For a font without the paragraph group, the values below are mere defaults and must not
    // reach the bag.
    if (!paragraphShown)
        return;
    write("LineSpaceEnabled", lineSpaceEnabled);
    if (NumberOfText(lineSpaceText, number))
        write(claFont::LineSpaceKey, number);
    write("AlignmentEnabled", alignmentEnabled);
    if (alignment >= 0 && alignment <= 2)
        write(claFont::AlignmentKey, alignment);
}
