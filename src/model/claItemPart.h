#pragma once

#include "model/claDynamicVariables.h"

#include <QString>

class claProject;

// Base of the parts that keep their values in their owner's attribute bag, each key being
// the part's prefix followed by a fixed name. The project is a back reference: the project
// owns (through its owners) every part that points to it.
class claItemPart
{
public:
    claItemPart(DynPtr dyn, const QString& prefix, claProject* project);
    virtual ~claItemPart() = default;
    claItemPart(const claItemPart&) = delete;
    claItemPart& operator=(const claItemPart&) = delete;

    DynPtr Dyn;
    QString Prefix;
    claProject* Base;

    void CallSetBase(claProject* project);

protected:
    virtual void Event_SetBase(claProject*) {}

    // The bag key of one of the part's values.
    QString Key(const QString& name) const { return Prefix + name; }
    // The owner's bag; a part without one throws.
    claDynamicVariables& Bag() const;
};
