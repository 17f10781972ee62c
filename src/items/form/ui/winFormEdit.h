#pragma once

#include "items/form/claFormEditFields.h"
#include "platform/ui/WindowLayout.h"
#include "services/ui/claDialogWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class claMiniButton;

// The dialog that edits one form element: name, label and required flag, and on the page of
// the element's kind its own fields. It checks nothing: OK stores what the fields hold.
class winFormEdit : public claDialogWindow
{
    Q_OBJECT
public:
    explicit winFormEdit(QWidget* parent = nullptr);

    // Runs a fresh dialog on fields; on OK fields take the dialog's values and the answer is true.
    static bool Run(claFormEditFields& fields);
    // The open dialog, or a new one.
    static winFormEdit& Shared();

    void Fill(const claFormEditFields& fields);
    void Read(claFormEditFields& fields) const;

    void popSelectKind_Change();
    void lstSelect_Change();
    void canSelectRemove_Action();
    void canSelectAdd_Action();

    QLineEdit* txtName() const;
    QLineEdit* txtDisplayName() const;
    QCheckBox* cheRequired() const;
    QTabWidget* pagKind() const;
    QComboBox* popSelectKind() const;
    QTreeWidget* lstSelect() const;
    claMiniButton* canSelectAdd() const;
    claMiniButton* canSelectRemove() const;
    QLabel* staSelectHeight() const;
    QLineEdit* txtSelectHeight() const;
    QCheckBox* cheSelectMultiple() const;
    QLineEdit* txtTextValue() const;
    QCheckBox* cheTextPassword() const;
    QCheckBox* cheTextEmail() const;
    QPlainTextEdit* txtTextareaText() const;
    QLineEdit* txtTextAreaHeight() const;
    QCheckBox* cheCheckboxChecked() const;

protected:
    void Event_Open() override;

private:
    void SetUpOptionList();
    void AppendOption(const claFormEditFields::Option& option);
    // The first n whose default option value no row holds (letter case ignored).
    int FreeOptionNumber() const;

    WindowLayout mLayout;
};
