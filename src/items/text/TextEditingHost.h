#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class claPage;

// What a text item being edited asks of the canvas beyond EditorHost: the mouse cursor, the
// document window's undo lock, the shown page, the beep and the Edit menu's enabled items. The
// canvas that is a project's Editor implements it as well; without it these requests do nothing.
class TextEditingHost
{
public:
    virtual ~TextEditingHost() = default;

    // The I-beam over text, the standard arrow otherwise.
    virtual void SetTextCursor(bool textCursor) = 0;
    // While locked, inspector changes record no undo snapshot (still marked changed and redrawn).
    virtual void SetLockUndo(bool locked) = 0;
    // The page the canvas shows; none while it shows a template area.
    virtual std::shared_ptr<claPage> ShownPage() const = 0;
    virtual void Beep() = 0;
    // Enables one Edit menu item by its name ("EditPaste", "EditCopy", ...).
    virtual void EnableMenuItem(const QString& name) = 0;
    // EditorHost::UpdateSelection after an edit that left the canvas above row top and from row
    // bottom on as it was, so only the rows between need painting again.
    virtual void UpdateSelectionBetween(int32_t top, int32_t bottom) = 0;
    // Paints the rows between top and bottom again, leaving the inspector and the tools as they are.
    virtual void RefreshBetween(int32_t top, int32_t bottom) = 0;
    // The height of the part of the canvas that shows the page, in canvas pixels.
    virtual int32_t ViewHeight() const = 0;
};
