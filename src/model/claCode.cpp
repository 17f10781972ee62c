/*
 * Stores one piece of user code in the owner's bag, hands it out unchanged for the build and
 * offers an inspector row to edit it.
 */
#include "model/claCode.h"

#include "inspector/claPropertyEditCode.h"
#include "inspector/claPropertyEditSection.h"
#include "model/claProject.h"
#include "services/Multilingual.h"

claCode::claCode(DynPtr dyn, const QString& prefix, claProject* project, const QString& captionKey)
    : claItemPart(std::move(dyn), prefix, project), CaptionKey(captionKey)
{
    // Fills in an empty text only where the bag has no code yet, so stored code survives
    // construction.
    Bag().SetDefault(Key(QStringLiteral("Code")), QString());
}

QString claCode::Export(claHtmlFile*, claCreateWebsite*) const
{
    return Bag().Value(Key(QStringLiteral("Code"))).toString();
}

void claCode::Event_BuildProperties(claPropertyEditSection& section)
{
    section.Properties.Append(
        std::make_shared<claPropertyEditCode>(Dyn, Multilingual::GetString(CaptionKey), Key(QStringLiteral("Code")), Base));
}
