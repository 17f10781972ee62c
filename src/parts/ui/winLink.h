#pragma once

#include "platform/ui/WindowLayout.h"
#include "services/ui/claDialogButton.h"
#include "services/ui/claDialogWindow.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class claButtonFile;
class claLink;

// The dialog that edits one link record: a page of the project (the page itself or its news
// feed), an e-mail address, a file of the media library or a typed address, each optionally
// opened in a new window. claLink::Edit fills it, runs it and reads the record back.
class winLink : public claDialogWindow
{
    Q_OBJECT
public:
    // The shared dialog; a fresh one after the last was closed.
    static winLink* Instance();
    // Runs the dialog on the link's record: the new record, or "" when the user cancelled. The
    // links' editor.
    static QString Edit(claLink& link);

    claDialogButton* pusOK() const { return mPusOK; }
    claDialogButton* pusCancel() const { return mPusCancel; }
    QRadioButton* RadInternal() const { return mRadInternal; }
    QComboBox* popPage() const { return mPopPage; }
    QComboBox* popPageElement() const { return mPopPageElement; }
    QRadioButton* radEmail() const { return mRadEmail; }
    QLineEdit* txtEmail() const { return mTxtEmail; }
    QRadioButton* radFile() const { return mRadFile; }
    QRadioButton* radCustom() const { return mRadCustom; }
    QLineEdit* txtCustom() const { return mTxtCustom; }
    QCheckBox* cheNewWindow() const { return mCheNewWindow; }
    claButtonFile* bevFile() const { return mBevFile; }

    // Sets the controls from link's record, with its project's pages and media library.
    void Fill(claLink& link);
    // The record the controls describe; "" while no kind is selected.
    QString Record() const;

    // The link being edited; its project supplies the pages.
    claLink* Link = nullptr;

protected:
    void Event_Open() override;

private:
    winLink();
    void FillPages(int32_t selectedId);
    void SelectElement(int32_t element);
    void SelectKind(int32_t kind, const QString& target);
    // The enabling rule: the controls of the selected kind enabled, those of the other kinds disabled.
    void EnableKind(int32_t kind);
    void popPage_Change();
    static int32_t SelectedTag(const QComboBox* popup);

    WindowLayout mLayout;
    // The controls, found once the layout is built.
    claDialogButton* mPusOK = nullptr;
    claDialogButton* mPusCancel = nullptr;
    QRadioButton* mRadInternal = nullptr;
    QComboBox* mPopPage = nullptr;
    QComboBox* mPopPageElement = nullptr;
    QRadioButton* mRadEmail = nullptr;
    QLineEdit* mTxtEmail = nullptr;
    QRadioButton* mRadFile = nullptr;
    QRadioButton* mRadCustom = nullptr;
    QLineEdit* mTxtCustom = nullptr;
    QCheckBox* mCheNewWindow = nullptr;
    claButtonFile* mBevFile = nullptr;
};
