/*
 * Fills the design list from a zero-interval timer in the event loop and starts no thread of its
 * own. Run takes the folder's file names once, and Step handles one of them each time the timer
 * fires.
 */
#include "files/claDesignsLoadThread.h"

#include "files/claDesignList.h"
#include "services/App.h"

#include <QDir>

claDesignsLoadThread::claDesignsLoadThread(claDesignList& list, QString folder, QObject* parent)
    : QObject(parent)
    , mList(list)
    , mFolder(std::move(folder))
{
    mTimer.setInterval(0);
    connect(&mTimer, &QTimer::timeout, this, &claDesignsLoadThread::Step);
}

void claDesignsLoadThread::Run()
{
    mNames = QDir(mFolder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    mNext = 0;
    mFinished = false;
    mTimer.start();
}

void claDesignsLoadThread::Stop()
{
    mTimer.stop();
}

// One item a pass, so the window answers between two files however many the folder holds.
void claDesignsLoadThread::Step()
{
    if (mNext >= mNames.size()) {
        mTimer.stop();
        mFinished = true;
        emit Finished();
        return;
    }
    // The index moves on before the file is read, so a file that throws is reported once and not
    // tried again.
    const QString name = mNames.at(mNext++);
    try {
        if (claDesignList::IsDesignFile(name) && mList.LoadDesign(QDir(mFolder).filePath(name)))
            emit DesignListed();
    } catch (...) {
        App::ReportException(std::current_exception());
    }
}
