// Keys on a page area: in item edit mode they belong to the item; otherwise the arrow keys
// nudge the selection by one page pixel at any zoom, and Backspace or Delete delete it.

#include "pages/claPageArea.h"

#include "pages/EditorHost.h"
#include "pages/UndoRuns.h"
#include "platform/NumberUtils.h"

bool claPageArea::Event_KeyDown(const QString& key)
{
    if (EditSelectedItem) {
        if (Selected(1)->CallKeyDown(key))
            return true;
        if (!key.startsWith(KeyText(CodeEscape)))
            return false;
        StopEdit(-32000, -32000);
        return true;
    }
    if (key.isEmpty() || AnySelectedLocked())
        return false;
    switch (key.at(0).unicode()) {
    case CodeLeft: Nudge(-1, 0); break;
    case CodeRight: Nudge(1, 0); break;
    case CodeUp: Nudge(0, -1); break;
    case CodeDown: Nudge(0, 1); break;
    case CodeBackspace:
    case CodeForwardDelete: DeleteSelection(); break;
    default: break;
    }
    // The keys the area acts on still leave the page free to see them.
    return false;
}

void claPageArea::Nudge(int32_t dx, int32_t dy)
{
    if (Selected.IsEmpty())
        return;
    for (const PageItemPtr& item : Selected) {
        claDynamicVariables& bag = item->Bag();
        bag.SetValue(LeftKey, DoubleToInt32(double(bag.IntegerValue(LeftKey)) + dx));
        bag.SetValue(TopKey, DoubleToInt32(double(bag.IntegerValue(TopKey)) + dy));
    }
    EditorHost* editor = Editor();
    if (!editor)
        return;
    editor->Refresh();
    // Nudges in a row with the same selection undo at once.
    if (NudgeRun == 0)
        NudgeRun = UndoRuns::New();
    editor->CallSetUndoStepOfRun(NudgeRun);
    editor->CallSetSaveChanges();
    editor->RefreshProperties();
}
