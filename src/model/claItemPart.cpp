#include "model/claItemPart.h"

#include "platform/NilObjectException.h"

claItemPart::claItemPart(DynPtr dyn, const QString& prefix, claProject* project)
    : Dyn(std::move(dyn))
    , Prefix(prefix)
    , Base(project)
{
}

void claItemPart::CallSetBase(claProject* project)
{
    Base = project;
    Event_SetBase(project);
}

claDynamicVariables& claItemPart::Bag() const
{
    return Checked(Dyn);
}
