#pragma once

#include <QString>

// A descriptor for reading the regular file at path, -1 where there is none or the name stands
// for something else (a folder, a pipe, a device). Opening it never blocks. The caller closes it.
int OpenRegularFile(const QString& path);
