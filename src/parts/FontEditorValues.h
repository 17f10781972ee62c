#pragma once

#include "parts/FontTemplateChoice.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class claFont;

// What the font dialog shows of one font and what it gives back: the dialog's shape for the
// kind of font, and the value of every control. Fill reads the font's own stored values (never
// inherited ones); WriteBack stores the controls' values into the font's bag, every group whether
// touched or not. The dialog window only copies these values into its controls and back.
struct FontEditorValues
{
    static constexpr int BaseHeight = 237;
    static constexpr int TemplateRowHeight = 32;
    static constexpr int ParagraphHeight = 120;

    // Shape.
    bool checkboxesEnabled = true; // false for the master template: every group stays its own
    bool templateRowShown = false; // not for the master, nor for a font with a parent font
    bool paragraphShown = false;
    std::vector<FontTemplateChoice::Row> templateRows;
    int chosenTemplateRow = 0;

    // The characters group.
    bool fontEnabled = false;
    QString family;
    // The family list after the first name: alternatives, then the generic family last.
    QStringList alternativeFonts;
    bool sizeEnabled = false;
    QString sizeText; // "" leaves the size box as the dialog set it up
    bool colorEnabled = false;
    QColor color = QColor(0, 0, 0);
    bool styleEnabled = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // The paragraph group.
    bool lineSpaceEnabled = false;
    QString lineSpaceText;
    bool alignmentEnabled = false;
    int alignment = -1; // 0 left, 1 centre, 2 right; -1 no button on

    int Height() const;

    // The dialog's values for font; editedTemplate is the id of the template being edited, 0 for
    // any other font (it only serves the template pop-up).
    static FontEditorValues Fill(const claFont& font, int32_t editedTemplate);
    // Writes the values into font's bag. Non-numeric size or line space text, an empty family and
    // no alignment button on keep the stored value; Enabled keys are always written.
    void WriteBack(claFont& font) const;

    // A family list split into its first name and the rest, and joined again.
    static void SplitFamilyList(const QString& list, QString& family, QStringList& alternatives);
    static QString JoinFamilyList(const QString& family, const QStringList& alternatives);
    // Whole number of typed text when it is numeric (surrounding blanks allowed, fraction cut).
    static bool NumberOfText(const QString& text, int32_t& number);
};
