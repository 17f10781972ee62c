#include "pages/claTools.h"

void claTools::ResetTools()
{
    for (int32_t i = Tool.Count(); i >= 1; --i) {
        Tool.RemoveAt(i);
        ToolPos.RemoveAt(i);
    }
}

void claTools::AddTool(std::unique_ptr<claTool> tool)
{
    tool->Parent = this;
    Tool.Append(std::move(tool));
    ToolPos.Append(0);
}
