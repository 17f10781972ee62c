// Writes the seed corpora of the fuzz targets, one small file each, into the folder given
// (fuzz/seeds): records as the program saves them, so the fuzzer starts from valid input.
// Run again when a stored format changes: scripts/fuzz --seeds.
#include "services/App.h"
#include "files/claDocumentHeader.h"
#include "media/claGraphicsLibrary.h"
#include "media/claMedia.h"
#include "model/claProject.h"
#include "pages/claItemNotSupported.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "parts/claFont.h"
#include "parts/claFontTemplates.h"
#include "platform/BinaryStream.h"
#include "services/claPreferences.h"

#include <QGuiApplication>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTimeZone>
#include <cstdio>

namespace {

// Root of all output, taken from the command line. main sets it before the first writer runs, as
// WriteSeed and WritePreferencesSeed build their paths from it.
QString gFolder;

// The seed lands in gFolder/target/name, and a file already there is replaced. A folder that could
// not be made shows up as a failed open; the exception is caught nowhere here, so the run stops at
// the first seed that fails.
void WriteSeed(const char* target, const char* name, const QByteArray& bytes)
{
    const QString folder = gFolder + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
}

template <typename T>
QByteArray Saved(T& record)
{
    QByteArray bytes;
    BinaryStream stream(&bytes);
    record.Save(stream);
    return bytes;
}

// Each call makes a new bag, so the pages, areas and items of FillProject never share their
// values.
DynPtr NewBag()
{
    return std::make_shared<claDynamicVariables>();
}

// One value of every stored kind.
void FillBag(claDynamicVariables& bag)
{
    // The six arguments differ in type: int, double, date and time, text, bool and colour. Keep
    // one of each, or the seeds no longer reach that kind.
    bag.SetValue(QStringLiteral("Width"), 640);
    bag.SetValue(QStringLiteral("Zoom"), 1.5);
    // A fixed moment in UTC keeps the seed's bytes free of the machine's clock and time zone.
    bag.SetValue(QStringLiteral("Created"), QDateTime(QDate(2009, 6, 5), QTime(14, 3, 9), QTimeZone::utc()));
    bag.SetValue(QStringLiteral("Name"), QStringLiteral("Über uns"));
    bag.SetValue(QStringLiteral("Visible"), true);
    bag.SetValue(QStringLiteral("BackgroundColor"), QColor(18, 52, 86));
}

// A page tree with an area holding an item of a kind this program keeps unread, a template
// page and area, a font template and media, one of them unused.
void FillProject(claProject& project)
{
    // The library is filled by loading a record written by hand: a count, then for each entry its
    // id, name, an empty text, a date and the sized data. The order must follow what the library's
    // Load reads.
    QByteArray media;
    BinaryStream writer(&media);
    writer.WriteInt32(2);
    for (const int32_t id : {1, 2}) {
        writer.WriteInt32(id);
        writer.WritePString(QStringLiteral("file%1.bin").arg(id));
        writer.WritePString(QString());
        writer.WritePString(QStringLiteral("2020-01-02 03:04:05"));
        // The length of "abcd" below; the two must change together.
        writer.WriteInt32(4);
        writer.WriteBytes("abcd");
    }
    BinaryStream reader(&media);
    project.Media->Load(reader);
    project.Information = QStringLiteral("A design");
    // Points at media entry 1. Nothing set here points at entry 2, which makes it the unused one.
    project.Bag().SetValue(QStringLiteral("FavIconId"), 1);
    // The numbers run on from 1 to 5 over pages, areas and templates, so no two of these objects
    // share one.
    auto start = std::make_shared<claPage>(&project, NewBag(), 1, 0, QString());
    start->Bag().SetValue(QStringLiteral("HasSubPages"), true);
    project.Page.Append(start);
    auto about = std::make_shared<claPage>(&project, NewBag(), 2, 1, QStringLiteral("about"));
    project.Page.Append(about);
    auto area = std::make_shared<claPageArea>(&project, NewBag(), 3, QString());
    about->Area.Append(area);
    auto item = claPageItem::New<claItemNotSupported>(&project, NewBag());
    item->Bag().SetValue(QStringLiteral("Type"), QStringLiteral("Video"));
    FillBag(item->Bag());
    area->Item.Append(item);
    project.TemplatePage.Append(std::make_shared<claPage>(&project, NewBag(), 4, 0, QStringLiteral("Layout")));
    project.TemplateArea.Append(std::make_shared<claPageArea>(&project, NewBag(), 5, QStringLiteral("Header")));
    project.FontTemplates->AddFont(std::make_shared<claFont>(NewBag(), QString(), &project, true), QStringLiteral("Title"));
}

void WriteRecordSeeds()
{
    claDynamicVariables bag;
    FillBag(bag);
    WriteSeed("attribute_bag", "every_kind", Saved(bag));
    claProject project;
    FillProject(project);
    // Page 2 is the one FillProject gave an area; page 1 has none and would make a poorer seed.
    WriteSeed("page_record", "page_with_area", Saved(*project.Page(2)));
    WriteSeed("area_record", "area_with_item", Saved(*project.Page(2)->Area(1)));
    WriteSeed("project_body", "small_site", Saved(project));
    claProject empty;
    WriteSeed("project_body", "new_project", Saved(empty));
}

// Writes the parts in the order in which document_start.cpp writes them back: header, picture
// length, picture, information text.
void WriteDocumentStartSeed()
{
    QImage preview(4, 3, claGraphicsLibrary::PictureFormat);
    // A new QImage holds undefined pixels, so without the fill the seed could differ from run to
    // run.
    preview.fill(QColor(200, 10, 10));
    const QByteArray picture = App::GraphicsLibrary().PictureToBin(preview, QStringLiteral("png"));
    QByteArray bytes;
    BinaryStream stream(&bytes);
    claDocumentHeader::Write(stream);
    stream.WriteInt32(static_cast<int32_t>(picture.size()));
    stream.WriteBytes(picture);
    stream.WritePString(QStringLiteral("A design"));
    WriteSeed("document_start", "with_preview", bytes);
}

void WritePreferencesSeed()
{
    // Preferences save to a path, not to a stream, so they go through a temporary file that is
    // read back and then removed.
    const QString path = gFolder + QStringLiteral("/preferences.tmp");
    claPreferences preferences(path);
    preferences.RecentFiles.Append(QStringLiteral("/home/user/site.pavlune"));
    preferences.Save();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    WriteSeed("preferences_file", "recent_file", file.readAll());
    file.remove();
}

void WriteTextSeeds()
{
    WriteSeed("info_file", "small_site",
              "Pavlune 1.0.0\r4711\rMy Site\r2009-06-05 15:00:00\r"
              "File\tpavlune_info.txt\t2009-06-05 15:00:00\t700\r"
              "File\tindex.htm\t2009-06-05 14:03:09\t644\r"
              "Folder\tsupport/\t2009-06-05 14:03:09\t755\r"
              "Folder\tsupport/saved/\t2009-06-05 14:03:09\t777\r");
    // The \xBF escape ends only because a slash follows; a hex digit there would be taken into it.
    // The doubled backslash puts a backslash and an n into the seed, not a line break.
    WriteSeed("translation_table", "entries",
              "\xEF\xBB\xBF// Comment\r\n/*\r\nHidden: no\r\n*/\r\n"
              "AppOpenDamagedError: The file <!%PLACEHOLDER#1%!> is damaged.\\nIt was not opened.\r\n"
              "MAC LoadingFile: Loading\r\nWIN LoadingFile: Other\r\n");
}

}

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
        return 2;
    }
    // Must come before the application is built, which picks its platform plugin then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    gFolder = QString::fromLocal8Bit(argv[1]);
    WriteRecordSeeds();
    WriteDocumentStartSeed();
    WritePreferencesSeed();
    WriteTextSeeds();
    return 0;
}
