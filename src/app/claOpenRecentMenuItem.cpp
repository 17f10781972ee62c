#include "app/claOpenRecentMenuItem.h"

#include <QFileInfo>
#include <QMenu>

claOpenRecentMenuItem::claOpenRecentMenuItem(const QString& file, std::function<void(const QString&)> open,
                                             QObject* parent)
    : QAction(QFileInfo(file).fileName(), parent)
    , File(file)
{
    connect(this, &QAction::triggered, this, [this, open = std::move(open)] { open(File); });
}

void claOpenRecentMenuItem::RebuildMenu(QMenu* submenu, QAction* clear, OneBasedList<QString>& files,
                                        const std::function<void(const QString&)>& open)
{
    for (QAction* entry : submenu->actions()) {
        if (entry == clear)
            continue;
        submenu->removeAction(entry);
        // A pass can run from inside an entry's own trigger; the entry goes once that is over.
        entry->deleteLater();
    }
    for (int i = files.Count(); i >= 1; --i) {
        if (files(i).isEmpty() || !QFileInfo(files(i)).isFile()) {
            files.RemoveAt(i);
            continue;
        }
        const QList<QAction*> entries = submenu->actions();
        submenu->insertAction(entries.first(), new claOpenRecentMenuItem(files(i), open, submenu));
    }
    const bool listed = submenu->actions().size() > 1;
    if (listed)
        submenu->insertSeparator(clear);
    clear->setEnabled(listed);
}
