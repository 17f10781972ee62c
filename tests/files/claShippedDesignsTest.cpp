/*
 * Checks how shipped designs are installed into a user's folder and how their texts read there.
 * The fixture tests run the install on small made-up files, with a list file carrying the memory
 * from one run to the next. The tests outside the fixture use the real shipped designs, once to
 * load them whole and once to compare the shown text with the stored one. The language test
 * switches a table that outlives it, so it has to end by loading the default again.
 */
#include "files/FilesTestSupport.h"
#include "files/claDesignList.h"
#include "files/claDocumentHeader.h"
#include "files/claShippedDesigns.h"
#include "files/DesignFiles.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class ShippedDesignsTest : public testing::Test
{
protected:
    // The content repeats the file's own name, so a test can tell a shipped copy from any other
    // file under that name. The text file is there to show that other file types are not taken
    // along.
    void SetUp() override
    {
        for (const char* name : {"Sky.pvd", "Forest.pvd", "notes.txt"})
            WriteAll(Shipped.filePath(name), QByteArray("design ") + name);
    }

    // Uses the same three paths on each call, so a second call in a test finds the list the first
    // one left.
    QStringList Install() { return claShippedDesigns::Install(Shipped.path(), Designs.path(), List()); }
    QString List() const { return Home.filePath("ShippedDesigns.txt"); }

    // Each test gets a new fixture and with it three new empty folders, so the list file does not
    // exist before the first install.
    QTemporaryDir Shipped;
    QTemporaryDir Designs;
    QTemporaryDir Home;
};

} // namespace

TEST_F(ShippedDesignsTest, EachShippedDesignIsCopiedOnce)
{
    // Sky.pvd was written first, yet the names are expected in alphabetical order.
    EXPECT_EQ(Install(), QStringList({"Forest.pvd", "Sky.pvd"}));
    EXPECT_EQ(ReadAll(Designs.filePath("Sky.pvd")), "design Sky.pvd");
    EXPECT_FALSE(QFileInfo::exists(Designs.filePath("notes.txt")));

    // With the copy gone, only the list file can tell the second run that Sky.pvd was delivered
    // before. A check for missing files alone would bring it back.
    QFile::remove(Designs.filePath("Sky.pvd"));
    EXPECT_EQ(Install(), QStringList()) << "a design the user deleted stays deleted";
    EXPECT_FALSE(QFileInfo::exists(Designs.filePath("Sky.pvd")));
}

TEST_F(ShippedDesignsTest, ADesignAddedLaterArrivesAndTheUsersOwnFileStays)
{
    Install();
    WriteAll(Designs.filePath("Paper.pvd"), "the user's own");
    WriteAll(Shipped.filePath("Paper.pvd"), "design Paper.pvd");
    // The name is reported although the user's file is kept, and it is remembered as well: the
    // third call finds nothing new.
    EXPECT_EQ(Install(), QStringList({"Paper.pvd"}));
    EXPECT_EQ(ReadAll(Designs.filePath("Paper.pvd")), "the user's own");
    EXPECT_EQ(Install(), QStringList());
}

TEST_F(ShippedDesignsTest, CopiesOfReadOnlyDesignsCanBeChanged)
{
    // QFile::copy carries the source's permissions over, so a plain copy of this file would be one
    // the user cannot save to.
    QFile(Shipped.filePath("Sky.pvd")).setPermissions(QFileDevice::ReadOwner);
    Install();
    EXPECT_TRUE(QFileInfo(Designs.filePath("Sky.pvd")).isWritable());
}

// The designs in the program's Data folder open whole, each with a preview and a text.
TEST(ShippedDesigns, EveryShippedDesignLoads)
{
    LoadLanguage();
    const QDir folder(claShippedDesigns::ShippedFolder());
    const QStringList names = folder.entryList({"*.pvd"}, QDir::Files);
    // An empty or missing folder would let the loop run zero times and the test pass with nothing
    // checked.
    EXPECT_GE(names.size(), 2);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // A new list for each file makes the loaded design entry 1, as the list counts from one.
        claDesignList list(30);
        ASSERT_TRUE(list.LoadDesign(folder.filePath(name)));
        EXPECT_EQ(list.PreviewPicture(1).size(), QSize(95, 95));
        EXPECT_FALSE(list.Info(1).isEmpty());

        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        BinaryStream stream(&file);
        // The reads follow the layout of the file: header, then text and preview, then project.
        // Each starts where the one before left the stream, so none can be left out or moved.
        EXPECT_EQ(claDocumentHeader::Read(stream), claDocumentHeader::FormatVersion);
        QString information;
        QImage preview;
        App::LoadInfo(stream, information, preview);
        claProject project;
        project.Load(stream);
        // Bytes left over would mean that the project was read in another layout than it was
        // written in.
        EXPECT_TRUE(stream.AtEnd());
        EXPECT_EQ(project.Page.Count(), 3);
        EXPECT_EQ(project.TemplateArea.Count(), 2);
    }
}

// A shipped design shows its text in the chosen language while it carries the text it shipped
// with; a design of the user's under a shipped name, or a shipped design renamed, keeps its text.
TEST(ShippedDesigns, InformationFollowsTheChosenLanguage)
{
    const QDir shipped(claShippedDesigns::ShippedFolder());
    const QStringList names = shipped.entryList({"*.pvd"}, QDir::Files);
    ASSERT_GE(names.size(), 2);
    // Reads the text stored in the file itself, past the list and the language table. A failure is
    // an EXPECT because ASSERT macros cannot be used in a function that returns a value.
    const auto informationOf = [](const QString& file) {
        QString information;
        QImage preview;
        EXPECT_TRUE(claDesignList::ReadStart(file, information, preview)) << file.toStdString();
        return information;
    };
    QTemporaryDir designs;
    const QDir folder(designs.path());
    for (const QString& name : names)
        ASSERT_TRUE(QFile::copy(shipped.filePath(name), folder.filePath(name)));
    // The first name holds the user's own design; the shipped one lives on as Renamed.pvd.
    ASSERT_TRUE(QFile::rename(folder.filePath(names.first()), folder.filePath("Renamed.pvd")));
    WriteAll(folder.filePath(names.first()),
             DesignFileStart(claDocumentHeader::FormatVersion, "My own look", Swatch(95, 95, Qt::red)));
    QStringList englishTexts;
    for (const char* language : {"English", "German"}) {
        SCOPED_TRACE(language);
        LoadLanguage(language);
        // The load order fixes the entry numbers: 1 is the user's file, 2 up to names.size() are
        // shipped designs under their own names, and the renamed one comes last.
        claDesignList list(30);
        for (const QString& name : names)
            ASSERT_TRUE(list.LoadDesign(folder.filePath(name)));
        ASSERT_TRUE(list.LoadDesign(folder.filePath("Renamed.pvd")));
        EXPECT_EQ(list.Info(1), "My own look");
        EXPECT_EQ(list.Info(names.size() + 1), informationOf(shipped.filePath(names.first())));
        QStringList texts;
        // Entries count from one and names from zero, so entry 2 belongs to names.at(1). Entry 1
        // is skipped because it holds the user's own text.
        for (int i = 2; i <= names.size(); ++i) {
            const QString name = names.at(i - 1);
            texts << Multilingual::GetString(claShippedDesigns::InformationKey(name));
            EXPECT_FALSE(texts.last().isEmpty()) << name.toStdString();
            EXPECT_EQ(list.Info(i), texts.last()) << name.toStdString();
        }
        // The English pass fills the list and the German pass compares with it. At least two names
        // are needed, or both lists would be empty and nothing compared.
        if (englishTexts.isEmpty()) {
            englishTexts = texts;
            // The shipped files keep the text they were made with; the chooser shows the table's,
            // so a text is shortened without touching the designs users have installed.
            for (int i = 2; i <= names.size(); ++i)
                EXPECT_FALSE(informationOf(shipped.filePath(names.at(i - 1))).isEmpty());
        } else {
            for (int i = 0; i < texts.size(); ++i)
                EXPECT_NE(texts.at(i), englishTexts.at(i)) << "a German text of its own";
        }
    }
    // Without this, tests that run later in the same process would find German texts.
    LoadLanguage();
}
