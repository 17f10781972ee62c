/*
 * Draws one fixed picture from the program's resources at the widget's top left corner, repaints
 * on a new value or a mouse press, and consumes the press.
 */
#include "services/claPercentPopup.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace {
QImage DisabledFace()
{
    static const QImage face(QStringLiteral(":/pictures/194.png"));
    return face;
}
}

claPercentPopup::claPercentPopup(QWidget* parent)
    : QWidget(parent)
{
}

void claPercentPopup::SetValue(double value)
{
    mValue = value;
    update();
}

void claPercentPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, DisabledFace());
}

void claPercentPopup::mousePressEvent(QMouseEvent* event)
{
    update();
    event->accept();
}
