#pragma once

#include <QList>
#include <QWidget>

// The zoom control of the document window: shows its zoom factor (1.0 = 100 %) and, on a
// click, offers the factors from 25 % to 500 %; a choice raises Action.
class claPercentPopup : public QWidget
{
    Q_OBJECT
public:
    explicit claPercentPopup(QWidget* parent = nullptr);

    // The factors of the rows "25 %" to "500 %", in menu order.
    static const QList<double>& Values();
    static QString RowText(double value);

    // Stores the factor as given, without check or rounding.
    void SetValue(double value);
    double GetValue() const { return mValue; }
    // Takes the factor of a row as the user's choice; a row outside the menu changes nothing.
    void ChooseRow(int row);

signals:
    void Action();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Shows the rows below the control; the chosen row, or -1.
    virtual int RunMenu(const QStringList& rows);

private:
    double mValue = 1.0;
};
