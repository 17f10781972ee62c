#include "services/ui/claPercentPopup.h"

#include "services/Pictures.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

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
    if (const ResourceFile::Picture face = picPercentPopupDisabled())
        painter.drawImage(0, 0, *face);
}

void claPercentPopup::mousePressEvent(QMouseEvent* event)
{
    update();
    event->accept();
}
