/*
 * Lets the user rename and describe media entries in a modal list and hands the edited rows back.
 * Edit drives it all: it takes the shared dialog, gives it the library, adds the rows, runs it,
 * and collects the rows if the user confirmed. In between, edits of a name go through EditCell,
 * which remembers the old text in StoredName, and end in lstMedia_CellAction, which checks the new
 * text and restores the old one if the rule refuses it.
 */
#include "media/ui/winEditMedia.h"

#include "media/claMedia.h"
#include "services/Multilingual.h"
#include "services/ui/claDialogButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QTreeWidget>

namespace {

// A QPointer turns null by itself when the dialog is deleted, so Instance never returns a dangling
// pointer.
QPointer<winEditMedia> sharedDialog;

constexpr int IdRole = Qt::UserRole;
constexpr int ShortestName = 4;
constexpr int LongestName = 20;

QString LastField(const QString& name)
{
    // Without a dot lastIndexOf gives -1, so mid(0) returns the whole name; "logo.png" gives
    // "png".
    return name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
}

} // namespace

winEditMedia::winEditMedia()
    : mLayout(this, {
          {"lstMedia", ControlKind::ListBox, 20, 14, 624, 221},
          {"pusCancel", LayoutRow::Of<claDialogButton>(), 436, 249, 108, 22},
          {"pusOK", LayoutRow::Of<claDialogButton>(), 556, 249, 88, 22},
      })
{
    WindowLayout::SetWindowSize(this, 664, 287, true);
    setMinimumSize(600, 250);
    // The controls exist only after Build, and lstMedia_Open works on mLstMedia, so the lookups
    // have to come between the two.
    mLayout.Build();
    mLstMedia = mLayout.Control<QTreeWidget>("lstMedia");
    mPusOK = mLayout.Control<claDialogButton>("pusOK");
    mPusCancel = mLayout.Control<claDialogButton>("pusCancel");
    lstMedia_Open();
}

winEditMedia* winEditMedia::Instance()
{
    if (!sharedDialog)
        sharedDialog = new winEditMedia;
    return sharedDialog;
}

void winEditMedia::Event_Open()
{
    setWindowTitle(Multilingual::GetString(QStringLiteral("EmbeddedMediaTitle")));
    SetActionButton(pusOK());
    SetCancelButton(pusCancel());
}

// A closed dialog is only waiting to be deleted: the next use makes a fresh one.
void winEditMedia::Event_Close()
{
    if (sharedDialog == this)
        sharedDialog = nullptr;
}

void winEditMedia::lstMedia_Open()
{
    QTreeWidget* list = lstMedia();
    list->setColumnCount(3);
    list->setHeaderLabels({Multilingual::GetString(QStringLiteral("EmbeddedMediaHeadingName")),
                           Multilingual::GetString(QStringLiteral("EmbeddedMediaHeadingSize")),
                           Multilingual::GetString(QStringLiteral("EmbeddedMediaHeadingDescription"))});
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsMovable(false);
    list->setColumnWidth(ColumnName, 200);
    list->setColumnWidth(ColumnSize, 100);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The list starts no editor by itself; editing begins through EditCell, which can then record
    // the old name and keep the size column out.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        lstMedia_CellClick(lstMedia()->indexOfTopLevelItem(item), column);
    });
    connect(list, &QTreeWidget::itemDoubleClicked, this, &winEditMedia::EditCell);
    connect(list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        lstMedia_CellAction(lstMedia()->indexOfTopLevelItem(item), column);
    });
}

void winEditMedia::resizeEvent(QResizeEvent* event)
{
    claDialogWindow::resizeEvent(event);
    // Growth is measured against the size the layout was designed for, not the previous size, so
    // rounding or repeated events cannot shift the controls. A window of 764 x 337 gives 100 x 50:
    // the list becomes 724 x 271 and both buttons move by the same amount. Below the design size
    // the growth is negative and they move back.
    const QSize grown = size() - QSize(664, 287);
    lstMedia()->resize(624 + grown.width(), 221 + grown.height());
    pusCancel()->move(436 + grown.width(), 249 + grown.height());
    pusOK()->move(556 + grown.width(), 249 + grown.height());
}

void winEditMedia::keyPressEvent(QKeyEvent* event)
{
    QTreeWidgetItem* current = lstMedia()->currentItem();
    // Requiring the focus on the list keeps F2 from starting a second edit while a cell editor has
    // it.
    if (event->key() == Qt::Key_F2 && current && focusWidget() == lstMedia()) {
        EditCell(current, ColumnName);
        return;
    }
    claDialogWindow::keyPressEvent(event);
}

void winEditMedia::AddRow(int32_t id, const QString& name, const QString& size, const QString& description)
{
    // The item is filled before it joins the list, because itemChanged is not emitted for an item
    // outside a list; the name check therefore does not run on rows being added.
    auto* item = new QTreeWidgetItem({name, size, description});
    // The id travels with the row under its own role, so it survives a rename and RowId can read
    // it back.
    item->setData(ColumnName, IdRole, id);
    // Tree items are not editable by default, and editItem would open no editor without this flag.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    lstMedia()->addTopLevelItem(item);
}

int winEditMedia::RowCount() const
{
    return lstMedia()->topLevelItemCount();
}

int32_t winEditMedia::RowId(int row) const
{
    return lstMedia()->topLevelItem(row)->data(ColumnName, IdRole).toInt();
}

QString winEditMedia::RowName(int row) const
{
    return lstMedia()->topLevelItem(row)->text(ColumnName);
}

QString winEditMedia::RowDescription(int row) const
{
    return lstMedia()->topLevelItem(row)->text(ColumnDescription);
}

bool winEditMedia::lstMedia_CellClick(int row, int column)
{
    // The row is -1 when the clicked item is not a top-level one.
    if (column == ColumnName && row >= 0)
        StoredName = RowName(row);
    return false;
}

// Every edit of a name starts here, so the text to put back is known also for edits begun
// without a click on the cell.
void winEditMedia::EditCell(QTreeWidgetItem* item, int column)
{
    if (column == ColumnSize)
        return;
    if (column == ColumnName)
        StoredName = item->text(ColumnName);
    lstMedia()->editItem(item, column);
}

void winEditMedia::lstMedia_CellAction(int row, int column)
{
    // The setText below emits itemChanged again before it returns; mRestoring makes that nested
    // call leave at once, so the restored name is not checked and cannot beep or recurse.
    if (column != ColumnName || row < 0 || mRestoring)
        return;
    if (IsNameValid(RowName(row), RowId(row)))
        return;
    QApplication::beep();
    mRestoring = true;
    lstMedia()->topLevelItem(row)->setText(ColumnName, StoredName);
    mRestoring = false;
}

bool winEditMedia::IsNameValid(const QString& name, int32_t id) const
{
    QStringList otherNames;
    for (int row = 0; row < RowCount(); ++row) {
        // The row's own name is left out by id, so an unchanged name, or one that differs only in
        // letter case, does not clash with itself.
        if (RowId(row) != id)
            otherNames << RowName(row);
    }
    // The extension is compared with the library's name, since the row already shows the edited
    // text.
    return IsNameValid(name, Media ? Media->GetName(id) : QString(), otherNames);
}

bool winEditMedia::IsNameValid(const QString& name, const QString& storedName, const QStringList& otherNames)
{
    static const QRegularExpression plainBase(QStringLiteral("^[A-Za-z0-9_]+$"));
    // Exactly two fields means exactly one dot, and testing that first makes fields[1] valid to
    // read. With "logo.png" stored, "photo_1.PNG" passes, while "a.b.png" has three fields,
    // "photo.gif" changes the extension and "my-logo.png" has a character the base may not
    // contain.
    const QStringList fields = name.split(QLatin1Char('.'));
    return fields.size() == 2 && fields[1].compare(LastField(storedName), Qt::CaseInsensitive) == 0
        && plainBase.match(fields[0]).hasMatch() && name.size() >= ShortestName && name.size() <= LongestName
        && !otherNames.contains(name, Qt::CaseInsensitive);
}

bool winEditMedia::Edit(claMedia& media, QList<MediaEditorRow>& rows)
{
    winEditMedia* dialog = winEditMedia::Instance();
    dialog->SetMedia(&media);
    for (const MediaEditorRow& row : rows)
        dialog->AddRow(row.Id, row.Name, row.Size, row.Description);
    const bool confirmed = dialog->ShowModal() == dialog->ActionButton();
    // The rows are read before close, which gives up the shared dialog. They are replaced as a
    // whole, with the size left empty; without confirmation the caller's list stays as it was.
    if (confirmed) {
        rows.clear();
        for (int row = 0; row < dialog->RowCount(); ++row)
            rows.append({dialog->RowId(row), dialog->RowName(row), QString(), dialog->RowDescription(row)});
    }
    dialog->close();
    return confirmed;
}
