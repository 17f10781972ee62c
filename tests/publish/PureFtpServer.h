#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <crypt.h>
#include <sys/stat.h>
#include <unistd.h>

// A real FTP server for the tests: pure-ftpd as a child process on a free loopback port, with
// one virtual user whose home is a fresh folder (Root). It needs root, to change into that
// user; the virtual user is "nobody". StartError says why it did not start. Its greeting
// carries a token of its own, so that a probe reaching another test's server, on a port taken
// in between, does not mistake that one for this. Options go to pure-ftpd as they are, such as
// "-x", which refuses writing names beginning with ".", as hosts offer to keep users off their
// dot-files.
class PureFtpServer
{
public:
    static constexpr uid_t kNobody = 65534;

    explicit PureFtpServer(const QStringList& options = {})
        : mOptions(options)
    {
        StartError = Start();
    }
    ~PureFtpServer()
    {
        if (mProcess.state() != QProcess::NotRunning) {
            mProcess.terminate();
            if (!mProcess.waitForFinished(3000))
                mProcess.kill();
            mProcess.waitForFinished(3000);
        }
    }

    QString Root() const { return mBase.filePath(QStringLiteral("root")); }
    QString InRoot(const QString& relative) const { return Root() + QLatin1Char('/') + relative; }

    const QString User = QStringLiteral("publisher");
    const QString Password = QStringLiteral("pw-of-publisher");
    quint16 Port = 0;
    QString StartError;

private:
    static QString Program(const QString& name)
    {
        return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    }

    QString Start()
    {
        const QString server = Program(QStringLiteral("pure-ftpd"));
        const QString passwords = Program(QStringLiteral("pure-pw"));
        if (server.isEmpty() || passwords.isEmpty())
            return QStringLiteral("pure-ftpd is not installed (scripts/setup installs it)");
        if (geteuid() != 0)
            return QStringLiteral("pure-ftpd needs root to serve a virtual user; run the tests as root");
        if (!mBase.isValid() || !QDir().mkpath(Root()))
            return QStringLiteral("no temporary folder for the server");
        ::chmod(QFile::encodeName(mBase.path()).constData(), 0755);
        if (::chown(QFile::encodeName(Root()).constData(), kNobody, kNobody) != 0)
            return QStringLiteral("cannot hand the server folder to the virtual user");
        const QString error = MakeUser(passwords) + WriteGreeting();
        if (!error.isEmpty())
            return error;
        for (int attempt = 0; attempt < 3; ++attempt)
            if (Launch(server))
                return QString();
        return QStringLiteral("pure-ftpd did not start: ") + QString::fromLocal8Bit(mProcess.readAll());
    }

    // The user's line as pure-pw writes it, with a quick hash: pure-pw's own takes seconds of
    // processor time at every login, which the tests would spend waiting.
    QString MakeUser(const QString& program)
    {
        crypt_data work{};
        const char* hash = crypt_r(Password.toUtf8().constData(), "$6$rounds=1000$publishertests$", &work);
        if (hash == nullptr || hash[0] != '$')
            return QStringLiteral("cannot hash the server's password");
        QFile passwd(mBase.filePath(QStringLiteral("passwd")));
        const QByteArray line = User.toUtf8() + ':' + hash + ":" + QByteArray::number(kNobody) + ':'
                                + QByteArray::number(kNobody) + "::" + QFile::encodeName(Root()) + "/./::::::::::::\n";
        if (!passwd.open(QIODevice::WriteOnly) || passwd.write(line) != line.size())
            return QStringLiteral("cannot write the server's users");
        passwd.close();
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, {QStringLiteral("mkdb"), Database(), QStringLiteral("-f"), passwd.fileName()});
        if (!process.waitForFinished(10000) || process.exitCode() != 0)
            return QStringLiteral("pure-pw failed: ") + QString::fromLocal8Bit(process.readAll());
        return QString();
    }

    QString WriteGreeting() const
    {
        QFile file(Greeting());
        if (!file.open(QIODevice::WriteOnly) || file.write(mToken + "\n") < 0)
            return QStringLiteral("cannot write the server's greeting");
        return QString();
    }

    QString Greeting() const { return mBase.filePath(QStringLiteral("greeting")); }

    QString Database() const { return mBase.filePath(QStringLiteral("users.pdb")); }

    static quint16 FreePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    // Starts the server in the foreground on a free port and waits until it answers.
    bool Launch(const QString& program)
    {
        Port = FreePort();
        mProcess.setProcessChannelMode(QProcess::MergedChannels);
        // Loopback only, virtual users only, everyone kept in their home, no name look-ups,
        // files 644 and folders 755 unless changed, no syslog.
        const QStringList arguments{QStringLiteral("-S"), QStringLiteral("127.0.0.1,") + QString::number(Port),
                                    QStringLiteral("-l"), QStringLiteral("puredb:") + Database(), QStringLiteral("-E"),
                                    QStringLiteral("-A"), QStringLiteral("-H"), QStringLiteral("-4"), QStringLiteral("-U"),
                                    QStringLiteral("133:022"), QStringLiteral("-f"), QStringLiteral("none"),
                                    QStringLiteral("-F"), Greeting()};
        mProcess.start(program, arguments + mOptions);
        if (!mProcess.waitForStarted(5000))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000 && mProcess.state() == QProcess::Running) {
            if (GreetsAsThisOne())
                return true;
            QThread::msleep(50);
        }
        mProcess.kill();
        mProcess.waitForFinished(3000);
        return false;
    }

    // True when the server answering on Port greets with this server's token.
    bool GreetsAsThisOne() const
    {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, Port);
        QByteArray greeting;
        while (probe.waitForConnected(200) && !greeting.contains("220 ")) {
            if (!probe.waitForReadyRead(2000))
                break;
            greeting += probe.readAll();
        }
        probe.abort();
        return greeting.contains(mToken);
    }

    const QStringList mOptions;
    const QByteArray mToken = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    QTemporaryDir mBase;
    QProcess mProcess;
};
