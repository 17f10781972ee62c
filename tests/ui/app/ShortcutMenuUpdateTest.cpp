#include "ui/editor/DocumentWindowFixture.h"

#include <QTest>

namespace {

struct KeyCase
{
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // Whether the menus are brought up to date before the key is matched against their shortcuts.
    bool Updates;
};

void PrintTo(const KeyCase& params, std::ostream* out)
{
    *out << params.Name;
}

// A new document window in front, its canvas (showing nothing) holding the focus, with File >
// Save As left disabled as an earlier update pass might have left it.
class ShortcutMenuUpdateTest : public DocumentWindowFixture, public testing::WithParamInterface<KeyCase>
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        winDocument& window = Shell->NewFile();
        window.show();
        QApplication::setActiveWindow(&window);
        window.canEditor->setFocus();
        Canvas = window.canEditor;
        Item("FileSaveAs")->setEnabled(false);
    }

    claEditor* Canvas = nullptr;
};

// Keys that may be shortcuts meet menus brought up to date; typing leaves them as they are,
// which saves a pass over every menu at every character typed.
TEST_P(ShortcutMenuUpdateTest, OnlyKeysThatMayBeShortcutsUpdateTheMenus)
{
    QTest::keyClick(Canvas, GetParam().Key, GetParam().Modifiers);
    EXPECT_EQ(Item("FileSaveAs")->isEnabled(), GetParam().Updates);
}

const KeyCase KeyCases[] = {
    {"Letter", Qt::Key_Q, Qt::NoModifier, false},
    {"ShiftedLetter", Qt::Key_Q, Qt::ShiftModifier, false},
    {"Digit", Qt::Key_7, Qt::NoModifier, false},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, false},
    {"Return", Qt::Key_Return, Qt::NoModifier, false},
    {"Arrow", Qt::Key_Left, Qt::ShiftModifier, false},
    {"ControlArrow", Qt::Key_Right, Qt::ControlModifier, false},
    {"ControlShiftEnd", Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, false},
    {"ControlAlone", Qt::Key_Control, Qt::ControlModifier, false},
    {"AltAlone", Qt::Key_Alt, Qt::AltModifier, true},
    {"ControlLetter", Qt::Key_Z, Qt::ControlModifier, true},
    {"AltLetter", Qt::Key_B, Qt::AltModifier, true},
    {"DeleteAlone", Qt::Key_Delete, Qt::NoModifier, true},
};

INSTANTIATE_TEST_SUITE_P(Keys, ShortcutMenuUpdateTest, testing::ValuesIn(KeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.Name); });

// A command whose item an earlier pass left disabled runs from its shortcut once it is enabled.
TEST_F(ShortcutMenuUpdateTest, AShortcutRunsTheCommandThatTheUpdateEnables)
{
    QTest::keyClick(Canvas, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Proposed.size(), 1) << "File > Save As asked where to save";
}

// A command the update leaves disabled does nothing, even when an earlier pass left its item enabled.
TEST_F(ShortcutMenuUpdateTest, AShortcutOfADisabledCommandDoesNothing)
{
    Item("FileSave")->setEnabled(true);
    QTest::keyClick(Canvas, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Proposed.isEmpty()) << "an untitled, unchanged document has nothing to save";
    EXPECT_FALSE(Item("FileSave")->isEnabled());
}

} // namespace
