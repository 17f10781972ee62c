/*
 * Fills the tool palette and the property inspector for a page area, depending on what is selected
 * in it. An item in edit mode takes over both. Otherwise the palette lists the registered item
 * kinds, while the inspector shows the rows of a single selected item, a message for several, or
 * the area's own settings when nothing is selected. The area's rows are appended in display order
 * to one section, and the template row has to be built first because it can change the value that
 * decides which rows follow.
 */
#include "pages/claPageArea.h"

#include "inspector/claProperties.h"
#include "inspector/claPropertiesOpen.h"
#include "inspector/claPropertyEditAreaTemplate.h"
#include "inspector/claPropertyEditButtonContentPageArea.h"
#include "inspector/claPropertyEditButtonContentPageItem.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditText.h"
#include "inspector/claPropertyEditTextHeightReduce.h"
#include "inspector/claPropertyEditTextWidthReduce.h"
#include "inspector/claPropertyMessage.h"
#include "model/claBackground.h"
#include "model/claBorder.h"
#include "model/claCode.h"
#include "model/claProject.h"
#include "pages/EditorHost.h"
#include "pages/claItemKinds.h"
#include "pages/claPage.h"
#include "pages/claTools.h"
#include "services/Multilingual.h"

namespace {

// The placeholder is handed on for texts that carry a value, such as the number of selected items.
QString Text(const char* key, const QString& placeholder = QString())
{
    return Multilingual::GetString(QLatin1String(key), placeholder);
}

// Size and margins, which a template area supplies when the area has one.
void AppendSizeRows(claPropertyEditSection& section, const DynPtr& dyn)
{
    // Both size rows are integer fields on the same bag and differ only in caption and key.
    const auto size = [&dyn](const char* caption, const QString& key) {
        return std::make_shared<claPropertyEditText>(dyn, Text(caption), key, claPropertyEditText::TypeInteger,
                                                     nullptr, QString());
    };
    section.AddSeperator();
    section.Properties.Append(size("AreaPropertyWidth", claPageArea::WidthKey));
    section.Properties.Append(size("AreaPropertyHeight", claPageArea::HeightKey));
    section.AddSeperator();
    // A margin grows the area rather than shrinking its content.
    section.Properties.Append(std::make_shared<claPropertyEditTextWidthReduce>(
        dyn, Text("AreaPropertyMarginLeft"), claPageArea::MarginLeftKey, true));
    section.Properties.Append(std::make_shared<claPropertyEditTextWidthReduce>(
        dyn, Text("AreaPropertyMarginRight"), claPageArea::MarginRightKey, true));
    section.Properties.Append(std::make_shared<claPropertyEditTextHeightReduce>(
        dyn, Text("AreaPropertyMarginTop"), claPageArea::MarginTopKey, true));
    section.Properties.Append(std::make_shared<claPropertyEditTextHeightReduce>(
        dyn, Text("AreaPropertyMarginBottom"), claPageArea::MarginBottomKey, true));
}

// The area's own settings, and the button into the area's content while the page shows it
// outside area edit mode.
void BuildOwnProperties(claPageArea& area, claProperties& inspector)
{
    // Created at the first build and then kept by the area, so later builds hand the inspector the
    // same object instead of a new one.
    if (!area.PropertiesOpen)
        area.PropertiesOpen = std::make_shared<claPropertiesOpen>(1);
    inspector.Open = area.PropertiesOpen;
    auto section = std::make_shared<claPropertyEditSection>(Text("AreaPropertyPageArea"));
    section->Properties.Append(std::make_shared<claPropertyEditAreaTemplate>(
        area.Dyn, Text("AreaPropertyAreaTemplate"), claPageArea::TemplateAreaKey, area.Base, QString()));
    // Read after the template row exists: it has reset an id that names no template area.
    if (area.Bag().IntegerValue(claPageArea::TemplateAreaKey) == 0) {
        // With a template id other than 0 the size, margin, background and border rows are all
        // left out; the two code rows below appear either way.
        AppendSizeRows(*section, area.Dyn);
        section->AddSeperator();
        area.Background->CallBuildProperties(*section);
        section->AddSeperator();
        area.Border->CallBuildProperties(*section);
    }
    section->AddSeperator();
    area.HtmlCode->CallBuildProperties(*section);
    area.HtmlCss->CallBuildProperties(*section);
    inspector.Section.Append(section);

    // Base and its editor may each be null, and then there is no shown page and no content
    // section.
    const std::shared_ptr<claPage> page = area.Base && area.Base->Editor ? area.Base->Editor->ShownPage() : nullptr;
    if (page && !area.Edit) {
        auto content = std::make_shared<claPropertyEditSection>(Text("AreaPropertyContent"));
        content->Properties.Append(std::make_shared<claPropertyEditButtonContentPageArea>(page.get()));
        inspector.Section.Append(content);
    }
}

} // namespace

void claPageArea::Event_BuildTools(claTools& palette)
{
    // Being selected is not enough: a selected item that is not being edited leaves the area's own
    // tools in the palette. The emptiness test comes first because Selected(1) needs a first item.
    if (!Selected.IsEmpty() && EditSelectedItem) {
        Selected(1)->CallBuildTools(palette);
        return;
    }
    // Kinds still to come have no tool registered and are left out.
    for (const QString& kind : claItemKinds::PaletteOrder())
        if (std::unique_ptr<claTool> tool = claItemKinds::NewTool(kind))
            palette.AddTool(std::move(tool));
}

void claPageArea::Event_BuildProperties(claProperties& inspector)
{
    const int32_t selected = Selected.Count();
    // Tested before the plain single selection, since both cases have a count of 1 and edit mode
    // has to win.
    if (selected == 1 && EditSelectedItem) {
        Selected(1)->CallBuildProperties(inspector);
        return;
    }
    if (selected == 1) {
        claPageItem& item = *Selected(1);
        // The button is set before the item builds its rows, so it is already there when
        // CallBuildPropertiesSelected runs. Each build makes a new one.
        if (item.CallIsEditable())
            item.EditStartButton = std::make_shared<claPropertyEditButtonContentPageItem>(this);
        item.CallBuildPropertiesSelected(inspector);
        return;
    }
    if (selected >= 2) {
        // A new object each time, so nothing is carried over from an earlier multiple selection or
        // shared with the area's own PropertiesOpen.
        inspector.Open = std::make_shared<claPropertiesOpen>(1);
        auto section = std::make_shared<claPropertyEditSection>(
            Text("AreaPropertyMultipleItemsSelected", QString::number(selected)));
        section->Properties.Append(std::make_shared<claPropertyMessage>(Text("AreaPropertyMultipleItemsSelectedMessage")));
        inspector.Section.Append(section);
        return;
    }
    // Reached only with an empty selection, as the cases above return for one item and for two or
    // more.
    BuildOwnProperties(*this, inspector);
}
