#include "inspector/claPropertyEditMedia.h"

#include "media/claMedia.h"
#include "platform/NilObjectException.h"

claPropertyEditMedia::claPropertyEditMedia(const DynPtr& dyn, const QString& caption, claMedia* media,
                                           const QString& buttonCaption, claProject* project,
                                           const QString& checkboxKey)
    : claPropertyEditButton(dyn, caption, buttonCaption, project, checkboxKey)
    , Media(media)
{
}

bool claPropertyEditMedia::Event_EditorAction(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    // A confirmed dialog may have renamed entries: that counts as a change of the project.
    return ::Checked(Media).ShowMediaEditor();
}
