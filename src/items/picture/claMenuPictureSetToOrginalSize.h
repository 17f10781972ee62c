#pragma once

#include <QAction>

class claPageItem;

// The context-menu command that gives a picture item back the size recorded for its picture
// (borders and paddings added) and resets the crop, as one undoable change.
class claMenuPictureSetToOrginalSize : public QAction
{
    Q_OBJECT

public:
    explicit claMenuPictureSetToOrginalSize(QObject* parent = nullptr);

    // The picture item acted on.
    claPageItem* Parent = nullptr;

    // The command; false, as it does not report itself handled.
    bool Event_Action();
};
