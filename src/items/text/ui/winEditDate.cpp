/*
 * Lets the user change a date and time by steps, while two text fields show the result. An arrow's
 * signal runs a slot that works out a new TheDate from the old one and ends in SetDate, which
 * keeps the value in local time and rewrites both fields. Edit loads the caller's date into the
 * one shared dialog, runs it modally and copies TheDate back only when the action button ended it.
 */
#include "items/text/ui/winEditDate.h"

#include "items/text/ui/claUpDownArrows.h"
#include "services/Multilingual.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>

namespace {

// A QPointer turns null by itself when the dialog is destroyed, so Shared can test it at any time.
QPointer<winEditDate> sharedDialog;

} // namespace

winEditDate::winEditDate(QWidget* parent)
    : claDialogWindow(parent)
    , mLayout(this, {
          {"pusOK", LayoutRow::Of<claDialogButton>(), 425, 79, 80, 20},
          {"pusCancel", LayoutRow::Of<claDialogButton>(), 305, 79, 108, 20},
          {"StaticText1", ControlKind::StaticText, 20, 47, 100, 20, "CooseDateTime"},
          {"txtTime", ControlKind::EditField, 132, 46, 323, 22},
          {"StaticText2", ControlKind::StaticText, 20, 15, 100, 20, "CooseDateDate"},
          {"txtDate", ControlKind::EditField, 132, 14, 323, 22},
          {"upDay", LayoutRow::Of<claUpDownArrows>(), 492, 14, 13, 23},
          {"upMonth", LayoutRow::Of<claUpDownArrows>(), 467, 14, 13, 23},
          {"upMinute", LayoutRow::Of<claUpDownArrows>(), 492, 46, 13, 23},
          {"upHour", LayoutRow::Of<claUpDownArrows>(), 467, 46, 13, 23},
      })
{
    // With CustomizeWindowHint the title bar gets just the parts named here: the title and the
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    WindowLayout::SetWindowSize(this, 525, 119, false);
    mLayout.Build();
    mLayout.ApplyCaptions();
    // Nothing typed ever has to be read back as a date: the fields only mirror TheDate.
    for (QLineEdit* field : {txtDate(), txtTime()}) {
        field->setReadOnly(true);
        field->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
    }
    ConnectStepper(QStringLiteral("upDay"), &winEditDate::upDay_Up, &winEditDate::upDay_Down);
    ConnectStepper(QStringLiteral("upMonth"), &winEditDate::upMonth_Up, &winEditDate::upMonth_Down);
    ConnectStepper(QStringLiteral("upHour"), &winEditDate::upHour_Up, &winEditDate::upHour_Down);
    ConnectStepper(QStringLiteral("upMinute"), &winEditDate::upMinute_Up, &winEditDate::upMinute_Down);
    Stepper(QStringLiteral("upDay"))->setToolTip(Multilingual::GetString(QStringLiteral("CooseDateHelpTagDay")));
    Stepper(QStringLiteral("upMonth"))->setToolTip(Multilingual::GetString(QStringLiteral("CooseDateHelpTagMonth")));
    Stepper(QStringLiteral("upHour"))->setToolTip(Multilingual::GetString(QStringLiteral("CooseDateHelpTagHour")));
    Stepper(QStringLiteral("upMinute"))->setToolTip(Multilingual::GetString(QStringLiteral("CooseDateHelpTagMinute")));
}

void winEditDate::ConnectStepper(const QString& name, void (winEditDate::*up)(), void (winEditDate::*down)())
{
    claUpDownArrows* stepper = Stepper(name);
    connect(stepper, &claUpDownArrows::Up, this, up);
    connect(stepper, &claUpDownArrows::Down, this, down);
}

void winEditDate::Event_Open()
{
    // Edit recognises a confirmed dialog by comparing the result of ShowModal with the button set
    // here.
    SetActionButton(mLayout.Control<claDialogButton>(QStringLiteral("pusOK")));
    SetCancelButton(mLayout.Control<claDialogButton>(QStringLiteral("pusCancel")));
    setWindowTitle(Multilingual::GetString(QStringLiteral("CooseDateTitle")));
}

QLineEdit* winEditDate::txtDate() const { return mLayout.Control<QLineEdit>(QStringLiteral("txtDate")); }
QLineEdit* winEditDate::txtTime() const { return mLayout.Control<QLineEdit>(QStringLiteral("txtTime")); }

claUpDownArrows* winEditDate::Stepper(const QString& name) const
{
    return mLayout.Control<claUpDownArrows>(name);
}

winEditDate& winEditDate::Shared()
{
    // A dialog that was closed is not used again; a new one takes its place.
    if (!sharedDialog || sharedDialog->IsClosed())
        sharedDialog = new winEditDate;
    return *sharedDialog;
}

bool winEditDate::Edit(QDateTime& date)
{
    winEditDate& dialog = Shared();
    dialog.Open();
    dialog.SetDate(date);
    // The second test covers a dialog without an action button, where a null result would equal
    // the null button and pass for OK.
    if (dialog.ShowModal() != dialog.ActionButton() || !dialog.ActionButton()) {
        dialog.close();
        return false;
    }
    // Goes back to the time specification the caller's date came in: a UTC date is stepped in
    // local time and returned as UTC.
    date = dialog.TheDate.toTimeSpec(date.timeSpec());
    return true;
}

void winEditDate::SetDate(const QDateTime& date)
{
    TheDate = date.toLocalTime();
    const QLocale locale;
    txtDate()->setText(locale.toString(TheDate.date(), QLocale::LongFormat));
    // Hours and minutes only, also where the locale's short form has seconds.
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    // The separator goes together with the seconds: "HH:mm:ss" becomes "HH:mm", and "HH.mm.ss"
    // becomes "HH.mm".
    timeFormat.remove(QRegularExpression(QStringLiteral("[:.]ss")));
    txtTime()->setText(locale.toString(TheDate.time(), timeFormat));
}

// Carrying is left to QDateTime: one minute added to 23:59 gives 00:00 of the next day, and one
// taken from 00:00 gives 23:59 of the day before. Months have no fixed length, so their slots call
// addMonths instead of coming through here.
void winEditDate::Step(int days, int hours, int minutes)
{
    SetDate(TheDate.addDays(days).addSecs(hours * 3600 + minutes * 60));
}
