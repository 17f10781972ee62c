#pragma once

#include "model/claDynamicVariables.h"

#include <QList>
#include <QString>

class claProject;
class claPropertyEditSection;
class Dictionary;

// A reusable group of settings of a model object. It keeps no values of its own: every value
// lives in the owner's attribute bag under the part's prefix followed by a fixed key name.
class claItemPart
{
public:
    claItemPart(DynPtr dyn, const QString& prefix, claProject* project);
    virtual ~claItemPart() = default;
    claItemPart(const claItemPart&) = delete;
    claItemPart& operator=(const claItemPart&) = delete;

    void CallBuildProperties(claPropertyEditSection& section);
    void CallSetBase(claProject* project);
    void CallUseMedia(Dictionary& used);

    // The bag key of a key name: the prefix followed directly by the name. Without a prefix the
    // name itself, shared rather than copied: parts look keys up in every drawing and build.
    QString Key(const QString& name) const { return Prefix.isEmpty() ? name : Prefix + name; }
    // The keys of names (a list that lives as long as the program) under the prefix, in their
    // order: built once for each prefix and list, as parts are made by the thousand (seventeen
    // for each menu entry) and appending the texts anew for every one cost most of making them.
    QList<QString> Keys(const QList<QString>& names) const;
    // The owner's bag; a part without one throws.
    claDynamicVariables& Bag() const;
    // The owner's project; a part without one throws.
    claProject& Project() const;

    DynPtr Dyn;
    QString Prefix;
    claProject* Base = nullptr;

protected:
    virtual void Event_BuildProperties(claPropertyEditSection&) {}
    virtual void Event_SetBase(claProject*) {}
    virtual void Event_UseMedia(Dictionary&) {}
};
