#pragma once

#include "media/MediaEditorRow.h"
#include "platform/ui/WindowLayout.h"
#include "services/ui/claDialogWindow.h"

#include <QStringList>
#include <cstdint>

class QTreeWidget;
class QTreeWidgetItem;
class claDialogButton;
class claMedia;

// The media library dialog: one row per embedded file with its name, size and description.
// Names and descriptions are edited in place; a name must keep its extension and stay a short
// plain file name unique in the list, else the edit is refused with a beep and the name the
// cell had is put back. The dialog changes nothing in the library itself:
// claMedia::ShowMediaEditor writes the rows back when the user confirms.
class winEditMedia : public claDialogWindow
{
    Q_OBJECT
public:
    // The one dialog, made on first use; closing it ends it, so the next use starts empty.
    static winEditMedia* Instance();
    // Shows the library's rows; when the user confirms, rows holds every row's name and
    // description as edited. The media library's editor.
    static bool Edit(claMedia& media, QList<MediaEditorRow>& rows);

    // The library whose stored names the rename check reads.
    void SetMedia(claMedia* media) { Media = media; }

    // Adds a row as the library lists the entry.
    void AddRow(int32_t id, const QString& name, const QString& size, const QString& description);
    int RowCount() const;
    int32_t RowId(int row) const;
    QString RowName(int row) const;
    QString RowDescription(int row) const;

    // Whether the file with id may be renamed to name: one ".", the stored extension (letter
    // case ignored), a non-empty base of ASCII letters, digits and "_", 4 to 20 characters in
    // all, and no other row of that name (letter case ignored).
    bool IsNameValid(const QString& name, int32_t id) const;
    // The rule itself, given the file's stored name and the names of the other rows.
    static bool IsNameValid(const QString& name, const QString& storedName, const QStringList& otherNames);

    QTreeWidget* lstMedia() const { return mLstMedia; }
    claDialogButton* pusOK() const { return mPusOK; }
    claDialogButton* pusCancel() const { return mPusCancel; }

    // The text the name cell had when the user last clicked it or began to edit it.
    QString StoredName;

    enum Column { ColumnName = 0, ColumnSize = 1, ColumnDescription = 2 };

protected:
    void Event_Open() override;
    void Event_Close() override;
    void resizeEvent(QResizeEvent* event) override;
    // F2, which the list leaves alone, renames the current file.
    void keyPressEvent(QKeyEvent* event) override;

private:
    winEditMedia();
    void lstMedia_Open();
    bool lstMedia_CellClick(int row, int column);
    void lstMedia_CellAction(int row, int column);
    void EditCell(QTreeWidgetItem* item, int column);

    WindowLayout mLayout;
    // The controls, found once the layout is built.
    QTreeWidget* mLstMedia = nullptr;
    claDialogButton* mPusOK = nullptr;
    claDialogButton* mPusCancel = nullptr;
    claMedia* Media = nullptr;  // not owned: the library runs the dialog
    bool mRestoring = false;
};
