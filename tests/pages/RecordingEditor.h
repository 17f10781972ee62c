#pragma once

#include "pages/EditorHost.h"

#include <QAction>
#include <QList>
#include <QRect>

// An editor canvas for tests: counts what the model asks of it and records the selection
// marks it is asked to draw.
class RecordingEditor : public EditorHost
{
public:
    struct Mark
    {
        QRect Place;
        int32_t Style;
        bool operator==(const Mark&) const = default;
    };

    int UndoSteps = 0;
    int SaveChanges = 0;
    int Refreshes = 0;
    int SelectionUpdates = 0;
    int PagesListUpdates = 0;
    int32_t Height = 617;
    Qt::CursorShape Cursor = Qt::ArrowCursor;
    QList<Mark> Marks;
    double Scale = 1.0;
    int32_t Width = 800;
    Qt::KeyboardModifiers Keys = Qt::NoModifier;
    int PropertiesRefreshes = 0;
    int Beeps = 0;
    // The run of each undo step recorded as part of a run.
    QList<quint64> Runs;

    void Refresh() override { ++Refreshes; }
    void UpdateSelection() override { ++SelectionUpdates; }
    void DrawSelection(QPainter&, int32_t x, int32_t y, int32_t width, int32_t height, int32_t style) override
    {
        Marks.append({QRect(x, y, width, height), style});
    }
    int32_t CanvasHeight() const override { return Height; }
    void SetMouseCursor(Qt::CursorShape shape) override { Cursor = shape; }
    void UpdatePagesList() override { ++PagesListUpdates; }
    double Zoom() const override { return Scale; }
    int32_t CanvasWidth() const override { return Width; }
    Qt::KeyboardModifiers KeyboardModifiers() const override { return Keys; }
    void RefreshProperties() override { ++PropertiesRefreshes; }
    void Beep() override { ++Beeps; }

protected:
    void Event_SetUndoStep() override { ++UndoSteps; }
    void Event_SetSaveChanges() override { ++SaveChanges; }
    void Event_SetUndoStepOfRun(quint64 run, claPageItem*) override
    {
        ++UndoSteps;
        Runs.append(run);
    }
};
