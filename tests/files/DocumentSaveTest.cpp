/*
 * Checks what a save writes and what it leaves behind, chiefly by calling a test window's Save on
 * files in a temporary folder and then comparing bytes, folder contents and window state. For a
 * failing save an older file is put in place first, and afterwards its bytes must be whole and the
 * window still marked as changed. Dialogs are answered from values set before the call: the
 * window's Answer is the chosen file, QuestionAnswer the button pressed, and Shown collects the
 * messages. Smaller tests take the header, the information block and the recent files list on
 * their own.
 */
#include "FilesTestSupport.h"

#include "services/MainTypes.h"
#include "files/claDocumentHeader.h"
#include "media/claGraphicsLibrary.h"
#include "platform/LoadError.h"
#include "support/FullDisk.h"
#include "support/WriteWhileSaving.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unistd.h>
#include <stdexcept>

namespace {

// "Pavlune Version 1.0.0 Document" as a PString, then format version 3.
QByteArray ExpectedHeader()
{
    const QByteArray text = "Pavlune Version " + App::LongVersion().toUtf8() + " Document";
    // The text's length goes first as a single byte, 30 for version 1.0.0, and the format version
    // follows with its high byte first. The explicit length 4 is needed because the literal starts
    // with a zero byte, where a plain C string would end.
    return char(text.size()) + text + QByteArray("\0\0\0\3", 4);
}

// An item whose record cannot be written: the save fails in the middle of the body.
class UnwritableItem : public claPageItem
{
protected:
    void Event_Construct() override { Type = QStringLiteral("Shape"); }
    PageItemPtr Event_Duplicate(claProject*, claMedia*, claMedia*) override { return nullptr; }
    // The words of this exception are looked for later in the message shown to the user.
    void Event_Save() override { throw std::runtime_error("device full"); }
};

class DocumentSaveTest : public WindowsFixture
{
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // with paths into a folder that was not made.
        ASSERT_TRUE(mFolder.isValid());
    }

    QString Path(const QString& name) const { return mFolder.filePath(name); }

    // The window's document is site.pvp as the window last wrote it, changed in the window since.
    QString BindToSavedFile()
    {
        const QString site = Path(QStringLiteral("site.pvp"));
        WriteAll(site, "the saved site");
        window.File = site;
        // Taken after the write, so the stamp describes the file as it now lies on the disk. Taken
        // before it, the save would find a file that differs from the stamp and treat it as
        // changed by someone else.
        window.FileOnDisk = FileStamp::Of(site);
        window.SaveChanged = true;
        return site;
    }

    // Saves the window's project (filled) over an older file in a child process that fault runs:
    // the save fails, the message names the system's reason cause as the build's write errors do,
    // the old file stays whole and no temporary file is left.
    void ExpectSaveFailsCleanly(const std::function<int(const std::function<int()>&)>& fault, int cause)
    {
        const QString existing = Path(QStringLiteral("site.pvp"));
        WriteAll(existing, "the saved site");
        window.File = existing;
        window.FileOnDisk = FileStamp::Of(existing);
        window.SaveChanged = true;
        // A failed expectation inside the child process would not reach this one, so the outcome
        // travels back as a number: 0 when all is as expected, 1 when the save succeeded, cleared
        // SaveChanged or showed other than one message, 2 when the message text is wrong.
        const int answer = fault([this, existing, cause] {
            // Save takes the file name by reference and may change it, while the captured name is
            // constant, so it gets a copy.
            QString file = existing;
            const bool saved = window.Save(file, false, QStringLiteral("site"), MainTypes::Project(), false);
            if (saved || !window.SaveChanged || Shown.size() != 1)
                return 1;
            const QString reason = QString::fromLocal8Bit(std::strerror(cause));
            // Built from the same translated text that the program uses, so the comparison holds
            // in whichever language is loaded.
            const QString saying = Multilingual::GetString(QStringLiteral("DocumentSaveError"), QStringLiteral("site.pvp"), reason);
            // Nothing but the system's reason within the translated message.
            return Shown[0].endsWith(QStringLiteral(" / ") + saying) ? 0 : 2;
        });
        EXPECT_EQ(answer, 0);
        // Both processes work on the same disk, so what the child left there can be examined here,
        // whereas its changes to the window and to Shown are not visible.
        EXPECT_EQ(ReadAll(existing), QByteArray("the saved site"));
        EXPECT_EQ(QDir(mFolder.path()).entryList(QDir::Files), QStringList{QStringLiteral("site.pvp")});
    }

    // The folder and all files in it are deleted with this object, so each test starts with an
    // empty folder. It is declared before the window and therefore outlives it.
    QTemporaryDir mFolder;
    TestWindow window;
};

TEST(DocumentHeader, TextNamesTheProgramVersion)
{
    EXPECT_EQ(claDocumentHeader::HeaderText(), "Pavlune Version " + App::LongVersion() + " Document");
    EXPECT_TRUE(App::LongVersion().startsWith(QStringLiteral("1.")));
}

TEST(DocumentHeader, FormatVersionsChooseTheirReader)
{
    using Reader = claDocumentHeader::Reader;
    // The cases take both sides of each border and the two ends of the number range: between 1 and
    // 2 the old import gives way to OpenJob, between 3 and 4 OpenJob gives way to Newer.
    const std::vector<std::pair<int32_t, Reader>> cases = {
        {INT32_MIN, Reader::OldImport}, {-1, Reader::OldImport}, {0, Reader::OldImport}, {1, Reader::OldImport},
        {2, Reader::OpenJob},           {3, Reader::OpenJob},    {4, Reader::Newer},     {INT32_MAX, Reader::Newer},
    };
    for (const auto& [version, reader] : cases)
        EXPECT_EQ(claDocumentHeader::ReaderFor(version), reader) << version;
    // Versions 2 and 3 share a reader but still differ here, so the version has to be kept after
    // the reader is chosen.
    EXPECT_TRUE(claDocumentHeader::NeedsOldFontHack(2));
    EXPECT_FALSE(claDocumentHeader::NeedsOldFontHack(3));
}

TEST(DocumentHeader, AnyHeaderTextIsAccepted)
{
    for (const QString& text : {QString(), QStringLiteral("Something else entirely")}) {
        QByteArray bytes;
        BinaryStream writer(&bytes);
        writer.WritePString(text);
        writer.WriteInt32(2);
        BinaryStream reader(&bytes);
        // The header text is passed over and only the number comes back. AtEnd shows that exactly
        // the text and the four version bytes were consumed, even for an empty text.
        EXPECT_EQ(claDocumentHeader::Read(reader), 2);
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(LoadInfo, ReadsPreviewAndTextAndStopsBehindThem)
{
    QImage picture(2, 2, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(1, 2, 3));
    // PNG keeps pixels unchanged, so the exact colour can be compared after the round trip.
    const QByteArray png = App::GraphicsLibrary().PictureToBin(picture, QStringLiteral("png"));
    QByteArray bytes;
    BinaryStream writer(&bytes);
    writer.WriteInt32(static_cast<int32_t>(png.size()));
    writer.WriteBytes(png);
    // Letters outside ASCII, so that the encoding of the text has to survive the round trip too.
    writer.WritePString(QStringLiteral("Grüße"));
    // A marker behind the block. It reads back as 77 only if LoadInfo took exactly its own bytes,
    // since one byte more or less would shift the number.
    writer.WriteInt32(77);

    BinaryStream reader(&bytes);
    QString information;
    QImage preview;
    App::LoadInfo(reader, information, preview);
    EXPECT_EQ(information, QStringLiteral("Grüße"));
    ASSERT_EQ(preview.size(), QSize(2, 2));
    EXPECT_EQ(preview.pixelColor(1, 1), QColor(1, 2, 3));
    EXPECT_EQ(reader.ReadInt32(), 77);
}

TEST(LoadInfo, NoBytesIsNoPreview)
{
    // Four bytes for the picture count 0 and one for the text length 0. The size is given because
    // the constructor would otherwise stop at the first zero.
    QByteArray bytes("\0\0\0\0\0", 5);
    BinaryStream reader(&bytes);
    // Both results start out filled, which shows that an empty block replaces old values and does
    // not merely leave them alone.
    QString information = QStringLiteral("old");
    QImage preview(1, 1, QImage::Format_RGB32);
    App::LoadInfo(reader, information, preview);
    EXPECT_TRUE(preview.isNull());
    EXPECT_EQ(information, QString());
}

TEST(LoadInfo, ImpossibleCountsAreDamage)
{
    // In numbers: a count of -2, 16 bytes claimed with 3 left, 5 text bytes claimed with 2 left,
    // and 2 bytes where a count needs 4. Two literals are split because a and b are hex digits and
    // would be read as part of the escape before them.
    const QList<QByteArray> damaged = {
        QByteArray("\xff\xff\xff\xfe", 4),        // negative count
        QByteArray("\0\0\0\x10" "abc", 7),        // more bytes claimed than left
        QByteArray("\0\0\0\0\x05" "ab", 7),       // information text cut short
        QByteArray("\0\0", 2),                    // count cut short
    };
    for (QByteArray bytes : damaged) {
        BinaryStream reader(&bytes);
        QString information;
        QImage preview;
        EXPECT_THROW(App::LoadInfo(reader, information, preview), LoadError) << bytes.toHex().constData();
    }
}

TEST_F(DocumentSaveTest, ProjectAndDesignFilesStartWithTheSameExactHeader)
{
    window.Project->Information = QStringLiteral("Hi");
    QString project = Path(QStringLiteral("site.pvp"));
    QString design = Path(QStringLiteral("site.pvd"));
    ASSERT_TRUE(window.Save(project, false, QStringLiteral("site"), MainTypes::Project(), false));
    ASSERT_TRUE(window.Save(design, true, QStringLiteral("site"), MainTypes::Design(), false));

    // Header, then no preview (count 0) and the information text "Hi".
    const QByteArray start = ExpectedHeader() + QByteArray("\0\0\0\0\x02Hi", 7);
    // Compared as hex so that a mismatch can be read in the output, as the bytes include zeros.
    EXPECT_EQ(ReadAll(project).left(start.size()).toHex(), start.toHex());
    EXPECT_EQ(ReadAll(design).left(start.size()).toHex(), start.toHex());
    // Beyond the header the whole files agree, so the two kinds differ in name and in what the
    // save does to the window, not in content.
    EXPECT_EQ(ReadAll(project), ReadAll(design));
}

TEST_F(DocumentSaveTest, SavingUpdatesTheWindow)
{
    window.SaveChanged = true;
    window.Modified = true;
    window.SuggestionName = QStringLiteral("Untitled 1");
    window.Answer = Path(QStringLiteral("my.site.pvp"));
    // The window hands over its own file, so the chosen file becomes the window's.
    ASSERT_TRUE(window.Save(window.File, false, window.SuggestionName, MainTypes::Project(), false));

    const QString file = window.File;
    EXPECT_EQ(file, Path(QStringLiteral("my.site.pvp")));
    EXPECT_EQ(window.Proposed, QStringList{QStringLiteral("Untitled 1.pvp | Pavlune Project")});
    // The suggestion is cut at the first dot, so my.site.pvp gives my and not my.site.
    EXPECT_EQ(window.SuggestionName, QStringLiteral("my"));
    EXPECT_FALSE(window.SaveChanged);
    EXPECT_FALSE(window.Modified);
    // SetTitle reads File at the moment it is called, so this entry also shows that Save had
    // stored the new file name before it asked for the title.
    EXPECT_EQ(window.Titles, QStringList{QStringLiteral("my.site.pvp")});
    EXPECT_EQ(App::Preferences().RecentFiles.Items(), QList<QString>{file});
    EXPECT_EQ(window.Project->FilePath, file);
    EXPECT_TRUE(ReadAll(file).startsWith(ExpectedHeader()));
}

TEST_F(DocumentSaveTest, ADesignExportLeavesTheWindowAsItWas)
{
    window.File = Path(QStringLiteral("site.pvp"));
    window.Project->FilePath = window.File;
    window.SuggestionName = QStringLiteral("site");
    window.SaveChanged = true;
    window.Modified = true;
    window.Answer = Path(QStringLiteral("Site Design.pvd"));
    // An empty name of its own makes Save ask for one and receives the answer, which keeps the
    // window's File out of the call.
    QString exported;
    ASSERT_TRUE(window.Save(exported, true, QStringLiteral("Site Design"), MainTypes::Design(), false));

    // The dialog proposes the design extension but filters project files.
    EXPECT_EQ(window.Proposed, QStringList{QStringLiteral("Site Design.pvd | Pavlune Project")});
    EXPECT_EQ(exported, Path(QStringLiteral("Site Design.pvd")));
    EXPECT_TRUE(QFile::exists(exported));
    EXPECT_EQ(window.File, Path(QStringLiteral("site.pvp")));
    EXPECT_EQ(window.Project->FilePath, window.File);
    EXPECT_EQ(window.SuggestionName, QStringLiteral("site"));
    EXPECT_TRUE(window.SaveChanged);
    EXPECT_TRUE(window.Modified);
    EXPECT_TRUE(window.Titles.isEmpty());
    EXPECT_TRUE(App::Preferences().RecentFiles.IsEmpty());
}

TEST_F(DocumentSaveTest, SaveAsCancelledWritesNothing)
{
    const QString existing = Path(QStringLiteral("site.pvp"));
    WriteAll(existing, "the saved site");
    // One round with a known file and one with none. Each name is a copy, because Save takes it by
    // reference and the test must see whether it was changed.
    for (QString file : {existing, QString()}) {
        const QString before = file;
        window.SaveChanged = true;
        window.Answer.clear();
        // The last argument asks for a name even when one is given. With false, the first round
        // would write to site.pvp without a dialog.
        EXPECT_FALSE(window.Save(file, false, QStringLiteral("site"), MainTypes::Project(), true));
        EXPECT_EQ(file, before);
        EXPECT_TRUE(window.SaveChanged);
    }
    EXPECT_EQ(ReadAll(existing), QByteArray("the saved site"));
    EXPECT_EQ(QDir(mFolder.path()).entryList(QDir::Files), QStringList{QStringLiteral("site.pvp")});
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(DocumentSaveTest, SaveWithAFileWritesWithoutAsking)
{
    QString file = Path(QStringLiteral("site.pvp"));
    EXPECT_TRUE(window.Save(file, false, QStringLiteral("site"), MainTypes::Project(), false));
    // AskSaveFile records each call in Proposed, so an empty list proves that no file dialog was
    // opened.
    EXPECT_TRUE(window.Proposed.isEmpty());
    EXPECT_TRUE(ReadAll(file).startsWith(ExpectedHeader()));
}

TEST_F(DocumentSaveTest, ALargeProjectIsStoredExactlyAsItsStreamWritesIt)
{
    FillProject(*window.Project);
    // A picture of 12 MB takes the save through several write-behind blocks.
    QByteArray picture(12 * 1024 * 1024, Qt::Uninitialized);
    // Multiplying by 131 alone would repeat every 256 bytes. Adding i / 1000 shifts the pattern
    // along: the byte is 0 at i = 0 and at i = 256, but 1 at i = 1024, and the whole comes round
    // only after 256000 bytes. Blocks written twice or in the wrong order are thus likely to show.
    for (qsizetype i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<char>(i * 131 + i / 1000);
    AddMediaEntries(*window.Project->Media, {{2, picture}});
    QString file = Path(QStringLiteral("site.pvp"));
    WriteAll(file, "the saved site");
    // Set before the expected bytes are made, so that both writes see the project with the same
    // path.
    window.Project->FilePath = file;
    QByteArray expected;
    BinaryStream stream(&expected);
    claDocumentHeader::Write(stream);
    window.Project->Save(stream);

    ASSERT_TRUE(window.Save(file, false, QStringLiteral("site"), MainTypes::Project(), false));
    // Guards the test itself: if the picture were missing from the stream, the comparison below
    // could succeed on a small file.
    EXPECT_GT(expected.size(), picture.size());
    // A plain truth check, because a failing EXPECT_EQ would print both arrays of more than 12 MB.
    EXPECT_TRUE(ReadAll(file) == expected);
}

TEST_F(DocumentSaveTest, ASaveFailingInTheBodyKeepsTheOldFile)
{
    const QString existing = Path(QStringLiteral("site.pvp"));
    WriteAll(existing, "the saved site");
    auto page = std::make_shared<claPage>(window.Project.get(), NewBag(), 1, 0, QString());
    auto area = std::make_shared<claPageArea>(window.Project.get(), NewBag(), 2, QString());
    // The failing item sits inside an area of a page, so the save is already under way when the
    // exception comes and has to be undone from there.
    area->Item.Append(claPageItem::New<UnwritableItem>(window.Project.get(), NewBag()));
    page->Area.Append(area);
    window.Project->Page.Append(page);
    window.File = existing;
    window.FileOnDisk = FileStamp::Of(existing);
    window.SaveChanged = true;
    window.Modified = true;

    QString file = existing;
    EXPECT_FALSE(window.Save(file, false, QStringLiteral("site"), MainTypes::Project(), false));
    EXPECT_EQ(ReadAll(existing), QByteArray("the saved site"));
    EXPECT_EQ(QDir(mFolder.path()).entryList(QDir::Files), QStringList{QStringLiteral("site.pvp")});
    EXPECT_TRUE(window.SaveChanged);
    EXPECT_TRUE(window.Modified);
    // Fatal, because the next line reads the first message and must not do so on an empty list.
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].contains(QStringLiteral("\"site.pvp\" could not be saved: device full."))) << Shown[0].toStdString();
}

TEST_F(DocumentSaveTest, AnUnwritableTargetIsReportedAndChangesNothing)
{
    // A folder stands where the file should go, so no file can be made there.
    QDir(mFolder.path()).mkdir(QStringLiteral("taken.pvp"));
    window.SaveChanged = true;
    window.Answer = Path(QStringLiteral("taken.pvp"));
    QString file;
    EXPECT_FALSE(window.Save(file, false, QStringLiteral("site"), MainTypes::Project(), false));
    // The chosen name reaches the caller, the window and the project only after a successful
    // write, so all three are still empty here.
    EXPECT_EQ(file, QString());
    EXPECT_EQ(window.File, QString());
    EXPECT_EQ(window.Project->FilePath, QString());
    EXPECT_TRUE(window.SaveChanged);
    EXPECT_TRUE(App::Preferences().RecentFiles.IsEmpty());
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].contains(QStringLiteral("\"taken.pvp\" could not be saved"))) << Shown[0].toStdString();
    // The folder must also survive, since a save that cleared the way for its file would destroy
    // it.
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("taken.pvp"))).isDir());
}

// Another program saves as a careful program does: a new file renamed over the old one.
void RenamedOver(const QString& path)
{
    // Renaming puts a different file under the old name, while writing in place keeps the file and
    // changes its bytes. A save has to notice either kind of change, so the cases below try both.
    WriteAll(path + QStringLiteral(".theirs"), "their project");
    ASSERT_TRUE(std::rename(QFile::encodeName(path + QStringLiteral(".theirs")).constData(), QFile::encodeName(path).constData()) == 0);
}

TEST_F(DocumentSaveTest, AFileAnotherProgramWritesWhileTheSaveWritesIsKept)
{
    const QString site = Path(QStringLiteral("site.pvp"));
    const QString fresh = Path(QStringLiteral("fresh.pvp"));
    struct Case
    {
        const char* Name;
        QString Target;
        bool ExistedBefore;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*Write)(const QString&);
    };
    const Case cases[] = {
        {"renamed over the document's file", site, true, &RenamedOver},
        {"written in place", site, true, [](const QString& path) { WriteAll(path, "their project"); }},
        {"made where nothing was", fresh, false, [](const QString& path) { WriteAll(path, "their project"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The third case leaves this file behind, and it counts as new only if nothing is there
        // when the save starts.
        QFile::remove(fresh);
        WriteAll(site, "the saved site");
        // Without an existing file the window has no document yet, and the stamp is then taken of
        // an empty path. The order matters: the files are laid out first, then the name is set,
        // then the stamp is taken.
        window.File = c.ExistedBefore ? site : QString();
        window.FileOnDisk = FileStamp::Of(window.File);
        window.SaveChanged = true;
        window.Answer = c.Target;
        Shown.clear();
        QuestionAnswer = MessageDialog::Button::Cancel;
        // Not used by name again. The object works by existing, so it has to live until Save has
        // returned.
        const WriteWhileSaving other(c.Write);

        QString file = window.File;
        // The last argument is true only for the new file, whose name must come from the dialog.
        // The other two cases save straight to the window's own file.
        EXPECT_FALSE(window.Save(file, false, QStringLiteral("site"), MainTypes::Project(), !c.ExistedBefore));
        EXPECT_EQ(ReadAll(c.Target), QByteArray("their project"));
        EXPECT_TRUE(window.SaveChanged);
        EXPECT_EQ(window.Project->FilePath, QString());
        const QString question = Multilingual::GetString(QStringLiteral("DocumentChangedWhileSavingMessage"),
                                                         QFileInfo(c.Target).fileName());
        ASSERT_EQ(Shown.size(), 1);
        // The runner joins message and explanation with a slash, so the question has to be the
        // whole message and not just a part of it.
        EXPECT_TRUE(Shown[0].startsWith(question + QStringLiteral(" / "))) << Shown[0].toStdString();
        // The new file was dropped, not left beside theirs.
        EXPECT_EQ(QDir(mFolder.path()).entryList(QDir::Files).size(), c.ExistedBefore ? 1 : 2);
    }
}

TEST_F(DocumentSaveTest, AfterAWriteWhileSavingTheUserChoosesWhatHappens)
{
    const QString site = BindToSavedFile();
    // Occupies the first numbered name, so the free name found has to be site 2.pvp.
    WriteAll(Path(QStringLiteral("site 1.pvp")), "an older copy");
    // QuestionAnswer keeps its default, Action, which for this question leads to Save As.
    const WriteWhileSaving other(&RenamedOver);

    // Save As proposes a free name beside their file.
    window.Answer = Path(QStringLiteral("site 2.pvp"));
    QString file = window.File;
    ASSERT_TRUE(window.Save(file, false, QStringLiteral("site"), MainTypes::Project(), false));
    EXPECT_EQ(window.Proposed, QStringList{Path(QStringLiteral("site 2.pvp")) + QStringLiteral(" | Pavlune Project")});
    EXPECT_EQ(ReadAll(site), QByteArray("their project"));
    // The new name comes back through the reference, while the other program's file under the old
    // name stays untouched.
    EXPECT_EQ(file, Path(QStringLiteral("site 2.pvp")));
    EXPECT_TRUE(ReadAll(file).startsWith(ExpectedHeader()));
    EXPECT_FALSE(window.SaveChanged);
}

TEST_F(DocumentSaveTest, ReplacingAfterAWriteWhileSavingWritesAgain)
{
    const QString site = BindToSavedFile();
    // For this question Alternate means replacing the other file, so no file dialog follows.
    QuestionAnswer = MessageDialog::Button::Alternate;
    const WriteWhileSaving other(&RenamedOver);

    QString file = window.File;
    ASSERT_TRUE(window.Save(file, false, QStringLiteral("site"), MainTypes::Project(), false));
    // A single message shows that the second write does not raise the question again.
    EXPECT_EQ(Shown.size(), 1);
    EXPECT_TRUE(window.Proposed.isEmpty());
    EXPECT_TRUE(ReadAll(site).startsWith(ExpectedHeader()));
    // The stamp has to follow the file just written. If it still described the earlier one, the
    // next save would take the window's own output for someone else's.
    EXPECT_EQ(window.FileOnDisk, FileStamp::Of(site));
    EXPECT_FALSE(window.SaveChanged);
}

TEST_F(DocumentSaveTest, AFileRemovedWhileTheSaveWritesIsSavedAgainWithoutAQuestion)
{
    const QString site = BindToSavedFile();
    // With the file gone there is no foreign work to preserve, so Save can write again without
    // asking.
    const WriteWhileSaving other([](const QString& path) { QFile::remove(path); });
    QString file = window.File;
    ASSERT_TRUE(window.Save(file, false, QStringLiteral("site"), MainTypes::Project(), false));
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_TRUE(ReadAll(site).startsWith(ExpectedHeader()));
}

TEST_F(DocumentSaveTest, TheQuestionNamesTheFileALinkLeadsTo)
{
    const QString site = BindToSavedFile();
    const QString other = Path(QStringLiteral("notes.txt"));
    WriteAll(other, "someone's notes");
    // The stamp was taken of the ordinary file. Putting a link in its place afterwards makes the
    // name lead to a file the window never wrote, which is what raises the question.
    ASSERT_TRUE(QFile::remove(site));
    ASSERT_TRUE(QFile::link(other, site));
    QuestionAnswer = MessageDialog::Button::Cancel;

    QString file = window.File;
    EXPECT_FALSE(window.Save(file, false, QStringLiteral("site"), MainTypes::Project(), false));
    ASSERT_EQ(Shown.size(), 1);
    // The message gives both the link's name and the real file behind it. The canonical path is
    // used because the temporary folder may itself be reached through a link.
    const QString naming = Multilingual::GetString(QStringLiteral("DocumentChangedOnDiskLink"), QStringLiteral("site.pvp"),
                                                   QFileInfo(other).canonicalFilePath());
    EXPECT_TRUE(Shown[0].contains(QStringLiteral(" / ") + naming)) << Shown[0].toStdString();
    // Writing through the link would have overwritten these notes, although the document's name is
    // a different one.
    EXPECT_EQ(ReadAll(other), QByteArray("someone's notes"));
}

TEST_F(DocumentSaveTest, AFileAnotherWindowHasOpenIsRefused)
{
    const QString site = Path(QStringLiteral("site.pvp"));
    WriteAll(site, "the saved site");
    // The other window has the file open under a second name of its own.
    TestWindow holder;
    holder.File = Path(QStringLiteral("alias.pvp"));
    // A hard link: two names for one file, neither of them the original. Comparing paths would
    // therefore not reveal that site.pvp is already open.
    ASSERT_EQ(::link(QFile::encodeName(site).constData(), QFile::encodeName(holder.File).constData()), 0);
    // A link to the folder itself, which gives the same file yet another path, through/alias.pvp.
    ASSERT_TRUE(QFile::link(mFolder.path(), Path(QStringLiteral("through"))));
    // Any name of the same file, as a project or as a design export.
    for (const QString& chosen : {site, Path(QStringLiteral("through/alias.pvp"))}) {
        for (const bool copy : {false, true}) {
            Shown.clear();
            window.Answer = chosen;
            QString file;
            EXPECT_FALSE(window.Save(file, copy, QStringLiteral("mine"), MainTypes::Project(), true));
            EXPECT_EQ(file, QString());
            ASSERT_EQ(Shown.size(), 1);
            // The message names the chosen file first and then the name under which the other
            // window holds it, so the user can recognise that window.
            EXPECT_TRUE(Shown[0].endsWith(QStringLiteral(" / ")
                                          + Multilingual::GetString(QStringLiteral("DocumentOpenInOtherWindow"),
                                                                    QFileInfo(chosen).fileName(), QStringLiteral("alias.pvp"))))
                << Shown[0].toStdString();
        }
    }
    EXPECT_EQ(ReadAll(site), QByteArray("the saved site"));
    EXPECT_EQ(window.File, QString());
}

TEST(RecentFiles, NewestFirstWithoutRepeatsAtMostTen)
{
    // This test has no fixture to restore the preferences, so it keeps a copy and puts it back at
    // the end.
    const claPreferences saved = App::Preferences();
    OneBasedList<QString>& recent = App::Preferences().RecentFiles;
    recent.Clear();
    for (int i = 1; i <= 10; ++i)
        recent.Append(QStringLiteral("/tmp/f%1.pvp").arg(i));
    App::AddToOpenRecentMenu(QStringLiteral("/tmp/f3.pvp"));
    // The tenth goes, then the same path.
    const QList<QString> expected = {QStringLiteral("/tmp/f3.pvp"), QStringLiteral("/tmp/f1.pvp"), QStringLiteral("/tmp/f2.pvp"),
                                     QStringLiteral("/tmp/f4.pvp"), QStringLiteral("/tmp/f5.pvp"), QStringLiteral("/tmp/f6.pvp"),
                                     QStringLiteral("/tmp/f7.pvp"), QStringLiteral("/tmp/f8.pvp"), QStringLiteral("/tmp/f9.pvp")};
    EXPECT_EQ(recent.Items(), expected);
    // Nine entries are left after the repeat, so a new path now fits without pushing out f9.
    App::AddToOpenRecentMenu(QStringLiteral("/tmp/new.pvp"));
    EXPECT_EQ(recent.Count(), 10);
    EXPECT_EQ(recent(1), QStringLiteral("/tmp/new.pvp"));
    EXPECT_EQ(recent(10), QStringLiteral("/tmp/f9.pvp"));
    // The expectations above are not fatal, so this line is reached even after a mismatch.
    App::Preferences() = saved;
}

} // namespace

TEST_F(DocumentSaveTest, ASaveOntoAFullDiskKeepsTheOldFileAndSaysSo)
{
    // The whole body fits the write buffer, so only the last flush meets the full disk.
    FillProject(*window.Project);
    // EFBIG is the system's error for a write beyond a file size limit, so the expected reason is
    // its text and not the one for a device without space.
    ExpectSaveFailsCleanly([](const auto& work) { return RunOnFullDisk(200, work); }, EFBIG);
}

TEST_F(DocumentSaveTest, ASaveWhoseBodyMeetsAFullDiskKeepsTheOldFileAndSaysWhy)
{
    FillProject(*window.Project);
    // An area picture larger than the write buffer goes to the disk while the body is written.
    AddMediaEntries(*window.Project->Media, {{1, "favicon"}, {2, QByteArray(1024 * 1024, 'p')}});
    // Qt's own texts are German too then, its "Unknown error" among them.
    for (const char* language : {"English", "German"}) {
        SCOPED_TRACE(language);
        LoadLanguage(QLatin1String(language));
        // The check in the child wants exactly one message, so nothing may be left over from the
        // round before.
        Shown.clear();
        // The limit is 65536 bytes and the picture alone has 1048576, so the error arrives while
        // the body is being written and not at the last flush.
        ExpectSaveFailsCleanly([](const auto& work) { return RunOnFullDisk(64 * 1024, work); }, EFBIG);
    }
    // TearDown does not reset the language, and a test without this fixture would otherwise run in
    // German.
    LoadLanguage();
}

TEST_F(DocumentSaveTest, ASaveWhoseSyncFailsKeepsTheOldFileAndSaysSo)
{
    FillProject(*window.Project);
    // A sync can fail after all writes were accepted, so the new file may take the old one's place
    // only once the sync has succeeded.
    ExpectSaveFailsCleanly(RunWithFailingSync, EIO);
}
