#pragma once

#include <QString>
#include <stdexcept>

// A media file could not be written into the website folder; the build stops with the message.
class MediaExportError : public std::runtime_error
{
public:
    explicit MediaExportError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};
