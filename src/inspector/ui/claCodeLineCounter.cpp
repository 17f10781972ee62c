/*
 * Paints the line numbers beside a text field, working from the field's scroll position alone and
 * not from its text.
 */
#include "inspector/ui/claCodeLineCounter.h"

#include "services/Pictures.h"
#include "inspector/InspectorDrawing.h"
#include "platform/NilObjectException.h"

#include <QPainter>
#include <QTextEdit>
#include <QScrollBar>

claCodeLineCounter::claCodeLineCounter(QWidget* parent)
    : QWidget(parent)
{
    // Without a focus policy a click on the gutter leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

int claCodeLineCounter::ScrollPosition(const QTextEdit& field)
{
    // The field's lines are LineSpacing pixels high and it scrolls by whole lines.
    return field.verticalScrollBar()->value() / LineSpacing;
}

void claCodeLineCounter::Update(QPainter& g)
{
    g.drawImage(rect(), InspectorDrawing::PictureOf(picCodeLineNumberWidth()));
    // Counts the lines scrolled out above and is raised before each drawing: a scroll value of 48
    // gives 3, so the first number painted is 4.
    int number = ScrollPosition(Checked(Field));
    QFont font = QWidget::font();
    font.setPixelSize(9);
    g.setFont(font);
    g.setPen(QColor(0x9D, 0x9D, 0x9D));
    for (int y = 2; y <= height(); y += LineSpacing) {
        ++number;
        const QString text = QString::number(number);
        g.drawText(width() - g.fontMetrics().horizontalAdvance(text) - 4, y + 9, text);
    }
}

void claCodeLineCounter::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    Update(g);
}
