/*
 * Draws the inspector's sections and turns mouse and keyboard input into actions on their rows. A
 * click and a key activation take the same path: ClaimRows commits an open edit and links the
 * sections, the action runs, and Show redraws or announces a change by its result. The widget is
 * also the host from which rows get dialogs, menus and the inline field. ScrollY shifts what is
 * drawn and hit, while scrolling itself is requested through signals.
 */
#include "inspector/ui/claPropertiesEdit.h"

#include "services/App.h"
#include "services/StringUtils.h"
#include "services/ui/FileDialogs.h"
#include "services/ui/FocusFrame.h"
#include "inspector/ui/claPropertyField.h"

#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

claPropertiesEdit::claPropertiesEdit(QWidget* parent)
    : QWidget(parent)
    , Properties(std::make_shared<claProperties>())
{
    // Tab reaches the rows; a click hands the focus to the editing canvas (see MouseDown).
    setFocusPolicy(Qt::TabFocus);
}

void claPropertiesEdit::Update(QPainter& g)
{
    g.fillRect(0, 0, width(), height(), QColor(BackgroundColor));
    int32_t top = -ScrollY;
    for (int i = 1; i <= Properties->Section.Count(); ++i) {
        const SectionPtr& section = Properties->Section(i);
        // Rows reach this canvas through their section, so the link has to stand before the
        // section draws them.
        section->Parent = this;
        top += section->Update(g, top, width(), Properties->IsSectionOpen(i));
    }
    // Since top began at -ScrollY, top + ScrollY is the height of the whole content: 900 pixels in
    // a widget 600 high give a range of 300, and content that fits gives 0.
    emit SetScrollY(std::max(top + ScrollY - height(), 0));
}

void claPropertiesEdit::Refresh()
{
    // Drawn at once: rows place the inline field where they were last drawn.
    repaint();
}

void claPropertiesEdit::ChangeValues()
{
    Refresh();
    emit PropertyChanged();
}

void claPropertiesEdit::RouteClick(int32_t x, int32_t y)
{
    ClaimRows();
    // Emitted before the click is handled, so that a row opening the inline field does so after
    // the focus has been handed over.
    emit MouseDown();
    Show(Properties->Click(x, y, width(), ScrollY, App::Preferences().PropertiesClose));
}

void claPropertiesEdit::ActivateCurrent(bool onCheckbox)
{
    ClaimRows();
    Show(Keyboard.Activate(*Properties, width(), ScrollY, onCheckbox, App::Preferences().PropertiesClose));
}

void claPropertiesEdit::ClaimRows()
{
    // Store an open edit before the click is handled, whatever order focus events come in.
    if (Field)
        Field->Commit();
    // A click may come before a section's first drawing, so the link is set here too; the
    // section's Action then links the row it hits.
    for (const SectionPtr& section : Properties->Section)
        section->Parent = this;
}

void claPropertiesEdit::Show(claProperties::ClickResult result)
{
    switch (result) {
    // Opening or closing a section changes no value, so it is redrawn without PropertyChanged.
    case claProperties::ClickResult::SectionToggled:
        Refresh();
        break;
    case claProperties::ClickResult::ValueChanged:
        ChangeValues();
        break;
    case claProperties::ClickResult::Nothing:
        break;
    }
}

int32_t claPropertiesEdit::CanvasWidth() const
{
    return width();
}

QString claPropertiesEdit::ChooseFile(const QStringList& nameFilters)
{
    return FileDialogs::ChooseFile(this, nameFilters);
}

QColor claPropertiesEdit::ChooseColor(const QColor& initial)
{
    return QColorDialog::getColor(initial, this);
}

int claPropertiesEdit::ChooseFromMenu(const QList<MenuEntry>& entries, const QPoint& corner)
{
    QMenu menu;
    for (int i = 0; i < entries.size(); ++i) {
        const MenuEntry& entry = entries.at(i);
        if (entry.IsSeperator) {
            menu.addSeparator();
            continue;
        }
        // Entries name pages, areas, fonts and templates the user named.
        QAction* action = menu.addAction(StringUtils::MenuEntryText(entry.Text));
        action->setCheckable(true);
        action->setChecked(entry.Checked);
        // Each action carries its index in entries, separators included, so the caller can look it
        // up in its own list: in A, separator, B the choice of B gives 2.
        action->setData(i);
    }
    const QAction* chosen = menu.exec(mapToGlobal(corner));
    // The menu returns null when it is closed without a choice.
    return chosen ? chosen->data().toInt() : -1;
}

void claPropertiesEdit::ShowInlineEdit(const PropertyElementPtr& row, const QRect& place, const QString& text)
{
    if (Field)
        Field->ShowFor(row, place, text);
}

void claPropertiesEdit::HideInlineEdit()
{
    if (Field)
        Field->hide();
}

void claPropertiesEdit::Beep()
{
    QApplication::beep();
}

void claPropertiesEdit::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    Update(g);
    // The frames mark the place of the keyboard and are left out while the focus is elsewhere.
    if (!hasFocus())
        return;
    DrawFocusFrame(g, *this);
    const QRect current = Keyboard.CurrentPlace(*Properties, width(), ScrollY);
    // With a one-pixel pen drawRect reaches one pixel past the given width, hence 3 on the right
    // against 2 on the left: a place 200 wide from x 0 gets a frame from 2 to 197.
    if (!current.isEmpty())
        g.drawRect(current.adjusted(2, 0, -3, -1));
}

void claPropertiesEdit::focusInEvent(QFocusEvent* event)
{
    Keyboard.Move(*Properties, 0);
    QWidget::focusInEvent(event);
}

void claPropertiesEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        Keyboard.Move(*Properties, event->key() == Qt::Key_Up ? -1 : 1);
        // Any scrolling is asked for before the redraw, so the frame can be painted at its new
        // place.
        ShowCurrent();
        Refresh();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Only Space passes true for onCheckbox; Return and Enter pass false.
        ActivateCurrent(event->key() == Qt::Key_Space);
        break;
    default:
        // The base class ignores keys it has no use for, which lets them go on to the parent
        // widget.
        QWidget::keyPressEvent(event);
    }
}

void claPropertiesEdit::ShowCurrent()
{
    // The place is relative to the visible area, so a negative top lies above it. With ScrollY
    // 100, a top of -30 asks for 70; in a widget 400 high a bottom of 419 asks for 100 + 419 - 400
    // + 1 = 120, because QRect's bottom is the last pixel inside.
    const QRect place = Keyboard.CurrentPlace(*Properties, width(), ScrollY);
    if (place.top() < 0)
        emit ScrollTo(ScrollY + place.top());
    else if (place.bottom() >= height())
        emit ScrollTo(ScrollY + place.bottom() - height() + 1);
}

void claPropertiesEdit::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    RouteClick(at.x(), at.y());
}

// Turning the wheel up gives a positive angle, so the sign is reversed: 120 becomes a step of -15.
void claPropertiesEdit::wheelEvent(QWheelEvent* event)
{
    // One wheel notch (120 units) scrolls 15 pixels.
    emit MouseWheel(-event->angleDelta().y() / 8);
    // An accepted event is not passed on to the parent widget, which might otherwise scroll as
    // well.
    event->accept();
}
