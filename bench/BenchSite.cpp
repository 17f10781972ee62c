/*
 * Fills projects with generated pages, areas, items and pictures, writes the matching Hugo site,
 * and saves and opens project files for the timed jobs. The filling functions go from the outside
 * in: a page is appended to the project, an area to the page, then items to the area, with sizes
 * and titles set as values in each object's bag. The content is computed from loop counters and a
 * fixed random seed, so the same size gives the same content in each run. Page and area ids come
 * from one counter for the whole process, so one project must be filled to its end before another
 * is begun. Files that cannot be read or written end in a std::runtime_error.
 */
#include "BenchSite.h"

#include "services/App.h"
#include "files/DocumentWindowBase.h"
#include "files/claDocumentHeader.h"
#include "media/claMedia.h"
#include "model/claProject.h"
#include "items/code/claItemCode.h"
#include "items/counter/claItemCounter.h"
#include "items/form/claItemForm.h"
#include "items/frame/claItemFrame.h"
#include "items/gallery/claItemGallery.h"
#include "items/media/claItemMedia.h"
#include "items/menu/claItemMenu.h"
#include "items/picture/claItemPicture.h"
#include "items/shape/claItemShape.h"
#include "items/text/claItemText.h"
#include "pages/claItemNotSupported.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "platform/BinaryStream.h"
#include "text/claStyledText.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QDir>
#include <QRandomGenerator>
#include <QRect>
#include <QSaveFile>
#include <stdexcept>

namespace {

constexpr int32_t PagesPerFolder = 50;
constexpr int32_t ItemsPerArea = 10;

// Each page, area and item gets a fresh bag; a shared one would make a size set on one object show
// up in another.
DynPtr NewBag()
{
    return std::make_shared<claDynamicVariables>();
}

// Ids are counted here: asking the project for the next id walks every page.
int32_t& LastId()
{
    // Returned by reference so that AddPage can set it back to 0 for a project without pages.
    static int32_t id = 0;
    return id;
}

int32_t NextId()
{
    return ++LastId();
}

std::shared_ptr<claPage> AddPage(claProject& project, int32_t parent, const QString& name, bool folder)
{
    // Each project counts from 1, as one the program makes: a menu's base folder is page 1 unless
    // set, so a project made after another in the same run must not have its ids moved.
    if (project.Page.IsEmpty())
        LastId() = 0;
    auto page = std::make_shared<claPage>(&project, NewBag(), NextId(), parent, name);
    page->Bag().SetValue(claPage::HasSubPagesKey, folder);
    page->Bag().SetValue(claPage::TitleKey, name);
    project.Page.Append(page);
    return page;
}

std::shared_ptr<claPageArea> AddArea(claProject& project, claPage& page, int32_t width, int32_t height)
{
    auto area = std::make_shared<claPageArea>(&project, NewBag(), NextId(), QString());
    area->Bag().SetValue(claPageArea::WidthKey, width);
    area->Bag().SetValue(claPageArea::HeightKey, height);
    page.Area.Append(area);
    return area;
}

// Returns the base pointer whatever T is, so that the instances have one signature and fit in the
// ItemKinds table beside NewForm.
template <typename T>
PageItemPtr NewItem(claProject* project)
{
    return claPageItem::New<T>(project, NewBag());
}

// A form sends to an address; without one a build stops at the form.
PageItemPtr NewForm(claProject* project)
{
    PageItemPtr form = NewItem<claItemForm>(project);
    form->Bag().SetValue(claItemForm::EmailKey, QStringLiteral("bench@example.org"));
    return form;
}

// Every item kind of the program, as the tool palette makes a new one.
constexpr PageItemPtr (*ItemKinds[])(claProject*) = {
    &NewItem<claItemText>,    &NewItem<claItemShape>,   &NewItem<claItemPicture>, &NewItem<claItemFrame>,
    &NewItem<claItemCode>,    &NewItem<claItemCounter>, &NewItem<claItemMenu>,    &NewItem<claItemGallery>,
    &NewItem<claItemMedia>,   &NewForm};

// The seed picks the first kind and varies the sizes; it must not be negative, as it goes into the
// table index.
void AddItems(claProject& project, claPageArea& area, int32_t seed)
{
    for (int32_t i = 0; i < ItemsPerArea; ++i) {
        // The table has as many kinds as an area has items, so an area gets each kind once and the
        // seed only turns the order: seed 3 starts at the frame, and i = 7 wraps round to the text
        // item.
        auto item = ItemKinds[(seed + i) % std::size(ItemKinds)](&project);
        claDynamicVariables& bag = item->Bag();
        bag.SetValue(claPageItem::LeftKey, 10 + 30 * i);
        bag.SetValue(claPageItem::TopKey, 20 * i);
        // Widths run from 100 to 196 and heights from 20 to 108. The two remainders have different
        // periods, so the pairs of sizes are slow to repeat.
        bag.SetValue(claPageItem::WidthKey, 100 + seed % 97);
        bag.SetValue(claPageItem::HeightKey, 20 + (seed + i) % 89);
        area.Item.Append(item);
    }
}

// The text of every text page: 20 paragraphs of one sentence, each numbered.
QStringList Paragraphs()
{
    QStringList paragraphs;
    for (int32_t n = 1; n <= 20; ++n)
        paragraphs << QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
                                     "incididunt ut labore et dolore magna aliqua. %1")
                          .arg(n);
    return paragraphs;
}

void WriteFile(const QString& file, const QString& text)
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a write that fails
    // leaves no half-written file under the final name.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.commit())
        throw std::runtime_error("cannot write " + file.toStdString());
}

QByteArray NoisePicture(int32_t side, quint32 seed)
{
    QImage picture(side, side, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    // An RGB32 pixel takes 32 bits, so side values fill a row exactly. Rows are filled one by one
    // through scanLine, from one generator, so they differ from each other.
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
    start->Bag().SetValue(claPage::HasNewsFeedKey, true);
    std::shared_ptr<claPage> folder;
    for (int32_t n = 1; n < pages; ++n) {
        // True at n = 1, so folder is set before the first page needs it, and again at 51, 101 and
        // so on: n = 51 gives 51 / 50 + 1, the folder part2.
        if ((n - 1) % PagesPerFolder == 0)
            folder = AddPage(project, start->Id(), QStringLiteral("part%1").arg(n / PagesPerFolder + 1), true);
        auto page = AddPage(project, folder->Id(), QStringLiteral("page%1").arg(n), false);
        // The page's two areas take the seeds n and 2 * n, so their items start at different kinds
        // unless n is a multiple of 10.
        AddItems(project, *AddArea(project, *page, 600 + n % 199, 300 + n % 211), n);
        AddItems(project, *AddArea(project, *page, 600, 200 + n % 307), 2 * n);
    }
}

void BenchSite::FillTextPages(claProject& project, int32_t pages)
{
    // A carriage return parts paragraphs in a text item, as in Words; the Markdown pages part the
    // same ones with an empty line.
    const QString text = Paragraphs().join(u'\r');
    auto start = AddPage(project, 0, QString(), true);
    for (int32_t n = 1; n <= pages; ++n) {
        auto page = AddPage(project, start->Id(), QStringLiteral("page%1").arg(n), false);
        // Replaces the title AddPage took from the name, "page7", by "Page 7", the title
        // WriteHugoSite gives its page of that number.
        page->Bag().SetValue(claPage::TitleKey, QStringLiteral("Page %1").arg(n));
        AddText(project, *AddArea(project, *page, 620, 1500), text, QRect(10, 10, 600, 1400));
    }
}

void BenchSite::WriteHugoSite(const QString& folder, int32_t pages)
{
    const QString content = folder + QStringLiteral("/content/pages");
    const QString layouts = folder + QStringLiteral("/layouts/_default");
    QDir().mkpath(content);
    QDir().mkpath(layouts);
    WriteFile(folder + QStringLiteral("/config.toml"),
              QStringLiteral("baseURL = \"http://www.example.org/\"\ntitle = \"Bench\"\ndisableKinds = [\"taxonomy\", \"term\"]\n"));
    const QString page = QStringLiteral("<!DOCTYPE html>\n<html><head><title>{{ .Title }}</title></head><body>%1</body></html>\n");
    WriteFile(layouts + QStringLiteral("/single.html"), page.arg(QStringLiteral("{{ .Content }}")));
    WriteFile(layouts + QStringLiteral("/list.html"),
              page.arg(QStringLiteral("{{ range .Pages }}<a href=\"{{ .RelPermalink }}\">{{ .Title }}</a>{{ end }}")));
    // Made once, as the pages differ only in their number and title. Markdown needs the empty line
    // between paragraphs, or it would run them together into one.
    const QString body = Paragraphs().join(QStringLiteral("\n\n")) + u'\n';
    for (int32_t n = 1; n <= pages; ++n)
        WriteFile(content + QStringLiteral("/page%1.md").arg(n),
                  QStringLiteral("---\ntitle: \"Page %1\"\n---\n\n").arg(n) + body);
}

QString BenchSite::Words(int32_t count, int32_t perParagraph)
{
    const QStringList sentence =
        QStringLiteral("Lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut labore "
                       "et dolore magna aliqua")
            .split(u' ');
    QString text;
    for (int32_t w = 0; w < count; ++w) {
        // The separator goes before a word, so the text neither starts nor ends with one. Five
        // words in paragraphs of 2 give "Lorem ipsum", "dolor sit" and "amet", with a return
        // before words 2 and 4 counted from 0. The test for perParagraph > 0 comes first and keeps
        // 0 out of the remainder.
        if (w > 0)
            text += perParagraph > 0 && w % perParagraph == 0 ? u'\r' : u' ';
        text += sentence.at(w % sentence.size());
    }
    return text;
}

void BenchSite::FillParagraph(claProject& project, int32_t words)
{
    AddTallText(project, Words(words, 0));
}

void BenchSite::FillParagraphsOf100Words(claProject& project, int32_t words)
{
    AddTallText(project, Words(words, 100));
}

std::shared_ptr<claPage> BenchSite::AddTallText(claProject& project, const QString& text)
{
    auto page = AddPageWithArea(project, 620, 48000);
    // Area counts from 1, so this is the area AddPageWithArea has just appended. The text stays 10
    // pixels clear of its left, top and right edges.
    AddText(project, *page->Area(1), text, QRect(10, 10, 600, 47000));
    return page;
}

std::shared_ptr<claPage> BenchSite::AddPageWithArea(claProject& project, int32_t width, int32_t height)
{
    auto page = AddPage(project, 0, QString(), false);
    AddArea(project, *page, width, height);
    return page;
}

std::shared_ptr<claPageItem> BenchSite::AddText(claProject& project, claPageArea& area, const QString& text,
                                                const QRect& place)
{
    auto item = claPageItem::New<claItemText>(&project, NewBag());
    claDynamicVariables& bag = item->Bag();
    bag.SetValue(claPageItem::LeftKey, place.left());
    bag.SetValue(claPageItem::TopKey, place.top());
    bag.SetValue(claPageItem::WidthKey, place.width());
    bag.SetValue(claPageItem::HeightKey, place.height());
    claStyledText& styled = item->TheText();
    // The selection spans the whole text before the insert and goes back to the start after it; a
    // caller that wants the caret elsewhere sets it afterwards, as the keystroke jobs do.
    styled.SetSelection(0, styled.GetCharCount());
    styled.InsertText(text);
    styled.SetSelection(0, 0);
    area.Item.Append(item);
    return item;
}

void BenchSite::FillMedia(claProject& project, int32_t megabytes)
{
    auto start = AddPage(project, 0, QString(), true);
    // A noise picture does not compress: 1,024 x 1,024 pixels make about 3 MB of PNG.
    const QByteArray picture = NoisePicture(1024, 38);
    QByteArray block;
    BinaryStream writer(&block);
    // Rounded up, so the pictures together reach at least the size asked for: 100 megabytes of a
    // picture of 3,000,000 bytes make 35. The product is taken in 64 bits, as 2,048 megabytes
    // would already overflow 32.
    const int32_t count = static_cast<int32_t>((int64_t(megabytes) * 1024 * 1024 + picture.size() - 1) / picture.size());
    writer.WriteInt32(count);
    for (int32_t id = 1; id <= count; ++id) {
        // The copy shares its data with picture until the next line writes to it, which detaches
        // it; picture itself stays as it was for the following rounds.
        QByteArray bytes = picture;
        bytes[bytes.size() / 2] = static_cast<char>(id); // no two pictures alike
        writer.WriteInt32(id);
        writer.WritePString(QStringLiteral("picture%1.png").arg(id));
        writer.WritePString(QString());
        writer.WritePString(QStringLiteral("2026-12-14 00:00:00"));
        // The length goes before the bytes, as they carry no end mark of their own. The gallery
        // job writes its entries in this same order for the same Load, so a change of the order
        // concerns both.
        writer.WriteInt32(static_cast<int32_t>(bytes.size()));
        writer.WriteBytes(bytes);
        // Each picture gets an area of its own on the start page, which refers to it by the id
        // written above.
        AddArea(project, *start, 100, 100)->Bag().SetValue(QStringLiteral("BackgroundImage"), id);
    }
    BinaryStream reader(&block);
    project.Media->Load(reader);
}

void BenchSite::SaveProject(claProject& project, const QString& file)
{
    // As the program saves a document.
    const QString failure = DocumentWindowBase::WriteProjectFile(project, file);
    if (!failure.isEmpty())
        throw std::runtime_error("cannot write " + file.toStdString() + ": " + failure.toStdString());
}

std::unique_ptr<claProject> BenchSite::OpenProject(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.toStdString());
    BinaryStream stream(&in);
    // The three reads share one stream, each starting where the one before stopped, so their order
    // is that of the file: header, information with the preview picture, then the project body.
    claDocumentHeader::Read(stream);
    auto project = std::make_unique<claProject>();
    App::LoadInfo(stream, project->Information, project->PreviewPicture);
    project->Load(stream);
    return project;
}

int32_t BenchSite::Placeholders(const claProject& project)
{
    // The cast gives null for an item of another class, so each placeholder adds 1. The opening
    // modes take a count above 0 as a file read wrong.
    int32_t placeholders = 0;
    for (const auto& page : project.Page)
        for (const auto& area : page->Area)
            for (const auto& item : area->Item)
                placeholders += dynamic_cast<const claItemNotSupported*>(item.get()) != nullptr;
    return placeholders;
}
