/*
 * Shows the project's pages as a tree under the start page, with two more top rows grouping the
 * template pages and template areas. Rows carry only a kind and an id; the project stays the
 * source of truth, and child rows are created when a folder opens and deleted when it closes.
 * Renames, moves and dropped files change the project first, then go through Changed, which
 * rebuilds the rows, saves an undo step and emits EditItem. Selection changes reach the window
 * through CallChange, which mLocked silences while rows are rebuilt. SetProject must come before
 * rows are built.
 */
#include "editor/claPagesList.h"

#include "editor/claUndoManager.h"
#include "pages/claAliasName.h"
#include "pages/claPageAlias.h"
#include "pages/claPageTree.h"
#include "platform/NilObjectException.h"
#include "services/App.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"
#include "services/ui/FocusFrame.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTreeWidgetItemIterator>

namespace {

QString Text(const char* key)
{
    return Multilingual::GetString(QLatin1String(key));
}

// Slots and event overrides report what they throw and let the program go on.
template <typename Body>
void Guarded(Body&& body)
{
    // Qt does not support exceptions that travel through its event loop, so they have to stop
    // here.
    try {
        body();
    } catch (...) {
        App::ReportException(std::current_exception());
    }
}

QString FileNameOf(const QString& path)
{
    // cleanPath drops a trailing slash, without which a folder path such as /a/b/ would give an
    // empty name instead of b.
    return QFileInfo(QDir::cleanPath(path)).fileName();
}

}

claPagesList::claPagesList(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderLabel(Text("DocumentProject"));
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Row order is the order of the project's lists, which moving a row changes, so the view must
    // not sort.
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts only through StartRename, which records the row being renamed for commitData.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double click renames, so it must not also open or close the folder.
    setExpandsOnDoubleClick(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { Guarded([&] { AddChildren(item); }); });
    // Deleting the children makes the next expansion read them afresh from the project. Folders
    // that were open further down lose their open state with their rows.
    connect(this, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) { qDeleteAll(item->takeChildren()); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { Guarded([&] { CallChange(); }); });
}

void claPagesList::SetProject(const ProjectPtr& project)
{
    // No rows are built here; that waits for Update. A null project is accepted and leaves the
    // undo manager alone.
    mProject = project;
    if (mProject)
        claUndoManager::Of(*mProject).PagesList = this;
}

QTreeWidgetItem* claPagesList::AddRow(QTreeWidgetItem* parent, const QString& text, const QImage& picture,
                                      const PageListRow& row, bool folder)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setIcon(0, QIcon(QPixmap::fromImage(picture)));
    item->setData(0, KindRole, row.Kind);
    item->setData(0, IdRole, row.Id);
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // The start page and the group rows can be neither renamed nor dragged.
    if (!row.IsGroup() && !row.IsStartPage())
        flags |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    if (folder) {
        flags |= Qt::ItemIsDropEnabled;
        // The arrow is forced because the children do not exist until the row opens. The same
        // policy also serves as the folder mark that AddChildren and Open test.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    item->setFlags(flags);
    return item;
}

void claPagesList::AddTopRows()
{
    const auto picture = [](const ResourceFile::Picture& p) { return p ? *p : QImage(); };
    // These three rows are made again by each rebuild and are the roots from which other rows are
    // reached. Group rows have id 0.
    AddRow(nullptr, Text("DocumentListStartPage"), picture(picIconWeb()), {PageListRow::Page, 1}, true);
    AddRow(nullptr, Text("DocumentListPageTemplates"), picture(picIconFolder()), {PageListRow::TemplatePage, 0}, true);
    AddRow(nullptr, Text("DocumentListAreaTemplates"), picture(picIconFolder()), {PageListRow::TemplateArea, 0}, true);
}

void claPagesList::AddPageRow(QTreeWidgetItem* parent, const claPage& page)
{
    const claDynamicVariables& bag = page.Bag();
    const QString name = bag.StringValue(claPage::NameKey);
    const PageListRow row{PageListRow::Page, page.Id()};
    const auto file = picIconFile();
    // The alias test comes first, so a page with an alias is shown as a leaf under its bare name,
    // even if it would also count as a folder.
    if (!bag.StringValue(claPage::AliasKey).isEmpty()) {
        const auto alias = picIconAlias();
        AddRow(parent, name, alias ? *alias : QImage(), row, false);
    } else if (claPageTree::IsFolder(page)) {
        AddRow(parent, name, file ? *file : QImage(), row, true);
    } else {
        // The suffix is for display only; Rename cuts it off again before storing the name.
        AddRow(parent, name + QLatin1Char('.') + App::Preferences().CodeFileSuffix, file ? *file : QImage(), row, false);
    }
}

void claPagesList::AddChildren(QTreeWidgetItem* item)
{
    // Children that exist are kept, so a second call is harmless. That matters because Open calls
    // this directly and expanding the row then calls it again through itemExpanded.
    if (item->childCount() > 0 || item->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator)
        return;
    const claProject& project = Checked(mProject);
    const PageListRow row = RowOf(item);
    if (row.Kind == PageListRow::TemplatePage) {
        const auto picture = picIconTemplateFile();
        for (const auto& page : project.TemplatePage)
            AddRow(item, page->Bag().StringValue(claPage::NameKey), picture ? *picture : QImage(),
                   {row.Kind, page->Id()}, false);
    } else if (row.Kind == PageListRow::TemplateArea) {
        const auto picture = picIconTemplateArea();
        for (const auto& area : project.TemplateArea)
            AddRow(item, area->Bag().StringValue(claPageArea::NameKey), picture ? *picture : QImage(),
                   {row.Kind, area->Id()}, false);
    } else {
        // Pages lie in one flat list and are matched by their stored parent. A page that names
        // itself as parent is skipped, or it would appear inside itself without end.
        for (const auto& page : project.Page)
            if (page->Bag().IntegerValue(claPage::ParentKey) == row.Id && page->Id() != row.Id)
                AddPageRow(item, *page);
    }
}

PageListRow claPagesList::RowOf(const QTreeWidgetItem* item)
{
    return {item->data(0, KindRole).toInt(), item->data(0, IdRole).toInt()};
}

QTreeWidgetItem* claPagesList::FindRow(const PageListRow& row) const
{
    // Only rows that have been created can be found: a page inside a closed folder gives null
    // until that folder is opened. The const_cast is there because the iterator takes a non-const
    // tree; nothing is changed through it.
    for (QTreeWidgetItemIterator it(const_cast<claPagesList*>(this)); *it; ++it)
        if (RowOf(*it) == row)
            return *it;
    return nullptr;
}

QList<PageListRow> claPagesList::OpenRows() const
{
    QList<PageListRow> open;
    // The iterator visits a parent before its children, and Update relies on that order when it
    // opens the rows again.
    for (QTreeWidgetItemIterator it(const_cast<claPagesList*>(this)); *it; ++it)
        if ((*it)->isExpanded())
            open.append(RowOf(*it));
    return open;
}

std::optional<PageListRow> claPagesList::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return RowOf(selected.first());
}

std::optional<PageListRow> claPagesList::RowAbove(const PageListRow& row) const
{
    // The answer follows what is visible, so it depends on which folders are open. There is none
    // for the topmost row or for a row that has not been created.
    QTreeWidgetItem* item = FindRow(row);
    QTreeWidgetItem* above = item ? itemAbove(item) : nullptr;
    if (!above)
        return std::nullopt;
    return RowOf(above);
}

bool claPagesList::Select(const PageListRow& row)
{
    QTreeWidgetItem* item = FindRow(row);
    if (!item)
        return false;
    // A changed selection runs CallChange at once, unless mLocked is set.
    setCurrentItem(item);
    return true;
}

bool claPagesList::Open(const PageListRow& row)
{
    QTreeWidgetItem* item = FindRow(row);
    if (!item || item->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator)
        return false;
    // The children are made before expanding, so a caller can look them up as soon as this
    // returns.
    AddChildren(item);
    item->setExpanded(true);
    return true;
}

void claPagesList::Update(int32_t kind, int32_t id)
{
    Checked(mProject);
    const std::optional<PageListRow> old = SelectedRow();
    // An id of -1 means keep the selection, and the kind passed is then ignored. With nothing
    // selected it stays -1 and no row gets selected. Id 0 is a real value, the group rows.
    if (id == -1 && old) {
        kind = old->Kind;
        id = old->Id;
    }
    // Taken before clear, which destroys the rows and their open state.
    const QList<PageListRow> open = OpenRows();
    {
        // The selection changes of the rebuild itself show nothing.
        const QScopedValueRollback locked(mLocked, true);
        clear();
        AddTopRows();
        // Rows that no longer exist, or are no longer folders, are skipped because Open just
        // answers false.
        for (const PageListRow& row : open)
            Open(row);
        if (id >= 0)
            Select({kind, id});
    }
    // Rows are compared by kind and id, so renaming the selected page announces nothing, while a
    // selected row that has vanished leaves no selection and makes CallChange report null objects.
    const std::optional<PageListRow> now = SelectedRow();
    if (now != old)
        CallChange();
}

void claPagesList::Show(int32_t kind, int32_t id)
{
    {
        // The object is shown once, below, also when the selection stays.
        const QScopedValueRollback locked(mLocked, true);
        if (kind != PageListRow::Page) {
            // The template's row exists only while its group is open, so the group must be opened
            // before selecting.
            Open({kind, 0});
            Select({kind, id});
        } else {
            // An empty chain selects nothing, and the call below then shows whatever was selected
            // before.
            const QList<int32_t> chain = claPageTree::Chain(Checked(mProject), id);
            OpenPages(chain);
            if (!chain.isEmpty())
                Select({kind, id});
        }
    }
    CallChange();
}

void claPagesList::OpenPages(const QList<int32_t>& chain)
{
    // The chain runs from the page up to its outermost folder, so it is walked backwards: for 7,
    // 4, 1 the rows open as 1, 4, 7. In the other order the row of 4 would not exist yet when it
    // was looked up.
    for (auto it = chain.crbegin(); it != chain.crend(); ++it)
        Open({PageListRow::Page, *it});
}

void claPagesList::CallChange()
{
    if (mLocked)
        return;
    // At most one of the two is set, and both stay null when nothing is selected.
    PagePtr page;
    PageAreaPtr area;
    if (const std::optional<PageListRow> row = SelectedRow()) {
        const claProject& project = Checked(mProject);
        if (row->Kind == PageListRow::Page)
            page = project.GetPage(row->Id);
        else if (row->Kind == PageListRow::TemplatePage)
            page = project.GetTemplatePage(row->Id);
        else
            area = project.GetTemplateArea(row->Id);
    }
    emit ShowItem(page, area);
    emit Change();
}

void claPagesList::StartRename()
{
    const std::optional<PageListRow> row = SelectedRow();
    if (!row || row->IsStartPage() || row->IsGroup())
        return;
    // Kept because commitData is handed only the editor widget, not the row it belongs to.
    mRenamed = row;
    editItem(FindRow(*row), 0);
}

void claPagesList::FinishRename(const PageListRow& row, const QString& text)
{
    if (Rename(row, text)) {
        Changed(row);
        return;
    }
    // A refused or unchanged name still rebuilds the rows from the project, keeping the selection,
    // but saves no undo step.
    Update(PageListRow::Page, -1);
}

// Checks the text by the rules of the row's kind and stores it. Answers true only when the stored
// name changed; a refused name beeps, an unchanged one fails silently.
bool claPagesList::Rename(const PageListRow& row, const QString& text)
{
    claProject& project = Checked(mProject);
    claDynamicVariables* bag = nullptr;
    QString name = text;
    bool valid = false;
    if (row.Kind == PageListRow::TemplatePage) {
        bag = &Checked(project.GetTemplatePage(row.Id)).Bag();
        valid = project.IsNameValidTemplatePage(text, row.Id);
    } else if (row.Kind == PageListRow::TemplateArea) {
        bag = &Checked(project.GetTemplateArea(row.Id)).Bag();
        valid = project.IsNameValidTemplateArea(text, row.Id);
    } else {
        bag = &Checked(project.GetPage(row.Id)).Bag();
        const int32_t parent = bag->IntegerValue(claPage::ParentKey);
        if (!bag->StringValue(claPage::AliasKey).isEmpty()) {
            valid = claAliasName::IsValid(project, text, row.Id, parent);
        } else {
            // The whole typed text is checked, suffix included, but only the part before the first
            // dot is kept: news.txt is stored as news.
            valid = project.IsNameValidPage(text, row.Id, parent);
            // A file page is stored without its suffix.
            name = text.section(QLatin1Char('.'), 0, 0);
        }
    }
    if (!valid)
        QApplication::beep();
    if (!valid || bag->StringValue(claEditorPart::NameKey) == name)
        return false;
    bag->SetValue(claEditorPart::NameKey, name);
    return true;
}

// Moves a row to stand behind the sibling with id after. For the first place, after is the
// parent's own id among pages and 0 among templates, as DropPlace hands it over.
bool claPagesList::MoveRow(const PageListRow& moved, const PageListRow& parent, int32_t after)
{
    claProject& project = Checked(mProject);
    bool done = false;
    // A row stays within its kind, and templates can go only directly under their group row.
    // Whatever fails these tests leaves done false and ends in the beep.
    if (parent.Kind == moved.Kind && !moved.IsGroup()) {
        if (moved.Kind == PageListRow::Page)
            done = claPageTree::MovePage(project, moved.Id, parent.Id, after);
        else if (parent.IsGroup() && moved.Kind == PageListRow::TemplatePage)
            done = claPageTree::MoveTemplate(project.TemplatePage, moved.Id, after);
        else if (parent.IsGroup())
            done = claPageTree::MoveTemplate(project.TemplateArea, moved.Id, after);
    }
    if (!done) {
        QApplication::beep();
        return false;
    }
    Changed(moved);
    return true;
}

void claPagesList::DropFile(const QString& path)
{
    claProject& project = Checked(mProject);
    std::optional<PageListRow> row = SelectedRow();
    // A file can only become a page, so with a template, a group or nothing selected it goes below
    // the start page.
    if (!row || row->Kind != PageListRow::Page) {
        row = PageListRow{PageListRow::Page, 1};
        Select(*row);
    }
    Open(*row);
    const claPage& selected = Checked(project.GetPage(row->Id));
    // A start page or folder takes the new page inside; beside any other page it becomes a
    // sibling.
    const int32_t parent = row->IsStartPage() || claPageTree::IsFolder(selected)
                               ? selected.Id()
                               : selected.Bag().IntegerValue(claPage::ParentKey);
    auto page = std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), project.GetId(), parent,
                                          claAliasName::Repair(project, FileNameOf(path), parent));
    // This value is what makes AddPageRow show the page as an alias and Rename check its name by
    // the alias rules.
    page->Bag().SetValue(claPage::AliasKey, claPageAlias::Make(path, project.FilePath));
    project.Page.Append(page);
    Changed({PageListRow::Page, page->Id()});
}

void claPagesList::Changed(const PageListRow& row)
{
    // The changed page stays in sight: the folders above its new place open.
    if (row.Kind == PageListRow::Page)
        OpenPages(claPageTree::Chain(Checked(mProject), row.Id).mid(1));
    Update(row.Kind, row.Id);
    claUndoManager::Of(*mProject).SaveProjectForUndo(Text("DocumentUndoPages"));
    emit EditItem();
}

void claPagesList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    // The base handler has run by now; the row renamed is the selected one.
    Guarded([&] { StartRename(); });
}

void claPagesList::commitData(QWidget* editor)
{
    // The row text is not written back: the rename rebuilds the rows from the model, after the
    // editor has closed.
    const auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !mRenamed)
        return;
    const PageListRow row = *mRenamed;
    const QString text = line->text();
    // Cleared so that a second commit of the same edit does nothing.
    mRenamed.reset();
    // The row and text are copied because the editor, and the items the rebuild deletes, must not
    // be needed or in use when the queued call runs.
    QMetaObject::invokeMethod(this, [this, row, text] { Guarded([&] { FinishRename(row, text); }); }, Qt::QueuedConnection);
}

bool claPagesList::IsFileDrop(const QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    // A drag without a source widget comes from another program. Only the first address is looked
    // at, and DropFile likewise receives just that one.
    return event->source() == nullptr && data && data->hasUrls() && !data->urls().isEmpty()
        && data->urls().first().isLocalFile();
}

void claPagesList::dragEnterEvent(QDragEnterEvent* event)
{
    if (IsFileDrop(event))
        event->acceptProposedAction();
    else if (event->source() == this)
        QTreeWidget::dragEnterEvent(event);
    else
        event->ignore();
}

void claPagesList::dragMoveEvent(QDragMoveEvent* event)
{
    if (IsFileDrop(event))
        event->acceptProposedAction();
    else if (event->source() == this)
        QTreeWidget::dragMoveEvent(event);
    else
        event->ignore();
}

void claPagesList::dropEvent(QDropEvent* event)
{
    Guarded([&] {
        if (IsFileDrop(event)) {
            event->acceptProposedAction();
            DropFile(event->mimeData()->urls().first().toLocalFile());
            return;
        }
        if (event->source() != this) {
            event->ignore();
            return;
        }
        // The list moves no rows itself: an accepted move shows in the rebuilt rows.
        const QTreeWidgetItem* target = itemAt(event->position().toPoint());
        // The dragged row is taken to be the selected one, as the list allows a single selection.
        const std::optional<PageListRow> moved = SelectedRow();
        std::optional<std::pair<PageListRow, int32_t>> place;
        // Resolved to kinds and ids before MoveRow, since the rebuild deletes the item behind
        // target.
        if (target && moved && dropIndicatorPosition() != QAbstractItemView::OnViewport)
            place = DropPlace(RowOf(target), CurrentDropSpot(), *moved);
        // Were the drag to end as a move, Qt's item view would delete the dragged row from the
        // tree afterwards. Reporting no action prevents that.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        // The base dropEvent is not called, so the dragging state and the drop indicator have to
        // be reset here.
        setState(QAbstractItemView::NoState);
        viewport()->update();
        if (!place)
            QApplication::beep();
        else
            MoveRow(*moved, place->first, place->second);
    });
}

// Turns a drop position into the new parent and the id to stand behind. If page 2 has children 4,
// 5 and 6, dropping 6 above 5 gives parent 2 after 4, and dropping it above 4 gives parent 2 after
// 2, the first place.
std::optional<std::pair<PageListRow, int32_t>> claPagesList::DropPlace(const PageListRow& target, DropSpot spot,
                                                                        const PageListRow& moved) const
{
    QTreeWidgetItem* item = FindRow(target);
    if (!item)
        return std::nullopt;
    const auto firstPlace = [](const PageListRow& parent) { return parent.Kind == PageListRow::Page ? parent.Id : 0; };
    if (spot == DropSpot::On)
        return std::pair{target, LastChild(target, moved)};
    // Below an open folder row with children is its first place.
    if (spot == DropSpot::Below && item->isExpanded() && item->childCount() > 0)
        return std::pair{target, firstPlace(target)};
    // Top rows have no parent row, so nothing can be placed above them, nor below one that is
    // closed or empty.
    QTreeWidgetItem* parentItem = item->parent();
    if (!parentItem)
        return std::nullopt;
    const PageListRow parent = RowOf(parentItem);
    int index = parentItem->indexOfChild(item) - (spot == DropSpot::Above ? 1 : 0);
    // The moved row cannot stand behind itself. Dropping 5 above 6 in 4, 5, 6 first hits 5, steps
    // back and ends after 4.
    while (index >= 0 && RowOf(parentItem->child(index)) == moved)
        --index;
    return std::pair{parent, index >= 0 ? RowOf(parentItem->child(index)).Id : firstPlace(parent)};
}

claPagesList::DropSpot claPagesList::CurrentDropSpot() const
{
    if (dropIndicatorPosition() == QAbstractItemView::AboveItem)
        return DropSpot::Above;
    if (dropIndicatorPosition() == QAbstractItemView::BelowItem)
        return DropSpot::Below;
    // This also covers a drop on the empty viewport, which dropEvent rules out before calling.
    return DropSpot::On;
}

int32_t claPagesList::LastChild(const PageListRow& parent, const PageListRow& moved) const
{
    const claProject& project = Checked(mProject);
    // The starting value is the first place, and it stays when the parent has no child besides the
    // moved row. Otherwise the last match in list order wins: with children 4 and 5 and 5 being
    // moved, the answer is 4.
    int32_t last = parent.Kind == PageListRow::Page ? parent.Id : 0;
    const auto consider = [&](int32_t id, bool child) {
        if (child && id != moved.Id)
            last = id;
    };
    if (parent.Kind == PageListRow::Page)
        for (const auto& page : project.Page)
            consider(page->Id(), page->Bag().IntegerValue(claPage::ParentKey) == parent.Id);
    else if (parent.Kind == PageListRow::TemplatePage)
        for (const auto& page : project.TemplatePage)
            consider(page->Id(), true);
    else
        for (const auto& area : project.TemplateArea)
            consider(area->Id(), true);
    return last;
}

void claPagesList::paintEvent(QPaintEvent* event)
{
    QTreeWidget::paintEvent(event);
    // Opened on the viewport after the base has painted, so the frame lies over the rows.
    QPainter painter(viewport());
    DrawFocusFrame(painter, *this, viewport()->rect());
}

void claPagesList::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    // The viewport is repainted whole on gaining and on losing focus, so the frame paintEvent
    // draws does not stay out of date.
    viewport()->update();
}

void claPagesList::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    viewport()->update();
}

void claPagesList::contextMenuEvent(QContextMenuEvent* event)
{
    Guarded([&] {
        QMenu menu(this);
        // The receiver must fill the menu during the emit, as the menu is a local object and is
        // tested for entries right after. If it is left empty, no menu opens.
        emit ConstructContextualMenu(&menu, event->pos().x(), event->pos().y());
        if (!menu.isEmpty())
            menu.exec(event->globalPos());
    });
}
