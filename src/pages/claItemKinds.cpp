/*
 * Maps item tags to factories for items and for palette tools, in two tables filled by Register
 * and RegisterTool and read by Create and NewTool. Tags are case-folded both when stored and when
 * looked up, so "TEXT" and "text" meet in one entry. KnownTag searches a fixed list instead, so it
 * also recognises a kind that has not registered.
 */
#include "pages/claItemKinds.h"

QHash<QString, claItemKinds::Factory>& claItemKinds::Kinds()
{
    // Built at the first call, so registering does not depend on the order in which static objects
    // are set up.
    static QHash<QString, Factory> kinds;
    return kinds;
}

void claItemKinds::Register(const QString& tag, Factory factory)
{
    // Registering a tag again replaces its factory.
    Kinds().insert(tag.toCaseFolded(), std::move(factory));
}

void claItemKinds::Unregister(const QString& tag)
{
    Kinds().remove(tag.toCaseFolded());
    // The tool goes with the kind, or NewTool would offer one for items Create no longer makes.
    Tools().remove(tag.toCaseFolded());
}

QHash<QString, claItemKinds::ToolFactory>& claItemKinds::Tools()
{
    static QHash<QString, ToolFactory> tools;
    return tools;
}

void claItemKinds::RegisterTool(const QString& tag, ToolFactory factory)
{
    Tools().insert(tag.toCaseFolded(), std::move(factory));
}

std::unique_ptr<claTool> claItemKinds::NewTool(const QString& tag)
{
    const auto found = Tools().constFind(tag.toCaseFolded());
    return found == Tools().constEnd() ? nullptr : (*found)();
}

QStringList claItemKinds::PaletteOrder()
{
    return {QStringLiteral("Text"),    QStringLiteral("Picture"), QStringLiteral("Media"), QStringLiteral("Menu"),
            QStringLiteral("Shape"),   QStringLiteral("Gallery"), QStringLiteral("Counter"), QStringLiteral("Form"),
            QStringLiteral("Frame"),   QStringLiteral("Code")};
}

QString claItemKinds::KnownTag(const QString& tag)
{
    static const QStringList tags = {
        QStringLiteral("Text"),  QStringLiteral("Picture"), QStringLiteral("Shape"),   QStringLiteral("Frame"),
        QStringLiteral("Code"),  QStringLiteral("Menu"),    QStringLiteral("Media"),   QStringLiteral("Counter"),
        QStringLiteral("Gallery"), QStringLiteral("Form"),
    };
    for (const QString& known : tags)
        if (known.compare(tag, Qt::CaseInsensitive) == 0)
            return known;
    return QString();
}

PageItemPtr claItemKinds::Create(const QString& tag, claProject* project, DynPtr bag)
{
    const auto found = Kinds().constFind(tag.toCaseFolded());
    if (found == Kinds().constEnd())
        return nullptr;
    return (*found)(project, std::move(bag));
}
