/*
 * Moves controls onto a panel without shifting them on screen.
 */
#include "parts/ui/LayoutPanel.h"

#include "platform/ui/WindowLayout.h"

void LayoutPanel::Adopt(const WindowLayout& layout, const QString& panel, const QStringList& children)
{
    QWidget* container = layout.Widget(panel);
    for (const QString& name : children) {
        QWidget* child = layout.Widget(name);
        const QPoint windowPosition = child->pos();
        child->setParent(container);
        // Positions count from the parent, so x 197 on a panel at x 20 becomes 177.
        child->move(windowPosition - container->pos());
        // setParent hides the widget.
        child->show();
    }
}
