/*
 * Sets up a navigation menu's settings and its inspector sections. The settings lie in the item's
 * bag, and two claMenuEntry parts on the same bag hold the look of the main and the sub-menu
 * entries. Event_Construct must run before the other events here, as they use both parts without a
 * check. Copying, a change of project and the search for used media are passed on to both parts,
 * whatever the menu type.
 */
#include "items/menu/claItemMenu.h"

#include "inspector/claProperties.h"
#include "inspector/claPropertyEditCheckbox.h"
#include "inspector/claPropertyEditPopup.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditText.h"
#include "items/menu/claMenuEntry.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

#include <QColor>

namespace {

QString Text(const char* key)
{
    return Multilingual::GetString(QLatin1String(key));
}

// The menu types in the order the inspector offers them; the row tag is the type.
const char* const MenuTypeCaptions[] = {"MenuPropertyMenuTypeSimple", "MenuPropertyMenuTypeMenuWithSubmenu",
                                        "MenuPropertyMenuTypeDropdownmenuRight",
                                        "MenuPropertyMenuTypeDropdownmenuBottom"};

}

claItemMenu::claItemMenu() = default;

claItemMenu::~claItemMenu() = default;

void claItemMenu::Event_Construct()
{
    Type = QStringLiteral("Menu");
    claDynamicVariables& bag = Bag();
    bag.SetDefault(BaseFolderKey, 1);
    bag.SetDefault(MenuTypeKey, TypeInlineSubmenu);
    bag.SetDefault(MarginHorizontalKey, 0);
    bag.SetDefault(MarginVerticalKey, 0);
    bag.SetDefault(ShowBaseFolderEntryKey, true);
    bag.SetDefault(HighlightParentEntryKey, true);
    // Sub-menus are lighter than the main level: written before the part, these win.
    bag.SetDefault(QStringLiteral("SubMenuBackgroundColor"), QColor(0xD9D9D9));
    bag.SetDefault(QStringLiteral("SubMenuHoverBackgroundColor"), QColor(0xA8A8A8));
    bag.SetDefault(QStringLiteral("SubMenuActiveBackgroundColor"), QColor(0x7890ED));
    bag.SetDefault(QStringLiteral("SubMenuVisitedBackgroundColor"), QColor(0x9E6EFA));
    // Both parts take Dyn, so their values lie beside the item's own. The second argument keeps
    // the two sets of keys apart, as in SubMenuBackgroundColor above.
    MainMenu = std::make_unique<claMenuEntry>(Dyn, QStringLiteral("MainMenu"), Base);
    SubMenu = std::make_unique<claMenuEntry>(Dyn, QStringLiteral("SubMenu"), Base);
}

PageItemPtr claItemMenu::Event_Duplicate(claProject* project, claMedia* source, claMedia* target)
{
    // The copy needs its own bag first, since each part's Duplicate is handed that bag along with
    // both media stores.
    auto copy = New<claItemMenu>(project, Bag().Duplicate());
    MainMenu->Duplicate(copy->Bag(), source, target);
    SubMenu->Duplicate(copy->Bag(), source, target);
    return copy;
}

void claItemMenu::Event_SetBase(claProject* project)
{
    // The parts were given Base when they were made, so a change of project has to reach them too.
    MainMenu->CallSetBase(project);
    SubMenu->CallSetBase(project);
}

void claItemMenu::Event_UseMedia(Dictionary& used)
{
    // The sub-menu counts even for TypeSimple, which hides its section but leaves its values in
    // the bag.
    MainMenu->CallUseMedia(used);
    SubMenu->CallUseMedia(used);
}

void claItemMenu::Event_BuildPropertiesSelected(claProperties& inspector)
{
    BuildMenuSection(inspector);
    auto mainEntry = std::make_shared<claPropertyEditSection>(Text("MenuPropertyMainmenuEntry"));
    MainMenu->CallBuildProperties(*mainEntry);
    inspector.Section.Append(mainEntry);
    if (Value(MenuTypeKey) > TypeSimple) {
        auto subEntry = std::make_shared<claPropertyEditSection>(Text("MenuPropertySubmenuEntry"));
        SubMenu->CallBuildProperties(*subEntry);
        inspector.Section.Append(subEntry);
    }
}

void claItemMenu::BuildMenuSection(claProperties& inspector)
{
    auto section = std::make_shared<claPropertyEditSection>(Text("MenuPropertyMenu"));
    auto folder = std::make_shared<claPropertyEditPopup>(Dyn, Text("MenuPropertyBaseFolder"), BaseFolderKey, nullptr,
                                                         QString());
    const claProject& project = Checked(Base);
    // Page counts from 1. Only pages with sub-pages become rows, each tagged with the page id that
    // BaseFolderKey is to hold; a project without such pages leaves the list empty.
    for (int32_t i = 1; i <= project.Page.Count(); ++i) {
        const claPage& page = *project.Page(i);
        if (page.Bag().BooleanValue(claPage::HasSubPagesKey))
            folder->AddRow(page.Id(), project.GetListPageName(page.Id()));
    }
    section->Properties.Append(folder);
    section->Properties.Append(std::make_shared<claPropertyEditCheckbox>(
        Dyn, Text("MenuPropertyShowBaseFolderAsEntry"), ShowBaseFolderEntryKey, nullptr));
    section->Properties.Append(std::make_shared<claPropertyEditCheckbox>(
        Dyn, Text("MenuPropertyHighlightParentEntry"), HighlightParentEntryKey, nullptr));
    // Built with the project: the sub-menu section comes and goes with the type.
    auto type = std::make_shared<claPropertyEditPopup>(Dyn, Text("MenuPropertyMenuType"), MenuTypeKey, Base, QString());
    // The loop value is both the stored type and the index into MenuTypeCaptions, so the Type
    // constants must run from 0 without a gap in the array's order: 2 is TypeDropdownRight and
    // takes the third caption.
    for (int32_t value = TypeSimple; value <= TypeDropdownBelow; ++value)
        type->AddRow(value, Text(MenuTypeCaptions[value]));
    section->Properties.Append(type);
    for (const auto& [caption, key] : {std::pair{"MenuPropertyMarginHorizontal", &MarginHorizontalKey},
                                       std::pair{"MenuPropertyMarginVertical", &MarginVerticalKey}})
        section->Properties.Append(std::make_shared<claPropertyEditText>(
            Dyn, Text(caption), *key, claPropertyEditText::TypeInteger, nullptr, QString()));
    inspector.Section.Append(section);
}
