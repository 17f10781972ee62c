#pragma once

#include <QtGlobal>

// Counts the changes dictionaries have had on this thread: a drawing made from model values
// is stale once the count has moved.
class DictionaryChanges
{
public:
    static quint64 Count() { return sCount; }
    // Called by Dictionary at every change of an entry.
    static void Add() { ++sCount; }

private:
    static inline thread_local quint64 sCount = 0;
};
