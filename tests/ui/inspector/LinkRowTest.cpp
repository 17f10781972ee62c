/*
 * Tests the inspector row that combines a check box with a button opening the link dialog. A click
 * at x 150 presses the button and one at x 10 toggles the check box; the results are read from the
 * bag, from the row's two counted hooks and from the project's rebuild counter. The dialog runs
 * inside CallAction, so whatever operates it has to be queued beforehand.
 */
#include "services/App.h"
#include "inspector/claPropertyEditButtonLink.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "parts/claLink.h"
#include "parts/ui/winLink.h"
#include "services/Multilingual.h"
#include "support/Languages.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QChar Tab(9);

// Only counts the rebuild requests, so no editor is needed behind the project.
class CountingProject : public claProject
{
public:
    int Rebuilds = 0;
    void UpdateSelection() override { ++Rebuilds; }
};

class CountingLinkRow : public claPropertyEditButtonLink
{
public:
    using claPropertyEditButtonLink::claPropertyEditButtonLink;
    int Actions = 0;
    int CheckBoxActions = 0;

protected:
    void Event_LinkAction() override { ++Actions; }
    void Event_LinkCheckBoxAction() override { ++CheckBoxActions; }
};

class LinkRow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        project.Page.Append(std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), 1, 0,
                                                      QStringLiteral("index")));
        bag->SetValue(QStringLiteral("Link"), QStringLiteral("3") + Tab + "0" + Tab + "old");
        bag->SetValue(QStringLiteral("UsePictureAsLink"), true);
    }

    // The timer fires in the dialog's own event loop, because CallAction does not return until the
    // dialog is closed. The result is true after OK and false after Cancel.
    bool PressButton(const std::function<void(winLink*)>& act)
    {
        QTimer::singleShot(0, [act] { act(winLink::Instance()); });
        return row.CallAction(150, 5, 200, 0);
    }

    QString Stored() const { return bag->StringValue(QStringLiteral("Link")); }

    // Declared before the row, whose claLink keeps the only way from the row to this project.
    CountingProject project;
    DynPtr bag = std::make_shared<claDynamicVariables>();
    CountingLinkRow row{bag, QStringLiteral("Link"), std::make_shared<claLink>(&project), QString(), nullptr,
                        QStringLiteral("UsePictureAsLink")};
};

}

TEST_F(LinkRow, ConfirmingStoresTheNewRecord)
{
    EXPECT_TRUE(PressButton([](winLink* d) {
        d->txtCustom()->setText(QStringLiteral("new"));
        d->pusOK()->click();
    }));
    EXPECT_EQ(Stored(), QStringLiteral("3") + Tab + "0" + Tab + "new");
    EXPECT_EQ(row.Actions, 1);
}

TEST_F(LinkRow, CancellingWritesTheOldRecordBack)
{
    EXPECT_FALSE(PressButton([](winLink* d) {
        // Gives Cancel a change to undo.
        d->radEmail()->setChecked(true);
        d->pusCancel()->click();
    }));
    EXPECT_EQ(Stored(), QStringLiteral("3") + Tab + "0" + Tab + "old");
    // The hook runs after a cancelled dialog too.
    EXPECT_EQ(row.Actions, 1);
}

TEST_F(LinkRow, ButtonDoesNothingWhileTheLinkIsOff)
{
    bag->SetValue(QStringLiteral("UsePictureAsLink"), false);
    // Called directly: no dialog opens, so a queued action would be left waiting for some later
    // event loop.
    EXPECT_FALSE(row.CallAction(150, 5, 200, 0));
    EXPECT_EQ(row.Actions, 0);
}

TEST_F(LinkRow, ToggleRebuildsThroughTheLinkProjectAndStands)
{
    EXPECT_TRUE(row.CallAction(10, 5, 200, 0));
    EXPECT_FALSE(bag->BooleanValue(QStringLiteral("UsePictureAsLink")));
    EXPECT_EQ(project.Rebuilds, 1);
    EXPECT_EQ(row.CheckBoxActions, 1);
}
