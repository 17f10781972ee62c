#include "inspector/claPropertyEditAreaTemplate.h"

#include "model/claProject.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

#include <QSet>

namespace {
const QString IdKey = QStringLiteral("Id");
const QString TemplateAreaKey = QStringLiteral("TemplateArea");

DynPtr FindArea(const OneBasedList<DynPtr>& areas, int32_t id)
{
    for (const DynPtr& area : areas) {
        if (area->IntegerValue(IdKey) == id)
            return area;
    }
    return nullptr;
}
}

claPropertyEditAreaTemplate::claPropertyEditAreaTemplate(const DynPtr& dyn, const QString& caption,
                                                         const QString& key, claProject* project,
                                                         const QString& checkboxKey)
    : claPropertyEditPopup(dyn, caption, key, project, checkboxKey)
{
    const OneBasedList<DynPtr> areas = ::Checked(project).TemplateAreaBags();
    const int32_t editedId = Dyn->IntegerValue(IdKey);
    AddRow(int32_t(0), Multilingual::GetString(QStringLiteral("AreaPropertyAreaTemplateNone")));
    AddSeperator();
    for (const DynPtr& candidate : areas) {
        if (candidate->IntegerValue(IdKey) != editedId && !ReachesEditedArea(candidate, areas))
            AddRow(candidate->Value(IdKey), candidate->StringValue(QStringLiteral("Name")));
    }
    if (!FindArea(areas, Dyn->IntegerValue(Value)))
        Dyn->SetValue(Value, int32_t(0));
}

bool claPropertyEditAreaTemplate::ReachesEditedArea(const DynPtr& candidate, const OneBasedList<DynPtr>& areas) const
{
    const int32_t editedId = Dyn->IntegerValue(IdKey);
    // A stored chain may already be a cycle elsewhere: stop at the first area seen twice.
    QSet<int32_t> seen;
    DynPtr current = candidate;
    while (current && !seen.contains(current->IntegerValue(IdKey))) {
        seen.insert(current->IntegerValue(IdKey));
        const int32_t next = current->IntegerValue(TemplateAreaKey);
        if (next == 0)
            return false;
        current = FindArea(areas, next);
        if (current && current->IntegerValue(IdKey) == editedId)
            return true;
    }
    return false;
}
