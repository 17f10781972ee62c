#pragma once

#include "pages/claPageItem.h"
#include "pages/claTool.h"

#include <QHash>
#include <functional>

// The item kinds by item type tag, compared without regard to letter case. The area record
// creates items through it; a tag no kind is registered for gives the placeholder item.
// Every kind registers itself once at start-up (a static library drops unreferenced
// self-registering objects, so registration is an explicit call).
class claItemKinds
{
public:
    using Factory = std::function<PageItemPtr(claProject*, DynPtr)>;

    template <typename T>
    static void Register(const QString& tag)
    {
        Register(tag, [](claProject* project, DynPtr bag) -> PageItemPtr { return claPageItem::New<T>(project, std::move(bag)); });
    }
    static void Register(const QString& tag, Factory factory);
    // The palette tool of a kind, registered with the kind.
    template <typename T>
    static void RegisterTool(const QString& tag)
    {
        RegisterTool(tag, [] { return std::unique_ptr<claTool>(claTool::New<T>()); });
    }
    using ToolFactory = std::function<std::unique_ptr<claTool>()>;
    static void RegisterTool(const QString& tag, ToolFactory factory);
    // A new palette tool of the tag's kind, or nullptr when the kind has none registered.
    static std::unique_ptr<claTool> NewTool(const QString& tag);
    // The item kinds in the order of their tools in the palette.
    static QStringList PaletteOrder();
    static void Unregister(const QString& tag);
    // The tag of one of the program's item kinds, registered or still to come, spelt as the
    // program spells it; "" for a tag no kind of the program has.
    static QString KnownTag(const QString& tag);
    // A new item of the tag's kind around the bag, or nullptr for a tag no kind has.
    static PageItemPtr Create(const QString& tag, claProject* project, DynPtr bag);

private:
    static QHash<QString, Factory>& Kinds();
    static QHash<QString, ToolFactory>& Tools();
};
