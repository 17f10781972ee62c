/*
 * Checks the window that lists build errors, first through its text functions and then as a modal
 * dialog. ShowErrors blocks until the dialog ends, so the code that reads and closes it is queued
 * beforehand with a zero timer and runs inside the dialog's own loop.
 */
#include "services/App.h"
#include "services/Multilingual.h"
#include "services/TestTranslations.h"
#include "services/ui/winBuildError.h"
#include "support/Languages.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

class BuildErrorTest : public testing::Test
{
protected:
    void SetUp() override { LoadLanguage(); }
    // Unloads the strings so that they do not reach later tests.
    void TearDown() override { LoadTranslations({}); }
};

} // namespace

TEST_F(BuildErrorTest, TwoErrorsGiveTheCountAndTwoNumberedLines)
{
    const OneBasedList<QString> errors{"The page name \"a/b\" is not allowed.", "The picture 7 is missing."};
    EXPECT_EQ(winBuildError::CountText(2), "The website was built with 2 error(s):");
    // Every line ends in a carriage return, the last one too.
    EXPECT_EQ(winBuildError::ErrorLines(errors),
              "1. The page name \"a/b\" is not allowed.\r2. The picture 7 is missing.\r");
}

TEST_F(BuildErrorTest, TheWindowShowsTheErrorsModallyUntilOK)
{
    const OneBasedList<QString> errors{"First", "Second"};
    QString title, count, lines;
    bool readOnly = false;
    QPointer<winBuildError> shown;
    QTimer::singleShot(0, [&] {
        shown = winBuildError::Instance();
        title = shown->windowTitle();
        count = shown->staError()->text();
        lines = shown->txtError()->toPlainText();
        readOnly = shown->txtError()->isReadOnly();
        shown->findChild<QPushButton*>("PushButton1")->click();
    });
    EXPECT_TRUE(winBuildError::ShowErrors(errors));
    EXPECT_EQ(title, "Build Errors");
    EXPECT_EQ(count, "The website was built with 2 error(s):");
    // The text field gives its line breaks back as newlines, so the carriage returns do not appear
    // here.
    EXPECT_EQ(lines, "1. First\n2. Second\n");
    EXPECT_TRUE(readOnly);
    // The dialog's deletion is deferred, so it is forced before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());

    QTimer::singleShot(0, [&] {
        shown = winBuildError::Instance();
        lines = shown->txtError()->toPlainText();
        shown->close();
    });
    // Closing the window without the button also gives true, and the new list does not contain the
    // earlier errors.
    EXPECT_TRUE(winBuildError::ShowErrors(OneBasedList<QString>{"Only"}));
    EXPECT_EQ(lines, "1. Only\n");
}

TEST_F(BuildErrorTest, AnEmptyListShowsNothing)
{
    // No click is queued here, so a dialog opened by mistake would block the test.
    EXPECT_FALSE(winBuildError::ShowErrors(OneBasedList<QString>()));
}
