/*
 * Exercises claMedia, which holds media entries by id, through its block format, its import dialog
 * and its export to a folder. Most tests turn StoredRecords into bytes, feed them to Load and read
 * the result back through the getters or a fresh Save. Import tests queue an answer in the
 * fixture's script, let AddMedia run against a scripted dialog and then inspect the requests it
 * received. The ids in project.used decide which entries Save keeps, so a test must set them
 * before it expects an entry in the saved bytes. The last tests load from real files and change
 * those files behind the library's back.
 */
#include "MediaTestDoubles.h"
#include "services/App.h"
#include "services/Pictures.h"
#include "media/MediaExportError.h"
#include "media/claGraphicsLibrary.h"
#include "media/claMedia.h"
#include "platform/BinaryStream.h"
#include "platform/DurableSaveFile.h"
#include "platform/LoadError.h"
#include "support/BytesRead.h"
#include "support/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// The defaults form a valid record, so a test spells out only the fields it is about. The default
// date has 19 characters, which is the length byte 0x13 in the exact-bytes test.
struct StoredRecord
{
    int32_t id;
    QString name;
    QString comment = QString();
    QString date = QStringLiteral("2009-04-30 17:05:09");
    QByteArray bytes = "xyz";
};

// Builds the block independently of claMedia::Save, so a mistake in Save can't hide behind the
// same mistake here. The order is a count, then for each record the id, three length-prefixed
// strings, the byte count and the bytes. It accepts invalid ids, names and dates as they are,
// which the tests of bad input rely on.
QByteArray MediaBlock(const QList<StoredRecord>& records)
{
    QByteArray block;
    BinaryStream stream(&block);
    stream.WriteInt32(static_cast<int32_t>(records.size()));
    for (const StoredRecord& r : records) {
        stream.WriteInt32(r.id);
        stream.WritePString(r.name);
        stream.WritePString(r.comment);
        stream.WritePString(r.date);
        stream.WriteInt32(static_cast<int32_t>(r.bytes.size()));
        stream.WriteBytes(r.bytes);
    }
    return block;
}

void LoadBlock(claMedia& media, QByteArray block)
{
    BinaryStream stream(&block);
    media.Load(stream);
}

// Not a mere read: Save also removes from media the entries that project.used leaves out, so their
// getters return empty values afterwards.
QByteArray SavedBlock(claMedia& media)
{
    QByteArray block;
    BinaryStream stream(&block);
    media.Save(stream);
    return block;
}

// Encodes with the same graphics library that the tests use for decoding, so they can compare
// picture sizes without picture files on disk.
QByteArray PngBytes(int width, int height, QRgb colour = qRgb(200, 30, 30))
{
    QImage picture(width, height, claGraphicsLibrary::PictureFormat);
    picture.fill(colour);
    return App::GraphicsLibrary().PictureToBin(picture, QStringLiteral("png"));
}

MediaImportAnswer Answer(MediaImportAnswer::Button pressed = MediaImportAnswer::Button::OK,
                         const QString& comment = QString())
{
    MediaImportAnswer answer;
    answer.Pressed = pressed;
    answer.Comment = comment;
    return answer;
}

// The limits are text, not numbers, so tests can pass input such as "500 px" or "none" and check
// how the import reads it.
MediaImportAnswer Scaled(const QString& width, const QString& height)
{
    MediaImportAnswer answer = Answer();
    answer.Resize = true;
    answer.ResizeWidth = width;
    answer.ResizeHeight = height;
    return answer;
}

// Each test gets a new fixture, and with it an empty folder, an empty script and a project that
// uses no ids.
class MediaTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The factory is static and so shared by all claMedia objects. The lambda captures this
        // fixture, and TearDown must remove it before the fixture is destroyed, or a later import
        // would call into a dead object.
        claMedia::SetImportDialogFactory([this] { return std::make_unique<ScriptedImportDialog>(script); });
    }
    void TearDown() override { claMedia::SetImportDialogFactory(nullptr); }

    QString File(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        // The local QFile closes on return, which puts the bytes on disk before AddMedia opens the
        // path. WriteOnly truncates, so importing the same name twice in one test replaces the
        // earlier file.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The answer has to be queued before AddMedia, which asks the dialog during the call. Use it
    // only when a dialog is expected; the for-all test calls AddMedia directly for the files that
    // should need no answer.
    int32_t Import(claMedia& media, const QString& name, const QByteArray& bytes,
                   const MediaImportAnswer& answer = Answer(), bool several = false)
    {
        script.answers.append(answer);
        return media.AddMedia(File(name, bytes), several);
    }

    QTemporaryDir folder;
    ImportScript script;
    // Libraries that are saved are built with this owner. Those built without one are only loaded,
    // imported into, copied or exported.
    FakeMediaOwner project;
};

}

TEST_F(MediaTest, EmptyLibraryWritesZeroAndReadsBackEmpty)
{
    claMedia media(&project);
    EXPECT_EQ(SavedBlock(media), QByteArray::fromHex("00000000"));
    claMedia loaded(&project);
    LoadBlock(loaded, QByteArray::fromHex("00000000"));
    EXPECT_EQ(SavedBlock(loaded), QByteArray::fromHex("00000000"));
}

// Pins the format byte by byte: big-endian 32-bit numbers, and strings behind a single length
// byte. Here 05 precedes the five characters of a.png and 13 hex the 19 of the date. Loading and
// saving must both agree with these bytes, or existing blocks would stop being readable.
TEST_F(MediaTest, OneEntryRecordHasExactBytes)
{
    const QByteArray expected = QByteArray::fromHex("00000001" "00000001" "05") + "a.png" + QByteArray::fromHex("03")
                                + "Sea" + QByteArray::fromHex("13") + "2009-04-30 17:05:09"
                                + QByteArray::fromHex("00000003") + "xyz";
    claMedia media(&project);
    project.used = {1};
    LoadBlock(media, expected);
    EXPECT_EQ(media.GetName(1), "a.png");
    EXPECT_EQ(media.GetComment(1), "Sea");
    EXPECT_EQ(media.GetMedia(1), "xyz");
    EXPECT_EQ(media.GetCreationDate(1), QDateTime(QDate(2009, 4, 30), QTime(17, 5, 9)));
    EXPECT_EQ(SavedBlock(media), expected);
}

TEST_F(MediaTest, DamagedBlockRaisesLoadErrorAndChangesNothing)
{
    const QByteArray good = MediaBlock({{1, "a.png"}, {2, "b.png"}});
    // The cut-short block loses only its last byte, so its first record is complete when the error
    // is raised, and still GetName(1) must be empty: Load takes over everything or nothing. In the
    // negative-length case, 4 + 4 + 6 + 1 + 20 = 35 bytes cover the count, id, name, empty comment
    // and date, so fffffffe lands where the byte count belongs and reads as -2.
    const struct { const char* what; QByteArray block; } cases[] = {
        {"negative count", QByteArray::fromHex("ffffffff")},
        {"count beyond the data", QByteArray::fromHex("7fffffff") + good.mid(4)},
        {"cut short", good.left(good.size() - 1)},
        {"negative length", MediaBlock({{1, "a.png"}}).left(4 + 4 + 6 + 1 + 20) + QByteArray::fromHex("fffffffe")},
    };
    for (const auto& c : cases) {
        claMedia media(&project);
        EXPECT_THROW(LoadBlock(media, c.block), LoadError) << c.what;
        EXPECT_EQ(media.GetName(1), "") << c.what;
    }
}

TEST_F(MediaTest, AnEntryWithABadIdIsDroppedAndOneWithABadDateIsDatedNow)
{
    // One second of slack lets a date that is held in whole seconds still count as not earlier
    // than the start of the test.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    claMedia media(&project);
    LoadBlock(media, MediaBlock({{1, "a.png"}, {0, "zero.png"}, {-3, "negative.png"},
                                 {2, "b.png", "", "30.04.2009 17:05"}, {3, "c.png", "", ""}, {4, "d.png"}}));
    EXPECT_EQ(media.GetName(0), "");
    EXPECT_EQ(media.GetName(-3), "");
    for (const auto& [id, name] : {std::pair{1, "a.png"}, {2, "b.png"}, {3, "c.png"}, {4, "d.png"}})
        EXPECT_EQ(media.GetName(id), name) << id;
    EXPECT_EQ(media.GetCreationDate(1), QDateTime(QDate(2009, 4, 30), QTime(17, 5, 9)));
    EXPECT_GE(media.GetCreationDate(2), before);
    EXPECT_GE(media.GetCreationDate(3), before);
    // The last record follows two dropped and two redated ones. Its bytes are right only if Load
    // reads a bad record to its end and stays in step with the stream.
    EXPECT_EQ(media.GetMedia(4), "xyz");
}

// A string's length is stored in one byte, so 255 is the most it can announce. Each 'd' takes one
// byte, which makes the first 255 characters equal to the first 255 bytes.
TEST_F(MediaTest, LongDescriptionIsStoredCutTo255Bytes)
{
    claMedia media(&project);
    const QString description(300, QLatin1Char('d'));
    const int32_t id = Import(media, "note.txt", "text", Answer(MediaImportAnswer::Button::OK, description));
    project.used = {id};
    claMedia reopened(&project);
    LoadBlock(reopened, SavedBlock(media));
    EXPECT_EQ(reopened.GetComment(id), description.left(255));
}

TEST_F(MediaTest, NamesThatAreNoPlainFileNamesAreCorrectedOnLoad)
{
    // Path separators are removed, and a name with nothing before its first dot becomes "file"
    // plus its extension. The space in "Mein Foto.jpg" survives, so loading corrects less than an
    // import, which drops spaces.
    const struct { const char* stored; const char* loaded; } cases[] = {
        {"../evil.jpg", "file.jpg"}, {".jpg", "file.jpg"}, {"a/b.png", "ab.png"},
        {"x\\y.png", "xy.png"}, {"", "file"}, {"..", "file"}, {"Mein Foto.jpg", "Mein Foto.jpg"},
    };
    for (const auto& c : cases) {
        claMedia media;
        LoadBlock(media, MediaBlock({{3, QString::fromUtf8(c.stored)}}));
        EXPECT_EQ(media.GetName(3), QString::fromUtf8(c.loaded)) << c.stored;
        EXPECT_TRUE(claMedia::IsPlainMediaName(media.GetName(3)));
    }
}

TEST_F(MediaTest, SaveDropsUnusedEntriesAndFreedIdsAreGivenOutAgain)
{
    claMedia media(&project);
    LoadBlock(media, MediaBlock({{1, "a.bin", "", "2009-04-30 17:05:09", "1"},
                                 {2, "b.bin", "", "2009-04-30 17:05:09", "2"},
                                 {3, "c.bin", "", "2009-04-30 17:05:09", "3"}}));
    project.used = {1, 3};
    const QByteArray saved = SavedBlock(media);
    EXPECT_EQ(saved.left(4), QByteArray::fromHex("00000002"));
    EXPECT_EQ(media.GetMedia(2), "");
    EXPECT_EQ(media.GetName(2), "");

    claMedia source;
    LoadBlock(source, MediaBlock({{1, "new.bin", "", "2009-04-30 17:05:09", "new"}}));
    // Id 2 became free when Save dropped b.bin, and the lowest free id is given out first. The
    // next copy has different content and finds 1 to 3 taken, so it gets 4.
    EXPECT_EQ(source.DuplicateMedia(media, 1), 2);
    EXPECT_EQ(media.GetName(2), "new.bin");
    LoadBlock(source, MediaBlock({{1, "other.bin", "", "2009-04-30 17:05:09", "other"}}));
    EXPECT_EQ(source.DuplicateMedia(media, 1), 4);
}

TEST_F(MediaTest, GetPictureDecodesOnceAndShowsTheDamagedPictureOtherwise)
{
    claMedia media;
    LoadBlock(media, MediaBlock({{1, "p.png", "", "2009-04-30 17:05:09", PngBytes(7, 5)},
                                 {2, "movie.mov", "", "2009-04-30 17:05:09", "not a picture"}}));
    EXPECT_TRUE(media.GetPicture(0).isNull());
    const QImage picture = media.GetPicture(1);
    EXPECT_EQ(picture.size(), QSize(7, 5));
    // Equal cache keys mean both calls returned the same image data. A second decoding would give
    // equal pixels under another key, so comparing pixels would not show it.
    EXPECT_EQ(media.GetPicture(1).cacheKey(), picture.cacheKey());
    const QImage damaged = App::GraphicsLibrary().GetPictureWidthMask(*picIconFileDamaged());
    ASSERT_EQ(damaged.size(), QSize(48, 48));
    // Bytes that don't decode and an id that doesn't exist both yield the damaged picture, whereas
    // id 0 yields a null image. Asking twice for id 2 checks that the failed result is repeatable.
    EXPECT_EQ(media.GetPicture(2), damaged);
    EXPECT_EQ(media.GetPicture(2), damaged);
    EXPECT_EQ(media.GetPicture(9), damaged);
}

TEST_F(MediaTest, ExportWritesAMissingFileOnceWithTheCreationDate)
{
    claMedia media;
    LoadBlock(media, MediaBlock({{4, "photo.jpg", "", "2009-04-30 17:05:09", "jpeg bytes"}}));
    QTemporaryDir site;
    const QString path = media.ExportMedia(site.path(), 4);
    EXPECT_EQ(path, QDir(site.path()).filePath("photo.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "jpeg bytes");
    EXPECT_EQ(QFileInfo(path).lastModified(), QDateTime(QDate(2009, 4, 30), QTime(17, 5, 9)));
    file.close();

    // Different content in the exported file shows whether the second export rewrites it. It must
    // not: a file that is already there is left alone and its path is returned as if it had been
    // written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("changed by hand");
    file.close();
    EXPECT_EQ(media.ExportMedia(site.path(), 4), path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "changed by hand");

    // An unknown id is answered with an empty path, but a folder that can't be written to raises
    // an error.
    EXPECT_EQ(media.ExportMedia(site.path(), 5), "");
    EXPECT_THROW(media.ExportMedia(site.filePath("no/such/folder"), 4), MediaExportError);
}

TEST_F(MediaTest, ExportNeverWritesThroughADanglingLink)
{
    claMedia media;
    LoadBlock(media, MediaBlock({{4, "photo.jpg", "", "2009-04-30 17:05:09", "jpeg bytes"}}));
    QTemporaryDir site;
    QTemporaryDir outside;
    const QString target = outside.filePath("planted.jpg");
    // The link points to a file that doesn't exist, so an existence check that follows links
    // reports photo.jpg as missing. Writing on that answer would create planted.jpg outside the
    // site folder. The export must treat the link itself as the existing file.
    ASSERT_TRUE(QFile::link(target, site.filePath("photo.jpg")));
    EXPECT_EQ(media.ExportMedia(site.path(), 4), site.filePath("photo.jpg"));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(QFileInfo(site.filePath("photo.jpg")).isSymLink());
}

TEST_F(MediaTest, UniquePictureNamesNumberDistinctContents)
{
    claMedia media;
    QImage first(4, 4, claGraphicsLibrary::PictureFormat);
    first.fill(Qt::red);
    QImage second = first.copy();
    second.setPixel(0, 0, qRgb(0, 0, 255));
    QImage third = first.copy();
    third.setPixel(1, 1, qRgb(0, 255, 0));

    EXPECT_EQ(media.GetUniquePictureName("banner.png", first, "png"), "banner.png");
    EXPECT_EQ(media.GetUniquePictureName("banner.png", second, "png"), "banner_1.png");
    // The copy has the same pixels but is a separate image, so it finds banner.png again only if
    // contents are compared.
    EXPECT_EQ(media.GetUniquePictureName("banner.png", first.copy(), "png"), "banner.png");
    // Names collide regardless of case, since Banner.png is numbered past banner.png and
    // banner_1.png, but the result keeps the spelling that was asked for.
    EXPECT_EQ(media.GetUniquePictureName("Banner.png", third, "png"), "Banner_2.png");
    EXPECT_EQ(media.GetUniquePictureName("photo.jpg", second, "jpg"), "photo.jpg");
    EXPECT_EQ(media.GetUniquePictureName("plain", first, "png"), "plain.png");
    EXPECT_EQ(media.GetUniquePictureName("banner.png", QImage(), "png"), "");
}

TEST_F(MediaTest, DuplicateCopiesOnlyWhatTheTargetLacks)
{
    claMedia source;
    LoadBlock(source, MediaBlock({{1, "photo.jpg", "Sea", "2009-04-30 17:05:09", "photo"}}));
    claMedia same;
    LoadBlock(same, MediaBlock({{1, "renamed.jpg", "", "2001-01-01 00:00:00", "photo"}}));
    // The target already holds the same bytes under id 1, so that id is returned and the target's
    // own name stays, although name, comment and date all differ.
    EXPECT_EQ(source.DuplicateMedia(same, 1), 1);
    EXPECT_EQ(same.GetName(1), "renamed.jpg");

    claMedia other;
    LoadBlock(other, MediaBlock({{1, "photo.jpg", "", "2001-01-01 00:00:00", "else"},
                                 {2, "PHOTO_1.jpg", "", "2001-01-01 00:00:00", "more"}}));
    // Id 1 holds other bytes here, so the entry is added under the next free id, 3. Both photo.jpg
    // and PHOTO_1.jpg are taken, the latter ignoring case, which leaves photo_2.jpg.
    EXPECT_EQ(source.DuplicateMedia(other, 1), 3);
    EXPECT_EQ(other.GetName(3), "photo_2.jpg");
    EXPECT_EQ(other.GetComment(3), "Sea");
    EXPECT_EQ(other.GetMedia(3), "photo");
    EXPECT_EQ(other.GetCreationDate(3), QDateTime(QDate(2009, 4, 30), QTime(17, 5, 9)));
    EXPECT_EQ(source.DuplicateMedia(other, 7), 0);
}

TEST_F(MediaTest, ImportGivesShortPlainNames)
{
    // The base runs to the first dot and the extension starts after the last, so my.holiday.mov
    // becomes my.mov. Spaces, brackets, hyphens and non-ASCII letters are dropped. The base gets
    // 20 characters less the dot and the extension: 20 - 1 - 3 = 16 for .mov and 19 without an
    // extension. A 19-character extension leaves 0, so the base falls back to "file".
    const struct { const char* file; const char* name; } cases[] = {
        {"Mein Foto (1).jpg", "MeinFoto1.jpg"},
        {"写真.png", "file.png"},
        {"photo.JPEG", "photo.jpg"},
        {"my.holiday.mov", "my.mov"},
        {"README", "README"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrs"},
        {"abcdefghijklmnopqrstuvwxyz.mov", "abcdefghijklmnop.mov"},
        {"a.abcdefghijklmnopqrs", "file.abcdefghijklmnopqrs"},
        {"name.", "name"},
        {".jpg", "file.jpg"},
        {"x.p\\n\x01g", "x.png"},
        {"Müller-Lüdenscheidt.gif", "MllerLdenscheidt.gif"},
    };
    for (const auto& c : cases) {
        claMedia media;
        const int32_t id = Import(media, QString::fromUtf8(c.file), "content");
        ASSERT_EQ(id, 1) << c.file;
        EXPECT_EQ(media.GetName(id), QString::fromUtf8(c.name)) << c.file;
        EXPECT_EQ(script.requests.last().Name, QString::fromUtf8(c.name)) << c.file;
    }
}

TEST_F(MediaTest, ImportNumbersNamesAgainstEveryHeldName)
{
    claMedia media;
    LoadBlock(media, MediaBlock({{1, "Photo_1.jpg"}, {2, "Photo.jpg"}, {3, "Other.jpg"}}));
    EXPECT_EQ(media.GetName(Import(media, "Photo.jpg", "new")), "Photo_2.jpg");

    claMedia summer;
    EXPECT_EQ(summer.GetName(Import(summer, "summer.jpg", "one")), "summer.jpg");
    EXPECT_EQ(summer.GetName(Import(summer, "SUMMER.jpg", "two")), "SUMMER_1.jpg");
    // Both summer.jpg and SUMMER_1.jpg count as taken whatever their case, so the number goes on
    // to 2 instead of restarting for each spelling.
    EXPECT_EQ(summer.GetName(Import(summer, "summer.jpg", "three")), "summer_2.jpg");
}

TEST(claMediaScaling, ReducedSizeKeepsTheAspectRatio)
{
    // A limit of 0 means no limit on that side, and pictures are never enlarged, so 400 x 300
    // stays. The other side is rounded down: 999 * 500 / 1000 = 499.5 gives 499. It is at least 1,
    // as 5 * 500 / 3000 = 0.83 would otherwise leave a picture without height.
    const struct { QSize from; int width, height; QSize to; } cases[] = {
        {{1600, 1200}, 500, 500, {500, 375}}, {{1200, 1600}, 500, 500, {375, 500}},
        {{1000, 999}, 500, 0, {500, 499}},    {{3000, 10}, 500, 500, {500, 1}},
        {{400, 300}, 500, 500, {400, 300}},   {{10, 3000}, 0, 500, {1, 500}},
        {{3000, 5}, 500, 500, {500, 1}},      {{5, 3000}, 500, 500, {1, 500}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(claMedia::ReducedSize(c.from, c.width, c.height), c.to) << c.from.width() << "x" << c.from.height();
}

TEST_F(MediaTest, ScalingReencodesThePicture)
{
    claMedia media;
    const QByteArray png = PngBytes(300, 200);
    const int32_t asIs = Import(media, "as-is.png", png);
    EXPECT_EQ(media.GetMedia(asIs), png);

    // The extra zero byte sets the file apart from what the encoder itself produces. Without it, a
    // re-encoded picture could equal its source and the test couldn't tell whether it was redrawn.
    // The picture fits the limits, so its size stays 300 x 200.
    const int32_t redrawn = Import(media, "redrawn.png", png + QByteArray(1, '\0'), Scaled("500", "500"));
    EXPECT_NE(media.GetMedia(redrawn), png + QByteArray(1, '\0'));
    EXPECT_EQ(App::GraphicsLibrary().BinToPicture(media.GetMedia(redrawn)).size(), QSize(300, 200));

    // Both limits are read as 500: the unit and the fraction are ignored, as is the leading space.
    // 1600 x 1200 then shrinks to 500 x 375.
    const int32_t reduced = Import(media, "big.png", PngBytes(1600, 1200), Scaled("500 px", " 500.9"));
    EXPECT_EQ(App::GraphicsLibrary().BinToPicture(media.GetMedia(reduced)).size(), QSize(500, 375));
    EXPECT_EQ(media.GetPicture(reduced).size(), QSize(500, 375));

    // Text without a number and empty text both mean no limit.
    const int32_t unlimited = Import(media, "wide.png", PngBytes(60, 40, qRgb(1, 2, 3)), Scaled("none", ""));
    EXPECT_EQ(media.GetPicture(unlimited).size(), QSize(60, 40));
}

TEST_F(MediaTest, EqualFileAndDescriptionReuseTheEntry)
{
    claMedia media;
    const int32_t first = Import(media, "photo.jpg", "same", Answer(MediaImportAnswer::Button::OK, "Sea"));
    // Descriptions match ignoring case, so the entry is reused, but it takes over the new
    // description and a new name. Its own photo.jpg still counts as taken at that moment, which
    // gives photo_1.jpg. The third import finds the entry under photo_1.jpg, so photo.jpg is free
    // again.
    EXPECT_EQ(Import(media, "photo.jpg", "same", Answer(MediaImportAnswer::Button::OK, "SEA")), first);
    EXPECT_EQ(media.GetName(first), "photo_1.jpg");
    EXPECT_EQ(media.GetComment(first), "SEA");
    EXPECT_EQ(Import(media, "photo.jpg", "same", Answer(MediaImportAnswer::Button::OK, "sea")), first);
    EXPECT_EQ(media.GetName(first), "photo.jpg");

    const int32_t second = Import(media, "photo.jpg", "same", Answer(MediaImportAnswer::Button::OK, "Lake"));
    EXPECT_NE(second, first);
}

TEST_F(MediaTest, SkipAndStopLeaveTheLibraryUnchanged)
{
    claMedia media(&project);
    // Skip returns 0 and Stop returns -1, which lets a caller looping over several files tell
    // going on from giving up. The dialog is closed after both, even though more files could
    // follow.
    EXPECT_EQ(Import(media, "a.bin", "a", Answer(MediaImportAnswer::Button::Skip), true), 0);
    EXPECT_EQ(Import(media, "b.bin", "b", Answer(MediaImportAnswer::Button::Stop), true), -1);
    EXPECT_EQ(script.closed, 2);
    EXPECT_TRUE(script.requests.last().Several);
    EXPECT_EQ(SavedBlock(media), QByteArray::fromHex("00000000"));
}

TEST_F(MediaTest, ForAllImportsTheRestOfTheBatchWithoutTheDialog)
{
    claMedia media;
    MediaImportAnswer forAll = Answer(MediaImportAnswer::Button::OK, "Holiday");
    forAll.ForAll = true;
    const int32_t first = Import(media, "one.gif", "1", forAll, true);
    // No answer is queued for these two files; they take the description from the first answer.
    const int32_t second = media.AddMedia(File("two.gif", "2"), true);
    const int32_t third = media.AddMedia(File("three.gif", "3"), true);
    EXPECT_EQ(QList<int32_t>({first, second, third}), QList<int32_t>({1, 2, 3}));
    EXPECT_EQ(media.GetComment(3), "Holiday");
    EXPECT_EQ(script.requests.size(), 1);
    // With ForAll the dialog outlives AddMedia, so the caller has to end the batch with
    // AddMediaDone. Calling that a second time does nothing, and the next import asks again.
    EXPECT_EQ(script.closed, 0);
    media.AddMediaDone();
    EXPECT_EQ(script.closed, 1);
    media.AddMediaDone();
    EXPECT_EQ(script.closed, 1);
    Import(media, "four.gif", "4");
    EXPECT_EQ(script.requests.size(), 2);
    EXPECT_EQ(script.closed, 2);
}

TEST_F(MediaTest, FilesWithoutPictureKindAreStoredByteForByte)
{
    claMedia media;
    const QByteArray gif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
    // The request to scale has no effect here, because a gif isn't offered as a picture and is
    // stored unchanged.
    const int32_t id = Import(media, "dot.gif", gif, Scaled("1", "1"));
    EXPECT_EQ(media.GetMedia(id), gif);
    EXPECT_FALSE(script.requests.last().IsPicture);
    EXPECT_TRUE(script.requests.last().Picture.isNull());

    // The extension alone makes this a picture in the request. Since no scaling is asked for, the
    // undecodable bytes are still accepted.
    const int32_t broken = Import(media, "broken.jpg", "no jpeg");
    EXPECT_EQ(media.GetMedia(broken), "no jpeg");
    EXPECT_TRUE(script.requests.last().IsPicture);
}

TEST_F(MediaTest, AFileThatCannotBeImportedChangesNothing)
{
    claMedia media(&project);
    script.answers.append(Answer());
    EXPECT_EQ(media.AddMedia(folder.filePath("missing.bin"), false), 0);
    // Unlike broken.jpg in the test before, this file has to be decoded for scaling, so the import
    // fails with 0 instead of storing the bytes.
    EXPECT_EQ(Import(media, "broken.png", "no png", Scaled("10", "10")), 0);
    EXPECT_EQ(script.closed, 2);
    EXPECT_EQ(SavedBlock(media), QByteArray::fromHex("00000000"));
}

TEST_F(MediaTest, TheDialogShowsThePreviewNameAndScalingPreferences)
{
    claPreferences& preferences = App::Preferences();
    // The preferences belong to the application and outlast this test. They are put back before
    // the first ASSERT, which would leave the test early on failure and skip the restoring.
    const auto saved = std::make_tuple(preferences.ImportMediaReduce, preferences.ImportMediaReduceWidth,
                                       preferences.ImportMediaReduceHeight);
    preferences.ImportMediaReduce = false;
    preferences.ImportMediaReduceWidth = 640;
    preferences.ImportMediaReduceHeight = 0;
    claMedia media;
    Import(media, "Shot.PNG", PngBytes(30, 20), Answer(MediaImportAnswer::Button::Skip));
    std::tie(preferences.ImportMediaReduce, preferences.ImportMediaReduceWidth, preferences.ImportMediaReduceHeight) = saved;

    ASSERT_EQ(script.requests.size(), 1);
    const MediaImportRequest& request = script.requests.first();
    EXPECT_EQ(request.Name, "Shot.png");
    EXPECT_TRUE(request.IsPicture);
    EXPECT_FALSE(request.Several);
    EXPECT_EQ(request.Picture.size(), QSize(30, 20));
    EXPECT_FALSE(request.Reduce);
    EXPECT_EQ(request.ReduceWidth, 640);
    EXPECT_EQ(request.ReduceHeight, 0);
}

namespace {

// Loads block from a file the way an open reads a project: behind a header, through a stream on
// the file opened for reading, which is closed when the load is done.
void LoadFromFile(claMedia& media, const QString& path, const QByteArray& block)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The four header bytes place the block away from the start of the file, so a library that
    // remembered positions relative to the block would read the wrong bytes.
    ASSERT_EQ(out.write("head" + block), 4 + block.size());
    out.close();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    BinaryStream stream(&file);
    stream.Skip(4);
    media.Load(stream);
}

}

TEST_F(MediaTest, EntriesReadFromAProjectFileStayWhateverAnotherProgramDoesToTheFile)
{
    // The shell gets the path as $0. The first two cases change the same file in place, while the
    // third leaves it untouched and puts another file under its name, so neither watching the path
    // nor holding the file open covers all three.
    const struct { const char* what; const char* script; } cases[] = {
        {"writes into it", "printf 'other bytes' > \"$0\""},
        {"cuts it short", ": > \"$0\""},
        {"puts another file in its place", "printf other > \"$0.new\" && mv \"$0.new\" \"$0\""},
    };
    const QByteArray png = PngBytes(7, 5);
    const QByteArray block = MediaBlock({{1, "p.png", "", "2009-04-30 17:05:09", png}, {2, "notes.bin", "Sea"}});
    for (const auto& c : cases) {
        const QString path = folder.filePath(QStringLiteral("project.pvp"));
        claMedia media(&project);
        LoadFromFile(media, path, block);
        // The copy is made before the file changes, so it must keep its bytes just as the library
        // it came from does.
        claMedia undo;
        ASSERT_EQ(media.DuplicateMedia(undo, 1), 1) << c.what;
        RunShell(QString::fromLatin1(c.script), path);
        EXPECT_EQ(media.GetMedia(1), png) << c.what;
        EXPECT_EQ(media.GetMedia(2), "xyz") << c.what;
        EXPECT_EQ(undo.GetMedia(1), png) << c.what;
        EXPECT_EQ(media.GetPicture(1).size(), QSize(7, 5)) << c.what;
        project.used = {1, 2};
        EXPECT_EQ(SavedBlock(media), block) << c.what;
    }
}

TEST_F(MediaTest, AfterASaveALibraryCopiedBeforeItTellsTheEntryIsItsOwnWithoutReadingIt)
{
    const QString path = folder.filePath(QStringLiteral("project.pvp"));
    const QByteArray bytes(1024 * 1024, 'p');
    claMedia media(&project);
    LoadFromFile(media, path, MediaBlock({{1, "big.bin", "", "2009-04-30 17:05:09", bytes}}));
    claMedia undo;
    ASSERT_EQ(media.DuplicateMedia(undo, 1), 1);

    project.used = {1};
    // The order matters: the stream's scope ends before the flush, the stamp is taken from the
    // flushed file while it is still open, and KeepInSavedFile comes after Commit, when the path
    // holds the saved data.
    DurableSaveFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    {
        BinaryStream stream(&out);
        stream.WriteBytes("head");
        media.Save(stream);
    }
    ASSERT_TRUE(out.flush());
    const std::optional<FileStamp> written = FileStamp::Of(out);
    ASSERT_TRUE(out.Commit());
    media.KeepInSavedFile(path, written);

    const qint64 before = BytesReadSoFar();
    ASSERT_GE(before, 0);
    // Returning id 1 means the two entries were recognised as the same content. Comparing them
    // byte by byte would read at least the 1 MiB entry, so a smaller count shows that the decision
    // was made without it.
    EXPECT_EQ(media.DuplicateMedia(undo, 1), 1);
    EXPECT_LT(BytesReadSoFar() - before, bytes.size());
    EXPECT_EQ(media.GetMedia(1), bytes);
    // The copy was loaded from what the path held before the save, and it must still deliver its
    // bytes after the save.
    EXPECT_EQ(undo.GetMedia(1), bytes);
}

TEST_F(MediaTest, EntriesOfAFileSomeoneHasOpenForWritingAreReadAtOnce)
{
    const QString path = folder.filePath(QStringLiteral("project.pvp"));
    // This handle stays open during the load and refers to the same file that LoadFromFile
    // rewrites. Cutting the file to nothing through it afterwards must not affect the entry, so
    // its bytes have to be in memory by the time Load returns.
    QFile writing(path);
    ASSERT_TRUE(writing.open(QIODevice::ReadWrite));
    claMedia media(&project);
    LoadFromFile(media, path, MediaBlock({{1, "notes.bin"}}));
    ASSERT_TRUE(writing.resize(0));
    EXPECT_EQ(media.GetMedia(1), "xyz");
}
