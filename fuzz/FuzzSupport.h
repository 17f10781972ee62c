#pragma once

#include "platform/BinaryStream.h"
#include "platform/LoadError.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares. A target loads the input; a refused input must throw
// LoadError and nothing else, and an accepted one must save to bytes that load and save
// again to the very same bytes. Any other exception or a difference aborts, which libFuzzer
// reports as a finding.

QByteArray FuzzInput(const uint8_t* data, size_t size);

// Runs load; answers false when it refused the input with LoadError.
template <typename Load>
bool Accepted(Load&& load)
{
    try {
        load();
        return true;
    } catch (const LoadError&) {
        return false;
    }
}

// Aborts with what when the bytes saved from the input differ from those saved after reloading them.
void RequireSame(const QByteArray& first, const QByteArray& again, const char* what);

// The bytes a record's Save writes.
template <typename T>
QByteArray SavedBytes(T& record)
{
    QByteArray bytes;
    BinaryStream stream(&bytes);
    record.Save(stream);
    return bytes;
}

// Reads a record's Load from bytes, with what else its Load takes.
template <typename T, typename... Context>
void LoadBytes(T& record, QByteArray bytes, Context&... context)
{
    BinaryStream stream(&bytes);
    record.Load(stream, context...);
}
