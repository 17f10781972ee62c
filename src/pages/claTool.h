#pragma once

#include "pages/PrivateDragTypes.h"
#include "pages/claPageItem.h"

#include <QImage>
#include <QMimeData>
#include <QString>

#include <any>
#include <cstdint>
#include <memory>

class QObject;
class claTools;

// One button of the tool palette: its icon, help text and the size of the object it creates.
// Pressing the button starts a drag carrying the new object to the editing canvas. Kinds set
// their icon, help text and size in Event_Open and put their drag data on in Event_Action;
// the object itself travels in DragItem(), the receiver takes it from there.
class claTool
{
public:
    virtual ~claTool() = default;

    // A tool of kind T, opened: its icon, help text and size set, the icon masked.
    template <typename T>
    static std::unique_ptr<T> New()
    {
        auto tool = std::make_unique<T>();
        tool->Constructor();
        return tool;
    }

    // The object of the last item or element drag; cleared by the next press of any tool.
    static std::any& DragItem();

    // Runs the whole drag from a press at x, y of the window (window coordinates).
    virtual void callAction(QObject* window, int32_t x, int32_t y);
    // The drag data of a press, made as callAction makes it, without running the drag.
    std::unique_ptr<QMimeData> MakeDragData();

    int32_t Width() const { return mWidth; }
    int32_t Height() const { return mHeight; }

    QImage Icon;
    QString HelpTag;
    claTools* Parent = nullptr;

protected:
    virtual void Constructor();
    virtual void Event_Open() {}
    virtual void Event_SetSize() {}
    virtual void Event_Action(QMimeData& drag) = 0;

    // The Action of an item tool: the tag under the item drag type, and a new item of kind T
    // with no project and an empty bag as the dragged object.
    template <typename T>
    static void DragNewItem(QMimeData& drag, const QString& tag)
    {
        drag.setData(PrivateDragTypes::PageItem, tag.toUtf8());
        DragItem() = PageItemPtr(claPageItem::New<T>(nullptr, std::make_shared<claDynamicVariables>()));
    }

    int32_t mWidth = 100;
    int32_t mHeight = 100;
};
