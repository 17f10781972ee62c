/*
 * Checks which templates a font may follow and how circles among templates are broken. Rows lists
 * the choices, ChainReaches walks from one template along the followed ids, and RepairChains
 * resets links that form a circle, which loading is expected to do as well. The templates come
 * from AddTemplate, which numbers them 1, 2, 3 in the order of adding, and Follow changes their
 * links afterwards.
 */
#include "parts/FontDialogTestSupport.h"
#include "parts/FontTemplateChoice.h"
#include "parts/FontTestSupport.h"
#include "platform/BinaryStream.h"

namespace {

using TemplateChoice = EnglishTexts;

// Changes the link of an existing template. AddTemplate needs the followed id before the new
// template has its own, so a test closes a circle with this call.
void Follow(claProject& project, int32_t id, int32_t followed)
{
    project.FontTemplates->GetFont(id)->Dyn->SetValue("TemplateFont", followed);
}

// The pop-up as "text:tag" lines, "-" for the separator.
QStringList Listed(const std::vector<FontTemplateChoice::Row>& rows)
{
    QStringList lines;
    for (const FontTemplateChoice::Row& row : rows)
        lines << (row.separator ? QStringLiteral("-") : row.text + u':' + QString::number(row.tag));
    return lines;
}

} // namespace

TEST_F(TemplateChoice, AFontThatIsNoTemplateMayFollowEveryTemplate)
{
    claProject project;
    const int32_t a = AddTemplate(project, "A", 10);
    AddTemplate(project, "B", 11, a);
    // Id 0 excludes no template, so B is listed although it follows A.
    EXPECT_EQ(Listed(FontTemplateChoice::Rows(*project.FontTemplates, 0)),
              QStringList({"Master template:0", "-", "A:1", "B:2"}));
}

TEST_F(TemplateChoice, ATemplateIsNeverOfferedItselfNorTemplatesThatFollowIt)
{
    claProject project;
    const int32_t a = AddTemplate(project, "A", 10);
    const int32_t b = AddTemplate(project, "B", 11, a);
    AddTemplate(project, "C", 12, b);
    AddTemplate(project, "D", 13);
    AddTemplate(project, "E", 14, 99); // follows a removed template
    // B follows A directly and C reaches A through B, so both drop out with A itself. D follows
    // the master, and E's chain ends at the unknown id 99 without meeting A.
    EXPECT_EQ(Listed(FontTemplateChoice::Rows(*project.FontTemplates, a)),
              QStringList({"Master template:0", "-", "D:4", "E:5"}));
    // A is offered here because the link runs from B to A, not the other way. Only B and its
    // follower C are missing.
    EXPECT_EQ(Listed(FontTemplateChoice::Rows(*project.FontTemplates, b)),
              QStringList({"Master template:0", "-", "A:1", "D:4", "E:5"}));
}

TEST_F(TemplateChoice, WithNothingToOfferTheMasterStandsAlone)
{
    claProject project;
    // The separator appears only when at least one template follows it.
    EXPECT_EQ(Listed(FontTemplateChoice::Rows(*project.FontTemplates, 0)), QStringList({"Master template:0"}));
    const int32_t a = AddTemplate(project, "A", 10);
    EXPECT_EQ(Listed(FontTemplateChoice::Rows(*project.FontTemplates, a)), QStringList({"Master template:0"}));
}

TEST_F(TemplateChoice, ChainTestEndsOnACircleThatMissesTheTarget)
{
    claProject project;
    const int32_t a = AddTemplate(project, "A", 10);
    const int32_t b = AddTemplate(project, "B", 11, a);
    const int32_t c = AddTemplate(project, "C", 12);
    // A and B now follow each other, and C leads into that circle from outside.
    Follow(project, a, b);
    Follow(project, c, a);
    const claFontTemplates& templates = *project.FontTemplates;
    EXPECT_TRUE(FontTemplateChoice::ChainReaches(templates, c, b));
    // The walk goes C, A, B, A and so on without meeting 7, so it has to notice the repetition to
    // end at all.
    EXPECT_FALSE(FontTemplateChoice::ChainReaches(templates, c, 7));
    // A never gets to the master, because its chain stays in the circle.
    EXPECT_FALSE(FontTemplateChoice::ChainReaches(templates, a, 0));
    EXPECT_FALSE(FontTemplateChoice::ChainReaches(templates, 42, a));
}

TEST_F(TemplateChoice, RepairBreaksEveryCircleAtItsSmallestId)
{
    claProject project;
    const int32_t a = AddTemplate(project, "A", 10);
    const int32_t b = AddTemplate(project, "B", 11, a);
    const int32_t c = AddTemplate(project, "C", 12, b);
    const int32_t d = AddTemplate(project, "D", 13);
    // The links now run 1 to 3 to 2 to 1, and the next line makes D follow itself.
    Follow(project, a, c);
    Follow(project, d, d);
    claFontTemplates& templates = *project.FontTemplates;
    EXPECT_TRUE(FontTemplateChoice::RepairChains(templates));
    auto followed = [&](int32_t id) { return templates.GetFont(id)->Dyn->IntegerValue("TemplateFont"); };
    // Only the link of the smallest id in the circle is cut. B and C keep theirs, so the chain
    // becomes C, B, A, master.
    EXPECT_EQ(followed(a), 0);
    EXPECT_EQ(followed(b), a);
    EXPECT_EQ(followed(c), b);
    EXPECT_EQ(followed(d), 0);
    // False means that nothing had to change, so a second run finds no circle left.
    EXPECT_FALSE(FontTemplateChoice::RepairChains(templates));
}

TEST_F(TemplateChoice, LoadingRepairsACircle)
{
    claProject saved;
    const int32_t a = AddTemplate(saved, "A", 10);
    const int32_t b = AddTemplate(saved, "B", 11, a);
    Follow(saved, a, b);
    QByteArray bytes;
    BinaryStream out(&bytes);
    // The circle is saved as it stands, so the repair seen below must come from Load.
    saved.FontTemplates->Save(out);

    claProject loaded;
    BinaryStream in(&bytes);
    loaded.FontTemplates->Load(in);
    EXPECT_EQ(loaded.FontTemplates->GetFont(a)->Dyn->IntegerValue("TemplateFont"), 0);
    EXPECT_EQ(loaded.FontTemplates->GetFont(b)->Dyn->IntegerValue("TemplateFont"), a);
}
