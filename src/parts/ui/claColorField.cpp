/*
 * Paints a colour swatch and lets the user change its colour by mouse or Space. Both ways end in
 * Event_MouseUp, which asks the shared picker, updates the paired code field and the swatch, then
 * raises Action. SetColor is the way in for code and raises no Action.
 */
#include "parts/ui/claColorField.h"

#include "model/ColorLibrary.h"
#include "parts/ui/claColorEditField.h"
#include "services/ui/FocusFrame.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

std::optional<QColor> SystemColorPicker(const QColor& start)
{
    // getColor returns an invalid colour on cancel, which becomes nullopt.
    const QColor chosen = QColorDialog::getColor(start, nullptr, QString());
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

claColorField::ColorPicker& Picker()
{
    static claColorField::ColorPicker picker = SystemColorPicker;
    return picker;
}

}

claColorField::claColorField(QWidget* parent)
    : QWidget(parent)
{
    // Tab reaches the swatch; Space opens the picker as a click does.
    setFocusPolicy(Qt::TabFocus);
}

void claColorField::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is passed on, so holding Space does not open the picker again and again.
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (Event_MouseDown())
        Event_MouseUp();
}

void claColorField::SetColorPicker(ColorPicker picker)
{
    // An empty function brings back the system dialog, so Event_MouseUp can call the picker
    // without testing it.
    Picker() = picker ? std::move(picker) : SystemColorPicker;
}

void claColorField::SetColor(const QColor& color, bool updateField)
{
    if (updateField)
        WriteCodeIntoField(color);
    // Assigned after the field is written: a field paired back to this swatch answers setText by
    // calling SetColor with the colour it parsed, and the colour given here must have the last
    // word.
    ColorValue = color;
    update();
}

void claColorField::WriteCodeIntoField(const QColor& color)
{
    if (Field)
        Field->setText(u'#' + ColorLibrary::GetCodeOfColor(color));
}

void claColorField::Update(QPainter& g) const
{
    const int w = width();
    const int h = height();
    // The fill leaves one pixel on each side for the frame: a 20 by 10 swatch is filled from 1,1
    // over 18 by 8.
    g.fillRect(1, 1, w - 2, h - 2, ColorValue);
    g.setPen(QColor(117, 117, 117));
    g.drawLine(0, 0, w, 0);
    g.setPen(QColor(200, 200, 200));
    g.drawLine(0, 1, 0, h);
    g.drawLine(0, h - 1, w, h - 1);
    g.drawLine(w - 1, 1, w - 1, h);
}

// Every press is taken, so its release comes here wherever the pointer is then.
bool claColorField::Event_MouseDown()
{
    return true;
}

void claColorField::Event_MouseUp()
{
    // The swatch may have been disabled between press and release.
    if (!isEnabled())
        return;
    const std::optional<QColor> chosen = Picker()(ColorValue);
    if (!chosen)
        return;
    WriteCodeIntoField(*chosen);
    ColorValue = *chosen;
    // Paints at once, so the new colour shows before Action handlers run.
    repaint();
    emit Action();
}

void claColorField::showEvent(QShowEvent* event)
{
    if (!mOpened) {
        mOpened = true;
        emit Open();
    }
    QWidget::showEvent(event);
}

void claColorField::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    Update(g);
    DrawFocusFrame(g, *this);
}

void claColorField::mousePressEvent(QMouseEvent* event)
{
    mTracking = Event_MouseDown();
    event->accept();
}

void claColorField::mouseReleaseEvent(QMouseEvent*)
{
    if (!mTracking)
        return;
    // Cleared before the picker runs, so another release without a press does nothing.
    mTracking = false;
    Event_MouseUp();
}
