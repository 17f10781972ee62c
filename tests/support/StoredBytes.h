#pragma once

#include "platform/BinaryStream.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The bytes a stored record is made of, for comparing saved output with expected bytes.
template <typename T>
QByteArray Saved(T& saved)
{
    QByteArray bytes;
    BinaryStream stream(&bytes);
    saved.Save(stream);
    return bytes;
}

inline QByteArray Int32(int32_t value)
{
    QByteArray bytes;
    BinaryStream(&bytes).WriteInt32(value);
    return bytes;
}

inline QByteArray PString(const QString& text)
{
    QByteArray bytes;
    BinaryStream(&bytes).WritePString(text);
    return bytes;
}
