// Publishes a generated project of 1,000 text pages through the program's publish job to pure-ftpd
// on the loopback, mirrors the same built site with lftp's "mirror -R" to the same server, then
// publishes the unchanged project again through the job. Prints one "name value" line each:
//   first_ms, lftp_ms, unchanged_ms (whole jobs: build and publication), first_uploads,
//   unchanged_uploads (STOR commands besides the info file).
// Exits 1 when anything fails, 2 when pure-ftpd or lftp cannot run here.
#include "BenchSite.h"
#include "publish/PublishJobDocument.h"
#include "publish/PureFtpServer.h"
#include "model/claProject.h"
#include "build/claPublishFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int32_t kPages = 1000;
constexpr int32_t kWebsiteId = 1000;

struct JobResult
{
    bool Finished = false;
    qint64 Ms = 0;
    int Uploads = 0;
};

JobResult PublishThroughTheJob(claProject& project, const PureFtpServer& server)
{
    PublishJobDocument document(project, server.Port, server.User, server.Password);
    JobResult result;
    QElapsedTimer clock;
    clock.start();
    const bool ended = document.Publish(600000);
    result.Ms = clock.elapsed();
    result.Finished = ended && document.LastRun && document.LastRun->FinishedFlag;
    if (!document.LastRun)
        return result;
    for (const QString& line : document.LastRun->Lines(QStringLiteral("-> STOR ")))
        if (!line.endsWith(claFtpSocket::InfoFileUploadName))
            ++result.Uploads;
    if (!result.Finished)
        std::fprintf(stderr, "publish failed: %s\n", qPrintable(document.LastRun->Socket.RunError()));
    return result;
}

qint64 LftpMirror(const PureFtpServer& server, const QString& folder, const QString& target, bool& ok)
{
    const QString script = QStringLiteral("set ftp:passive-mode on; set net:max-retries 1; mirror -R --parallel=1 %1 %2; quit")
                               .arg(folder, target);
    QProcess lftp;
    lftp.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    lftp.start(QStringLiteral("lftp"), {QStringLiteral("-u"), server.User + QLatin1Char(',') + server.Password,
                                        QStringLiteral("-p"), QString::number(server.Port), QStringLiteral("-e"),
                                        script, QStringLiteral("127.0.0.1")});
    ok = lftp.waitForFinished(600000) && lftp.exitCode() == 0;
    if (!ok)
        std::fprintf(stderr, "lftp failed: %s\n", lftp.readAll().constData());
    return clock.elapsed();
}

}

int main(int argc, char* argv[])
{
    // The publish job keeps its builds in the cache folder: a home of its own for this run.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Pavlune"));
    if (QStandardPaths::findExecutable(QStringLiteral("lftp")).isEmpty()) {
        std::fprintf(stderr, "lftp is not installed: apt-get install lftp\n");
        return 2;
    }
    PureFtpServer server;
    if (!server.StartError.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.StartError));
        return 2;
    }
    claProject project;
    BenchSite::FillTextPages(project, kPages);
    project.Bag().SetValue(claProject::WebsiteIdKey, kWebsiteId);

    const JobResult first = PublishThroughTheJob(project, server);
    bool lftpOk = false;
    const QString built = claPublishFolder(kWebsiteId).SiteFolder();
    const qint64 lftpMs = LftpMirror(server, built, QStringLiteral("/lftp"), lftpOk);
    const JobResult again = PublishThroughTheJob(project, server);

    std::printf("first_ms %lld\n", static_cast<long long>(first.Ms));
    std::printf("first_uploads %d\n", first.Uploads);
    std::printf("lftp_ms %lld\n", static_cast<long long>(lftpMs));
    std::printf("unchanged_ms %lld\n", static_cast<long long>(again.Ms));
    std::printf("unchanged_uploads %d\n", again.Uploads);
    return lftpOk && first.Finished && again.Finished ? 0 : 1;
}
