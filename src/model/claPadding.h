#pragma once

#include "model/claItemPart.h"

// Padding of an owner: four Int32 widths in pixels, written as one CSS declaration.
class claPadding : public claItemPart
{
public:
    // changeSize: the inspector rows keep the owner's outer Width and Height in step.
    claPadding(DynPtr dyn, const QString& prefix, claProject* project, bool changeSize);

    QString Export() const;

    bool ChangeSize;

protected:
    void Event_BuildProperties(claPropertyEditSection& section) override;
};
