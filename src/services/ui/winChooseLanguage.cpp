/*
 * Offers a choice among language folders and shows the dialog itself in the language under
 * selection. ChooseLanguage loads each folder's file once to read the name the language gives
 * itself, stores name, path and sort key in a row, then sorts and selects the first row. Each new
 * selection loads its file again, so the table in Multilingual is shared state that the last load
 * decides.
 */
#include "services/ui/winChooseLanguage.h"

#include "platform/LoadError.h"
#include "services/Multilingual.h"
#include "services/ui/claDialogButton.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

namespace {
// Turns null by itself when the chooser is deleted, so Instance never hands out a dangling
// pointer.
QPointer<winChooseLanguage> sharedChooser;
// Path and sort key travel inside the row, so sorting cannot separate them from the name.
constexpr int FileRole = Qt::UserRole;
constexpr int SortKeyRole = Qt::UserRole + 1;
}

winChooseLanguage::winChooseLanguage()
    : mLayout(this, {
          {"pusOK", LayoutRow::Of<claDialogButton>(), 299, 237, 80, 20},
          {"pusCancel", LayoutRow::Of<claDialogButton>(), 179, 237, 108, 20},
          {"lstLanguage", ControlKind::ListBox, 20, 46, 359, 179},
          {"staMessage", ControlKind::StaticText, 20, 14, 359, 20, "ChoosePlease"},
      })
{
    WindowLayout::SetWindowSize(this, 399, 277, false);
    mLayout.Build();
    mStaMessage = mLayout.Control<QLabel>("staMessage");
    mLstLanguage = mLayout.Control<QTreeWidget>("lstLanguage");
    setWindowTitle(QStringLiteral("Pavlune"));
    QTreeWidget* list = lstLanguage();
    // The list has a single column and nothing to head it: a header would look like an empty first row.
    list->setHeaderHidden(true);
    list->header()->setSectionResizeMode(QHeaderView::Stretch);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setDragEnabled(false);
    list->setSortingEnabled(false);
    connect(list, &QTreeWidget::currentItemChanged, this, &winChooseLanguage::lstLanguage_Change);
    // Ctrl+click can deselect the only selected row while it stays current; this connection puts
    // the selection back.
    connect(list, &QTreeWidget::itemSelectionChanged, this, &winChooseLanguage::KeepARowSelected);
}

winChooseLanguage* winChooseLanguage::Instance()
{
    if (!sharedChooser || sharedChooser->IsClosed())
        sharedChooser = new winChooseLanguage;
    return sharedChooser;
}

void winChooseLanguage::Event_Open()
{
    // Besides serving the keyboard, these let ChooseLanguage recognise OK and lstLanguage_Change
    // relabel both buttons.
    SetActionButton(mLayout.Control<claDialogButton>("pusOK"));
    SetCancelButton(mLayout.Control<claDialogButton>("pusCancel"));
    lstLanguage()->setFocus();
}

void winChooseLanguage::AddLanguage(const QString& name, const QString& file, const QString& sortKey)
{
    auto* row = new QTreeWidgetItem(lstLanguage(), {name});
    row->setData(0, FileRole, file);
    row->setData(0, SortKeyRole, sortKey);
}

void winChooseLanguage::SortAndSelectFirst()
{
    QTreeWidget* list = lstLanguage();
    QList<QTreeWidgetItem*> rows;
    // Taking a row out passes its ownership to this method until addTopLevelItems gives it back to
    // the list.
    while (list->topLevelItemCount() > 0)
        rows << list->takeTopLevelItem(0);
    // Ignoring case sorts "Danish", "english", "French" in that order, where a plain comparison
    // would put "english" last. Equal keys keep their order.
    std::stable_sort(rows.begin(), rows.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return a->data(0, SortKeyRole).toString().compare(b->data(0, SortKeyRole).toString(), Qt::CaseInsensitive) < 0;
    });
    list->addTopLevelItems(rows);
    // Making the row current also selects it, which runs lstLanguage_Change and loads that
    // language over the last one read from the folders.
    if (!rows.isEmpty())
        list->setCurrentItem(rows.first());
}

QString winChooseLanguage::SelectedFile() const
{
    const QTreeWidgetItem* row = lstLanguage()->currentItem();
    // A row can be current without being selected, so both are tested.
    return row && row->isSelected() ? row->data(0, FileRole).toString() : QString();
}

// The whole dialog speaks the language of the row under selection.
void winChooseLanguage::lstLanguage_Change()
{
    const QString file = SelectedFile();
    if (file.isEmpty())
        return;
    Multilingual::LoadLanguageFile(file);
    staMessage()->setText(Multilingual::GetString(QStringLiteral("ChoosePlease")));
    if (ActionButton())
        ActionButton()->setText(Multilingual::GetString(QStringLiteral("ButtonOK")));
    if (CancelButton())
        CancelButton()->setText(Multilingual::GetString(QStringLiteral("ButtonCancel")));
}

void winChooseLanguage::KeepARowSelected()
{
    QTreeWidgetItem* current = lstLanguage()->currentItem();
    // Selecting fires the same signal again, but the selection is then no longer empty and the
    // second call does nothing.
    if (current && lstLanguage()->selectedItems().isEmpty())
        current->setSelected(true);
}

QString winChooseLanguage::ChooseLanguage(const QString& folder)
{
    winChooseLanguage* chooser = Instance();
    chooser->show();
    // A chooser kept from an earlier confirmed run starts without its old rows.
    chooser->lstLanguage()->clear();
    const QDir languages(folder);
    // The folder name is the sort key, so a folder "German" whose file says "Deutsch" stands under
    // G.
    for (const QString& name : languages.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = languages.filePath(name + QStringLiteral("/strings.txt"));
        try {
            // The load must come right before GetString below, which reads the name from the table
            // just loaded.
            Multilingual::LoadLanguageFile(file);
        } catch (const LoadError&) {
            continue;
        }
        chooser->AddLanguage(Multilingual::GetString(QStringLiteral("ChooseString")), file, name);
    }
    chooser->SortAndSelectFirst();
    // OK only hides the chooser: closing would store its geometry as the one all dialogs share.
    if (chooser->ShowModal() == chooser->ActionButton())
        return chooser->SelectedFile();
    // A closed chooser is not used again; the next Instance call makes a new one.
    chooser->close();
    return QString();
}

QString Multilingual::ChooseLanguage(const QString& folder)
{
    return winChooseLanguage::ChooseLanguage(folder);
}
