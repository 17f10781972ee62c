/*
 * Fills the pop-up row with its three alignment choices, captioned in the user's language.
 */
#include "inspector/claPropertyEditPopupAlignment.h"

#include "services/Multilingual.h"

claPropertyEditPopupAlignment::claPropertyEditPopupAlignment(const DynPtr& dyn, const QString& caption,
                                                             const QString& key, claProject* project,
                                                             const QString& checkboxKey)
    : claPropertyEditPopup(dyn, caption, key, project, checkboxKey)
{
    // The tags are Int32 because the base class matches type as well as value: a 1 stored as text
    // would show no choice.
    AddRow(int32_t(0), Multilingual::GetString(QStringLiteral("PropertyPopupAlignmentLeft")));
    AddRow(int32_t(1), Multilingual::GetString(QStringLiteral("PropertyPopupAlignmentCenter")));
    AddRow(int32_t(2), Multilingual::GetString(QStringLiteral("PropertyPopupAlignmentRight")));
}
