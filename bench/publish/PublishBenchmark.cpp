// Publishes a generated site of 1,000 files to pure-ftpd on the loopback and compares the time
// with lftp's "mirror -R" of the same folder, then re-publishes it unchanged. Exits non-zero
// when the first publish takes more than 1.2 times lftp's time, when the unchanged re-publish
// uploads anything but the info file or takes 0.2 s or more (from the start of the run, after
// the login), or when anything fails.
#include "publish/PureFtpServer.h"
#include "publish/claFtpSocket.h"
#include "publish/claPavluneInfoFile.h"
#include "publish/claPublishRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int kFolders = 50;
constexpr int kFilesPerFolder = 20;
constexpr double kMaxRatio = 1.2;
constexpr qint64 kMaxUnchangedMs = 200;

struct Site
{
    QString Folder;
    OneBasedList<QString> Files;
    OneBasedList<QString> Paths;
    std::shared_ptr<claPavluneInfoFile> Info = std::make_shared<claPavluneInfoFile>();
};

void Add(Site& site, const QString& path)
{
    site.Files.Append(site.Folder + QLatin1Char('/') + path);
    site.Paths.Append(path);
    site.Info->AddFile(site.Folder + QLatin1Char('/') + path, path);
}

// kFolders folders of kFilesPerFolder pages of a few kilobytes each, and the info file.
Site MakeSite(const QString& folder)
{
    Site site{folder, {}, {}};
    site.Info->WebsiteIdentifer = 1000;
    site.Info->WebsiteName = QStringLiteral("Benchmark");
    for (int f = 1; f <= kFolders; ++f) {
        const QString name = QStringLiteral("section%1/").arg(f, 3, 10, QLatin1Char('0'));
        QDir().mkpath(folder + QLatin1Char('/') + name);
        Add(site, name);
        for (int i = 1; i <= kFilesPerFolder; ++i) {
            const QString path = name + QStringLiteral("page%1.htm").arg(i, 3, 10, QLatin1Char('0'));
            QFile file(folder + QLatin1Char('/') + path);
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray("<html><body>") + QByteArray(2000 + 37 * i, 'x') + "</body></html>");
            file.close();
            Add(site, path);
        }
    }
    const QString info = claPavluneInfoFile::FileName;
    Add(site, info);
    site.Info->GetFileInfo(info)->Permissions = 0700;
    QFile file(folder + QLatin1Char('/') + info);
    file.open(QIODevice::WriteOnly);
    file.write(site.Info->GetData().toUtf8());
    return site;
}

struct RunResult
{
    bool Finished = false;
    qint64 TotalMs = 0;
    qint64 RunMs = 0;
    int Uploads = 0;
};

// One publish run of our client into the start folder; times the whole and the run alone.
RunResult Publish(const PureFtpServer& server, const Site& site, const QString& startFolder)
{
    claFtpSocket socket;
    socket.Address = QStringLiteral("127.0.0.1");
    socket.Port = server.Port;
    socket.User = server.User;
    socket.Password = server.Password;
    socket.PassiveMode = true;
    socket.WorkingDirectoryPath = startFolder;
    socket.FileList = site.Files;
    socket.FileListPath = site.Paths;
    auto info = std::make_shared<claPavluneInfoFile>();
    info->SetData(site.Info->GetData());
    socket.PavluneInfoFile = info;

    RunResult result;
    QElapsedTimer total;
    QElapsedTimer run;
    QEventLoop loop;
    bool started = false;
    QObject::connect(&socket, &claFtpSocket::ProtocolMessage, [&result](const QString& line) {
        if (line.startsWith(QLatin1String("-> STOR ")) && !line.endsWith(claFtpSocket::InfoFileUploadName))
            ++result.Uploads;
    });
    QObject::connect(&socket, &claFtpSocket::FileListReceived, [&] {
        if (started)
            return;
        started = true;
        run.start();
        QTimer::singleShot(0, &socket, [&socket] { claPublishRun::Begin(socket); });
    });
    QObject::connect(&socket, &claFtpSocket::PublishFinished, [&](bool finished) {
        result.Finished = finished;
        loop.quit();
    });
    QObject::connect(&socket, &claFtpSocket::Error, &loop, &QEventLoop::quit);
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    total.start();
    socket.Connect();
    loop.exec();
    result.TotalMs = total.elapsed();
    result.RunMs = started ? run.elapsed() : -1;
    if (!result.Finished)
        std::fprintf(stderr, "publish failed: %s\n", qPrintable(socket.RunError()));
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

bool MakeServerFolder(const PureFtpServer& server, const QString& name)
{
    const QString path = server.InRoot(name);
    return QDir().mkpath(path)
           && ::chown(QFile::encodeName(path).constData(), PureFtpServer::kNobody, PureFtpServer::kNobody) == 0;
}

}

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("lftp")).isEmpty()) {
        std::fprintf(stderr, "lftp is not installed: apt-get install lftp\n");
        return 2;
    }
    PureFtpServer server;
    if (!server.StartError.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.StartError));
        return 2;
    }
    QTemporaryDir folder;
    const Site site = MakeSite(folder.filePath(QStringLiteral("site")));
    if (!MakeServerFolder(server, QStringLiteral("lftp")) || !MakeServerFolder(server, QStringLiteral("ours")))
        return 2;

    bool lftpOk = false;
    const qint64 lftpMs = LftpMirror(server, site.Folder, QStringLiteral("/lftp"), lftpOk);
    const RunResult first = Publish(server, site, QStringLiteral("/ours/"));
    const RunResult again = Publish(server, site, QStringLiteral("/ours/"));

    const double ratio = lftpMs > 0 ? static_cast<double>(first.TotalMs) / static_cast<double>(lftpMs) : 0;
    std::printf("files: %d\n", site.Files.Count());
    std::printf("lftp mirror -R: %lld ms\n", static_cast<long long>(lftpMs));
    std::printf("first publish: %lld ms (run %lld ms), %.2f times lftp, %d uploads\n",
                static_cast<long long>(first.TotalMs), static_cast<long long>(first.RunMs), ratio, first.Uploads);
    std::printf("unchanged re-publish: %lld ms (run %lld ms), %d uploads besides the info file\n",
                static_cast<long long>(again.TotalMs), static_cast<long long>(again.RunMs), again.Uploads);
    const bool passed = lftpOk && first.Finished && again.Finished && ratio <= kMaxRatio && again.Uploads == 0
                        && again.RunMs >= 0 && again.RunMs < kMaxUnchangedMs;
    std::printf("%s\n", passed ? "benchmark passed" : "benchmark FAILED");
    return passed ? 0 : 1;
}
