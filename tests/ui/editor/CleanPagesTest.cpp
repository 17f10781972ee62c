/*
 * Checks that one click in the preferences deletes, in each open document, the pages whose chain
 * of parents does not lead back to the start page. The tests append pages straight to the
 * projects, run the button's action, then read the messages caught by the fixture and the page
 * counts.
 */
#include "DocumentWindowFixture.h"

#include "pages/claPage.h"
#include "services/ui/winPreferences.h"

#include <QPushButton>

namespace {

class CleanPagesTest : public DocumentWindowFixture
{
protected:
    static void AddPage(winDocument& window, int id, int parent)
    {
        claProject& project = window.Project();
        project.Page.Append(std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), id, parent,
                                                      QStringLiteral("p%1").arg(id)));
    }
};

TEST_F(CleanPagesTest, TheCleanButtonRemovesUnconnectedPagesFromEveryWindow)
{
    winDocument& branch = Shell->NewFile();
    AddPage(branch, 2, 1);
    // No page has id 40, so 5 hangs loose and 6 goes with it: 2 deleted, leaving the start page
    // and page 2.
    AddPage(branch, 5, 40);
    AddPage(branch, 6, 5);
    winDocument& cycle = Shell->NewFile();
    // Each page has an existing parent here, yet neither 2 nor 3 leads to page 1.
    AddPage(cycle, 2, 3);
    AddPage(cycle, 3, 2);
    winDocument& sound = Shell->NewFile();
    AddPage(sound, 2, 1);

    winPreferences* dialog = winPreferences::Instance();
    dialog->Layout().Control<QPushButton>(QStringLiteral("PushButton1"))->click();

    EXPECT_EQ(Messages, (QStringList{"2 Not connected pages found and deleted.", "2 Not connected pages found and deleted.",
                                     "0 Not connected pages found and deleted."}));
    EXPECT_EQ(branch.Project().Page.Count(), 2);
    EXPECT_EQ(cycle.Project().Page.Count(), 1);
    EXPECT_EQ(sound.Project().Page.Count(), 2);
    EXPECT_TRUE(Base(branch).SaveChanged);
    EXPECT_TRUE(branch.isWindowModified());
    EXPECT_FALSE(Base(sound).SaveChanged);
    EXPECT_TRUE(Base(sound).IsBlank());
    dialog->close();
}

TEST_F(CleanPagesTest, WithoutAWindowNothingIsShown)
{
    winPreferences::Instance()->PushButton1_Action();
    EXPECT_TRUE(Messages.isEmpty());
    winPreferences::Instance()->close();
}

} // namespace
