#pragma once

#include "parts/FontEditorValues.h"
#include "platform/ui/WindowLayout.h"
#include "services/ui/claDialogWindow.h"

#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class Dictionary;
class claColorEditField;
class claColorField;
class claFont;
class claFontCombobox;
class claMiniButton;
class claProject;

// The font dialog: one text style in attribute groups (family with its alternatives, style,
// size and colour; line space and alignment for paragraphs; the template it follows). Each group's
// check box enables its controls; every control reports its group to Changed, which marks it in
// FontChanged once the caller has handed that over. One shared instance; closing it ends it.
class winFont : public claDialogWindow
{
    Q_OBJECT
public:
    static constexpr int Width = 604;

    // The shared dialog, made on first use and after the last one was closed.
    static winFont* Instance();

    // Edits font in a fresh dialog and writes every group back on OK (answering true); Cancel or
    // the close box leave the font as it was. changed, when given, receives the name of every
    // group the user touched. editedTemplate: the id of the template being edited, 0 otherwise.
    static bool ShowFontEditor(claFont& font, Dictionary* changed, int32_t editedTemplate);

    // The family list after comFont's family: the alternatives, then the generic family.
    QStringList AlternativeFont;
    // The record of changed groups; none until the caller hands it over.
    Dictionary* FontChanged = nullptr;

    // Shapes the dialog and fills its controls from values, in the order that sets off the
    // controls' own handlers as the user's changes would, recording nothing.
    void Fill(const FontEditorValues& values);
    // The controls' current values, in the shape that Fill gave.
    FontEditorValues Read() const;

    void Changed(const QString& group);
    void FillTemplatePopup(const std::vector<FontTemplateChoice::Row>& rows);
    void ShowTemplateRow();
    void ShowParagraph();

    QGroupBox* groStyle() const { return mGroStyle; }
    QGroupBox* groParagraph() const { return mGroParagraph; }
    QCheckBox* cheFont() const { return mCheFont; }
    QCheckBox* cheStyle() const { return mCheStyle; }
    QCheckBox* cheSize() const { return mCheSize; }
    QCheckBox* cheColor() const { return mCheColor; }
    QCheckBox* cheLineSpace() const { return mCheLineSpace; }
    QCheckBox* cheAlignment() const { return mCheAlignment; }
    claMiniButton* canAlternative() const { return mCanAlternative; }
    claFontCombobox* comFont() const { return mComFont; }
    claMiniButton* canBold() const { return mCanBold; }
    claMiniButton* canItalic() const { return mCanItalic; }
    claMiniButton* canUnderline() const { return mCanUnderline; }
    QComboBox* comSize() const { return mComSize; }
    QLabel* staSize() const { return mStaSize; }
    claColorField* canColor() const { return mCanColor; }
    claColorEditField* txtColor() const { return mTxtColor; }
    QComboBox* comLineSpace() const { return mComLineSpace; }
    QLabel* staLineSpace() const { return mStaLineSpace; }
    claMiniButton* canAlignment(int index) const;
    QLabel* staFontTemplate() const { return mStaFontTemplate; }
    QComboBox* popFontTemplate() const { return mPopFontTemplate; }

    // The alternative-families button: edits the tail of the family list in winAlternativeFont.
    void canAlternative_Action();

protected:
    void Event_Open() override;

private:
    winFont();
    void SetHeight(int height);
    void ConnectGroup(QCheckBox* box, const QString& group, const QList<QWidget*>& controls);
    void comFont_TextChanged();
    void canAlignment_Action(int index);
    void SetUpToggle(claMiniButton* button, const QString& caption, const QString& helpKey);

    WindowLayout mLayout;
    // The controls, found once the layout is built.
    QGroupBox* mGroStyle = nullptr;
    QGroupBox* mGroParagraph = nullptr;
    QCheckBox* mCheFont = nullptr;
    QCheckBox* mCheStyle = nullptr;
    QCheckBox* mCheSize = nullptr;
    QCheckBox* mCheColor = nullptr;
    QCheckBox* mCheLineSpace = nullptr;
    QCheckBox* mCheAlignment = nullptr;
    claMiniButton* mCanAlternative = nullptr;
    claFontCombobox* mComFont = nullptr;
    claMiniButton* mCanBold = nullptr;
    claMiniButton* mCanItalic = nullptr;
    claMiniButton* mCanUnderline = nullptr;
    QComboBox* mComSize = nullptr;
    QLabel* mStaSize = nullptr;
    claColorField* mCanColor = nullptr;
    claColorEditField* mTxtColor = nullptr;
    QComboBox* mComLineSpace = nullptr;
    QLabel* mStaLineSpace = nullptr;
    QLabel* mStaFontTemplate = nullptr;
    QComboBox* mPopFontTemplate = nullptr;
};
