#include "pages/claItemNotSupported.h"

void claItemNotSupported::Event_Construct()
{
    Type = QStringLiteral("NotSupported");
    Bag().SetDefault(QStringLiteral("Type"), QString());
}

PageItemPtr claItemNotSupported::Event_Duplicate(claProject* project, claMedia*, claMedia*)
{
    return New<claItemNotSupported>(project, Bag().Duplicate());
}
