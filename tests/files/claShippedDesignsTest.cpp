#include "files/FilesTestSupport.h"
#include "files/claDesignList.h"
#include "files/claDocumentHeader.h"
#include "files/claShippedDesigns.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class ShippedDesignsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"Sky.pvd", "Forest.pvd", "notes.txt"})
            WriteAll(Shipped.filePath(name), QByteArray("design ") + name);
    }

    QStringList Install() { return claShippedDesigns::Install(Shipped.path(), Designs.path(), List()); }
    QString List() const { return Home.filePath("ShippedDesigns.txt"); }

    QTemporaryDir Shipped;
    QTemporaryDir Designs;
    QTemporaryDir Home;
};

} // namespace

TEST_F(ShippedDesignsTest, EachShippedDesignIsCopiedOnce)
{
    EXPECT_EQ(Install(), QStringList({"Forest.pvd", "Sky.pvd"}));
    EXPECT_EQ(ReadAll(Designs.filePath("Sky.pvd")), "design Sky.pvd");
    EXPECT_FALSE(QFileInfo::exists(Designs.filePath("notes.txt")));

    QFile::remove(Designs.filePath("Sky.pvd"));
    EXPECT_EQ(Install(), QStringList()) << "a design the user deleted stays deleted";
    EXPECT_FALSE(QFileInfo::exists(Designs.filePath("Sky.pvd")));
}

TEST_F(ShippedDesignsTest, ADesignAddedLaterArrivesAndTheUsersOwnFileStays)
{
    Install();
    WriteAll(Designs.filePath("Paper.pvd"), "the user's own");
    WriteAll(Shipped.filePath("Paper.pvd"), "design Paper.pvd");
    EXPECT_EQ(Install(), QStringList({"Paper.pvd"}));
    EXPECT_EQ(ReadAll(Designs.filePath("Paper.pvd")), "the user's own");
    EXPECT_EQ(Install(), QStringList());
}

TEST_F(ShippedDesignsTest, CopiesOfReadOnlyDesignsCanBeChanged)
{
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
    EXPECT_GE(names.size(), 2);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        claDesignList list(30);
        ASSERT_TRUE(list.LoadDesign(folder.filePath(name)));
        EXPECT_EQ(list.PreviewPicture(1).size(), QSize(95, 95));
        EXPECT_FALSE(list.Info(1).isEmpty());

        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        BinaryStream stream(&file);
        EXPECT_EQ(claDocumentHeader::Read(stream), claDocumentHeader::FormatVersion);
        QString information;
        QImage preview;
        App::LoadInfo(stream, information, preview);
        claProject project;
        project.Load(stream);
        EXPECT_TRUE(stream.AtEnd());
        EXPECT_EQ(project.Page.Count(), 3);
        EXPECT_EQ(project.TemplateArea.Count(), 2);
    }
}
