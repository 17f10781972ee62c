/*
 * Builds a dialog whose list of alternative font rows grows and shrinks above a fixed bottom
 * block. Each row is a label and a combo box copied from a hidden template pair; the two vectors
 * and Count change together, so both vectors hold Count + 1 entries between calls. The bottom
 * controls sit on one panel, and adding or removing a row shifts that panel and resizes the window
 * by the same step.
 */
#include "parts/ui/winAlternativeFont.h"

#include "services/Pictures.h"
#include "parts/ui/LayoutPanel.h"
#include "parts/ui/claFontCombobox.h"
#include "services/Multilingual.h"
#include "services/ui/claDialogButton.h"
#include "services/ui/claMiniButton.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>

namespace {

// Becomes null by itself when the dialog is destroyed.
QPointer<winAlternativeFont> sharedDialog;
constexpr int Width = 523;
constexpr int Height = 126;
constexpr int RowGap = 18;

// Captions of popBase's rows. Their order must match GenericFamilies, because a row number stands
// for the same family in both.
const char* const GenericFamilyKeys[] = {"AlternativeFontSerifs", "AlternativeFontSansSerif",
                                         "AlternativeFontHandWritten", "AlternativeFontFantasy",
                                         "AlternativeFontMonospace"};

}

// The template label and combo box lie at y -51, above the visible area; new rows take their x,
// size and font but compute their own y.
winAlternativeFont::winAlternativeFont()
    : mLayout(this, {
          {"StaticText1", ControlKind::StaticText, 20, 14, 154, 20, "AlternativeFontFontFamily", true, "Schriftart"},
          {"staFontFamily", ControlKind::StaticText, 197, 14, 306, 20},
          {"staAlternative", ControlKind::StaticText, 20, -51, 154, 20, {}, true, "Alternative Schriftart"},
          {"comAlternative", LayoutRow::Of<claFontCombobox>(), 197, -51, 306, 22},
          {"canBottom", ControlKind::Canvas, 20, 46, 483, 60},
          {"StaticText4", ControlKind::StaticText, 20, 47, 154, 20, "AlternativeFontBaseFontFamily", true,
           "Basisschriftart"},
          {"popBase", ControlKind::PopupMenu, 197, 46, 306, 20},
          {"canAdd", LayoutRow::Of<claMiniButton>(), 20, 78, 22, 22},
          {"canRemove", LayoutRow::Of<claMiniButton>(), 50, 78, 22, 22, {}, false},
          {"pusCancel", LayoutRow::Of<claDialogButton>(), 303, 78, 108, 20, {}, true, "Abbrechen"},
          {"pusOK", LayoutRow::Of<claDialogButton>(), 423, 78, 80, 20, {}, true, "OK"},
      })
{
    WindowLayout::SetWindowSize(this, Width, Height, false);
    // The controls exist only after Build, so the lookups below must follow it.
    mLayout.Build();
    mStaFontFamily = mLayout.Control<QLabel>("staFontFamily");
    mPopBase = mLayout.Control<QComboBox>("popBase");
    mCanAdd = mLayout.Control<claMiniButton>("canAdd");
    mCanRemove = mLayout.Control<claMiniButton>("canRemove");
    // With these controls on the panel, MoveBottom has to move only canBottom.
    LayoutPanel::Adopt(mLayout, "canBottom", {"StaticText4", "popBase", "canAdd", "canRemove", "pusCancel", "pusOK"});
    // The templates take index 0, which makes the first visible row index 1, equal to Count.
    mLabels.push_back(mLayout.Control<QLabel>("staAlternative"));
    mCombos.push_back(mLayout.Control<claFontCombobox>("comAlternative"));
    mLabels.front()->hide();
    mCombos.front()->hide();
    // Without a completer the box does not finish typed text into a listed family.
    mCombos.front()->setCompleter(nullptr);

    canAdd()->Icon = picIconAdd() ? *picIconAdd() : QImage();
    canAdd()->setToolTip(Multilingual::GetString(QStringLiteral("AlternativeFontAddAlternativeFont")));
    canRemove()->Icon = picIconDelete() ? *picIconDelete() : QImage();
    canRemove()->setToolTip(Multilingual::GetString(QStringLiteral("AlternativeFontRemoveAlternativeFont")));
    connect(canAdd(), &claMiniButton::Action, this, [this] { AddAlternative(QString()); });
    connect(canRemove(), &claMiniButton::Action, this, &winAlternativeFont::RemoveAlternative);

    for (const char* key : GenericFamilyKeys)
        popBase()->addItem(Multilingual::GetString(QString::fromLatin1(key)));
    popBase()->setCurrentIndex(0);
}

winAlternativeFont* winAlternativeFont::Instance()
{
    // A closed dialog may still exist for a while, so IsClosed is tested besides the null pointer.
    if (!sharedDialog || sharedDialog->IsClosed())
        sharedDialog = new winAlternativeFont;
    return sharedDialog;
}

void winAlternativeFont::Event_Open()
{
    setWindowTitle(Multilingual::GetString(QStringLiteral("AlternativeFontTitle")));
    SetActionButton(mLayout.Control<claDialogButton>("pusOK"));
    SetCancelButton(mLayout.Control<claDialogButton>("pusCancel"));
}

const QStringList& winAlternativeFont::GenericFamilies()
{
    static const QStringList families{QStringLiteral("serif"), QStringLiteral("sans-serif"), QStringLiteral("cursive"),
                                      QStringLiteral("fantasy"), QStringLiteral("monospace")};
    return families;
}

int winAlternativeFont::GenericFamilyRow(const QString& name)
{
    // "Sans-Serif" is lowered and found at 1; "Arial" gives -1 and falls back to row 0.
    const int row = static_cast<int>(GenericFamilies().indexOf(name.toLower()));
    return row < 0 ? 0 : row;
}

QStringList winAlternativeFont::FamilyTail(const QStringList& rowTexts, const QString& genericFamily)
{
    QStringList tail;
    for (const QString& text : rowTexts) {
        // An empty family would reach the style sheet as an empty name.
        if (!text.trimmed().isEmpty())
            tail << text;
    }
    // Rows "Arial", " " and "Verdana" with "serif" give Arial, Verdana, serif. Trimming serves
    // only the test; kept texts stay as typed.
    return tail << genericFamily;
}

QWidget* winAlternativeFont::canBottom() const
{
    return mLayout.Widget("canBottom");
}

QLabel* winAlternativeFont::staAlternative(int k) const
{
    // Index 0 would return the hidden template; an index past the last row makes at throw.
    return mLabels.at(static_cast<size_t>(k));
}

claFontCombobox* winAlternativeFont::comAlternative(int k) const
{
    return mCombos.at(static_cast<size_t>(k));
}

QStringList winAlternativeFont::AlternativeTexts() const
{
    QStringList texts;
    // Starts at 1 to pass over the template.
    for (int k = 1; k <= Count; ++k)
        texts << comAlternative(k)->currentText();
    return texts;
}

int winAlternativeFont::RowStep() const
{
    // With the table's label height this is 20 + 18 = 38. AddAlternative spaces its rows by
    // staFontFamily's height instead, so the two heights must stay equal or the bottom block
    // drifts from the rows.
    return mLabels.front()->height() + RowGap;
}

void winAlternativeFont::MoveBottom(int by)
{
    canBottom()->move(canBottom()->x(), canBottom()->y() + by);
    // The window has a fixed size, so it is set anew: the first added row takes the height from
    // 126 to 164.
    setFixedSize(width(), height() + by);
}

void winAlternativeFont::AddAlternative(const QString& name)
{
    // Raised first, because the new row's position below is counted with it.
    ++Count;
    const QLabel* labelTemplate = mLabels.front();
    const claFontCombobox* comboTemplate = mCombos.front();
    // Row 1 starts at 14 + 38 * 1 = 52 and row 2 at 90, while the bottom block moves from 46 to 84
    // and then 122, staying below the last row.
    const int top = staFontFamily()->y() + (staFontFamily()->height() + RowGap) * Count;

    auto* label = new QLabel(Multilingual::GetString(QStringLiteral("AlternativeFontAlternativeFontFamily")), this);
    label->setGeometry(labelTemplate->x(), top, labelTemplate->width(), labelTemplate->height());
    label->setFont(labelTemplate->font());
    label->show();
    mLabels.push_back(label);

    auto* combo = new claFontCombobox(this);
    combo->setCompleter(nullptr);
    combo->setGeometry(comboTemplate->x(), top, comboTemplate->width(), comboTemplate->height());
    combo->setFont(comboTemplate->font());
    // Set as edit text, so a family that is not installed is shown too.
    combo->setEditText(name);
    combo->show();
    // Tab goes through the rows top to bottom, then on to the base family below them.
    QWidget::setTabOrder(mCombos.back(), combo);
    // Added only after the tab order is set, which needs back() to be the previous row; for the
    // first row that is the hidden template.
    mCombos.push_back(combo);

    MoveBottom(RowStep());
    ButtonsEnable();
}

void winAlternativeFont::RemoveAlternative()
{
    // Keeps the templates at index 0, which RowStep and AddAlternative read, from being deleted.
    if (Count == 0)
        return;
    // Deleting a child widget also takes it off the dialog, so no second delete follows.
    delete mLabels.back();
    mLabels.pop_back();
    delete mCombos.back();
    mCombos.pop_back();
    --Count;
    MoveBottom(-RowStep());
    ButtonsEnable();
}

void winAlternativeFont::ButtonsEnable()
{
    // With no rows left, only the templates remain and there is nothing to remove.
    canRemove()->setEnabled(Count != 0);
}
