/*
 * Checks how a claFont keeps its settings in a bag of variables, how GetAttribute finds the value
 * in effect, and how Export and ExportParagraph turn those values into CSS. Each attribute belongs
 * to a group with its own Enabled flag. When the flag is on, the font's own value counts; when it
 * is off, the question moves on to ParentFont or to the template named by TemplateFont, and ends
 * at the master, template 0. The templates are reached through the font's project, so a font
 * without one can answer only from its own enabled groups.
 */
#include "FontTestSupport.h"

#include "platform/NilObjectException.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Export ends each declaration with a carriage return, so section(eol, 0, 0) picks the family and
// section(eol, 3, 3) the line height.
const QString eol = QStringLiteral("\r");

QString MasterCss()
{
    // The line height is the size plus the line space, 12 + 5 = 17. The generic sans-serif stands
    // without quotes.
    return QStringLiteral("font-family:'Lucida Grande','Lucida Sans','Arial',sans-serif;\r"
                          "font-size:12px;\rcolor:#000000;\rline-height:17px;\r"
                          "font-weight:normal;\rfont-style:normal;\rtext-decoration:none;\r");
}

// Stores a value of the font under its own prefix.
void Set(claFont& font, const QString& key, const QVariant& value)
{
    // The prefix is needed because some fonts here are made with "Menu": writing plain "Font"
    // would add an unrelated key and leave "MenuFont" as it was.
    font.Dyn->SetValue(font.Prefix + key, value);
}

class claFontTest : public testing::Test
{
protected:
    // Each test gets a new project from the test framework, so changes to the master do not reach
    // the next test.
    claProject project;
    std::shared_ptr<claFont> Master() { return project.FontTemplates->GetFont(0); }
};

}

TEST_F(claFontTest, ConstructorWritesPrefixedDefaults)
{
    auto bag = std::make_shared<claDynamicVariables>();
    claFont font(bag, QStringLiteral("Link"), &project, false);
    const QStringList enabled{"FontEnabled", "ColorEnabled", "SizeEnabled", "StyleEnabled", "LineSpaceEnabled",
                              "AlignmentEnabled"};
    for (const QString& key : enabled)
        EXPECT_EQ(bag->Value("Link" + key), QVariant(false)) << key.toStdString();
    EXPECT_EQ(bag->Value("LinkFont"), QVariant(QStringLiteral("Lucida Grande\rLucida Sans\rArial\rsans-serif")));
    EXPECT_EQ(bag->Value("LinkColor"), QVariant(QColor(0, 0, 0)));
    EXPECT_EQ(bag->Value("LinkSize"), QVariant(12));
    EXPECT_EQ(bag->Value("LinkBold"), QVariant(false));
    EXPECT_EQ(bag->Value("LinkItalic"), QVariant(false));
    EXPECT_EQ(bag->Value("LinkUnderline"), QVariant(false));
    EXPECT_EQ(bag->Value("LinkTemplateFont"), QVariant(0));
    EXPECT_FALSE(bag->HasKey("LinkLineSpace"));
    EXPECT_FALSE(bag->HasKey("LinkAlignment"));
    // Six flags and seven values make 13. LineSpace and Alignment are left out because the last
    // constructor argument is false, although their two flags are still written.
    EXPECT_EQ(bag->Count(), 13);
    EXPECT_FALSE(font.HasParagraph());
    EXPECT_FALSE(font.MasterFont);
    EXPECT_EQ(font.ParentFont, nullptr);

    // The second font shares the bag under another prefix, and with true it also gets the two
    // paragraph values.
    claFont paragraph(bag, QStringLiteral("Show"), &project, true);
    EXPECT_EQ(bag->Value("ShowLineSpace"), QVariant(5));
    EXPECT_EQ(bag->Value("ShowAlignment"), QVariant(0));
}

TEST_F(claFontTest, ConstructorKeepsStoredValues)
{
    auto bag = std::make_shared<claDynamicVariables>();
    // The key is spelled in another case on purpose. If the constructor missed it, it would add a
    // second FontEnabled key and the count below would be 16 instead of 15.
    bag->SetValue("hoverFONTENABLED", true);
    bag->SetValue("HoverSize", 20);
    claFont font(bag, QStringLiteral("Hover"), &project, true);
    EXPECT_EQ(bag->Value("HoverFontEnabled"), QVariant(true));
    EXPECT_EQ(bag->Value("HoverSize"), QVariant(20));
    EXPECT_EQ(bag->Value("HoverColorEnabled"), QVariant(false));
    EXPECT_EQ(bag->Count(), 15);
}

TEST_F(claFontTest, OldFileFlagEnablesEveryGroupOfFontsMadeMeanwhile)
{
    // The flag works at construction only: a font made while it is set keeps its groups enabled
    // after it is cleared. A font without a project is built as if the flag were off.
    project.OpenOldFontHack = true;
    auto old = NewFont(&project);
    project.OpenOldFontHack = false;
    auto later = NewFont(&project);
    auto withoutProject = NewFont(nullptr);
    for (const char* key : {"FontEnabled", "ColorEnabled", "SizeEnabled", "StyleEnabled", "LineSpaceEnabled",
                            "AlignmentEnabled"}) {
        EXPECT_TRUE(old->Dyn->BooleanValue(key)) << key;
        EXPECT_FALSE(later->Dyn->BooleanValue(key)) << key;
        EXPECT_FALSE(withoutProject->Dyn->BooleanValue(key)) << key;
    }
}

TEST_F(claFontTest, NilBagFailsAtConstruction)
{
    EXPECT_THROW(claFont(nullptr, QString(), &project, true), NilObjectException);
}

TEST_F(claFontTest, NewFontAnswersTheMastersValues)
{
    Master()->Dyn->SetValue("Size", 14);
    Master()->Dyn->SetValue("Bold", true);
    Master()->Dyn->SetValue("Alignment", 2);
    auto font = NewFont(&project);
    // These own values are stored but their groups are off, so each answer below has to be the
    // master's.
    font->Dyn->SetValue("Size", 30);
    font->Dyn->SetValue("Bold", false);
    font->Dyn->SetValue("Alignment", 1);
    EXPECT_EQ(font->GetAttribute("Size"), QVariant(14));
    EXPECT_EQ(font->GetAttribute("Bold"), QVariant(true));
    EXPECT_EQ(font->GetAttribute("Alignment"), QVariant(2));
    EXPECT_EQ(font->GetAttribute("Font").toString(), claFont::DefaultFontList());
}

TEST_F(claFontTest, GroupsSwitchOnAndOffTogether)
{
    auto font = NewFont(&project);
    font->Dyn->SetValue("Size", 30);
    font->Dyn->SetValue("Bold", true);
    font->Dyn->SetValue("Underline", true);
    font->Dyn->SetValue("Color", QColor(255, 0, 0));

    // Only the size group goes on. The stored red and bold stay hidden, and colour and bold still
    // come from the master.
    font->Dyn->SetValue("SizeEnabled", true);
    EXPECT_EQ(font->GetAttribute("Size"), QVariant(30));
    EXPECT_EQ(font->GetAttribute("Color"), QVariant(QColor(0, 0, 0)));
    EXPECT_EQ(font->GetAttribute("Bold"), QVariant(false));

    font->Dyn->SetValue("StyleEnabled", true);
    // The attribute is asked for in lower case to show that lookup ignores case.
    EXPECT_EQ(font->GetAttribute("bold"), QVariant(true));
    EXPECT_EQ(font->GetAttribute("Italic"), QVariant(false));
    EXPECT_EQ(font->GetAttribute("Underline"), QVariant(true));

    // Switching a group off hides the stored 30 without erasing it, so it returns when the group
    // is switched on again.
    font->Dyn->SetValue("SizeEnabled", false);
    EXPECT_EQ(font->GetAttribute("Size"), QVariant(12));
    font->Dyn->SetValue("SizeEnabled", true);
    EXPECT_EQ(font->GetAttribute("Size"), QVariant(30));
}

TEST_F(claFontTest, InheritsThroughParentTemplateAndMaster)
{
    const int32_t bigger = AddTemplate(project, "Bigger", 20);
    auto base = NewFont(&project);
    base->Dyn->SetValue("TemplateFont", bigger);
    // Builds the chain hover, link, base, template "Bigger", master. None of the three fonts has
    // an enabled group, so a size request travels as far as the template's 20.
    auto link = NewFont(&project, false, "Link");
    link->ParentFont = base;
    link->Dyn->SetValue("LinkTemplateFont", 0);
    auto hover = NewFont(&project, false, "Hover");
    hover->ParentFont = link;

    EXPECT_EQ(hover->GetAttribute("Size"), QVariant(20)) << "parent, parent, then the base's template";
    EXPECT_EQ(hover->GetAttribute("Color"), QVariant(QColor(0, 0, 0))) << "the template defers to the master";
    EXPECT_EQ(hover->GetAttribute("LineSpace"), QVariant(5)) << "no paragraph keys of its own, yet inherited";

    // The nearest enabled font wins, so link's 9 is found before the walk gets to the template's
    // 20.
    link->Dyn->SetValue("LinkSizeEnabled", true);
    link->Dyn->SetValue("LinkSize", 9);
    EXPECT_EQ(hover->GetAttribute("Size"), QVariant(9));

    // With link switched off again and base pointing at template 0, the walk ends at the master's
    // 12.
    base->Dyn->SetValue("TemplateFont", 0);
    link->Dyn->SetValue("LinkSizeEnabled", false);
    EXPECT_EQ(hover->GetAttribute("Size"), QVariant(12));
}

TEST_F(claFontTest, RemovedTemplateFallsBackToMasterAndReusedIdFollowsTheNewTemplate)
{
    AddTemplate(project, "One", 20);
    const int32_t two = AddTemplate(project, "Two", 24);
    auto font = NewFont(&project);
    font->Dyn->SetValue("TemplateFont", two);
    EXPECT_EQ(font->GetAttribute("Size"), QVariant(24));
    // The font keeps the removed id in TemplateFont. While no template has that id, the master
    // answers.
    project.FontTemplates->RemoveFont(two);
    EXPECT_EQ(font->GetAttribute("Size"), QVariant(12));
    // Id 1 is the largest one left, so the new template gets 2 again. The font, still naming 2,
    // now follows it and answers 33.
    ASSERT_EQ(AddTemplate(project, "Again", 33), two);
    EXPECT_EQ(font->GetAttribute("Size"), QVariant(33));
}

TEST_F(claFontTest, CyclicTemplateChainsEndAtTheMaster)
{
    const int32_t one = AddTemplate(project, "One", 20);
    const int32_t two = AddTemplate(project, "Two", 24);
    const int32_t self = AddTemplate(project, "Self", 26);
    auto templates = project.FontTemplates;
    // Makes two loops: one and two name each other, and self names itself. A walk that only
    // followed TemplateFont would never end.
    templates->GetFont(one)->Dyn->SetValue("TemplateFont", two);
    templates->GetFont(two)->Dyn->SetValue("TemplateFont", one);
    templates->GetFont(self)->Dyn->SetValue("TemplateFont", self);
    // 15 differs from the default 12 and from the templates' 20, 24 and 26, so only the stored
    // master value can satisfy the checks.
    Master()->Dyn->SetValue("Size", 15);
    // With an enabled size group a template would answer by itself and the loop would never be
    // entered.
    for (const int32_t id : {one, two, self})
        templates->GetFont(id)->Dyn->SetValue("SizeEnabled", false);

    auto font = NewFont(&project);
    // Each loop is entered from a font outside it and from one of its own members, as both starts
    // must come to an end.
    for (const int32_t id : {one, two, self}) {
        font->Dyn->SetValue("TemplateFont", id);
        EXPECT_EQ(font->GetAttribute("Size"), QVariant(15)) << id;
        EXPECT_EQ(templates->GetFont(id)->GetAttribute("Size"), QVariant(15)) << id;
    }
}

TEST_F(claFontTest, DamagedMasterStillEndsTheWalk)
{
    const int32_t one = AddTemplate(project, "One", 20);
    project.FontTemplates->GetFont(one)->Dyn->SetValue("SizeEnabled", false);
    Master()->Dyn->SetValue("SizeEnabled", false);
    // The master is disabled and points back at a template that is disabled too. The walk must
    // still stop at the master and take its stored 11, whatever its flag says.
    Master()->Dyn->SetValue("TemplateFont", one);
    Master()->Dyn->SetValue("Size", 11);
    auto font = NewFont(&project);
    EXPECT_EQ(font->GetAttribute("Size"), QVariant(11));
}

TEST_F(claFontTest, LookupFailures)
{
    auto font = NewFont(&project, false);
    EXPECT_THROW(font->GetAttribute("Weight"), KeyNotFoundException);
    // With the flag on, the font must answer from its own bag, but it was made without paragraph
    // values and has no Alignment key. It does not fall back to the master then.
    font->Dyn->SetValue("AlignmentEnabled", true);
    EXPECT_THROW(font->GetAttribute("Alignment"), KeyNotFoundException);
    auto orphan = NewFont(nullptr);
    EXPECT_THROW(orphan->GetAttribute("Size"), NilObjectException);
    // An enabled group needs no template, so the missing project no longer matters and the font's
    // own default of 12 is returned.
    orphan->Dyn->SetValue("SizeEnabled", true);
    EXPECT_EQ(orphan->GetAttribute("Size"), QVariant(12));
}

TEST_F(claFontTest, GetFontTakesTheFirstAvailableFamily)
{
    struct Case {
        QStringList installed;
        QString list;
        QString expected;
    };
    // Families are tried in list order and matched without regard to case, but returned as the
    // list spells them. Generic names count as available without being installed. If nothing fits,
    // the result is empty. Entries are not trimmed, so " Arial" with its leading blank is passed
    // over for Monospace.
    const Case cases[] = {
        {{"Arial"}, claFont::DefaultFontList(), "Arial"},
        {{"arial", "Lucida Sans"}, "ARIAL\rLucida Sans", "ARIAL"},
        {{}, claFont::DefaultFontList(), "sans-serif"},
        {{}, "Lucida Grande\rArial", ""},
        {{"Arial"}, " Arial\rMonospace", "Monospace"},
    };
    for (const Case& c : cases) {
        InstalledFonts installed(c.installed);
        auto font = NewFont(&project);
        font->Dyn->SetValue("FontEnabled", true);
        font->Dyn->SetValue("Font", c.list);
        EXPECT_EQ(font->GetFont(), c.expected) << c.list.toStdString();
    }
}

TEST_F(claFontTest, EqualsComparesStoredValues)
{
    struct Case {
        const char* what;
        std::function<void(claFont&)> change;
        bool paragraphOther;
        bool equal;
    };
    // Stored values are compared, not effective ones, so a changed family counts even while its
    // group is off. Prefix, parent and the case of family names do not count, nor does the form in
    // which a colour was given. Paragraph settings, their flags included, are compared only if
    // both fonts have paragraph values.
    const Case cases[] = {
        {"same", [](claFont&) {}, true, true},
        {"family of a disabled group", [](claFont& f) { Set(f, "Font", "Arial"); }, true, false},
        {"family in other case", [](claFont& f) { Set(f, "Font", claFont::DefaultFontList().toUpper()); }, true, true},
        {"colour", [](claFont& f) { Set(f, "Color", QColor(0, 0, 1)); }, true, false},
        {"same colour in another form", [](claFont& f) { Set(f, "Color", QColor::fromHsv(0, 0, 0)); }, true, true},
        {"underline", [](claFont& f) { Set(f, "Underline", true); }, true, false},
        {"template", [](claFont& f) { Set(f, "TemplateFont", 2); }, true, false},
        {"line space enabled", [](claFont& f) { Set(f, "LineSpaceEnabled", true); }, true, false},
        {"alignment", [](claFont& f) { Set(f, "Alignment", 1); }, true, false},
        {"no paragraph keys", [](claFont&) {}, false, true},
        {"line space flag without paragraph keys", [](claFont& f) { Set(f, "LineSpaceEnabled", true); }, false, true},
        {"parent differs", [this](claFont& f) { f.ParentFont = Master(); }, true, true},
    };
    for (const Case& c : cases) {
        auto font = NewFont(&project);
        auto other = NewFont(&project, c.paragraphOther, "Menu");
        c.change(*other);
        EXPECT_EQ(font->Equals(other.get()), c.equal) << c.what;
        // The reverse check matters where just one of the two fonts has paragraph values: the
        // answer must not depend on which side asks.
        EXPECT_EQ(other->Equals(font.get()), c.equal) << c.what;
    }
    EXPECT_THROW(NewFont(&project)->Equals(nullptr), NilObjectException);
}

TEST_F(claFontTest, MasterTemplateOfANewProjectExportsSevenDeclarations)
{
    EXPECT_EQ(Master()->Export(), MasterCss());
    // A font with all groups off exports exactly what the master does, because Export writes
    // effective values.
    EXPECT_EQ(NewFont(&project)->Export(), MasterCss());
}

TEST_F(claFontTest, ExportWritesEffectiveValues)
{
    auto font = NewFont(&project);
    for (const char* key : {"FontEnabled", "ColorEnabled", "SizeEnabled", "StyleEnabled"})
        font->Dyn->SetValue(key, true);
    font->Dyn->SetValue("Font", "Arial");
    font->Dyn->SetValue("Color", QColor(0x12, 0xAB, 0xEF));
    font->Dyn->SetValue("Size", 20);
    font->Dyn->SetValue("Bold", true);
    font->Dyn->SetValue("Italic", true);
    font->Dyn->SetValue("Underline", true);
    // The line space group stays off, so this 40 is ignored and the master's 3 gives a line height
    // of 20 + 3 = 23.
    font->Dyn->SetValue("LineSpace", 40);
    Master()->Dyn->SetValue("LineSpace", 3);
    EXPECT_EQ(font->Export(), QStringLiteral("font-family:'Arial';\rfont-size:20px;\rcolor:#12abef;\r"
                                             "line-height:23px;\rfont-weight:bold;\rfont-style:italic;\r"
                                             "text-decoration:underline;\r"));
}

TEST_F(claFontTest, ExportFamilyList)
{
    struct Case {
        QString list;
        QString declaration;
    };
    // Generic families stay unquoted and keep their spelling; other names are quoted, with quotes
    // and backslashes escaped. "<" and the line feed become escapes of six hex digits. The full
    // six are needed because CSS would read a following hex digit, such as the b of "<b>", as part
    // of a shorter number.
    const Case cases[] = {
        {"Arial", "font-family:'Arial';"},
        {"Georgia\rSerif\rMONOSPACE\rcursive\rFantasy", "font-family:'Georgia',Serif,MONOSPACE,cursive,Fantasy;"},
        {"O'Neil \\ Sans\rsans-serif", "font-family:'O\\'Neil \\\\ Sans',sans-serif;"},
        {"</style>\n<b>", "font-family:'\\00003C/style>\\00000A\\00003Cb>';"},
    };
    for (const Case& c : cases) {
        auto font = NewFont(&project);
        font->Dyn->SetValue("FontEnabled", true);
        font->Dyn->SetValue("Font", c.list);
        EXPECT_EQ(font->Export().section(eol, 0, 0), c.declaration);
    }
}

TEST_F(claFontTest, LineHeightAddsLineSpaceOnlyForParagraphFonts)
{
    Master()->Dyn->SetValue("LineSpace", 8);
    auto paragraph = NewFont(&project);
    paragraph->Dyn->SetValue("LineSpace", 40);
    // This font has no paragraph values, so its line height is the bare size, 12, even though the
    // master's line space is 8. The paragraph font gets 12 + 8 = 20.
    auto menu = NewFont(&project, false, "Entry");
    EXPECT_EQ(paragraph->Export().section(eol, 3, 3), "line-height:20px;") << "inherited line space, not its own";
    EXPECT_EQ(menu->Export().section(eol, 3, 3), "line-height:12px;");
}

TEST_F(claFontTest, ExportParagraphAlignments)
{
    // Values outside 0 to 2 write no declaration at all, so the alignment is then left to other
    // style rules.
    const std::pair<int, QString> cases[] = {
        {0, "text-align:left;\r"}, {1, "text-align:center;\r"}, {2, "text-align:right;\r"}, {3, ""}, {-1, ""}};
    auto font = NewFont(&project);
    font->Dyn->SetValue("AlignmentEnabled", true);
    for (const auto& [alignment, css] : cases) {
        font->Dyn->SetValue("Alignment", alignment);
        EXPECT_EQ(font->ExportParagraph(), css) << alignment;
    }
    Master()->Dyn->SetValue("Alignment", 2);
    // The new font's alignment group is off, so the 2 comes from the master.
    EXPECT_EQ(NewFont(&project)->ExportParagraph(), "text-align:right;\r");
}

TEST_F(claFontTest, TemplatesAreFoundThroughTheCurrentProject)
{
    claProject other;
    other.FontTemplates->GetFont(0)->Dyn->SetValue("Size", 40);
    auto font = NewFont(&project);
    // Changing the project after construction must redirect the lookup. A font that held on to its
    // first project's master would still answer 12.
    font->CallSetBase(&other);
    EXPECT_EQ(font->Base, &other);
    EXPECT_EQ(font->GetAttribute("Size"), QVariant(40));
}
