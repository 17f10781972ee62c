#pragma once

#include <QString>

// Where window captions come from: the translation table of the run.
// A key the table does not hold yields the empty text.
namespace Translation {
using Lookup = QString (*)(const QString& key);
void SetLookup(Lookup lookup);
QString Text(const QString& key);
}
