#pragma once

#include "FtpClientRun.h"
#include "build/claHtmlPublishThread.h"
#include "build/claWebsiteDocument.h"
#include "publish/PublishDialog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>

// A document window that publishes through the program's own publish job to an FTP server:
// its publish window connects at once and starts the run at the first listing, as a user who
// logs in and presses the action button, and ends with the run. Each publication's run is kept.
class PublishJobDocument : public claWebsiteDocument
{
public:
    PublishJobDocument(claProject& project, quint16 port, const QString& user, const QString& password)
        : mProject(project), mPort(port), mUser(user), mPassword(password)
    {
    }

    QObject* Window() override { return &mWindow; }
    claProject& Project() override { return mProject; }
    QString SuggestionName() const override { return QStringLiteral("Sample"); }
    std::shared_ptr<claPage> ShownPage() const override { return nullptr; }
    void ShowWebsiteBuiltMessage(claCreateWebsite&, bool published) override { PublishedMessages += published ? 1 : 0; }
    std::unique_ptr<PublishDialog> NewPublishWindow() override
    {
        LastRun = std::make_unique<FtpClientRun>(mPort, mUser, mPassword, true);
        return std::make_unique<RunWindow>(*LastRun, RunLimit, Notes);
    }

    // Runs the publish job to its end; the run is LastRun, none when no window was opened.
    bool Publish(int limit = 120000)
    {
        LastRun.reset();
        if (!(new claHtmlPublishThread(*this, QStringLiteral("Publishing")))->Run())
            return false;
        QElapsedTimer clock;
        clock.start();
        while (claPerformThread::IsRunning(&mWindow) && clock.elapsed() < limit)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !claPerformThread::IsRunning(&mWindow);
    }

    std::unique_ptr<FtpClientRun> LastRun;
    int PublishedMessages = 0;
    // The notes the publish windows showed.
    QStringList Notes;
    // How long the publish window waits for its run to end, in ms.
    int RunLimit = 120000;

private:
    class RunWindow : public PublishDialog
    {
    public:
        RunWindow(FtpClientRun& run, int limit, QStringList& notes) : mRun(run), mLimit(limit), mNotes(notes) {}
        void SetPublishFolder(const QString& folder, claCreateWebsite& website, const QString& siteFolder) override
        {
            claPublishRun::SetPublishFolder(mRun.Socket, folder, website, siteFolder);
        }
        void SetPavluneInfoFile(std::shared_ptr<claPavluneInfoFile> info) override
        {
            mRun.Socket.PavluneInfoFile = std::move(info);
        }
        void ShowNote(const QString& note) override { mNotes.append(note); }
        bool ShowModal() override { return mRun.Run(mLimit) && mRun.FinishedFlag; }
        void Close() override {}

    private:
        FtpClientRun& mRun;
        int mLimit;
        QStringList& mNotes;
    };

    claProject& mProject;
    quint16 mPort;
    QString mUser;
    QString mPassword;
    QObject mWindow;
};
