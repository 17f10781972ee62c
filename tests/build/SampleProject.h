/*
 * Fills a claProject in the constructor, after which callers work with the public member Project.
 * References between its parts go by number: an area or page stores the id of its template in its
 * bag, and a page is given the id of its parent. The private helpers set sizes and positions and
 * hand back objects for the constructor to attach, except that NewPage lists the pages of the site
 * itself. Pages, areas and items are all built with the address of Project, so a SampleProject has
 * to stay where it was constructed.
 */
#pragma once

#include "BuildItems.h"
#include "media/claMedia.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageAlias.h"
#include "parts/claMetaTags.h"
#include "support/MediaEntries.h"

#include <QBuffer>
#include <QImage>
#include <memory>

// A project that uses what a website build handles: pages in folders, a template page, a chain
// of template areas, backgrounds with and without a picture, borders, paddings, a news feed
// gathered from a folder page and its sub-pages, and an alias page. Item kinds of later issues
// add their items here.
class SampleProject
{
public:
    // aliasFile: the external file of the alias page "paper.pdf".
    explicit SampleProject(const QString& aliasFile)
    {
        claDynamicVariables& bag = Project.Bag();
        bag.SetValue(QStringLiteral("WebsiteId"), 4711);
        bag.SetValue(QStringLiteral("PageUrl"), QStringLiteral("http://www.example.org"));
        // Entry 7 is the picture that the header area names as its BackgroundImage, so the two
        // numbers have to agree.
        AddMediaEntries(*Project.Media, {{7, PngBytes()}});
        // The records are joined into one value. The home page brings a record named "Author",
        // which differs from this "author" only in case, so a build meets both spellings.
        bag.SetValue(QStringLiteral("MetaTags"),
                     claMetaTags::MakeRecord(QStringLiteral("author"), QStringLiteral("Sample & Co"), false)
                         + claMetaTags::MakeRecord(QStringLiteral("keywords"), QStringLiteral("garden, news"), false));

        // With an id of 100 the page is not listed by NewPage and is put under TemplatePage here.
        // The home page names it and so becomes 800 wide.
        auto layout = NewPage(100, 0, QStringLiteral("Layout"), false);
        layout->Bag().SetValue(QStringLiteral("Width"), 800);
        layout->Bag().SetValue(QStringLiteral("BackgroundColor"), QColor(0xf0, 0xf0, 0xe0));
        Project.TemplatePage.Append(layout);

        // The root of the template chain, whose frame the areas based on it take. Its line is 80 +
        // 10 + 2 + 2 = 94 high, as the bottom margin and the borders above and below come on top
        // of Height.
        auto header = NewArea(101, 800, 80);
        header->Bag().SetValue(QStringLiteral("Name"), QStringLiteral("Header"));
        for (const char* key : {"BorderLeftWidth", "BorderRightWidth", "BorderTopWidth", "BorderBottomWidth"})
            header->Bag().SetValue(QLatin1String(key), 2);
        header->Bag().SetValue(QStringLiteral("MarginBottom"), 10);
        header->Bag().SetValue(QStringLiteral("HasBackgroundImage"), true);
        header->Bag().SetValue(QStringLiteral("BackgroundImage"), 7);
        header->Item.Append(Text(10, 10, QStringLiteral("Sample site"), false));
        Project.TemplateArea.Append(header);
        // The middle of the chain: areas made by Banner() name 102, and this one names 101. Its 10
        // by 10 has no effect on the frame, which is the root's.
        auto banner = NewArea(102, 10, 10);
        banner->Bag().SetValue(QStringLiteral("Name"), QStringLiteral("Banner"));
        banner->Bag().SetValue(QStringLiteral("TemplateArea"), 101);
        banner->Item.Append(Text(400, 40, QStringLiteral("Template text"), true));
        Project.TemplateArea.Append(banner);

        auto home = NewPage(1, 0, QString(), true);
        // Titles, tags and texts in this project carry ampersands, quotes and angle brackets,
        // characters that HTML and XML treat specially.
        home->Bag().SetValue(QStringLiteral("Title"), QStringLiteral("Home & Garden"));
        home->Bag().SetValue(QStringLiteral("TemplatePage"), 100);
        home->Bag().SetValue(QStringLiteral("MetaTags"),
                             claMetaTags::MakeRecord(QStringLiteral("Author"), QStringLiteral("Home \"owner\""), false)
                                 + claMetaTags::MakeRecord(QStringLiteral("refresh"), QStringLiteral("600"), true));
        home->Area.Append(Banner(103));
        // This area and the side area below are 500 + 300 = 800 wide together, just the width of
        // the template page, so they share the line under the banner. The side area's margin and
        // border lie within its 300. Widening either one would push the side area onto a line of
        // its own.
        auto content = NewArea(104, 500, 300);
        auto logo = Box(20, 30, 210, 110);
        logo->Bag().SetValue(QStringLiteral("HtmlId"), QStringLiteral("logo"));
        logo->Bag().SetValue(QStringLiteral("HasBackgroundColor"), true);
        logo->Bag().SetValue(QStringLiteral("BackgroundColor"), QColor(0xff, 0xcc, 0x00));
        for (const char* key : {"PaddingLeft", "PaddingRight", "PaddingTop", "PaddingBottom"})
            logo->Bag().SetValue(QLatin1String(key), 5);
        content->Item.Append(logo);
        content->Item.Append(Text(20, 160, QStringLiteral("Welcome <home>"), false));
        home->Area.Append(content);
        auto side = NewArea(105, 300, 200);
        side->Bag().SetValue(QStringLiteral("MarginLeft"), 10);
        side->Bag().SetValue(QStringLiteral("BorderLeftWidth"), 1);
        side->Bag().SetValue(QStringLiteral("HasBackgroundColor"), false);
        side->Bag().SetValue(QStringLiteral("HtmlCodeCode"), QStringLiteral("<p>Side code</p>"));
        home->Area.Append(side);

        auto about = NewPage(2, 1, QStringLiteral("about"), false);
        about->Bag().SetValue(QStringLiteral("Title"), QStringLiteral("About"));
        about->Bag().SetValue(QStringLiteral("HtmlBodyCode"), QStringLiteral("<p>About code</p>"));
        about->Area.Append(Area(106, {Box(0, 0, 600, 20)}));

        auto news = NewPage(3, 1, QStringLiteral("news"), true);
        news->Bag().SetValue(QStringLiteral("Title"), QStringLiteral("News \"&\" views"));
        news->Bag().SetValue(QStringLiteral("HasNewsFeed"), true);
        news->Bag().SetValue(QStringLiteral("FeedDescription"), QStringLiteral("What's new <here>"));
        news->Area.Append(Banner(107));
        // Two of the three texts are marked for the feed and "Skipped" is not. The box between
        // them carries no mark at all.
        news->Area.Append(Area(108, {Text(0, 0, QStringLiteral("First\rnews"), true), Box(0, 100, 50, 50),
                                     Text(0, 200, QStringLiteral("Skipped"), false),
                                     Text(0, 300, QStringLiteral("Second"), true)}));

        // Pages 4 and 5 are children of the feed page 3, while page 6 hangs below 5. Each has one
        // marked text, so the depth of the page alone decides whether it is gathered.
        auto year = NewPage(4, 3, QStringLiteral("2009"), false);
        year->Area.Append(Area(109, {Text(0, 0, QStringLiteral("From 2009"), true)}));
        auto archive = NewPage(5, 3, QStringLiteral("archive"), true);
        archive->Area.Append(Area(110, {Text(0, 0, QStringLiteral("Archived"), true)}));
        auto old = NewPage(6, 5, QStringLiteral("old"), false);
        old->Area.Append(Area(111, {Text(0, 0, QStringLiteral("Too deep for the feed"), true)}));
        // Also a child of the feed page, but without areas and so without any feed text.
        auto paper = NewPage(7, 3, QStringLiteral("paper.pdf"), false);
        paper->Bag().SetValue(QStringLiteral("Alias"), claPageAlias::Make(aliasFile, QString()));
    }

    claProject Project;

private:
    // Draws the picture in memory, so no image file is needed. The buffer writes into bytes and
    // must be open before the picture is saved to it.
    static QByteArray PngBytes()
    {
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(QColor(0x33, 0x66, 0x99));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes;
    }
    // Pages with an id below 100 are listed in the project at once; others are only returned, for
    // use as templates. A further site page therefore needs a free id below 100. Pass folder as
    // true for a page that others name as their parent, as for 1, 3 and 5.
    std::shared_ptr<claPage> NewPage(int id, int parent, const QString& name, bool folder)
    {
        auto page = std::make_shared<claPage>(&Project, std::make_shared<claDynamicVariables>(), id, parent, name);
        page->Bag().SetValue(QStringLiteral("HasSubPages"), folder);
        if (id < 100)
            Project.Page.Append(page);
        return page;
    }
    std::shared_ptr<claPageArea> NewArea(int id, int width, int height)
    {
        auto area = std::make_shared<claPageArea>(&Project, std::make_shared<claDynamicVariables>(), id, QString());
        area->Bag().SetValue(QStringLiteral("Width"), width);
        area->Bag().SetValue(QStringLiteral("Height"), height);
        return area;
    }
    // The area is 600 by 100 whatever its items need: the last text of the news page starts at 300
    // and ends at 340.
    std::shared_ptr<claPageArea> Area(int id, const QList<PageItemPtr>& items)
    {
        auto area = NewArea(id, 600, 100);
        for (const PageItemPtr& item : items)
            area->Item.Append(item);
        return area;
    }
    // Each call makes a new area under its own id; what the banners have in common is template
    // 102.
    std::shared_ptr<claPageArea> Banner(int id)
    {
        auto area = NewArea(id, 800, 40);
        area->Bag().SetValue(QStringLiteral("TemplateArea"), 102);
        return area;
    }
    template <typename T>
    std::shared_ptr<T> Item(int left, int top, int width, int height)
    {
        auto item = claPageItem::New<T>(&Project, std::make_shared<claDynamicVariables>());
        item->Bag().SetValue(QStringLiteral("Left"), left);
        item->Bag().SetValue(QStringLiteral("Top"), top);
        item->Bag().SetValue(QStringLiteral("Width"), width);
        item->Bag().SetValue(QStringLiteral("Height"), height);
        return item;
    }
    PageItemPtr Box(int left, int top, int width, int height) { return Item<BoxItem>(left, top, width, height); }
    // The entry title is the text up to its first \r with " & more" behind it: "First\rnews"
    // becomes "First & more". Text without a \r is used whole. The title is also set when feed is
    // false.
    PageItemPtr Text(int left, int top, const QString& text, bool feed)
    {
        auto item = Item<FeedTextItem>(left, top, 300, 40);
        item->Bag().SetValue(QStringLiteral("Text"), text);
        item->Bag().SetValue(QStringLiteral("AddToRssFeed"), feed);
        item->Bag().SetValue(QStringLiteral("FeedEntryTitle"), text.section(QLatin1Char('\r'), 0, 0) + QStringLiteral(" & more"));
        return item;
    }
};
