/*
 * Checks the exact texts the file types carry and the lookups built on them. Adding types gives a
 * filter text of names joined by semicolons, which QtNameFilters turns into Qt patterns;
 * TypeOfFile and IsOfType go from a file name to a type name instead. The tests only look things
 * up, so they need no fixture and no order.
 */
#include "services/FileType.h"
#include "services/ImageTypes.h"
#include "services/MainTypes.h"

#include <gtest/gtest.h>

namespace {

struct TypeRow
{
    const FileType& type;
    const char* name;
    const char* extensions;
    const char* macType;
    const char* macCreator;
};

TEST(FileTypeTest, TypesCarryTheirExactNamesExtensionsAndCodes)
{
    // Extensions are compared as each type writes them: the project types have a leading dot, the
    // image types have none. QtNameFilters has to cope with both, as in "*.pvp" and "*.gif".
    const TypeRow rows[] = {
        {MainTypes::None(), "All", "", "????", "????"},
        {MainTypes::Project(), "Pavlune Project", ".pvp", "pvlp", "PVLS"},
        {MainTypes::Design(), "Pavlune Design", ".pvd", "pvld", "PVLS"},
        {MainTypes::PavluneFile(), "Pavlune File", ".pvd;.pvp", "", ""},
        {ImageTypes::Gif(), "GIF Image", "gif", "GIFf", "????"},
        {ImageTypes::Jpg(), "JPG Image", "jpg;jpeg", "JPEG", "????"},
        {ImageTypes::Png(), "PNG Image", "png", "PNGf", "????"},
        {ImageTypes::Favicon(), "Favicon", "ico", "ICO ", "????"},
        {ImageTypes::Image(), "Image", "jpg;jpeg;png;gif", "????", "????"},
        {ImageTypes::Icon(), "Icon", "ico;png;gif", "????", "????"},
    };
    for (const TypeRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.type.Name(), QString::fromLatin1(row.name));
        EXPECT_EQ(row.type.Extensions(), QString::fromLatin1(row.extensions));
        EXPECT_EQ(row.type.MacType(), QString::fromLatin1(row.macType));
        EXPECT_EQ(row.type.MacCreator(), QString::fromLatin1(row.macCreator));
    }
}

TEST(FileTypeTest, AccessorsHandOutOneSharedObject)
{
    // Compares addresses, so an accessor that built a new equal object on each call would fail.
    EXPECT_EQ(&MainTypes::Design(), &MainTypes::Design());
    EXPECT_EQ(&ImageTypes::Png(), &ImageTypes::Png());
}

TEST(FileTypeTest, FilterTextsJoinNamesInWrittenOrder)
{
    // Each plus adds one semicolon and one name, without sorting and without dropping a group type
    // beside its members.
    EXPECT_EQ(MainTypes::PavluneFile() + MainTypes::Project() + MainTypes::Design(),
              QStringLiteral("Pavlune File;Pavlune Project;Pavlune Design"));
    EXPECT_EQ(ImageTypes::Image() + ImageTypes::Jpg() + ImageTypes::Png() + ImageTypes::Gif(),
              QStringLiteral("Image;JPG Image;PNG Image;GIF Image"));
    EXPECT_EQ(ImageTypes::Icon() + ImageTypes::Favicon() + ImageTypes::Png() + ImageTypes::Gif(),
              QStringLiteral("Icon;Favicon;PNG Image;GIF Image"));
}

TEST(FileTypeTest, TypeOfFileIsToldByExtensionWithSpecificTypesFirst)
{
    // Only the last extension counts, so "archive.pvp.bak" has no type, and a bare "pvp" has none
    // for want of a dot. "photo.jpeg" fits both JPG Image and Image; the narrower type is
    // expected.
    const struct
    {
        const char* file;
        const char* type;
    } cases[] = {
        {"site.pvp", "Pavlune Project"},
        {"/designs/Blue.PVD", "Pavlune Design"},
        {"photo.jpeg", "JPG Image"},
        {"photo.JPG", "JPG Image"},
        {"logo.png", "PNG Image"},
        {"anim.Gif", "GIF Image"},
        {"favicon.ico", "Favicon"},
        {"notes.txt", ""},
        {"pvp", ""},
        {"archive.pvp.bak", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(FileType::TypeOfFile(QString::fromLatin1(c.file)), QString::fromLatin1(c.type));
    }
}

TEST(FileTypeTest, TypeTestIgnoresLetterCaseOfTheName)
{
    // A file has one type here, the narrowest. A group that lists the extension does not match:
    // "a.pvd" is a Pavlune Design but not a Pavlune File.
    EXPECT_TRUE(FileType::IsOfType(QStringLiteral("a.pvd"), QStringLiteral("pavlune DESIGN")));
    EXPECT_FALSE(FileType::IsOfType(QStringLiteral("a.pvd"), MainTypes::PavluneFile().Name()));
    EXPECT_FALSE(FileType::IsOfType(QStringLiteral("a.jpeg"), ImageTypes::Image().Name()));
    EXPECT_FALSE(FileType::IsOfType(QStringLiteral("a.txt"), QString()));
}

TEST(FileTypeTest, FilterTextsBecomeQtNameFilters)
{
    EXPECT_EQ(FileType::QtNameFilters(MainTypes::PavluneFile() + MainTypes::Project() + MainTypes::Design()),
              QStringList({QStringLiteral("Pavlune File (*.pvd *.pvp)"), QStringLiteral("Pavlune Project (*.pvp)"),
                           QStringLiteral("Pavlune Design (*.pvd)")}));
    EXPECT_EQ(FileType::QtNameFilters(QStringLiteral("Icon;Favicon")),
              QStringList({QStringLiteral("Icon (*.ico *.png *.gif)"), QStringLiteral("Favicon (*.ico)")}));
    // The type named All gives the pattern for every file, while a name that belongs to no type
    // adds no filter, so the list can come out empty.
    EXPECT_EQ(FileType::QtNameFilters(MainTypes::None().Name()), QStringList({QStringLiteral("All (*)")}));
    EXPECT_EQ(FileType::QtNameFilters(QStringLiteral("No Such Type")), QStringList());
}

TEST(FileTypeTest, AChooserStartsOnTheFilterThatHidesNoneOfItsTypes)
{
    const struct
    {
        QString filterText;
        const char* first;
    } cases[] = {
        // The picture item's file row lists GIF first; a folder of photos must not look empty.
        {ImageTypes::Gif() + ImageTypes::Png() + ImageTypes::Image() + ImageTypes::Jpg(),
         "Image (*.jpg *.jpeg *.png *.gif)"},
        {ImageTypes::Icon() + ImageTypes::Favicon() + ImageTypes::Png() + ImageTypes::Gif(),
         "Icon (*.ico *.png *.gif)"},
        {MainTypes::Project() + MainTypes::PavluneFile() + MainTypes::Design(), "Pavlune File (*.pvd *.pvp)"},
        // Without a type that holds all the others the written order stays.
        {ImageTypes::Png() + ImageTypes::Jpg(), "PNG Image (*.png)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filterText.toStdString());
        const QStringList filters = FileType::QtNameFilters(c.filterText);
        // The names number one more than the semicolons, so three semicolons give four filters.
        // Asserted, because first() must not be called on an empty list.
        ASSERT_EQ(filters.size(), c.filterText.count(QLatin1Char(';')) + 1);
        EXPECT_EQ(filters.first(), QString::fromLatin1(c.first));
    }
    // Only the covering type moves: GIF, PNG, Image becomes Image, GIF, PNG.
    EXPECT_EQ(FileType::QtNameFilters(ImageTypes::Gif() + ImageTypes::Png() + ImageTypes::Image()),
              QStringList({QStringLiteral("Image (*.jpg *.jpeg *.png *.gif)"), QStringLiteral("GIF Image (*.gif)"),
                           QStringLiteral("PNG Image (*.png)")}));
}

} // namespace
