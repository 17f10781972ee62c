/*
 * Builds items from one kept bag per tag, duplicated both when stored and when used, so values
 * later set in one item stay out of the others.
 */
#include "pages/claItemPrototypes.h"

#include "pages/claItemKinds.h"

PageItemPtr claItemPrototypes::Create(const QString& tag, claProject* project)
{
    const auto found = mBags.constFind(tag);
    if (found != mBags.constEnd())
        return claItemKinds::Create(tag, project, (*found)->Duplicate());
    PageItemPtr item = claItemKinds::Create(tag, project, std::make_shared<claDynamicVariables>());
    if (item)
        mBags.insert(tag, item->Bag().Duplicate());
    return item;
}
