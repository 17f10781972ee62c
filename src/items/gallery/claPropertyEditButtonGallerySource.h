#pragma once

#include "inspector/claPropertyEditButton.h"

#include <functional>
#include <memory>

class claItemGallery;

// The gallery's picture source: its button asks for a folder and starts the folder import job,
// which replaces the gallery's pictures by those of the folder. The row edits no key itself.
class claPropertyEditButtonGallerySource : public claPropertyEditButton
{
public:
    claPropertyEditButtonGallerySource(const DynPtr& dyn, const QString& caption, claProject* project,
                                       std::shared_ptr<claItemGallery> gallery, const QString& checkboxKey);

    // The folder chooser: the chosen folder, "" when cancelled. The user interface sets it.
    using FolderChooser = std::function<QString()>;
    static void SetFolderChooser(FolderChooser chooser);

protected:
    bool Event_EditorAction(int32_t left, int32_t top, int32_t x, int32_t y, int32_t width, int32_t height) override;

private:
    std::weak_ptr<claItemGallery> Gallery;
};
