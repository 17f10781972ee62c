/*
 * Opens the font templates dialog on the shared templates object, which the row holds together
 * with its other owners. The constructor gives the base row no project, so the reported change
 * triggers no rebuild from here and only travels back to the caller of Event_Action.
 */
#include "inspector/claPropertyEditButtonFontTemplates.h"

#include "inspector/claPropertyEditSection.h"
#include "parts/claFontTemplates.h"
#include "inspector/InspectorDialogs.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

claPropertyEditButtonFontTemplates::claPropertyEditButtonFontTemplates(const DynPtr& dyn, const QString& caption,
                                                                       std::shared_ptr<claFontTemplates> templates,
                                                                       const QString& checkboxKey)
    : claPropertyEditButton(dyn, caption, QString(), nullptr, checkboxKey)
    , FontTemplates(std::move(templates))
{
}

void claPropertyEditButtonFontTemplates::AppendTo(claPropertyEditSection& section,
                                                  const std::shared_ptr<claFontTemplates>& templates)
{
    // A null bag works only together with the empty checkbox key: with a key, the base row would
    // look up the checkbox state in the bag on each drawing and click.
    section.Properties.Append(std::make_shared<claPropertyEditButtonFontTemplates>(
        nullptr, Multilingual::GetString(QStringLiteral("FontTemplatesPropertyFontTemplates")), templates, QString()));
}

bool claPropertyEditButtonFontTemplates::Event_EditorAction(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    ::Checked(FontTemplates);
    if (InspectorDialogs::EditFontTemplates)
        InspectorDialogs::EditFontTemplates(FontTemplates);
    return true;
}
