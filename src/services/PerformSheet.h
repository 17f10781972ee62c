#pragma once

// The progress sheet a job shows on its document window while it runs. The user interface makes
// it through the factory it sets on claPerformThread; the sheet belongs to its window.
class PerformSheet
{
public:
    virtual ~PerformSheet() = default;
    // Closes the sheet; the only way it closes. The sheet is gone afterwards.
    virtual void Finish() = 0;
    // Shows how far the job is: value of maximum steps; 0 of 0 is a busy bar.
    virtual void SetProgress(int /*value*/, int /*maximum*/) {}
};
