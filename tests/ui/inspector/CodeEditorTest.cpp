/*
 * Tests the inspector row for a piece of code and the dialog behind it. A click on the row opens
 * winEditCode, which blocks until it is closed; the row then stores the text in its bag and has
 * the project rebuild, or leaves both alone on Cancel. ClickWhileDialogRuns plays the user in
 * between. The layout and gutter tests open the dialog directly, without a row. Stored code
 * separates lines with \r, the text field with \n.
 */
#include "inspector/InspectorDoubles.h"
#include "services/App.h"
#include "inspector/ui/claCodeLineCounter.h"
#include "inspector/claPropertyEditCode.h"
#include "inspector/ui/winEditCode.h"
#include "services/Multilingual.h"
#include "services/ui/claDialogButton.h"
#include "support/Languages.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class CodeEditor : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        LoadLanguage();
    }

    // Runs a click on the row's editor box; while the dialog is up, edits it and presses a button.
    bool ClickWhileDialogRuns(const std::function<void(winEditCode&)>& user)
    {
        // Capturing by reference holds because CallAction returns only after the dialog has
        // closed. If no such dialog is active, the ASSERT leaves this lambda alone and the test
        // goes on.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<winEditCode*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Title and text are noted before the user's edits change them.
            seenTitle = dialog->windowTitle();
            seenText = dialog->txtCode()->toPlainText();
            user(*dialog);
        });
        // In a row 231 wide, x = 200 falls on the editor box. The result tells whether the row
        // counts the value as changed.
        return row->CallAction(200, 5, 231, 0);
    }

    DynPtr bag = std::make_shared<claDynamicVariables>();
    FakeProject project;
    std::shared_ptr<claPropertyEditCode> row;
    QString seenTitle;
    QString seenText;

    void SetUp() override
    {
        // Every dialog shares one stored size; another test's dialog may have left one.
        claDialogWindow::SetStoredGeometry(QRect());
        // The line end and the tab show whether both survive the way into the dialog and back.
        bag->SetValue(QStringLiteral("HeadCode"), QStringLiteral("<meta name=\"a\">\r\t<b>"));
        row = std::make_shared<claPropertyEditCode>(bag, QStringLiteral("Head"), QStringLiteral("HeadCode"), &project);
    }
};

}

TEST(CodeRow, PreviewCutsThenJoinsLinesThenTrims)
{
    // The order is cut to 50 characters, turn line ends into blanks, trim. In the second case
    // nothing is cut: the two leading line ends become blanks and are trimmed away, while the one
    // inside stays as the blank in "<p> text</p>".
    EXPECT_EQ(claPropertyEditCode::PreviewText(QString()), QString());
    EXPECT_EQ(claPropertyEditCode::PreviewText(QStringLiteral("\r\r  <p>\rtext</p>  ")), QStringLiteral("<p> text</p>"));
    const QString longText = QString(60, QLatin1Char('x'));
    EXPECT_EQ(claPropertyEditCode::PreviewText(longText), QString(50, QLatin1Char('x')));
    // Cut first: a line end just beyond the 50th character plays no part.
    EXPECT_EQ(claPropertyEditCode::PreviewText(QString(49, QLatin1Char('y')) + QStringLiteral(" \rz")),
              QString(49, QLatin1Char('y')));
}

TEST_F(CodeEditor, OkStoresTheEditedText)
{
    EXPECT_TRUE(ClickWhileDialogRuns([](winEditCode& dialog) {
        dialog.txtCode()->moveCursor(QTextCursor::End);
        // QTextEdit::toPlainText gives a no-break space back as a plain blank. Expecting U+00A0 in
        // the stored text makes sure the dialog does not lose it that way.
        dialog.txtCode()->insertPlainText(QStringLiteral("\n<i>\u00a0"));
        dialog.pusOK()->click();
    }));
    EXPECT_EQ(seenTitle, QStringLiteral("Edit code"));
    EXPECT_EQ(seenText, QStringLiteral("<meta name=\"a\">\n\t<b>"));
    EXPECT_EQ(bag->StringValue(QStringLiteral("HeadCode")), QStringLiteral("<meta name=\"a\">\r\t<b>\r<i>\u00a0"));
    EXPECT_EQ(project.Rebuilds, 1);
}

TEST_F(CodeEditor, OkWithoutAnEditStillCountsAsAChange)
{
    // The result follows the button pressed, not a comparison of the old text with the new.
    EXPECT_TRUE(ClickWhileDialogRuns([](winEditCode& dialog) { dialog.pusOK()->click(); }));
    EXPECT_EQ(bag->StringValue(QStringLiteral("HeadCode")), QStringLiteral("<meta name=\"a\">\r\t<b>"));
}

TEST_F(CodeEditor, CancelAndCloseBoxStoreNothing)
{
    EXPECT_FALSE(ClickWhileDialogRuns([](winEditCode& dialog) {
        dialog.txtCode()->setPlainText(QStringLiteral("gone"));
        dialog.pusCancel()->click();
    }));
    // The close box must act like Cancel. The same row serves both runs, and a single rebuild in
    // either would fail the last check.
    EXPECT_FALSE(ClickWhileDialogRuns([](winEditCode& dialog) {
        dialog.txtCode()->setPlainText(QStringLiteral("gone"));
        dialog.close();
    }));
    EXPECT_EQ(bag->StringValue(QStringLiteral("HeadCode")), QStringLiteral("<meta name=\"a\">\r\t<b>"));
    EXPECT_EQ(project.Rebuilds, 0);
}

TEST_F(CodeEditor, LayoutKeepsItsEdgesWhenResized)
{
    winEditCode dialog;
    dialog.Open();
    // The field takes what the gutter leaves: 705 - 36 = 669 wide, and 412 - 52 = 360 high.
    EXPECT_EQ(dialog.size(), QSize(705, 412));
    EXPECT_EQ(dialog.txtCode()->geometry(), QRect(36, -1, 669, 360));
    EXPECT_EQ(dialog.canLineNum()->geometry(), QRect(0, 0, 36, 359));
    EXPECT_EQ(dialog.pusOK()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.pusCancel()->text(), QStringLiteral("Cancel"));
    dialog.resize(400, 300); // held at the minimum size
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(500, 400));
    EXPECT_EQ(dialog.pusOK()->geometry(), QRect(500 - 20 - 80, 400 - 20 - 20, 80, 20));
    // QRect::right is the last pixel inside, so 1 is added to get the edge. Cancel ends at 388, 12
    // before OK at 400.
    EXPECT_EQ(dialog.pusCancel()->geometry().right() + 1 + 12, dialog.pusOK()->x());
    EXPECT_EQ(dialog.txtCode()->geometry(), QRect(36, -1, 500 - 36, 400 - 52));
    EXPECT_EQ(dialog.canLineNum()->height(), 400 - 53);
    dialog.close();
}

TEST_F(CodeEditor, GutterFollowsTheFirstVisibleLine)
{
    winEditCode dialog;
    dialog.Open();
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("line %1").arg(i);
    dialog.SetCode(lines.join(QLatin1Char('\r')));
    dialog.show();
    QTextEdit* field = dialog.txtCode();
    EXPECT_EQ(claCodeLineCounter::ScrollPosition(*field), 0);
    field->verticalScrollBar()->setValue(40 * 16 + 5);
    EXPECT_EQ(field->verticalScrollBar()->value(), 40 * 16);
    EXPECT_EQ(claCodeLineCounter::ScrollPosition(*field), 40);
    // The text field itself must agree that block 40 is at the top, or the gutter would number the
    // wrong lines.
    EXPECT_EQ(field->cursorForPosition(QPoint(2, 2)).blockNumber(), 40);
    dialog.close();
}
