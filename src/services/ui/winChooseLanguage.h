#pragma once

#include "platform/ui/WindowLayout.h"
#include "services/ui/claDialogWindow.h"

class QLabel;
class QTreeWidget;

// The language chooser of the first start: lists the language folders, each under its own name
// in its own language, and relabels itself in the language of the selected row.
class winChooseLanguage : public claDialogWindow
{
    Q_OBJECT
public:
    // The shared chooser, made on first use.
    static winChooseLanguage* Instance();
    // Shows the chooser over the language folders inside folder and answers the "strings.txt" of
    // the chosen language, or "" when the user cancels or closes it. The translation table then
    // holds the language of the row selected last. Folders without a readable "strings.txt" give
    // no row.
    static QString ChooseLanguage(const QString& folder);

    QLabel* staMessage() const { return mStaMessage; }
    QTreeWidget* lstLanguage() const { return mLstLanguage; }
    // Adds a row: the language's own name, its translation file and the sort key.
    void AddLanguage(const QString& name, const QString& file, const QString& sortKey);
    // Sorts the rows by their sort keys and selects the first.
    void SortAndSelectFirst();
    // The translation file of the selected row; "" when none is selected.
    QString SelectedFile() const;

protected:
    void Event_Open() override;

private:
    winChooseLanguage();
    void lstLanguage_Change();
    void KeepARowSelected();

    WindowLayout mLayout;
    // The controls, found once the layout is built.
    QLabel* mStaMessage = nullptr;
    QTreeWidget* mLstLanguage = nullptr;
};
