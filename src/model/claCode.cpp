#include "model/claCode.h"

claCode::claCode(DynPtr dyn, const QString& prefix, claProject* project, const QString& caption)
    : claItemPart(std::move(dyn), prefix, project), Caption(caption)
{
    Bag().SetDefault(Key(QStringLiteral("Code")), QString());
}

QString claCode::Export(claHtmlFile*, claCreateWebsite*) const
{
    return Bag().Value(Key(QStringLiteral("Code"))).toString();
}
