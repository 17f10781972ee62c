#include "pages/claItemKinds.h"

QHash<QString, claItemKinds::Factory>& claItemKinds::Kinds()
{
    static QHash<QString, Factory> kinds;
    return kinds;
}

void claItemKinds::Register(const QString& tag, Factory factory)
{
    Kinds().insert(tag.toCaseFolded(), std::move(factory));
}

bool claItemKinds::IsKnown(const QString& tag)
{
    return Kinds().contains(tag.toCaseFolded());
}

PageItemPtr claItemKinds::Create(const QString& tag, claProject* project, DynPtr bag)
{
    const auto found = Kinds().constFind(tag.toCaseFolded());
    if (found == Kinds().constEnd())
        return nullptr;
    return (*found)(project, std::move(bag));
}
