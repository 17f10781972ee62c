#include "files/OldImportAccess.h"

#include "items/gallery/claItemGallery.h"
#include "items/menu/claItemMenu.h"
#include "items/picture/claItemPicture.h"
#include "items/shape/claItemShape.h"
#include "items/text/claItemText.h"
#include "support/CaseNames.h"

#include <QColor>
#include <functional>

namespace {

using Entries = QList<QPair<QString, QVariant>>;

// A value with its stored kind, so a copy that changed the kind fails as well.
QString Described(const QVariant& value)
{
    if (!value.isValid())
        return QStringLiteral("<absent>");
    const QString text = value.typeId() == QMetaType::QColor ? value.value<QColor>().name() : value.toString();
    return QString::fromLatin1(value.typeName()) + QLatin1Char(' ') + text;
}

DynPtr BagOf(const Entries& entries)
{
    auto bag = NewBag();
    for (const auto& [key, value] : entries)
        bag->SetValue(key, value);
    return bag;
}

void ExpectEntries(const claDynamicVariables& bag, const Entries& expected)
{
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Described(bag.Lookup(key, QVariant())), Described(value)) << key.toStdString();
}

// Keys the conversion must leave as the owner's constructor wrote them.
void ExpectUnchanged(const claDynamicVariables& bag, const claDynamicVariables& fresh, const QStringList& keys)
{
    for (const QString& key : keys) {
        EXPECT_TRUE(fresh.HasKey(key)) << key.toStdString();
        EXPECT_EQ(Described(bag.Lookup(key, QVariant())), Described(fresh.Lookup(key, QVariant())))
            << key.toStdString();
    }
}

const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);
const QColor Blue(0, 0, 255);

// The objects whose parts the conversions fill, as the import makes them.
enum class Owner { Shape, Picture, Menu, Text, Gallery };

DynPtr OwnerBag(Owner owner, claProject& project)
{
    auto bag = NewBag();
    switch (owner) {
    case Owner::Shape:
        claPageItem::New<claItemShape>(&project, bag);
        break;
    case Owner::Picture:
        claPageItem::New<claItemPicture>(&project, bag);
        break;
    case Owner::Menu:
        claPageItem::New<claItemMenu>(&project, bag);
        break;
    case Owner::Text:
        claPageItem::New<claItemText>(&project, bag);
        break;
    case Owner::Gallery:
        claPageItem::New<claItemGallery>(&project, bag);
        break;
    }
    return bag;
}

using PartConversion = std::function<void(OldImportAccess&, claDynamicVariables&, const claDynamicVariables&)>;

struct PartCase
{
    const char* Name;
    Owner Of;
    PartConversion Convert;
    Entries Old;
    Entries Expected;
    QStringList Unchanged;
    // Written into the new bag before the conversion, as an earlier edit would have left it.
    Entries Preset = {};
};

void PrintTo(const PartCase& c, std::ostream* out)
{
    *out << c.Name;
}

PartConversion Padding(const QString& newPrefix, const QString& oldPrefix)
{
    return [=](OldImportAccess& job, claDynamicVariables& bag, const claDynamicVariables& old) {
        job.ImportPadding(bag, newPrefix, old, oldPrefix);
    };
}

PartConversion Border(const QString& newPrefix, const QString& oldPrefix)
{
    return [=](OldImportAccess& job, claDynamicVariables& bag, const claDynamicVariables& old) {
        job.ImportBorder(bag, newPrefix, old, oldPrefix);
    };
}

PartConversion Background(const QString& newPrefix, const QString& oldPrefix, bool enabled)
{
    return [=](OldImportAccess& job, claDynamicVariables& bag, const claDynamicVariables& old) {
        job.ImportBackground(bag, newPrefix, old, oldPrefix, enabled);
    };
}

PartConversion Font(const QString& newPrefix, const QString& oldPrefix)
{
    return [=](OldImportAccess& job, claDynamicVariables& bag, const claDynamicVariables& old) {
        job.ImportFont(bag, newPrefix, old, oldPrefix);
    };
}

PartConversion LinkEffects(const QString& newPrefix, const QString& oldPrefix, bool fonts, bool pictures)
{
    return [=](OldImportAccess& job, claDynamicVariables& bag, const claDynamicVariables& old) {
        job.ImportLinkEffects(bag, newPrefix, old, oldPrefix, fonts, false, false, false, pictures);
    };
}

PartConversion MenuEntry(const QString& newPrefix, const QString& oldPrefix)
{
    return [=](OldImportAccess& job, claDynamicVariables& bag, const claDynamicVariables& old) {
        job.ImportMenuEntry(bag, newPrefix, old, oldPrefix);
    };
}

class OldImportPartsTest : public testing::TestWithParam<PartCase>
{
protected:
    void SetUp() override
    {
        job.DeclareMedia(QStringLiteral("sky.png"), 2);
        job.DeclareMedia(QStringLiteral("over.png"), 3);
    }

    OldImportAccess job;
};

TEST_P(OldImportPartsTest, MovesOldKeysToTheParts)
{
    const PartCase& c = GetParam();
    const DynPtr fresh = OwnerBag(c.Of, job.Project());
    const DynPtr bag = OwnerBag(c.Of, job.Project());
    for (const auto& [key, value] : c.Preset)
        bag->SetValue(key, value);
    c.Convert(job, *bag, *BagOf(c.Old));
    ExpectEntries(*bag, c.Expected);
    ExpectUnchanged(*bag, *fresh, c.Unchanged);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OldImportPartsTest,
    testing::Values(
        PartCase{"padding keeps each value's kind and leaves a missing side at its default",
                 Owner::Shape,
                 Padding("", ""),
                 {{"PaddingLeft", 3}, {"PaddingRight", 4}, {"PaddingTop", QStringLiteral("7")}},
                 {{"PaddingLeft", 3}, {"PaddingRight", 4}, {"PaddingTop", QStringLiteral("7")}, {"PaddingBottom", 0}},
                 {}},
        PartCase{"thumbnail padding reads only its own prefix",
                 Owner::Gallery,
                 Padding("Icon", "IconPadding"),
                 {{"IconPaddingPaddingTop", 5}, {"IconPaddingPaddingRight", 6}, {"PaddingTop", 9}},
                 {{"IconPaddingTop", 5}, {"IconPaddingRight", 6}},
                 {"PaddingTop", "IconPaddingLeft"}},
        PartCase{"border widths and colours",
                 Owner::Shape,
                 Border("", ""),
                 {{"BorderLeftWidth", 2}, {"BorderLeftColor", Red}, {"BorderBottomColor", Blue},
                  {"BorderTopWidth", 1}},
                 {{"BorderLeftWidth", 2}, {"BorderLeftColor", Red}, {"BorderBottomColor", Blue},
                  {"BorderTopWidth", 1}},
                 {"BorderRightWidth", "BorderRightColor", "BorderBottomWidth", "BorderTopColor"}},
        PartCase{"thumbnail border",
                 Owner::Gallery,
                 Border("Icon", "IconBorder"),
                 {{"IconBorderBorderTopWidth", 4}, {"IconBorderBorderRightColor", Green}, {"BorderTopWidth", 8}},
                 {{"IconBorderTopWidth", 4}, {"IconBorderRightColor", Green}},
                 {"BorderTopWidth"}},
        PartCase{"enabled background takes colour, repeat and a picture named in any letter case",
                 Owner::Shape,
                 Background("", "", true),
                 {{"BackgroundColor", Red}, {"BackgroundRepeat", 3}, {"BackgroundColorEnabled", true},
                  {"BackgroundPictureFilename", QStringLiteral("Sky.PNG")}},
                 {{"BackgroundColor", Red}, {"BackgroundImageRepeat", 3}, {"HasBackgroundColor", true},
                  {"BackgroundImage", 2}, {"HasBackgroundImage", true}},
                 {}},
        PartCase{"enabled background of an empty old bag writes no picture",
                 Owner::Shape,
                 Background("", "", true),
                 {},
                 {{"BackgroundImage", 0}},
                 {"BackgroundColor", "BackgroundImageRepeat", "HasBackgroundColor", "HasBackgroundImage"},
                 {{"BackgroundImage", 7}}},
        PartCase{"an unknown picture never switches the picture off",
                 Owner::Shape,
                 Background("", "", true),
                 {{"BackgroundPictureFilename", QStringLiteral("gone.png")}},
                 {{"BackgroundImage", 0}, {"HasBackgroundImage", true}},
                 {},
                 {{"HasBackgroundImage", true}, {"BackgroundImage", 7}}},
        PartCase{"disabled background switches the colour off and takes no picture",
                 Owner::Shape,
                 Background("", "", false),
                 {{"BackgroundColor", Red}, {"BackgroundRepeat", 2}, {"BackgroundColorEnabled", true},
                  {"BackgroundPictureFilename", QStringLiteral("sky.png")}},
                 {{"BackgroundColor", Red}, {"BackgroundImageRepeat", 2}, {"HasBackgroundColor", false},
                  {"BackgroundImage", 7}},
                 {"HasBackgroundImage"},
                 {{"HasBackgroundColor", true}, {"BackgroundImage", 7}}},
        PartCase{"thumbnail background",
                 Owner::Gallery,
                 Background("Icon", "IconBackground", true),
                 {{"IconBackgroundBackgroundColor", Green}, {"IconBackgroundBackgroundColorEnabled", false},
                  {"IconBackgroundBackgroundPictureFilename", QStringLiteral("over.png")}, {"BackgroundColor", Red}},
                 {{"IconBackgroundColor", Green}, {"IconHasBackgroundColor", false}, {"IconBackgroundImage", 3},
                  {"IconHasBackgroundImage", true}},
                 {"BackgroundColor", "BackgroundImage"}},
        PartCase{"font values move, its switches and paragraph keys stay",
                 Owner::Text,
                 Font("Link", "TextField"),
                 {{"TextFieldFontFont", QStringLiteral("Arial")}, {"TextFieldFontTextColor", Green},
                  {"TextFieldFontTextSize", 18}, {"TextFieldFontBold", true}, {"TextFieldFontItalic", true},
                  {"TextFieldFontUnderline", false}, {"TextFieldFontEnabled", false},
                  {"TextFieldFontTemplateFont", 4}},
                 {{"LinkFont", QStringLiteral("Arial")}, {"LinkColor", Green}, {"LinkSize", 18}, {"LinkBold", true},
                  {"LinkItalic", true}, {"LinkUnderline", false}},
                 {"LinkFontEnabled", "LinkColorEnabled", "LinkSizeEnabled", "LinkStyleEnabled", "LinkTemplateFont"}},
        PartCase{"picture effects only: roll-over pictures and their switches",
                 Owner::Picture,
                 LinkEffects("", "", false, true),
                 {{"PictureHoverEnabled", true}, {"PictureHover", QStringLiteral("over.png")},
                  {"LinkEffectsFontHoverEnabled", true}},
                 {{"HoverChangePicture", true}, {"HoverPicture", 3}, {"ActivePicture", 0}},
                 {"ActiveChangePicture", "HoverChangeFont"},
                 {{"ActivePicture", 5}}},
        PartCase{"text effects only: the three state fonts",
                 Owner::Text,
                 LinkEffects("", "TextField", true, false),
                 {{"TextFieldLinkEffectsFontHoverEnabled", false},
                  {"TextFieldLinkEffectsFontHoverFontFont", QStringLiteral("Verdana")},
                  {"TextFieldLinkEffectsFontActiveEnabled", true},
                  {"TextFieldLinkEffectsFontVisitedFontTextSize", 9}, {"TextFieldPictureHoverEnabled", true}},
                 {{"HoverChangeFont", false}, {"HoverFont", QStringLiteral("Verdana")}, {"ActiveChangeFont", true},
                  {"VisitedSize", 9}},
                 {"VisitedChangeFont", "ActiveFont", "HoverChangePicture", "HoverChangeBackground"}},
        PartCase{"main menu entries: size, alignment, parts and effects under the long old names",
                 Owner::Menu,
                 MenuEntry("MainMenu", "Entry"),
                 {{"EntryWidth", 150}, {"EntryHeight", 30}, {"EntryLinkAlign", 2}, {"EntryBackgroundEnabled", true},
                  {"EntryBackgroundBackgroundColor", Blue}, {"EntryBackgroundBackgroundColorEnabled", true},
                  {"EntryBackgroundBackgroundPictureFilename", QStringLiteral("sky.png")},
                  {"EntryBorderBorderTopWidth", 2}, {"EntryPaddingPaddingLeft", 11}, {"EntryLinkFontFontBold", true},
                  {"EntryLinkEffectsLinkEffectsFontHoverEnabled", true},
                  {"EntryLinkEffectsLinkEffectsFontHoverFontFont", QStringLiteral("Tahoma")},
                  {"EntryLinkEffectsLinkEffectsBackgroundHoverBackgroundColorEnabled", true},
                  {"EntryLinkEffectsLinkEffectsBackgroundVisitedBackgroundColorEnabled", true},
                  {"EntryLinkEffectsLinkEffectsBorderVisitedEnabled", true},
                  {"EntryLinkEffectsLinkEffectsBorderVisitedBorderLeftWidth", 3},
                  {"EntryLinkEffectsLinkEffectsPaddingHoverPaddingTop", 6},
                  {"EntryLinkEffectsPictureHoverEnabled", true}},
                 {{"MainMenuWidth", 150}, {"MainMenuHeight", 30}, {"MainMenuAlignment", 2},
                  {"MainMenuBackgroundColor", Blue}, {"MainMenuHasBackgroundColor", true},
                  {"MainMenuBackgroundImage", 2}, {"MainMenuHasBackgroundImage", true},
                  {"MainMenuBorderTopWidth", 2}, {"MainMenuPaddingLeft", 11}, {"MainMenuBold", true},
                  {"MainMenuHoverChangeFont", true}, {"MainMenuHoverFont", QStringLiteral("Tahoma")},
                  {"MainMenuHoverHasBackgroundColor", true}, {"MainMenuVisitedHasBackgroundColor", false},
                  {"MainMenuVisitedChangeBorder", true}, {"MainMenuVisitedBorderLeftWidth", 3},
                  {"MainMenuHoverPaddingTop", 6}, {"MainMenuHoverPicture", QVariant()}},
                 {"MainMenuHoverChangeBackground", "MainMenuVisitedChangeBackground", "MainMenuHoverChangePicture",
                  "SubMenuWidth", "SubMenuBold"}},
        PartCase{"sub-menu entries without the background switch: colour off, no picture",
                 Owner::Menu,
                 MenuEntry("SubMenu", "EntrySubMenu"),
                 {{"EntrySubMenuBackgroundBackgroundColor", Green},
                  {"EntrySubMenuBackgroundBackgroundRepeat", 4},
                  {"EntrySubMenuBackgroundBackgroundColorEnabled", true},
                  {"EntrySubMenuBackgroundBackgroundPictureFilename", QStringLiteral("sky.png")},
                  {"EntryWidth", 99}},
                 {{"SubMenuBackgroundColor", Green}, {"SubMenuBackgroundImageRepeat", 4},
                  {"SubMenuHasBackgroundColor", false}},
                 {"SubMenuBackgroundImage", "SubMenuHasBackgroundImage", "SubMenuWidth", "MainMenuWidth"}},
        PartCase{"a state switched off still has its look converted, its background colour off",
                 Owner::Menu,
                 MenuEntry("MainMenu", "Entry"),
                 {{"EntryLinkEffectsLinkEffectsBackgroundActiveEnabled", false},
                  {"EntryLinkEffectsLinkEffectsBackgroundActiveBackgroundColor", Green},
                  {"EntryLinkEffectsLinkEffectsBackgroundActiveBackgroundColorEnabled", true},
                  {"EntryLinkEffectsLinkEffectsPaddingVisitedEnabled", false},
                  {"EntryLinkEffectsLinkEffectsPaddingVisitedPaddingBottom", 5}},
                 {{"MainMenuActiveChangeBackground", false}, {"MainMenuActiveBackgroundColor", Green},
                  {"MainMenuActiveHasBackgroundColor", false}, {"MainMenuVisitedChangePadding", false},
                  {"MainMenuVisitedPaddingBottom", 5}, {"MainMenuHasBackgroundColor", false}},
                 {}}),
    CaseNames<PartCase>([](const PartCase& c) { return QString::fromLatin1(c.Name); }));

TEST(OldImportMediaNames, LookUpIgnoringCaseAndGiveZeroForNoOrAnUnknownName)
{
    OldImportAccess job;
    job.DeclareMedia(QStringLiteral("Photo.JPG"), 4);
    const DynPtr old = BagOf({{"Known", QStringLiteral("photo.jpg")},
                              {"Unknown", QStringLiteral("other.jpg")},
                              {"Empty", QString()}});
    EXPECT_EQ(job.MediaIdOf(*old, QStringLiteral("Known")), 4);
    EXPECT_EQ(job.MediaIdOf(*old, QStringLiteral("Unknown")), 0);
    EXPECT_EQ(job.MediaIdOf(*old, QStringLiteral("Empty")), 0);
    EXPECT_EQ(job.MediaIdOf(*old, QStringLiteral("Absent")), 0);
    // An old media record without a name takes over the empty name.
    job.DeclareMedia(QString(), 6);
    EXPECT_EQ(job.MediaIdOf(*old, QStringLiteral("Absent")), 6);
}

}
