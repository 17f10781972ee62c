#pragma once

#include "items/menu/claItemMenu.h"
#include "items/menu/claMenuEntry.h"
#include "model/claProject.h"
#include "pages/RecordingEditor.h"
#include "pages/claPage.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <memory>

// An editor canvas that shows one page.
class ShowingEditor : public RecordingEditor
{
public:
    std::shared_ptr<claPage> ShownPage() const override { return Shown; }
    std::shared_ptr<claPage> Shown;
};

// The start page "Home" (id 1) and the pages a test adds, in page-list order.
class MenuPages
{
public:
    explicit MenuPages(claProject& project) : Project(project) { Add(1, 0, QStringLiteral("Home"), true); }

    // A page with its menu title; a folder page has sub-pages.
    std::shared_ptr<claPage> Add(int32_t id, int32_t parent, const QString& title, bool folder = false)
    {
        auto page = std::make_shared<claPage>(&Project, std::make_shared<claDynamicVariables>(), id, parent,
                                              id == 1 ? QString() : title.toLower());
        page->Bag().SetValue(claPage::HasSubPagesKey, folder);
        page->Bag().SetValue(QStringLiteral("MenuTitle"), title);
        Project.Page.Append(page);
        return page;
    }

    // Home, About, Garden (Roses (Red), Tulips), Contact; the Tulips page.
    std::shared_ptr<claPage> AddGardenSite()
    {
        Add(2, 1, QStringLiteral("About"));
        Add(3, 1, QStringLiteral("Garden"), true);
        Add(4, 3, QStringLiteral("Roses"), true);
        Add(5, 4, QStringLiteral("Red"));
        const std::shared_ptr<claPage> tulips = Add(6, 3, QStringLiteral("Tulips"));
        Add(7, 1, QStringLiteral("Contact"));
        return tulips;
    }

    claProject& Project;
};

// A new menu item of the project, sized, with the given type and entry sizes.
// The element ids of a built page, in their order.
inline QStringList Ids(const QString& page)
{
    static const QRegularExpression id(QStringLiteral(" id=\"([^\"]*)\""));
    QStringList ids;
    for (auto it = id.globalMatch(page); it.hasNext();)
        ids << it.next().captured(1);
    return ids;
}

inline std::shared_ptr<claItemMenu> NewMenu(claProject& project, int32_t type, int32_t width = 200,
                                            int32_t height = 360)
{
    auto menu = claPageItem::New<claItemMenu>(&project, std::make_shared<claDynamicVariables>());
    menu->Bag().SetValue(claItemMenu::MenuTypeKey, type);
    menu->Bag().SetValue(QStringLiteral("Width"), width);
    menu->Bag().SetValue(QStringLiteral("Height"), height);
    return menu;
}

// Sets both measures of an entry level.
inline void SetEntrySize(claItemMenu& menu, const QString& level, int32_t width, int32_t height)
{
    menu.Bag().SetValue(level + claMenuEntry::WidthKey, width);
    menu.Bag().SetValue(level + claMenuEntry::HeightKey, height);
}

// The tops of the runs of colour in column x of image, from the top down: where entries of
// that background colour begin.
inline QList<int> RunTops(const QImage& image, int x, const QColor& colour)
{
    QList<int> tops;
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool match = image.pixelColor(x, y).rgb() == colour.rgb();
        if (match && !inside)
            tops << y;
        inside = match;
    }
    return tops;
}
