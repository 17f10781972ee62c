/*
 * Opens dialogs and drives them from the keyboard, checking where the focus starts, what Tab
 * reaches and what a few keys do. A table row supplies the function that makes the dialog and the
 * expected object names, and one fixture runs its three tests on each row. A second suite reuses
 * the row type for lists whose context menu must open by key, with a polling timer closing each
 * popup. The last test adds rows to one dialog and follows the focus chain through them.
 */
#include "files/ui/winDesignExport.h"
#include "files/ui/winDesigns.h"
#include "inspector/ui/winEditCode.h"
#include "items/text/ui/winEditDate.h"
#include "media/ui/winEditMedia.h"
#include "media/ui/winMediaImport.h"
#include "parts/ui/claFontCombobox.h"
#include "parts/ui/winAlternativeFont.h"
#include "parts/ui/winEditFontTemplates.h"
#include "parts/ui/winEditMetaTags.h"
#include "parts/ui/winFont.h"
#include "parts/ui/winLink.h"
#include "publish/ui/winPublish.h"
#include "services/ui/winChooseLanguage.h"
#include "services/ui/winPreferences.h"
#include "support/CaseNames.h"
#include "services/ui/claMiniButton.h"
#include "support/Languages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct DialogCase
{
    const char* Name;
    std::function<claDialogWindow*()> Make;
    // The object name of the control that has the focus when the dialog opens.
    QString FirstFocus;
    // The object names of the controls Tab visits, in order.
    QStringList TabOrder;
};

void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.Name;
}

// The controls Tab visits, from the focused one once round.
QStringList FocusChain(claDialogWindow& dialog)
{
    QStringList names;
    // For a window this is the child that holds the focus or would get it on activation, so the
    // walk also works while another window is active.
    QWidget* start = dialog.focusWidget();
    if (!start)
        return names;
    QWidget* widget = start;
    do {
        // The chain holds every widget of the window, labels included, so what Tab would pass over
        // is filtered out. A widget with a focus proxy hands the focus on and is left out; the
        // proxy is listed if it qualifies itself.
        if (widget->window() == &dialog && widget->isVisibleTo(&dialog) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
            names << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget && widget != start);
    return names;
}

class DialogKeyboardTest : public testing::TestWithParam<DialogCase>
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        mDialog = GetParam().Make();
        ASSERT_NE(mDialog, nullptr);
    }
    void TearDown() override
    {
        // The pointer is null if the dialog was destroyed during the test, and then there is
        // nothing to close.
        if (mDialog)
            mDialog->close();
        QApplication::processEvents();
    }

    QPointer<claDialogWindow> mDialog;
};

TEST_P(DialogKeyboardTest, OpensWithTheFocusOnItsFirstEditableControl)
{
    mDialog->show();
    QApplication::processEvents();
    ASSERT_NE(mDialog->focusWidget(), nullptr);
    EXPECT_EQ(mDialog->focusWidget()->objectName(), GetParam().FirstFocus);
}

TEST_P(DialogKeyboardTest, TabVisitsTheControlsInReadingOrder)
{
    mDialog->show();
    QApplication::processEvents();
    EXPECT_EQ(FocusChain(*mDialog), GetParam().TabOrder);
}

TEST_P(DialogKeyboardTest, ReturnOnTheFocusedCancelButtonCancels)
{
    mDialog->Open();
    if (!mDialog->CancelButton())
        GTEST_SKIP() << "the dialog has no cancel button";
    claDialogWindow* dialog = mDialog;
    // ShowModal blocks until the dialog ends, so the key press is queued beforehand. The zero
    // timer fires once an event loop runs, which is inside ShowModal.
    QTimer::singleShot(0, [dialog] {
        dialog->CancelButton()->setFocus();
        QTest::keyClick(dialog->CancelButton(), Qt::Key_Return);
    });
    EXPECT_EQ(mDialog->ShowModal(), mDialog->CancelButton());
}

// These two must stay above kDialogs: objects of one source file are constructed in order, and the
// table copies both strings while it is built.
const QString Cancel = QStringLiteral("pusCancel");
const QString OK = QStringLiteral("pusOK");

// In each row FirstFocus repeats the first entry of TabOrder, because FocusChain starts at the
// focused widget.
const DialogCase kDialogs[] = {
    {"CodeEditor", [] { return new winEditCode; }, "txtCode", {"txtCode", Cancel, OK}},
    {"Link", [] { return winLink::Instance(); }, "RadInternal", {"RadInternal", "cheNewWindow", Cancel, OK}},
    {"Date", [] { return &winEditDate::Shared(); }, "txtDate", {"txtDate", "txtTime", Cancel, OK}},
    {"MetaTags", [] { return winEditMetaTags::Instance(); }, "lstMetaTags", {"lstMetaTags", "canAdd", Cancel, OK}},
    {"MediaImport", [] { return new winMediaImport; }, "txtComment", {"txtComment", Cancel, OK}},
    {"MediaLibrary", [] { return winEditMedia::Instance(); }, "lstMedia", {"lstMedia", Cancel, OK}},
    {"AlternativeFont", [] { return winAlternativeFont::Instance(); }, "popBase", {"popBase", "canAdd", Cancel, OK}},
    // Every row of the font dialog waits for its check box; only the buttons take the focus.
    {"Font", [] { return winFont::Instance(); }, OK, {OK, Cancel}},
    {"FontTemplates", [] { return winEditFontTemplates::Instance(); }, "lstFont", {"lstFont", "canAdd", OK}},
    {"Preferences", [] { return winPreferences::Instance(); }, "qt_tabwidget_tabbar",
     {"qt_tabwidget_tabbar", "cheSearchForUpdates", "cheShowDesigns", "cheAlignmentGuides", "cheSound",
      "chePropertiesClose", Cancel, OK}},
    {"DesignExport", [] { return new winDesignExport; }, "canPreview", {"canPreview", "txtInformation", Cancel, OK}},
    {"Publish", [] { return new winPublish; }, "comServer",
     {"comServer", "txtUser", "txtPassword", "chePassive", Cancel, OK}},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeyboardTest, testing::ValuesIn(kDialogs),
                         [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.Name); });

// The titles of the menus that pop up while act runs; each is closed at once.
QStringList MenusPoppedUpBy(const std::function<void()>& act)
{
    // Each entry is the popup's number of actions as text, so "0" stands for an empty menu.
    QStringList shown;
    QTimer closer;
    // A popup may run its own event loop inside act, and the timer still fires there, so closing
    // the popup lets act go on. Closing it in the tick that counted it keeps it from being counted
    // twice.
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown << QString::number(popup->actions().size());
            popup->close();
        }
    });
    closer.start(10);
    act();
    QTest::qWait(50);
    return shown;
}

class ListDialogCase : public testing::TestWithParam<DialogCase>
{
};

TEST_P(ListDialogCase, TheListsContextMenuOpensFromTheKeyboard)
{
    LoadLanguage();
    QPointer<claDialogWindow> dialog = GetParam().Make();
    dialog->show();
    QApplication::processEvents();
    QWidget* list = dialog->findChild<QWidget*>(GetParam().FirstFocus);
    ASSERT_NE(list, nullptr);
    list->setFocus();
    // Each 30 ms pause spans about three ticks of the 10 ms timer, so one menu is gone before the
    // next key is sent.
    const QStringList menus = MenusPoppedUpBy([list] {
        QTest::keyClick(list, Qt::Key_Menu);
        QTest::qWait(30);
        QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
        QTest::qWait(30);
        QTest::keyClick(list, Qt::Key_F10);
    });
    dialog->close();
    // The Menu key and Shift+F10 must each open one menu and plain F10 none: three keys, two
    // entries.
    ASSERT_EQ(menus.size(), 2);
    EXPECT_NE(menus.first(), "0");
}

INSTANTIATE_TEST_SUITE_P(Lists, ListDialogCase,
                         testing::Values(DialogCase{"FontTemplates", [] { return winEditFontTemplates::Instance(); }, "lstFont", {}},
                                         DialogCase{"MetaTags", [] { return winEditMetaTags::Instance(); }, "lstMetaTags", {}}),
                         [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.Name); });

TEST(AlternativeFontKeyboard, RowsAddedWithSpaceFollowEachOtherInTheTabOrder)
{
    LoadLanguage();
    QPointer<winAlternativeFont> dialog = winAlternativeFont::Instance();
    dialog->show();
    QApplication::processEvents();
    auto* add = dialog->findChild<claMiniButton*>(QStringLiteral("canAdd"));
    ASSERT_NE(add, nullptr);
    QTest::keyClick(add, Qt::Key_Space);
    QTest::keyClick(add, Qt::Key_Space);
    ASSERT_EQ(dialog->Count, 2);
    QWidget* first = dialog->comAlternative(1);
    first->setFocus();
    QStringList visited;
    // The chain is a ring, so the walk stops after six Tab stops and not at its end. With only
    // five stops the sixth entry would be "row1" again, and the comparison would fail.
    for (QWidget* widget = first; visited.size() < 6; widget = widget->nextInFocusChain())
        if (widget->isVisibleTo(dialog) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
            visited << (widget == dialog->comAlternative(1) ? "row1" : widget == dialog->comAlternative(2) ? "row2" : widget->objectName());
    dialog->close();
    // canRemove is expected as a stop here although the AlternativeFont row of kDialogs, whose
    // tests add no rows, does not list it.
    EXPECT_EQ(visited, QStringList({"row1", "row2", "popBase", "canAdd", "canRemove", Cancel}));
}

}
