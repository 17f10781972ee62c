/*
 * Shows the program's settings for editing and writes them back on OK. ShowPreferences drives a
 * run: it opens the dialog, where Event_Open decides about the Advanced tab, then Fill copies the
 * settings into the controls, and after OK CopyBack reads them again. Controls are found by name
 * in the layout, so the names in Rows, Fill, CopyBack and the action methods have to agree. The
 * clean button is apart from this: it changes the open documents at once, and Cancel does not
 * bring pages back.
 */
#include "services/ui/winPreferences.h"

#include "files/DocumentWindowBase.h"
#include "model/claProject.h"
#include "pages/claUnconnectedPages.h"
#include "platform/NilObjectException.h"
#include "services/App.h"
#include "services/MessageDialog.h"
#include "services/Multilingual.h"
#include "services/claPreferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>

namespace {

// Becomes null when the dialog is deleted; Instance also asks IsClosed, for a dialog that was
// closed but still exists.
QPointer<winPreferences> sharedDialog;

// Holds the one replaceable query. As a static inside a function it is built on first use,
// whatever the order in which other statics are set up.
std::function<bool()>& ShiftQuery()
{
    static std::function<bool()> query = [] {
        // Asks for the present state of the keys, not the state at the last event the program
        // handled, so Shift counts even if no key event reached a window.
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    };
    return query;
}

const QString Tabs = QStringLiteral("tabSections");
// Positions of the tabs, in the order of the captions in the "tabSections" row. Advanced is last,
// so removing it shifts no other index.
constexpr int GeneralTab = 0;
constexpr int WebsiteTab = 1;
constexpr int AdvancedTab = 2;

// Takes the row by value and returns the copy with its panel and tab set, so the table below can
// wrap each row in place.
LayoutRow OnTab(LayoutRow row, int tab)
{
    row.tabPanel = Tabs;
    row.tab = tab;
    return row;
}

// The table of all controls. The rows given false are the ones that cheAlignmentGuides_Action and
// cheSaveStyleSheetsExternally_Action switch on and off. A name is only a string to the compiler:
// changing one here means changing it wherever it is looked up, or the lookup misses at run time.
std::vector<LayoutRow> Rows()
{
    using K = ControlKind;
    const int G = GeneralTab, W = WebsiteTab, A = AdvancedTab;
    return {
        {"tabSections", K::TabPanel, 20, 13, 614, 389, "PreferencesTabGeneral|PreferencesTabCreateWebsite|", true,
         "||Advanced"},
        OnTab({"cheSearchForUpdates", K::CheckBox, 38, 57, 578, 20, "PreferencesSearchForUpdates"}, G),
        OnTab({"cheShowDesigns", K::CheckBox, 38, 89, 578, 20, "PreferencesShowDesigns"}, G),
        OnTab({"cheAlignmentGuides", K::CheckBox, 38, 121, 578, 20, "PreferencesUseAlignmentGuides"}, G),
        OnTab({"cheShowAlignmentGuidesOfTemplates", K::CheckBox, 56, 153, 560, 20,
               "PreferencesShowAlignmentGuidesOnAllPages", false}, G),
        OnTab({"cheSnapAlignmentGuidesIn", K::CheckBox, 56, 185, 560, 20, "PreferencesSnapAlignmentGuidesIn", false}, G),
        OnTab({"staSnapAlignmentGuidesIn", K::StaticText, 75, 213, 541, 20,
               "PreferencesSnapAlignmentGuidesInExplanationTrue", false}, G),
        OnTab({"staAlignemntGuidesMagnetic", K::StaticText, 56, 245, 560, 20, "PreferencesAlignmentGuideMagnetic", false}, G),
        OnTab({"staAlignmentGuidesMagneticLow", K::StaticText, 75, 277, 86, 20, "PreferencesAlignmentGuidePrecisionLow",
               false}, G),
        OnTab({"sliAlignmentGuidesMagnetic", K::Slider, 173, 277, 344, 20, "", false}, G),
        OnTab({"staAlignmentGuidesMagneticHigh", K::StaticText, 529, 277, 87, 20, "PreferencesAlignmentGuidePrecisionHigh",
               false}, G),
        OnTab({"cheSound", K::CheckBox, 38, 309, 578, 20, "PreferencesUseSoundEffects"}, G),
        OnTab({"chePropertiesClose", K::CheckBox, 38, 341, 578, 20, "PreferencesPropertiesClose"}, G),

        OnTab({"StaticText9", K::StaticText, 36, 55, 336, 20, "PreferencesNameOfIndesFile"}, W),
        OnTab({"txtNameOfIndexFile", K::EditField, 384, 54, 234, 22}, W),
        OnTab({"StaticText5", K::StaticText, 36, 89, 336, 20, "PreferencesNameOfMediaFolder"}, W),
        OnTab({"txtNameOfMediaFolder", K::EditField, 384, 88, 234, 22}, W),
        OnTab({"StaticText6", K::StaticText, 36, 123, 336, 20, "PreferencesNameOfSupportFolder"}, W),
        OnTab({"txtNameOfSupportFolder", K::EditField, 384, 122, 234, 22}, W),
        OnTab({"StaticText7", K::StaticText, 36, 157, 336, 20, "PreferencesCodeFileSuffix"}, W),
        OnTab({"StaticText8", K::StaticText, 369, 157, 10, 20, "", true, "."}, W),
        OnTab({"comCodeFileSuffix", K::ComboBox, 384, 156, 234, 20}, W),
        OnTab({"StaticText10", K::StaticText, 36, 189, 336, 20, "PreferencesTextEncoding"}, W),
        OnTab({"popTextEncoding", K::PopupMenu, 384, 189, 234, 20}, W),
        OnTab({"StaticText11", K::StaticText, 36, 221, 336, 20, "PreferencesJpegExportQuality"}, W),
        OnTab({"popJpegExportQuality", K::PopupMenu, 384, 221, 234, 20}, W),
        OnTab({"cheSaveStyleSheetsExternally", K::CheckBox, 36, 253, 582, 20, "PreferencesSaveStyleSheetsExternally"}, W),
        OnTab({"cheRenameStyleSheets", K::CheckBox, 58, 285, 560, 20, "PreferencesRenameStyleSheetsAtUpades", false}, W),
        OnTab({"staRenameStyleSheets", K::StaticText, 77, 313, 541, 20,
               "PreferencesRenameStyleSheetsAtUpadesExplanation", false}, W),
        OnTab({"cheIE6Fix", K::CheckBox, 36, 340, 582, 20, "PreferencesIE6Bugs"}, W),
        OnTab({"staIE6Fix", K::StaticText, 55, 368, 541, 20, "PreferencesIE6BugsExplanation"}, W),

        OnTab({"cheDebugMode", K::CheckBox, 38, 57, 578, 20, "", true, "Activate Debug Mode"}, A),
        OnTab({"StaticText1", K::StaticText, 38, 89, 456, 20, "", true, "Clean Not Used Pages From Documents"}, A),
        OnTab({"PushButton1", K::PushButton, 517, 89, 99, 20, "", true, "Clean"}, A),
        OnTab({"StaticText2", K::StaticText, 38, 121, 456, 20, "", true, "Number Of Steps In For Undo / Redo"}, A),
        OnTab({"txtUndoCount", K::EditField, 517, 121, 99, 22}, A),
        OnTab({"StaticText12", K::StaticText, 38, 153, 233, 20, "", true, "Application Start Counter"}, A),
        OnTab({"staApplicationStartCounter", K::StaticText, 516, 153, 100, 20, "", true, "0"}, A),

        {"pusCancel", LayoutRow::Of<claDialogButton>(), 434, 414, 108, 20},
        {"pusOK", LayoutRow::Of<claDialogButton>(), 554, 414, 80, 20},
    };
}

// What depends on the alignment guides box, labels included, so that the whole group greys out
// together. Each entry must match a name in Rows letter for letter, and a new control that depends
// on the box belongs here too.
const QStringList AlignmentGuideControls = {
    "cheShowAlignmentGuidesOfTemplates", "cheSnapAlignmentGuidesIn", "staSnapAlignmentGuidesIn",
    "staAlignemntGuidesMagnetic", "staAlignmentGuidesMagneticLow", "sliAlignmentGuidesMagnetic",
    "staAlignmentGuidesMagneticHigh"};

// Selects the first row whose tag equals tag; leaves the selection alone when none does.
void SelectTag(QComboBox* popup, int tag)
{
    const int row = popup->findData(tag);
    if (row >= 0)
        popup->setCurrentIndex(row);
}

} // namespace

winPreferences::winPreferences()
    : mLayout(this, Rows())
{
    WindowLayout::SetWindowSize(this, 654, 454, false);
    mLayout.Build();
    auto* slider = mLayout.Control<QSlider>("sliAlignmentGuidesMagnetic");
    // The slider clamps to these limits: a stored precision of 0 shows as 2, and OK then writes 2
    // back.
    slider->setRange(2, 10);
    slider->setSingleStep(1);
    // More than the whole span of 8, so a page step goes straight to the end of the slider.
    slider->setPageStep(20);
    // The suffixes stand without their dot, which the label StaticText8 shows in front of the box.
    // They are suggestions: Fill sets the edit text, so another suffix can stand there as well.
    mLayout.Control<QComboBox>("comCodeFileSuffix")->addItems({QStringLiteral("htm"), QStringLiteral("html")});
    mLayout.Control<QLabel>("StaticText8")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mLayout.Control<QLabel>("staApplicationStartCounter")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const char* name : {"staSnapAlignmentGuidesIn", "staRenameStyleSheets", "staIE6Fix"})
        SetSmallFont(name);
    // Has to happen before Fill, which selects popup rows by their tags and would find none in an
    // empty popup.
    AddPopupRows();
    // The toggled signal fires for setChecked as well as for a click, but only when the state
    // really changes. That is why Fill calls the action methods itself at its end.
    connect(mLayout.Control<QCheckBox>("cheAlignmentGuides"), &QCheckBox::toggled, this,
            &winPreferences::cheAlignmentGuides_Action);
    connect(mLayout.Control<QCheckBox>("cheSaveStyleSheetsExternally"), &QCheckBox::toggled, this,
            &winPreferences::cheSaveStyleSheetsExternally_Action);
    connect(mLayout.Control<QCheckBox>("cheSnapAlignmentGuidesIn"), &QCheckBox::toggled, this,
            &winPreferences::cheSnapAlignmentGuidesIn_Action);
    connect(mLayout.Control<QPushButton>("PushButton1"), &QPushButton::clicked, this, &winPreferences::PushButton1_Action);
}

int winPreferences::CleanDocument(DocumentWindowBase& window)
{
    // The start page's Id, as the first row of the page list holds it.
    constexpr int32_t startPageId = 1;
    // The leading colons are needed: inside this class plain Checked means the member that reads a
    // check box.
    const int removed = claUnconnectedPages::Remove(::Checked(window.Project), startPageId);
    // A document that lost nothing keeps its state, so cleaning it does not make it ask to be
    // saved.
    if (removed > 0) {
        // Changed, so Save offers itself and the list shows no removed page.
        window.SaveChanged = true;
        window.BlankWindow = false;
        window.SetModifiedMark(true);
        window.UpdatePagesList();
    }
    return removed;
}

// Handles the documents one after another, with a message for each, also when the count is 0.
void winPreferences::PushButton1_Action()
{
    const OneBasedList<DocumentWindowBase*> windows = App::DocumentWindow();
    for (DocumentWindowBase* window : windows) {
        MessageDialog message;
        message.IconKind = MessageDialog::Kind::Note;
        // The pages are removed while this text is put together, so the message reports what has
        // already happened.
        message.Message = QString::number(CleanDocument(*window)) + QStringLiteral(" Not connected pages found and deleted.");
        message.ActionCaption = Multilingual::GetString(QStringLiteral("ButtonOK"));
        message.ShowModal();
    }
}

void winPreferences::SetSmallFont(const QString& name)
{
    QWidget* control = mLayout.Widget(name);
    QFont small = control->font();
    // Relative to the control's own font: 13 points become 11.05. The floating-point size keeps
    // the fraction.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    control->setFont(small);
}

// Gives each popup row a translated text and an untranslated tag. The settings hold the tag, so
// the choice survives a change of language: Fill looks the row up by it and CopyBack reads it
// back.
void winPreferences::AddPopupRows()
{
    auto* encoding = mLayout.Control<QComboBox>("popTextEncoding");
    encoding->addItem(Multilingual::GetString(QStringLiteral("PreferencesTextEncodingUTF8")),
                      static_cast<int>(QStringConverter::Utf8));
    encoding->addItem(Multilingual::GetString(QStringLiteral("PreferencesTextEncodingISOLatin1")),
                      static_cast<int>(QStringConverter::Latin1));
    auto* quality = mLayout.Control<QComboBox>("popJpegExportQuality");
    // A stored 512 selects the Normal row, and choosing Maximum stores 1023. Changing a tag would
    // leave settings saved with the old number without a matching row.
    const std::pair<const char*, int> qualities[] = {{"PreferencesJpegExportQualityLow", 256},
                                                     {"PreferencesJpegExportQualityNormal", 512},
                                                     {"PreferencesJpegExportQualityHigh", 768},
                                                     {"PreferencesJpegExportQualityMaximum", 1023}};
    for (const auto& [key, tag] : qualities)
        quality->addItem(Multilingual::GetString(QString::fromLatin1(key)), tag);
}

winPreferences* winPreferences::Instance()
{
    if (!sharedDialog || sharedDialog->IsClosed())
        sharedDialog = new winPreferences;
    return sharedDialog;
}

// Holds for every dialog opened afterwards. The function must not be empty, since Event_Open calls
// it without a test and an empty std::function throws.
void winPreferences::SetShiftQuery(std::function<bool()> query)
{
    ShiftQuery() = std::move(query);
}

void winPreferences::Event_Open()
{
    setWindowTitle(Multilingual::GetString(QStringLiteral("PreferencesTitle")));
    SetActionButton(mLayout.Control<claDialogButton>("pusOK"));
    SetCancelButton(mLayout.Control<claDialogButton>("pusCancel"));
    // Asked once per opening. Nothing puts the tab back, so pressing Shift later has no effect;
    // ShowPreferences closes its dialog, and the next run starts from a new one with all tabs.
    if (!ShiftQuery()())
        mLayout.RemoveTab(Tabs, AdvancedTab);
}

bool winPreferences::HasAdvancedTab() const
{
    // Three tabs mean none was removed, two mean Advanced is gone. Adding a tab to the layout
    // means changing this number.
    return mLayout.Control<QTabWidget>(Tabs)->count() == 3;
}

bool winPreferences::Checked(const QString& name) const
{
    return mLayout.Control<QCheckBox>(name)->isChecked();
}

void winPreferences::SetChecked(const QString& name, bool checked)
{
    mLayout.Control<QCheckBox>(name)->setChecked(checked);
}

void winPreferences::cheAlignmentGuides_Action()
{
    // Disabling leaves the dependent values as they are: CopyBack still stores them, and they are
    // back when the box is ticked again.
    const bool on = Checked("cheAlignmentGuides");
    for (const QString& name : AlignmentGuideControls)
        mLayout.Widget(name)->setEnabled(on);
}

void winPreferences::cheSaveStyleSheetsExternally_Action()
{
    // Renaming applies to external style sheets only, so the box and its explanation follow this
    // one.
    const bool on = Checked("cheSaveStyleSheetsExternally");
    mLayout.Widget("cheRenameStyleSheets")->setEnabled(on);
    mLayout.Widget("staRenameStyleSheets")->setEnabled(on);
}

void winPreferences::cheSnapAlignmentGuidesIn_Action()
{
    // The line under the box explains the state it is in now, so its text changes with each click.
    const QString key = Checked("cheSnapAlignmentGuidesIn") ? QStringLiteral("PreferencesSnapAlignmentGuidesInExplanationTrue")
                                                             : QStringLiteral("PreferencesSnapAlignmentGuidesInExplanationFalse");
    mLayout.Control<QLabel>("staSnapAlignmentGuidesIn")->setText(Multilingual::GetString(key));
}

// Copies the settings into the controls. It needs the popup rows in place and the question of the
// Advanced tab settled. A new setting needs a line here and its counterpart in CopyBack, or OK
// would store whatever the control happens to show.
void winPreferences::Fill(const claPreferences& p)
{
    SetChecked("cheSearchForUpdates", p.SearchForUpdates);
    SetChecked("cheShowDesigns", p.ShowDesigns);
    SetChecked("cheAlignmentGuides", p.AlignmentGuidesUse);
    SetChecked("cheShowAlignmentGuidesOfTemplates", p.AlignmentGuidesTemplate);
    SetChecked("cheSnapAlignmentGuidesIn", p.AlignmentGuidesSnapIn);
    mLayout.Control<QSlider>("sliAlignmentGuidesMagnetic")->setValue(p.AlignmentGuidePrecision);
    SetChecked("cheSound", p.SoundEffects);
    mLayout.Control<QLineEdit>("txtNameOfIndexFile")->setText(p.CodeFileIndexName);
    mLayout.Control<QLineEdit>("txtNameOfMediaFolder")->setText(p.MediaFolderName);
    mLayout.Control<QLineEdit>("txtNameOfSupportFolder")->setText(p.SupportFolderName);
    mLayout.Control<QComboBox>("comCodeFileSuffix")->setEditText(p.CodeFileSuffix);
    SelectTag(mLayout.Control<QComboBox>("popTextEncoding"), static_cast<int>(p.CodeFileTextEncoding));
    SelectTag(mLayout.Control<QComboBox>("popJpegExportQuality"), p.ExportJpegCompressQuality);
    // The box asks the opposite of what the setting stores, so the value is inverted here and
    // inverted again in CopyBack.
    SetChecked("cheSaveStyleSheetsExternally", !p.CodeFileStylesheetsInternal);
    SetChecked("cheRenameStyleSheets", p.RenameStyleSheetsAtUpdates);
    SetChecked("cheIE6Fix", p.InternetExplorer6Fix);
    SetChecked("chePropertiesClose", p.PropertiesClose);
    // The controls of this tab are touched only while it is there; CopyBack makes the same test.
    if (HasAdvancedTab()) {
        SetChecked("cheDebugMode", p.DebugMode);
        mLayout.Control<QLineEdit>("txtUndoCount")->setText(QString::number(p.UndoCount));
        mLayout.Control<QLabel>("staApplicationStartCounter")->setText(QString::number(p.ApplicationStartCount));
    }
    // The rules hold also for boxes whose value did not change.
    cheAlignmentGuides_Action();
    cheSaveStyleSheetsExternally_Action();
    cheSnapAlignmentGuidesIn_Action();
}

// The reverse of Fill, run only after OK. It changes the settings object alone; ShowPreferences
// does the saving.
void winPreferences::CopyBack(claPreferences& p) const
{
    p.SearchForUpdates = Checked("cheSearchForUpdates");
    p.ShowDesigns = Checked("cheShowDesigns");
    p.AlignmentGuidesUse = Checked("cheAlignmentGuides");
    p.AlignmentGuidesTemplate = Checked("cheShowAlignmentGuidesOfTemplates");
    p.AlignmentGuidesSnapIn = Checked("cheSnapAlignmentGuidesIn");
    p.AlignmentGuidePrecision = mLayout.Control<QSlider>("sliAlignmentGuidesMagnetic")->value();
    p.SoundEffects = Checked("cheSound");
    p.CodeFileIndexName = mLayout.Control<QLineEdit>("txtNameOfIndexFile")->text();
    p.MediaFolderName = mLayout.Control<QLineEdit>("txtNameOfMediaFolder")->text();
    p.SupportFolderName = mLayout.Control<QLineEdit>("txtNameOfSupportFolder")->text();
    // The text as it stands in the box, typed or picked from the list.
    p.CodeFileSuffix = mLayout.Control<QComboBox>("comCodeFileSuffix")->currentText();
    // Reads the tag of the selected row, which AddPopupRows made from the same enumeration, so the
    // cast only undoes that one.
    p.CodeFileTextEncoding = static_cast<QStringConverter::Encoding>(
        mLayout.Control<QComboBox>("popTextEncoding")->currentData().toInt());
    p.ExportJpegCompressQuality = mLayout.Control<QComboBox>("popJpegExportQuality")->currentData().toInt();
    p.CodeFileStylesheetsInternal = !Checked("cheSaveStyleSheetsExternally");
    p.RenameStyleSheetsAtUpdates = Checked("cheRenameStyleSheets");
    p.InternetExplorer6Fix = Checked("cheIE6Fix");
    p.PropertiesClose = Checked("chePropertiesClose");
    // Without the tab, DebugMode and UndoCount keep their former values. The start counter is for
    // display and is not read back even with the tab.
    if (HasAdvancedTab()) {
        p.DebugMode = Checked("cheDebugMode");
        p.UndoCount = UndoCountFromText(mLayout.Control<QLineEdit>("txtUndoCount")->text());
    }
}

int winPreferences::UndoCountFromText(const QString& text)
{
    // Allows leading spaces and a sign, and ignores what follows the digits: " 25 steps" gives 25,
    // "+7" gives 7 and "12.9" gives 12.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([+-]?)(\\d+)"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    // "abc" and an empty field do not match, and "-3" matches with a minus sign; all of them give
    // 0.
    if (!match.hasMatch() || match.captured(1) == QStringLiteral("-"))
        return 0;
    bool fits = false;
    const qlonglong number = match.captured(2).toLongLong(&fits);
    // A number too long for 64 bits fails to convert and counts as too large, so it gives 10000
    // just as 20000 does. The limit is tested before the cast, which therefore fits an int.
    return !fits || number > MaxUndoCount ? MaxUndoCount : static_cast<int>(number);
}

void winPreferences::ShowPreferences(claPreferences& preferences)
{
    winPreferences* dialog = Instance();
    // Opened before it is filled, because Fill depends on whether Event_Open kept the Advanced
    // tab.
    dialog->show();
    dialog->Fill(preferences);
    // Any other result, such as Cancel, leaves the settings object as it was. The controls are
    // read before close, while the dialog is sure to exist.
    if (dialog->ShowModal() == dialog->ActionButton())
        dialog->CopyBack(preferences);
    dialog->close();
    preferences.Save();
}

void claPreferences::ShowPreferences()
{
    winPreferences::ShowPreferences(*this);
}

void winPreferences::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    // Qt reports Shift+Tab as Key_Backtab, so the direction follows from the key and Shift needs
    // no test.
    const int step = !control ? 0
                     : (key == Qt::Key_Tab || key == Qt::Key_PageDown)     ? 1
                     : (key == Qt::Key_Backtab || key == Qt::Key_PageUp) ? -1
                                                                           : 0;
    // Other keys go to the base class, which would otherwise lose its own key handling.
    if (step == 0) {
        claDialogWindow::keyPressEvent(event);
        return;
    }
    auto* tabs = mLayout.Control<QTabWidget>(Tabs);
    // Wraps around at both ends. Adding the count keeps the sum from going negative: with three
    // tabs, back from 0 is (0 - 1 + 3) % 3 = 2, and forward from 2 is (2 + 1 + 3) % 3 = 0. Using
    // count also makes it right with two tabs.
    tabs->setCurrentIndex((tabs->currentIndex() + step + tabs->count()) % tabs->count());
}
