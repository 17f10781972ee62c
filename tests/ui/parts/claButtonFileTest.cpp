/*
 * Drives a file button against test link media and checks its caption, italics, icon and FileId
 * after ids are set, files picked or imports cancelled. The fixture gives the button media with an
 * entry of id 4 and opens it. Tests then set media->NextId as the answer to the next import, and
 * media->Done tells whether an import was completed.
 */
#include "parts/LinkTestSupport.h"
#include "services/Pictures.h"
#include "parts/ui/claButtonFile.h"

#include <gtest/gtest.h>

namespace {

// The icon the button shows, and half a of the strip (0 left, 1 right), in one pixel format.
QImage Shown(const claButtonFile& button)
{
    return button.icon().pixmap(button.iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage StripHalf(int half)
{
    const QImage& strip = *picIconButtonFile();
    // The product is formed before the division, so half 1 starts at the middle: a strip 40 pixels
    // wide gives x 20 and a width of 20.
    return strip.copy(half * strip.width() / 2, 0, strip.width() / 2, strip.height()).convertToFormat(QImage::Format_ARGB32);
}

class FileButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadEnglishStrings();
        button.Media = media.get();
        button.EnsureOpen();
    }

    // Declared before button, so it is destroyed after it and outlives the raw pointer handed over
    // in SetUp.
    std::shared_ptr<LinkMedia> media = [] {
        claProject project;
        return UseLinkMedia(project, {4});
    }();
    claButtonFile button;
};

}

TEST_F(FileButton, OpensWithoutAFileAndIgnoresIdsBelowOne)
{
    for (int32_t id : {0, -1}) {
        button.SetId(id);
        EXPECT_EQ(button.text(), QStringLiteral("No file selected"));
        EXPECT_TRUE(button.font().italic());
        EXPECT_EQ(button.FileId, 0);
        EXPECT_EQ(Shown(button), StripHalf(0));
    }
}

TEST_F(FileButton, SetIdShowsTheEntryInPlainStyle)
{
    button.SetId(4);
    EXPECT_EQ(button.text(), QStringLiteral("file4.bin"));
    EXPECT_FALSE(button.font().italic());
    EXPECT_EQ(button.FileId, 4);
    EXPECT_EQ(Shown(button), StripHalf(1));
    EXPECT_NE(StripHalf(0), StripHalf(1));
}

TEST_F(FileButton, APickRaisesActionBeforeShowingTheEntry)
{
    QStringList seen;
    // The caption is read inside the handler, so finding the old one proves that Action comes
    // before the new entry is shown.
    QObject::connect(&button, &claButtonFile::Action, [&](const QString& file) { seen << file << button.text(); });
    media->NextId = 4;
    EXPECT_TRUE(button.PickFile(QStringLiteral("/tmp/picked.bin")));
    EXPECT_EQ(seen, QStringList({"/tmp/picked.bin", "No file selected"}));
    EXPECT_EQ(button.FileId, 4);
    EXPECT_EQ(button.text(), QStringLiteral("file4.bin"));
    EXPECT_EQ(media->Done, 1);
}

TEST_F(FileButton, ACancelledImportChangesNothing)
{
    // 0 and -1 both stand for an import that gave no entry, so PickFile returns false and Done
    // stays 0.
    for (int32_t answer : {0, -1}) {
        media->NextId = answer;
        EXPECT_FALSE(button.PickFile(QStringLiteral("/tmp/picked.bin")));
        EXPECT_EQ(button.FileId, 0);
        EXPECT_EQ(button.text(), QStringLiteral("No file selected"));
    }
    EXPECT_EQ(media->Done, 0);
}
