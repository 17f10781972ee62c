#pragma once

#include "model/claItemPart.h"

class claHtmlFile;
class claCreateWebsite;

// User code (HTML or CSS) kept under Prefix + "Code"; the owner decides where the build puts it.
class claCode : public claItemPart
{
public:
    // caption: the code row's caption, already translated by the owner.
    claCode(DynPtr dyn, const QString& prefix, claProject* project, const QString& caption);

    // The stored text unchanged; the page and build are accepted for the owner's convenience.
    QString Export(claHtmlFile* html = nullptr, claCreateWebsite* build = nullptr) const;

protected:
    void Event_BuildProperties(claPropertyEditSection& section) override;

    QString Caption;
};
