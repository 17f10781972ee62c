#pragma once

#include <QVariant>
#include <cstdint>
#include <memory>

class QPainter;
class InspectorHost;
class claPropertyEdit;
class claPropertyEditSection;

// Any row of an inspector section: the section and the inline field talk to rows only
// through these dispatchers; a row kind answers the events it implements.
class claPropertyElement : public std::enable_shared_from_this<claPropertyElement>
{
public:
    virtual ~claPropertyElement() = default;

    // The section holding the row; set each time the section draws it.
    std::weak_ptr<claPropertyEditSection> Parent;

    int32_t CallUpdate(QPainter& g, int32_t x, int32_t y, int32_t width);
    bool CallAction(int32_t x, int32_t y, int32_t width, int32_t top);
    void CallChangeValue(const QVariant& value);
    void CallAddEnableItem(const std::shared_ptr<claPropertyEdit>& row);
    int32_t CallGetHeight();
    bool CallSetFocus();

protected:
    virtual int32_t Event_Update(QPainter&, int32_t, int32_t, int32_t) { return 0; }
    virtual bool Event_Action(int32_t, int32_t, int32_t, int32_t) { return false; }
    virtual void Event_ChangeValue(const QVariant&) {}
    virtual void Event_AddEnableItem(const std::shared_ptr<claPropertyEdit>&) {}
    virtual int32_t Event_GetHeight() { return 0; }
    virtual bool Event_SetFocus() { return false; }

    // The inspector canvas, reached through the section that last drew the row; null while the
    // row has not been drawn.
    InspectorHost* Host() const;
};

using PropertyElementPtr = std::shared_ptr<claPropertyElement>;
