#include "pages/claItemNotSupported.h"

#include "services/App.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyMessage.h"
#include "services/Multilingual.h"

void claItemNotSupported::Event_Construct()
{
    Type = QStringLiteral("NotSupported");
    Bag().SetDefault(TypeKey, QString());
}

PageItemPtr claItemNotSupported::Event_Duplicate(claProject* project, claMedia*, claMedia*)
{
    return New<claItemNotSupported>(project, Bag().Duplicate());
}

void claItemNotSupported::Event_BuildPropertiesSelected(claProperties& inspector)
{
    auto section = std::make_shared<claPropertyEditSection>(Multilingual::GetString(QStringLiteral("NotSupportedPropertyNotSupportedItem")));
    section->Properties.Append(std::make_shared<claPropertyMessage>(Multilingual::GetString(
        QStringLiteral("NotSupportedPropertyNotSupportedItemMessage"), App::LongVersion(), KindName())));
    inspector.Section.Append(section);
}

QString claItemNotSupported::KindName() const
{
    return Bag().HasKey(TypeKey) ? Bag().StringValue(TypeKey) : Type;
}
