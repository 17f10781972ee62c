#pragma once

#include <QWidget>

// The zoom control of the document window. It holds a zoom factor (1.0 = 100 %) but is
// disabled in this program: it always shows its disabled face and a click changes nothing.
class claPercentPopup : public QWidget
{
    Q_OBJECT
public:
    explicit claPercentPopup(QWidget* parent = nullptr);

    // Stores the factor as given, without check or rounding.
    void SetValue(double value);
    double GetValue() const { return mValue; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    double mValue = 1.0;
};
