/*
 * Draws a small button in layers and turns mouse, keyboard and menu input into the signals Action
 * and MenuAction. A mouse press goes through Event_MouseDown, whose answer decides whether the
 * moves and the release after it are handled; a menu button finishes its whole interaction inside
 * the press. The handlers share mActive with the painting code, which picks the veil from it.
 * Adding entries or separators switches GetMenu from the plain mirror action to the submenu.
 */
#include "services/ui/claMiniButton.h"

#include "services/Pictures.h"
#include "services/ui/FocusFrame.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A missing picture draws nothing.
void DrawPicture(QPainter& painter, const ResourceFile::Picture& picture)
{
    if (picture)
        painter.drawImage(0, 0, *picture);
}

// The veils as colour and opacity: a mask grey g gives the opacity (255 - g) / 255.
QColor VeilColor(claMiniButton::Veil veil)
{
    switch (veil) {
    // Alpha 255 - 136 = 119 covers about 47 %, while the 170 of Value gives 85, one third, so a
    // switched-on button looks lighter than a pressed one.
    case claMiniButton::Veil::Disabled: return QColor(255, 255, 255, 255 - 136);
    case claMiniButton::Veil::Active: return QColor(0, 0, 0, 255 - 136);
    case claMiniButton::Veil::Value: return QColor(0, 0, 0, 255 - 170);
    case claMiniButton::Veil::None: break;
    }
    return Qt::transparent;
}

constexpr int CaptionPointSize = 13;

} // namespace

claMiniButtonMenu::claMiniButtonMenu(claMiniButton* parent)
    : QMenu(parent)
    , mParent(parent)
{
}

claMiniButton::claMiniButton(QWidget* parent)
    : QWidget(parent)
    , mMenu(new claMiniButtonMenu(this))
    , mMirror(new QAction(this))
{
    // Tab reaches the button; a click leaves the focus where the user is typing.
    setFocusPolicy(Qt::TabFocus);
    connect(mMirror, &QAction::triggered, this, &claMiniButton::CallAction);
}

void claMiniButton::EnsureOpen()
{
    if (mOpened)
        return;
    // Set before the signal, so a slot of Open that calls GetMenu does not raise Open again. The
    // texts are read afterwards because the slot may set the help tag.
    mOpened = true;
    emit Open();
    mMenu->setTitle(toolTip());
    mMirror->setText(toolTip());
}

void claMiniButton::showEvent(QShowEvent* event)
{
    EnsureOpen();
    QWidget::showEvent(event);
}

void claMiniButton::AddMenuItem(const QString& text)
{
    // Numbers start at 1 and separators take none: entry, separator, entry gives the numbers 1 and
    // 2.
    const int number = ++mMenuItemCount;
    QAction* entry = mMenu->addAction(text);
    entry->setData(number);
    connect(entry, &QAction::triggered, this, [this, number] { CallMenuAction(number); });
    mHasEntries = true;
}

void claMiniButton::AddSeperator()
{
    mMenu->addSeparator();
    mHasEntries = true;
}

void claMiniButton::CallAction()
{
    if (isEnabled())
        emit Action();
}

void claMiniButton::CallMenuAction(int index)
{
    if (isEnabled())
        emit MenuAction(index);
}

QAction* claMiniButton::GetMenu()
{
    // Lets a button that was never shown still get its entries from the owner's reply to Open.
    EnsureOpen();
    QAction* item = mHasEntries ? mMenu->menuAction() : mMirror;
    // Copied at the time of the call, so a later change of the button's state needs another
    // GetMenu to reach the item.
    item->setEnabled(isEnabled());
    return item;
}

bool claMiniButton::IsOver(int x, int y) const
{
    return x > 0 && x <= width() && y > 0 && y <= height();
}

int claMiniButton::EffectiveType() const
{
    return Type == ToggleButton || Type == MenuButton ? Type : PushButton;
}

claMiniButton::Veil claMiniButton::CurrentVeil() const
{
    // The order sets the priority: a disabled button shows Disabled whatever else holds, and a
    // switched-on toggle shows Active while pressed.
    if (!isEnabled())
        return Veil::Disabled;
    if (mActive)
        return Veil::Active;
    if (Value)
        return Veil::Value;
    return Veil::None;
}

void claMiniButton::Update(QPainter& painter) const
{
    DrawPicture(painter, picMiniButton());
    if (!Icon.isNull())
        painter.drawImage((width() - Icon.width()) / 2, (height() - Icon.height()) / 2, Icon);
    if (!Caption.isEmpty()) {
        QFont font = painter.font();
        font.setPointSize(CaptionPointSize);
        font.setBold(Bold);
        font.setItalic(Italic);
        font.setUnderline(Underline);
        painter.setFont(font);
        const int captionWidth = painter.fontMetrics().horizontalAdvance(Caption);
        // The y of drawText is the baseline, here 13 + 3 = 16 pixels below the top whatever the
        // button's height.
        painter.drawText((width() - captionWidth) / 2, CaptionPointSize + 3, Caption);
    }
    if (EffectiveType() == MenuButton)
        DrawPicture(painter, picMiniButtonMenu());
    const Veil veil = CurrentVeil();
    if (veil != Veil::None)
        painter.fillRect(rect(), VeilColor(veil));
}

void claMiniButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Update(painter);
    DrawFocusFrame(painter, *this);
}

void claMiniButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The point (1, 1) passes IsOver, so the release counts as a click. A menu button answers
    // false, its menu having already run, and gets no release.
    if (Event_MouseDown(1, 1))
        Event_MouseUp(1, 1);
}

void claMiniButton::SetActive(bool active)
{
    mActive = active;
    // Draws at once instead of waiting for the event loop, so the pressed look appears before the
    // menu opens or a slot runs.
    repaint();
}

bool claMiniButton::Event_MouseDown(int, int)
{
    SetActive(true);
    if (EffectiveType() != MenuButton)
        return true;
    // Blocks until the menu closes; a chosen entry reaches CallMenuAction through its own signal,
    // so the result is not needed here.
    mMenu->exec(mapToGlobal(QPoint(0, height())));
    SetActive(false);
    return false;
}

void claMiniButton::Event_MouseDrag(int x, int y)
{
    SetActive(IsOver(x, y));
}

void claMiniButton::Event_MouseUp(int x, int y)
{
    mActive = false;
    if (IsOver(x, y)) {
        // Flipped before Action is raised, so slots read the new Value. A release outside the
        // button changes nothing but the veil.
        if (EffectiveType() == ToggleButton)
            Value = !Value;
        emit Action();
    }
    repaint();
}

void claMiniButton::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    mTracking = Event_MouseDown(at.x(), at.y());
    event->accept();
}

void claMiniButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!mTracking)
        return;
    const QPoint at = event->position().toPoint();
    Event_MouseDrag(at.x(), at.y());
}

void claMiniButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mTracking)
        return;
    mTracking = false;
    const QPoint at = event->position().toPoint();
    Event_MouseUp(at.x(), at.y());
}
