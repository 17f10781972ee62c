#pragma once

#include "pages/claPageItem.h"

#include <QHash>
#include <QString>

class claProject;

// The bag each item kind's constructors leave, kept while one project is read: every item read
// after the first of its kind starts from a copy of it, so its constructors find each default
// in place instead of adding them one by one. Defaults may depend on the project, so the bags
// live no longer than one read.
class claItemPrototypes
{
public:
    // A new item of the kind named by tag for project, its bag holding the kind's defaults; null
    // for a kind that is not registered.
    PageItemPtr Create(const QString& tag, claProject* project);

private:
    QHash<QString, DynPtr> mBags;
};
