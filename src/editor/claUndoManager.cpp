/*
 * Keeps the undo history as a 1-based list of snapshots, with Position naming the one that matches
 * the project now. Recording drops the steps after Position and appends. Undo looks for an earlier
 * snapshot that holds the changed object and restores from it, while Redo restores the snapshot
 * after Position. Whole-project restores come back through ReplaceProject, which moves the manager
 * and its snapshots to the new copy. While a restore runs, mRestoring keeps the changes it causes
 * from being recorded as steps.
 */
#include "editor/claUndoManager.h"

#include "editor/claPagesList.h"
#include "editor/claUndoItemPage.h"
#include "editor/claUndoItemProject.h"
#include "media/claMedia.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "platform/NilObjectException.h"
#include "services/App.h"
#include "services/Multilingual.h"

#include <QScopedValueRollback>

namespace {

bool UndoIsOn()
{
    return App::Preferences().UndoCount > 0;
}

// Releases the projects a restore replaced once the restore is over, also when it throws.
class ReleaseReplaced
{
public:
    explicit ReleaseReplaced(QList<ProjectPtr>& replaced) : mReplaced(replaced) {}
    ~ReleaseReplaced() { mReplaced.clear(); }

private:
    QList<ProjectPtr>& mReplaced;
};

}

claUndoManager::claUndoManager(claProject* project)
    // The snapshots' library is never saved, so it needs no owner to tell which entries are in use.
    : Base(project), Media(std::make_shared<claMedia>())
{
}

claUndoManager::~claUndoManager() = default;

claUndoManager& claUndoManager::Of(claProject& project)
{
    // The project owns its manager through a shared pointer, while the manager refers back with
    // the plain pointer Base, so SetBase has to be called when another project takes the manager
    // over.
    if (!project.UndoManager)
        project.UndoManager = std::make_shared<claUndoManager>(&project);
    return *project.UndoManager;
}

void claUndoManager::SavePageForUndo(const claPage* shownPage, const claPageArea* shownArea, quint64 run,
                                     claPageItem* changed, const std::optional<ItemEditStep>& edit)
{
    if (!UndoIsOn() || mRestoring)
        return;
    PageListRow row;
    if (shownPage) {
        // A page counts as part of the page tree when it has a parent or is page 1, which has
        // none; any other page is recorded as a template page.
        const bool inTree = shownPage->Bag().IntegerValue(claPage::ParentKey) > 0 || shownPage->Id() == 1;
        row = {inTree ? PageListRow::Page : PageListRow::TemplatePage, shownPage->Id()};
    } else if (shownArea) {
        row = {PageListRow::TemplateArea, shownArea->Id()};
    } else {
        return;
    }
    const bool continuesRun = run != 0 && run == mOpenRun && Position == Item.Count() && Position >= 1
        && Item(Position)->Selected == row;
    auto* current = continuesRun ? dynamic_cast<claUndoItemPage*>(Item(Position).get()) : nullptr;
    if (current && changed && current->TakeUpChangeOf(*changed, *Media)) {
        current->Edit = edit;
        return;
    }
    auto item = claUndoItemPage::Make(Checked(Base), *Media, row,
                                      Multilingual::GetString(QStringLiteral("DocumentUndoChangeItem")));
    if (!item)
        return;
    item->Edit = edit;
    // Taking the replaced step out first lets AddItem fill its place: with Position 5 of 5 the
    // list drops to 4 and the new step becomes 5 again.
    if (continuesRun) {
        Item.RemoveAt(Position);
        --Position;
    }
    AddItem(std::move(item));
    // Set after AddItem, which clears mOpenRun for steps that belong to no run.
    mOpenRun = run;
}

void claUndoManager::SaveProjectForUndo(const QString& title)
{
    if (!UndoIsOn() || mRestoring)
        return;
    AddItem(claUndoItemProject::Make(Checked(Base), Media, SelectedRow(), title));
}

void claUndoManager::SaveOpenedForUndo(std::shared_ptr<const claOpenedProject> opened)
{
    if (!UndoIsOn() || mRestoring)
        return;
    AddItem(claUndoItemProject::MakeOpened(Checked(Base), std::move(opened), SelectedRow()));
}

PageListRow claUndoManager::SelectedRow() const
{
    return PagesList ? PagesList->SelectedRow().value_or(PageListRow{}) : PageListRow{};
}

void claUndoManager::AddItem(std::shared_ptr<claUndoItem> item)
{
    mOpenRun = 0;
    for (int i = Item.Count(); i > Position; --i)
        Item.RemoveAt(i);
    ++Position;
    item->Base = Base;
    item->Media = Media.get();
    Item.Append(std::move(item));
    // Drops the oldest snapshots, counting down so that the remaining indexes stay right. With
    // UndoCount 3 and 6 items, n runs from 2 to 1, which leaves 4 items and lowers Position by 2.
    for (int n = Item.Count() - (App::Preferences().UndoCount + 1); n >= 1; --n) {
        Item.RemoveAt(n);
        --Position;
    }
}

int claUndoManager::UndoSource() const
{
    // Snapshots show the state after a change, so the state to go back to lies in an earlier one.
    // If step 4 changed page 7 and step 3 page 2, step 2 is the source when it holds page 7.
    if (Position <= 1)
        return 0;
    const claUndoItem& top = *Item(Position);
    for (int j = Position - 1; j >= 1; --j) {
        const claUndoItem& item = *Item(j);
        // A whole project rebuilds everything after it; below it nothing is needed.
        if (item.IsWholeProject())
            return top.IsWholeProject() || item.Holds(top.Selected) ? j : 0;
        if (!top.IsWholeProject() && item.Holds(top.Selected))
            return j;
    }
    return 0;
}

bool claUndoManager::CanUndo() const
{
    return UndoSource() > 0;
}

bool claUndoManager::CanRedo() const
{
    return Position < Item.Count();
}

std::optional<ItemEditStep> claUndoManager::Undo()
{
    mOpenRun = 0;
    const int source = UndoSource();
    if (source == 0)
        return std::nullopt;
    const QScopedValueRollback restoring(mRestoring, true);
    ReleaseReplaced release(mReplaced);
    const std::shared_ptr<claUndoItem> top = Item(Position);
    // The step whose snapshot cannot be read back (an opened file written since) stays current.
    QScopedValueRollback position(Position, Position - 1);
    // Position already names the step before the undone one here, so the loop ends with the state
    // that is to be current; top still holds the undone step.
    if (top->IsWholeProject()) {
        // The earlier project first, then every page step recorded after it, in order.
        for (int j = source; j <= Position; ++j)
            Item(j)->CallRestore(*this);
        Item(Position)->CallRestoreUpdate(PagesList);
    } else {
        // Only the undone object goes back; the list then shows it.
        Item(source)->RestoreObject(top->Selected);
        top->CallRestoreUpdate(PagesList);
    }
    position.commit();
    return top->Edit;
}

std::optional<ItemEditStep> claUndoManager::Redo()
{
    mOpenRun = 0;
    if (!CanRedo())
        return std::nullopt;
    const QScopedValueRollback restoring(mRestoring, true);
    ReleaseReplaced release(mReplaced);
    ++Position;
    Item(Position)->CallRestore(*this);
    Item(Position)->CallRestoreUpdate(PagesList);
    return Item(Position)->Edit;
}

QString claUndoManager::UndoCaption() const
{
    if (!CanUndo())
        return Multilingual::GetString(QStringLiteral("MenuEditUndo"));
    return Multilingual::GetString(QStringLiteral("MenuEditUndoEnabled"), Item(Position)->Title);
}

QString claUndoManager::RedoCaption() const
{
    if (!CanRedo())
        return Multilingual::GetString(QStringLiteral("MenuEditRedo"));
    return Multilingual::GetString(QStringLiteral("MenuEditRedoEnabled"), Item(Position + 1)->Title);
}

void claUndoManager::SetBase(claProject* project)
{
    Base = project;
    for (const auto& item : Item)
        item->Base = project;
}

void claUndoManager::ReplaceProject(const ProjectPtr& copy)
{
    if (!ProjectReplaced)
        throw NilObjectException("no window takes the restored project");
    // The copy takes its share of the manager before the old project can be released, otherwise
    // the manager could be destroyed in the middle of its own restore. The old project then waits
    // in mReplaced until the restore ends.
    copy->UndoManager = Checked(Base).UndoManager;
    SetBase(copy.get());
    mReplaced.append(ProjectReplaced(copy));
    if (PagesList)
        PagesList->SetProject(copy);
}
