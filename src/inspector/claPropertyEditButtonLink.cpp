/*
 * Carries a link record between the owner's bag and the shared claLink object. A button click
 * loads the record, runs the dialog and stores the record again, while a checkbox click goes
 * through the base row's toggle.
 */
#include "inspector/claPropertyEditButtonLink.h"

#include "model/claProject.h"
#include "parts/claLink.h"
#include "platform/NilObjectException.h"

namespace {
const QString LinkKey = QStringLiteral("Link");
}

claPropertyEditButtonLink::claPropertyEditButtonLink(const DynPtr& dyn, const QString& caption,
                                                     std::shared_ptr<claLink> link, const QString& buttonCaption,
                                                     claProject* project, const QString& checkboxKey)
    : claPropertyEditButton(dyn, caption, buttonCaption, project, checkboxKey)
    , Link(std::move(link))
{
}

bool claPropertyEditButtonLink::Event_EditorAction(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    claLink& link = ::Checked(Link);
    // The record must be loaded first: the link object may still hold an older one, which the
    // store after the dialog would write over the bag's.
    link.Link = Dyn->Value(LinkKey);
    const bool confirmed = link.Edit();
    // A cancelled dialog writes the unchanged record back.
    Dyn->SetValue(LinkKey, link.Link);
    Event_LinkAction();
    return confirmed;
}

bool claPropertyEditButtonLink::Event_CheckboxAction(bool)
{
    // The owner shows some rows only while its link is on.
    ::Checked(::Checked(Link).Base).UpdateSelection();
    Event_LinkCheckBoxAction();
    // False lets the toggle stand; true would make the base row write the old value back.
    return false;
}
