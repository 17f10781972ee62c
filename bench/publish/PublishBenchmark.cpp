// Publishes a generated project of 1,000 text pages through the program's publish job to pure-ftpd
// on the loopback, mirrors the same built site with lftp's "mirror -R" to the same server, then
// publishes the unchanged project again through the job; five times, each onto a new server as a
// website of its own. Prints one line each: the times as "name least median" of the five,
//   first_ms, lftp_ms, unchanged_ms (whole jobs: build and publication),
// the counts as "name value", first_uploads and unchanged_uploads (STOR commands besides the
// info file, the most of the five).
// "bench_publish --items PAGES" publishes the generated project of PAGES pages holding every item
// kind instead, first and then unchanged, without lftp.
// Exits 1 when anything fails, 2 when pure-ftpd or lftp cannot run here.
#include "BenchSite.h"
#include "publish/PublishJobDocument.h"
#include "publish/PureFtpServer.h"
#include "model/claProject.h"
#include "build/claPublishFolder.h"
#include "services/App.h"
#include "services/Multilingual.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int32_t kPages = 1000;
constexpr int32_t kWebsiteId = 1000;
constexpr int32_t kRounds = 5;
// A large site takes long to publish the first time on a busy machine.
constexpr int kRunLimit = 1800000;

struct JobResult
{
    bool Finished = false;
    qint64 Ms = 0;
    int Uploads = 0;
};

JobResult PublishThroughTheJob(claProject& project, const PureFtpServer& server)
{
    PublishJobDocument document(project, server.Port, server.User, server.Password);
    document.RunLimit = kRunLimit;
    JobResult result;
    QElapsedTimer clock;
    clock.start();
    const bool ended = document.Publish(kRunLimit);
    result.Ms = clock.elapsed();
    result.Finished = ended && document.LastRun && document.LastRun->FinishedFlag;
    if (!document.LastRun)
        return result;
    for (const QString& line : document.LastRun->Lines(QStringLiteral("-> STOR ")))
        if (!line.endsWith(claFtpSocket::InfoFileUploadName))
            ++result.Uploads;
    if (!result.Finished && !document.LastRun->Ended)
        std::fprintf(stderr, "publish failed: the run did not end within %d s\n", kRunLimit / 1000);
    else if (!result.Finished)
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

// One first publish, lftp's mirror of the same site and the unchanged publish, onto a new server.
struct Round
{
    JobResult First;
    qint64 LftpMs = 0;
    JobResult Again;
    bool Ok = false;
    // pure-ftpd cannot run here.
    bool NoServer = false;
};

Round PublishRound(claProject& project, int32_t websiteId)
{
    PureFtpServer server;
    Round round;
    if (!server.StartError.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.StartError));
        round.NoServer = true;
        return round;
    }
    project.Bag().SetValue(claProject::WebsiteIdKey, websiteId);
    round.First = PublishThroughTheJob(project, server);
    bool lftpOk = false;
    const QString built = claPublishFolder(websiteId).SiteFolder();
    round.LftpMs = LftpMirror(server, built, QStringLiteral("/lftp"), lftpOk);
    round.Again = PublishThroughTheJob(project, server);
    round.Ok = lftpOk && round.First.Finished && round.Again.Finished;
    return round;
}

// The least and the median of a time over the rounds.
void PrintLeastAndMedian(const char* name, const std::vector<Round>& rounds, qint64 (*time)(const Round&))
{
    std::vector<qint64> times;
    for (const Round& round : rounds)
        times.push_back(time(round));
    std::sort(times.begin(), times.end());
    std::printf("%s %lld %lld\n", name, static_cast<long long>(times.front()),
                static_cast<long long>(times.at((times.size() - 1) / 2)));
}

int PublishItems(int32_t pages)
{
    PureFtpServer server;
    if (!server.StartError.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.StartError));
        return 2;
    }
    claProject project;
    BenchSite::FillPages(project, pages);
    project.Bag().SetValue(claProject::WebsiteIdKey, kWebsiteId);
    const JobResult first = PublishThroughTheJob(project, server);
    const JobResult again = first.Finished ? PublishThroughTheJob(project, server) : JobResult();
    std::printf("first_ms %lld\nfirst_uploads %d\n", static_cast<long long>(first.Ms), first.Uploads);
    std::printf("unchanged_ms %lld\nunchanged_uploads %d\n", static_cast<long long>(again.Ms), again.Uploads);
    return first.Finished && again.Finished ? 0 : 1;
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
    // The program's own texts, so a failure reads as the user would read it.
    Multilingual::LoadLanguageFile(App::LanguageFolder() + QStringLiteral("/English/strings.txt"));
    if (argc == 3 && qstrcmp(argv[1], "--items") == 0)
        return PublishItems(QByteArray(argv[2]).toInt());
    if (QStandardPaths::findExecutable(QStringLiteral("lftp")).isEmpty()) {
        std::fprintf(stderr, "lftp is not installed: apt-get install lftp\n");
        return 2;
    }
    claProject project;
    BenchSite::FillTextPages(project, kPages);
    std::vector<Round> rounds;
    for (int32_t run = 0; run < kRounds && (rounds.empty() || rounds.back().Ok); ++run)
        rounds.push_back(PublishRound(project, kWebsiteId + run));
    if (rounds.back().NoServer)
        return 2;
    if (!rounds.back().Ok)
        return 1;
    PrintLeastAndMedian("first_ms", rounds, [](const Round& round) { return round.First.Ms; });
    PrintLeastAndMedian("lftp_ms", rounds, [](const Round& round) { return round.LftpMs; });
    PrintLeastAndMedian("unchanged_ms", rounds, [](const Round& round) { return round.Again.Ms; });
    const auto most = [&](auto uploads) {
        return uploads(*std::max_element(rounds.begin(), rounds.end(),
                                         [&](const Round& a, const Round& b) { return uploads(a) < uploads(b); }));
    };
    std::printf("first_uploads %d\n", most([](const Round& round) { return round.First.Uploads; }));
    std::printf("unchanged_uploads %d\n", most([](const Round& round) { return round.Again.Uploads; }));
    return 0;
}
