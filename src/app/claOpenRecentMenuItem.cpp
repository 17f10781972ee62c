#include "app/claOpenRecentMenuItem.h"

#include "services/StringUtils.h"

#include <QFileInfo>
#include <QMenu>

claOpenRecentMenuItem::claOpenRecentMenuItem(const QString& file, std::function<void(const QString&)> open,
                                             QObject* parent)
    : QAction(StringUtils::MenuEntryText(QFileInfo(file).fileName()), parent)
    , File(file)
{
    connect(this, &QAction::triggered, this, [this, open = std::move(open)] { open(File); });
}

QStringList claOpenRecentMenuItem::ShownFiles(const QMenu* submenu)
{
    QStringList shown;
    for (QAction* action : submenu->actions())
        if (auto* entry = qobject_cast<claOpenRecentMenuItem*>(action))
            shown << entry->File;
    return shown;
}

void claOpenRecentMenuItem::RebuildMenu(QMenu* submenu, QAction* clear, OneBasedList<QString>& files,
                                        const std::function<void(const QString&)>& open)
{
    QStringList listed;
    for (int i = files.Count(); i >= 1; --i) {
        if (files(i).isEmpty() || !QFileInfo(files(i)).isFile())
            files.RemoveAt(i);
        else
            listed.prepend(files(i));
    }
    // Updates run while the submenu is open (before every key's shortcut check): entries that
    // still stand are kept, so the highlighted one is still there when Return is pressed.
    if (ShownFiles(submenu) != listed) {
        for (QAction* entry : submenu->actions()) {
            if (entry == clear)
                continue;
            submenu->removeAction(entry);
            // A pass can run from inside an entry's own trigger; the entry goes once that is over.
            entry->deleteLater();
        }
        for (const QString& file : std::as_const(listed))
            submenu->insertAction(clear, new claOpenRecentMenuItem(file, open, submenu));
        if (!listed.isEmpty())
            submenu->insertSeparator(clear);
    }
    clear->setEnabled(!listed.isEmpty());
}
