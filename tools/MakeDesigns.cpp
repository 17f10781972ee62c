// Writes the designs that ship with the program into a folder (by default the source tree's
// resources/Data/Designs), built through the program's own project classes so they can be made
// again whenever the file format or the designs change:  make_designs [folder]

#include "files/claDocumentHeader.h"
#include "files/claShippedDesigns.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "platform/BinaryStream.h"
#include "platform/DurableSaveFile.h"
#include "platform/SaveFileCommit.h"
#include "services/App.h"
#include "services/Multilingual.h"

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <memory>

namespace {

// One shipped design. The entries of Looks fill these fields by position, so a change of order
// here must be made there too.
struct Look {
    const char* file;
    QColor page;
    QColor header;
    QColor content;
    QColor footer;
    int width;
    // Stored unchanged on the template page; Preview tells only 0 from the other values.
    int alignment;
};

// Every page and area gets a bag of its own, so that setting a value on one leaves the others as
// they are.
DynPtr NewBag()
{
    return std::make_shared<claDynamicVariables>();
}

// Writes the flag and the colour as a pair; areas and the template page both get their background
// this way.
void SetBackground(claDynamicVariables& bag, const QColor& colour)
{
    bag.SetValue(QStringLiteral("HasBackgroundColor"), true);
    bag.SetValue(QStringLiteral("BackgroundColor"), colour);
}

// Builds an area with its own size and colour and a fresh id from the project. It is attached to
// nothing yet: the caller appends it to a page or to the project's template areas.
std::shared_ptr<claPageArea> Area(claProject& project, const QString& name, int width, int height, const QColor& colour)
{
    auto area = std::make_shared<claPageArea>(&project, NewBag(), project.GetId(), name);
    area->Bag().SetValue(claPageArea::WidthKey, width);
    area->Bag().SetValue(claPageArea::HeightKey, height);
    SetBackground(area->Bag(), colour);
    return area;
}

// An area of a page that takes its look from a template area.
std::shared_ptr<claPageArea> AreaFrom(claProject& project, const claPageArea& templateArea)
{
    // Unnamed, and without size or colour of its own: the bag records just the template's id, so
    // the template area must exist first.
    auto area = std::make_shared<claPageArea>(&project, NewBag(), project.GetId(), QString());
    area->Bag().SetValue(claPageArea::TemplateAreaKey, templateArea.Id());
    return area;
}

// A page of the tree, in the project before anything else takes an id from it.
std::shared_ptr<claPage> Page(claProject& project, int32_t parent, const QString& name)
{
    // The parent is given by its id, with 0 for a page at the root.
    auto page = std::make_shared<claPage>(&project, NewBag(), project.GetId(), parent, name);
    project.Page.Append(page);
    return page;
}

// Fills a page that is already in the project: its title under two keys, the link to its template
// page, then header, content and footer, appended in that order. Only the content area carries its
// own look; the other two refer to the template areas by id.
void Furnish(claProject& project, const std::shared_ptr<claPage>& page, const QString& title, const claPage& layout,
             const claPageArea& header, const claPageArea& footer, const Look& look)
{
    page->Bag().SetValue(claPage::TitleKey, title);
    page->Bag().SetValue(QStringLiteral("MenuTitle"), title);
    page->Bag().SetValue(claPage::TemplatePageKey, layout.Bag().IntegerValue(claPage::IdKey));
    page->Area.Append(AreaFrom(project, header));
    auto content = Area(project, QString(), look.width, 420, look.content);
    for (const QString& key : {claPageArea::MarginTopKey, claPageArea::MarginBottomKey})
        content->Bag().SetValue(key, 10);
    page->Area.Append(content);
    page->Area.Append(AreaFrom(project, footer));
}

// The chooser's preview: the page colour around a header, the content and a footer.
QImage Preview(const Look& look)
{
    QImage picture(95, 95, QImage::Format_ARGB32);
    picture.fill(look.page);
    QPainter painter(&picture);
    // 14 centres the 67 pixel wide bands in the 95 pixel picture, (95 - 67) / 2; alignment 0 moves
    // them towards the left edge.
    const int left = look.alignment == 0 ? 6 : 14;
    painter.fillRect(left, 8, 67, 16, look.header);
    painter.fillRect(left, 28, 67, 46, look.content);
    painter.setPen(look.header.darker(130));
    // Four strokes stand for text, at heights 36, 44, 52 and 60. Every second one is 14 pixels
    // shorter: with left at 14 they start at 20 and end at 74 or 60.
    for (int line = 0; line < 4; ++line)
        painter.drawLine(left + 6, 36 + line * 8, left + 60 - (line % 2) * 14, 36 + line * 8);
    painter.fillRect(left, 78, 67, 9, look.footer);
    return picture;
}

// Builds a whole project in memory. The order matters: the start page takes its id first, and the
// template page and areas must exist before Furnish stores their ids in the pages.
std::unique_ptr<claProject> Design(const Look& look)
{
    auto project = std::make_unique<claProject>();
    project->Bag().SetValue(claProject::WebsiteIdKey, 1);
    // The English text; the chooser shows the text of the same key in the user's language.
    project->Information = Multilingual::GetString(claShippedDesigns::InformationKey(QString::fromUtf8(look.file)));
    project->PreviewPicture = Preview(look);
    // The start page is page 1, the root of the page tree.
    auto start = Page(*project, 0, QString());
    // The about and contact pages below are made with this page as their parent.
    start->Bag().SetValue(claPage::HasSubPagesKey, true);

    // Goes into the project's template pages, not its page tree, and holds the width, alignment
    // and background colour for the pages that name it.
    auto layout = std::make_shared<claPage>(project.get(), NewBag(), project->GetId(), 0,
                                            project->GetDefaultNameTemplatePage());
    layout->Bag().SetValue(claPage::WidthKey, look.width);
    layout->Bag().SetValue(claPage::AlignmentKey, look.alignment);
    SetBackground(layout->Bag(), look.page);
    project->TemplatePage.Append(layout);
    auto header = Area(*project, QStringLiteral("Header"), look.width, 120, look.header);
    project->TemplateArea.Append(header);
    auto footer = Area(*project, QStringLiteral("Footer"), look.width, 50, look.footer);
    project->TemplateArea.Append(footer);

    Furnish(*project, start, QStringLiteral("Home"), *layout, *header, *footer, look);
    // The page is made while the arguments are evaluated, so it is in the project and has its id
    // before Furnish creates its areas.
    Furnish(*project, Page(*project, start->Id(), QStringLiteral("about")), QStringLiteral("About"), *layout, *header,
            *footer, look);
    Furnish(*project, Page(*project, start->Id(), QStringLiteral("contact")), QStringLiteral("Contact"), *layout,
            *header, *footer, look);
    return project;
}

// Writes the document header, then the project. False means that the file could not be opened or
// that the commit returned an error text; an empty text is success.
bool Write(claProject& project, const QString& path)
{
    DurableSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    BinaryStream stream(&out);
    claDocumentHeader::Write(stream);
    project.Save(stream);
    return CommitSaveFile(out).isEmpty();
}

// The file name also forms the key of the design's description, so a new or renamed entry needs a
// text under the matching key.
const Look Looks[] = {
    {"Sky.pvd", QColor(0xdc, 0xe9, 0xf5), QColor(0x2f, 0x6f, 0xb3), Qt::white, QColor(0x9f, 0xbf, 0xdf), 800, 1},
    {"Forest.pvd", QColor(0xe8, 0xef, 0xe2), QColor(0x3b, 0x6e, 0x3a), QColor(0xfb, 0xfd, 0xf8), QColor(0x8a, 0xab, 0x7e), 760, 1},
    {"Paper.pvd", QColor(0xef, 0xe6, 0xd6), QColor(0x8c, 0x5a, 0x3c), QColor(0xff, 0xfb, 0xf2), QColor(0xc9, 0xb2, 0x94), 700, 0},
};

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QStringLiteral(PAVLUNE_SOURCE_DATA) + QStringLiteral("/Designs");
    QDir().mkpath(folder);
    // Must come before the first Design call, which looks up the description and stores it in the
    // project.
    Multilingual::LoadLanguageFile(App::LanguageFolder() + QStringLiteral("/English/strings.txt"));
    for (const Look& look : Looks) {
        const QString path = QDir(folder).filePath(QString::fromUtf8(look.file));
        // The temporary project lives until Write returns. The first failure ends the run with
        // exit code 1, and designs already written stay in the folder.
        if (!Write(*Design(look), path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
