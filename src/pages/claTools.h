#pragma once

#include "pages/claTool.h"
#include "platform/OneBasedList.h"

#include <memory>

// The tool palette's tools: refilled on every selection change by the BuildTools event of the
// shown page, area or item, in the order they are added.
class claTools
{
public:
    virtual ~claTools() = default;

    // Removes every tool; the shown page of tools stays.
    virtual void ResetTools();
    virtual void AddTool(std::unique_ptr<claTool> tool);

    OneBasedList<std::shared_ptr<claTool>> Tool;
    // Left x of each tool's cell from the last drawing, parallel to Tool; 0 for one never shown.
    OneBasedList<int32_t> ToolPos;
    int32_t Page = 0;
};
