/*
 * Exercises the media import dialog on its own and then behind claMedia::AddMedia. Tests build a
 * request with Picture or OtherFile and either fill the dialog directly or start its blocking
 * modal run. For a run, WhenShown must queue the user's actions beforehand, since the test goes on
 * only after the dialog has ended. Closing the dialog writes to the preferences shared through
 * App, so the base fixture saves three of them before each test and puts them back afterwards. The
 * derived fixture adds real PNG files and a media library that creates the dialog through a
 * factory.
 */
#include "media/MediaTestDoubles.h"
#include "services/App.h"
#include "media/claGraphicsLibrary.h"
#include "media/claMedia.h"
#include "media/ui/claMediaImportPreview.h"
#include "media/ui/winMediaImport.h"
#include "services/Multilingual.h"
#include "services/ui/claDialogButton.h"
#include "support/Languages.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

using Button = MediaImportAnswer::Button;

// Runs action on the import dialog once its modal run has started.
void WhenShown(std::function<void(winMediaImport&)> action)
{
    // A zero timer fires only when an event loop runs, and the first one to run is normally the
    // dialog's own modal loop. WhenShown therefore has to come before the call that opens the
    // dialog. If another window or none is modal at that moment, the action is dropped without a
    // failure.
    QTimer::singleShot(0, [action = std::move(action)] {
        if (auto* dialog = qobject_cast<winMediaImport*>(QApplication::activeModalWidget()))
            action(*dialog);
    });
}

// width and height are the limits offered for reducing, not the size of the bitmap, which stays 40
// by 30.
MediaImportRequest Picture(bool reduce = true, int width = 500, int height = 500, bool several = false)
{
    MediaImportRequest request;
    request.Picture = QImage(40, 30, claGraphicsLibrary::PictureFormat);
    request.Picture.fill(Qt::red);
    request.Name = QStringLiteral("photo.jpg");
    request.IsPicture = true;
    request.Several = several;
    request.Reduce = reduce;
    request.ReduceWidth = width;
    request.ReduceHeight = height;
    return request;
}

// Reduce and both sizes are set although there is no picture, so a test can show that the dialog
// disregards them for such a file.
MediaImportRequest OtherFile(bool several = false)
{
    MediaImportRequest request;
    request.Name = QStringLiteral("movie.mov");
    request.Several = several;
    request.Reduce = true;
    request.ReduceWidth = 500;
    request.ReduceHeight = 500;
    return request;
}

class MediaImportDialogTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        LoadLanguage();
    }
    void SetUp() override
    {
        claPreferences& preferences = App::Preferences();
        // The order of the three values must match the std::tie in TearDown; swapping width and
        // height would still compile, as both are int.
        kept = {preferences.ImportMediaReduce, preferences.ImportMediaReduceWidth,
                preferences.ImportMediaReduceHeight};
    }
    void TearDown() override
    {
        claPreferences& preferences = App::Preferences();
        std::tie(preferences.ImportMediaReduce, preferences.ImportMediaReduceWidth,
                 preferences.ImportMediaReduceHeight) = kept;
    }
    static void SetPreferences(bool reduce, int width, int height)
    {
        App::Preferences().ImportMediaReduce = reduce;
        App::Preferences().ImportMediaReduceWidth = width;
        App::Preferences().ImportMediaReduceHeight = height;
    }
    static std::tuple<bool, int, int> Preferences()
    {
        const claPreferences& preferences = App::Preferences();
        return {preferences.ImportMediaReduce, preferences.ImportMediaReduceWidth,
                preferences.ImportMediaReduceHeight};
    }
    // Gives the state of the width field, its label, the height field and its label as one list,
    // so a single comparison with allOn or allOff covers the four controls.
    static std::vector<bool> SizeControlsEnabled(const winMediaImport& dialog)
    {
        return {dialog.txtResizeWidth()->isEnabled(), dialog.staResizeWidth()->isEnabled(),
                dialog.txtResizeHeight()->isEnabled(), dialog.staResizeHeight()->isEnabled()};
    }

    std::tuple<bool, int, int> kept;
    const std::vector<bool> allOn{true, true, true, true};
    const std::vector<bool> allOff{false, false, false, false};
};

} // namespace

TEST_F(MediaImportDialogTest, OpensWithItsCaptionsAndOnlyTheSingleFileControls)
{
    winMediaImport dialog;
    // No request has been filled in, so the checks below describe the state the dialog has before
    // any file is known.
    dialog.Open();
    EXPECT_EQ(dialog.size(), QSize(761, 225));
    EXPECT_FALSE(dialog.IsResizable());
    EXPECT_EQ(dialog.windowTitle(), "Import Media");
    EXPECT_EQ(dialog.findChild<QLabel*>("StaticText4")->text(), "Name:");
    EXPECT_EQ(dialog.findChild<QLabel*>("StaticText5")->text(), "Description:");
    EXPECT_EQ(dialog.staResizeWidth()->text(), "pixels");
    EXPECT_EQ(dialog.cheForAll()->text(), "Apply to all remaining files");
    EXPECT_EQ(dialog.pusStop()->text(), "Cancel");
    EXPECT_EQ(dialog.pusCancel()->text(), "Cancel");
    EXPECT_EQ(dialog.pusOK()->text(), "OK");
    EXPECT_EQ(dialog.ActionButton(), dialog.pusOK());
    EXPECT_EQ(dialog.CancelButton(), dialog.pusCancel());
    EXPECT_EQ(dialog.StopButton(), dialog.pusStop());
    EXPECT_EQ(dialog.pusStop()->w, &dialog);
    EXPECT_FALSE(dialog.cheResize()->isEnabled());
    EXPECT_FALSE(dialog.cheResize()->isChecked());
    EXPECT_EQ(SizeControlsEnabled(dialog), allOff);
    EXPECT_TRUE(dialog.cheForAll()->isHidden());
    EXPECT_TRUE(dialog.pusStop()->isHidden());
    EXPECT_TRUE(dialog.txtComment()->text().isEmpty());
}

TEST_F(MediaImportDialogTest, AFileThatIsNoPictureOffersNoScalingAndKeepsNoSettings)
{
    // 321 and 123 differ from the 500 of the request and the 800 typed below, so finding them
    // unchanged shows that neither of those was saved.
    SetPreferences(true, 321, 123);
    winMediaImport dialog;
    dialog.Fill(OtherFile());
    EXPECT_EQ(dialog.staName()->text(), "movie.mov");
    EXPECT_TRUE(dialog.canPreview()->ShownPicture().isNull());
    EXPECT_FALSE(dialog.cheResize()->isEnabled());
    EXPECT_EQ(SizeControlsEnabled(dialog), allOff);
    // setText also works on a disabled field, so the dialog does hold a changed width when it
    // closes.
    dialog.txtResizeWidth()->setText("800");
    dialog.Close();
    EXPECT_EQ(Preferences(), std::make_tuple(true, 321, 123));
}

TEST_F(MediaImportDialogTest, APictureIsShownAndTheResizeBoxEnablesTheSizeControls)
{
    winMediaImport dialog;
    dialog.Fill(Picture(true));
    EXPECT_EQ(dialog.canPreview()->ShownSize(), QSize(40, 30));
    EXPECT_TRUE(dialog.cheResize()->isEnabled());
    EXPECT_TRUE(dialog.cheResize()->isChecked());
    EXPECT_EQ(dialog.txtResizeWidth()->text(), "500");
    EXPECT_EQ(dialog.txtResizeHeight()->text(), "500");
    EXPECT_EQ(SizeControlsEnabled(dialog), allOn);
    dialog.cheResize()->setChecked(false);
    EXPECT_EQ(SizeControlsEnabled(dialog), allOff);
}

TEST_F(MediaImportDialogTest, APictureWithoutReducingShowsTheSizesDisabledUntilTheBoxIsTicked)
{
    winMediaImport dialog;
    dialog.Fill(Picture(false));
    EXPECT_TRUE(dialog.cheResize()->isEnabled());
    EXPECT_FALSE(dialog.cheResize()->isChecked());
    EXPECT_EQ(dialog.txtResizeWidth()->text(), "500");
    EXPECT_EQ(SizeControlsEnabled(dialog), allOff);
    dialog.cheResize()->setChecked(true);
    EXPECT_EQ(SizeControlsEnabled(dialog), allOn);
}

TEST_F(MediaImportDialogTest, SizesOfZeroOrBelowLeaveTheirFieldsEmpty)
{
    winMediaImport dialog;
    // Neither 0 nor -4 is shown as a number: an empty field stands for a missing limit in that
    // direction.
    dialog.Fill(Picture(true, 0, -4));
    EXPECT_EQ(dialog.txtResizeWidth()->text(), "");
    EXPECT_EQ(dialog.txtResizeHeight()->text(), "");
}

TEST_F(MediaImportDialogTest, ABatchShowsStopSkipAndTheForAllBox)
{
    winMediaImport dialog;
    dialog.Fill(Picture(true, 500, 500, true));
    // isHidden reads the control's own flag. The dialog is only filled here and not shown, so
    // isVisible would not tell a hidden control from one that is merely waiting for its window.
    EXPECT_FALSE(dialog.cheForAll()->isHidden());
    EXPECT_FALSE(dialog.pusStop()->isHidden());
    EXPECT_EQ(dialog.pusStop()->text(), "Cancel");
    EXPECT_EQ(dialog.pusCancel()->text(), "Skip");
    EXPECT_EQ(dialog.pusOK()->text(), "OK");
    // The comparisons fix the order from left to right: Stop, the box for all files, Skip, OK.
    EXPECT_LT(dialog.pusStop()->x(), dialog.cheForAll()->x());
    EXPECT_LT(dialog.cheForAll()->x(), dialog.pusCancel()->x());
    EXPECT_LT(dialog.pusCancel()->x(), dialog.pusOK()->x());
}

TEST_F(MediaImportDialogTest, RunAnswersWithThePressedButtonAndTheControls)
{
    struct Case {
        const char* press;  // a button's name, or "" for the close box
        Button expected;
    };
    // Closing the window by its close box has to count as Skip, the same answer as pusCancel, and
    // not as Stop.
    for (const Case& c : {Case{"pusOK", Button::OK}, Case{"pusCancel", Button::Skip}, Case{"pusStop", Button::Stop},
                          Case{"", Button::Skip}}) {
        SCOPED_TRACE(c.press);
        winMediaImport dialog;
        // Capturing by reference works because Run returns only after the action has ended the
        // dialog, while c is still alive.
        WhenShown([&](winMediaImport& shown) {
            shown.txtComment()->setText("Summer");
            // The answer carries the text of the field as typed, so "320px" comes back whole. The
            // height is not touched and returns the 400 of the request.
            shown.txtResizeWidth()->setText("320px");
            shown.cheForAll()->setChecked(true);
            if (*c.press)
                shown.findChild<claDialogButton*>(c.press)->click();
            else
                shown.close();
        });
        const MediaImportAnswer answer = dialog.Run(Picture(true, 500, 400, true));
        EXPECT_EQ(answer.Pressed, c.expected);
        EXPECT_TRUE(answer.ForAll);
        EXPECT_TRUE(answer.Resize);
        EXPECT_EQ(answer.ResizeWidth, "320px");
        EXPECT_EQ(answer.ResizeHeight, "400");
        EXPECT_EQ(answer.Comment, "Summer");
        EXPECT_TRUE(dialog.isHidden());
    }
}

TEST_F(MediaImportDialogTest, ReturnPressesTheFocusedStopAndEscapeSkips)
{
    // With the focus on pusStop, Return must press that button although pusOK is the dialog's
    // action button. Escape must go to the cancel button whatever has the focus, which gives Skip.
    for (const auto& [key, expected] : {std::pair{Qt::Key_Return, Button::Stop}, std::pair{Qt::Key_Escape, Button::Skip}}) {
        winMediaImport dialog;
        // The init capture copies the key out of the structured binding, which a plain capture may
        // not name before C++20.
        WhenShown([key = key](winMediaImport& shown) {
            shown.pusStop()->setFocus();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(shown.pusStop(), &press);
        });
        EXPECT_EQ(dialog.Run(Picture(true, 500, 500, true)).Pressed, expected);
    }
}

TEST_F(MediaImportDialogTest, ClosingKeepsThePictureSettingsWhicheverButtonEndedIt)
{
    SetPreferences(true, 500, 500);
    auto dialog = std::make_unique<winMediaImport>();
    // Skipping the file still keeps the settings: the new width 800 and the unticked box are
    // saved, together with the untouched height 500.
    WhenShown([](winMediaImport& shown) {
        shown.txtResizeWidth()->setText("800");
        shown.cheResize()->setChecked(false);
        shown.pusCancel()->click();
    });
    EXPECT_EQ(dialog->Run(Picture(true)).Pressed, Button::Skip);
    dialog->Close();
    EXPECT_EQ(Preferences(), std::make_tuple(false, 800, 500));

    dialog = std::make_unique<winMediaImport>();
    WhenShown([](winMediaImport& shown) {
        // An emptied size field is saved as 0, which a later request shows as an empty field
        // again.
        shown.txtResizeHeight()->clear();
        shown.pusOK()->click();
    });
    dialog->Run(Picture(false, 800, 500));
    dialog->Close();
    EXPECT_EQ(Preferences(), std::make_tuple(false, 800, 0));
}

TEST_F(MediaImportDialogTest, ClosingLeavesTheDeletionToTheOwner)
{
    auto dialog = std::make_unique<winMediaImport>();
    // The QPointer turns null when the dialog is destroyed. Sending the deferred deletions by hand
    // carries out a deleteLater that Close might have posted; such a deletion would clash with the
    // unique_ptr, which deletes the dialog itself.
    QPointer<winMediaImport> alive(dialog.get());
    dialog->Fill(Picture());
    dialog->show();
    dialog->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive.isNull());
}

// The import with the real dialog: the answers reach the library and the scaling applies.
class MediaImportThroughTheDialog : public MediaImportDialogTest
{
protected:
    void SetUp() override
    {
        // The base SetUp must run first: it saves the preferences that SetPreferences overwrites
        // two lines below.
        MediaImportDialogTest::SetUp();
        claMedia::SetImportDialogFactory([] { return std::make_unique<winMediaImport>(); });
        SetPreferences(true, 500, 500);
    }
    // The file lands in the fixture's temporary folder and disappears with it. A second call with
    // the same name replaces the earlier picture.
    QString PngFile(const QString& name, int width, int height)
    {
        QImage picture(width, height, claGraphicsLibrary::PictureFormat);
        picture.fill(Qt::blue);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }
    // Flushes a pending WhenShown, which then finds no dialog.
    static void NoDialogShown() { QCoreApplication::processEvents(); }

    QTemporaryDir folder;
    // project is declared before media because media keeps working with its address; members are
    // destroyed in reverse order, so media goes first.
    FakeMediaOwner project;
    claMedia media{&project};
};

TEST_F(MediaImportThroughTheDialog, OKStoresThePictureScaledToTheSizesOfTheDialog)
{
    struct Case {
        QSize picture;
        const char* width;
        const char* height;
        QSize stored;
    };
    // The smaller of the two factors applies to both sides. 1600 by 1200 is scaled by 500/1600,
    // and 1200 times that is 375. An empty height sets no limit, and 999 halved is 499.5, stored
    // as 499, so fractions are cut off. 10 times 500/3000 gives 1.67 and is stored as 1. A picture
    // of 400 by 300 fits already and is not enlarged.
    for (const Case& c : {Case{{1600, 1200}, "500", "500", {500, 375}}, Case{{1200, 1600}, "500", "500", {375, 500}},
                          Case{{1000, 999}, "500", "", {500, 499}}, Case{{3000, 10}, "500", "500", {500, 1}},
                          Case{{400, 300}, "500", "500", {400, 300}}}) {
        WhenShown([&](winMediaImport& shown) {
            shown.txtResizeWidth()->setText(c.width);
            shown.txtResizeHeight()->setText(c.height);
            shown.pusOK()->click();
        });
        const int32_t id = media.AddMedia(PngFile(QStringLiteral("big.png"), c.picture.width(), c.picture.height()), false);
        ASSERT_GT(id, 0);
        // The stored bytes are decoded again, so the size checked is that of the picture in the
        // library and not a figure reported by the dialog.
        const QImage stored = App::GraphicsLibrary().BinToPicture(media.GetMedia(id));
        EXPECT_EQ(stored.size(), c.stored) << c.picture.width() << "x" << c.picture.height();
    }
}

TEST_F(MediaImportThroughTheDialog, SkipAndStopLeaveTheLibraryAlone)
{
    const QString file = PngFile(QStringLiteral("a.png"), 20, 20);
    WhenShown([](winMediaImport& shown) { shown.pusCancel()->click(); });
    // Skip gives 0 and Stop gives -1, so the caller can tell one file passed over from a stopped
    // import; real ids are above 0.
    EXPECT_EQ(media.AddMedia(file, true), 0);
    WhenShown([](winMediaImport& shown) { shown.pusStop()->click(); });
    EXPECT_EQ(media.AddMedia(file, true), -1);
    EXPECT_TRUE(media.GetName(1).isEmpty());
}

TEST_F(MediaImportThroughTheDialog, OKForAllAnswersTheRestOfTheBatchWithoutTheDialog)
{
    WhenShown([](winMediaImport& shown) {
        shown.txtComment()->setText("Holiday");
        shown.txtResizeWidth()->setText("100");
        shown.cheForAll()->setChecked(true);
        shown.pusOK()->click();
    });
    const int32_t first = media.AddMedia(PngFile(QStringLiteral("one.png"), 200, 200), true);
    bool shownAgain = false;
    // This action should not find a dialog. If one does appear, it presses Stop, so the test fails
    // on shownAgain instead of hanging in the modal loop.
    WhenShown([&](winMediaImport& shown) {
        shownAgain = true;
        shown.pusStop()->click();
    });
    const int32_t second = media.AddMedia(PngFile(QStringLiteral("two.png"), 400, 100), true);
    // The queued action refers to shownAgain by reference, so it has to be run off before this
    // test returns.
    NoDialogShown();
    EXPECT_FALSE(shownAgain);
    // The width typed for the batch reaches the preferences only with AddMediaDone; until then the
    // old 500 stands.
    EXPECT_EQ(App::Preferences().ImportMediaReduceWidth, 500);
    media.AddMediaDone();
    EXPECT_EQ(App::Preferences().ImportMediaReduceWidth, 100);

    EXPECT_EQ(media.GetComment(first), "Holiday");
    EXPECT_EQ(media.GetComment(second), "Holiday");
    // Both pictures use the width 100 typed once: 200 by 200 becomes 100 by 100, and 400 by 100
    // becomes 100 by 25.
    EXPECT_EQ(App::GraphicsLibrary().BinToPicture(media.GetMedia(first)).size(), QSize(100, 100));
    EXPECT_EQ(App::GraphicsLibrary().BinToPicture(media.GetMedia(second)).size(), QSize(100, 25));
}
