#pragma once

#include "platform/ui/WindowLayout.h"
#include "services/ui/claDialogWindow.h"

#include <functional>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
class claFontTemplates;
class claMiniButton;

// Manages a project's font templates in place: lists them (the master first, in italics, not
// renamable), renames them in the list, and adds, duplicates, edits and removes them. Every
// action changes the templates at once; there is nothing to cancel. One shared instance.
class winEditFontTemplates : public claDialogWindow
{
    Q_OBJECT
public:
    // The shared dialog, made on first use and after the last one was closed.
    static winEditFontTemplates* Instance();

    // Runs the dialog on templates and returns once it has closed, names written back.
    static void ShowFontTemplatesEditor(const std::shared_ptr<claFontTemplates>& templates);

    std::shared_ptr<claFontTemplates> FontTemplates;

    // One row per template, in id order; row 0 is the master.
    void FillList();
    // Stores every row's name but the master's under the row's id.
    void WriteNamesBack();

    QTreeWidget* lstFont() const { return mLstFont; }
    claMiniButton* canAdd() const { return mCanAdd; }
    claMiniButton* canDuplicate() const { return mCanDuplicate; }
    claMiniButton* canEdit() const { return mCanEdit; }
    claMiniButton* canRemove() const { return mCanRemove; }

    // The list's own events, public so that the rename road can be driven as the user would.
    void lstFont_CellClick(int row);
    void lstFont_CellAction(int row);
    // The contextual menu's entries: Add, Duplicate, Edit, Remove.
    QList<QAction*> ContextualMenuEntries();

protected:
    void Event_Open() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    winEditFontTemplates();
    void SetUpButton(claMiniButton* button, const QImage& icon, const QString& helpKey);
    void lstFont_Change();
    void canAdd_Action();
    void canDuplicate_Action();
    void canEdit_Action();
    void canRemove_Action();
    // Makes a template with the next default name and lists it, selected; answers its id.
    int32_t AddNewTemplate(const std::function<void(claFontTemplates&, int32_t)>& prepare);
    QTreeWidgetItem* AddRow(const QString& name, int32_t id);
    int SelectedIndex() const;
    int32_t TagOf(int row) const;

    WindowLayout mLayout;
    // The controls, found once the layout is built.
    QTreeWidget* mLstFont = nullptr;
    claMiniButton* mCanAdd = nullptr;
    claMiniButton* mCanDuplicate = nullptr;
    claMiniButton* mCanEdit = nullptr;
    claMiniButton* mCanRemove = nullptr;
    QString StoredName;
    // Set while the program itself changes cells, so only the user's edits count as renames.
    bool mChangingCells = false;
};
