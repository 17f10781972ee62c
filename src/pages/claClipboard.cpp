#include "pages/claClipboard.h"

#include "media/claMedia.h"

claClipboard::claClipboard()
    : Media(std::make_shared<claMedia>())
{
}

claClipboard::~claClipboard() = default;

claClipboard& claClipboard::Instance()
{
    // Never destroyed: its copies may hold objects that must not outlive the application object.
    static claClipboard* const clipboard = new claClipboard();
    return *clipboard;
}

void claClipboard::Clear()
{
    PageArea.reset();
    for (int32_t n = PageItem.Count(); n >= 1; --n)
        PageItem.RemoveAt(n);
    Media = std::make_shared<claMedia>();
}
