#pragma once

#include <QString>

// The first name base + " " + n + extension (n = 1, 2, ...) that nothing in folder has yet:
// a file kept beside another of the same name. extension comes with its dot, or is "".
QString FreeFileName(const QString& folder, const QString& base, const QString& extension);
