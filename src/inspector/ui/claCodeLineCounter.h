#pragma once

#include <QWidget>

class QTextEdit;

// The line-number gutter of the code editor: numbers every 16 pixels from the field's first
// visible line, right-aligned, down to the gutter's bottom edge whatever the text's length.
class claCodeLineCounter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int LineSpacing = 16;

    explicit claCodeLineCounter(QWidget* parent = nullptr);

    // The field whose lines are numbered; set by the dialog before the gutter first paints.
    QTextEdit* Field = nullptr;

    void Update(QPainter& g);
    // The field's first visible line, 0 when the first line is at the top.
    static int ScrollPosition(const QTextEdit& field);

protected:
    void paintEvent(QPaintEvent* event) override;
};
