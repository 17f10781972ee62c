#pragma once

#include "platform/ui/WindowLayout.h"
#include "services/ui/claDialogWindow.h"

#include <QDateTime>

class QLineEdit;
class claUpDownArrows;

// The dialog that sets a date and its time of day with four steppers (day, month, hour,
// minute). A component stepped out of its range carries into the next larger unit.
class winEditDate : public claDialogWindow
{
    Q_OBJECT
public:
    explicit winEditDate(QWidget* parent = nullptr);

    // Runs the shared dialog on a copy of date; on OK date takes the result and the answer is true.
    static bool Edit(QDateTime& date);
    // The shared dialog, made when there is none.
    static winEditDate& Shared();

    // Makes date the one being edited and shows it.
    void SetDate(const QDateTime& date);

    void upDay_Up() { Step(1, 0, 0); }
    void upDay_Down() { Step(-1, 0, 0); }
    void upMonth_Up() { TheDate = TheDate.addMonths(1); SetDate(TheDate); }
    void upMonth_Down() { TheDate = TheDate.addMonths(-1); SetDate(TheDate); }
    void upHour_Up() { Step(0, 1, 0); }
    void upHour_Down() { Step(0, -1, 0); }
    void upMinute_Up() { Step(0, 0, 1); }
    void upMinute_Down() { Step(0, 0, -1); }

    QLineEdit* txtDate() const;
    QLineEdit* txtTime() const;
    claUpDownArrows* Stepper(const QString& name) const;

    // In local time, as the user reads it.
    QDateTime TheDate;

protected:
    void Event_Open() override;

private:
    void Step(int days, int hours, int minutes);
    void ConnectStepper(const QString& name, void (winEditDate::*up)(), void (winEditDate::*down)());

    WindowLayout mLayout;
};
