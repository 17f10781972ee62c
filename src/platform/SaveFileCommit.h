#pragma once

#include <QString>

class QSaveFile;

// Replaces the old file with the new one only when every byte reached the disk. QSaveFile's own
// commit() renames the temporary file into place even when the last buffered write or the sync
// failed (a full disk, a failing device), which would leave a truncated file behind a reported
// success. On any failure the write is cancelled and the old file stays whole. The answer is why
// it failed, "" when the new file is in place.
// Freeing a large replaced file's disk blocks is left to a thread of its own, so it does not
// hold up the save.
QString CommitSaveFile(QSaveFile& file);
// The two halves of CommitSaveFile, for a caller that looks at the old file between them: the
// first makes every byte durable (cancelling the write when it cannot), the second puts the new
// file in place. Each answers why it failed, "" when it did its part.
QString SyncSaveFile(QSaveFile& file);
QString ReplaceWithSaveFile(QSaveFile& file);
