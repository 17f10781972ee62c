/*
 * Fills a popup with the areas that the edited area may take as its template. The work is done
 * once, in the constructor: a "none" row with id 0, a separator, then the areas that pass the
 * check against cycles. Last, a stored id that matches no area is reset to 0, so the popup starts
 * on an existing choice.
 */
#include "inspector/claPropertyEditAreaTemplate.h"

#include "model/claProject.h"
#include "pages/claEditorPart.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

#include <QSet>

namespace {
DynPtr FindArea(const OneBasedList<DynPtr>& areas, int32_t id)
{
    for (const DynPtr& area : areas) {
        if (area->IntegerValue(claEditorPart::IdKey) == id)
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
    const int32_t editedId = Dyn->IntegerValue(claEditorPart::IdKey);
    AddRow(int32_t(0), Multilingual::GetString(QStringLiteral("AreaPropertyAreaTemplateNone")));
    AddSeperator();
    for (const DynPtr& candidate : areas) {
        // The edited area is ruled out by its id first, because the walk compares only the areas
        // that come after the candidate.
        if (candidate->IntegerValue(claEditorPart::IdKey) != editedId && !ReachesEditedArea(candidate, areas))
            AddRow(candidate->Value(claEditorPart::IdKey), candidate->StringValue(claEditorPart::NameKey));
    }
    if (!FindArea(areas, Dyn->IntegerValue(Value)))
        Dyn->SetValue(Value, int32_t(0));
}

// Follows template ids from candidate onwards. If area 1 is edited, 2 names 3 and 3 names 1, the
// walk from 2 reaches 1 and returns true, so 2 is not offered. A chain that ends in 0, in an
// unknown id or in a cycle without the edited area returns false.
bool claPropertyEditAreaTemplate::ReachesEditedArea(const DynPtr& candidate, const OneBasedList<DynPtr>& areas) const
{
    const int32_t editedId = Dyn->IntegerValue(claEditorPart::IdKey);
    // A stored chain may already be a cycle elsewhere: stop at the first area seen twice.
    QSet<int32_t> seen;
    DynPtr current = candidate;
    while (current && !seen.contains(current->IntegerValue(claEditorPart::IdKey))) {
        seen.insert(current->IntegerValue(claEditorPart::IdKey));
        // Every area names its template under the key this row edits.
        const int32_t next = current->IntegerValue(Value);
        if (next == 0)
            return false;
        current = FindArea(areas, next);
        if (current && current->IntegerValue(claEditorPart::IdKey) == editedId)
            return true;
    }
    return false;
}
