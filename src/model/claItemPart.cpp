#include "model/claItemPart.h"

#include "platform/NilObjectException.h"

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
