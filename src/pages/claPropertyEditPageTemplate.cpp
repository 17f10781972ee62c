/*
 * Fills the pop-up with its rows on construction, then clears a stored id that finds no template
 * page.
 */
#include "pages/claPropertyEditPageTemplate.h"

#include "model/claProject.h"
#include "pages/claPage.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

claPropertyEditPageTemplate::claPropertyEditPageTemplate(const DynPtr& dyn, const QString& caption, const QString& key,
                                                         claProject* project, const QString& checkboxKey)
    : claPropertyEditPopup(dyn, caption, key, project, checkboxKey)
{
    // Tag 0 is the value for no template page, the same one the reset below stores.
    AddRow(QVariant(int32_t(0)), Multilingual::GetString(QStringLiteral("PagePropertyNone")));
    AddSeperator();
    claProject& base = ::Checked(project);
    for (const auto& templatePage : base.TemplatePage)
        AddRow(QVariant(templatePage->Id()), templatePage->Bag().StringValue(claPage::NameKey));
    // This writes to the bag during construction, without waiting for a choice by the user.
    if (!base.GetTemplatePage(::Checked(dyn).IntegerValue(key)))
        dyn->SetValue(key, int32_t(0));
}
