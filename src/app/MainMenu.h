#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QWidget;
class claWindowMenuWindow;

// One row of the menu bar as it is built: where it goes, its default caption and shortcut
// (written as "Cmd+Shift+S"; Cmd is Ctrl and Option is Alt here), and whether it is enabled at
// every menu update once some level has a handler for it.
struct MenuItemSpec
{
    enum class Kind { Menu, Item, Separator, Submenu };

    QString Name;
    // The menu or submenu that holds the item; "" for the five menus of the bar.
    QString Parent;
    Kind ItemKind = Kind::Item;
    QString Caption;
    QString Shortcut;
    bool AutoEnable = true;
};

// The handlers one level of the menu dispatch binds by item name (the application, the front
// window, the focused control), and its enabling event, run at every menu update after the
// level's AutoEnable items have been enabled.
class MenuLevel
{
public:
    void Bind(const QString& item, std::function<bool()> handler) { Handlers.insert(item, std::move(handler)); }
    bool Handles(const QString& item) const { return Handlers.contains(item); }

    QHash<QString, std::function<bool()>> Handlers;
    std::function<void()> EnableMenuItems;
};

// A window that takes part in the menu dispatch while it is in front.
class MenuWindow
{
public:
    virtual ~MenuWindow() = default;
    virtual MenuLevel& WindowMenuLevel() = 0;
    // The level of the control that holds the keyboard focus; none when no such control does.
    virtual MenuLevel* FocusedMenuLevel() = 0;
};

// The program's one set of menus and menu items, shared by the menu bar of every window.
// Item names, captions and shortcuts come from the table; captions are localised at start-up.
// Before a menu shows, after a window is activated and before every command runs, the update
// pass sets every item's state from the three levels; a command runs only when that pass left
// it enabled. While a menu is open or the keyboard walks the menu bar, the items keep the state
// they had when it opened: the focus the menu took from the window is no answer.
class MainMenu : public QObject
{
    Q_OBJECT
public:
    // The one instance, made on first use.
    static MainMenu& Instance();

    // The whole bar in building order: each menu followed by its items.
    static const QList<MenuItemSpec>& Table();
    static const MenuItemSpec& Spec(const QString& name);
    // The key sequence of a stored shortcut text; empty for "".
    static QKeySequence ShortcutOf(const QString& text);
    // Whether a key may be the shortcut of an item or open the menu bar: every key held with
    // Ctrl, Alt or Meta, and the keys that are shortcuts alone (Delete, F10). Typed characters,
    // Backspace, Return, Ctrl, Shift and Meta pressed alone, and the arrows, Home, End and the
    // page keys with whatever held (moving the caret by words, to the text's ends) never are.
    static bool MayBeShortcut(const QKeyEvent& key);

    // The item of that name anywhere in the bar (the menus and submenus by their menu action);
    // throws when there is none.
    QAction* Item(const QString& name) const;
    // A menu or submenu of the bar by name; throws when there is none.
    QMenu* Menu(const QString& name) const;
    // The object that holds every menu and item, for Multilingual::LocalizeMenu.
    QObject* Root() const;
    // A new menu bar for window showing the shared menus.
    QMenuBar* NewMenuBar(QWidget* window);

    // The application's level; it lives as long as the application object.
    void SetApplicationLevel(MenuLevel* level) { mApplication = level; }
    // The front window's level and its focused control's, when the front window takes part.
    QList<MenuLevel*> Levels();

    // The active Window-menu window, else the one activated last while it is shown; null when none.
    static claWindowMenuWindow* FrontWindow();
    // The menu update pass; nothing while a menu has the keyboard.
    void Update();
    // True while a menu is open or the menu bar holds the keyboard focus.
    static bool MenuHasKeyboard();
    // Runs the handler bound to the item, after an update pass, when the item is enabled.
    bool Trigger(const QString& name);

private:
    // The first key of every item's shortcut, with what it is held with.
    static QList<QKeyCombination> ShortcutKeys();
    static bool NeverAShortcut(int key);
    MainMenu();
    ~MainMenu() override;
    void Build();
    void AddItem(const MenuItemSpec& spec);
    void UpdateWindowEntries();

    QWidget* mRoot;
    QHash<QString, QAction*> mItems;
    QHash<QString, QMenu*> mMenus;
    QList<QPointer<QAction>> mWindowEntries;
    MenuLevel* mApplication = nullptr;
    MenuLevel mPlainWindow;
};
