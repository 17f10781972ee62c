#pragma once

#include "inspector/claPropertyElement.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// What inspector rows ask of the canvas that shows them: its width, a redraw, and the few
// things a row needs of the user (a file, a colour, a menu choice, an inline edit). The
// inspector canvas implements it; rows never open a window themselves.
class InspectorHost
{
public:
    struct MenuEntry
    {
        QString Text;
        bool Checked = false;
        bool IsSeperator = false;
    };

    virtual ~InspectorHost() = default;

    virtual int32_t CanvasWidth() const = 0;
    // Draws the inspector again at once: rows place the inline field where they were last drawn.
    virtual void Refresh() = 0;
    // A file to open, of one of the Qt name filters; "" when the user cancels.
    virtual QString ChooseFile(const QStringList& nameFilters) = 0;
    // A colour, starting from initial; an invalid colour when the user cancels.
    virtual QColor ChooseColor(const QColor& initial) = 0;
    // Pops up the entries at corner (canvas pixels); the index of the chosen entry, -1 for none.
    virtual int ChooseFromMenu(const QList<MenuEntry>& entries, const QPoint& corner) = 0;
    // Lays the inline field over place (canvas pixels) with text; the typed text goes back to
    // the row through CallChangeValue.
    virtual void ShowInlineEdit(const PropertyElementPtr& row, const QRect& place, const QString& text) = 0;
    virtual void HideInlineEdit() = 0;
    // Tells the user that what they entered was refused.
    virtual void Beep() = 0;
};
