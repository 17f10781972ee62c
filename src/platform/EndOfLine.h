#pragma once

#include <QString>

// The program's one line end: a single CR. Generated text that other code re-indents
// (CSS rule bodies, for one) relies on every line ending with exactly this.
inline QString EndOfLine()
{
    return QStringLiteral("\r");
}
