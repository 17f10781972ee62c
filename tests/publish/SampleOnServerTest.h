/*
 * Runs publishing tests against a live pure-ftpd: the server starts while the fixture is
 * constructed, and SetUp fails the test with the reason if it did not, before anything else is
 * prepared.
 */
#pragma once

#include "PureFtpServer.h"
#include "build/BuildErrorRecorder.h"
#include "build/BuildTestSupport.h"
#include "build/SampleProject.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The sample project, with the external file of its alias page, and pure-ftpd on the loopback.
class SampleOnServerTest : public testing::Test
{
protected:
    explicit SampleOnServerTest(const QStringList& serverOptions = {})
        : mServer(serverOptions)
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(mServer.StartError.isEmpty()) << mServer.StartError.toStdString();
        LoadEnglish();
        QFile paper(mFolder.filePath(QStringLiteral("paper.pdf")));
        ASSERT_TRUE(paper.open(QIODevice::WriteOnly));
        // The bytes are flushed at the latest when paper goes out of scope as SetUp returns,
        // before the test body runs.
        paper.write("%PDF-1.4 tiny");
        mPaper = paper.fileName();
        mSample = std::make_unique<SampleProject>(mPaper);
    }

    PureFtpServer mServer;
    PreferencesGuard mPreferences;
    BuildErrorRecorder mErrors;
    QTemporaryDir mFolder;
    QString mPaper;
    std::unique_ptr<SampleProject> mSample;
};
