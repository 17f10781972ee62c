#pragma once

#include <QtCore/qglobal.h>
#include <QtCore/qnamespace.h>
#include <cstdint>
#include <memory>

class QPainter;
class claPage;
class claPageItem;
class QString;

// What the model asks of the editor canvas that shows its project: record an undo step, mark
// the document changed, redraw, and rebuild the inspector and tool palette after a change. The
// document window's editor implements it; a project without an editor asks nothing.
class EditorHost
{
public:
    virtual ~EditorHost() = default;

    void CallSetUndoStep() { Event_SetUndoStep(); }
    void CallSetSaveChanges() { Event_SetSaveChanges(); }
    // An undo step that takes the place of the previous one when that was recorded for the same
    // run with nothing recorded since, so a run of small steps undoes at once. run is never 0.
    // changed, when given, is the one item the step changed since the run's previous step.
    void CallSetUndoStepOfRun(quint64 run, claPageItem* changed = nullptr) { Event_SetUndoStepOfRun(run, changed); }
    virtual void Refresh() = 0;
    // Paints again the part of the canvas that the caret of the text being edited takes, after
    // it blinked to shown or hidden; a canvas that cannot tell that part paints everything again.
    virtual void RefreshCaret(bool /*caretShown*/) { Refresh(); }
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
    // Canvas pixels per page pixel.
    virtual double Zoom() const { return 1.0; }
    // Enables one Edit or Format menu item by its name ("EditPaste", "FormatLock", ...) during
    // the menu update pass.
    virtual void EnableMenuItem(const QString& /*name*/) {}
    // The canvas width in pixels, rulers included; guide lines cross all of it.
    virtual int32_t CanvasWidth() const { return 0; }
    // The Shift and Control keys as they are now, not as an earlier event saw them.
    virtual Qt::KeyboardModifiers KeyboardModifiers() const { return Qt::NoModifier; }
    // Redraws the inspector with the current values, without rebuilding its rows.
    virtual void RefreshProperties() {}
    virtual void Beep() {}

protected:
    virtual void Event_SetUndoStep() {}
    virtual void Event_SetSaveChanges() {}
    virtual void Event_SetUndoStepOfRun(quint64, claPageItem*) { Event_SetUndoStep(); }
};
