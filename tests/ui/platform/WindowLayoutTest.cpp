/*
 * Checks how WindowLayout turns a table of rows into child widgets of a window and finds them
 * again by name. A row gives name, kind, position, size, caption key, enabled state and fixed
 * text, and for a control on a tab also the panel's name and the page index. Build() creates the
 * widgets, so it comes before any lookup, while ApplyCaptions() can renew the captions later. The
 * expected captions come from the small translation table that the fixture loads.
 */
#include "platform/ui/WindowLayout.h"
#include "services/TestTranslations.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

class WindowLayoutTest : public testing::Test
{
protected:
    // The doubled backslash puts a backslash and an n into the table, not a line feed; the label
    // has to show them as one.
    void SetUp() override { LoadTranslations({"Hello: Hallo", "Two: one\\ntwo"}); }
    // Empties the table, so that its entries do not reach later tests.
    void TearDown() override { LoadTranslations({}); }
    QWidget window;
};

} // namespace

TEST_F(WindowLayoutTest, BuildsControlsAtTheirPlaceWithCaptionsAndEnabledState)
{
    // The key Missing has no entry and gives an empty caption, not the key itself. StaticText8 has
    // no key and shows its fixed text.
    WindowLayout layout(&window, {
        {"staMessage", ControlKind::StaticText, 20, 14, 359, 20, "Hello"},
        {"cheOff", ControlKind::CheckBox, 38, 57, 578, 20, "Missing", false},
        {"StaticText8", ControlKind::StaticText, 369, 157, 10, 20, "", true, "."},
        {"comSuffix", ControlKind::ComboBox, 384, 156, 234, 20},
        {"lstLanguage", ControlKind::ListBox, 20, 46, 359, 179},
    });
    layout.Build();

    auto* message = layout.Control<QLabel>("staMessage");
    EXPECT_EQ(message->geometry(), QRect(20, 14, 359, 20));
    EXPECT_EQ(message->text(), "Hallo");
    EXPECT_EQ(message->parentWidget(), &window);
    auto* off = layout.Control<QCheckBox>("cheOff");
    EXPECT_FALSE(off->isEnabled());
    EXPECT_EQ(off->text(), "");
    EXPECT_EQ(layout.Control<QLabel>("StaticText8")->text(), ".");
    EXPECT_TRUE(layout.Control<QComboBox>("comSuffix")->isEditable());
    EXPECT_NE(layout.Control<QTreeWidget>("lstLanguage"), nullptr);
}

TEST_F(WindowLayoutTest, CaptionsFollowTheTranslationTableAtEachApply)
{
    WindowLayout layout(&window, {{"pusGo", ControlKind::PushButton, 0, 0, 80, 20, "Hello"}});
    layout.Build();
    // Changed after Build(), so the button can get Hi only from ApplyCaptions().
    LoadTranslations({"Hello: Hi"});
    layout.ApplyCaptions();
    EXPECT_EQ(layout.Control<QPushButton>("pusGo")->text(), "Hi");
}

TEST_F(WindowLayoutTest, LineEndsOfTheTableShowAsLineFeeds)
{
    WindowLayout layout(&window, {{"staError", ControlKind::StaticText, 0, 0, 80, 40, "Two"}});
    layout.Build();
    EXPECT_EQ(layout.Control<QLabel>("staError")->text(), "one\ntwo");
}

TEST_F(WindowLayoutTest, UnknownNamesAndWrongKindsThrow)
{
    WindowLayout layout(&window, {{"staMessage", ControlKind::StaticText, 0, 0, 10, 10}});
    layout.Build();
    EXPECT_TRUE(layout.Has("staMessage"));
    EXPECT_FALSE(layout.Has("pusOK"));
    EXPECT_THROW(layout.Widget("pusOK"), NilObjectException);
    // The name exists here, but as a label: a wrong type throws the same exception as an unknown
    // name.
    EXPECT_THROW(layout.Control<QPushButton>("staMessage"), NilObjectException);

    // The repeated name is noticed in Build(); the constructor stands outside the check and has to
    // accept it.
    WindowLayout twice(&window, {{"a", ControlKind::Canvas, 0, 0, 1, 1}, {"a", ControlKind::Canvas, 0, 0, 1, 1}});
    EXPECT_THROW(twice.Build(), std::invalid_argument);
}

TEST_F(WindowLayoutTest, CustomRowsUseTheirFactory)
{
    // Of<QPushButton>() takes the place of a ControlKind; position and caption key work as in the
    // other rows.
    WindowLayout layout(&window, {
        {"pusOK", LayoutRow::Of<QPushButton>(), 554, 414, 80, 20, "Hello"},
    });
    layout.Build();
    auto* button = layout.Control<QPushButton>("pusOK");
    EXPECT_EQ(button->geometry(), QRect(554, 414, 80, 20));
    EXPECT_EQ(button->text(), "Hallo");
}

TEST_F(WindowLayoutTest, TabControlsShowWithTheirPageAndGoWithARemovedTab)
{
    // Keys and fixed texts are split at the bars, one entry per tab: "Hello||" gives a key to the
    // first tab only and "||Advanced" a fixed text to the third, hence Hallo, an empty caption and
    // Advanced.
    WindowLayout layout(&window, {
        {"tabSections", ControlKind::TabPanel, 20, 13, 614, 389, "Hello||", true, "||Advanced"},
        {"cheFirst", ControlKind::CheckBox, 38, 57, 578, 20, "", true, "", "tabSections", 0},
        {"txtSecond", ControlKind::EditField, 384, 54, 234, 22, "", true, "", "tabSections", 1},
        {"cheThird", ControlKind::CheckBox, 38, 57, 578, 20, "", true, "", "tabSections", 2},
    });
    layout.Build();
    // isVisible() is true only when all parents are shown as well, so the window has to be shown
    // before the checks.
    window.show();
    auto* tabs = layout.Control<QTabWidget>("tabSections");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Hallo");
    EXPECT_EQ(tabs->tabText(1), "");
    EXPECT_EQ(tabs->tabText(2), "Advanced");
    EXPECT_TRUE(layout.Widget("cheFirst")->isVisible());
    EXPECT_FALSE(layout.Widget("txtSecond")->isVisible());
    // Position and size equal the numbers of the row even while the page is hidden.
    EXPECT_EQ(layout.Widget("txtSecond")->geometry(), QRect(384, 54, 234, 22));

    tabs->setCurrentIndex(1);
    EXPECT_FALSE(layout.Widget("cheFirst")->isVisible());
    EXPECT_TRUE(layout.Widget("txtSecond")->isVisible());

    // Tab 1 is current, so removing tab 2 must leave its control showing while cheThird disappears
    // from the lookup.
    layout.RemoveTab("tabSections", 2);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_FALSE(layout.Has("cheThird"));
    EXPECT_TRUE(layout.Widget("txtSecond")->isVisible());
}
