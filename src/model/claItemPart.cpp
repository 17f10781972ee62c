#include "model/claItemPart.h"

#include "platform/NilObjectException.h"

#include <QHash>
#include <utility>

claItemPart::claItemPart(DynPtr dyn, const QString& prefix, claProject* project)
    : Dyn(std::move(dyn)), Prefix(prefix), Base(project)
{
}

void claItemPart::CallBuildProperties(claPropertyEditSection& section)
{
    Event_BuildProperties(section);
}

void claItemPart::CallSetBase(claProject* project)
{
    Base = project;
    Event_SetBase(project);
}

void claItemPart::CallUseMedia(Dictionary& used)
{
    Event_UseMedia(used);
}

claDynamicVariables& claItemPart::Bag() const
{
    return Checked(Dyn);
}

claProject& claItemPart::Project() const
{
    return Checked(Base);
}

QList<QString> claItemPart::Keys(const QList<QString>& names) const
{
    if (Prefix.isEmpty())
        return names;
    // One table a thread, so parts can be made anywhere without a lock. Prefixes are the
    // program's own few texts, so the table stays small.
    thread_local QHash<std::pair<const QList<QString>*, QString>, QList<QString>> built;
    QList<QString>& keys = built[{&names, Prefix}];
    if (keys.isEmpty())
        for (const QString& name : names)
            keys.append(Prefix + name);
    return keys;
}
