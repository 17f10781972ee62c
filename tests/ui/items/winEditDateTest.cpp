/*
 * Drives the date dialog as a user would, through its arrows and its OK and Cancel buttons. The
 * dialog is one shared object: the step tests set a date on it directly and read TheDate back,
 * while Run goes through the blocking Edit call and returns whether it was confirmed. The fixture
 * sets language and locale beforehand and closes the dialog afterwards.
 */
#include "items/text/ui/claUpDownArrows.h"
#include "items/text/ui/winEditDate.h"
#include "support/Languages.h"

#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

class EditDateDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        // Pins the date and time formats that the field test spells out, whatever the machine's
        // locale. The default is process-wide, hence the reset in TearDown.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void TearDown() override
    {
        winEditDate::Shared().close();
        QLocale::setDefault(QLocale::system());
    }

    static QDateTime Local(int year, int month, int day, int hour, int minute)
    {
        // The fixed 30 seconds take part in the comparisons, so a step that dropped or reset the
        // seconds would fail.
        return QDateTime(QDate(year, month, day), QTime(hour, minute, 30));
    }
    // Shows local through the shared dialog, clicks one arrow of a stepper, and returns the date.
    static QDateTime Stepped(const QDateTime& local, const char* stepper, bool up)
    {
        winEditDate& dialog = winEditDate::Shared();
        dialog.SetDate(local);
        claUpDownArrows* arrows = dialog.Stepper(QLatin1String(stepper));
        (up ? arrows->UpButton() : arrows->DownButton())->click();
        return dialog.TheDate;
    }
    static bool Run(QDateTime& date, const std::function<void(winEditDate&)>& act)
    {
        // Queued before Edit because Edit blocks until the dialog ends; the timer fires inside its
        // event loop, and act has to end the dialog or the test hangs.
        QTimer::singleShot(0, [act] { act(winEditDate::Shared()); });
        return winEditDate::Edit(date);
    }
};

TEST_F(EditDateDialog, StepsCarryIntoTheNextLargerUnit)
{
    EXPECT_EQ(Stepped(Local(2009, 1, 31, 10, 0), "upDay", true), Local(2009, 2, 1, 10, 0));
    // 2009 is no leap year, so a day back from 1 March is 28 February.
    EXPECT_EQ(Stepped(Local(2009, 3, 1, 10, 0), "upDay", false), Local(2009, 2, 28, 10, 0));
    EXPECT_EQ(Stepped(Local(2009, 5, 6, 23, 15), "upHour", true), Local(2009, 5, 7, 0, 15));
    EXPECT_EQ(Stepped(Local(2009, 12, 6, 8, 15), "upMonth", true), Local(2010, 1, 6, 8, 15));
    EXPECT_EQ(Stepped(Local(2009, 5, 6, 8, 59), "upMinute", true), Local(2009, 5, 6, 9, 0));
    EXPECT_EQ(Stepped(Local(2009, 5, 6, 0, 0), "upMinute", false), Local(2009, 5, 5, 23, 59));
}

TEST_F(EditDateDialog, TheFieldsShowTheLongDateAndTheShortTime)
{
    winEditDate& dialog = winEditDate::Shared();
    dialog.SetDate(Local(2009, 6, 5, 14, 3));
    EXPECT_EQ(dialog.txtDate()->text(), "Friday, 5 June 2009");
    EXPECT_EQ(dialog.txtTime()->text(), "14:03");
    EXPECT_TRUE(dialog.txtDate()->isReadOnly());
    EXPECT_TRUE(dialog.txtTime()->isReadOnly());
}

TEST_F(EditDateDialog, OkStoresTheSteppedDateAndCancelKeepsTheOldOne)
{
    // The dialog shows neither the 9 seconds nor the UTC, so the comparisons below prove that both
    // survive an edit.
    const QDateTime stored = QDateTime(QDate(2009, 6, 5), QTime(14, 3, 9), Qt::UTC);
    QDateTime date = stored;
    EXPECT_FALSE(Run(date, [](winEditDate& d) {
        d.upDay_Up();
        d.upHour_Up();
        d.CancelButton()->click();
    }));
    EXPECT_EQ(date, stored);

    EXPECT_TRUE(Run(date, [](winEditDate& d) {
        d.upDay_Up();
        d.ActionButton()->click();
    }));
    EXPECT_EQ(date, stored.addDays(1));
    EXPECT_EQ(date.timeSpec(), Qt::UTC);

    EXPECT_TRUE(Run(date, [](winEditDate& d) { d.ActionButton()->click(); }));
    EXPECT_EQ(date, stored.addDays(1));
}

TEST_F(EditDateDialog, TheDialogIsTitledAndItsButtonsAreCaptioned)
{
    winEditDate& dialog = winEditDate::Shared();
    dialog.Open();
    EXPECT_EQ(dialog.windowTitle(), "Set date");
    EXPECT_EQ(dialog.ActionButton()->text(), "OK");
    EXPECT_EQ(dialog.size(), QSize(525, 119));
    EXPECT_EQ(dialog.Stepper(QStringLiteral("upDay"))->focusPolicy(), Qt::NoFocus);
}

} // namespace
