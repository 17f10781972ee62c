#pragma once

#include <QtCore/qglobal.h>

// Runs of small undo steps (nudges, typing) that undo at once: a step of a run takes the place
// of the run's previous step (EditorHost::CallSetUndoStepOfRun).
namespace UndoRuns {

// A run number not used before, one number space for every kind of run in the program.
inline quint64 New()
{
    static quint64 last = 0;
    return ++last;
}

}
