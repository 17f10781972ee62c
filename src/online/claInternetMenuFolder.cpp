/*
 * Reads the menu file beside the language file and turns its element tree into menus and links,
 * going down one recursion level per nested "menu" element.
 */
#include "online/claInternetMenuFolder.h"

#include "online/claInternetMenuItem.h"
#include "services/Pictures.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPixmap>

namespace {

bool IsNamed(const QDomNode& node, const char* name)
{
    return node.isElement() && node.nodeName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

void claInternetMenuFolder::BuildMenu(QMenu& folder, const QDomNode& node)
{
    // A document whose root is another element adds nothing, yet Fill still returns true for it.
    if (!IsNamed(node, "menu"))
        return;
    const QDomNodeList children = node.childNodes();
    for (int i = 0; i < children.count(); ++i) {
        const QDomNode child = children.at(i);
        if (IsNamed(child, "a")) {
            // The caption is the value of the first child node, normally the link text; an element
            // without children gets an empty caption.
            folder.addAction(new claInternetMenuItem(child.firstChild().nodeValue(),
                                                     child.toElement().attribute(QStringLiteral("href")), &folder));
        } else if (IsNamed(child, "menu")) {
            auto* nested = new QMenu(child.toElement().attribute(QStringLiteral("name")), &folder);
            BuildMenu(*nested, child);
            folder.addMenu(nested);
        }
    }
}

bool claInternetMenuFolder::Fill(QMenu& folder, const QString& languageFile)
{
    // The icon is set before the file is tried, so the folder keeps it even when Fill returns
    // false.
    if (const ResourceFile::Picture icon = picIconWeb())
        folder.menuAction()->setIcon(QIcon(QPixmap::fromImage(*icon)));
    QFile file(QFileInfo(languageFile).dir().filePath(QStringLiteral("internet_menu.xml")));
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return false;
    BuildMenu(folder, document.documentElement());
    return true;
}
