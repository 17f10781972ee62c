#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class claDesignList;

// Fills a design list from a folder while its window stays usable: one folder item per pass of
// the event loop, design and project files listed as they are read, other files and folders
// passed over. Items are taken in name order; sub-folders are not searched.
class claDesignsLoadThread : public QObject
{
    Q_OBJECT
public:
    claDesignsLoadThread(claDesignList& list, QString folder, QObject* parent = nullptr);

    // Starts the scan once control is back in the event loop.
    void Run();
    // Ends a scan that still runs; the entries listed so far stay. Finished is not raised.
    void Stop();
    bool IsRunning() const { return mTimer.isActive(); }
    bool IsFinished() const { return mFinished; }

signals:
    // An entry was appended to the list.
    void DesignListed();
    // Every item of the folder has been looked at.
    void Finished();

private:
    void Step();

    claDesignList& mList;
    QString mFolder;
    QStringList mNames;
    int mNext = 0;
    bool mFinished = false;
    QTimer mTimer;
};
