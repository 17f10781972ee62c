/*
 * Shows a claFont's settings as groups of controls, each group switched by a check box, and writes
 * them back on OK. ShowFontEditor turns the font into a FontEditorValues, Fill puts that into the
 * controls, and after the modal run Read collects the same structure for WriteBack. Meanwhile the
 * control signals end in Changed, which notes the touched group in the caller's Dictionary.
 * FontChanged is set only after Fill, so that filling is not taken for editing. The template row
 * and the paragraph group start hidden, and showing them makes the dialog taller.
 */
#include "parts/ui/winFont.h"

#include "services/Pictures.h"
#include "parts/ui/LayoutPanel.h"
#include "parts/ui/claColorEditField.h"
#include "parts/ui/claColorField.h"
#include "parts/claFont.h"
#include "parts/ui/claFontCombobox.h"
#include "parts/ui/winAlternativeFont.h"
#include "platform/Dictionary.h"
#include "services/Multilingual.h"
#include "services/ui/claDialogButton.h"
#include "services/ui/claMiniButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>

namespace {

QPointer<winFont> sharedDialog;

constexpr int ButtonsBottomGap = 20;
constexpr int ButtonHeight = 20;

// The index is the alignment value that Fill and Read use: 0 left, 1 center, 2 right.
const char* const AlignmentNames[] = {"canAlignment0", "canAlignment1", "canAlignment2"};

QImage IconOf(const ResourceFile::Picture& picture)
{
    return picture ? *picture : QImage();
}

// A combo box of free text with fixed rows and no completion.
LayoutRow::Factory FreeTextCombo(const QStringList& rows)
{
    return [rows](QWidget* parent) -> QWidget* {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // Qt gives an editable combo box a completer, which could turn a typed 1 into 10 while the
        // user is still typing.
        combo->setCompleter(nullptr);
        combo->addItems(rows);
        // addItems selects the first row; -1 leaves the box blank, which is what it goes on
        // showing when Fill gets an empty text and skips it.
        combo->setCurrentIndex(-1);
        return combo;
    };
}

}

winFont::winFont()
    : mLayout(this, {
          {"staFontTemplate", ControlKind::StaticText, 20, 15, 160, 20, "FontStyleFontTemplate"},
          {"popFontTemplate", ControlKind::PopupMenu, 190, 14, 394, 20},
          {"groStyle", ControlKind::GroupBox, 20, 15, 564, 172, "FontStyleCharacters"},
          {"cheFont", ControlKind::CheckBox, 34, 43, 150, 20, "FontStyleFont", false},
          {"canAlternative", LayoutRow::Of<claMiniButton>(), 190, 42, 22, 22, {}, false},
          {"comFont", LayoutRow::Of<claFontCombobox>(), 220, 41, 350, 24, {}, false},
          {"cheStyle", ControlKind::CheckBox, 34, 77, 150, 20, "FontStyleStyle", false},
          {"canBold", LayoutRow::Of<claMiniButton>(), 190, 76, 22, 22, {}, false},
          {"canItalic", LayoutRow::Of<claMiniButton>(), 220, 76, 22, 22, {}, false},
          {"canUnderline", LayoutRow::Of<claMiniButton>(), 250, 76, 22, 22, {}, false},
          {"cheSize", ControlKind::CheckBox, 34, 111, 150, 20, "FontStyleSize", false},
          {"comSize", FreeTextCombo({"9", "10", "12", "14", "18", "24", "36", "48", "72"}), 190, 109, 80, 24, {}, false},
          {"staSize", ControlKind::StaticText, 276, 111, 60, 20, "FontStylePoint", false},
          {"cheColor", ControlKind::CheckBox, 34, 145, 150, 20, "FontStyleColor", false},
          {"canColor", LayoutRow::Of<claColorField>(), 190, 144, 22, 22, {}, false},
          {"txtColor", LayoutRow::Of<claColorEditField>(), 220, 144, 80, 22, {}, false},
          {"groParagraph", ControlKind::GroupBox, 20, 197, 564, 105, "FontStyleParagraph"},
          {"cheLineSpace", ControlKind::CheckBox, 34, 225, 150, 20, "FontStyleLineSpace", false},
          {"comLineSpace", FreeTextCombo({"0", "2", "4", "6", "8", "10", "12", "14", "16", "18", "20"}), 190, 223, 80,
           24, {}, false},
          {"staLineSpace", ControlKind::StaticText, 276, 225, 60, 20, "FontStylePoint", false},
          {"cheAlignment", ControlKind::CheckBox, 34, 261, 150, 20, "FontStyleAlignment", false},
          {"canAlignment0", LayoutRow::Of<claMiniButton>(), 190, 260, 22, 22, {}, false},
          {"canAlignment1", LayoutRow::Of<claMiniButton>(), 220, 260, 22, 22, {}, false},
          {"canAlignment2", LayoutRow::Of<claMiniButton>(), 250, 260, 22, 22, {}, false},
          {"pusCancel", LayoutRow::Of<claDialogButton>(), 384, 197, 108, ButtonHeight},
          {"pusOK", LayoutRow::Of<claDialogButton>(), 504, 197, 80, ButtonHeight},
      })
{
    mLayout.Build();
    mGroStyle = mLayout.Control<QGroupBox>("groStyle");
    mGroParagraph = mLayout.Control<QGroupBox>("groParagraph");
    mCheFont = mLayout.Control<QCheckBox>("cheFont");
    mCheStyle = mLayout.Control<QCheckBox>("cheStyle");
    mCheSize = mLayout.Control<QCheckBox>("cheSize");
    mCheColor = mLayout.Control<QCheckBox>("cheColor");
    mCheLineSpace = mLayout.Control<QCheckBox>("cheLineSpace");
    mCheAlignment = mLayout.Control<QCheckBox>("cheAlignment");
    mCanAlternative = mLayout.Control<claMiniButton>("canAlternative");
    mComFont = mLayout.Control<claFontCombobox>("comFont");
    mCanBold = mLayout.Control<claMiniButton>("canBold");
    mCanItalic = mLayout.Control<claMiniButton>("canItalic");
    mCanUnderline = mLayout.Control<claMiniButton>("canUnderline");
    mComSize = mLayout.Control<QComboBox>("comSize");
    mStaSize = mLayout.Control<QLabel>("staSize");
    mCanColor = mLayout.Control<claColorField>("canColor");
    mTxtColor = mLayout.Control<claColorEditField>("txtColor");
    mComLineSpace = mLayout.Control<QComboBox>("comLineSpace");
    mStaLineSpace = mLayout.Control<QLabel>("staLineSpace");
    mStaFontTemplate = mLayout.Control<QLabel>("staFontTemplate");
    mPopFontTemplate = mLayout.Control<QComboBox>("popFontTemplate");
    // The group boxes must carry their controls, because ShowTemplateRow moves just the boxes; a
    // new control in a group belongs in these lists.
    LayoutPanel::Adopt(mLayout, "groStyle",
                       {"cheFont", "canAlternative", "comFont", "cheStyle", "canBold", "canItalic", "canUnderline",
                        "cheSize", "comSize", "staSize", "cheColor", "canColor", "txtColor"});
    LayoutPanel::Adopt(mLayout, "groParagraph",
                       {"cheLineSpace", "comLineSpace", "staLineSpace", "cheAlignment", "canAlignment0",
                        "canAlignment1", "canAlignment2"});
    // Hidden here and brought in by ShowParagraph and ShowTemplateRow, which use the hidden state
    // to tell whether they have run.
    groParagraph()->hide();
    staFontTemplate()->hide();
    popFontTemplate()->hide();

    ConnectGroup(cheFont(), QStringLiteral("Font"), {canAlternative(), comFont()});
    ConnectGroup(cheStyle(), QStringLiteral("Style"), {canBold(), canItalic(), canUnderline()});
    ConnectGroup(cheSize(), QStringLiteral("Size"), {comSize(), staSize()});
    ConnectGroup(cheColor(), QStringLiteral("Color"), {canColor(), txtColor()});
    ConnectGroup(cheLineSpace(), claFont::LineSpaceKey, {comLineSpace(), staLineSpace()});
    ConnectGroup(cheAlignment(), claFont::AlignmentKey, {canAlignment(0), canAlignment(1), canAlignment(2)});

    canAlternative()->Icon = IconOf(picIconEdit());
    canAlternative()->setToolTip(Multilingual::GetString(QStringLiteral("FontStyleHelpTagAlternativeFont")));
    connect(canAlternative(), &claMiniButton::Action, this, &winFont::canAlternative_Action);
    connect(comFont(), &claFontCombobox::TextChanged, this, &winFont::comFont_TextChanged);

    SetUpToggle(canBold(), QStringLiteral("B"), QStringLiteral("FontStyleHelpTagBold"));
    canBold()->Bold = true;
    SetUpToggle(canItalic(), QStringLiteral("I"), QStringLiteral("FontStyleHelpTagItalic"));
    canItalic()->Italic = true;
    SetUpToggle(canUnderline(), QStringLiteral("U"), QStringLiteral("FontStyleHelpTagUnderline"));
    canUnderline()->Underline = true;
    for (claMiniButton* toggle : {canBold(), canItalic(), canUnderline()})
        connect(toggle, &claMiniButton::Action, this, [this] { Changed(QStringLiteral("Style")); });

    const char* const alignmentHelp[] = {"FontStyleHelpTagLeft", "FontStyleHelpTagCenter", "FontStyleHelpTagRight"};
    for (int index = 0; index < 3; ++index) {
        SetUpToggle(canAlignment(index), QString(), QString::fromLatin1(alignmentHelp[index]));
        connect(canAlignment(index), &claMiniButton::Action, this, [this, index] { canAlignment_Action(index); });
    }

    // editTextChanged covers typing as well as picking a row, since a pick rewrites the edit text.
    connect(comSize(), &QComboBox::editTextChanged, this, [this] { Changed(QStringLiteral("Size")); });
    connect(comLineSpace(), &QComboBox::editTextChanged, this, [this] { Changed(claFont::LineSpaceKey); });
    canColor()->Field = txtColor();
    txtColor()->Field = canColor();
    connect(txtColor(), &claColorEditField::TextChange, this, [this] { Changed(QStringLiteral("Color")); });
    connect(canColor(), &claColorField::Action, this, [this] { Changed(QStringLiteral("Color")); });
    // Also fires while FillTemplatePopup adds the first row and when Fill picks one; Changed drops
    // those, as FontChanged is still null.
    connect(popFontTemplate(), &QComboBox::currentIndexChanged, this, [this] { Changed(QStringLiteral("TemplateFont")); });

    SetHeight(FontEditorValues::BaseHeight);
}

winFont* winFont::Instance()
{
    // Nothing takes back what ShowTemplateRow, ShowParagraph and FillTemplatePopup add, so a
    // closed dialog is replaced and not filled a second time.
    if (!sharedDialog || sharedDialog->IsClosed())
        sharedDialog = new winFont;
    return sharedDialog;
}

void winFont::Event_Open()
{
    setWindowTitle(Multilingual::GetString(QStringLiteral("FontStyleTitle")));
    SetActionButton(mLayout.Control<claDialogButton>("pusOK"));
    SetCancelButton(mLayout.Control<claDialogButton>("pusCancel"));
    canAlignment(0)->Icon = IconOf(picIconAlignmentLeft());
    canAlignment(1)->Icon = IconOf(picIconAlignmentCenter());
    canAlignment(2)->Icon = IconOf(picIconAlignmentRight());
}

void winFont::SetUpToggle(claMiniButton* button, const QString& caption, const QString& helpKey)
{
    button->Type = claMiniButton::ToggleButton;
    button->Caption = caption;
    button->setToolTip(Multilingual::GetString(helpKey));
}

// The buttons keep their distance from the bottom edge whatever the height.
void winFont::SetHeight(int height)
{
    WindowLayout::SetWindowSize(this, Width, height, false);
    // A height of 237 puts the buttons at 197, the y their layout rows name.
    const int top = height - ButtonsBottomGap - ButtonHeight;
    for (const char* name : {"pusCancel", "pusOK"}) {
        QWidget* button = mLayout.Widget(QString::fromLatin1(name));
        button->move(button->x(), top);
    }
}

void winFont::ConnectGroup(QCheckBox* box, const QString& group, const QList<QWidget*>& controls)
{
    // toggled fires only when the state really changes, so Fill setting a box to the state it
    // already has does nothing. Unticking counts as a change of the group just as ticking does.
    connect(box, &QCheckBox::toggled, this, [this, group, controls](bool checked) {
        for (QWidget* control : controls)
            control->setEnabled(checked);
        Changed(group);
    });
}

// Marks a group as touched. Marks are not taken back here, so setting a value and then restoring
// it still leaves the group marked. Without a Dictionary, as during Fill or when the caller passed
// null, nothing is recorded.
void winFont::Changed(const QString& group)
{
    if (FontChanged)
        FontChanged->SetValue(group, true);
}

void winFont::comFont_TextChanged()
{
    claFontCombobox* box = comFont();
    const QString text = box->currentText();
    // While the Font box is unticked its controls are disabled, and a text change must not switch
    // this button back on alone.
    if (box->isEnabled())
        canAlternative()->setEnabled(!text.isEmpty());
    for (int row = 0; row < box->count(); ++row) {
        // A typed name takes the spelling of the list: arial turns into Arial if the list has that
        // row. The first match ends the search; a name not in the list stays as typed.
        if (box->itemText(row).compare(text, Qt::CaseInsensitive) == 0) {
            box->setCurrentIndex(row);
            // setCurrentIndex leaves the text alone when the row was current already, so the
            // spelling is then set by hand. If that brings the method round again, the text equals
            // the row and nothing more is set.
            if (box->currentText() != box->itemText(row))
                box->setEditText(box->itemText(row));
            break;
        }
    }
    Changed(QStringLiteral("Font"));
}

void winFont::canAlignment_Action(int index)
{
    // Makes the three toggles act like radio buttons: pressing 1 turns 0 and 2 off and 1 on, and
    // pressing the active one again leaves it on.
    for (int other = 0; other < 3; ++other)
        canAlignment(other)->Value = other == index;
    Changed(claFont::AlignmentKey);
    for (int other = 0; other < 3; ++other)
        canAlignment(other)->update();
}

void winFont::ShowTemplateRow()
{
    // isVisibleTo answers correctly even while the dialog itself is not on screen, which isVisible
    // would not. Returning here keeps a second call from moving the groups and raising the height
    // twice.
    if (staFontTemplate()->isVisibleTo(this))
        return;
    // The template row lies at y 14 and the style group starts at 15, so the groups have to make
    // room.
    for (QGroupBox* group : {groStyle(), groParagraph()})
        group->move(group->x(), group->y() + FontEditorValues::TemplateRowHeight);
    staFontTemplate()->show();
    popFontTemplate()->show();
    SetHeight(height() + FontEditorValues::TemplateRowHeight);
}

void winFont::ShowParagraph()
{
    if (groParagraph()->isVisibleTo(this))
        return;
    groParagraph()->show();
    // Adds to the current height, so it makes no difference whether the template row was shown
    // before.
    SetHeight(height() + FontEditorValues::ParagraphHeight);
}

void winFont::FillTemplatePopup(const std::vector<FontTemplateChoice::Row>& rows)
{
    QComboBox* popup = popFontTemplate();
    // Rows are appended to what is there; the popup is expected to be empty.
    for (const FontTemplateChoice::Row& row : rows) {
        // A separator gets no tag, and Read tells it from a choice by just that.
        if (row.separator)
            popup->insertSeparator(popup->count());
        else
            popup->addItem(row.text, row.tag);
    }
}

void winFont::Fill(const FontEditorValues& values)
{
    for (QCheckBox* box : {cheAlignment(), cheColor(), cheFont(), cheLineSpace(), cheSize(), cheStyle()})
        box->setEnabled(values.checkboxesEnabled);
    if (values.templateRowShown) {
        ShowTemplateRow();
        FillTemplatePopup(values.templateRows);
        popFontTemplate()->setCurrentIndex(values.chosenTemplateRow);
    }
    // The check box comes before the text: comFont_TextChanged enables the alternatives button
    // only if the combo box is enabled by then.
    cheFont()->setChecked(values.fontEnabled);
    comFont()->setEditText(values.family);
    AlternativeFont = values.alternativeFonts;
    cheSize()->setChecked(values.sizeEnabled);
    if (!values.sizeText.isEmpty())
        comSize()->setEditText(values.sizeText);
    cheColor()->setChecked(values.colorEnabled);
    canColor()->SetColor(values.color, true);
    cheStyle()->setChecked(values.styleEnabled);
    canBold()->Value = values.bold;
    canItalic()->Value = values.italic;
    canUnderline()->Value = values.underline;
    // Without the paragraph group its controls keep their initial state, and Read reports that
    // state with paragraphShown false.
    if (!values.paragraphShown)
        return;
    ShowParagraph();
    cheAlignment()->setChecked(values.alignmentEnabled);
    // Any other number presses none of the three.
    if (values.alignment >= 0 && values.alignment <= 2)
        canAlignment(values.alignment)->Value = true;
    cheLineSpace()->setChecked(values.lineSpaceEnabled);
    if (!values.lineSpaceText.isEmpty())
        comLineSpace()->setEditText(values.lineSpaceText);
}

FontEditorValues winFont::Read() const
{
    FontEditorValues values;
    // Fill enables or disables the six check boxes together, so one of them speaks for all.
    values.checkboxesEnabled = cheFont()->isEnabled();
    values.templateRowShown = popFontTemplate()->isVisibleTo(this);
    for (int row = 0; row < popFontTemplate()->count(); ++row) {
        const QVariant tag = popFontTemplate()->itemData(row);
        values.templateRows.push_back({popFontTemplate()->itemText(row), tag.toInt(), !tag.isValid()});
    }
    values.chosenTemplateRow = popFontTemplate()->currentIndex();
    values.fontEnabled = cheFont()->isChecked();
    values.family = comFont()->currentText();
    values.alternativeFonts = AlternativeFont;
    values.sizeEnabled = cheSize()->isChecked();
    values.sizeText = comSize()->currentText();
    values.colorEnabled = cheColor()->isChecked();
    values.color = canColor()->ColorValue;
    values.styleEnabled = cheStyle()->isChecked();
    values.bold = canBold()->Value;
    values.italic = canItalic()->Value;
    values.underline = canUnderline()->Value;
    values.paragraphShown = groParagraph()->isVisibleTo(this);
    values.lineSpaceEnabled = cheLineSpace()->isChecked();
    values.lineSpaceText = comLineSpace()->currentText();
    values.alignmentEnabled = cheAlignment()->isChecked();
    // Counting down lets the lowest pressed index win; with none pressed, alignment keeps the
    // value a new FontEditorValues has.
    for (int index = 2; index >= 0; --index) {
        if (canAlignment(index)->Value)
            values.alignment = index;
    }
    return values;
}

// Answers true for OK alone, and only then is font written. Marks made in changed stay there after
// a cancel too, so the caller has to look at the result before acting on them.
bool winFont::ShowFontEditor(claFont& font, Dictionary* changed, int32_t editedTemplate)
{
    // A close box press deletes the dialog later; the pointer notices.
    const QPointer<winFont> dialog = Instance();
    dialog->Open();
    dialog->Fill(FontEditorValues::Fill(font, editedTemplate));
    dialog->FontChanged = changed;
    dialog->update();
    const bool confirmed = dialog->ShowModal() == dialog->ActionButton();
    if (confirmed)
        dialog->Read().WriteBack(font);
    if (dialog) {
        // changed belongs to the caller and may be gone after this call, so the dialog lets go of
        // it before closing.
        dialog->FontChanged = nullptr;
        dialog->close();
    }
    return confirmed;
}

void winFont::canAlternative_Action()
{
    const QPointer<winAlternativeFont> alternatives = winAlternativeFont::Instance();
    alternatives->Open();
    alternatives->staFontFamily()->setText(comFont()->currentText());
    // The last entry of AlternativeFont is the generic family: with Verdana, Tahoma, sans-serif
    // the first two become alternatives and the third selects the row in popBase. An empty list
    // adds none.
    for (qsizetype i = 0; i + 1 < AlternativeFont.size(); ++i)
        alternatives->AddAlternative(AlternativeFont[i]);
    QComboBox* generic = alternatives->popBase();
    // Each row is tagged with its generic family, since the accepted choice is read from
    // currentData and not from the text shown.
    for (int row = 0; row < generic->count(); ++row)
        generic->setItemData(row, winAlternativeFont::GenericFamilies().value(row));
    if (!AlternativeFont.isEmpty())
        generic->setCurrentIndex(winAlternativeFont::GenericFamilyRow(AlternativeFont.last()));
    if (alternatives->ShowModal() == alternatives->ActionButton()) {
        // The list is replaced as a whole, and only on OK; the font itself changes when this
        // dialog is confirmed in turn.
        AlternativeFont = winAlternativeFont::FamilyTail(alternatives->AlternativeTexts(),
                                                        generic->currentData().toString());
        Changed(QStringLiteral("Font"));
    }
    if (alternatives)
        alternatives->close();
}

claMiniButton* winFont::canAlignment(int index) const
{
    // index has to be 0, 1 or 2; it goes into AlignmentNames unchecked.
    return mLayout.Control<claMiniButton>(QString::fromLatin1(AlignmentNames[index]));
}

// Lets a font open its own editor; it hands itself over by reference and so is the object that OK
// changes.
bool claFont::ShowFontEditor(Dictionary* changed, int32_t editedTemplate)
{
    return winFont::ShowFontEditor(*this, changed, editedTemplate);
}
