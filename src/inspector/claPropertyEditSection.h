#pragma once

#include "inspector/claPropertyElement.h"
#include "platform/OneBasedList.h"

#include <QImage>
#include <QString>

// One titled, collapsible group of inspector rows: lays its rows out, draws them, passes a
// click to the row under it and moves the inline field on to the next row on Tab.
class claPropertyEditSection : public std::enable_shared_from_this<claPropertyEditSection>
{
public:
    static constexpr int32_t HeaderHeight = 21;
    static constexpr int32_t RowsDrawnTop = 23;
    static constexpr int32_t RowsHitTop = 21;
    static constexpr int32_t RowLeft = 4;

    explicit claPropertyEditSection(const QString& title);

    OneBasedList<PropertyElementPtr> Properties;
    QString Title;
    QImage Arrow;
    QImage ArrowSelected;
    InspectorHost* Parent = nullptr;

    void AddSeperator();
    // Draws the section with its top at top; returns the height drawn.
    int32_t Update(QPainter& g, int32_t top, int32_t width, bool open);
    int32_t GetHeight(bool open);
    // A click at canvas x, y pixels below the section's top; true when a row changed a value.
    bool Action(int32_t x, int32_t y, int32_t width, int32_t top);
    // Offers the focus to the rows after the active one, wrapping once round the section.
    void FocusNext();

private:
    int32_t Active = 0;
};

using SectionPtr = std::shared_ptr<claPropertyEditSection>;
