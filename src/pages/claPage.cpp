#include "pages/claPage.h"

#include "model/claBackground.h"
#include "model/claCode.h"
#include "model/claProject.h"
#include "pages/claPageAlias.h"
#include "parts/claMetaTags.h"
#include "platform/BinaryStream.h"
#include "platform/LoadError.h"
#include "platform/NilObjectException.h"
#include "platform/NumberUtils.h"
#include "services/Multilingual.h"

#include <algorithm>

namespace {

// The smallest area record: an empty bag and two zero counts.
constexpr int64_t SmallestAreaRecord = 12;

QString Text(const char* key)
{
    return Multilingual::GetString(QLatin1String(key));
}

}

claPage::claPage(claProject* project, DynPtr bag, int32_t id, int32_t parent, const QString& name)
    : Dyn(std::move(bag)), Base(project)
{
    claDynamicVariables& dyn = Bag();
    dyn.SetValue(IdKey, id);
    dyn.SetValue(NameKey, name);
    dyn.SetDefault(TitleKey, Text("PageDefaultTitle"));
    dyn.SetDefault(claPage::AliasKey, QString());
    // Stored as the text "True" until the inspector writes a Boolean; readers take it as true.
    dyn.SetDefault(QStringLiteral("HasMenuTitle"), QStringLiteral("True"));
    dyn.SetDefault(QStringLiteral("MenuTitle"), Text("PageDefaultMenuTitle"));
    dyn.SetDefault(claPage::HasSubPagesKey, false);
    dyn.SetDefault(QStringLiteral("TemplatePage"), 0);
    dyn.SetDefault(WidthKey, 600);
    dyn.SetDefault(AlignmentKey, 1);
    dyn.SetValue(claPage::ParentKey, parent);
    for (const QString& key : {MarginLeftKey, MarginRightKey, MarginTopKey, MarginBottomKey})
        dyn.SetDefault(key, 15);
    dyn.SetDefault(claPage::HasNewsFeedKey, false);
    dyn.SetDefault(claPage::FeedDescriptionKey, Text("PageDefaultFeedDescription"));
    HtmlHeader = std::make_unique<claCode>(Dyn, QStringLiteral("HtmlHeader"), project, Text("PagePropertyAddHeaderCode"));
    HtmlBody = std::make_unique<claCode>(Dyn, QStringLiteral("HtmlBody"), project, Text("PagePropertyAddCode"));
    HtmlCss = std::make_unique<claCode>(Dyn, QStringLiteral("HtmlCss"), project, Text("PagePropertyAddStylesheets"));
    Background = std::make_unique<claBackground>(Dyn, QString(), project, true, QColor(0xe2, 0xe2, 0xe2), false);
    MetaTags = std::make_unique<claMetaTags>(Dyn, QString(), project);
}

claPage::~claPage() = default;

claDynamicVariables& claPage::Bag() const
{
    return Checked(Dyn);
}

int32_t claPage::Id() const
{
    return Bag().IntegerValue(IdKey);
}

void claPage::SetBase(claProject* project)
{
    Base = project;
    for (const PageAreaPtr& area : Area)
        area->SetBase(project);
    Background->CallSetBase(project);
    HtmlBody->CallSetBase(project);
    HtmlCss->CallSetBase(project);
    HtmlHeader->CallSetBase(project);
    MetaTags->CallSetBase(project);
}

claPageArea* claPage::SelectedPageArea() const
{
    if (SelectedArea < 1 || SelectedArea > Area.Count())
        return nullptr;
    return Area(SelectedArea).get();
}

void claPage::ChangeSelection(int32_t index)
{
    SelectedArea = index;
}

void claPage::StartEdit()
{
    claPageArea* area = SelectedPageArea();
    if (!area)
        return;
    EditSeletedArea = true;
    area->Edit = true;
}

void claPage::StopEdit()
{
    claPageArea* area = SelectedPageArea();
    if (!area)
        return;
    EditSeletedArea = false;
    area->Edit = false;
    ChangeSelection(SelectedArea);
}

void claPage::RefreshAlias()
{
    const QString alias = Bag().StringValue(claPage::AliasKey);
    if (alias.isEmpty())
        return;
    const QString projectFile = Checked(Base).FilePath;
    const QString file = claPageAlias::Resolve(alias, projectFile);
    if (!file.isEmpty())
        Bag().SetValue(claPage::AliasKey, claPageAlias::Make(file, projectFile));
}

void claPage::Save(BinaryStream& stream)
{
    RefreshAlias();
    Bag().Save(stream);
    stream.WriteInt32(Area.Count());
    for (const PageAreaPtr& area : Area)
        area->Save(stream);
}

void claPage::Load(BinaryStream& stream)
{
    Bag().Load(stream);
    const int32_t count = stream.ReadInt32();
    if (count > stream.BytesLeft() / SmallestAreaRecord)
        throw LoadError(QStringLiteral("A page claims %1 page areas but the data is too short.").arg(count));
    for (int32_t i = 0; i < count; ++i) {
        auto area = std::make_shared<claPageArea>(Base, std::make_shared<claDynamicVariables>(), 0, QString());
        area->Load(stream);
        Area.Append(area);
    }
}

void claPage::UseMedia(Dictionary& used)
{
    HtmlHeader->CallUseMedia(used);
    HtmlBody->CallUseMedia(used);
    HtmlCss->CallUseMedia(used);
    Background->CallUseMedia(used);
    for (const PageAreaPtr& area : Area)
        area->UseMedia(used);
}

PagePtr claPage::Duplicate(claProject* project, int32_t parent, claMedia* source, claMedia* target, int32_t id,
                           const QString& name)
{
    auto copy = std::make_shared<claPage>(project, Bag().Duplicate(), id, parent, name);
    Background->Duplicate(copy->Bag(), source, target);
    for (const PageAreaPtr& area : Area)
        copy->Area.Append(area->Duplicate(project, source, target, area->Id(), QString()));
    return copy;
}

claPage& claPage::GeometryPage()
{
    const int32_t templateId = Bag().IntegerValue(QStringLiteral("TemplatePage"));
    if (templateId == 0 || !Base)
        return *this;
    const PagePtr templatePage = Base->GetTemplatePage(templateId);
    return templatePage ? *templatePage : *this;
}

void claPage::CalculateAreaLine(int32_t start, int32_t width, int32_t& x, int32_t& height, int32_t alignment,
                                double zoom)
{
    x = 0;
    height = 0;
    int32_t lineWidth = 0;
    const double pageWidth = width / zoom;
    for (int32_t i = std::max(start, 1); i <= Area.Count(); ++i) {
        claPageArea& area = *Area(i);
        const int32_t areaWidth = area.GetTemplateArea().Bag().IntegerValue(claPageArea::WidthKey);
        if (pageWidth < double(lineWidth) + areaWidth) {
            if (lineWidth == 0)
                lineWidth = areaWidth;
            if (height == 0)
                height = area.GetAreaHeight();
            break;
        }
        lineWidth += areaWidth;
        height = std::max(height, area.GetAreaHeight());
    }
    if (alignment == 1)
        x = DoubleToInt32((pageWidth - lineWidth) / 2);
    else if (alignment == 2)
        x = DoubleToInt32(pageWidth - lineWidth);
}

QList<claPage::AreaPlacement> claPage::LayoutAreas(int32_t x, int32_t y, int32_t width, int32_t alignment, double zoom)
{
    QList<AreaPlacement> placements;
    int32_t indent = 0;
    int32_t lineHeight = 0;
    CalculateAreaLine(1, width, indent, lineHeight, alignment, zoom);
    int32_t cx = x + DoubleToInt32(indent * zoom);
    int32_t cy = y;
    for (int32_t i = 1; i <= Area.Count(); ++i) {
        const int32_t w = DoubleToInt32(Area(i)->GetTemplateArea().Bag().IntegerValue(claPageArea::WidthKey) * zoom);
        // The first area never begins a second line, however wide it is.
        if (i > 1 && x + width < cx + w) {
            cy = DoubleToInt32(cy + lineHeight * zoom);
            CalculateAreaLine(i, width, indent, lineHeight, alignment, zoom);
            cx = x + DoubleToInt32(indent * zoom);
        }
        placements.append({cx, cy, w, DoubleToInt32(lineHeight * zoom)});
        cx += w;
    }
    return placements;
}

int32_t claPage::GetPageHeight()
{
    const int32_t pageWidth = GeometryPage().Bag().IntegerValue(WidthKey);
    int32_t lineWidth = 0;
    int32_t lineHeight = 0;
    int32_t finished = 0;
    for (const PageAreaPtr& area : Area) {
        const int32_t areaWidth = area->GetTemplateArea().Bag().IntegerValue(claPageArea::WidthKey);
        if (pageWidth >= lineWidth + areaWidth) {
            lineWidth += areaWidth;
            lineHeight = std::max(lineHeight, area->GetAreaHeight());
        } else {
            finished += lineHeight;
            lineWidth = areaWidth;
            lineHeight = std::max(0, area->GetAreaHeight());
        }
    }
    return finished + lineHeight;
}

int32_t claPage::GetPageAreaOfPosition(int32_t x, int32_t y) const
{
    for (int32_t i = 1; i <= Area.Count(); ++i) {
        const claPageArea& area = *Area(i);
        if (area.DrawX < x && x < area.DrawX + area.DrawWidth && area.DrawY < y && y < area.DrawY + area.DrawHeight)
            return i;
    }
    return 0;
}
