#pragma once

#include <QStringList>

// What a command line asks the program to open. The toolkit reads its own options out of the
// arguments (-platform xcb, --style=fusion, -reverse, ...), with one dash or two; every other
// argument that is not empty names a file, resolved against the start's working folder. A first
// start opens these files and a later start hands them to the running program, so both read
// them here, from the arguments as the program was given them.
class CommandLine
{
public:
    static QStringList Files(int argc, const char* const argv[]);
};
