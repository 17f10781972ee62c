/*
 * Checks App::ReadFile on files of the current format, from the window that opens to the bytes a
 * second save gives. SaveFilled makes a real file through a window's Save, a test may then change
 * its bytes, and ReadFile followed by FinishJobs loads it; Created, Shown and the recent files
 * tell the outcome. A TestWindow that a test declares itself counts as an open window, so whether
 * it is alive, blank or bound to the file decides where the file goes. DamagedFileTest adds the
 * checks for files that must be refused.
 */
#include "FilesTestSupport.h"

#include "services/MainTypes.h"
#include "files/claDocumentHeader.h"
#include "platform/FileStamp.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

class ReadFileTest : public WindowsFixture
{
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
    }

    QString Path(const QString& name) const { return mFolder.filePath(name); }

    // Writes a filled project to path through a window's save; answers the bytes written.
    QByteArray SaveFilled(const QString& path, const std::function<void(claProject&)>& change = {})
    {
        // The writer is gone when the function returns. A blank window still alive would take the
        // file that is read next, and nothing would turn up in Created.
        TestWindow writer;
        FillProject(*writer.Project);
        if (change)
            change(*writer.Project);
        QString file = path;
        EXPECT_TRUE(writer.Save(file, true, QString(), MainTypes::Project(), false));
        return ReadAll(path);
    }

    // The bytes of a saved file with its format version replaced.
    static QByteArray WithVersion(QByteArray bytes, int32_t version)
    {
        // The file starts with a text whose first byte is its length, and the version follows:
        // with a length of 20 it stands at offset 21. The cast keeps a length above 127 from
        // turning negative where char is signed.
        const int at = 1 + static_cast<unsigned char>(bytes[0]);
        QByteArray number;
        BinaryStream(&number).WriteInt32(version);
        return bytes.replace(at, 4, number);
    }

    static void ExpectEachRecordMadeAlone(const claOpenedProject& opened, claProject& project);

    // For tests in which one window was made. Do not use the reference after Created.clear().
    TestWindow& OnlyCreated()
    {
        EXPECT_EQ(Created.size(), 1u);
        return *Created.front();
    }

    // Saves the window's project again and answers the bytes.
    QByteArray Resaved(TestWindow& window, const QString& name)
    {
        // Written under a name of its own, so the file that was opened stays available for
        // comparison.
        QString file = Path(name);
        EXPECT_TRUE(window.Save(file, true, QString(), MainTypes::Project(), false));
        return ReadAll(file);
    }

    QTemporaryDir mFolder;
};

// A PNG of noise, which does not compress: side x side pixels take about 3 x side² bytes.
QImage NoisePicture(int side)
{
    QImage picture(side, side, QImage::Format_RGB32);
    // The side is the seed, so a picture of a given size has the same pixels in each run. The
    // upper byte is set to ff, the opaque value that Format_RGB32 expects.
    QRandomGenerator random(static_cast<quint32>(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture.setPixel(x, y, random.generate() | 0xff000000u);
    return picture;
}

QByteArray Png(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

TEST_F(ReadFileTest, AProjectFileRoundTrips)
{
    // The second dot tells two uses of the name apart: the title keeps my.site.pvp, while the
    // suggested name stops at the first dot and is my.
    const QString path = Path(QStringLiteral("my.site.pvp"));
    const QByteArray saved = SaveFilled(path);
    App::ReadFile(path, false, nullptr);
    FinishJobs();

    TestWindow& window = OnlyCreated();
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
    EXPECT_EQ(window.File, path);
    EXPECT_EQ(window.SuggestionName, QStringLiteral("my"));
    EXPECT_EQ(window.Titles, QStringList{QStringLiteral("my.site.pvp")});
    EXPECT_EQ(window.UndoSteps, QStringList{QString()});
    EXPECT_EQ(window.PageListUpdates, 1);
    EXPECT_GE(window.ShownNothing, 1);
    EXPECT_FALSE(window.SaveChanged);
    // A file that opens in a new window enters the recent files. One taken by a blank window or
    // loaded by a revert does not, as later tests check.
    EXPECT_EQ(App::Preferences().RecentFiles.Items(), QList<QString>{path});

    const claProject& project = *window.Project;
    EXPECT_FALSE(project.OpenOldFontHack);
    EXPECT_EQ(project.Information, QStringLiteral("Blue sky design"));
    ASSERT_EQ(project.PreviewPicture.size(), QSize(4, 3));
    EXPECT_EQ(project.PreviewPicture.pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_EQ(project.PreviewPicture.pixelColor(0, 0), QColor(10, 120, 200));
    ASSERT_EQ(project.Page.Count(), 2);
    EXPECT_EQ(project.Page(2)->Bag().StringValue(QStringLiteral("Name")), QStringLiteral("about.htm"));
    ASSERT_EQ(project.Page(2)->Area.Count(), 1);
    ASSERT_EQ(project.Page(2)->Area(1)->Item.Count(), 1);
    EXPECT_EQ(project.Page(2)->Area(1)->Item(1)->Bag().StringValue(QStringLiteral("Type")), QStringLiteral("Video"));
    ASSERT_EQ(project.TemplatePage.Count(), 1);
    EXPECT_EQ(project.TemplatePage(1)->Bag().StringValue(QStringLiteral("Name")), QStringLiteral("Layout"));
    ASSERT_EQ(project.TemplateArea.Count(), 1);
    EXPECT_EQ(project.TemplateArea(1)->Bag().StringValue(QStringLiteral("Name")), QStringLiteral("Header"));
    EXPECT_EQ(project.FontTemplates->FontName.at(1), QStringLiteral("Title"));
    EXPECT_EQ(project.Media->GetMedia(1), QByteArray("favicon"));
    EXPECT_EQ(project.Media->GetMedia(2), QByteArray("area picture"));

    // Everything that was stored comes back: saving again writes the same bytes.
    EXPECT_EQ(Resaved(window, QStringLiteral("again.pvp")).toHex(), saved.toHex());
}

TEST_F(ReadFileTest, PicturesComeBackByteForByteAndSaveAgainUnchanged)
{
    // One picture larger than the blocks the stream reads ahead, one small picture last in the file.
    const QImage large = NoisePicture(300), small = NoisePicture(5);
    const QString path = Path(QStringLiteral("pictures.pvp"));
    const QByteArray saved = SaveFilled(path, [&](claProject& project) {
        AddMediaEntries(*project.Media, {{2, Png(large)}, {3, Png(small)}}, QStringLiteral("picture%1.png"));
        project.TemplateArea(1)->Bag().SetValue(QStringLiteral("BackgroundImage"), 3);
    });
    // Guards the test itself: 300 x 300 pixels of 3 bytes are 270000 bytes. If they were stored in
    // much less, the picture would no longer be larger than what is read ahead.
    ASSERT_GT(Png(large).size(), 200 * 1024);
    App::ReadFile(path, false, nullptr);
    FinishJobs();

    TestWindow& window = OnlyCreated();
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
    claMedia& media = *window.Project->Media;
    EXPECT_EQ(media.GetMedia(2), Png(large));
    EXPECT_EQ(media.GetMedia(3), Png(small));
    // The decoder may answer another pixel format, and images of different formats do not compare
    // equal.
    EXPECT_EQ(media.GetPicture(2).convertToFormat(QImage::Format_RGB32), large);
    EXPECT_EQ(media.GetPicture(3).convertToFormat(QImage::Format_RGB32), small);
    EXPECT_EQ(media.GetName(3), QStringLiteral("picture3.png"));
    // Compared inside EXPECT_TRUE, which keeps hundreds of kilobytes out of the message when the
    // test fails.
    EXPECT_TRUE(Resaved(window, QStringLiteral("again.pvp")) == saved);
}

TEST_F(ReadFileTest, TheInformationTextIsCutOnAWholeCharacter)
{
    const QString path = Path(QStringLiteral("long.pvp"));
    // The letter takes two bytes in UTF-8, so 200 of them make 400 bytes, more than a one-byte
    // length can count. A plain cut at 255 would fall inside the 128th letter.
    SaveFilled(path, [](claProject& project) { project.Information = QString(200, QChar(0x00E4)); });
    App::ReadFile(path, false, nullptr);
    FinishJobs();
    // 255 bytes hold 127 two-byte characters.
    EXPECT_EQ(OnlyCreated().Project->Information, QString(127, QChar(0x00E4)));
}

TEST_F(ReadFileTest, FormatVersionsDecideWhatHappens)
{
    const QByteArray current = SaveFilled(Path(QStringLiteral("current.pvp")));
    struct Case {
        int32_t version;
        const char* message;   // "" when the file opens
        bool oldFontHack;
    };
    // Versions 2 and 3 open, 2 with the old font flag set while it loads. For 1 and below the old
    // import runs, meets a body it cannot read and closes the window it had made. From 4 on the
    // version alone is enough to refuse the file, before a window is made.
    const Case cases[] = {
        // Read as the early document format, which a current body is not.
        {INT32_MIN, "is damaged", false},
        {-1, "is damaged", false},
        {0, "is damaged", false},
        {1, "is damaged", false},
        {2, "", true},
        {3, "", false},
        {4, "was saved by a newer version of Pavlune", false},
        {1000, "was saved by a newer version of Pavlune", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.version);
        Created.clear();
        Shown.clear();
        const QString path = Path(QStringLiteral("v%1.pvp").arg(test.version));
        WriteAll(path, WithVersion(current, test.version));
        App::ReadFile(path, false, nullptr);
        if (QByteArray(test.message).isEmpty()) {
            ASSERT_EQ(Created.size(), 1u);
            // Has to be checked before FinishJobs, because the flag is cleared once the load is
            // done.
            EXPECT_EQ(Created.front()->Project->OpenOldFontHack, test.oldFontHack) << "while the job loads";
            FinishJobs();
            EXPECT_FALSE(Created.front()->Project->OpenOldFontHack);
            EXPECT_EQ(Created.front()->Project->Page.Count(), 2);
            EXPECT_TRUE(Shown.isEmpty());
        } else {
            FinishJobs();
            EXPECT_EQ(Created.empty(), test.version > 3) << "a newer file opens no window";
            for (const auto& window : Created)
                EXPECT_TRUE(window->Closed);
            ASSERT_EQ(Shown.size(), 1);
            EXPECT_TRUE(Shown[0].contains(QFileInfo(path).fileName() + "\" " + test.message)) << Shown[0].toStdString();
        }
    }
}

TEST_F(ReadFileTest, ARefusedFileLeavesABlankWindowAsItWas)
{
    TestWindow blank;
    // The object itself is remembered, not its content: a refused file must not even replace the
    // blank project by another empty one.
    const auto project = blank.Project;
    const QString path = Path(QStringLiteral("newer.pvp"));
    // SaveFilled has written and read the good file before WriteAll puts the one with version 4 in
    // its place.
    WriteAll(path, WithVersion(SaveFilled(path), 4));
    App::ReadFile(path, false, nullptr);
    FinishJobs();
    EXPECT_EQ(blank.Project, project);
    EXPECT_TRUE(blank.File.isEmpty());
    EXPECT_TRUE(blank.IsBlank());
    EXPECT_EQ(blank.NewProjects, 0);
    EXPECT_TRUE(Created.empty());
    EXPECT_TRUE(App::Preferences().RecentFiles.IsEmpty());
}

TEST_F(ReadFileTest, ABlankWindowTakesTheFileAndTheRecentListStaysAsItWas)
{
    // This window is not blank, so ReadFile has to pass it over and pick the other one, although
    // both are bound to no file.
    TestWindow changed;
    changed.BlankWindow = false;
    TestWindow blank;
    blank.SaveChanged = false;
    const QString path = Path(QStringLiteral("site.pvp"));
    SaveFilled(path);
    App::ReadFile(path, false, nullptr);
    FinishJobs();
    EXPECT_TRUE(Created.empty());
    EXPECT_EQ(blank.File, path);
    EXPECT_EQ(blank.NewProjects, 1);
    EXPECT_EQ(blank.Project->Page.Count(), 2);
    EXPECT_TRUE(changed.File.isEmpty());
    EXPECT_TRUE(App::Preferences().RecentFiles.IsEmpty());
}

TEST_F(ReadFileTest, AFileAlreadyOpenOnlyComesToTheFrontWhicheverPathNamesIt)
{
    const QString path = Path(QStringLiteral("site.pvp"));
    SaveFilled(path);
    ASSERT_TRUE(QDir(mFolder.path()).mkdir(QStringLiteral("real")));
    ASSERT_TRUE(QFile::copy(path, Path(QStringLiteral("real/inner.pvp"))));
    ASSERT_TRUE(QFile::link(path, Path(QStringLiteral("alias.pvp"))));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("real")), Path(QStringLiteral("linked"))));
    // The cases name one file in different ways: through a link in either direction, through a
    // linked folder, with dot segments, and by the very same path. A comparison of the path texts
    // would recognise just the last case.
    const struct
    {
        QString open;
        QString asked;
    } cases[] = {
        {path, Path(QStringLiteral("alias.pvp"))},
        {Path(QStringLiteral("alias.pvp")), path},
        {Path(QStringLiteral("real/inner.pvp")), Path(QStringLiteral("linked/inner.pvp"))},
        {path, mFolder.path() + QStringLiteral("/./real/../site.pvp")},
        {path, path},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so BroughtToFront counts from 0 and the window of the case
        // before is gone.
        TestWindow open;
        open.File = c.open;
        // Not even read: spoilt, the file would be reported as damaged.
        const QByteArray bytes = ReadAll(c.open);
        WriteAll(c.open, "spoilt");
        App::ReadFile(c.asked, false, nullptr);
        FinishJobs();
        // The good bytes are put back because later cases use the same files again.
        WriteAll(c.open, bytes);
        EXPECT_TRUE(Created.empty()) << c.asked.toStdString();
        EXPECT_TRUE(Shown.isEmpty()) << c.asked.toStdString();
        EXPECT_EQ(open.BroughtToFront, 1) << c.asked.toStdString();
        EXPECT_TRUE(App::Preferences().RecentFiles.IsEmpty());
    }
}

TEST_F(ReadFileTest, NamesThatDifferInLetterCaseAreTwoDocumentsWhereTheFileSystemSaysSo)
{
    const QString lower = Path(QStringLiteral("site.pvp"));
    const QString upper = Path(QStringLiteral("SITE.pvp"));
    SaveFilled(lower);
    SaveFilled(upper);
    // The file system itself is asked, since the platform alone does not settle it. Where case is
    // ignored, the second save has overwritten the first and both names mean one file.
    if (IsSameFile(lower, upper))
        GTEST_SKIP() << "the file system ignores letter case";
    TestWindow open;
    open.File = lower;
    App::ReadFile(upper, false, nullptr);
    FinishJobs();
    EXPECT_EQ(open.BroughtToFront, 0);
    ASSERT_EQ(Created.size(), 1u);
    EXPECT_EQ(Created.front()->File, upper);
    EXPECT_EQ(Created.front()->Project->Page.Count(), 2);
}

// The third argument names the window to load into. With it the file is read again although that
// window already has it open, the project is replaced by a new object, and both change flags are
// cleared.
TEST_F(ReadFileTest, RevertLoadsTheFileAgainIntoItsWindow)
{
    const QString path = Path(QStringLiteral("site.pvp"));
    SaveFilled(path);
    TestWindow window;
    window.File = path;
    window.BlankWindow = false;
    window.SaveChanged = true;
    window.Modified = true;
    const auto before = window.Project;
    App::ReadFile(path, false, &window);
    FinishJobs();
    EXPECT_TRUE(Created.empty());
    EXPECT_NE(window.Project, before);
    EXPECT_EQ(window.Project->Page.Count(), 2);
    EXPECT_FALSE(window.SaveChanged);
    EXPECT_FALSE(window.Modified);
    EXPECT_EQ(window.File, path);
    EXPECT_TRUE(App::Preferences().RecentFiles.IsEmpty());
}

TEST_F(ReadFileTest, ADesignOpensAsANewUntitledWebsiteWithoutAliases)
{
    // Opening a design asks whether to install it, so the answer must be set before ReadFile is
    // called. With Cancel the design is opened from where it lies.
    QuestionAnswer = MessageDialog::Button::Cancel;
    const QString path = Path(QStringLiteral("Blue.pvd"));
    QByteArray saved = SaveFilled(path, [](claProject& project) {
        // These values must not reach the new website: the id -1 is replaced by one from 0 to
        // 999999, and both aliases are emptied.
        project.Bag().SetValue(QStringLiteral("WebsiteId"), -1);
        project.Page(2)->Bag().SetValue(QStringLiteral("Alias"), QStringLiteral("/home/author/secret.html"));
        project.TemplatePage(1)->Bag().SetValue(QStringLiteral("Alias"), QStringLiteral("/home/author/other.html"));
    });
    // Shows that the alias really is in the file; without this the empty alias found later would
    // prove nothing.
    ASSERT_TRUE(saved.contains("/home/author/secret.html"));
    const int32_t counter = App::NewFileCounter;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        App::ReadFile(path, false, nullptr);
        FinishJobs();
        // The untitled design window stays blank, so the second opening replaces its content.
        TestWindow& window = OnlyCreated();
        const claProject& project = *window.Project;
        // Created is not emptied between the rounds. The count is 0 after the first opening, which
        // made the window, and 1 after the second, which used it again.
        EXPECT_EQ(window.NewProjects, opening - 1);
        EXPECT_TRUE(window.File.isEmpty());
        EXPECT_TRUE(project.FilePath.isEmpty());
        EXPECT_TRUE(window.IsBlank());
        EXPECT_EQ(window.SuggestionName, QStringLiteral("Untitled %1").arg(counter + opening));
        const int32_t id = project.Bag().IntegerValue(QStringLiteral("WebsiteId"));
        EXPECT_GE(id, 0);
        EXPECT_LE(id, 999999);
        EXPECT_EQ(project.Page(2)->Bag().StringValue(QStringLiteral("Alias")), QString());
        EXPECT_EQ(project.TemplatePage(1)->Bag().StringValue(QStringLiteral("Alias")), QString());
        EXPECT_EQ(project.Information, QStringLiteral("Blue sky design"));
        EXPECT_FALSE(project.PreviewPicture.isNull());
        EXPECT_EQ(window.UndoSteps.size(), opening);
    }
    EXPECT_TRUE(App::Preferences().RecentFiles.IsEmpty());
    ASSERT_EQ(Shown.size(), 2) << "the install question, once a file";
    EXPECT_TRUE(Shown[0].startsWith(QStringLiteral("Do you want to install the design \"Blue.pvd\"?")));
    EXPECT_TRUE(QFile::exists(path)) << "cancelled: opened from where it lies";
}

// The first undo step of an opened file copies nothing: it makes the opened project again, the
// same down to the bytes it saves, and as often as it is asked.
TEST_F(ReadFileTest, TheFirstUndoStepMakesTheOpenedProjectAgain)
{
    QuestionAnswer = MessageDialog::Button::Cancel;
    const QByteArray current = SaveFilled(Path(QStringLiteral("source.pvp")), [](claProject& project) {
        project.Page(2)->Bag().SetValue(QStringLiteral("Alias"), QStringLiteral("/home/author/secret.html"));
    });
    // The three take different ways through the opening: the current version, version 2 with its
    // font flag, and a design that loses its alias and gets a new website id. The remade project
    // has to show the result of these changes, not the content as stored.
    const struct {
        const char* name;
        int32_t version;
    } cases[] = {{"current.pvp", 3}, {"older.pvp", 2}, {"Blue.pvd", 3}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Created.clear();
        const QString path = Path(QLatin1String(test.name));
        WriteAll(path, WithVersion(current, test.version));
        App::ReadFile(path, false, nullptr);
        FinishJobs();
        TestWindow& window = OnlyCreated();
        ASSERT_TRUE(window.Opened);
        const QByteArray opened = Resaved(window, QStringLiteral("opened.pvp"));
        // Done twice, because making the project must not use up what the undo step keeps. The
        // window remade lives for one round, so it cannot take the next file.
        for (int making = 1; making <= 2; ++making) {
            TestWindow remade;
            remade.Project = window.Opened->Make();
            EXPECT_NE(remade.Project, window.Project);
            EXPECT_EQ(Resaved(remade, QStringLiteral("remade.pvp")).toHex(), opened.toHex());
        }
        ExpectEachRecordMadeAlone(*window.Opened, *window.Project);
    }
}

// The bytes a page, template page, template area or the font templates save as.
template <typename Record>
QByteArray RecordBytes(Record& record)
{
    // The saved bytes stand for the whole record, so a difference in a field that Save writes
    // shows up without the field being named here.
    QByteArray bytes;
    BinaryStream stream(&bytes);
    record.Save(stream);
    return bytes;
}

// Each page, template page and template area of opened is made again alone, as the opened
// project holds it, beside the settings and libraries; an id the opened project lacks is none.
void ReadFileTest::ExpectEachRecordMadeAlone(const claOpenedProject& opened, claProject& project)
{
    using Kind = claProject::RecordKind;
    // list picks the list that belongs to kind from the project made. The count over the three
    // lists must be 1, so neither neighbours nor records of another kind may come along, not even
    // the parent of a page.
    const auto expectAlone = [&](Kind kind, auto& record, const auto& list) {
        const ProjectPtr alone = opened.MakeHolding(kind, record.Id());
        ASSERT_TRUE(alone) << record.Id();
        ASSERT_EQ(alone->Page.Count() + alone->TemplatePage.Count() + alone->TemplateArea.Count(), 1) << record.Id();
        const auto& made = list(*alone);
        ASSERT_EQ(made.Count(), 1) << record.Id();
        EXPECT_EQ(RecordBytes(*made(1)).toHex(), RecordBytes(record).toHex()) << record.Id();
        EXPECT_EQ(alone->Media->GetMedia(2), project.Media->GetMedia(2));
        EXPECT_EQ(RecordBytes(*alone->FontTemplates), RecordBytes(*project.FontTemplates));
    };
    for (const auto& page : project.Page)
        expectAlone(Kind::Page, *page, [](claProject& p) -> auto& { return p.Page; });
    for (const auto& page : project.TemplatePage)
        expectAlone(Kind::TemplatePage, *page, [](claProject& p) -> auto& { return p.TemplatePage; });
    for (const auto& area : project.TemplateArea)
        expectAlone(Kind::TemplateArea, *area, [](claProject& p) -> auto& { return p.TemplateArea; });
    EXPECT_EQ(opened.MakeHolding(Kind::Page, project.GetId()), nullptr);
    // The id exists but belongs to a page, so the kind has to match as well as the number.
    EXPECT_EQ(opened.MakeHolding(Kind::TemplateArea, project.Page(1)->Id()), nullptr);
}

class DamagedFileTest : public ReadFileTest
{
protected:
    // Opens bytes as a file; expects the damage message, no window bound to the file and the
    // recent files as they were.
    void ExpectDamaged(const QByteArray& bytes, const QString& name)
    {
        SCOPED_TRACE(name.toStdString());
        Created.clear();
        Shown.clear();
        const QString path = Path(name);
        WriteAll(path, bytes);
        // Taken before the read, so the comparison also holds when the list already has entries.
        const QList<QString> recent = App::Preferences().RecentFiles.Items();
        App::ReadFile(path, false, nullptr);
        FinishJobs();
        ASSERT_EQ(Shown.size(), 1);
        EXPECT_TRUE(Shown[0].contains("\"" + name + "\" is damaged")) << Shown[0].toStdString();
        EXPECT_EQ(App::Preferences().RecentFiles.Items(), recent) << "a refused file is not offered again";
        for (DocumentWindowBase* window : App::DocumentWindow())
            EXPECT_NE(window->File, path);
        // The loop accepts both ways of refusing: a file turned down early makes no window and
        // leaves nothing to check, while a window made for the load must be closed and empty.
        for (const auto& window : Created) {
            EXPECT_TRUE(window->Closed);
            EXPECT_TRUE(window->Project->Page.IsEmpty());
        }
    }
};

TEST_F(DamagedFileTest, TruncatedFilesAreReportedAsDamaged)
{
    const QByteArray whole = SaveFilled(Path(QStringLiteral("whole.pvp")));
    // Length byte, text and the four bytes of the version. The lengths around this border cut the
    // last byte of the version, leave no body at all, or leave two bytes of it; the longest cut
    // lacks a single byte at the end.
    const int header = 1 + static_cast<unsigned char>(whole[0]) + 4;
    for (int length : {0, 1, 10, header - 1, header, header + 2, header + 40, static_cast<int>(whole.size()) / 2,
                       static_cast<int>(whole.size()) - 1})
        ExpectDamaged(whole.left(length), QStringLiteral("cut%1.pvp").arg(length));
}

TEST_F(DamagedFileTest, GarbageIsReportedAsDamaged)
{
    const QByteArray whole = SaveFilled(Path(QStringLiteral("whole.pvp")));
    const int header = 1 + static_cast<unsigned char>(whole[0]) + 4;
    // The noise is the same in each run. Since 73 is odd, the pattern goes through all 256 byte
    // values before it repeats, beginning with 41, 114 and 187. The header in front of it stays
    // whole, so the version is accepted and the body is what fails.
    QByteArray noise(600, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 73 + 41) % 256);
    ExpectDamaged(whole.left(header) + noise, QStringLiteral("noise.pvp"));
    ExpectDamaged(whole.left(header) + QByteArray(400, '\xff'), QStringLiteral("ones.pvp"));
    // The entry count of the project's attribute record, right behind the information text, becomes huge.
    const int count = whole.indexOf("Blue sky design") + 15;
    // The offset steps over the 15 characters of the text. 7f ff ff ff, highest byte first, is
    // 2147483647, the largest count an Int32 can hold and far more entries than the file has room
    // for.
    ExpectDamaged(whole.left(count) + QByteArray("\x7f\xff\xff\xff", 4) + whole.mid(count + 4), QStringLiteral("count.pvp"));
}

TEST_F(DamagedFileTest, BytesBehindTheEndOfTheBodyAreDamage)
{
    const QByteArray whole = SaveFilled(Path(QStringLiteral("whole.pvp")));
    ExpectDamaged(whole + QByteArray(1, '\0'), QStringLiteral("one_more.pvp"));
    // The media count, the last block's first field, says 0: the entries would be left unread.
    const int count = whole.indexOf("file1.bin") - 1 - 4 - 4;
    // Proves that the offset hits the count of the two media entries before it is overwritten.
    // After a change of the layout the test could otherwise damage some other field and still
    // pass.
    ASSERT_EQ(whole.mid(count, 4), QByteArray("\0\0\0\2", 4));
    ExpectDamaged(whole.left(count) + QByteArray(4, '\0') + whole.mid(count + 4), QStringLiteral("no_media.pvp"));
}

TEST_F(ReadFileTest, ANamedPipeIsRefusedWithoutWaiting)
{
    const QString path = Path(QStringLiteral("pipe.pvp"));
    // Opening a pipe for reading normally blocks until something opens it for writing. Nothing
    // does here, so a read tried before the check of the file type would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    App::ReadFile(path, false, nullptr);
    // FinishJobs is not called first: the refusal has to come from ReadFile itself, before a
    // window or a job exists.
    EXPECT_TRUE(Created.empty());
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].contains(QStringLiteral("\"pipe.pvp\" could not be read: it is not a regular file")))
        << Shown[0].toStdString();
}

TEST_F(ReadFileTest, AFileThatCannotBeReadIsReported)
{
    const QString path = Path(QStringLiteral("missing.pvp"));
    App::ReadFile(path, false, nullptr);
    EXPECT_TRUE(Created.empty());
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].contains(QStringLiteral("\"missing.pvp\" could not be read"))) << Shown[0].toStdString();
}

} // namespace

namespace {

TEST_F(DamagedFileTest, ARevertThatFailsLeavesTheWindowUnboundAndClosed)
{
    const QString path = Path(QStringLiteral("site.pvp"));
    const QByteArray whole = SaveFilled(path);
    // Three bytes are missing at the end, so the error lies behind a body that is otherwise whole,
    // and what was loaded up to there has to be dropped.
    WriteAll(path, whole.left(whole.size() - 3));
    TestWindow window;
    window.File = path;
    window.BlankWindow = false;
    App::ReadFile(path, false, &window);
    FinishJobs();
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].contains(QStringLiteral("\"site.pvp\" is damaged")));
    // The window gives up its file as well as its content. If it were still bound to the path, a
    // save could put the emptied project over the file.
    EXPECT_TRUE(window.File.isEmpty());
    EXPECT_TRUE(window.Project->Page.IsEmpty());
    EXPECT_TRUE(window.Closed);
    EXPECT_EQ(ReadAll(path), whole.left(whole.size() - 3)) << "the file is left as it was";
}

} // namespace
