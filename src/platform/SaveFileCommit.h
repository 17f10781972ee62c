#pragma once

#include <QString>

class QSaveFile;

// Replaces the old file with the new one only when every byte reached the disk. QSaveFile's own
// commit() renames the temporary file into place even when the last buffered write failed
// (a full disk), which would leave a truncated file behind a reported success. On any failure
// the write is cancelled and the old file stays whole. The answer is why it failed, "" when the
// new file is in place.
QString CommitSaveFile(QSaveFile& file);
