#pragma once

#include "platform/ui/WindowLayout.h"
#include "services/ui/claDialogWindow.h"

#include <QStringList>
#include <vector>

class QComboBox;
class QLabel;
class claFontCombobox;
class claMiniButton;

// Edits the tail of a font family list: the alternative families a browser falls back to, one
// row each, and the generic CSS family that ends the list (popBase). The font dialog fills it,
// runs it and reads the rows back on OK. One shared instance; closing it ends the instance.
class winAlternativeFont : public claDialogWindow
{
    Q_OBJECT
public:
    // The shared dialog, made on first use and after the last one was closed.
    static winAlternativeFont* Instance();

    // The five generic families, in the order of popBase's rows.
    static const QStringList& GenericFamilies();
    // The popBase row whose generic family equals name (letter case ignored); 0 (serif) when none does.
    static int GenericFamilyRow(const QString& name);
    // The tail a confirmed dialog gives back: the row texts in order, empty rows dropped, then the
    // generic family.
    static QStringList FamilyTail(const QStringList& rowTexts, const QString& genericFamily);

    int Count = 0;

    QLabel* staFontFamily() const { return mStaFontFamily; }
    QComboBox* popBase() const { return mPopBase; }
    QWidget* canBottom() const;
    claMiniButton* canAdd() const { return mCanAdd; }
    claMiniButton* canRemove() const { return mCanRemove; }
    // Alternative row k, 1 to Count.
    QLabel* staAlternative(int k) const;
    claFontCombobox* comAlternative(int k) const;
    // The texts of the alternative rows, 1 to Count in order.
    QStringList AlternativeTexts() const;

    // Appends an alternative row showing name, below the others; the dialog grows by one row.
    void AddAlternative(const QString& name);
    // Removes the last row; the dialog shrinks by one row.
    void RemoveAlternative();
    void ButtonsEnable();

protected:
    void Event_Open() override;

private:
    winAlternativeFont();
    int RowStep() const;
    void MoveBottom(int by);

    WindowLayout mLayout;
    // The controls, found once the layout is built.
    QLabel* mStaFontFamily = nullptr;
    QComboBox* mPopBase = nullptr;
    claMiniButton* mCanAdd = nullptr;
    claMiniButton* mCanRemove = nullptr;
    // Index 0 holds the hidden templates that new rows copy.
    std::vector<QLabel*> mLabels;
    std::vector<claFontCombobox*> mCombos;
};
