#include "FormTestSupport.h"
#include "MenuTestSupport.h"

#include "build/BuildErrorRecorder.h"
#include "build/claCreateWebsite.h"
#include "build/claWebsiteExport.h"
#include "items/shape/claItemShape.h"
#include "pages/claPageArea.h"
#include "support/XhtmlValidation.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <cctype>

namespace {

struct IdCase
{
    const char* Name;
    // The page's items in stacking order: "i" an item with Id, "d" a dropdown menu, "s" a menu
    // without dropdowns, "f" a form with the field "email"; in upper case on the page area's
    // template area, whose items the page writes first.
    const char* Items;
    const char* Id;
    // The one build error, with "%1" for Id; none when empty.
    const char* Error;
};

const char* const MenuClash = "The id \"%1\" of an item on the page \"tulips.htm\" is also the id of an entry of a "
                              "fly-out or pull-down menu on that page, which names its entries m1, m2, m2_1 and so on. "
                              "Please change the item's id.";
const char* const FieldClash = "The id \"%1\" of an item on the page \"tulips.htm\" is also the id of a form field on "
                               "that page, which is made from the field's name. Please change the item's id or the "
                               "field's name.";

// The items stand on the page Tulips in the folder Garden, so the page's name and its file differ;
// a dropdown menu there has the entries Home, About, Garden (Roses (Red), Tulips), Contact.
class ElementIdSite : public testing::TestWithParam<IdCase>
{
protected:
    void SetUp() override
    {
        LoadEnglish();
        mPages.AddGardenSite()->Area.Append(mArea);
        mArea->Bag().SetValue(QStringLiteral("Width"), 900);
        mArea->Bag().SetValue(QStringLiteral("Height"), 900);
    }
    void Place(char letter)
    {
        const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        PageItemPtr item;
        if (kind == 'd' || kind == 's')
            item = NewMenu(mProject, kind == 'd' ? claItemMenu::TypeDropdownBelow : claItemMenu::TypeSimple, 860, 40);
        else if (kind == 'f')
            item = NewForm();
        else
            item = claPageItem::New<claItemShape>(&mProject, std::make_shared<claDynamicVariables>());
        if (kind == 'i')
            item->Bag().SetValue(claPageItem::HtmlIdKey, QString::fromUtf8(GetParam().Id));
        item->Bag().SetValue(QStringLiteral("Width"), 860);
        item->Bag().SetValue(QStringLiteral("Height"), 200);
        item->Bag().SetValue(QStringLiteral("Top"), 200 * mPlaced++);
        (std::isupper(static_cast<unsigned char>(letter)) ? TemplateArea() : *mArea).Item.Append(item);
    }
    // The page area's template area, made for the first item placed there.
    claPageArea& TemplateArea()
    {
        if (!mTemplate) {
            mTemplate = std::make_shared<claPageArea>(&mProject, std::make_shared<claDynamicVariables>(), 90, QString());
            mTemplate->Bag().SetValue(QStringLiteral("Width"), 900);
            mTemplate->Bag().SetValue(QStringLiteral("Height"), 900);
            mProject.TemplateArea.Append(mTemplate);
            mArea->Bag().SetValue(QStringLiteral("TemplateArea"), mTemplate->Id());
        }
        return *mTemplate;
    }
    PageItemPtr NewForm()
    {
        auto form = claPageItem::New<claItemForm>(&mProject, std::make_shared<claDynamicVariables>());
        form->Bag().SetValue(claItemForm::FormTypeKey, claItemForm::SentToAddress);
        form->Element.Clear();
        form->AppendElement(TextElement(QStringLiteral("email"), QStringLiteral("E-mail"), true));
        return form;
    }
    QString PageFile() const { return mFolder.filePath(QStringLiteral("site/garden/tulips.htm")); }
    QString Page() const { return QString::fromUtf8(ReadBytes(PageFile())); }

    PreferencesGuard mPreferences;
    QTemporaryDir mFolder;
    claProject mProject;
    MenuPages mPages{mProject};
    PageAreaPtr mArea = std::make_shared<claPageArea>(&mProject, std::make_shared<claDynamicVariables>(), 20, QString());
    PageAreaPtr mTemplate;
    int mPlaced = 0;
};

}

// An id that a menu entry or form field also has is refused whichever lies first; any other
// valid id, of the menus' form or not, is written as it is. Whatever the build reports, the page
// it writes holds every id once.
TEST_P(ElementIdSite, AnItemsIdIsRefusedOnlyWhereTheMenuOrFormOfItsPageHasIt)
{
    for (const char* kind = GetParam().Items; *kind; ++kind)
        Place(*kind);
    BuildErrorRecorder errors;
    const bool built = claWebsiteExport::Export(mProject, mFolder.filePath(QStringLiteral("site")), false,
                                                QStringLiteral("Site")) != nullptr;
    const QString id = QString::fromUtf8(GetParam().Id);
    const QString error = QString::fromUtf8(GetParam().Error);
    EXPECT_EQ(built, error.isEmpty());
    EXPECT_EQ(errors.Shown, error.isEmpty() ? QString() : QStringLiteral("1. ") + error.arg(id) + u'\n');
    QStringList ids = Ids(Page());
    EXPECT_EQ(ids.count(id), 1) << Page().toStdString();
    EXPECT_EQ(ids.removeDuplicates(), 0) << Page().toStdString();
    if (CanValidateXhtml())
        EXPECT_EQ(XhtmlProblems(PageFile()), std::string());
}

INSTANTIATE_TEST_SUITE_P(
    Ids, ElementIdSite,
    testing::Values(IdCase{"AMenuIdOnAPageWithoutMenu", "i", "m2", ""},
                    IdCase{"AMenuIdBesideAMenuWithoutDropdowns", "si", "m2_1", ""},
                    IdCase{"AMenuIdThatTheDropdownDoesNotMake", "di", "m9", ""},
                    IdCase{"AMenuIdAfterTheDropdownThatMakesIt", "di", "m3_1", MenuClash},
                    IdCase{"AMenuIdBeforeTheDropdownThatMakesIt", "id", "m3_1", MenuClash},
                    IdCase{"AnIdOfTheSecondDropdownBeforeBoth", "idd", "m2x3_1", MenuClash},
                    IdCase{"AMenuIdBesideADropdownOfTheTemplateArea", "Di", "m3_1", MenuClash},
                    IdCase{"AMenuIdOfTheTemplateAreaBesideTheDropdown", "dI", "m3_1", MenuClash},
                    IdCase{"AnIdOfThePagesDropdownAfterTheTemplatesOne", "dDi", "m2x3_1", MenuClash},
                    IdCase{"AMenuIdBesideTwoDropdownsThatDoNotMakeIt", "Ddi", "m3x3_1", ""},
                    IdCase{"AFieldIdAfterTheForm", "fi", "email", FieldClash},
                    IdCase{"AFieldIdBeforeTheForm", "if", "email", FieldClash},
                    IdCase{"TwoItemsWithOneId", "ii", "logo",
                           "The id \"%1\" was left out once on the page \"tulips.htm\": another item of the page has "
                           "it already, and an id names one element only. Please give each item its own id."}),
    [](const testing::TestParamInfo<IdCase>& info) { return std::string(info.param.Name); });
