#pragma once

#include "model/claDynamicVariables.h"
#include "pages/claEditorPart.h"
#include "pages/claPageArea.h"
#include "platform/OneBasedList.h"

#include <QList>
#include <memory>

class BinaryStream;
class Dictionary;
class claBackground;
class claCode;
class claMedia;
class claMetaTags;
class claProject;

// One page of the website or one template page. Its areas stand in area lines: side by side
// while their widths fit the page width, line under line, each line as high as its tallest area.
class claPage : public claEditorPart
{
public:
    // Keys of the page's bag that the build, the links and the project read too.
    static inline const QString ParentKey = QStringLiteral("Parent");
    static inline const QString AliasKey = QStringLiteral("Alias");
    static inline const QString HasSubPagesKey = QStringLiteral("HasSubPages");
    static inline const QString HasNewsFeedKey = QStringLiteral("HasNewsFeed");
    static inline const QString FeedDescriptionKey = QStringLiteral("FeedDescription");
    static inline const QString TitleKey = QStringLiteral("Title");
    static inline const QString AlignmentKey = QStringLiteral("Alignment");

    // Where one area is placed by the layout walk, in the caller's units.
    struct AreaPlacement
    {
        int32_t X = 0;
        int32_t Y = 0;
        int32_t Width = 0;
        int32_t Height = 0;
        bool operator==(const AreaPlacement&) const = default;
    };

    claPage(claProject* project, DynPtr bag, int32_t id, int32_t parent, const QString& name);
    ~claPage() override;

    void SetBase(claProject* project);
    void ChangeSelection(int32_t index);
    void StartEdit();
    void StopEdit();
    // Writes the page record; an alias reference that still resolves is refreshed first.
    void Save(BinaryStream& stream);
    // Reads a page record into a freshly constructed page; damage throws LoadError.
    void Load(BinaryStream& stream);
    void UseMedia(Dictionary& used);
    std::shared_ptr<claPage> Duplicate(claProject* project, int32_t parent, claMedia* source, claMedia* target,
                                       int32_t id, const QString& name);

    // The page whose geometry and background this page uses: its template page, or itself.
    claPage& GeometryPage();
    // One area line from area start: its indent x and height, in page units. width is the page
    // width as the caller measures it (page Width times zoom).
    void CalculateAreaLine(int32_t start, int32_t width, int32_t& x, int32_t& height, int32_t alignment,
                           double zoom);
    // The area-line walk shared by the editor (canvas pixels) and the build (page units, zoom 1):
    // each area's outer rectangle, from the page's content corner (x, y) and width.
    QList<AreaPlacement> LayoutAreas(int32_t x, int32_t y, int32_t width, int32_t alignment, double zoom);
    // The total height of the area lines in page units.
    int32_t GetPageHeight();
    // The 1-based index of the area whose last drawn rectangle holds the point strictly inside; 0 for none.
    int32_t GetPageAreaOfPosition(int32_t x, int32_t y) const;

    claDynamicVariables& Bag() const;
    int32_t Id() const;

    DynPtr Dyn;
    claProject* Base = nullptr;
    OneBasedList<PageAreaPtr> Area;
    std::unique_ptr<claBackground> Background;
    int32_t SelectedArea = 0;
    bool EditSeletedArea = false;
    int32_t DrawContentHeight = 0;
    int32_t DrawContentWidth = 0;
    int32_t DrawContentX = 0;
    int32_t DrawContentY = 0;
    std::unique_ptr<claCode> HtmlHeader;
    std::unique_ptr<claCode> HtmlBody;
    std::unique_ptr<claCode> HtmlCss;
    std::unique_ptr<claMetaTags> MetaTags;

private:
    void RefreshAlias();
    claPageArea* SelectedPageArea() const;
};

using PagePtr = std::shared_ptr<claPage>;
