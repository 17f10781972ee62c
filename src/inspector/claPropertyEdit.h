#pragma once

#include "inspector/InspectorDialogs.h"
#include "inspector/claPropertyElement.h"
#include "model/claDynamicVariables.h"
#include "platform/OneBasedList.h"

#include <QString>

class claProject;

// A row that edits keys of an attribute bag: caption on the left half, the kind's editor box
// on the right half, and an optional checkbox bound to a Boolean key of the same bag that
// switches the row on and off and enables or disables the rows it controls.
class claPropertyEdit : public claPropertyElement
{
public:
    static constexpr int32_t RowHeight = 22;
    // The pixel size of the caption text.
    static constexpr int32_t CaptionTextSize = 10;

    claPropertyEdit(const DynPtr& dyn, const QString& caption, claProject* project, const QString& checked);

    DynPtr Dyn;
    bool HasCheckbox;
    QString Caption;
    QString Checked;
    bool Enabled = true;
    OneBasedList<std::shared_ptr<claPropertyEdit>> EnableItems;
    // The project whose editor rebuilds the inspector after a change here; none skips it.
    claProject* Base;

    // Live: enabled and, with a checkbox, checked. A row that is not live draws dimmed.
    bool IsLive() const;
    // The width the caption may take in a row of the given width; a longer one is cut short.
    int32_t CaptionWidthLimit(int32_t width) const;

protected:
    int32_t Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width) override;
    void Event_AddEnableItem(const std::shared_ptr<claPropertyEdit>& row) override;
    bool Event_Action(int32_t x, int32_t y, int32_t width, int32_t top) override;
    void Event_ChangeValue(const QVariant& value) override;
    int32_t Event_GetHeight() override;

    // Events of the editor box, answered by the row kinds.
    virtual void Event_EditorUpdate(QPainter&, int32_t /*left*/, int32_t /*top*/, int32_t /*width*/, int32_t /*height*/) {}
    virtual bool Event_EditorAction(int32_t /*left*/, int32_t /*top*/, int32_t /*x*/, int32_t /*y*/, int32_t /*width*/, int32_t /*height*/)
    {
        return false;
    }
    virtual void Event_EditorChangeValue(const QVariant&) {}
    // Raised after a click stored the checkbox's new value; true refuses the change.
    virtual bool Event_CheckboxAction(bool) { return false; }
    // Runs a text dialog on the bag's value under key; the value changes only when the user
    // confirmed. False when the dialog is not set.
    bool EditText(const InspectorDialogs::TextEditor& editor, const QString& key);
    // Checkbox rows run their caption across the whole row and have no editor box.
    virtual bool IsCheckboxOnly() const { return false; }

private:
    bool IsChecked() const;
    // Flips the checkbox; true when the kind let the change stand.
    bool ToggleCheckbox();
    void RebuildSelection();
};

using PropertyEditPtr = std::shared_ptr<claPropertyEdit>;
