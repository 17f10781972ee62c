#pragma once

#include <QStringList>

class WindowLayout;

// Puts controls of a window's layout table onto a panel of the same table (a group box or a
// canvas), keeping their window positions, so that they move, hide and show with the panel.
class LayoutPanel
{
public:
    static void Adopt(const WindowLayout& layout, const QString& panel, const QStringList& children);
};
