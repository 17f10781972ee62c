/*
 * Converts old item data through the import and compares the resulting key/value bags with tables
 * of expected entries. The first tests call single conversions straight on a bag that an item
 * constructor has filled. The later ones save old records to bytes, read them back through
 * PageItem into a page area and inspect the item added there. Both routes share the helpers at the
 * top: BagOf builds the old data, ExpectEntries checks what was converted, and ExpectUnchanged
 * checks what must still equal a fresh item. Media file names have to be declared on the job
 * before a conversion runs, because the new data holds their numeric ids.
 */
#include "files/OldImportAccess.h"

#include "items/code/claItemCode.h"
#include "items/counter/claItemCounter.h"
#include "items/gallery/claItemGallery.h"
#include "items/media/claItemMedia.h"
#include "items/menu/claItemMenu.h"
#include "items/picture/claItemPicture.h"
#include "items/shape/claItemShape.h"
#include "items/text/claItemText.h"
#include "pages/claItemKinds.h"
#include "support/AllItemKinds.h"
#include "support/CaseNames.h"
#include "support/MediaEntries.h"
#include "text/claStyle.h"
#include "text/claStyledText.h"

#include <QColor>
#include <functional>

namespace {

using Entries = QList<QPair<QString, QVariant>>;

// A value with its stored kind, so a copy that changed the kind fails as well.
QString Described(const QVariant& value)
{
    // An invalid variant gets its own text, so a table row can demand that a key is missing by
    // expecting QVariant(). A stored empty string reads "QString " instead and does not match it.
    if (!value.isValid())
        return QStringLiteral("<absent>");
    // Colours are compared by name(), the #rrggbb form, so alpha plays no part in the comparison.
    const QString text = value.typeId() == QMetaType::QColor ? value.value<QColor>().name() : value.toString();
    // The type name goes in front, so the number 7 reads "int 7" and the text 7 reads "QString 7".
    // The padding row relies on this: its top padding is stored as text and has to arrive as text.
    return QString::fromLatin1(value.typeName()) + QLatin1Char(' ') + text;
}

// Makes a new bag for each call, so a test can change or save one without touching the table row
// it came from.
DynPtr BagOf(const Entries& entries)
{
    auto bag = NewBag();
    for (const auto& [key, value] : entries)
        bag->SetValue(key, value);
    return bag;
}

// Looks only at the listed keys; a further key in the bag goes unnoticed. A row that wants to rule
// a key out has to list it with QVariant() or name it among the unchanged keys. The failures are
// non-fatal, so one run reports each wrong key of a row.
void ExpectEntries(const claDynamicVariables& bag, const Entries& expected)
{
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Described(bag.Lookup(key, QVariant())), Described(value)) << key.toStdString();
}

// Keys the conversion must leave as the owner's constructor wrote them.
void ExpectUnchanged(const claDynamicVariables& bag, const claDynamicVariables& fresh, const QStringList& keys)
{
    for (const QString& key : keys) {
        // Without this check a misspelt key would pass: it would be absent from both bags and the
        // two descriptions would be equal. The constructor must really have written the key.
        EXPECT_TRUE(fresh.HasKey(key)) << key.toStdString();
        EXPECT_EQ(Described(bag.Lookup(key, QVariant())), Described(fresh.Lookup(key, QVariant())))
            << key.toStdString();
    }
}

// The three colours have different names, #ff0000, #008000 and #0000ff, so a colour stored under
// the wrong key shows up in the comparison.
const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);
const QColor Blue(0, 0, 255);

// The objects whose parts the conversions fill, as the import makes them.
enum class Owner { Shape, Picture, Menu, Text, Gallery };

// Runs the constructor of the chosen item on a new bag and hands back the bag alone. The item
// itself is not kept; what matters is the set of default keys it wrote, which the conversions then
// overwrite in part.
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

// One row for the conversions that are called directly. Convert runs on a bag of the item named by
// Of, reads Old, and has to leave Expected in place while the keys in Unchanged keep the
// constructor's values.
struct PartCase
{
    const char* Name;
    Owner Of;
    // Built by one of the helper functions below, which fix the prefixes and switches so that the
    // test body can treat all conversions alike.
    PartConversion Convert;
    Entries Old;
    Entries Expected;
    // Compared with a second, unconverted bag of the same item, so the rows need not repeat the
    // constructor's default values. A key that Preset alters does not belong here unless the
    // conversion is to bring the default back.
    QStringList Unchanged;
    // Written into the new bag before the conversion, as an earlier edit would have left it.
    Entries Preset = {};
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name on
// failure, instead of the raw bytes of the struct.
void PrintTo(const PartCase& c, std::ostream* out)
{
    *out << c.Name;
}

// The new prefix comes first, the old one second, as in the import's own parameters. The lambda
// captures by value because it runs long after this function has returned, when references to the
// two parameters would dangle.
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

// The switch is passed in by hand, since a bare background conversion is told whether the old
// background was on. The menu and gallery rows cover the case where it is read from an old key
// such as EntryBackgroundEnabled.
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

// Of the five switches of ImportLinkEffects only the first and the last can be chosen here; the
// three between them stay false. The rows put keys of an effect that is off into the old bag to
// show that they are ignored, such as PictureHoverEnabled in the text row. Background, border and
// padding effects are reached through MenuEntry.
PartConversion LinkEffects(const QString& newPrefix, const QString& oldPrefix, bool fonts, bool pictures)
{
    return [=](OldImportAccess& job, claDynamicVariables& bag, const claDynamicVariables& old) {
        job.ImportLinkEffects(bag, newPrefix, old, oldPrefix, fonts, false, false, false, pictures);
    };
}

// Converts a whole menu entry: size, alignment, background, border, padding, font and the effects
// of each state. The rows record one difference between states whose own Enabled key is missing:
// the hover state keeps its background colour switched on, while the visited state gets false.
PartConversion MenuEntry(const QString& newPrefix, const QString& oldPrefix)
{
    return [=](OldImportAccess& job, claDynamicVariables& bag, const claDynamicVariables& old) {
        job.ImportMenuEntry(bag, newPrefix, old, oldPrefix);
    };
}

// Needs no page area or record stream, because its rows call the conversions directly on bags.
class OldImportPartsTest : public testing::TestWithParam<PartCase>
{
protected:
    void SetUp() override
    {
        // The ids 2 and 3 are the numbers the rows expect in keys such as BackgroundImage and
        // HoverPicture. They must be declared before Convert runs, or the names would count as
        // unknown and give 0.
        job.DeclareMedia(QStringLiteral("sky.png"), 2);
        job.DeclareMedia(QStringLiteral("over.png"), 3);
    }

    OldImportAccess job;
};

TEST_P(OldImportPartsTest, MovesOldKeysToTheParts)
{
    const PartCase& c = GetParam();
    // Both bags come from the same constructor and project, so any difference found later stems
    // from the preset or the conversion.
    const DynPtr fresh = OwnerBag(c.Of, job.Project());
    const DynPtr bag = OwnerBag(c.Of, job.Project());
    for (const auto& [key, value] : c.Preset)
        bag->SetValue(key, value);
    // The temporary old bag lives until the end of this statement, which is long enough for the
    // call. A conversion that kept a reference to it would be left with a dangling one.
    c.Convert(job, *bag, *BagOf(c.Old));
    ExpectEntries(*bag, c.Expected);
    ExpectUnchanged(*bag, *fresh, c.Unchanged);
}

// Old keys often carry a doubled name: the old prefix IconPadding plus PaddingTop is
// IconPaddingPaddingTop, and it arrives as IconPaddingTop. Several rows add an unprefixed key,
// such as PaddingTop 9, that must not leak into the prefixed part. Presets separate a written
// value from an untouched one: with BackgroundImage preset to 7, an enabled background without a
// picture name writes 0, while a disabled one leaves the 7. HasBackgroundImage is switched on for
// a known picture, but an unknown one does not switch it off.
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

// Covers the lookup that the other conversions depend on: a key of the old bag gives a file name,
// and the name gives a media id.
TEST(OldImportMediaNames, LookUpIgnoringCaseAndGiveZeroForNoOrAnUnknownName)
{
    OldImportAccess job;
    // Declared in one spelling and looked up in another, so the match has to ignore case on both
    // sides.
    job.DeclareMedia(QStringLiteral("Photo.JPG"), 4);
    const DynPtr old = BagOf({{"Known", QStringLiteral("photo.jpg")},
                              {"Unknown", QStringLiteral("other.jpg")},
                              {"Empty", QString()}});
    EXPECT_EQ(job.MediaIdOf(*old, QStringLiteral("Known")), 4);
    // Zero stands for no media. An unknown name, an empty name and a missing key all end there
    // while no medium is declared under the empty name.
    EXPECT_EQ(job.MediaIdOf(*old, QStringLiteral("Unknown")), 0);
    EXPECT_EQ(job.MediaIdOf(*old, QStringLiteral("Empty")), 0);
    EXPECT_EQ(job.MediaIdOf(*old, QStringLiteral("Absent")), 0);
    // An old media record without a name takes over the empty name.
    job.DeclareMedia(QString(), 6);
    // The old bag has not changed since the check above gave 0. A missing key is looked up like an
    // empty name, so it now finds id 6.
    EXPECT_EQ(job.MediaIdOf(*old, QStringLiteral("Absent")), 6);
}

// Old item records, converted one by one into a page area of the job's project.
class OldImportItemsFixture : public testing::Test
{
protected:
    // Sets up the project and the table of names that all record tests share. Ids must agree
    // between the library entries and the declared names: photo.png leads to entry 5, which
    // decodes to 7 by 3 pixels, and broken.png to entry 8, whose bytes are no picture.
    OldImportItemsFixture()
    {
        // The import runs with every new font's groups enabled.
        job.Project().OpenOldFontHack = true;
        // Only ids 5 and 8 get contents here. They are for the tests that read a picture's size;
        // the other names need nothing but an id.
        AddMediaEntries(*job.Project().Media, {{5, RedPng(7, 3)}, {8, "no picture"}});
        job.DeclareMedia(QStringLiteral("sky.png"), 2);
        job.DeclareMedia(QStringLiteral("digits.png"), 4);
        job.DeclareMedia(QStringLiteral("photo.png"), 5);
        job.DeclareMedia(QStringLiteral("doc.pdf"), 6);
        job.DeclareMedia(QStringLiteral("clip.mov"), 7);
        job.DeclareMedia(QStringLiteral("broken.png"), 8);
    }
    // Saves the bags one after another with nothing between them, which is how PageItem expects to
    // read them: each call consumes one record.
    static QByteArray Records(const QList<Entries>& records)
    {
        QByteArray bytes;
        BinaryStream writer(&bytes);
        for (const Entries& record : records)
            BagOf(record)->Save(writer);
        return bytes;
    }

    // The item made from one old item record; the record must be read whole and alone.
    PageItemPtr Converted(const Entries& old)
    {
        // Held in a named variable because the stream works on a pointer to it; the array has to
        // outlive the reader.
        QByteArray bytes = Records({old});
        BinaryStream reader(&bytes);
        job.PageItem(reader, area);
        // Bytes left over would mean that the import stopped early, and the next record of a real
        // file would then be read from the wrong place.
        EXPECT_TRUE(reader.AtEnd());
        // The area counts its items from 1, so Count() is the index of the last one, the item just
        // added. An empty area gives null, which callers catch with ASSERT_TRUE before they use
        // the item.
        return area.Item.IsEmpty() ? nullptr : area.Item(area.Item.Count());
    }

    // The bag of a new item of the kind as its constructor leaves it.
    DynPtr FreshBag(const PageItemPtr& item)
    {
        // Creates the comparison item by the type the converted item reports, so one helper serves
        // all rows. When no item can be created for that type, the placeholder's constructor fills
        // the bag instead.
        auto bag = NewBag();
        if (!claItemKinds::Create(item->Type, &job.Project(), bag))
            claPageItem::New<claItemNotSupported>(&job.Project(), bag);
        return bag;
    }

    // The order of these three members matters. The kinds are set up before the job, and the area
    // takes its project from the job, so it must come after it. Destruction runs the other way
    // round, and the area is gone before the project it points to.
    AllItemKinds kinds;
    OldImportAccess job;
    claPageArea area{&job.Project(), NewBag(), 1, QString()};
};

// One row for a whole record. Old must contain a Type key, as the import throws without it; the
// remaining keys may be missing only where the kind has a default for them.
struct ItemCase
{
    const char* Name;
    Entries Old;
    // The type of the new item, which can differ from the old Type key: Rectangle and line both
    // become Shape. An unknown kind gives NotSupported here and keeps its old name under the bag's
    // Type key.
    const char* Type;
    Entries Expected;
    QStringList Unchanged;
};

void PrintTo(const ItemCase& c, std::ostream* out)
{
    *out << c.Name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second testing::Test base.
class OldImportItemTest : public OldImportItemsFixture, public testing::WithParamInterface<ItemCase>
{
};

TEST_P(OldImportItemTest, BecomesItsKindWithTheConvertedKeys)
{
    const ItemCase& c = GetParam();
    const PageItemPtr item = Converted(c.Old);
    // Has to be fatal, because the lines after it dereference the item.
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Type, QString::fromLatin1(c.Type));
    ExpectEntries(item->Bag(), c.Expected);
    // The fresh bag is built after the conversion because its kind is known only from the
    // converted item.
    ExpectUnchanged(item->Bag(), *FreshBag(item), c.Unchanged);
}

// A link record is separated by TABs and starts with a kind, 0 for a page, 2 for a media file and
// 3 for an address, followed by the new-window flag. Old pages count from 1 and are stored one
// lower: page 5 in a new window gives 0, 1, 4, 0. Page 0 or a missing key means no page link. A
// page wins over a file and a file over an address. A TAB inside an address is dropped, as it
// would add a field. BaseFolderId shifts in the same way, 3 to 2, and is 0 when missing.
INSTANTIATE_TEST_SUITE_P(
    Table, OldImportItemTest,
    testing::Values(
        ItemCase{"rectangle without fill: geometry, lock, padding, background and border come along",
                 {{"Type", QStringLiteral("Rectangle")}, {"HasFillColor", false}, {"FillColor", Red}, {"Left", 10},
                  {"Top", 20}, {"Width", 100}, {"Height", 50}, {"Locked", true}, {"PaddingLeft", 4},
                  {"BorderTopWidth", 2}, {"BorderTopColor", Green}, {"BackgroundEnabled", true},
                  {"BackgroundColorEnabled", true}, {"BackgroundColor", Blue}},
                 "Shape",
                 {{"HasShape", false}, {"HasBorder", false}, {"Shape", 0}, {"FillColor", Red}, {"Left", 10},
                  {"Top", 20}, {"Width", 100}, {"Height", 50}, {"Locked", true}, {"PaddingLeft", 4},
                  {"BorderTopWidth", 2}, {"BorderTopColor", Green}, {"HasBackgroundColor", true},
                  {"BackgroundColor", Blue}, {"Type", QVariant()}},
                 {"RoundEdgesArc", "BorderWidth", "BorderColor", "LineSize", "HtmlId"}},
        ItemCase{"line typed in lower case, without position or lock",
                 {{"Type", QStringLiteral("line")}, {"Size", 5}, {"LineColor", Green},
                  {"BackgroundColorEnabled", true}},
                 "Shape",
                 {{"Shape", 3}, {"LineSize", 5}, {"FillColor", Green}, {"Left", 0}, {"Locked", false},
                  {"HasBackgroundColor", false}},
                 {"HasShape", "HasBorder", "Top", "Width"}},
        ItemCase{"counter with a known picture",
                 {{"Type", QStringLiteral("Counter")}, {"Style", 3}, {"Size", 6},
                  {"PictureFileName", QStringLiteral("Digits.png")}},
                 "Counter",
                 {{"Style", 3}, {"Size", 6}, {"FileId", 4}, {"HasPicture", true}},
                 {}},
        ItemCase{"counter with an unknown picture",
                 {{"Type", QStringLiteral("COUNTER")}, {"PictureFileName", QStringLiteral("lost.png")}},
                 "Counter",
                 {{"FileId", 0}, {"HasPicture", false}},
                 {"Style", "Size"}},
        ItemCase{"picture: its size from the library, page link over file link, roll-over picture",
                 {{"Type", QStringLiteral("Picture")}, {"PictureFileName", QStringLiteral("photo.png")},
                  {"LinkEnabled", true}, {"LinkInternalAddress", 5}, {"LinkFileName", QStringLiteral("doc.pdf")},
                  {"LinkNewWindow", true}, {"PictureHoverEnabled", true}, {"PictureHover", QStringLiteral("sky.png")},
                  {"LinkEffectsFontHoverEnabled", true}},
                 "Picture",
                 {{"FileId", 5}, {"HasPicture", true}, {"OrginalWidth", 7}, {"OrginalHeight", 3},
                  {"UsePictureAsLink", true}, {"Link", QStringLiteral("0\t1\t4\t0")}, {"HoverChangePicture", true},
                  {"HoverPicture", 2}, {"ActivePicture", 0}},
                 {"ActiveChangePicture", "HoverChangeFont", "CalculatePicture", "SourceScal", "HasShadow"}},
        ItemCase{"picture linking the old page 1, the lowest page link",
                 {{"Type", QStringLiteral("Picture")}, {"LinkInternalAddress", 1},
                  {"LinkExternalAddress", QStringLiteral("http://a")}},
                 "Picture",
                 {{"Link", QStringLiteral("0\t0\t0\t0")}},
                 {}},
        ItemCase{"picture without a picture or link",
                 {{"Type", QStringLiteral("Picture")}},
                 "Picture",
                 {{"FileId", 0}, {"HasPicture", false}, {"OrginalWidth", 0}, {"OrginalHeight", 0},
                  {"Link", QString()}, {"UsePictureAsLink", false}},
                 {}},
        ItemCase{"picture linking a media file; the address is ignored",
                 {{"Type", QStringLiteral("Picture")}, {"LinkInternalAddress", 0},
                  {"LinkFileName", QStringLiteral("doc.pdf")}, {"LinkExternalAddress", QStringLiteral("http://a")}},
                 "Picture",
                 {{"Link", QStringLiteral("2\t0\t6")}},
                 {}},
        ItemCase{"picture linking an unknown media file",
                 {{"Type", QStringLiteral("Picture")}, {"LinkFileName", QStringLiteral("gone.pdf")},
                  {"LinkNewWindow", true}},
                 "Picture",
                 {{"Link", QStringLiteral("2\t1\t0")}},
                 {}},
        ItemCase{"picture linking an address, no new-window key",
                 {{"Type", QStringLiteral("Picture")}, {"LinkInternalAddress", 0}, {"LinkFileName", QString()},
                  {"LinkExternalAddress", QStringLiteral("http://example.org/a?b=1")}},
                 "Picture",
                 {{"Link", QStringLiteral("3\t0\thttp://example.org/a?b=1")}},
                 {}},
        ItemCase{"picture address with a TAB cannot split its link record",
                 {{"Type", QStringLiteral("Picture")}, {"LinkExternalAddress", QStringLiteral("http://a\tb")}},
                 "Picture",
                 {{"Link", QStringLiteral("3\t0\thttp://ab")}},
                 {}},
        ItemCase{"menu without base folder, with both entry looks",
                 {{"Type", QStringLiteral("Menu_2")}, {"MenuType", 2}, {"EntryMarginHorizontal", 4},
                  {"EntryMarginVertical", 5}, {"EntryWidth", 80}, {"EntrySubMenuHeight", 20},
                  {"EntrySubMenuLinkFontFontTextSize", 10}},
                 "Menu",
                 {{"BaseFolder", 0}, {"MenuType", 2}, {"MarginHorizontal", 4}, {"MarginVertical", 5},
                  {"MainMenuWidth", 80}, {"SubMenuHeight", 20}, {"SubMenuSize", 10}},
                 {"ShowBaseFolderEntry", "HighlightParentEntry", "SubMenuHoverBackgroundColor", "MainMenuHeight",
                  "SubMenuWidth"}},
        ItemCase{"menu of a folder",
                 {{"Type", QStringLiteral("menu_2")}, {"BaseFolderId", 3}},
                 "Menu",
                 {{"BaseFolder", 2}},
                 {"MenuType"}},
        ItemCase{"gallery with its thumbnail parts",
                 {{"Type", QStringLiteral("Gallery")}, {"Files", QStringLiteral("sky.png\rgone.png")},
                  {"IconWidth", 80}, {"IconHeight", 60}, {"MarginHorizontal", 3}, {"MarginVertical", 4},
                  {"DiashowSpeed", 7}, {"IconBackgroundEnabled", true},
                  {"IconBackgroundBackgroundColorEnabled", true}, {"IconBackgroundBackgroundColor", Green},
                  {"IconPaddingPaddingLeft", 2}, {"IconBorderBorderLeftWidth", 1}},
                 "Gallery",
                 {{"SourceMedia", QStringLiteral("2 0")}, {"IconWidth", 80}, {"IconHeight", 60},
                  {"MarginHorizontal", 3}, {"MarginVertical", 4}, {"DiashowSpeed", 7},
                  {"IconHasBackgroundColor", true}, {"IconBackgroundColor", Green}, {"IconPaddingLeft", 2},
                  {"IconBorderLeftWidth", 1}},
                 {"GalleryTitle", "HasDiashow", "ShowDescription", "ShowColor", "ShowAlignment",
                  "ShowBackgroundColor", "PaddingLeft"}},
        ItemCase{"gallery whose thumbnail background is off",
                 {{"Type", QStringLiteral("Gallery")}, {"Files", QString()}, {"IconBackgroundEnabled", false},
                  {"IconBackgroundBackgroundColorEnabled", true}},
                 "Gallery",
                 {{"SourceMedia", QString()}, {"IconHasBackgroundColor", false}},
                 {"IconWidth", "DiashowSpeed"}},
        ItemCase{"code",
                 {{"Type", QStringLiteral("Code")}, {"Code", QStringLiteral("<b>hi</b>\r<i>there</i>")}},
                 "Code",
                 {{"Code", QStringLiteral("<b>hi</b>\r<i>there</i>")}},
                 {}},
        ItemCase{"media with a known file",
                 {{"Type", QStringLiteral("Media")}, {"MediaFileName", QStringLiteral("clip.mov")},
                  {"Controller", false}, {"AutoStart", false}},
                 "Media",
                 {{"FileId", 7}, {"HasMedia", true}, {"HasController", false}, {"AutoStart", false}},
                 {"Player", "OrgWidth", "OrgHeight", "Loop", "Kiosk", "Transparent"}},
        ItemCase{"media with an unknown file",
                 {{"Type", QStringLiteral("Media")}, {"MediaFileName", QStringLiteral("lost.mov")}},
                 "Media",
                 {{"FileId", 0}, {"HasMedia", false}},
                 {"HasController", "AutoStart"}},
        ItemCase{"an unknown kind keeps its type and the common keys, nothing else",
                 {{"Type", QStringLiteral("Frame")}, {"Left", 5}, {"Locked", true}, {"PaddingTop", 3},
                  {"BackgroundEnabled", true}, {"BackgroundColorEnabled", true}, {"BorderRightWidth", 2},
                  {"FrameAddress", QStringLiteral("http://a")}},
                 "NotSupported",
                 {{"Type", QStringLiteral("Frame")}, {"Left", 5}, {"Locked", true}, {"PaddingTop", 3},
                  {"HasBackgroundColor", true}, {"BorderRightWidth", 2}, {"FrameAddress", QVariant()}},
                 {"Top", "HtmlId"}}),
    CaseNames<ItemCase>([](const ItemCase& c) { return QString::fromLatin1(c.Name); }));

// Guards the record boundaries: each call must take exactly one record, and items are added in
// reading order.
TEST_F(OldImportItemsFixture, RecordsFollowEachOtherAndTheLastLiesInFront)
{
    QByteArray bytes;
    {
        BinaryStream writer(&bytes);
        BagOf({{"Type", QStringLiteral("Code")}, {"Code", QStringLiteral("first")}})->Save(writer);
        BagOf({{"Type", QStringLiteral("Code")}, {"Code", QStringLiteral("second")}})->Save(writer);
        // A number behind the last record serves as a marker. If either call read too much or too
        // little, the value read back would not be 77.
        writer.WriteInt32(77);
    }
    BinaryStream reader(&bytes);
    job.PageItem(reader, area);
    job.PageItem(reader, area);
    EXPECT_EQ(reader.ReadInt32(), 77);
    // Fatal, so that the two indexed accesses below are not tried on a shorter list.
    ASSERT_EQ(area.Item.Count(), 2);
    EXPECT_EQ(area.Item(1)->Bag().StringValue("Code"), "first");
    EXPECT_EQ(area.Item(2)->Bag().StringValue("Code"), "second");
}

// Entry 8 exists in the library but its bytes are no image. The item keeps the file id, and its
// original size comes from the substitute picture the library returns.
TEST_F(OldImportItemsFixture, APictureThatDoesNotDecodeTakesTheSizeOfTheDamagedFileIcon)
{
    const PageItemPtr item =
        Converted({{"Type", QStringLiteral("Picture")}, {"PictureFileName", QStringLiteral("broken.png")}});
    ASSERT_TRUE(item);
    // The expected size is asked of the library rather than written as numbers, so a different
    // icon does not break the test. The null check keeps the comparison from passing on two empty
    // sizes.
    const QImage icon = job.Project().Media->GetPicture(8);
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(item->Bag().IntegerValue("FileId"), 8);
    EXPECT_EQ(item->Bag().IntegerValue("OrginalWidth"), icon.width());
    EXPECT_EQ(item->Bag().IntegerValue("OrginalHeight"), icon.height());
}

TEST_F(OldImportItemsFixture, AKindTheProgramHasNotRegisteredBecomesAPlaceholder)
{
    // Has to happen before the record is read, since the import looks the kind up at that moment.
    // The record itself is an ordinary Media record.
    claItemKinds::Unregister(QStringLiteral("Media"));
    const PageItemPtr item = Converted({{"Type", QStringLiteral("Media")}, {"Left", 3}});
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Type, "NotSupported");
    // The placeholder remembers the old type in its bag, while its own type is NotSupported.
    EXPECT_EQ(item->Bag().StringValue("Type"), "Media");
    EXPECT_EQ(item->Bag().IntegerValue("Left"), 3);
    // The common keys such as Left are still converted, but the step for the missing kind is not
    // run and leaves no key of its own.
    EXPECT_FALSE(item->Bag().HasKey("FileId"));
}

// Old is a record that lacks a key the import insists on. There is no expected bag, because no
// item may result.
struct RequiredKeyCase
{
    const char* Name;
    Entries Old;
};

void PrintTo(const RequiredKeyCase& c, std::ostream* out)
{
    *out << c.Name;
}

class OldImportRequiredKeyTest : public OldImportItemsFixture, public testing::WithParamInterface<RequiredKeyCase>
{
};

// The job refuses the file then; the item is never added.
TEST_P(OldImportRequiredKeyTest, AMissingKeyThrowsAndAddsNothing)
{
    // Builds the stream by hand instead of calling Converted, which expects the record to be
    // converted without an exception.
    QByteArray bytes = Records({GetParam().Old});
    BinaryStream reader(&bytes);
    EXPECT_THROW(job.PageItem(reader, area), KeyNotFoundException);
    // The throw has to come before the item enters the area, or a half-converted item would stay
    // behind on the page.
    EXPECT_EQ(area.Item.Count(), 0);
}

// A complete headline record with each key that its conversion requires. The rows below remove one
// key at a time, and the headline table replaces single values, so taking an entry out of this
// list would make those tests throw for the wrong reason.
const Entries Headline{{"Type", QStringLiteral("Headline")},   {"Text", QStringLiteral("News")},
                       {"Align", 1},                            {"TextFontFont", QStringLiteral("Arial")},
                       {"TextFontTextColor", QColor(10, 20, 30)}, {"TextFontTextSize", 24},
                       {"TextFontBold", true},                  {"TextFontItalic", false},
                       {"TextFontUnderline", false}};

// Works on its own copy, since the list is passed by value, and leaves the shared Headline as it
// was. A key that is not in the list changes nothing.
Entries Without(Entries entries, const QString& key)
{
    entries.removeIf([&](const QPair<QString, QVariant>& entry) { return entry.first == key; });
    return entries;
}

// The rows supply neighbouring required keys so that the named one is what is missing: the text
// row without line height does have its markup, and the gallery row without files does have the
// background switch. Other missing keys are tolerated elsewhere, as with a picture record that
// holds nothing but its type.
INSTANTIATE_TEST_SUITE_P(
    Table, OldImportRequiredKeyTest,
    testing::Values(
        RequiredKeyCase{"item without type", {{"Left", 1}}},
        RequiredKeyCase{"gallery without files",
                        {{"Type", QStringLiteral("Gallery")}, {"IconBackgroundEnabled", true}}},
        RequiredKeyCase{"gallery without thumbnail background switch",
                        {{"Type", QStringLiteral("Gallery")}, {"Files", QString()}}},
        RequiredKeyCase{"text without markup", {{"Type", QStringLiteral("Text")}, {"TextFieldLineHeight", 2}}},
        RequiredKeyCase{"text without line height",
                        {{"Type", QStringLiteral("Text")}, {"TextFieldText", QStringLiteral("A|\\")}}},
        RequiredKeyCase{"list without bullet",
                        {{"Type", QStringLiteral("List")}, {"TextFieldText", QStringLiteral("A|\\")},
                         {"TextFieldLineHeight", 2}}},
        RequiredKeyCase{"headline without text", Without(Headline, "Text")},
        RequiredKeyCase{"headline without alignment", Without(Headline, "Align")},
        RequiredKeyCase{"headline without font", Without(Headline, "TextFontFont")},
        RequiredKeyCase{"headline without colour", Without(Headline, "TextFontTextColor")},
        RequiredKeyCase{"headline without size", Without(Headline, "TextFontTextSize")},
        RequiredKeyCase{"headline without bold", Without(Headline, "TextFontBold")},
        RequiredKeyCase{"headline without italic", Without(Headline, "TextFontItalic")},
        RequiredKeyCase{"headline without underline", Without(Headline, "TextFontUnderline")}),
    CaseNames<RequiredKeyCase>([](const RequiredKeyCase& c) { return QString::fromLatin1(c.Name); }));

// Files is the old list with a carriage return between names; SourceMedia is the new list of ids
// with a blank between them.
struct SourceMediaCase
{
    const char* Files;
    const char* SourceMedia;
};

void PrintTo(const SourceMediaCase& c, std::ostream* out)
{
    *out << c.Files;
}

class OldImportGallerySourceTest : public OldImportItemsFixture, public testing::WithParamInterface<SourceMediaCase>
{
};

TEST_P(OldImportGallerySourceTest, FileNamesBecomeMediaIdsSeparatedByBlanks)
{
    // The background switch has no influence on the file list, but a gallery record without it is
    // refused.
    const PageItemPtr item = Converted({{"Type", QStringLiteral("Gallery")},
                                        {"Files", QString::fromLatin1(GetParam().Files)},
                                        {"IconBackgroundEnabled", false}});
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Bag().StringValue("SourceMedia"), QString::fromLatin1(GetParam().SourceMedia));
}

// Each name keeps its place in the list, even if it is unknown or empty. PHOTO.PNG, an empty name
// and sky.png give "5 0 2", and a trailing carriage return adds a last empty name, so "sky.png"
// followed by one gives "2 0". Only a wholly empty list stays empty instead of becoming "0".
INSTANTIATE_TEST_SUITE_P(Table, OldImportGallerySourceTest,
                         testing::Values(SourceMediaCase{"", ""}, SourceMediaCase{"sky.png", "2"},
                                         SourceMediaCase{"sky.png\rgone.png", "2 0"},
                                         SourceMediaCase{"PHOTO.PNG\r\rsky.png", "5 0 2"},
                                         SourceMediaCase{"sky.png\r", "2 0"}),
                         CaseNames<SourceMediaCase>([](const SourceMediaCase& c) {
                             // Spells the carriage returns out, so rows that differ only in them
                             // still get different names; GoogleTest requires the names within a
                             // table to be unique.
                             return QString::fromLatin1(c.Files).replace(QLatin1Char('\r'), QStringLiteral(" CR "));
                         }));

// One call of the markup conversion. A run is its text, a bar, tokens that each end in a bar, and
// a closing backslash; the parts inside a token are separated by tildes.
struct TextDataCase
{
    const char* Name;
    QString Text;
    // Goes into the z token that is added to each run with a bar: 4 becomes z~4.
    int32_t LineSpace;
    // The next three values form the added t token in this order. Type 9, padding 15 and picture 4
    // give t~9~15~4.
    int32_t TextType;
    int32_t ListPadding;
    int32_t ListPicture;
    QString Expected;
};

void PrintTo(const TextDataCase& c, std::ostream* out)
{
    *out << c.Name;
}

// Calls the string conversion alone, without records or an area; the only thing it needs from the
// job is the table of media names.
class OldImportTextDataTest : public testing::TestWithParam<TextDataCase>
{
protected:
    // Id 2 is the number expected in the link rows that name this file.
    void SetUp() override { job.DeclareMedia(QStringLiteral("sky.png"), 2); }

    OldImportAccess job;
};

TEST_P(OldImportTextDataTest, AddsLineSpaceAndTextTypeAndRewritesLinks)
{
    const TextDataCase& c = GetParam();
    EXPECT_EQ(job.ConvertTextData(c.Text, c.LineSpace, c.TextType, c.ListPadding, c.ListPicture), c.Expected);
}

// An old q token holds page, address, new-window flag and file. For q~3~~1~ the page is 3 and the
// flag 1, so the result is page link 0, 1, 2, 0 with TABs between. A file beats an address even if
// it is unknown and gets id 0, and a page that is no number counts as none. Without a target, q~
// remains with nothing behind it. New tokens go after a run's own ones, which are kept. A link
// token cut off by the end of its run is left as it is, and conversion goes on with the next run.
INSTANTIATE_TEST_SUITE_P(
    Table, OldImportTextDataTest,
    testing::Values(
        TextDataCase{"a run of a text", "Hello|f~Arial|\\", 4, 0, 20, 0, "Hello|f~Arial|z~4|t~0~20~0|\\"},
        TextDataCase{"two runs both get the tokens", "A|b|\\B|i|\\", 3, 0, 20, 0,
                     "A|b|z~3|t~0~20~0|\\B|i|z~3|t~0~20~0|\\"},
        TextDataCase{"a run without a bar stays as it is", "Plain\\Bold|b|\\", 3, 0, 20, 0,
                     "Plain\\Bold|b|z~3|t~0~20~0|\\"},
        TextDataCase{"the added tokens come after the run's own", "A|z~9|t~3~0~0|\\", 4, 0, 20, 0,
                     "A|z~9|t~3~0~0|z~4|t~0~20~0|\\"},
        TextDataCase{"list arguments", "L|\\", 2, 9, 15, 4, "L|z~2|t~9~15~4|\\"},
        TextDataCase{"page link in a new window", "Go|q~3~~1~|\\", 0, 0, 20, 0, "Go|q~0\t1\t2\t0|z~0|t~0~20~0|\\"},
        TextDataCase{"the file wins over the address", "Go|q~0~http://a~0~SKY.png|\\", 0, 0, 20, 0,
                     "Go|q~2\t0\t2|z~0|t~0~20~0|\\"},
        TextDataCase{"an unknown file gives media id 0", "Go|q~~http://a~0~gone.png|\\", 0, 0, 20, 0,
                     "Go|q~2\t0\t0|z~0|t~0~20~0|\\"},
        TextDataCase{"an address", "Go|q~~http://a/b~1~|\\", 0, 0, 20, 0, "Go|q~3\t1\thttp://a/b|z~0|t~0~20~0|\\"},
        TextDataCase{"a page field that is no number leaves the address", "Go|q~x~http://a~0~|\\", 0, 0, 20, 0,
                     "Go|q~3\t0\thttp://a|z~0|t~0~20~0|\\"},
        TextDataCase{"two link tokens in a row, the first without a target", "A|q~~~0~|q~2~~0~|\\", 1, 0, 20, 0,
                     "A|q~|q~0\t0\t1\t0|z~1|t~0~20~0|\\"},
        TextDataCase{"link tokens of two runs", "A|q~2~~0~|\\B|u|q~~x~1~|\\", 1, 0, 20, 0,
                     "A|q~0\t0\t1\t0|z~1|t~0~20~0|\\B|u|q~3\t1\tx|z~1|t~0~20~0|\\"},
        TextDataCase{"a link token cut by its run's end is left and the next run converted",
                     "A|q~3~~1\\B|q~2~~0~|\\", 1, 0, 20, 0, "A|q~3~~1\\B|q~0\t0\t1\t0|z~1|t~0~20~0|\\"},
        TextDataCase{"a link token cut by the end of the text ends the conversion", "A|b|\\B|q~3~x", 1, 0, 20, 0,
                     "A|b|z~1|t~0~20~0|\\B|q~3~x"},
        TextDataCase{"no text", "", 4, 0, 20, 0, ""}),
    CaseNames<TextDataCase>([](const TextDataCase& c) { return QString::fromLatin1(c.Name); }));

// Old texts become text items whose styled text holds the converted string.
class OldImportTextTest : public OldImportItemsFixture
{
protected:
    // The cast gives null both when no item was made and when it is of another kind, so the
    // ASSERT_TRUE of the callers covers both.
    std::shared_ptr<claItemText> ConvertedText(const Entries& old)
    {
        return std::dynamic_pointer_cast<claItemText>(Converted(old));
    }
    // The arguments 0, 0 ask for the whole text; the tests compare the result with the text of all
    // runs joined together.
    static QString PlainText(const claItemText& item) { return item.TheText().GetText(0, 0); }
    // Index 1 is the first run of the converted string, not 0: in the text test the Arial run is
    // found at 1 and the linked run at 2. The reference points into the item, which has to stay
    // alive while it is used.
    static const claDynamicVariables& Run(const claItemText& item, int index)
    {
        return *item.TheText().Style.at(index)->Dyn;
    }
};

// Follows one text from the old record through the markup to the parsed styles. It checks the
// stored string first and then the runs, so a failure tells whether the conversion or the reading
// of its result went astray.
TEST_F(OldImportTextTest, ATextKeepsItsRunsAndGetsItsLinkFontAndEffects)
{
    const auto item = ConvertedText({{"Type", QStringLiteral("Text")},
                                     {"TextFieldText", QStringLiteral("Hello |f~Arial|\\world|q~3~~1~|\\")},
                                     {"TextFieldLineHeight", 4},
                                     {"TextFieldFontFont", QStringLiteral("Verdana")},
                                     {"TextFieldFontTextColor", Green},
                                     {"TextFieldLinkEffectsFontHoverEnabled", false},
                                     {"TextFieldLinkEffectsFontActiveFontBold", true}});
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Bag().StringValue("Text"),
              "Hello |f~Arial|z~4|t~0~20~0|\\world|q~0\t1\t2\t0|z~4|t~0~20~0|\\");
    EXPECT_EQ(PlainText(*item), "Hello world");
    EXPECT_EQ(Run(*item, 1).StringValue(claStyle::KeyFont), "Arial");
    // The line height belongs to the record, not to a run, and is therefore written into both
    // runs.
    EXPECT_EQ(Run(*item, 1).IntegerValue(claStyle::KeyLineSpace), 4);
    // A plain text also carries a list padding: its t token is always 0, 20, 0, whatever the
    // record holds.
    EXPECT_EQ(Run(*item, 2).IntegerValue(claStyle::KeyListPadding), 20);
    // The old token named page 3, which is stored as 2 because the new numbers start at 0.
    EXPECT_EQ(Run(*item, 2).StringValue(claStyle::KeyLink), "0\t1\t2\t0");
    // The text field's font becomes the link font, not the font of the runs; the first run above
    // still has Arial although the record says Verdana.
    ExpectEntries(item->Bag(), {{"LinkFont", QStringLiteral("Verdana")}, {"LinkColor", Green},
                                {"HoverChangeFont", false}, {"ActiveBold", true}});
    // ActiveChangeFont stays at its default even though ActiveBold was converted: a state's switch
    // is written only if the old record has its own Enabled key.
    ExpectUnchanged(item->Bag(), *FreshBag(item), {"LinkSize", "ActiveChangeFont", "PaddingLeft"});
}

// A row states only how it differs from Headline. Expected is the stored markup and RunText is
// what the styled text shows once the markup has been read.
struct HeadlineCase
{
    const char* Name;
    Entries Changes;
    QString Expected;
    QString RunText;
};

void PrintTo(const HeadlineCase& c, std::ostream* out)
{
    *out << c.Name;
}

class OldImportHeadlineTest : public OldImportTextTest, public testing::WithParamInterface<HeadlineCase>
{
};

TEST_P(OldImportHeadlineTest, BecomesOneRunInItsStyle)
{
    Entries old = Headline;
    // Takes the old entry out before adding the new one, so a key occurs once in the list and the
    // outcome does not hang on how a bag treats duplicates.
    for (const auto& change : GetParam().Changes)
        old = Without(old, change.first) << change;
    const auto item = ConvertedText(old);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Bag().StringValue("Text"), GetParam().Expected);
    // Reads the text back, which proves that the escaped characters in the stored string turn into
    // the original ones again.
    EXPECT_EQ(PlainText(*item), GetParam().RunText);
    // The link font and effects are not an old headline's.
    ExpectUnchanged(item->Bag(), *FreshBag(item), {"LinkFont", "LinkSize", "HoverChangeFont"});
}

// The alignment is stored one higher, so Align 1 gives d~2. A colour is three decimal numbers
// padded to three digits: 10, 20, 30 becomes 010020030. The tokens b, i and u appear only for
// styles that are on. The last token is t~1~20~0, where the 1 marks a headline. Characters with a
// meaning in the markup are replaced by special codes, both in the text and in the font name,
// because a bare bar or tilde would end the token early.
INSTANTIATE_TEST_SUITE_P(
    Table, OldImportHeadlineTest,
    testing::Values(
        HeadlineCase{"bold", {}, "News|d~2|f~Arial|c~010020030|s~24|b|z~0|t~1~20~0|\\", "News"},
        HeadlineCase{"bar and backslash in the text, every style, left aligned",
                     {{"Text", QStringLiteral("A|B\\C")}, {"Align", 0}, {"TextFontItalic", true},
                      {"TextFontUnderline", true}, {"TextFontTextColor", QColor(255, 0, 7)}},
                     "A<$%special-i%$>B<$%special-/%$>C|d~1|f~Arial|c~255000007|s~24|b|i|u|z~0|t~1~20~0|\\",
                     "A|B\\C"},
        HeadlineCase{"large and plain, right aligned",
                     {{"TextFontTextSize", 72}, {"TextFontBold", false}, {"Align", 2}},
                     "News|d~3|f~Arial|c~010020030|s~72|z~0|t~1~20~0|\\", "News"},
        HeadlineCase{"a font list holding the characters of the markup",
                     {{"TextFontFont", QStringLiteral("A~B|C")}},
                     "News|d~2|f~A<$%special-t%$>B<$%special-i%$>C|c~010020030|s~24|b|z~0|t~1~20~0|\\", "News"}),
    CaseNames<HeadlineCase>([](const HeadlineCase& c) { return QString::fromLatin1(c.Name); }));

// One old list record. PaddingLeft is chosen per row because it moves from the item into each run.
struct ListCase
{
    int32_t Bullet;
    int32_t PaddingLeft;
    // Null leaves the picture key out of the record altogether, which is not the same as an
    // unknown name; both give picture id 0.
    const char* Picture;
    QString Expected;
};

void PrintTo(const ListCase& c, std::ostream* out)
{
    *out << c.Bullet;
}

class OldImportListTest : public OldImportTextTest, public testing::WithParamInterface<ListCase>
{
};

// The indentation of an old list is the item's left padding. It becomes the second value of the t
// token, and the item's own left padding is set to 0, since the text would otherwise be indented
// twice.
TEST_P(OldImportListTest, MovesTheLeftPaddingIntoTheList)
{
    const ListCase& c = GetParam();
    Entries old{{"Type", QStringLiteral("List")}, {"Bullet", c.Bullet}, {"PaddingLeft", c.PaddingLeft},
                {"PaddingRight", 6}, {"TextFieldText", QStringLiteral("One|\\Two|\\")}, {"TextFieldLineHeight", 3}};
    if (c.Picture)
        old << QPair<QString, QVariant>{"ListPictureFilename", QString::fromLatin1(c.Picture)};
    const auto item = ConvertedText(old);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Bag().StringValue("Text"), c.Expected);
    EXPECT_EQ(item->Bag().IntegerValue("PaddingLeft"), 0);
    // Only the left side moves; the right padding is converted as for any other item.
    EXPECT_EQ(item->Bag().IntegerValue("PaddingRight"), 6);
    // No separator is expected between the runs, because the backslash only ends a run and is not
    // part of the text.
    EXPECT_EQ(PlainText(*item), "OneTwo");
}

// The bullets 0 to 5 map to the text types 7, 12, 9, 10, 11 and 8, which is no plain offset.
// Values outside that range, here 6 and -1, fall back to 0, an ordinary text. The picture id is
// looked up apart from the bullet: bullet 6 still stores id 2 for sky.png, and an unknown file
// stores 0.
INSTANTIATE_TEST_SUITE_P(Table, OldImportListTest,
                         testing::Values(ListCase{0, 15, nullptr, "One|z~3|t~7~15~0|\\Two|z~3|t~7~15~0|\\"},
                                         ListCase{1, 15, "sky.png", "One|z~3|t~12~15~2|\\Two|z~3|t~12~15~2|\\"},
                                         ListCase{2, 0, "gone.png", "One|z~3|t~9~0~0|\\Two|z~3|t~9~0~0|\\"},
                                         ListCase{3, 8, nullptr, "One|z~3|t~10~8~0|\\Two|z~3|t~10~8~0|\\"},
                                         ListCase{4, 8, nullptr, "One|z~3|t~11~8~0|\\Two|z~3|t~11~8~0|\\"},
                                         ListCase{5, 8, nullptr, "One|z~3|t~8~8~0|\\Two|z~3|t~8~8~0|\\"},
                                         ListCase{6, 8, "sky.png", "One|z~3|t~0~8~2|\\Two|z~3|t~0~8~2|\\"},
                                         ListCase{-1, 8, nullptr, "One|z~3|t~0~8~0|\\Two|z~3|t~0~8~0|\\"}),
                         CaseNames<ListCase>([](const ListCase& c) {
                             return QStringLiteral("bullet %1 padding %2").arg(c.Bullet).arg(c.PaddingLeft);
                         }));

// Checks that the text class reads the converted list token back into its style keys, beyond the
// string comparison in the table.
TEST_F(OldImportTextTest, AListPictureBulletReadsItsPicture)
{
    const auto item = ConvertedText({{"Type", QStringLiteral("list")}, {"Bullet", 1}, {"PaddingLeft", 12},
                                     {"ListPictureFilename", QStringLiteral("sky.png")},
                                     {"TextFieldText", QStringLiteral("One|\\")}, {"TextFieldLineHeight", 0}});
    ASSERT_TRUE(item);
    const claDynamicVariables& run = Run(*item, 1);
    // This 12 is the text type for bullet 1. The 12 on the next line is the old left padding; the
    // two are equal only by the choice of input.
    EXPECT_EQ(run.IntegerValue(claStyle::KeyTextType), 12);
    EXPECT_EQ(run.IntegerValue(claStyle::KeyListPadding), 12);
    EXPECT_EQ(run.IntegerValue(claStyle::KeyListPictureId), 2);
    EXPECT_TRUE(run.BooleanValue(claStyle::KeyListHasPicture));
}

}
