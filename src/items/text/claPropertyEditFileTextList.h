#pragma once

#include "inspector/claPropertyEditFile.h"

class claItemText;

// The bullet picture of the selected list paragraphs; clearing the check box removes it.
class claPropertyEditFileTextList : public claPropertyEditFile
{
public:
    claPropertyEditFileTextList(const DynPtr& dyn, const QString& caption, const QString& key, claMedia* media,
                                const QString& fileTypes, claItemText* item, claProject* project,
                                const QString& checkboxKey);

    claItemText* ItemText;

protected:
    void Event_FileAction(const QString& file) override;
    bool Event_FileCheckboxAction(bool value) override;
};
