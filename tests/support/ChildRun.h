#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// What a fresh process of this test program printed and how it ended.
struct ChildRun
{
    bool Finished = false;
    int ExitCode = -1;
    QString Output;

    // Whether it ran the cases it was given and every one passed.
    bool Passed() const { return Finished && ExitCode == 0; }
};

// Starts this test program afresh with variable set to value and only the cases of filter: for a
// case that needs a process in which nothing ran before it. Waits a minute at most.
inline ChildRun RunThisProgram(const char* variable, const QString& value, const QString& filter)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), value);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    ChildRun run;
    run.Finished = child.waitForFinished(60000) && child.exitStatus() == QProcess::NormalExit;
    run.ExitCode = child.exitCode();
    run.Output = QString::fromLocal8Bit(child.readAllStandardOutput());
    return run;
}
