#pragma once

#include "pages/claPage.h"
#include "platform/OneBasedList.h"

#include <QList>
#include <QSet>
#include <cstdint>

class claProject;

// Rules of the page tree that every editor of it keeps: which pages form a branch, which moves
// keep the tree free of cycles, and removing a whole branch. Each walk along Parent values
// keeps the pages it has seen, so a damaged file whose parents form a loop cannot hang it.
class claPageTree
{
public:
    // A page that can be a parent: a folder page that is no alias page (an alias shows no children).
    static bool IsFolder(const claPage& page);
    // The Ids from the page up through its parents, the page first; ends at a missing parent
    // or at a repeat. Empty when no page has id.
    static QList<int32_t> Chain(const claProject& project, int32_t id);
    // Whether page id is root or lies below it.
    static bool IsInBranch(const claProject& project, int32_t id, int32_t root);
    // The Ids of root and of every page below it, however deep, in one walk down the tree;
    // empty when no page has root.
    static QSet<int32_t> BranchIds(const claProject& project, int32_t root);
    // Removes root and every page below it, however deep; the number of pages removed.
    static int RemoveBranch(claProject& project, int32_t root);

    // Whether page id may move under newParent and stand right after the page after (newParent
    // itself for its first place, or a page already under newParent): not the start page, a
    // folder page as parent, and no parent inside the moved branch.
    static bool CanMovePage(const claProject& project, int32_t id, int32_t newParent, int32_t after);
    // Checks with CanMovePage first and changes nothing when it refuses. The moved page takes the
    // first free name under its new parent; its own branch comes along.
    static bool MovePage(claProject& project, int32_t id, int32_t newParent, int32_t after);

    // Moves the template with Id id to stand right after the one with Id after (0: first).
    // Refused, with nothing changed, when either is not in the list or they are the same.
    template <typename T>
    static bool MoveTemplate(OneBasedList<std::shared_ptr<T>>& list, int32_t id, int32_t after)
    {
        const int from = IndexOfId(list, id);
        if (from == 0 || after == id || (after != 0 && IndexOfId(list, after) == 0))
            return false;
        const auto moved = list(from);
        list.RemoveAt(from);
        list.Insert(after == 0 ? 1 : IndexOfId(list, after) + 1, moved);
        return true;
    }

    // The 1-based index of the element whose Id is id, 0 when there is none.
    template <typename T>
    static int IndexOfId(const OneBasedList<std::shared_ptr<T>>& list, int32_t id)
    {
        for (int i = 1; i <= list.Count(); ++i)
            if (list(i)->Id() == id)
                return i;
        return 0;
    }
};
