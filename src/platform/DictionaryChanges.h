#pragma once

#include <QtGlobal>

// Counts the changes dictionaries have had on this thread: a drawing made from model values
// is stale once the count has moved.
class DictionaryChanges
{
public:
    static quint64 Count() { return sCount; }
    // Called by Dictionary at every change of an entry (a write that leaves it as it was is none),
    // and by what else drawings read of the model: a text's words, the font template table.
    static void Add() { ++sCount; }

private:
    static inline thread_local quint64 sCount = 0;
};
