#include "model/claPadding.h"

#include "model/EndOfLine.h"

claPadding::claPadding(DynPtr dyn, const QString& prefix, claProject* project, bool changeSize)
    : claItemPart(std::move(dyn), prefix, project), ChangeSize(changeSize)
{
    for (const char* name : {"PaddingLeft", "PaddingRight", "PaddingTop", "PaddingBottom"})
        Bag().SetDefault(Key(QLatin1String(name)), 0);
}

QString claPadding::Export() const
{
    const auto px = [this](const char* name) {
        return QString::number(Bag().IntegerValue(Key(QLatin1String(name)))) + QStringLiteral("px");
    };
    return QStringLiteral("padding:") + px("PaddingTop") + ' ' + px("PaddingRight") + ' ' + px("PaddingBottom")
        + ' ' + px("PaddingLeft") + ';' + EndOfLine();
}
