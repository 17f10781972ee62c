#include "model/claPadding.h"

#include "model/EndOfLine.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditTextHeightReduce.h"
#include "inspector/claPropertyEditTextWidthReduce.h"
#include "services/Multilingual.h"

#include <iterator>

claPadding::claPadding(DynPtr dyn, const QString& prefix, claProject* project, bool changeSize)
    : claItemPart(std::move(dyn), prefix, project), ChangeSize(changeSize)
{
    static const QList<QString> names(std::begin(Names), std::end(Names));
    claDynamicVariables& bag = Bag();
    const QList<QString> keys = Keys(names);
    for (const QString& key : keys)
        bag.SetDefault(key, 0);
}

QString claPadding::Export() const
{
    const auto px = [this](const char* name) {
        return QString::number(Bag().IntegerValue(Key(QLatin1String(name)))) + QStringLiteral("px");
    };
    return QStringLiteral("padding:") + px("PaddingTop") + ' ' + px("PaddingRight") + ' ' + px("PaddingBottom")
        + ' ' + px("PaddingLeft") + ';' + EndOfLine();
}

void claPadding::Event_BuildProperties(claPropertyEditSection& section)
{
    for (const char* name : {"PaddingLeft", "PaddingRight"})
        section.Properties.Append(std::make_shared<claPropertyEditTextWidthReduce>(
            Dyn, Multilingual::GetString(QLatin1String(name)), Key(QLatin1String(name)), ChangeSize));
    for (const char* name : {"PaddingTop", "PaddingBottom"})
        section.Properties.Append(std::make_shared<claPropertyEditTextHeightReduce>(
            Dyn, Multilingual::GetString(QLatin1String(name)), Key(QLatin1String(name)), ChangeSize));
}
