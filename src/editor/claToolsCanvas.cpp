/*
 * Passes one widget's paint, mouse and focus events on to Tools and answers the ToolsHost calls
 * about the tooltip carrier. HelpTagCanvas has to be set before those calls are made, as they go
 * through Checked, while event() copes without a carrier. The keyboard works on
 * Tools.SelectedTool: arrows move it, Return, Enter or Space emit it with PlaceTool, and losing
 * the focus clears it.
 */
#include "editor/claToolsCanvas.h"

#include "platform/NilObjectException.h"
#include "services/ui/FocusFrame.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

claToolsCanvas::claToolsCanvas(QWidget* parent)
    : QWidget(parent)
{
    Tools.Host = this;
    // Without tracking, Qt reports mouse moves only while a button is held, so Tools would miss
    // plain hovering.
    setMouseTracking(true);
    // Tab alone gives focus; a click on the palette leaves it where it was.
    setFocusPolicy(Qt::TabFocus);
}

QPoint claToolsCanvas::CanvasCorner() const
{
    return mapTo(window(), QPoint(0, 0));
}

QRect claToolsCanvas::HelpTagPlace() const
{
    return Checked(HelpTagCanvas).geometry();
}

void claToolsCanvas::SetHelpTagPlace(const QRect& place)
{
    Checked(HelpTagCanvas).setGeometry(place);
}

QString claToolsCanvas::HelpTag() const
{
    return Checked(HelpTagCanvas).toolTip();
}

void claToolsCanvas::SetHelpTag(const QString& text)
{
    Checked(HelpTagCanvas).setToolTip(text);
}

bool claToolsCanvas::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // The carrier lets the mouse through to the palette, so its tooltip is shown from here.
    const auto* help = static_cast<QHelpEvent*>(event);
    // Given the carrier's rectangle, Qt hides the tip once the mouse leaves it.
    if (HelpTagCanvas && HelpTagCanvas->geometry().contains(help->pos()) && !HelpTagCanvas->toolTip().isEmpty())
        QToolTip::showText(help->globalPos(), HelpTagCanvas->toolTip(), this, HelpTagCanvas->geometry());
    else
        QToolTip::hideText();
    return true;
}

void claToolsCanvas::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    Tools.Event_Paint(g);
    DrawFocusFrame(g, *this);
}

void claToolsCanvas::focusOutEvent(QFocusEvent* event)
{
    Tools.SelectedTool.reset();
    Tools.Refresh();
    QWidget::focusOutEvent(event);
}

void claToolsCanvas::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        Tools.MoveKeyboardTool(event->key() == Qt::Key_Left ? -1 : 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // The local copy keeps the tool valid while slots run: one that moves the focus makes
        // focusOutEvent reset SelectedTool.
        if (const std::shared_ptr<claTool> tool = Tools.SelectedTool)
            emit PlaceTool(tool);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void claToolsCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Tools.Event_MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void claToolsCanvas::mouseMoveEvent(QMouseEvent* event)
{
    Tools.Event_MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void claToolsCanvas::enterEvent(QEnterEvent*)
{
    Tools.Event_MouseEnter();
}

void claToolsCanvas::leaveEvent(QEvent*)
{
    Tools.Event_MouseExit();
}
