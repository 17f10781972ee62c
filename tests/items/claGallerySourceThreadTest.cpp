/*
 * Runs a claGallerySourceThread over a temporary folder and checks what it leaves in the gallery's
 * SourceId list, the media library and the editor's counters. A test first puts its files, if any,
 * into mFolder and queues the dialog answers in mScript, then calls RunJob, which starts the job
 * on mDocument and pumps events until it has ended. SetUp replaces the import dialog with a
 * scripted one and the message box with a recorder, so no test waits for a user.
 */
#include "GalleryTestSupport.h"
#include "PictureTestSupport.h"
#include "build/BuildTestSupport.h"
#include "items/gallery/claGallerySourceThread.h"
#include "media/MediaTestDoubles.h"
#include "services/MessageDialog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Keeps how far the job got, since the job deletes itself when it ends.
class WatchedSourceThread : public claGallerySourceThread
{
public:
    WatchedSourceThread(const QString& folder, QObject* document, std::shared_ptr<claItemGallery> gallery,
                        claGallerySourceThread::Progress& reached)
        : claGallerySourceThread(folder, document, std::move(gallery), QStringLiteral("Importing"))
        , mReached(reached)
    {
    }

protected:
    // Copies the progress while the job still exists. If this hook does not run, the caller's
    // variable keeps the values it was constructed with.
    void Event_ThreadFinish() override { mReached = Reached; }

private:
    // Refers to a variable of the caller, which has to outlive the job.
    claGallerySourceThread::Progress& mReached;
};

class GallerySourceThread : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadEnglish();
        mProject.Editor = &mEditor;
        // Both hooks are static and their lambdas capture this fixture, so TearDown has to replace
        // them before the fixture goes away.
        claMedia::SetImportDialogFactory([this] { return std::make_unique<ScriptedImportDialog>(mScript); });
        MessageDialog::SetRunner([this](const MessageDialog& dialog) {
            mMessages.append(dialog.Explanation);
            return MessageDialog::Button::Action;
        });
        // Starting with id 77 lets a test tell a kept list from a replaced or emptied one.
        mGallery = NewGallery(&mProject, {77});
    }
    void TearDown() override
    {
        claMedia::SetImportDialogFactory(nullptr);
        MessageDialog::SetRunner({});
    }
    void Put(const QString& name, const QByteArray& bytes)
    {
        QFile file(mFolder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Runs the job to its end, as the event loop would.
    claGallerySourceThread::Progress RunJob()
    {
        claGallerySourceThread::Progress progress;
        auto* job = new WatchedSourceThread(mFolder.path(), &mDocument, mGallery, progress);
        EXPECT_TRUE(job->Run());
        // The limit of ten seconds ends the wait for a job that hangs, so the test goes on to its
        // expectations instead of blocking the whole run.
        QElapsedTimer timer;
        timer.start();
        while (claPerformThread::IsRunning(&mDocument) && timer.elapsed() < 10000)
            QCoreApplication::processEvents();
        // One more pass delivers events that were posted while the job was ending.
        QCoreApplication::processEvents();
        return progress;
    }
    QList<int32_t> Ids() const { return {mGallery->SourceId.begin(), mGallery->SourceId.end()}; }
    MediaImportAnswer Pressed(MediaImportAnswer::Button button) const
    {
        MediaImportAnswer answer;
        answer.Pressed = button;
        return answer;
    }

    QTemporaryDir mFolder;
    QObject mDocument;
    CountingEditor mEditor;
    claProject mProject;
    ImportScript mScript;
    QStringList mMessages;
    std::shared_ptr<claItemGallery> mGallery;
};

TEST_F(GallerySourceThread, ThePicturesOfTheFolderReplaceTheGallerysList)
{
    Put(QStringLiteral("a.png"), Encoded(PatternPicture(30, 20)));
    Put(QStringLiteral("b.txt"), "text");
    Put(QStringLiteral("c.jpg"), Encoded(PatternPicture(20, 30), "JPG"));
    // Two answers serve three files: b.txt opens no dialog, yet it counts in the progress, which
    // ends at 3 of 3.
    mScript.answers = {Pressed(MediaImportAnswer::Button::OK), Pressed(MediaImportAnswer::Button::OK)};
    const auto progress = RunJob();
    EXPECT_EQ(progress.Maximum, 3);
    EXPECT_EQ(progress.Value, 3);
    ASSERT_EQ(mGallery->SourceId.Count(), 2);
    EXPECT_EQ(mProject.Media->GetName(mGallery->SourceId(1)), QStringLiteral("a.png"));
    EXPECT_EQ(mProject.Media->GetName(mGallery->SourceId(2)), QStringLiteral("c.jpg"));
    EXPECT_EQ(mEditor.UndoSteps, 1);
    EXPECT_EQ(mEditor.SaveChanges, 1);
    EXPECT_EQ(mEditor.Refreshes, 1);
    EXPECT_TRUE(mMessages.isEmpty());
}

TEST_F(GallerySourceThread, ASkippedPictureIsLeftOut)
{
    Put(QStringLiteral("a.png"), Encoded(PatternPicture(30, 20)));
    Put(QStringLiteral("c.jpg"), Encoded(PatternPicture(20, 30), "JPG"));
    // Answers are used up in file order, so Skip goes to a.png and OK to c.jpg.
    mScript.answers = {Pressed(MediaImportAnswer::Button::Skip), Pressed(MediaImportAnswer::Button::OK)};
    RunJob();
    ASSERT_EQ(mGallery->SourceId.Count(), 1);
    EXPECT_EQ(mProject.Media->GetName(mGallery->SourceId(1)), QStringLiteral("c.jpg"));
}

TEST_F(GallerySourceThread, StopKeepsTheGalleryAndRecordsNothing)
{
    Put(QStringLiteral("a.png"), Encoded(PatternPicture(30, 20)));
    Put(QStringLiteral("b.txt"), "text");
    Put(QStringLiteral("c.jpg"), Encoded(PatternPicture(20, 30), "JPG"));
    mScript.answers = {Pressed(MediaImportAnswer::Button::OK), Pressed(MediaImportAnswer::Button::Stop)};
    const auto progress = RunJob();
    EXPECT_EQ(Ids(), QList<int32_t>{77});
    // a.png and b.txt are counted as done; Stop comes at c.jpg, so the value stays at 2 of 3.
    EXPECT_EQ(progress.Value, 2);
    // The picture accepted before Stop remains in the media library as id 1. Stopping protects the
    // gallery's list but does not take back the import.
    EXPECT_FALSE(mProject.Media->GetName(1).isEmpty());
    EXPECT_EQ(mEditor.UndoSteps, 0);
    EXPECT_EQ(mEditor.SaveChanges, 0);
}

TEST_F(GallerySourceThread, ADamagedPictureIsSkippedWithAMessageNamingIt)
{
    Put(QStringLiteral("a.png"), Encoded(PatternPicture(30, 20)));
    Put(QStringLiteral("broken.jpg"), "not a picture at all");
    mScript.answers = {Pressed(MediaImportAnswer::Button::OK)};
    RunJob();
    ASSERT_EQ(mGallery->SourceId.Count(), 1);
    EXPECT_EQ(mProject.Media->GetName(mGallery->SourceId(1)), QStringLiteral("a.png"));
    // A single request shows that broken.jpg was turned away before any dialog opened, which is
    // why one answer is enough.
    EXPECT_EQ(mScript.requests.size(), 1);
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_EQ(mMessages[0], QStringLiteral("These files could not be read as pictures and were left out: broken.jpg"));
}

TEST_F(GallerySourceThread, AnEmptyFolderEmptiesTheGallery)
{
    const auto progress = RunJob();
    EXPECT_EQ(progress.Maximum, 0);
    EXPECT_TRUE(mGallery->SourceId.IsEmpty());
    // Going from {77} to an empty list is a change, so it gets its undo step.
    EXPECT_EQ(mEditor.UndoSteps, 1);
}

TEST_F(GallerySourceThread, AnUnchangedListRecordsNoUndoStep)
{
    // With the list cleared beforehand, the empty folder produces the same list again. The undo
    // step is then left out, but the editor is still refreshed once.
    mGallery->SourceId.Clear();
    RunJob();
    EXPECT_EQ(mEditor.UndoSteps, 0);
    EXPECT_EQ(mEditor.Refreshes, 1);
}

} // namespace
