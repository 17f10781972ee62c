/*
 * Shows the media library in its dialog and, when the user confirms, writes the edited names and
 * descriptions back.
 */
#include "app/App.h"
#include "media/claMedia.h"
#include "media/winEditMedia.h"
#include "services/claDialogButton.h"

bool claMedia::ShowMediaEditor()
{
    // Has to come before the rows are filled, so that no row stands for an entry removed here;
    // cancelling does not bring one back.
    DeleteNotUsedMedia();
    winEditMedia* dialog = winEditMedia::Instance();
    dialog->SetMedia(this);
    for (int i = 0; i < Media.Count(); ++i) {
        const int32_t id = Media.Key(i).toInt();
        dialog->AddRow(id, GetName(id), App::FormatByteString(static_cast<int32_t>(GetMedia(id).size())),
                       GetComment(id));
    }
    const bool confirmed = dialog->ShowModal() == dialog->ActionButton();
    if (confirmed) {
        for (int row = 0; row < dialog->RowCount(); ++row) {
            // Entries are found by the row's id, not by its position.
            const int32_t id = dialog->RowId(row);
            Comment.SetValue(id, dialog->RowDescription(row));
            Name.SetValue(id, dialog->RowName(row));
        }
    }
    dialog->close();
    return confirmed;
}
