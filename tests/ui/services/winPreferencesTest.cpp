/*
 * Works the preferences dialog as a user would and checks what reaches the claPreferences object
 * and its file. Show queues an action with a zero timer and then calls ShowPreferences, which
 * blocks, so the action runs inside the open dialog and must end it with OK, Cancel or close.
 * Values are copied back on OK only, while the file is written in either case. The fixture
 * replaces the query for the Shift key, which decides whether the dialog gets its advanced tab.
 */
#include "services/App.h"
#include "services/Multilingual.h"
#include "services/TestTranslations.h"
#include "services/claPreferences.h"
#include "services/ui/winPreferences.h"
#include "support/Languages.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

class PreferencesDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        // The query reads the fixture's flag each time it is asked, so a test can set shift just
        // before it opens the dialog.
        winPreferences::SetShiftQuery([this] { return shift; });
    }
    void TearDown() override
    {
        // The first query points into this fixture, so it is replaced before the fixture is
        // destroyed.
        winPreferences::SetShiftQuery([] { return false; });
        LoadTranslations({});
    }

    // Runs ShowPreferences, working the dialog with act once it runs modally.
    void Show(const std::function<void(winPreferences*)>& act)
    {
        // act is copied into the timer and must end the dialog, or ShowPreferences does not
        // return.
        QTimer::singleShot(0, [act] { act(winPreferences::Instance()); });
        preferences.ShowPreferences();
    }
    bool Written() const { return QFileInfo::exists(preferences.FilePath()); }

    template <typename T>
    static T* Get(winPreferences* dialog, const char* name)
    {
        return dialog->Layout().Control<T>(name);
    }

    bool shift = false;
    // Declared before preferences, whose initialiser needs the folder's path. Members are
    // initialised in the order of their declaration.
    QTemporaryDir folder;
    claPreferences preferences{folder.filePath("Pavlune Preferences")};
};

void ChangeEverything(winPreferences* d)
{
    // Toggling turns each box into the opposite of what the preferences held, so the expected
    // results depend on the starting values.
    for (const char* box : {"cheSearchForUpdates", "cheShowDesigns", "cheAlignmentGuides",
                            "cheShowAlignmentGuidesOfTemplates", "cheSnapAlignmentGuidesIn", "cheSound",
                            "cheSaveStyleSheetsExternally", "cheRenameStyleSheets", "cheIE6Fix", "chePropertiesClose"})
        d->Layout().Control<QCheckBox>(box)->toggle();
    d->Layout().Control<QSlider>("sliAlignmentGuidesMagnetic")->setValue(9);
    d->Layout().Control<QLineEdit>("txtNameOfIndexFile")->setText("");
    d->Layout().Control<QLineEdit>("txtNameOfMediaFolder")->setText("pictures");
    d->Layout().Control<QLineEdit>("txtNameOfSupportFolder")->setText("files");
    d->Layout().Control<QComboBox>("comCodeFileSuffix")->setEditText("php");
    d->Layout().Control<QComboBox>("popTextEncoding")->setCurrentIndex(1);
    d->Layout().Control<QComboBox>("popJpegExportQuality")->setCurrentIndex(3);
    // These two controls do not exist without the advanced tab, so they are left alone then.
    if (d->HasAdvancedTab()) {
        d->Layout().Control<QCheckBox>("cheDebugMode")->toggle();
        d->Layout().Control<QLineEdit>("txtUndoCount")->setText("75");
    }
}

} // namespace

TEST_F(PreferencesDialogTest, OKCopiesEveryControlBackAndWritesTheFile)
{
    // Must be set before the dialog opens, so that the two advanced controls are there to be
    // changed.
    shift = true;
    Show([](winPreferences* d) {
        ChangeEverything(d);
        d->ActionButton()->click();
    });
    const claPreferences& p = preferences;
    EXPECT_FALSE(p.SearchForUpdates);
    EXPECT_FALSE(p.ShowDesigns);
    EXPECT_FALSE(p.AlignmentGuidesUse);
    EXPECT_FALSE(p.AlignmentGuidesTemplate);
    EXPECT_FALSE(p.AlignmentGuidesSnapIn);
    EXPECT_EQ(p.AlignmentGuidePrecision, 9);
    EXPECT_FALSE(p.SoundEffects);
    // An empty index name is taken over as it is and not replaced by a default.
    EXPECT_EQ(p.CodeFileIndexName, "");
    EXPECT_EQ(p.MediaFolderName, "pictures");
    EXPECT_EQ(p.SupportFolderName, "files");
    EXPECT_EQ(p.CodeFileSuffix, "php");
    EXPECT_EQ(p.CodeFileTextEncoding, QStringConverter::Latin1);
    // Row 3 of the quality list stands for 1023.
    EXPECT_EQ(p.ExportJpegCompressQuality, 1023);
    // The box says that style sheets are saved externally and the field says that they are
    // internal, so clearing the box makes the field true.
    EXPECT_TRUE(p.CodeFileStylesheetsInternal);
    EXPECT_FALSE(p.RenameStyleSheetsAtUpdates);
    EXPECT_FALSE(p.InternetExplorer6Fix);
    EXPECT_FALSE(p.PropertiesClose);
    EXPECT_TRUE(p.DebugMode);
    EXPECT_EQ(p.UndoCount, 75);
    EXPECT_TRUE(Written());
}

// Opening the dialog and confirming it at once must bring each value through its control and back
// unchanged. This would show a row that is displayed as one value but stored as another.
TEST_F(PreferencesDialogTest, OKUntouchedKeepsTheValuesAndShowsTheDefaultRows)
{
    shift = true;
    preferences.ApplicationStartCount = 12;
    QString encodingRow, qualityRow, counter;
    Show([&](winPreferences* d) {
        encodingRow = Get<QComboBox>(d, "popTextEncoding")->currentText();
        qualityRow = Get<QComboBox>(d, "popJpegExportQuality")->currentText();
        counter = Get<QLabel>(d, "staApplicationStartCounter")->text();
        d->ActionButton()->click();
    });
    EXPECT_EQ(encodingRow, "Unicode (UTF-8)");
    EXPECT_EQ(qualityRow, "Normal");
    EXPECT_EQ(counter, "12");
    // A second object with a file name of its own supplies the default suffix, so the test does
    // not have to spell it out.
    claPreferences defaults{folder.filePath("other")};
    EXPECT_EQ(preferences.CodeFileSuffix, defaults.CodeFileSuffix);
    EXPECT_EQ(preferences.ExportJpegCompressQuality, 512);
    EXPECT_EQ(preferences.CodeFileTextEncoding, QStringConverter::Utf8);
    EXPECT_EQ(preferences.AlignmentGuidePrecision, 6);
    EXPECT_EQ(preferences.UndoCount, 50);
    EXPECT_FALSE(preferences.CodeFileStylesheetsInternal);
    EXPECT_TRUE(preferences.AlignmentGuidesUse);
}

TEST_F(PreferencesDialogTest, CancelAndTheCloseBoxCopyNothingButStillWriteTheFile)
{
    for (bool closeBox : {false, true}) {
        // Removing the file first makes each round prove its own write, not that of the round
        // before.
        QFile::remove(preferences.FilePath());
        Show([closeBox](winPreferences* d) {
            ChangeEverything(d);
            if (closeBox)
                d->close();
            else
                d->CancelButton()->click();
        });
        EXPECT_TRUE(preferences.SearchForUpdates);
        EXPECT_EQ(preferences.MediaFolderName, "media");
        EXPECT_EQ(preferences.ExportJpegCompressQuality, 512);
        EXPECT_TRUE(Written()) << closeBox;
    }
}

TEST_F(PreferencesDialogTest, TheAdvancedTabExistsOnlyWithShift)
{
    // Both values differ from the defaults, so a dialog that wrote back defaults for the controls
    // it does not have would be noticed.
    preferences.DebugMode = true;
    preferences.UndoCount = 7;
    bool advanced = true;
    QString lastTab;
    Show([&](winPreferences* d) {
        advanced = d->HasAdvancedTab();
        EXPECT_FALSE(d->Layout().Has("cheDebugMode"));
        d->ActionButton()->click();
    });
    EXPECT_FALSE(advanced);
    EXPECT_TRUE(preferences.DebugMode);
    EXPECT_EQ(preferences.UndoCount, 7);

    shift = true;
    Show([&](winPreferences* d) {
        advanced = d->HasAdvancedTab();
        // The advanced tab is the third one, at index 2.
        lastTab = Get<QTabWidget>(d, "tabSections")->tabText(2);
        d->CancelButton()->click();
    });
    EXPECT_TRUE(advanced);
    EXPECT_EQ(lastTab, "Advanced");
}

TEST_F(PreferencesDialogTest, ControlTabAndControlPageKeysSwitchTabsWhereverTheFocusIs)
{
    QList<int> shown;
    Show([&](winPreferences* d) {
        auto* tabs = Get<QTabWidget>(d, "tabSections");
        QWidget* box = Get<QCheckBox>(d, "cheSound");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
        shown << tabs->currentIndex();
        // After a switch the key goes to whatever has the focus now, because the box used first
        // may no longer be on the visible tab.
        QTest::keyClick(d->focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        shown << tabs->currentIndex();
        QTest::keyClick(d->focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        shown << tabs->currentIndex();
        QTest::keyClick(d->focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        shown << tabs->currentIndex();
        d->CancelButton()->click();
    });
    // Shift is not held as the dialog opens, so there are two tabs. Ctrl+Tab goes from 0 to 1,
    // Ctrl+PageDown wraps round to 0, Ctrl+PageUp wraps back to 1 and Ctrl+Shift+Tab returns to 0.
    EXPECT_EQ(shown, QList<int>({1, 0, 1, 0}));
}

TEST_F(PreferencesDialogTest, CheckBoxesEnableTheirDependentControls)
{
    // Starts with snapping off, so that the explanation can be seen to change when the box is
    // checked.
    preferences.AlignmentGuidesSnapIn = false;
    Show([](winPreferences* d) {
        const char* guideControls[] = {"cheShowAlignmentGuidesOfTemplates", "cheSnapAlignmentGuidesIn",
                                       "staSnapAlignmentGuidesIn", "staAlignemntGuidesMagnetic",
                                       "staAlignmentGuidesMagneticLow", "sliAlignmentGuidesMagnetic",
                                       "staAlignmentGuidesMagneticHigh"};
        // Compares every control with the wanted state, so allEnabled(false) means that all of
        // them are disabled, not just that one is.
        auto allEnabled = [&](bool enabled) {
            for (const char* name : guideControls) {
                if (d->Layout().Widget(name)->isEnabled() != enabled)
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(allEnabled(true));
        Get<QCheckBox>(d, "cheAlignmentGuides")->setChecked(false);
        EXPECT_TRUE(allEnabled(false));
        Get<QCheckBox>(d, "cheAlignmentGuides")->setChecked(true);
        EXPECT_TRUE(allEnabled(true));

        EXPECT_TRUE(d->Layout().Widget("cheRenameStyleSheets")->isEnabled());
        Get<QCheckBox>(d, "cheSaveStyleSheetsExternally")->setChecked(false);
        // The box and its explanation are both disabled once style sheets are no longer saved
        // externally.
        EXPECT_FALSE(d->Layout().Widget("cheRenameStyleSheets")->isEnabled());
        EXPECT_FALSE(d->Layout().Widget("staRenameStyleSheets")->isEnabled());

        auto* explanation = Get<QLabel>(d, "staSnapAlignmentGuidesIn");
        EXPECT_EQ(explanation->text(), "Dragged items move freely past the alignment guides.");
        Get<QCheckBox>(d, "cheSnapAlignmentGuidesIn")->setChecked(true);
        EXPECT_EQ(explanation->text(), "Dragged items snap to nearby alignment guides.");
        d->ActionButton()->click();
    });
    EXPECT_TRUE(preferences.CodeFileStylesheetsInternal);
    EXPECT_TRUE(preferences.AlignmentGuidesSnapIn);
}

TEST_F(PreferencesDialogTest, DisabledGuideSettingsOpenDisabledAndAreStillCopiedBack)
{
    preferences.AlignmentGuidesUse = false;
    preferences.CodeFileStylesheetsInternal = true;
    bool templatesEnabled = true, renameEnabled = true;
    Show([&](winPreferences* d) {
        templatesEnabled = d->Layout().Widget("cheShowAlignmentGuidesOfTemplates")->isEnabled();
        renameEnabled = d->Layout().Widget("cheRenameStyleSheets")->isEnabled();
        // The box is disabled for the user but can still be changed from code, which shows that OK
        // copies disabled controls as well.
        Get<QCheckBox>(d, "cheShowAlignmentGuidesOfTemplates")->setChecked(false);
        d->ActionButton()->click();
    });
    EXPECT_FALSE(templatesEnabled);
    EXPECT_FALSE(renameEnabled);
    EXPECT_FALSE(preferences.AlignmentGuidesTemplate);
}

TEST_F(PreferencesDialogTest, EachJpegRowShowsAndStoresItsQuality)
{
    // The steps are 256 apart except for the last, which ends at 1023 and not at 1024.
    const std::pair<int, const char*> rows[] = {{256, "Low"}, {512, "Normal"}, {768, "High"}, {1023, "Maximum"}};
    for (int chosen = 0; chosen < 4; ++chosen) {
        preferences.ExportJpegCompressQuality = rows[chosen].first;
        QString shown;
        Show([&](winPreferences* d) {
            auto* popup = Get<QComboBox>(d, "popJpegExportQuality");
            shown = popup->currentText();
            // Each round opens on one row and stores the next. From row 3 the remainder leads back
            // to row 0, so "Maximum" is followed by 256.
            popup->setCurrentIndex((chosen + 1) % 4);
            d->ActionButton()->click();
        });
        EXPECT_EQ(shown, rows[chosen].second);
        EXPECT_EQ(preferences.ExportJpegCompressQuality, rows[(chosen + 1) % 4].first);
    }
}

TEST_F(PreferencesDialogTest, TheSliderRunsFromTwoToTenWithTheDefaultInTheMiddle)
{
    int low = 0, high = 0, value = 0;
    Show([&](winPreferences* d) {
        auto* slider = Get<QSlider>(d, "sliAlignmentGuidesMagnetic");
        low = slider->minimum();
        high = slider->maximum();
        value = slider->value();
        d->CancelButton()->click();
    });
    EXPECT_EQ(low, 2);
    EXPECT_EQ(high, 10);
    // The middle of 2 and 10 is (2 + 10) / 2 = 6.
    EXPECT_EQ(value, 6);
}

// The result stays between 0 and 10000. Text without a leading number gives 0 and so does a
// negative one, while leading blanks and a plus sign are accepted. Reading stops at the first
// character that does not belong to the number, so "7.9" gives 7, and a number too long for an
// integer gives the upper bound.
TEST(PreferencesUndoCount, TheTextGivesItsLeadingWholeNumberWithinBounds)
{
    const std::pair<const char*, int> cases[] = {
        {"75", 75}, {"abc", 0}, {"", 0}, {"-5", 0}, {" 12 steps", 12}, {"+3", 3},
        {"0", 0}, {"10000", 10000}, {"10001", 10000}, {"99999999999999999999999", 10000}, {"7.9", 7},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(winPreferences::UndoCountFromText(text), count) << text;
}
