#pragma once

#include "editor/PageListRow.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"

#include <QTreeWidget>
#include <optional>

class QMenu;

// The project pane's tree: the start page with the page tree below it, the template pages and
// the template areas. Selecting a row asks for its object to be shown (ShowItem); the user
// renames rows in place, drags them to another place and drops files that become alias pages.
// Each such change rebuilds the list, records a whole-project undo step and raises EditItem.
// Folder rows get their children when opened and lose them when closed.
class claPagesList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit claPagesList(QWidget* parent = nullptr);

    const ProjectPtr& Project() const { return mProject; }
    // Shows project from now on (nothing until the next Update) and lets its undo manager read
    // and rebuild this list.
    void SetProject(const ProjectPtr& project);

    // Rebuilds every row from the project, opens the rows that were open and selects (kind, id);
    // id -1 keeps the selected row. Raises CallChange when the selection ends up different.
    void Update(int32_t kind, int32_t id);
    // Opens the rows on the way to (kind, id), selects it and raises CallChange.
    void Show(int32_t kind, int32_t id);
    // Asks for the selected row's object to be shown (nothing for a group row or no row) and
    // raises Change; nothing while the list rebuilds itself.
    void CallChange();

    std::optional<PageListRow> SelectedRow() const;
    // The row standing directly above row, if row is shown and is not the first.
    std::optional<PageListRow> RowAbove(const PageListRow& row) const;
    // Selects the first row shown as (kind, id); false when none is.
    bool Select(const PageListRow& row);
    // Opens the folder row shown as (kind, id), adding its children; false when no such folder row is shown.
    bool Open(const PageListRow& row);

    // Starts editing the selected row's text, unless it is the start page or a group row.
    void StartRename();
    // Takes text as the new name of row's object when the naming rules accept it, else beeps;
    // the list is rebuilt either way.
    void FinishRename(const PageListRow& row, const QString& text);
    // Moves moved under the row parent, right after the object with Id after (the parent's own
    // Id, or 0 in a group, for the first place). A move that would leave the object's own list,
    // put a page under itself or its branch, or reach the top level is refused with a beep.
    bool MoveRow(const PageListRow& moved, const PageListRow& parent, int32_t after);
    // Makes the file an alias page: inside the selected folder page (or the start page), else
    // beside the selected page; selects it.
    void DropFile(const QString& path);

    // Where a dragged row lands: on a row, or in the gap above or below it.
    enum class DropSpot { On, Above, Below };
    // The row a drop of moved at spot of the shown row target lands under, with the Id of the
    // object it is to follow: the nearest sibling above it, else the parent's own Id for a page
    // (0 in a group). None when target is not shown or the drop would reach the top level.
    std::optional<std::pair<PageListRow, int32_t>> DropPlace(const PageListRow& target, DropSpot spot,
                                                             const PageListRow& moved) const;

    // Row data roles of column 0.
    static constexpr int KindRole = Qt::UserRole;
    static constexpr int IdRole = Qt::UserRole + 1;

signals:
    // The row's object is to be shown: a page or template page, a template area, or neither.
    void ShowItem(const PagePtr& page, const PageAreaPtr& area);
    void Change();
    // The list changed the project itself (a rename, a move or a dropped file).
    void EditItem();
    // Raised before the contextual menu opens at (x, y); whoever answers adds its entries.
    void ConstructContextualMenu(QMenu* menu, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void commitData(QWidget* editor) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QTreeWidgetItem* AddRow(QTreeWidgetItem* parent, const QString& text, const QImage& picture,
                            const PageListRow& row, bool folder);
    void AddTopRows();
    void AddChildren(QTreeWidgetItem* item);
    void AddPageRow(QTreeWidgetItem* parent, const claPage& page);
    QTreeWidgetItem* FindRow(const PageListRow& row) const;
    static PageListRow RowOf(const QTreeWidgetItem* item);
    QList<PageListRow> OpenRows() const;
    int32_t LastChild(const PageListRow& parent, const PageListRow& moved) const;
    // The spot of the drag now under way, told by the list's drop indicator.
    DropSpot CurrentDropSpot() const;
    // Opens the page rows of chain (a page's Id first, the start page's last) from the start page down.
    void OpenPages(const QList<int32_t>& chain);
    // Rebuilds selecting row, records the step and tells the window.
    void Changed(const PageListRow& row);
    bool Rename(const PageListRow& row, const QString& text);
    static bool IsFileDrop(const QDropEvent* event);

    ProjectPtr mProject;
    bool mLocked = false;
    std::optional<PageListRow> mRenamed;
};
