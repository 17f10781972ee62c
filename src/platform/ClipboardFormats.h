#pragma once

#include <QString>

// What the system clipboard holds, read once after each change of it: asking the display server
// is a round trip to another program, and the menus ask at every key that may be a shortcut.
class ClipboardFormats
{
public:
    // Whether the clipboard holds plain text or data of the type format. On the GUI thread only.
    static bool HasTextOr(const QString& format);
};
