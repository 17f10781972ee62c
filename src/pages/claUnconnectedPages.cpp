/*
 * Deletes the pages whose climb through their parents does not end at the start page.
 */
#include "pages/claUnconnectedPages.h"

#include "model/claProject.h"
#include "pages/claPage.h"

#include <QSet>

const claPage* claUnconnectedPages::TopPage(const claProject& project, const claPage& page)
{
    QSet<const claPage*> passed;
    const claPage* current = &page;
    while (true) {
        passed.insert(current);
        const std::shared_ptr<claPage> parent = project.GetPage(current->Bag().IntegerValue(claPage::ParentKey));
        if (!parent)
            return current;
        // A damaged file can hold a cycle of parents: such pages reach no top page.
        if (passed.contains(parent.get()))
            return nullptr;
        current = parent.get();
    }
}

bool claUnconnectedPages::IsConnected(const claProject& project, const claPage& page, int32_t startId)
{
    const claPage* top = TopPage(project, page);
    // A circle gives no top page and so counts as not connected. The start page must have no
    // parent in the project itself, or no page would pass.
    return top && top->Id() == startId;
}

int claUnconnectedPages::Remove(claProject& project, int32_t startId)
{
    int removed = 0;
    // Backwards, so a removal leaves the indexes still to be visited valid. Each test climbs
    // through the list as it then stands.
    for (int j = project.Page.Count(); j >= 1; --j) {
        if (!IsConnected(project, *project.Page(j), startId)) {
            project.Page.RemoveAt(j);
            ++removed;
        }
    }
    return removed;
}
