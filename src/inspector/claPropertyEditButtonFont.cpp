/*
 * Runs the font dialog on a shared claFont when the button is clicked. The dialog gets the font
 * object itself and the optional record of changed groups; the result of the click is the dialog's
 * answer, so the base row rebuilds the inspector only after a confirmation.
 */
#include "inspector/claPropertyEditButtonFont.h"

#include "inspector/InspectorDialogs.h"
#include "inspector/claPropertyEditSection.h"
#include "model/claProject.h"
#include "parts/claFont.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

claPropertyEditButtonFont::claPropertyEditButtonFont(const DynPtr& dyn, const QString& caption,
                                                     std::shared_ptr<claFont> font, claProject* project,
                                                     const QString& checkboxKey)
    : claPropertyEditButton(dyn, caption, QString(), project, checkboxKey)
    , Font(std::move(font))
{
}

void claPropertyEditButtonFont::AppendTo(claPropertyEditSection& section, const std::shared_ptr<claFont>& font)
{
    // The bag and project are taken from the font, so it must exist when the section is built, not
    // just when the button is clicked.
    const claFont& edited = ::Checked(font);
    section.Properties.Append(std::make_shared<claPropertyEditButtonFont>(
        edited.Dyn, Multilingual::GetString(QStringLiteral("FontPropertyFontStyle")), font, edited.Base, QString()));
}

bool claPropertyEditButtonFont::Event_EditorAction(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    claFont& font = ::Checked(Font);
    const bool confirmed = InspectorDialogs::EditFont && InspectorDialogs::EditFont(font, FontChanged.get());
    Event_FontAction();
    return confirmed;
}
