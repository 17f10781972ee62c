#pragma once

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

protected:
    virtual void Event_SetUndoStep() {}
    virtual void Event_SetSaveChanges() {}
};
