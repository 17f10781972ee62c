// Builds a gallery of 200 photos of 12 megapixels: thumbnails, picture pages and preview grid.
// The photos stay in PAVLUNE_BENCH_PHOTOS (else the bench folder's gallery-photos), so
// scripts/bench can time the reference thumbnailer on the same files and keep them for its next run.
#include "BenchRuns.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claStylesheetStore.h"
#include "build/claTextFile.h"
#include "items/gallery/claItemGallery.h"
#include "media/claMedia.h"
#include "model/claProject.h"
#include "platform/BinaryStream.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int32_t Photos = 200;

// A 4000 x 3000 JPEG of its own colours.
QByteArray Photo(int32_t k)
{
    QImage picture(4000, 3000, QImage::Format_RGB32);
    QPainter g(&picture);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, QColor::fromHsv((k * 37) % 360, 200, 230));
    gradient.setColorAt(1, QColor::fromHsv((k * 37 + 120) % 360, 160, 90));
    g.fillRect(picture.rect(), gradient);
    g.setPen(QPen(Qt::white, 40));
    g.drawEllipse(QPoint(2000, 1500), 300 + k * 5, 900);
    g.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 85);
    return bytes;
}

void AddEntry(claMedia& media, int32_t id, const QString& name, const QByteArray& bytes)
{
    QByteArray block;
    BinaryStream writer(&block);
    writer.WriteInt32(1);
    writer.WriteInt32(id);
    writer.WritePString(name);
    writer.WritePString(QString());
    writer.WritePString(QStringLiteral("2020-01-02 03:04:05"));
    writer.WriteInt32(static_cast<int32_t>(bytes.size()));
    writer.WriteBytes(bytes);
    BinaryStream reader(&block);
    media.Load(reader);
}

// The project with the gallery, made once; its photos are also written as files.
std::shared_ptr<claItemGallery> PhotoGallery(claProject& project)
{
    const QString photos = qEnvironmentVariable("PAVLUNE_BENCH_PHOTOS", BenchOutput(QStringLiteral("gallery-photos")));
    QDir().mkpath(photos);
    auto gallery = claPageItem::New<claItemGallery>(&project, std::make_shared<claDynamicVariables>());
    for (int32_t k = 1; k <= Photos; ++k) {
        const QString name = QStringLiteral("photo%1.jpg").arg(k, 3, 10, QLatin1Char('0'));
        QFile file(photos + QLatin1Char('/') + name);
        QByteArray bytes;
        // Photos of an earlier run are taken again; making them is slower than building the gallery.
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        file.close();
        if (bytes.isEmpty()) {
            bytes = Photo(k);
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
        AddEntry(*project.Media, k, name, bytes);
        gallery->SourceId.Append(k);
    }
    gallery->Bag().SetValue(QStringLiteral("Width"), 800);
    gallery->Bag().SetValue(QStringLiteral("Height"), 600);
    return gallery;
}

void BuildGallery(benchmark::State& state)
{
    static claProject project;
    static const std::shared_ptr<claItemGallery> gallery = PhotoGallery(project);
    const QString site = BenchOutput(QStringLiteral("gallery-site"));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(site).removeRecursively();
        state.ResumeTiming();
        claCreateWebsite website(&project, site, false);
        website.GolbalStyleSheets = std::make_shared<claStylesheetStore>(
            std::make_shared<claTextFile>(website.GetSupportFolder() + QStringLiteral("/global_style.css")));
        claHtmlFile page(website.GolbalStyleSheets, std::make_shared<claTextFile>(site + QStringLiteral("/index.htm")),
                         nullptr, &project);
        gallery->CallExport(page, website, 0, 0);
        page.ExportFile(&website);
    }
}

} // namespace

BENCHMARK(BuildGallery)->Apply(LeastOfFive);
