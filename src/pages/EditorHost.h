#pragma once

#include <QtCore/qnamespace.h>
#include <cstdint>
#include <memory>

class QPainter;
class claPage;

// What the model asks of the editor canvas that shows its project: record an undo step, mark
// the document changed, redraw, and rebuild the inspector and tool palette after a change. The
// document window's editor implements it; a project without an editor asks nothing.
class EditorHost
{
public:
    virtual ~EditorHost() = default;

    void CallSetUndoStep() { Event_SetUndoStep(); }
    void CallSetSaveChanges() { Event_SetSaveChanges(); }
    virtual void Refresh() = 0;
    virtual void UpdateSelection() = 0;

    // Selection marks in canvas pixels, in one of the canvas's selection styles.
    virtual void DrawSelection(QPainter&, int32_t /*x*/, int32_t /*y*/, int32_t /*width*/, int32_t /*height*/,
                               int32_t /*style*/) {}
    // The canvas height in pixels, rulers included; the page's content reaches at least this far down.
    virtual int32_t CanvasHeight() const { return 0; }
    virtual void SetMouseCursor(Qt::CursorShape) {}
    // Rebuilds the page list, keeping its selection (a page became a folder page or a file page).
    virtual void UpdatePagesList() {}
    // The page the canvas shows; none while it shows a template area or nothing.
    virtual std::shared_ptr<claPage> ShownPage() const { return nullptr; }

protected:
    virtual void Event_SetUndoStep() {}
    virtual void Event_SetSaveChanges() {}
};
