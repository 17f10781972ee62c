/*
 * Checks the way from a font's bag into the editor values and back. Each test puts values into a
 * claFont's bag, reads them with FontEditorValues::Fill, changes some fields, stores them with
 * WriteBack and looks at the bag again. Fill also takes the id of the template being edited; it is
 * 0 for the master and for a font that is no template. The tests also cover which rows and groups
 * the editor shows for each kind of font, and which input leaves the stored value alone.
 */
#include "parts/FontDialogTestSupport.h"
#include "parts/FontEditorValues.h"
#include "parts/FontTestSupport.h"
#include "support/CaseNames.h"

namespace {

using FontEditing = EnglishTexts;

// Separates the families inside the one stored "Font" string. The first entry becomes the family,
// the rest the alternative fonts.
const QString CR(QChar(13));

// A font whose own stored values differ from every default.
void StoreOwnValues(claFont& font)
{
    // Keys go through font.Key, so the same helper serves a font with a prefix, such as "Text",
    // and the master, whose keys are bare.
    claDynamicVariables& bag = font.Bag();
    bag.SetValue(font.Key("FontEnabled"), true);
    bag.SetValue(font.Key("Font"), "Georgia" + CR + "Times" + CR + "serif");
    // Size is switched off but still has a value of its own, so a test can tell whether Fill shows
    // 18 or an inherited size.
    bag.SetValue(font.Key("SizeEnabled"), false);
    bag.SetValue(font.Key("Size"), 18);
    bag.SetValue(font.Key("ColorEnabled"), true);
    bag.SetValue(font.Key("Color"), QColor(0x11, 0x22, 0x33));
    bag.SetValue(font.Key("StyleEnabled"), true);
    bag.SetValue(font.Key("Bold"), true);
    bag.SetValue(font.Key("Underline"), true);
    // Alignment and line space exist only for fonts with a paragraph. Storing them for other fonts
    // would add keys that such a font does not use.
    if (font.HasParagraph()) {
        bag.SetValue(font.Key("AlignmentEnabled"), true);
        bag.SetValue(font.Key("Alignment"), 2);
        bag.SetValue(font.Key("LineSpaceEnabled"), false);
        bag.SetValue(font.Key("LineSpace"), 8);
    }
}

// The bag as sorted "key=value" lines, to compare whole bags.
QStringList BagLines(const claDynamicVariables& bag)
{
    QStringList lines;
    for (int i = 0; i < bag.Count(); ++i) {
        const QVariant value = bag.ValueAt(i);
        // A colour becomes its "#rrggbb" name, for example "#112233". Other values become plain
        // text, so the number 18 and the text "18" give the same line.
        const QString text = value.typeId() == QMetaType::QColor ? value.value<QColor>().name() : value.toString();
        lines << bag.Key(i).toString() + u'=' + text;
    }
    // Sorting makes the comparison independent of the order in which keys entered the bag.
    lines.sort();
    return lines;
}

} // namespace

TEST_F(FontEditing, FillsFromTheFontsOwnStoredValues)
{
    claProject project;
    auto font = NewFont(&project, true, "Text");
    StoreOwnValues(*font);
    const FontEditorValues values = FontEditorValues::Fill(*font, 0);
    EXPECT_TRUE(values.checkboxesEnabled);
    EXPECT_TRUE(values.fontEnabled);
    EXPECT_EQ(values.family, "Georgia");
    // "Georgia", "Times" and "serif" are stored as one string. The first has gone to family, so
    // only two are left here.
    EXPECT_EQ(values.alternativeFonts, QStringList({"Times", "serif"}));
    EXPECT_FALSE(values.sizeEnabled);
    EXPECT_EQ(values.sizeText, "18"); // a disabled group shows the font's own value
    EXPECT_EQ(values.color, QColor(0x11, 0x22, 0x33));
    EXPECT_TRUE(values.bold);
    EXPECT_FALSE(values.italic);
    EXPECT_TRUE(values.underline);
    EXPECT_EQ(values.alignment, 2);
    EXPECT_EQ(values.lineSpaceText, "8");
}

TEST_F(FontEditing, TheMasterHasNoTemplateRowAndFixedGroups)
{
    claProject project;
    // Id 0 is the master, which a new project already has.
    claFont& master = *project.FontTemplates->GetFont(0);
    StoreOwnValues(master);
    // The master's groups are always its own.
    master.Bag().SetValue("SizeEnabled", true);
    master.Bag().SetValue("LineSpaceEnabled", true);
    // Taken after both switches are on again, because the master is expected to show all its
    // groups as enabled. Writing back untouched values must then reproduce exactly these lines.
    const QStringList before = BagLines(master.Bag());
    FontEditorValues values = FontEditorValues::Fill(master, 0);
    EXPECT_FALSE(values.checkboxesEnabled);
    EXPECT_FALSE(values.templateRowShown);
    EXPECT_TRUE(values.paragraphShown);
    // The master lacks the template row. A template that shows it is 389 high, so the row accounts
    // for 32.
    EXPECT_EQ(values.Height(), 357);
    EXPECT_TRUE(values.fontEnabled && values.sizeEnabled && values.colorEnabled && values.styleEnabled &&
                values.lineSpaceEnabled && values.alignmentEnabled);
    values.WriteBack(master);
    EXPECT_EQ(BagLines(master.Bag()), before);

    values.sizeText = "24";
    values.italic = true;
    values.WriteBack(master);
    EXPECT_EQ(master.Bag().IntegerValue("Size"), 24);
    EXPECT_TRUE(master.Bag().BooleanValue("Italic"));
}

TEST_F(FontEditing, ATemplateChoosesAmongTheOthersAndWritesItsChoice)
{
    claProject project;
    const int32_t a = AddTemplate(project, "A", 10);
    const int32_t b = AddTemplate(project, "B", 11);
    // C follows A. If A could choose C, the two would follow each other in a circle.
    const int32_t c = AddTemplate(project, "C", 12, a);
    claFont& edited = *project.FontTemplates->GetFont(a);
    edited.Bag().SetValue("TemplateFont", b);
    FontEditorValues values = FontEditorValues::Fill(edited, a);
    EXPECT_TRUE(values.checkboxesEnabled);
    EXPECT_TRUE(values.templateRowShown);
    EXPECT_EQ(values.Height(), 389);
    ASSERT_EQ(values.templateRows.size(), 3u); // master, separator, B; not A itself, not C that follows A
    EXPECT_EQ(values.templateRows[2].tag, b);
    // The index counts the separator too: 0 is the master, 1 the separator and 2 is B.
    EXPECT_EQ(values.chosenTemplateRow, 2);
    (void)c;

    // Row 0 carries the master's id, so WriteBack has to replace the stored id of B with 0.
    values.chosenTemplateRow = 0;
    values.WriteBack(edited);
    EXPECT_EQ(edited.Bag().IntegerValue("TemplateFont"), 0);
}

TEST_F(FontEditing, AMissingOrHiddenTemplateShowsTheMasterRow)
{
    claProject project;
    auto font = NewFont(&project, true);
    // No template has the id 77. Fill falls back to the master row, and writing back even without
    // a change replaces the dangling id with 0.
    font->Bag().SetValue("TemplateFont", 77);
    FontEditorValues values = FontEditorValues::Fill(*font, 0);
    EXPECT_EQ(values.chosenTemplateRow, 0);
    values.WriteBack(*font);
    EXPECT_EQ(font->Bag().IntegerValue("TemplateFont"), 0);
}

TEST_F(FontEditing, TheShapeFollowsTheKindOfFont)
{
    claProject project;
    auto menuFont = NewFont(&project, false, "Entry");
    auto hoverFont = NewFont(&project, false, "Hover");
    // Apart from the prefix, the parent is the only difference between the two fonts, and it is
    // what removes the template row.
    hoverFont->ParentFont = menuFont;
    const FontEditorValues menu = FontEditorValues::Fill(*menuFont, 0);
    EXPECT_TRUE(menu.templateRowShown);
    EXPECT_FALSE(menu.paragraphShown);
    // Without the paragraph groups the editor is 120 lower: 389 becomes 269 with the template row,
    // and 357 becomes 237 without it.
    EXPECT_EQ(menu.Height(), 269);
    const FontEditorValues hover = FontEditorValues::Fill(*hoverFont, 0);
    EXPECT_FALSE(hover.templateRowShown);
    EXPECT_EQ(hover.Height(), 237);

    // The fields of hidden groups can still be set on the values. WriteBack must ignore them for a
    // font without a paragraph.
    FontEditorValues changed = hover;
    changed.lineSpaceText = "30";
    changed.alignment = 1;
    changed.WriteBack(*hoverFont);
    // Tests for the key itself, since neither creating the font nor writing back may add it.
    EXPECT_FALSE(hoverFont->Bag().HasKey("HoverLineSpace"));
    EXPECT_FALSE(hoverFont->Bag().HasKey("HoverAlignment"));
}

TEST_F(FontEditing, WritesEveryGroupUnderThePrefix)
{
    claProject project;
    auto font = NewFont(&project, true, "Text");
    FontEditorValues values = FontEditorValues::Fill(*font, 0);
    values.fontEnabled = true;
    values.family = "Verdana";
    values.alternativeFonts = {"Arial", "sans-serif"};
    values.sizeEnabled = true;
    values.sizeText = "14";
    values.colorEnabled = true;
    values.color = QColor(255, 0, 0);
    values.styleEnabled = true;
    values.bold = true;
    values.lineSpaceEnabled = true;
    values.lineSpaceText = "6";
    values.alignmentEnabled = true;
    values.alignment = 1;
    values.WriteBack(*font);
    const claDynamicVariables& bag = font->Bag();
    EXPECT_EQ(bag.StringValue("TextFont"), "Verdana" + CR + "Arial" + CR + "sans-serif");
    EXPECT_TRUE(bag.BooleanValue("TextFontEnabled"));
    EXPECT_EQ(bag.IntegerValue("TextSize"), 14);
    EXPECT_EQ(bag.ColorValue("TextColor"), QColor(255, 0, 0));
    EXPECT_TRUE(bag.BooleanValue("TextBold"));
    EXPECT_EQ(bag.IntegerValue("TextLineSpace"), 6);
    EXPECT_EQ(bag.IntegerValue("TextAlignment"), 1);
    EXPECT_TRUE(bag.BooleanValue("TextAlignmentEnabled"));
    // A bare "Font" key would mean that a value was written without the prefix "Text".
    EXPECT_FALSE(bag.HasKey("Font"));
}

// One row of the table: the text entered for size and line space, and the number expected in the
// bag after WriteBack.
struct NumberCase
{
    const char* text;
    int32_t stored; // the value kept afterwards; the stored one was 12
};

class SizeText : public FontEditing, public testing::WithParamInterface<NumberCase>
{
};

TEST_P(SizeText, NumericTextIsStoredOtherTextKeepsTheValue)
{
    claProject project;
    auto font = NewFont(&project, true);
    // Only LineSpace is set. The rows that keep the old value also rely on a new font having the
    // size 12.
    font->Bag().SetValue("LineSpace", 12);
    FontEditorValues values = FontEditorValues::Fill(*font, 0);
    values.sizeText = QString::fromLatin1(GetParam().text);
    values.lineSpaceText = values.sizeText;
    values.sizeEnabled = true;
    values.WriteBack(*font);
    EXPECT_EQ(font->Bag().IntegerValue("Size"), GetParam().stored);
    EXPECT_EQ(font->Bag().IntegerValue("LineSpace"), GetParam().stored);
    // The switch is stored even when the text beside it was refused.
    EXPECT_TRUE(font->Bag().BooleanValue("SizeEnabled"));
}

INSTANTIATE_TEST_SUITE_P(Table, SizeText,
                         testing::Values(NumberCase{"14", 14}, NumberCase{"12.0", 12}, NumberCase{" 9 ", 9},
                                         NumberCase{"12.7", 12}, NumberCase{"", 12}, NumberCase{"big", 12},
                                         NumberCase{"14pt", 12}, NumberCase{"nan", 12}),
                         CaseNames<NumberCase>([](const NumberCase& c) {
                             return QStringLiteral("text %1").arg(QString::fromUtf8(c.text));
                         }));

TEST_F(FontEditing, EmptyFamilyAndNoAlignmentKeepTheStoredValues)
{
    claProject project;
    auto font = NewFont(&project, true);
    // The value -1 stands for no alignment chosen, and it must survive the round trip.
    font->Bag().SetValue("Alignment", -1);
    FontEditorValues values = FontEditorValues::Fill(*font, 0);
    EXPECT_EQ(values.alignment, -1);
    // An empty family refuses the whole list, so the default list stays, while the switch of the
    // group is still written.
    values.family.clear();
    values.fontEnabled = true;
    values.WriteBack(*font);
    EXPECT_EQ(font->Bag().StringValue("Font"), claFont::DefaultFontList());
    EXPECT_TRUE(font->Bag().BooleanValue("FontEnabled"));
    EXPECT_EQ(font->Bag().IntegerValue("Alignment"), -1);
}

TEST_F(FontEditing, ANegativeSizeOrLineSpaceShowsNoNumber)
{
    claProject project;
    auto font = NewFont(&project, true);
    font->Bag().SetValue("Size", -1);
    font->Bag().SetValue("LineSpace", -1);
    // 5 is outside the known alignments and is shown as -1, the same as no choice.
    font->Bag().SetValue("Alignment", 5);
    const FontEditorValues values = FontEditorValues::Fill(*font, 0);
    // Blank text is also what keeps a stored number on WriteBack, as the empty row of the SizeText
    // table shows.
    EXPECT_EQ(values.sizeText, "");
    EXPECT_EQ(values.lineSpaceText, "");
    EXPECT_EQ(values.alignment, -1);
}

