#pragma once

#include <cstdint>

class claPage;
class claProject;

// Pages whose chain of parents does not lead to the start page: left over from a damaged file
// or a removed parent. Template pages and template areas are never touched.
class claUnconnectedPages
{
public:
    // The page reached by following Parent ids from page for as long as the project has a page
    // of that id; a chain that comes back to a page already passed ends there and has no top page.
    static const claPage* TopPage(const claProject& project, const claPage& page);
    // Whether page's chain of parents ends at the page startId.
    static bool IsConnected(const claProject& project, const claPage& page, int32_t startId);
    // Removes every page that is not connected to the page startId from the project's page list,
    // last to first, and answers how many went. Records no undo step and marks nothing changed.
    static int Remove(claProject& project, int32_t startId);
};
