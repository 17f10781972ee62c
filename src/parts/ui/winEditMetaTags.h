#pragma once

#include "platform/ui/WindowLayout.h"
#include "services/ui/claDialogButton.h"
#include "services/ui/claDialogWindow.h"

class QTreeWidget;
class claMiniButton;

// The dialog that edits a meta-tag list: one row a tag (name, content, http-equiv box), an add
// button with a menu of preset tags and a remove button. The inspector's meta-tag row fills it
// and reads it back.
class winEditMetaTags : public claDialogWindow
{
    Q_OBJECT
public:
    // The shared dialog; a fresh one after the last was closed.
    static winEditMetaTags* Instance();
    // Runs the dialog on a meta-tag list; true when the user confirmed, and list then holds the
    // new one.
    static bool Edit(QString& list);

    claDialogButton* pusOK() const { return mPusOK; }
    claDialogButton* pusCancel() const { return mPusCancel; }
    QTreeWidget* lstMetaTags() const { return mLstMetaTags; }
    claMiniButton* canRemove() const { return mCanRemove; }
    claMiniButton* canAdd() const { return mCanAdd; }

    // Appends a row and opens its name cell for editing.
    void AddMetaTag(const QString& name, const QString& content, bool httpEquiv);
    // The rows as a stored meta-tag list, in list order; a cell being edited is committed first.
    QString MetaTagList();
    // Adds the preset of a menu number of the add button (1 to 5).
    void canAdd_MenuAction(int number);
    void canRemove_Action();
    // The list's context menu: the add button's presets, then the remove command.
    QMenu* lstMetaTags_ConstructContextualMenu();

protected:
    void Event_Open() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    winEditMetaTags();
    void lstMetaTags_Open();
    void lstMetaTags_Change();
    void canRemove_Open();
    void canAdd_Open();
    void canAdd_Action();
    void KeepEdges();

    WindowLayout mLayout;
    // The controls, found once the layout is built.
    claDialogButton* mPusOK = nullptr;
    claDialogButton* mPusCancel = nullptr;
    QTreeWidget* mLstMetaTags = nullptr;
    claMiniButton* mCanRemove = nullptr;
    claMiniButton* mCanAdd = nullptr;
};
