#pragma once

// Qt values as GoogleTest prints them in failure messages: readable text instead of object
// bytes. Every test program includes this first (see CMakeLists.txt), so the printers are
// found wherever a Qt value is compared.

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Printable ASCII as it is, every other byte as \xNN.
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    static const char digits[] = "0123456789abcdef";
    *out << '"';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\' && byte != '"')
            *out << c;
        else
            *out << "\\x" << digits[byte >> 4] << digits[byte & 15];
    }
    *out << '"';
}

inline void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << 'x' << size.height();
}

inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << '(' << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height() << ')';
}
