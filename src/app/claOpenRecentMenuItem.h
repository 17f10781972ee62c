#pragma once

#include "platform/OneBasedList.h"

#include <QAction>
#include <QStringList>
#include <functional>

class QMenu;

// One entry of File > Open Recent: captioned with its file's name, it opens the file the way
// a file handed over by the system is opened.
class claOpenRecentMenuItem : public QAction
{
    Q_OBJECT
public:
    claOpenRecentMenuItem(const QString& file, std::function<void(const QString&)> open, QObject* parent);

    QString File;

    // Rebuilds the submenu from the list at a menu update: every entry but clear goes, each listed
    // file that still exists gets an entry (newest on top), the others leave the list for good;
    // with at least one entry a separator stands above clear, which is enabled only then. Entries
    // are replaced only when the list differs from what the submenu shows.
    static void RebuildMenu(QMenu* submenu, QAction* clear, OneBasedList<QString>& files,
                            const std::function<void(const QString&)>& open);

private:
    // The files of the entries the submenu shows, top down.
    static QStringList ShownFiles(const QMenu* submenu);
};
