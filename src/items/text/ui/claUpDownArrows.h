#pragma once

#include <QWidget>

class QToolButton;

// A pair of small arrows, one above the other, that step a value up or down. Takes no focus.
class claUpDownArrows : public QWidget
{
    Q_OBJECT
public:
    explicit claUpDownArrows(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return mUp; }
    QToolButton* DownButton() const { return mDown; }

signals:
    void Up();
    void Down();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* mUp;
    QToolButton* mDown;
};
