#include "model/claCode.h"

#include "inspector/claPropertyEditCode.h"
#include "inspector/claPropertyEditSection.h"
#include "model/claProject.h"

claCode::claCode(DynPtr dyn, const QString& prefix, claProject* project, const QString& caption)
    : claItemPart(std::move(dyn), prefix, project), Caption(caption)
{
    Bag().SetDefault(Key(QStringLiteral("Code")), QString());
}

QString claCode::Export(claHtmlFile*, claCreateWebsite*) const
{
    return Bag().Value(Key(QStringLiteral("Code"))).toString();
}

void claCode::Event_BuildProperties(claPropertyEditSection& section)
{
    section.Properties.Append(std::make_shared<claPropertyEditCode>(Dyn, Caption, Key(QStringLiteral("Code")), Base));
}
