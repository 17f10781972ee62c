/*
 * Builds one set of menus from a static table, shares it among the menu bars of all windows, and
 * routes a chosen item to the code that handles it. Each item is known by its name, which links
 * the table, the QAction and the handlers that menu levels bind. Levels lists the levels that
 * count at the moment: application, front window, focused part. Update derives the enabled states
 * from them, and Trigger calls the first level that handles the name. Both work the levels out
 * afresh, so a change of front window needs no notice here.
 */
#include "app/MainMenu.h"

#include "app/MenuBarStyle.h"
#include "platform/NilObjectException.h"
#include "services/ui/claWindowMenuItem.h"
#include "services/ui/claWindowMenuWindow.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

MainMenu* instance = nullptr;

using K = MenuItemSpec::Kind;

// Opens the first menu of a window's bar.
constexpr Qt::Key OpenFirstMenuKey = Qt::Key_F10;

// A bar menu names no parent; AddItem goes by its kind and puts it under the hidden root widget.
MenuItemSpec MenuTitle(const char* name)
{
    return {QString::fromLatin1(name), QString(), K::Menu, QString(), QString(), true};
}

// With autoEnable, Update enables the item as soon as a current level has a handler for it.
// Without it, the item stays disabled unless a level's EnableMenuItems enables it. Captions are
// read as UTF-8 because some hold umlauts.
MenuItemSpec Entry(const char* name, const char* parent, const char* caption, const char* shortcut, bool autoEnable)
{
    return {QString::fromLatin1(name), QString::fromLatin1(parent), K::Item, QString::fromUtf8(caption),
            QString::fromLatin1(shortcut), autoEnable};
}

MenuItemSpec Submenu(const char* name, const char* parent, const char* caption)
{
    return {QString::fromLatin1(name), QString::fromLatin1(parent), K::Submenu, QString::fromUtf8(caption), QString(),
            true};
}

// The name still has to be unique, since a separator's action is stored by name like the others.
// The "-" is not used by AddItem, which asks Qt for a separator instead.
MenuItemSpec Separator(const char* name, const char* parent)
{
    return {QString::fromLatin1(name), QString::fromLatin1(parent), K::Separator, QStringLiteral("-"), QString(), true};
}

} // namespace

// The order of the rows is the order on screen, and a menu must stand before its entries: AddItem
// looks the parent up at once and throws if it does not exist yet. So FileOpenRecent comes before
// OpenRecentClearMenu. Names must be unique, because a second row of the same name would replace
// the first in the lookup maps.
const QList<MenuItemSpec>& MainMenu::Table()
{
    static const QList<MenuItemSpec> table = {
        MenuTitle("FileMenu"),
        Entry("FileNew", "FileMenu", "Neu", "Cmd+N", true),
        Entry("FileDesigns", "FileMenu", "Designvorlagen...", "Cmd+Shift+N", true),
        Entry("FileOpen", "FileMenu", "Öffnen...", "Cmd+O", true),
        Submenu("FileOpenRecent", "FileMenu", "Open Recent"),
        Entry("OpenRecentClearMenu", "FileOpenRecent", "Menü löschen", "", false),
        Separator("UntitledSeparator0", "FileMenu"),
        Entry("FileClose", "FileMenu", "Schließen", "Cmd+W", true),
        Entry("FileSave", "FileMenu", "Sichern", "Cmd+S", false),
        Entry("FileSaveAs", "FileMenu", "Sichern als...", "Cmd+Shift+S", true),
        Entry("FileRevertToSaved", "FileMenu", "Zurück zur letzten Version", "", false),
        Separator("UntitledSeparator", "FileMenu"),
        Entry("FileBuildWebsite", "FileMenu", "Website erstellen...", "Cmd+E", true),
        Entry("FilePublishWebsite", "FileMenu", "Webseite veröffentlichen...", "Cmd+Shift+E", true),
        Submenu("FileExport", "FileMenu", "Exportieren"),
        Entry("ExportDesign", "FileExport", "Designvorlage...", "", true),
        Separator("UntitledSeparator2", "FileMenu"),
        Entry("FilePageSetup", "FileMenu", "Papierformat...", "Cmd+Shift+P", true),
        Entry("FilePrint", "FileMenu", "Drucken", "Cmd+P", true),
        Separator("UntitledSeparator1", "FileMenu"),
        Entry("FileQuit", "FileMenu", "Beenden", "Cmd+Q", true),

        MenuTitle("EditMenu"),
        Entry("EditUndo", "EditMenu", "Undo", "Cmd+Z", false),
        Entry("EditRedo", "EditMenu", "Redo", "Cmd+Shift+Z", false),
        Separator("UntitledMenu1", "EditMenu"),
        Entry("EditCut", "EditMenu", "Cu&t", "Cmd+X", false),
        Entry("EditCopy", "EditMenu", "&Copy", "Cmd+C", false),
        Entry("EditPaste", "EditMenu", "&Paste", "Cmd+V", false),
        Entry("EditClear", "EditMenu", "Delete", "Del", false),
        Entry("EditDuplicate", "EditMenu", "Duplicate", "Cmd+D", false),
        Separator("UntitledMenu0", "EditMenu"),
        Entry("EditSelectAll", "EditMenu", "Select &All", "Cmd+A", false),
        Entry("EditDeselectAll", "EditMenu", "Deselect All", "Cmd+Shift+A", false),
        Separator("UntitledSeparator4", "EditMenu"),
        Entry("EditPreferences", "EditMenu", "Preferences...", "", true),

        MenuTitle("FormatMenu"),
        Entry("FormatPreview", "FormatMenu", "Vorschau in Browser", "Cmd+B", true),
        Entry("FormatLockAlignmentGuides", "FormatMenu", "Lock Alignment Guides", "", true),
        Separator("UntitledSeparator3", "FormatMenu"),
        Entry("FormatBringForward", "FormatMenu", "Bring Forward", "Cmd+Option+F", false),
        Entry("FormatBringToFront", "FormatMenu", "Bring To Front", "Cmd+Shift+Option+F", false),
        Entry("FormatSendBackward", "FormatMenu", "Send Backward", "Cmd+Option+B", false),
        Entry("FormatSendToBack", "FormatMenu", "Send To Back", "Cmd+Shift+Option+B", false),
        Separator("UntitledSeparator5", "FormatMenu"),
        Entry("FormatLock", "FormatMenu", "Lock", "Cmd+L", false),
        Entry("FormatUnlock", "FormatMenu", "Unlock", "Cmd+Shift+Option+L", false),

        MenuTitle("WindowMenu"),
        Entry("WindowProject", "WindowMenu", "Projekt", "", true),
        Entry("WindowProperties", "WindowMenu", "Eigenschaften", "", true),
        Separator("UntitledSeparator9", "WindowMenu"),

        MenuTitle("HelpMenu"),
        Entry("HelpPavluneHelp", "HelpMenu", "Pavlune Help", "Cmd+?", true),
        Separator("UntitledSeparator6", "HelpMenu"),
        Entry("HelpLookForUpdates", "HelpMenu", "Search For Updates", "", true),
        Submenu("HelpInternet", "HelpMenu", "Internet"),
        Entry("HelpSurvey", "HelpMenu", "Pavlune Umfrage...", "", true),
        Separator("UntitledSeparator7", "HelpMenu"),
        Entry("HelpAboutPavlune", "HelpMenu", "About Pavlune", "", true),
    };
    return table;
}

// The reference stays valid, as the table is static and const. An unknown name throws, so callers
// that take names from elsewhere check them first, as Update does with mItems.
const MenuItemSpec& MainMenu::Spec(const QString& name)
{
    for (const MenuItemSpec& spec : Table())
        if (spec.Name == name)
            return spec;
    throw NilObjectException("no menu item of that name");
}

QKeySequence MainMenu::ShortcutOf(const QString& text)
{
    QString portable = text;
    // The table's notation becomes Qt's: "Cmd+Shift+Option+F" turns into "Ctrl+Shift+Alt+F", while
    // "Del" passes unchanged. An empty text gives an empty sequence, which means no shortcut.
    portable.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+")).replace(QStringLiteral("Option+"), QStringLiteral("Alt+"));
    return QKeySequence(portable, QKeySequence::PortableText);
}

QList<QKeyCombination> MainMenu::ShortcutKeys()
{
    QList<QKeyCombination> keys;
    for (const MenuItemSpec& spec : Table()) {
        const QKeySequence sequence = ShortcutOf(spec.Shortcut);
        // Only the first key combination of a sequence counts, which is enough while each shortcut
        // in the table is a single one.
        if (!sequence.isEmpty())
            keys.append(sequence[0]);
    }
    return keys;
}

// A quick test that may say yes to a key no item uses, but must not say no to one that an item
// does. Ctrl+Left is refused by the first check in spite of its modifier, Del passes because the
// table uses it alone, and a plain letter fails both tests.
bool MainMenu::MayBeShortcut(const QKeyEvent& key)
{
    // Shift is left out on purpose: with it, every capital letter typed would count as a possible
    // shortcut.
    static constexpr Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Alt alone puts the bar into keyboard mode.
    static const QSet<int> alone = [] {
        QSet<int> keys{OpenFirstMenuKey, Qt::Key_Alt};
        for (const QKeyCombination shortcut : ShortcutKeys()) {
            // Collects shortcuts that work without Ctrl, Alt or Meta. With the present table that
            // adds just Del to F10 and Alt.
            if (!(shortcut.keyboardModifiers() & chord))
                keys.insert(shortcut.key());
        }
        return keys;
    }();
    if (NeverAShortcut(key.key()))
        return false;
    return (key.modifiers() & chord) || alone.contains(key.key());
}

bool MainMenu::NeverAShortcut(int key)
{
    // Keys no item's shortcut uses, that each mean the same on every keyboard layout.
    static const QSet<int> never = [] {
        QSet<int> keys{Qt::Key_Control, Qt::Key_Shift, Qt::Key_Meta, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                       Qt::Key_Down,    Qt::Key_Home,  Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown};
        // Takes out any key the table uses, so a new shortcut such as Cmd+Left would make Left a
        // possible shortcut without a change here.
        for (const QKeyCombination shortcut : ShortcutKeys())
            keys.remove(shortcut.key());
        return keys;
    }();
    return never.contains(key);
}

// Made at the first call and without a lock, so it belongs on the GUI thread, after the
// QApplication exists: the constructor creates widgets.
MainMenu& MainMenu::Instance()
{
    if (!instance)
        instance = new MainMenu;
    return *instance;
}

MainMenu::MainMenu()
    : mRoot(new QWidget)
{
    mRoot->setObjectName(QStringLiteral("MainMenu"));
    // One level serves every plain window, so the handler looks up the front window when it is
    // called instead of keeping a pointer. With no front window it answers false.
    mPlainWindow.Bind(QStringLiteral("FileClose"), [] {
        claWindowMenuWindow* front = FrontWindow();
        return front && front->FileClose_Action();
    });
    Build();
}

MainMenu::~MainMenu()
{
    // The bar menus are children of the root, and submenus are children of their menus, so this
    // deletes them and the actions they own.
    delete mRoot;
}

void MainMenu::Build()
{
    for (const MenuItemSpec& spec : Table())
        AddItem(spec);
}

// Menus and submenus go into both maps, the second time through their menuAction, so Item finds
// them by name too. Plain items and separators go into mItems only.
void MainMenu::AddItem(const MenuItemSpec& spec)
{
    if (spec.ItemKind == K::Menu || spec.ItemKind == K::Submenu) {
        auto* menu = new QMenu(spec.Caption, spec.ItemKind == K::Menu ? mRoot : mMenus.value(spec.Parent));
        menu->setObjectName(spec.Name);
        // The suffix keeps menu and action apart when searched by object name: "FileMenu" is the
        // menu, "FileMenuAction" its title in the bar.
        menu->menuAction()->setObjectName(spec.Name + QStringLiteral("Action"));
        mMenus.insert(spec.Name, menu);
        mItems.insert(spec.Name, menu->menuAction());
        if (spec.ItemKind == K::Submenu)
            Menu(spec.Parent)->addMenu(menu);
        // Submenus are brought up to date too: Open Recent lists the files at every opening.
        connect(menu, &QMenu::aboutToShow, this, &MainMenu::Update);
        return;
    }
    QMenu* parent = Menu(spec.Parent);
    QAction* action = spec.ItemKind == K::Separator ? parent->addSeparator() : parent->addAction(spec.Caption);
    action->setObjectName(spec.Name);
    action->setShortcut(ShortcutOf(spec.Shortcut));
    mItems.insert(spec.Name, action);
    // Separators and menus have nothing to run, so only plain items are connected. The name is
    // copied into the lambda, and the result of Trigger is dropped here.
    if (spec.ItemKind == K::Item)
        connect(action, &QAction::triggered, this, [this, name = spec.Name] { Trigger(name); });
}

QAction* MainMenu::Item(const QString& name) const
{
    QAction* item = mItems.value(name);
    if (!item)
        throw NilObjectException("no menu item of that name");
    return item;
}

// The map gives null for an unknown name; throwing here spares callers a null check.
QMenu* MainMenu::Menu(const QString& name) const
{
    QMenu* menu = mMenus.value(name);
    if (!menu)
        throw NilObjectException("no menu of that name");
    return menu;
}

QObject* MainMenu::Root() const
{
    return mRoot;
}

// The bar belongs to the window, but the menus in it are the shared ones, so a single Update
// serves every window. The bar's own F10 action is not in the table, and Update therefore never
// disables it.
QMenuBar* MainMenu::NewMenuBar(QWidget* window)
{
    auto* bar = new QMenuBar(window);
    for (const MenuItemSpec& spec : Table())
        if (spec.ItemKind == K::Menu)
            bar->addMenu(Menu(spec.Name));
    // Alt alone puts the bar into keyboard mode, as the platform's own programs do.
    bar->setStyle(&MenuBarStyle::Instance());
    // F10 opens the first menu from anywhere in the window.
    auto* openFirst = new QAction(bar);
    openFirst->setObjectName(QStringLiteral("OpenFirstMenu"));
    openFirst->setShortcut(QKeySequence(OpenFirstMenuKey));
    // Adding the action to the window, not just to the bar, makes its shortcut work wherever the
    // focus is in that window.
    window->addAction(openFirst);
    connect(openFirst, &QAction::triggered, bar, [bar] { bar->setActiveAction(bar->actions().value(0)); });
    return bar;
}

// Prefers the active window. When that is of another kind, such as a dialog, or when the program
// has no active window, it falls back to the recorded front window, but only while that one is
// visible.
claWindowMenuWindow* MainMenu::FrontWindow()
{
    if (auto* active = qobject_cast<claWindowMenuWindow*>(QApplication::activeWindow()))
        return active;
    claWindowMenuWindow* front = claWindowMenuWindow::FrontWindow();
    return front && front->isVisible() ? front : nullptr;
}

// The order decides who wins: for a name bound in several levels, Trigger calls the application's
// handler before the window's, and the window's before the focused part's. EnableMenuItems runs in
// the same order, so a later level can overrule an earlier one.
QList<MenuLevel*> MainMenu::Levels()
{
    QList<MenuLevel*> levels;
    if (mApplication)
        levels << mApplication;
    claWindowMenuWindow* front = FrontWindow();
    if (auto* window = dynamic_cast<MenuWindow*>(front)) {
        levels << &window->WindowMenuLevel();
        if (MenuLevel* focused = window->FocusedMenuLevel())
            levels << focused;
    } else if (front) {
        // Help, survey and log windows take only File > Close.
        levels << &mPlainWindow;
    }
    return levels;
}

bool MainMenu::MenuHasKeyboard()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget()) || qobject_cast<QMenuBar*>(QApplication::focusWidget());
}

void MainMenu::Update()
{
    // While a menu is open or the bar has the focus, the states worked out before stay as they
    // are.
    if (MenuHasKeyboard())
        return;
    // Everything starts disabled, so an item that no current level enables ends up disabled.
    // Submenus and separators are left alone.
    for (const MenuItemSpec& spec : Table())
        if (spec.ItemKind == K::Item)
            Item(spec.Name)->setEnabled(false);
    for (MenuLevel* level : Levels()) {
        // A level may bind names that are not in the table; the check on mItems skips them before
        // Spec could throw.
        for (auto handler = level->Handlers.cbegin(); handler != level->Handlers.cend(); ++handler)
            if (mItems.contains(handler.key()) && Spec(handler.key()).AutoEnable)
                Item(handler.key())->setEnabled(true);
        // Runs after the level's automatic enabling, so it can also disable what was just enabled.
        if (level->EnableMenuItems)
            level->EnableMenuItems();
    }
    // No handler exists for page setup and printing anywhere.
    Item(QStringLiteral("FilePageSetup"))->setVisible(false);
    Item(QStringLiteral("FilePrint"))->setVisible(false);
    UpdateWindowEntries();
}

void MainMenu::UpdateWindowEntries()
{
    QMenu* menu = Menu(QStringLiteral("WindowMenu"));
    // An entry may have been deleted since the last update, which the QPointer shows as null.
    // removeAction only takes the entry out of the menu and does not delete it.
    for (const QPointer<QAction>& entry : std::as_const(mWindowEntries))
        if (entry)
            menu->removeAction(entry);
    mWindowEntries.clear();
    // New entries land at the end of the menu, below the separator that closes its rows in the
    // table.
    for (claWindowMenuItem* entry : claWindowMenuWindow::Entries()) {
        entry->EnableMenu();
        menu->addAction(entry);
        mWindowEntries << entry;
    }
}

bool MainMenu::Trigger(const QString& name)
{
    // A shortcut can arrive without any menu having been opened, so the states may be stale and
    // are worked out again before the item is judged.
    Update();
    if (!Item(name)->isEnabled())
        return false;
    // Only the first level that handles the name is called, and its result is the answer even when
    // it is false; later levels are not tried.
    for (MenuLevel* level : Levels())
        if (level->Handles(name))
            return level->Handlers.value(name)();
    return false;
}
