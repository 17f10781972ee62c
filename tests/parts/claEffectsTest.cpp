/*
 * Checks how claEffects handles the looks for mouse over, mouse click and visited: the switches it
 * adds to the bag, the property rows it builds, and the media use, duplication and base project it
 * passes on to its sub-parts. The effects and their sub-parts work on one shared bag, so they meet
 * only through key names: prefix, then group, then property. The fixture supplies that bag, a
 * project and a small media library, and Describe turns the built rows into short words that can
 * be compared as a list.
 */
#include "LinkTestSupport.h"
#include "inspector/claPropertyEditCheckbox.h"
#include "inspector/claPropertyEditFile.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertySeperator.h"
#include "model/claBackground.h"
#include "model/claBorder.h"
#include "model/claPadding.h"
#include "parts/claEffects.h"
#include "parts/claFont.h"

#include <gtest/gtest.h>

namespace {

// The order counts, because the constructor test compares it with the order of the keys in the
// bag. Visited has no picture switch, which makes 5 + 5 + 4 = 14.
const char* const SwitchNames[] = {
    "HoverChangeFont", "HoverChangeBackground", "HoverChangeBorder", "HoverChangePadding", "HoverChangePicture",
    "ActiveChangeFont", "ActiveChangeBackground", "ActiveChangeBorder", "ActiveChangePadding", "ActiveChangePicture",
    "VisitedChangeFont", "VisitedChangeBackground", "VisitedChangeBorder", "VisitedChangePadding",
};

// One word a row: "T:<title>" titled separator, "-" plain separator, "C:<key>" check box,
// "F:<key>/<checked key>" file row, "r" any other row.
QStringList Describe(const claPropertyEditSection& section)
{
    QStringList rows;
    // The first cast that fits names the row. Keep this order in mind when adding a row class that
    // derives from one tested here.
    for (const auto& element : section.Properties) {
        if (auto separator = std::dynamic_pointer_cast<claPropertySeperator>(element))
            rows << (separator->Caption.isEmpty() ? QStringLiteral("-") : "T:" + separator->Caption);
        else if (auto file = std::dynamic_pointer_cast<claPropertyEditFile>(element))
            rows << "F:" + file->FileId + "/" + file->Checked;
        else if (auto box = std::dynamic_pointer_cast<claPropertyEditCheckbox>(element))
            rows << "C:" + box->Checked;
        else
            rows << QStringLiteral("r");
    }
    return rows;
}

// Gives each test its own project, media library and bag. The sub-parts keep a plain pointer to
// the project; the effects are locals of the test body, so they are gone before the project is.
class Effects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadEnglishStrings();
        // These ids are the ones that the tests store under the picture and background keys.
        media = UseLinkMedia(project, {3, 4, 5, 6});
    }

    QStringList Rows(claEffects& effects)
    {
        // A fresh section for each call, so that rows of an earlier call do not add up.
        claPropertyEditSection section(QStringLiteral("s"));
        effects.CallBuildProperties(section);
        return Describe(section);
    }

    // Every sub-part, each keyed under prefix + its group.
    void AddAllParts(claEffects& effects, const QString& prefix)
    {
        // The group name has to match the one in the switch names: with the prefix "P" the font
        // uses "PHover" and its switch is "PHoverChangeFont".
        effects.HoverFont = std::make_shared<claFont>(bag, prefix + "Hover", &project, false);
        effects.HoverBorder = std::make_shared<claBorder>(bag, prefix + "Hover", &project, 0, 0, 0, 0, false);
        effects.HoverBackground = std::make_shared<claBackground>(bag, prefix + "Hover", &project, false, Qt::white, true);
        effects.HoverPadding = std::make_shared<claPadding>(bag, prefix + "Hover", &project, false);
        effects.ActiveFont = std::make_shared<claFont>(bag, prefix + "Active", &project, false);
        effects.ActiveBorder = std::make_shared<claBorder>(bag, prefix + "Active", &project, 0, 0, 0, 0, false);
        effects.ActiveBackground = std::make_shared<claBackground>(bag, prefix + "Active", &project, false, Qt::white, true);
        effects.ActivePadding = std::make_shared<claPadding>(bag, prefix + "Active", &project, false);
        effects.VisitedFont = std::make_shared<claFont>(bag, prefix + "Visited", &project, false);
        effects.VisitedBorder = std::make_shared<claBorder>(bag, prefix + "Visited", &project, 0, 0, 0, 0, false);
        effects.VisitedBackground = std::make_shared<claBackground>(bag, prefix + "Visited", &project, false, Qt::white, true);
        effects.VisitedPadding = std::make_shared<claPadding>(bag, prefix + "Visited", &project, false);
    }

    claProject project;
    std::shared_ptr<LinkMedia> media;
    DynPtr bag = std::make_shared<claDynamicVariables>();
};

}

TEST_F(Effects, ConstructorAddsTheFourteenSwitches)
{
    // Set before the constructor runs, to show that a switch already in the bag keeps its value.
    bag->SetValue(QStringLiteral("PActiveChangeBorder"), true);
    claEffects effects(bag, QStringLiteral("P"), &project);
    QStringList keys;
    for (const QVariant& key : bag->Keys())
        keys << key.toString();
    QStringList expected;
    for (const char* name : SwitchNames)
        expected << QStringLiteral("P") + name;
    // The bag lists keys in the order they were added. The preset key was there first, and the
    // constructor adds the other 13 behind it.
    expected.move(expected.indexOf("PActiveChangeBorder"), 0);
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(bag->BooleanValue(QStringLiteral("PActiveChangeBorder")));
    EXPECT_FALSE(bag->BooleanValue(QStringLiteral("PHoverChangeFont")));
}

TEST_F(Effects, RowsOfEachGroup)
{
    // No sub-parts and no picture keys: the switches alone give neither rows nor group titles.
    claEffects none(bag, QString(), &project);
    EXPECT_EQ(Rows(none), QStringList());

    // The presence of the key is enough for a file row, even with the value 0, which names no
    // picture.
    bag->SetValue(QStringLiteral("HoverPicture"), 0);
    bag->SetValue(QStringLiteral("ActivePicture"), 0);
    EXPECT_EQ(Rows(none), QStringList({"T:Mouse over", "F:HoverPicture/HoverChangePicture", "T:Mouse click",
                                       "F:ActivePicture/ActiveChangePicture"}));
}

TEST_F(Effects, RowsOfAllSubPartsShowTheSwitchedOnes)
{
    claEffects effects(bag, QStringLiteral("P"), &project);
    AddAllParts(effects, QStringLiteral("P"));
    // A part that is switched on shows its own rows below its check box: four for padding, eight
    // for a border. The parts left off show the check box alone.
    bag->SetValue(QStringLiteral("PHoverChangePadding"), true);
    bag->SetValue(QStringLiteral("PVisitedChangeBorder"), true);
    const QStringList rows = Rows(effects);
    // The title opens a group and plain separators stand only between parts, so none follows the
    // last one. Without picture keys there are no file rows.
    const QStringList expected{
        "T:Mouse over", "C:PHoverChangeFont", "-", "C:PHoverChangeBackground", "-", "C:PHoverChangeBorder", "-",
        "C:PHoverChangePadding", "r", "r", "r", "r",
        "T:Mouse click", "C:PActiveChangeFont", "-", "C:PActiveChangeBackground", "-", "C:PActiveChangeBorder", "-",
        "C:PActiveChangePadding",
        "T:Visited", "C:PVisitedChangeFont", "-", "C:PVisitedChangeBackground", "-", "C:PVisitedChangeBorder",
        "r", "r", "r", "r", "r", "r", "r", "r", "-", "C:PVisitedChangePadding"};
    EXPECT_EQ(rows, expected);
}

TEST_F(Effects, ASwitchWithoutItsPartShowsNothing)
{
    claEffects effects(bag, QString(), &project);
    effects.ActivePadding = std::make_shared<claPadding>(bag, QStringLiteral("Active"), &project, false);
    // The switch is on but HoverFont is null, so the whole mouse over group stays away, title
    // included.
    bag->SetValue(QStringLiteral("HoverChangeFont"), true);
    EXPECT_EQ(Rows(effects), QStringList({"T:Mouse click", "C:ActiveChangePadding"}));
}

TEST_F(Effects, UseMediaMarksPicturesThenBackgrounds)
{
    claEffects effects(bag, QStringLiteral("Item"), &project);
    effects.HoverBackground = std::make_shared<claBackground>(bag, "ItemHover", &project, false, Qt::white, true);
    effects.ActiveBackground = std::make_shared<claBackground>(bag, "ItemActive", &project, false, Qt::white, true);
    bag->SetValue(QStringLiteral("ItemHoverPicture"), 3);
    bag->SetValue(QStringLiteral("ItemActivePicture"), 4);
    bag->SetValue(QStringLiteral("ItemHoverBackgroundImage"), 5);
    bag->SetValue(QStringLiteral("ItemActiveBackgroundImage"), 6);
    Dictionary used;
    effects.CallUseMedia(used);
    QList<int> marked;
    for (const QVariant& key : used.Keys())
        marked << key.toInt();
    // The dictionary keeps the order of insertion. Both pictures are marked first, then the click
    // background (6) before the mouse over background (5).
    EXPECT_EQ(marked, QList<int>({3, 4, 6, 5}));
}

TEST_F(Effects, DuplicateRemapsPicturesIntoTheTargetLibrary)
{
    claEffects effects(bag, QStringLiteral("Item"), &project);
    // The background image is remapped by this sub-part, while the two pictures belong to the
    // effects themselves.
    effects.HoverBackground = std::make_shared<claBackground>(bag, "ItemHover", &project, false, Qt::white, true);
    bag->SetValue(QStringLiteral("ItemHoverPicture"), 3);
    bag->SetValue(QStringLiteral("ItemActivePicture"), 4);
    bag->SetValue(QStringLiteral("ItemHoverBackgroundImage"), 5);

    claMedia other;
    // The copy starts with the ids of the source library. Duplicate then replaces them in the copy
    // with ids from the target.
    auto copy = bag->Duplicate();
    effects.Duplicate(*copy, media.get(), &other);
    for (const auto& [key, id] : {std::pair{"ItemHoverPicture", 3}, {"ItemActivePicture", 4}, {"ItemHoverBackgroundImage", 5}}) {
        // The source bag must keep its ids, since its own project still uses them.
        EXPECT_EQ(bag->IntegerValue(QLatin1String(key)), id);
        const int32_t copied = copy->IntegerValue(QLatin1String(key));
        EXPECT_GT(copied, 0);
        // The target library chooses the new id, so the entries are compared by content and not by
        // number.
        EXPECT_EQ(other.GetMedia(copied), media->GetMedia(id)) << key;
    }

    // With the same library on both sides the ids are still valid and must stay as they are.
    auto same = bag->Duplicate();
    effects.Duplicate(*same, media.get(), media.get());
    EXPECT_EQ(same->IntegerValue(QStringLiteral("ItemHoverPicture")), 3);
    EXPECT_EQ(same->IntegerValue(QStringLiteral("ItemActivePicture")), 4);
}

TEST_F(Effects, SetBaseReachesEverySubPart)
{
    claEffects effects(bag, QString(), &project);
    AddAllParts(effects, QString());
    // One missing part must not stop the base from reaching the others.
    effects.VisitedFont.reset();
    claProject other;
    effects.CallSetBase(&other);
    EXPECT_EQ(effects.Base, &other);
    // Covers each kind of part once, font, padding, border and background, and all three groups.
    for (claItemPart* part : std::initializer_list<claItemPart*>{effects.HoverFont.get(), effects.HoverPadding.get(),
                                                                 effects.ActiveBorder.get(), effects.VisitedBackground.get()})
        EXPECT_EQ(part->Base, &other);
}
