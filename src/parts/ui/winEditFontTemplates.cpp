/*
 * Runs a modal list editor over a claFontTemplates object that the caller shares with it.
 * ShowFontTemplatesEditor opens the dialog, hands it the templates, fills the list and waits;
 * buttons, context menu and double clicks work on that same object, and the id kept in each row
 * leads back to its template. Renames go from the cell editor through itemChanged to
 * lstFont_CellAction, which stores the name or puts StoredName back. FontTemplates must be set
 * before FillList or a button action runs.
 */
#include "parts/ui/winEditFontTemplates.h"

#include "services/Pictures.h"
#include "parts/claFont.h"
#include "parts/claFontTemplates.h"
#include "parts/ui/winFont.h"
#include "services/Multilingual.h"
#include "services/ui/claDialogButton.h"
#include "services/ui/claMiniButton.h"
#include "services/ui/claKeyboardContextMenu.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>

namespace {

QPointer<winEditFontTemplates> sharedDialog;
constexpr int IdRole = Qt::UserRole;
constexpr int Width = 498;
constexpr int Height = 292;

QImage IconOf(const ResourceFile::Picture& picture)
{
    return picture ? *picture : QImage();
}

}

winEditFontTemplates::winEditFontTemplates()
    : mLayout(this, {
          {"lstFont", ControlKind::ListBox, 20, 14, 458, 226},
          {"canAdd", LayoutRow::Of<claMiniButton>(), 20, 252, 22, 22},
          {"canDuplicate", LayoutRow::Of<claMiniButton>(), 50, 252, 22, 22, {}, false},
          {"canEdit", LayoutRow::Of<claMiniButton>(), 80, 252, 22, 22, {}, false},
          {"canRemove", LayoutRow::Of<claMiniButton>(), 110, 252, 22, 22, {}, false},
          {"pusOK", LayoutRow::Of<claDialogButton>(), 398, 252, 80, 20},
      })
{
    resize(Width, Height);
    setMinimumSize(480, 250);
    mLayout.Build();
    mLstFont = mLayout.Control<QTreeWidget>("lstFont");
    mCanAdd = mLayout.Control<claMiniButton>("canAdd");
    mCanDuplicate = mLayout.Control<claMiniButton>("canDuplicate");
    mCanEdit = mLayout.Control<claMiniButton>("canEdit");
    mCanRemove = mLayout.Control<claMiniButton>("canRemove");

    QTreeWidget* list = lstFont();
    list->setHeaderLabel(Multilingual::GetString(QStringLiteral("FontTemplatesHeadingName")));
    list->header()->setSectionsMovable(false);
    list->header()->setSectionResizeMode(QHeaderView::Stretch);
    // Row order has to stay the id order: WriteNamesBack and canRemove_Action take row 0 for the
    // master, and sorting by name could move it.
    list->setSortingEnabled(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Double clicks are left out because they open the font editor; a rename starts with a click
    // on the selected row or with the edit key.
    list->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    claKeyboardContextMenu::Install(list);
    connect(list, &QTreeWidget::itemPressed, this, [this, list](QTreeWidgetItem* item) {
        lstFont_CellClick(list->indexOfTopLevelItem(item));
    });
    // itemChanged also fires for ids, flags and fonts set in code, hence the guard; without it,
    // filling the list would run the rename check on rows still being built.
    connect(list, &QTreeWidget::itemChanged, this, [this, list](QTreeWidgetItem* item) {
        if (!mChangingCells)
            lstFont_CellAction(list->indexOfTopLevelItem(item));
    });
    connect(list, &QTreeWidget::itemSelectionChanged, this, &winEditFontTemplates::lstFont_Change);
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { canEdit()->CallAction(); });
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
        QMenu menu;
        menu.addActions(ContextualMenuEntries());
        menu.exec(list->viewport()->mapToGlobal(at));
    });

    SetUpButton(canAdd(), IconOf(picIconAdd()), QStringLiteral("FontTemplatesHelpTagAdd"));
    SetUpButton(canDuplicate(), IconOf(picIconCopy()), QStringLiteral("FontTemplatesHelpTagDuplicate"));
    SetUpButton(canEdit(), IconOf(picIconEdit()), QStringLiteral("FontTemplatesHelpTagEdit"));
    SetUpButton(canRemove(), IconOf(picIconDelete()), QStringLiteral("FontTemplatesHelpTagRemove"));
    connect(canAdd(), &claMiniButton::Action, this, &winEditFontTemplates::canAdd_Action);
    connect(canDuplicate(), &claMiniButton::Action, this, &winEditFontTemplates::canDuplicate_Action);
    connect(canEdit(), &claMiniButton::Action, this, &winEditFontTemplates::canEdit_Action);
    connect(canRemove(), &claMiniButton::Action, this, &winEditFontTemplates::canRemove_Action);
}

winEditFontTemplates* winEditFontTemplates::Instance()
{
    // A closed dialog may still exist for a while, so a live pointer is not enough; a closed one
    // is replaced, and its rows are not carried over.
    if (!sharedDialog || sharedDialog->IsClosed())
        sharedDialog = new winEditFontTemplates;
    return sharedDialog;
}

void winEditFontTemplates::ShowFontTemplatesEditor(const std::shared_ptr<claFontTemplates>& templates)
{
    // The QPointer turns null if the dialog is destroyed during the modal run, and the write-back
    // is then skipped. Accepted renames survive that, since lstFont_CellAction stored them when
    // they were made.
    const QPointer<winEditFontTemplates> dialog = Instance();
    dialog->Open();
    dialog->FontTemplates = templates;
    dialog->FillList();
    dialog->ShowModal();
    if (!dialog)
        return;
    dialog->WriteNamesBack();
    dialog->close();
}

void winEditFontTemplates::Event_Open()
{
    setWindowTitle(Multilingual::GetString(QStringLiteral("FontTemplatesTitle")));
    SetActionButton(mLayout.Control<claDialogButton>("pusOK"));
}

void winEditFontTemplates::SetUpButton(claMiniButton* button, const QImage& icon, const QString& helpKey)
{
    button->Icon = icon;
    button->setToolTip(Multilingual::GetString(helpKey));
}

// The list takes the room the dialog gains; the buttons keep to the bottom corners.
void winEditFontTemplates::resizeEvent(QResizeEvent* event)
{
    claDialogWindow::resizeEvent(event);
    // These margins repeat the layout: at 498 by 292 the list gets 458 by 226, the buttons sit at
    // y 252 and OK at x 398.
    const int buttonsTop = height() - 40;
    lstFont()->resize(width() - 40, height() - 66);
    for (claMiniButton* button : {canAdd(), canDuplicate(), canEdit(), canRemove()})
        button->move(button->x(), buttonsTop);
    mLayout.Widget("pusOK")->move(width() - 100, buttonsTop);
}

QTreeWidgetItem* winEditFontTemplates::AddRow(const QString& name, int32_t id)
{
    mChangingCells = true;
    auto* row = new QTreeWidgetItem(lstFont(), {name});
    row->setData(0, IdRole, id);
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    mChangingCells = false;
    return row;
}

void winEditFontTemplates::FillList()
{
    bool master = true;
    for (const auto& [id, font] : FontTemplates->FontTemplate) {
        if (!master) {
            AddRow(FontTemplates->FontName.at(id), id);
            continue;
        }
        // The first id is the master's: labelled, in italics and never renamed.
        master = false;
        QTreeWidgetItem* row = AddRow(Multilingual::GetString(QStringLiteral("FontTemplatesMasterTemplate")), id);
        // AddRow cleared the flag on its way out, so it is set again for the font and flag
        // changes.
        mChangingCells = true;
        QFont italic = row->font(0);
        italic.setItalic(true);
        row->setFont(0, italic);
        row->setFlags(row->flags() & ~Qt::ItemIsEditable);
        mChangingCells = false;
    }
}

void winEditFontTemplates::WriteNamesBack()
{
    // Starts at 1 because row 0 shows the master's translated label, which must not end up as a
    // stored name.
    for (int row = 1; row < lstFont()->topLevelItemCount(); ++row)
        FontTemplates->FontName[TagOf(row)] = lstFont()->topLevelItem(row)->text(0);
}

int winEditFontTemplates::SelectedIndex() const
{
    const QList<QTreeWidgetItem*> selected = lstFont()->selectedItems();
    return selected.isEmpty() ? -1 : lstFont()->indexOfTopLevelItem(selected.first());
}

int32_t winEditFontTemplates::TagOf(int row) const
{
    return lstFont()->topLevelItem(row)->data(0, IdRole).toInt();
}

// Remembers the name a rejected rename goes back to. Row -1, sent when the selection is emptied,
// finds no item and leaves StoredName as it was.
void winEditFontTemplates::lstFont_CellClick(int row)
{
    if (QTreeWidgetItem* item = lstFont()->topLevelItem(row))
        StoredName = item->text(0);
}

void winEditFontTemplates::lstFont_CellAction(int row)
{
    QTreeWidgetItem* item = lstFont()->topLevelItem(row);
    if (!item)
        return;
    const QString name = item->text(0);
    const int32_t id = TagOf(row);
    if (FontTemplates->IsNameValid(name, id)) {
        FontTemplates->FontName[id] = name;
        // A next edit may begin from the keyboard, without a click that would note this name.
        StoredName = name;
        return;
    }
    QApplication::beep();
    // setText raises itemChanged as well; unguarded, the restored name would come back through
    // this method as another rename.
    mChangingCells = true;
    item->setText(0, StoredName);
    mChangingCells = false;
}

void winEditFontTemplates::lstFont_Change()
{
    const int selected = SelectedIndex();
    canEdit()->setEnabled(selected >= 0);
    canDuplicate()->setEnabled(selected >= 0);
    // Row 0, the master, can be edited and duplicated but not removed, so this test asks for 1 and
    // up.
    canRemove()->setEnabled(selected >= 1);
    canAdd()->setEnabled(true);
    // Keyboard moves start renames too; the name to restore is the one the row had then.
    lstFont_CellClick(selected);
}

QList<QAction*> winEditFontTemplates::ContextualMenuEntries()
{
    return {canAdd()->GetMenu(), canDuplicate()->GetMenu(), canEdit()->GetMenu(), canRemove()->GetMenu()};
}

int32_t winEditFontTemplates::AddNewTemplate(const std::function<void(claFontTemplates&, int32_t)>& prepare)
{
    const QString name = FontTemplates->GetDefaultTemplateName();
    auto font = std::make_shared<claFont>(std::make_shared<claDynamicVariables>(), QString(), FontTemplates->Base, true);
    const int32_t id = FontTemplates->AddFont(font, name);
    // prepare runs before the row exists, so lstFont_Change, set off by setCurrentItem, meets a
    // finished template.
    prepare(*FontTemplates, id);
    lstFont()->setCurrentItem(AddRow(name, id));
    return id;
}

void winEditFontTemplates::canAdd_Action()
{
    AddNewTemplate([](claFontTemplates&, int32_t) {});
}

void winEditFontTemplates::canDuplicate_Action()
{
    const int selected = SelectedIndex();
    if (selected < 0)
        return;
    // Fetched before the new template is added; the shared pointer in the lambda keeps the source
    // font alive while its values are copied. A null source leaves the new template as
    // AddNewTemplate made it.
    const std::shared_ptr<claFont> source = FontTemplates->GetFont(TagOf(selected));
    AddNewTemplate([source](claFontTemplates& templates, int32_t id) {
        if (source)
            source->Dyn->CopyValuesToDyn(*templates.GetFont(id)->Dyn);
    });
}

void winEditFontTemplates::canEdit_Action()
{
    const int selected = SelectedIndex();
    if (selected < 0)
        return;
    const int32_t id = TagOf(selected);
    if (const std::shared_ptr<claFont> font = FontTemplates->GetFont(id))
        winFont::ShowFontEditor(*font, nullptr, id);
}

void winEditFontTemplates::canRemove_Action()
{
    const int selected = SelectedIndex();
    if (selected < 1)
        return;
    FontTemplates->RemoveFont(TagOf(selected));
    // The selection moves up while the row still exists: removing row 3 selects row 2 first, and
    // as selected is at least 1 here, there is a row above. takeTopLevelItem then hands the item
    // over, so it has to be deleted.
    lstFont()->setCurrentItem(lstFont()->topLevelItem(selected - 1));
    delete lstFont()->takeTopLevelItem(selected);
}
