#pragma once

#include <QString>

// The program's line end inside model text and generated CSS: a single CR.
// Text files of the website build turn it into CR LF when they are written.
inline QString EndOfLine()
{
    return QStringLiteral("\r");
}
