/*
 * Checks popup rows whose choices are fixed or gathered from the project. The alignment row offers
 * three fixed values, while the template row builds its list from the template areas that
 * FakeProject serves and leaves out those that would make an area contain itself. The tests
 * compare the offered texts and then look at what the row has stored in the edited variables. The
 * areas must be set in the project before the row is built, because the constructor already reads
 * them.
 */
#include "InspectorDoubles.h"
#include "services/App.h"
#include "inspector/claPropertyEditAreaTemplate.h"
#include "inspector/claPropertyEditPopupAlignment.h"
#include "services/Multilingual.h"
#include "support/Languages.h"

#include <gtest/gtest.h>

namespace {

class PopupKinds : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        LoadLanguage();
    }

    // templateArea is the Id of the area this one takes, or 0 for none, so the bags form chains:
    // an area with 10 there takes the area whose Id is 10.
    static DynPtr Area(int32_t id, const QString& name, int32_t templateArea)
    {
        auto bag = std::make_shared<claDynamicVariables>();
        bag->SetValue(QStringLiteral("Id"), id);
        bag->SetValue(QStringLiteral("Name"), name);
        bag->SetValue(QStringLiteral("TemplateArea"), templateArea);
        return bag;
    }

    // Separators are included and show up as a dash in the expected lists.
    static QStringList Texts(const claPropertyEditPopup& row)
    {
        QStringList texts;
        for (const auto& choice : row.Choices())
            texts << choice.Text;
        return texts;
    }

    FakeProject project;
};

}

TEST_F(PopupKinds, AlignmentStoresZeroOneTwo)
{
    auto bag = std::make_shared<claDynamicVariables>();
    bag->SetValue(QStringLiteral("Alignment"), int32_t(1));
    claPropertyEditPopupAlignment row(bag, QStringLiteral("Alignment"), QStringLiteral("Alignment"), nullptr, QString());
    EXPECT_EQ(Texts(row), QStringList({QStringLiteral("Left"), QStringLiteral("Centre"), QStringLiteral("Right")}));
    EXPECT_EQ(row.CurrentChoice()->Text, QStringLiteral("Centre"));
    // Passes the tag of the third choice, not its position; the tag 2 is what gets stored.
    EXPECT_TRUE(row.Choose(row.Choices()[2].Tag));
    EXPECT_EQ(bag->Value(QStringLiteral("Alignment")), QVariant(int32_t(2)));
}

TEST_F(PopupKinds, PageAreaMayTakeAnyTemplateArea)
{
    // The edited area's id 3 is not among the template areas, so no chain can lead back to it and
    // both are offered. Its stored 11 makes B the current choice.
    project.Areas = {Area(10, QStringLiteral("A"), 0), Area(11, QStringLiteral("B"), 10)};
    auto edited = Area(3, QString(), 11);
    claPropertyEditAreaTemplate row(edited, QStringLiteral("T"), QStringLiteral("TemplateArea"), &project, QString());
    EXPECT_EQ(Texts(row), QStringList({QStringLiteral("None"), QStringLiteral("-"), QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(row.Choices()[1].IsSeperator);
    EXPECT_EQ(row.CurrentChoice()->Text, QStringLiteral("B"));
}

TEST_F(PopupKinds, TemplateAreaIsNotOfferedWhatLeadsBackToIt)
{
    // U takes T; V's chain ends at an id no template area has; W and X form a cycle of their own.
    auto t = Area(1, QStringLiteral("T"), 0);
    project.Areas = {t, Area(2, QStringLiteral("U"), 1), Area(3, QStringLiteral("V"), 99),
                     Area(4, QStringLiteral("W"), 5), Area(5, QStringLiteral("X"), 4)};
    // T is left out as the edited area itself and U because its chain runs 2, 1 back to T. V is
    // offered since its chain ends at 99 without meeting T. For W and X the walk 4, 5, 4 never
    // meets id 1, so it has to stop at the repeat instead of running on.
    claPropertyEditAreaTemplate row(t, QStringLiteral("T"), QStringLiteral("TemplateArea"), &project, QString());
    EXPECT_EQ(Texts(row), QStringList({QStringLiteral("None"), QStringLiteral("-"), QStringLiteral("V"),
                                       QStringLiteral("W"), QStringLiteral("X")}));
}

TEST_F(PopupKinds, UnknownTemplateIdBecomesZero)
{
    auto edited = Area(3, QString(), 5);
    // The project has no template areas, so 5 leads nowhere. Building the row is enough to store
    // 0; otherwise the popup would show None while the area still held 5.
    claPropertyEditAreaTemplate row(edited, QStringLiteral("T"), QStringLiteral("TemplateArea"), &project, QString());
    EXPECT_EQ(edited->Value(QStringLiteral("TemplateArea")), QVariant(int32_t(0)));
    EXPECT_EQ(Texts(row), QStringList({QStringLiteral("None"), QStringLiteral("-")}));
    EXPECT_EQ(row.CurrentChoice()->Text, QStringLiteral("None"));
}
