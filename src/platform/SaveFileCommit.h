#pragma once

#include <QString>

class DurableSaveFile;

// Replaces the old file with the new one only when every byte reached the disk: where the last
// buffered write or the sync fails (a full disk, a failing device), the write is cancelled and
// the old file stays whole, so a truncated file never stands behind a reported success. The
// answer is why it failed, "" when the new file is in place.
// Freeing a large replaced file's disk blocks is left to a thread of its own, so it does not
// hold up the save.
QString CommitSaveFile(DurableSaveFile& file);
// The two halves of CommitSaveFile, for a caller that looks at the old file between them: the
// first makes every byte durable (cancelling the write when it cannot), the second puts the new
// file in place. Each answers why it failed, "" when it did its part.
QString SyncSaveFile(DurableSaveFile& file);
QString ReplaceWithSaveFile(DurableSaveFile& file);
