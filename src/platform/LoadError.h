#pragma once

#include <stdexcept>
#include <QString>

// Thrown when stored bytes cannot be what they claim to be (a damaged or foreign file).
// Callers turn it into a clear message; nothing half-loaded is kept.
class LoadError : public std::runtime_error
{
public:
    explicit LoadError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};
