#pragma once

#include "pages/claPageArea.h"
#include "pages/claPageItem.h"
#include "platform/OneBasedList.h"

#include <memory>

class claMedia;

// The application's own clipboard of page items, apart from the system clipboard and shared
// by every document window. Its copies belong to no project and refer to media by their ids in
// the clipboard's own library, so they can be pasted into any open project, also after the
// project they came from has been closed. It lives in memory only.
class claClipboard
{
public:
    claClipboard();
    virtual ~claClipboard();
    claClipboard(const claClipboard&) = delete;
    claClipboard& operator=(const claClipboard&) = delete;

    // The application's one clipboard, made on first use and kept until the program ends.
    static claClipboard& Instance();

    // Forgets the page area and every copy, and starts a new, empty media library.
    virtual void Clear();

    // The copies held, in the order they were copied; never locked, never placed on a page.
    OneBasedList<PageItemPtr> PageItem;
    std::shared_ptr<claMedia> Media;
    // Kept for a copied page area; nothing fills it yet, Clear empties it.
    PageAreaPtr PageArea;
};
