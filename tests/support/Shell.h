#pragma once

#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

// Runs script in another program, sh, with path as its $0: another program at work on a file.
inline void RunShell(const QString& script, const QString& path)
{
    QProcess shell;
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), script, path});
    ASSERT_TRUE(shell.waitForFinished(30000));
    ASSERT_EQ(shell.exitCode(), 0);
}
