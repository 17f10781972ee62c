#pragma once

// Closes descriptor on a thread of its own. The last close of a file that lost its name frees
// its blocks, which for a file of many megabytes takes a while nobody should wait for.
void CloseInBackground(int descriptor);
