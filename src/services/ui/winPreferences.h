#pragma once

#include "platform/ui/WindowLayout.h"
#include "services/ui/claDialogWindow.h"

#include <functional>

class DocumentWindowBase;
class claPreferences;

// The preferences dialog: the General and Create-website tabs, and the Advanced tab only when
// Shift is held while it opens. It is filled from the settings object, copies back only on OK,
// and the preferences file is written after OK and Cancel alike.
class winPreferences : public claDialogWindow
{
    Q_OBJECT
public:
    // The shared dialog; a fresh one after the last was closed.
    static winPreferences* Instance();
    // Shows the dialog once for the settings object, from opening to closing, then saves it.
    static void ShowPreferences(claPreferences& preferences);
    // Whether Shift is down; the program asks the keyboard.
    static void SetShiftQuery(std::function<bool()> query);

    // The number txtUndoCount holds: its leading whole number, 0 when there is none or it is
    // negative, at most MaxUndoCount.
    static int UndoCountFromText(const QString& text);
    static constexpr int MaxUndoCount = 10000;

    // Clean: removes the pages not connected to the start page from every open document, each
    // window reporting its count in a message.
    void PushButton1_Action();
    // Removes one document's unconnected pages; a window that lost pages is marked changed.
    static int CleanDocument(DocumentWindowBase& window);

    const WindowLayout& Layout() const { return mLayout; }
    bool HasAdvancedTab() const;
    void Fill(const claPreferences& preferences);
    void CopyBack(claPreferences& preferences) const;

protected:
    void Event_Open() override;
    // Ctrl+Tab and Ctrl+PgDown show the next tab, Ctrl+Shift+Tab and Ctrl+PgUp the previous one,
    // wherever the focus is.
    void keyPressEvent(QKeyEvent* event) override;

private:
    winPreferences();
    void AddPopupRows();
    void SetSmallFont(const QString& name);
    bool Checked(const QString& name) const;
    void SetChecked(const QString& name, bool checked);
    void cheAlignmentGuides_Action();
    void cheSaveStyleSheetsExternally_Action();
    void cheSnapAlignmentGuidesIn_Action();

    WindowLayout mLayout;
};
