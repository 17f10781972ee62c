#pragma once

#include <QString>
#include <stdexcept>

// A file could not be created or written (a full disk, a missing right): an I/O failure the
// user is told about, never to be mistaken for a missing object.
class WriteError : public std::runtime_error
{
public:
    explicit WriteError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};
