#pragma once

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QWidget>

class claMiniButton;

// The button's own menu: its entries for a menu button, and its text is the button's help tag.
class claMiniButtonMenu : public QMenu
{
    Q_OBJECT
public:
    explicit claMiniButtonMenu(claMiniButton* parent);
    claMiniButton* Parent() const { return mParent; }

private:
    QPointer<claMiniButton> mParent;
};

// A small square button drawn by the program: face, icon or caption, and a veil for the
// disabled, pressed and switched-on states. Type 0 is a push button, 1 a toggle button, 2 a menu
// button whose menu pops up at once on a press; any other type acts as 0. Its mirror menu item
// (GetMenu) lets a list's contextual menu offer the button's command or entries.
// Owners set the button up after making it, or in reply to Open, which it raises once when it
// first shows (its menu exists from the start); the menu then takes the help tag as its text.
class claMiniButton : public QWidget
{
    Q_OBJECT
public:
    enum Kind { PushButton = 0, ToggleButton = 1, MenuButton = 2 };
    enum class Veil { None, Disabled, Active, Value };

    explicit claMiniButton(QWidget* parent = nullptr);

    QImage Icon;
    bool Value = false;
    int Type = PushButton;
    QString Caption;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    // Raises Open and fixes the menu's text; the first show does it too.
    void EnsureOpen();
    void AddMenuItem(const QString& text);
    void AddSeperator();
    // Raises Action when the button is enabled.
    void CallAction();
    // Raises MenuAction with the entry's number when the button is enabled.
    void CallMenuAction(int index);
    // The mirror menu item, enabled like the button: a plain command raising Action, or, once the
    // button has entries, the submenu of its entries.
    QAction* GetMenu();

    // Whether (x, y) lies over the button: 0 < x <= width and 0 < y <= height.
    bool IsOver(int x, int y) const;
    bool IsActive() const { return mActive; }
    // The veil the button shows now; at most one.
    Veil CurrentVeil() const;
    // Draws the button's current look.
    void Update(QPainter& painter) const;

signals:
    void Action();
    void Open();
    void MenuAction(int index);

protected:
    // Answers whether drag and release events of this press are wanted.
    bool Event_MouseDown(int x, int y);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Space presses the button as a click would; Tab reaches it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetActive(bool active);
    int EffectiveType() const;

    bool mActive = false;
    bool mTracking = false;
    bool mOpened = false;
    bool mHasEntries = false;
    int mMenuItemCount = 0;
    claMiniButtonMenu* mMenu;
    QAction* mMirror;
};
