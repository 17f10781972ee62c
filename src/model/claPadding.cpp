/*
 * Keeps four pixel widths in the owner's bag and turns them into one CSS declaration. The
 * constructor gives each key a default of 0 for Export and the inspector rows to build on. The
 * rows work on the bag itself through the same prefixed keys, and Export reads it afresh on each
 * call.
 */
#include "model/claPadding.h"

#include "model/EndOfLine.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditTextHeightReduce.h"
#include "inspector/claPropertyEditTextWidthReduce.h"
#include "platform/Digits.h"
#include "services/Multilingual.h"

#include <QStringBuilder>
#include <iterator>

claPadding::claPadding(DynPtr dyn, const QString& prefix, claProject* project, bool changeSize)
    : claItemPart(std::move(dyn), prefix, project), ChangeSize(changeSize)
{
    // Static because Keys remembers its results by the address of the list it is given.
    static const QList<QString> names(std::begin(Names), std::end(Names));
    claDynamicVariables& bag = Bag();
    const QList<QString> keys = Keys(names);
    for (const QString& key : keys)
        bag.SetDefault(key, 0);
}

QString claPadding::Export() const
{
    // Made in one string, from keys made once: every item of a build writes its padding.
    static const QList<QString> names{QStringLiteral("PaddingTop"), QStringLiteral("PaddingRight"),
                                      QStringLiteral("PaddingBottom"), QStringLiteral("PaddingLeft")};
    const QList<QString> keys = Keys(names);
    const claDynamicVariables& bag = Bag();
    // Sides are numbered in CSS order, which differs from the order of Names: top 1, right 2,
    // bottom 3 and left 4 give "padding:1px 2px 3px 4px;".
    const auto px = [&](int side) { return Digits(bag.IntegerValue(keys[side])); };
    return QLatin1String("padding:") % px(0).Text() % QLatin1String("px ") % px(1).Text() % QLatin1String("px ")
        % px(2).Text() % QLatin1String("px ") % px(3).Text() % QLatin1String("px;") % EndOfLine();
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
