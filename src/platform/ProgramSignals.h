#pragma once

// How the program meets the system's signals. Under a file-size limit (ulimit -f) a write
// beyond it raises SIGXFSZ, which would end the program and lose every window's unsaved work;
// ignored, the write fails with EFBIG instead, and the save says so as on a full disk.
class ProgramSignals
{
public:
    // Call at start in main(), before anything is written.
    static void Start();
};
