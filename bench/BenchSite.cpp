#include "BenchSite.h"

#include "services/App.h"
#include "files/claDocumentHeader.h"
#include "media/claMedia.h"
#include "model/claProject.h"
#include "pages/claItemNotSupported.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "platform/BinaryStream.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSaveFile>
#include <stdexcept>

namespace {

constexpr int32_t PagesPerFolder = 50;
constexpr int32_t ItemsPerArea = 10;

DynPtr NewBag()
{
    return std::make_shared<claDynamicVariables>();
}

// Ids are counted here: asking the project for the next id walks every page.
int32_t NextId()
{
    static int32_t id = 0;
    return ++id;
}

std::shared_ptr<claPage> AddPage(claProject& project, int32_t parent, const QString& name, bool folder)
{
    auto page = std::make_shared<claPage>(&project, NewBag(), NextId(), parent, name);
    page->Bag().SetValue(QStringLiteral("HasSubPages"), folder);
    page->Bag().SetValue(QStringLiteral("Title"), name);
    project.Page.Append(page);
    return page;
}

std::shared_ptr<claPageArea> AddArea(claProject& project, claPage& page, int32_t width, int32_t height)
{
    auto area = std::make_shared<claPageArea>(&project, NewBag(), NextId(), QString());
    area->Bag().SetValue(QStringLiteral("Width"), width);
    area->Bag().SetValue(QStringLiteral("Height"), height);
    page.Area.Append(area);
    return area;
}

void AddItems(claProject& project, claPageArea& area, int32_t seed)
{
    for (int32_t i = 0; i < ItemsPerArea; ++i) {
        auto item = claPageItem::New<claItemNotSupported>(&project, NewBag());
        claDynamicVariables& bag = item->Bag();
        bag.SetValue(QStringLiteral("Type"), QStringLiteral("Text"));
        bag.SetValue(QStringLiteral("Left"), 10 + 30 * i);
        bag.SetValue(QStringLiteral("Top"), 20 * i);
        bag.SetValue(QStringLiteral("Width"), 100 + seed % 97);
        bag.SetValue(QStringLiteral("Height"), 20 + (seed + i) % 89);
        area.Item.Append(item);
    }
}

QByteArray NoisePicture(int32_t side, quint32 seed)
{
    QImage picture(side, side, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < side; ++y)
        random.fillRange(reinterpret_cast<quint32*>(picture.scanLine(y)), side);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

}

void BenchSite::FillPages(claProject& project, int32_t pages)
{
    project.Bag().SetValue(QStringLiteral("PageUrl"), QStringLiteral("http://www.example.org"));
    auto start = AddPage(project, 0, QString(), true);
    start->Bag().SetValue(QStringLiteral("HasNewsFeed"), true);
    std::shared_ptr<claPage> folder;
    for (int32_t n = 1; n < pages; ++n) {
        if ((n - 1) % PagesPerFolder == 0)
            folder = AddPage(project, start->Id(), QStringLiteral("part%1").arg(n / PagesPerFolder + 1), true);
        auto page = AddPage(project, folder->Id(), QStringLiteral("page%1").arg(n), false);
        AddItems(project, *AddArea(project, *page, 600 + n % 199, 300 + n % 211), n);
        AddItems(project, *AddArea(project, *page, 600, 200 + n % 307), 2 * n);
    }
}

void BenchSite::FillMedia(claProject& project, int32_t megabytes)
{
    auto start = AddPage(project, 0, QString(), true);
    // A noise picture does not compress: 1,024 x 1,024 pixels make about 3 MB of PNG.
    const QByteArray picture = NoisePicture(1024, 38);
    QByteArray block;
    BinaryStream writer(&block);
    const int32_t count = static_cast<int32_t>((int64_t(megabytes) * 1024 * 1024 + picture.size() - 1) / picture.size());
    writer.WriteInt32(count);
    for (int32_t id = 1; id <= count; ++id) {
        QByteArray bytes = picture;
        bytes[bytes.size() / 2] = static_cast<char>(id); // no two pictures alike
        writer.WriteInt32(id);
        writer.WritePString(QStringLiteral("picture%1.png").arg(id));
        writer.WritePString(QString());
        writer.WritePString(QStringLiteral("2026-12-14 00:00:00"));
        writer.WriteInt32(static_cast<int32_t>(bytes.size()));
        writer.WriteBytes(bytes);
        AddArea(project, *start, 100, 100)->Bag().SetValue(QStringLiteral("BackgroundImage"), id);
    }
    BinaryStream reader(&block);
    project.Media->Load(reader);
}

void BenchSite::SaveProject(claProject& project, const QString& file)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + file.toStdString());
    BinaryStream stream(&out);
    claDocumentHeader::Write(stream);
    project.Save(stream);
    if (!out.commit())
        throw std::runtime_error("cannot write " + file.toStdString());
}

int32_t BenchSite::OpenProject(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.toStdString());
    BinaryStream stream(&in);
    claDocumentHeader::Read(stream);
    claProject project;
    App::LoadInfo(stream, project.Information, project.PreviewPicture);
    project.Load(stream);
    return project.Page.Count();
}
