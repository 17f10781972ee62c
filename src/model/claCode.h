#pragma once

#include "model/claItemPart.h"

class claHtmlFile;
class claCreateWebsite;

// User code (HTML or CSS) kept under Prefix + "Code"; the owner decides where the build puts it.
class claCode : public claItemPart
{
public:
    // captionKey: the translation key of the code row's caption, looked up when the inspector
    // shows the row (not at every construction: opening a project makes thousands of these).
    claCode(DynPtr dyn, const QString& prefix, claProject* project, const QString& captionKey);

    // The stored text unchanged; the page and build are accepted for the owner's convenience.
    QString Export(claHtmlFile* html = nullptr, claCreateWebsite* build = nullptr) const;

protected:
    void Event_BuildProperties(claPropertyEditSection& section) override;

    QString CaptionKey;
};
