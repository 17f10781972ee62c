/*
 * Edits a meta-tag list that travels as one string. Edit splits the string into records, gives
 * each a row through AddMetaTag, runs the dialog modally and, on OK, has MetaTagList join the rows
 * into a new string; after any other ending the caller's string is untouched. The plain button
 * press and the preset menu also add their rows through AddMetaTag. The selection decides whether
 * Remove is enabled and which row it deletes, and KeepEdges places the controls again after a
 * resize.
 */
#include "parts/ui/winEditMetaTags.h"

#include "services/Pictures.h"
#include "parts/claMetaTags.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "services/ui/claDialogButton.h"
#include "services/ui/claMiniButton.h"
#include "services/ui/claKeyboardContextMenu.h"

#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

QPointer<winEditMetaTags> sharedDialog;

constexpr int DesignWidth = 663;
constexpr int DesignHeight = 332;

// One ready-made row: the texts for the first two columns and the state of the http-equiv box.
struct Preset
{
    const char* Name;
    const char* Content;
    bool HttpEquiv;
};

// The add button's menu numbers 1 to 5.
const Preset Presets[] = {
    {"", "", false},
    {"author", "Jane Example", false},
    {"keywords", "cool, pavlune", false},
    {"description", "My cool website.", false},
    {"refresh", "5; URL=http://www.example.com/", true},
};

// The http-equiv column is a check box only: it offers no text editor.
class NoEditorDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // With no editor to open, a double click or the edit key starts no text editing in this
    // column; the base class still toggles the box on a click.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

QString Text(const char* key)
{
    return Multilingual::GetString(QLatin1String(key));
}

}

winEditMetaTags::winEditMetaTags()
    : mLayout(this, {
          {QStringLiteral("pusOK"), LayoutRow::Of<claDialogButton>(), 563, 292, 80, 20},
          {QStringLiteral("pusCancel"), LayoutRow::Of<claDialogButton>(), 443, 292, 108, 20},
          {QStringLiteral("lstMetaTags"), ControlKind::ListBox, 20, 14, 623, 266},
          {QStringLiteral("canRemove"), LayoutRow::Of<claMiniButton>(), 52, 292, 22, 22},
          {QStringLiteral("canAdd"), LayoutRow::Of<claMiniButton>(), 20, 292, 22, 22},
      })
{
    // CustomizeWindowHint drops the default window buttons, so title and close button have to be
    // asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    mLayout.Build();
    mPusOK = mLayout.Control<claDialogButton>(QStringLiteral("pusOK"));
    mPusCancel = mLayout.Control<claDialogButton>(QStringLiteral("pusCancel"));
    mLstMetaTags = mLayout.Control<QTreeWidget>(QStringLiteral("lstMetaTags"));
    mCanRemove = mLayout.Control<claMiniButton>(QStringLiteral("canRemove"));
    mCanAdd = mLayout.Control<claMiniButton>(QStringLiteral("canAdd"));
    WindowLayout::SetWindowSize(this, DesignWidth, DesignHeight, true);
    setMinimumSize(600, 300);
    setMaximumSize(32000, 32000);

    lstMetaTags_Open();
    canRemove_Open();
    canAdd_Open();
    connect(lstMetaTags(), &QTreeWidget::itemSelectionChanged, this, &winEditMetaTags::lstMetaTags_Change);
    connect(lstMetaTags(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = lstMetaTags_ConstructContextualMenu();
        menu->exec(lstMetaTags()->viewport()->mapToGlobal(at));
        // Each request builds a new menu that the dialog owns, so without this they would pile up
        // until the dialog goes.
        menu->deleteLater();
    });
    connect(canRemove(), &claMiniButton::Action, this, &winEditMetaTags::canRemove_Action);
    connect(canAdd(), &claMiniButton::Action, this, &winEditMetaTags::canAdd_Action);
    connect(canAdd(), &claMiniButton::MenuAction, this, &winEditMetaTags::canAdd_MenuAction);
}

winEditMetaTags* winEditMetaTags::Instance()
{
    // A closed dialog is not filled again: Edit appends rows and clears none, so it relies on
    // starting with an empty list.
    if (!sharedDialog || sharedDialog->IsClosed())
        sharedDialog = new winEditMetaTags;
    return sharedDialog;
}

void winEditMetaTags::Event_Open()
{
    setWindowTitle(Text("MetaTagsTitle"));
    SetActionButton(pusOK());
    SetCancelButton(pusCancel());
}

void winEditMetaTags::lstMetaTags_Open()
{
    QTreeWidget* list = lstMetaTags();
    list->setColumnCount(3);
    list->setHeaderLabels({Text("MetaTagsHeadingMetaTagName"), Text("MetaTagsHeadingMetaTagValue"),
                           Text("MetaTagsHeadingHttpEquiv")});
    list->header()->setSectionsMovable(false);
    list->header()->setSectionResizeMode(QHeaderView::Interactive);
    // Narrow enough that the check-box column keeps its whole heading at the minimum size.
    list->setColumnWidth(0, 190);
    // At the minimum width of 600 the list is 560 wide; 190 and 240 then leave 130 for the third
    // column, scroll bar and frame.
    list->setColumnWidth(1, 240);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::SelectedClicked);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    claKeyboardContextMenu::Install(list);
    list->setItemDelegateForColumn(2, new NoEditorDelegate(list));
}

void winEditMetaTags::lstMetaTags_Change()
{
    canRemove()->setEnabled(!lstMetaTags()->selectedItems().isEmpty());
}

QMenu* winEditMetaTags::lstMetaTags_ConstructContextualMenu()
{
    auto* menu = new QMenu(this);
    menu->addAction(canAdd()->GetMenu());
    menu->addAction(canRemove()->GetMenu());
    return menu;
}

void winEditMetaTags::canRemove_Open()
{
    claMiniButton* button = canRemove();
    button->Icon = Checked(picIconDelete());
    button->setToolTip(Text("MetaTagsHelpTagRemove"));
    // Nothing is selected yet; from here on lstMetaTags_Change follows the selection.
    button->setEnabled(false);
    button->EnsureOpen();
}

void winEditMetaTags::canRemove_Action()
{
    const QList<QTreeWidgetItem*> selected = lstMetaTags()->selectedItems();
    // Deleting a QTreeWidgetItem also takes it out of its tree.
    if (!selected.isEmpty())
        delete selected.first();
}

void winEditMetaTags::canAdd_Open()
{
    claMiniButton* button = canAdd();
    button->Icon = Checked(picIconAdd());
    button->Type = claMiniButton::MenuButton;
    button->setToolTip(Text("MetaTagsHelpTagAdd"));
    button->AddMenuItem(Text("MetaTagsAddNewMetaTag"));
    // Menu items and Presets are matched by position: the first item is Presets[0], the four after
    // the separator are Presets[1] to Presets[4]. Change the order in both places together.
    button->AddSeperator();
    for (const char* key : {"MetaTagsAddAutor", "MetaTagsAddKeywords", "MetaTagsAddDescription", "MetaTagsAddForward"})
        button->AddMenuItem(Text(key));
    button->EnsureOpen();
}

void winEditMetaTags::canAdd_MenuAction(int number)
{
    // Numbers outside the table are ignored; number 5 reads Presets[4], the refresh row with its
    // box ticked.
    if (number < 1 || number > static_cast<int>(std::size(Presets)))
        return;
    const Preset& preset = Presets[number - 1];
    AddMetaTag(QString::fromUtf8(preset.Name), QString::fromUtf8(preset.Content), preset.HttpEquiv);
    // The new row is the last one, its name cell already open for editing.
    QTreeWidget* list = lstMetaTags();
    // The row is already current, so this leaves the open editor alone and only selects the row,
    // which AddMetaTag did not do.
    list->setCurrentItem(list->topLevelItem(list->topLevelItemCount() - 1), 0);
}

void winEditMetaTags::canAdd_Action()
{
    AddMetaTag(QString(), QString(), false);
}

void winEditMetaTags::AddMetaTag(const QString& name, const QString& content, bool httpEquiv)
{
    QTreeWidget* list = lstMetaTags();
    auto* row = new QTreeWidgetItem(list, {name, content});
    row->setFlags(row->flags() | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    // Set even when unchecked, because a cell without a check state shows no box at all.
    row->setCheckState(2, httpEquiv ? Qt::Checked : Qt::Unchecked);
    // Moving the current row commits and closes a cell still being edited; the selection stays.
    list->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    list->editItem(row, 0);
}

QString winEditMetaTags::MetaTagList()
{
    QTreeWidget* rows = lstMetaTags();
    // Leaving the current cell commits what is still being typed there.
    rows->setCurrentIndex(QModelIndex());
    QString list;
    // No row is skipped, not even one whose name or content is still blank.
    for (int i = 0; i < rows->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = rows->topLevelItem(i);
        list += claMetaTags::MakeRecord(row->text(0), row->text(1), row->checkState(2) == Qt::Checked);
    }
    return list;
}

void winEditMetaTags::resizeEvent(QResizeEvent* event)
{
    claDialogWindow::resizeEvent(event);
    KeepEdges();
}

void winEditMetaTags::KeepEdges()
{
    // The buttons keep their distance to the bottom (OK and Cancel also to the right); the list stretches.
    const int dw = width() - DesignWidth;
    const int dh = height() - DesignHeight;
    // The numbers repeat the layout's. At 763 by 432 both differences are 100, so OK moves to 663,
    // 392 and the list grows to 723 by 366; at the minimum of 600 by 300 they are -63 and -32, and
    // the list shrinks to 560 by 234.
    pusOK()->move(563 + dw, 292 + dh);
    pusCancel()->move(443 + dw, 292 + dh);
    lstMetaTags()->resize(623 + dw, 266 + dh);
    canRemove()->move(52, 292 + dh);
    canAdd()->move(20, 292 + dh);
}

bool winEditMetaTags::Edit(QString& list)
{
    winEditMetaTags* dialog = Instance();
    dialog->show();
    // Fields are counted from 1: name, content, box, and only the text 1 ticks the box. Each call
    // closes the name cell the previous one opened, so the last row is the one left in editing.
    for (const QString& record : claMetaTags::Records(list))
        dialog->AddMetaTag(claMetaTags::Field(record, 1), claMetaTags::Field(record, 2),
                           claMetaTags::Field(record, 3) == QLatin1String("1"));
    const claDialogButton* pressed = dialog->ShowModal();
    // A null result counts as not confirmed, even if there were no action button to compare with.
    const bool confirmed = pressed && pressed == dialog->ActionButton();
    if (confirmed)
        list = dialog->MetaTagList();
    dialog->close();
    return confirmed;
}
