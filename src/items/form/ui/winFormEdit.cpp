/*
 * Shows the modal dialog in which one form element is edited. Run drives it: it opens the shared
 * window, Fill copies the fields into the controls, and after a confirmed ShowModal, Read copies
 * them back before the window closes. Controls common to all kinds sit above a tab panel whose
 * hidden tabs hold one page per kind, chosen by KindPage. The select page keeps its options as
 * rows of lstSelect, which are the sole copy until Read. Controls are found by name in mLayout, so
 * the names in the table and in the accessors at the end must agree.
 */
#include "items/form/ui/winFormEdit.h"

#include "services/Multilingual.h"
#include "services/Pictures.h"
#include "services/ui/claMiniButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// A QPointer turns null when the dialog is deleted, so Shared never hands out a dangling window.
QPointer<winFormEdit> sharedDialog;

// The column order is shared by SetUpOptionList, AppendOption and Read.
constexpr int kValueColumn = 0;
constexpr int kDisplayColumn = 1;
constexpr int kSelectedColumn = 2;

QString Text(const char* key, const QString& placeholder = QString())
{
    return Multilingual::GetString(QLatin1String(key), placeholder);
}

// A control on page tab of the kind panel.
LayoutRow OnPage(int tab, QString name, ControlKind kind, int left, int top, int width, int height,
                 QString captionKey = {})
{
    // The last two arguments name the tab panel and the page the control belongs to.
    return LayoutRow(std::move(name), kind, left, top, width, height, std::move(captionKey), true, {},
                     QStringLiteral("pagKind"), tab);
}

// The variant for custom widgets: it takes a factory instead of a kind, and an enabled state
// instead of a caption.
LayoutRow OnPage(int tab, QString name, LayoutRow::Factory make, int left, int top, int width, int height,
                 bool enabled = true)
{
    return LayoutRow(std::move(name), std::move(make), left, top, width, height, {}, enabled, {},
                     QStringLiteral("pagKind"), tab);
}

// Widgets show LF where the model holds CR.
QString ForWidget(const QString& text)
{
    // Works on a copy: "a\rb" becomes "a\nb", and the argument stays as it is.
    return QString(text).replace(u'\r', u'\n');
}

// The reverse of ForWidget, applied in Read so that the model gets its CR line ends back.
QString FromWidget(const QString& text)
{
    return QString(text).replace(u'\n', u'\r');
}

}

// Places the controls from a table and then sets what the table cannot express. Positions on the
// pages are window coordinates, not page ones: pagKind starts at 98 and its first controls at
// about 111.
winFormEdit::winFormEdit(QWidget* parent)
    : claDialogWindow(parent)
    , mLayout(this, {
          {"StaticText1", ControlKind::StaticText, 20, 14, 188, 20, "FormEditName"},
          {"txtName", ControlKind::EditField, 210, 13, 341, 22},
          {"StaticText2", ControlKind::StaticText, 20, 46, 188, 20, "FormEditDisplayName"},
          {"txtDisplayName", ControlKind::EditField, 210, 45, 341, 22},
          {"cheRequired", ControlKind::CheckBox, 20, 79, 531, 20, "FormEditRequired"},
          {"pagKind", ControlKind::TabPanel, 0, 98, 571, 224, "||||", true, "||||"},
          OnPage(1, "StaticText5", ControlKind::StaticText, 20, 111, 188, 20, "FormEditSelectKind"),
          OnPage(1, "popSelectKind", ControlKind::PopupMenu, 210, 110, 341, 20),
          OnPage(1, "StaticText6", ControlKind::StaticText, 20, 142, 188, 20, "FormEditSelectOptions"),
          OnPage(1, "lstSelect", ControlKind::ListBox, 210, 142, 341, 70),
          OnPage(1, "canSelectAdd", LayoutRow::Of<claMiniButton>(), 210, 224, 22, 22),
          OnPage(1, "canSelectRemove", LayoutRow::Of<claMiniButton>(), 242, 224, 22, 22, false),
          OnPage(1, "staSelectHeight", ControlKind::StaticText, 20, 259, 188, 20, "FormEditSelectHeight"),
          OnPage(1, "txtSelectHeight", ControlKind::EditField, 210, 258, 341, 22),
          OnPage(1, "cheSelectMultiple", ControlKind::CheckBox, 20, 292, 531, 20, "FormEditSelectMultiple"),
          OnPage(2, "StaticText4", ControlKind::StaticText, 20, 114, 188, 20, "FormEditTextDefaultText"),
          OnPage(2, "txtTextValue", ControlKind::EditField, 210, 113, 341, 22),
          OnPage(2, "cheTextPassword", ControlKind::CheckBox, 20, 147, 531, 20, "FormEditTextPassword"),
          OnPage(2, "cheTextEmail", ControlKind::CheckBox, 20, 179, 531, 20, "FormEditTextEmail"),
          OnPage(3, "StaticText3", ControlKind::StaticText, 20, 112, 188, 20, "FormEditTextareaDefaultText"),
          OnPage(3, "txtTextareaText", ControlKind::TextArea, 210, 111, 341, 158),
          OnPage(3, "StaticText8", ControlKind::StaticText, 20, 289, 188, 20, "FormEditTextareaHeight"),
          OnPage(3, "txtTextAreaHeight", ControlKind::EditField, 210, 288, 341, 22),
          OnPage(4, "cheCheckboxChecked", ControlKind::CheckBox, 20, 111, 531, 20, "FormEditCheckboxChecked"),
          {"pusCancel", LayoutRow::Of<claDialogButton>(), 351, 322, 108, 20},
          {"pusOK", LayoutRow::Of<claDialogButton>(), 471, 322, 80, 20},
      })
{
    // CustomizeWindowHint drops the default title bar buttons, so the ones wanted are listed.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    WindowLayout::SetWindowSize(this, 571, 362, false);
    // The accessors used below find their controls by name, so nothing may call them before this.
    mLayout.Build();
    mLayout.ApplyCaptions();
    // A page panel: the kind picks the page, the user never does.
    pagKind()->tabBar()->hide();
    pagKind()->setDocumentMode(true);
    // No kind is shown until Fill chooses the page.
    pagKind()->setCurrentIndex(claFormEditFields::NoPage);
    // Allows up to 25 letters or digits of any script, and also an empty name. "Name2" passes,
    // while "my name" is stopped at the space. The field owns the validator.
    txtName()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\p{L}\\p{N}]{0,25}")), txtName()));
    // The order is the meaning of SelectKind: 0 list, 1 popup, 2 radio.
    popSelectKind()->addItems({Text("FormEditSelectKindList"), Text("FormEditSelectKindPopup"),
                               Text("FormEditSelectKindRadio")});
    // With no choice set, the index that Fill sets, even 0, is a change and makes
    // popSelectKind_Change run.
    popSelectKind()->setCurrentIndex(-1);
    SetUpOptionList();
    canSelectAdd()->Icon = picIconAdd() ? *picIconAdd() : QImage();
    canSelectAdd()->setToolTip(Text("FormEditSelectHelpTagAdd"));
    canSelectRemove()->Icon = picIconDelete() ? *picIconDelete() : QImage();
    canSelectRemove()->setToolTip(Text("FormEditSelectHelpTagRemove"));
    connect(popSelectKind(), &QComboBox::currentIndexChanged, this, &winFormEdit::popSelectKind_Change);
    connect(lstSelect(), &QTreeWidget::itemSelectionChanged, this, &winFormEdit::lstSelect_Change);
    connect(canSelectAdd(), &claMiniButton::Action, this, &winFormEdit::canSelectAdd_Action);
    connect(canSelectRemove(), &claMiniButton::Action, this, &winFormEdit::canSelectRemove_Action);
}

// Prepares the option table: two editable text columns and a check column. Rows are reordered by
// dragging, and Read takes them in the order shown.
void winFormEdit::SetUpOptionList()
{
    QTreeWidget* list = lstSelect();
    list->setColumnCount(3);
    list->setHeaderLabels({Text("FormEditSelectOptionsValue"), Text("FormEditSelectOptionsDisplayValue"),
                           Text("FormEditSelectOptionsSelected")});
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::SelectedClicked);
    list->setDragDropMode(QAbstractItemView::InternalMove);
    // Columns "*,*,100": the check column 100 pixels, the two texts share the rest.
    QHeaderView* header = list->header();
    // Otherwise the last column would stretch and lose its fixed 100 pixels.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(kValueColumn, QHeaderView::Interactive);
    header->setSectionResizeMode(kDisplayColumn, QHeaderView::Interactive);
    header->resizeSection(kSelectedColumn, 100);
    // Measured from the control's own width: the viewport has no size before the dialog shows.
    const int rest = std::max(list->width() - 2 * list->frameWidth() - 100, 100);
    header->resizeSection(kValueColumn, rest / 2);
    header->resizeSection(kDisplayColumn, rest - rest / 2);
}

// Run compares the result of ShowModal with the action button set here, so the roles must be set
// before the dialog is shown.
void winFormEdit::Event_Open()
{
    SetActionButton(mLayout.Control<claDialogButton>(QStringLiteral("pusOK")));
    SetCancelButton(mLayout.Control<claDialogButton>(QStringLiteral("pusCancel")));
}

// Makes a new window when there is none or the last one was closed. Fill depends on that: it
// appends options without clearing the list first.
winFormEdit& winFormEdit::Shared()
{
    if (!sharedDialog || sharedDialog->IsClosed())
        sharedDialog = new winFormEdit;
    return *sharedDialog;
}

// Edits fields in place and returns true only when the dialog was confirmed; otherwise fields
// stays untouched.
bool winFormEdit::Run(claFormEditFields& fields)
{
    winFormEdit& dialog = Shared();
    // Opened before Fill, which selects the name and gives it the focus.
    dialog.Open();
    dialog.Fill(fields);
    // The second test keeps a null result from matching a null action button and passing as
    // confirmed.
    const bool confirmed = dialog.ShowModal() == dialog.ActionButton() && dialog.ActionButton();
    // The controls are read before the window is closed.
    if (confirmed)
        dialog.Read(fields);
    dialog.close();
    return confirmed;
}

// Sets the controls of the text, text area and check box pages whatever the kind, but those of the
// select page only for a selection.
void winFormEdit::Fill(const claFormEditFields& fields)
{
    setWindowTitle(fields.Title);
    pagKind()->setCurrentIndex(fields.KindPage);
    txtName()->setText(fields.Name);
    txtName()->selectAll();
    txtName()->setFocus();
    txtDisplayName()->setText(fields.DisplayName);
    cheRequired()->setChecked(fields.Required);
    txtTextValue()->setText(fields.TextValue);
    cheTextPassword()->setChecked(fields.TextPassword);
    cheTextEmail()->setChecked(fields.TextEmail);
    txtTextareaText()->setPlainText(ForWidget(fields.TextareaText));
    txtTextAreaHeight()->setText(fields.TextareaHeight);
    cheCheckboxChecked()->setChecked(fields.CheckboxChecked);
    if (fields.KindPage == claFormEditFields::SelectPage) {
        // A kind outside 0 to 2 falls back to the list; 5, for example, becomes 0.
        popSelectKind()->setCurrentIndex(fields.SelectKind >= 0 && fields.SelectKind <= 2 ? fields.SelectKind : 0);
        cheSelectMultiple()->setChecked(fields.SelectMultiple);
        for (const claFormEditFields::Option& option : fields.SelectOptions)
            AppendOption(option);
        txtSelectHeight()->setText(fields.SelectHeight);
        // Starts without a selected row, which leaves the remove button disabled.
        lstSelect()->clearSelection();
        lstSelect()->setCurrentItem(nullptr);
    }
}

// Reads the controls of all pages, not just the visible one. For kinds other than a selection,
// SelectKind comes back as -1 and SelectOptions empty, so a caller must use the values of its own
// kind only.
void winFormEdit::Read(claFormEditFields& fields) const
{
    fields.Name = txtName()->text();
    fields.DisplayName = txtDisplayName()->text();
    fields.Required = cheRequired()->isChecked();
    fields.TextValue = txtTextValue()->text();
    fields.TextPassword = cheTextPassword()->isChecked();
    fields.TextEmail = cheTextEmail()->isChecked();
    fields.TextareaText = FromWidget(txtTextareaText()->toPlainText());
    fields.TextareaHeight = txtTextAreaHeight()->text();
    fields.CheckboxChecked = cheCheckboxChecked()->isChecked();
    fields.SelectKind = popSelectKind()->currentIndex();
    fields.SelectHeight = txtSelectHeight()->text();
    fields.SelectMultiple = cheSelectMultiple()->isChecked();
    // Emptied first, since the rows replace the old options rather than add to them.
    fields.SelectOptions.clear();
    for (int row = 0; row < lstSelect()->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lstSelect()->topLevelItem(row);
        fields.SelectOptions.append({item->text(kValueColumn), item->text(kDisplayColumn),
                                     item->checkState(kSelectedColumn) == Qt::Checked});
    }
}

// Giving the list as parent adds the item as its last top-level row; canSelectAdd_Action counts on
// that place.
void winFormEdit::AppendOption(const claFormEditFields::Option& option)
{
    auto* item = new QTreeWidgetItem(lstSelect(), {option.Value, option.DisplayValue, QString()});
    // Rows move by dragging between rows, never into one another.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled
                   | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren);
    item->setCheckState(kSelectedColumn, option.Selected ? Qt::Checked : Qt::Unchecked);
}

void winFormEdit::popSelectKind_Change()
{
    // Height and multiple choice belong to the list only; their values stay.
    const bool list = popSelectKind()->currentIndex() == 0;
    staSelectHeight()->setEnabled(list);
    txtSelectHeight()->setEnabled(list);
    cheSelectMultiple()->setEnabled(list);
}

// The remove button follows the selection. canSelectRemove_Action calls this directly as well.
void winFormEdit::lstSelect_Change()
{
    canSelectRemove()->setEnabled(!lstSelect()->selectedItems().isEmpty());
}

// Finds the smallest number whose default value is not in the table, ignoring case. With the
// values for 1 and 3 taken among three rows, the result is 2.
int winFormEdit::FreeOptionNumber() const
{
    const int rows = lstSelect()->topLevelItemCount();
    // rows + 1 values cannot all be held by rows rows.
    for (int n = 1; n <= rows; ++n) {
        const QString value = Text("FormEditSelectDefaultValue", QString::number(n));
        bool taken = false;
        for (int row = 0; row < rows && !taken; ++row)
            taken = lstSelect()->topLevelItem(row)->text(kValueColumn).compare(value, Qt::CaseInsensitive) == 0;
        if (!taken)
            return n;
    }
    return rows + 1;
}

void winFormEdit::canSelectAdd_Action()
{
    // One number serves both texts, so value and display text match. Only the value is checked for
    // being free.
    const QString n = QString::number(FreeOptionNumber());
    AppendOption({Text("FormEditSelectDefaultValue", n), Text("FormEditSelectDefaultDisplayValue", n), false});
    QTreeWidgetItem* added = lstSelect()->topLevelItem(lstSelect()->topLevelItemCount() - 1);
    lstSelect()->setCurrentItem(added);
    added->setSelected(true);
}

// Removes the selected row and moves the selection to the row above. Removing row 2 selects row 1;
// removing row 0 leaves nothing selected, even if rows follow.
void winFormEdit::canSelectRemove_Action()
{
    const QList<QTreeWidgetItem*> selected = lstSelect()->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* item = selected.first();
    // Taken before the removal, after which the item has no place in the list.
    const int row = lstSelect()->indexOfTopLevelItem(item);
    QTreeWidgetItem* above = row > 0 ? lstSelect()->topLevelItem(row - 1) : nullptr;
    if (above) {
        lstSelect()->setCurrentItem(above);
        above->setSelected(true);
    }
    // takeTopLevelItem gives up ownership, so the item must be deleted here.
    delete lstSelect()->takeTopLevelItem(row);
    // Qt may make a neighbouring row current when the first one goes, so the selection is cleared
    // after the removal.
    if (!above) {
        lstSelect()->clearSelection();
        lstSelect()->setCurrentItem(nullptr);
    }
    // Brings the button in line with the final selection.
    lstSelect_Change();
}

// The accessors look a control up by its name in the layout table, and the template type must fit
// the control built for that row. Renaming a row means changing its string here too.
QLineEdit* winFormEdit::txtName() const { return mLayout.Control<QLineEdit>(QStringLiteral("txtName")); }
QLineEdit* winFormEdit::txtDisplayName() const { return mLayout.Control<QLineEdit>(QStringLiteral("txtDisplayName")); }
QCheckBox* winFormEdit::cheRequired() const { return mLayout.Control<QCheckBox>(QStringLiteral("cheRequired")); }
QTabWidget* winFormEdit::pagKind() const { return mLayout.Control<QTabWidget>(QStringLiteral("pagKind")); }
QComboBox* winFormEdit::popSelectKind() const { return mLayout.Control<QComboBox>(QStringLiteral("popSelectKind")); }
QTreeWidget* winFormEdit::lstSelect() const { return mLayout.Control<QTreeWidget>(QStringLiteral("lstSelect")); }
claMiniButton* winFormEdit::canSelectAdd() const { return mLayout.Control<claMiniButton>(QStringLiteral("canSelectAdd")); }
claMiniButton* winFormEdit::canSelectRemove() const
{
    return mLayout.Control<claMiniButton>(QStringLiteral("canSelectRemove"));
}
QLabel* winFormEdit::staSelectHeight() const { return mLayout.Control<QLabel>(QStringLiteral("staSelectHeight")); }
QLineEdit* winFormEdit::txtSelectHeight() const { return mLayout.Control<QLineEdit>(QStringLiteral("txtSelectHeight")); }
QCheckBox* winFormEdit::cheSelectMultiple() const
{
    return mLayout.Control<QCheckBox>(QStringLiteral("cheSelectMultiple"));
}
QLineEdit* winFormEdit::txtTextValue() const { return mLayout.Control<QLineEdit>(QStringLiteral("txtTextValue")); }
QCheckBox* winFormEdit::cheTextPassword() const { return mLayout.Control<QCheckBox>(QStringLiteral("cheTextPassword")); }
QCheckBox* winFormEdit::cheTextEmail() const { return mLayout.Control<QCheckBox>(QStringLiteral("cheTextEmail")); }
QPlainTextEdit* winFormEdit::txtTextareaText() const
{
    return mLayout.Control<QPlainTextEdit>(QStringLiteral("txtTextareaText"));
}
QLineEdit* winFormEdit::txtTextAreaHeight() const
{
    // Spelled with a capital A, unlike txtTextareaText; the string has to match the table exactly.
    return mLayout.Control<QLineEdit>(QStringLiteral("txtTextAreaHeight"));
}
QCheckBox* winFormEdit::cheCheckboxChecked() const
{
    return mLayout.Control<QCheckBox>(QStringLiteral("cheCheckboxChecked"));
}
