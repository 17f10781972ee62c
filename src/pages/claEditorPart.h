/*
 * Gives the canvas one way to pass input, menu commands and build requests to whatever part it
 * deals with. Callers use the public Call methods, which are not virtual; derived classes override
 * the protected Event methods behind them. A new event therefore needs both halves: a dispatcher,
 * and a virtual method with a harmless default.
 */
#pragma once

#include <QString>
#include <cstdint>

// Declarations are enough because these types are only passed by pointer or reference; code that
// wants just the keys need not pull in their headers.
class QMimeData;
class claContextMenu;
class claProperties;
class claTools;

// The interface of everything the editing canvas shows: page, page area and page item.
// Each dispatcher raises the event of the same name; an event a class does not implement
// does nothing and answers false. Dispatchers add no logic of their own.
class claEditorPart
{
public:
    // Keys the bags of pages, areas and items share (each holds those it uses), read by the
    // build, the inspector rows and the parts too; here so that those need no page headers.
    static inline const QString IdKey = QStringLiteral("Id");
    // These spellings are what the bags are searched for: after a change, a value stored under the
    // old spelling is no longer found.
    static inline const QString NameKey = QStringLiteral("Name");
    static inline const QString LeftKey = QStringLiteral("Left");
    static inline const QString TopKey = QStringLiteral("Top");
    static inline const QString WidthKey = QStringLiteral("Width");
    static inline const QString HeightKey = QStringLiteral("Height");
    static inline const QString MarginLeftKey = QStringLiteral("MarginLeft");
    static inline const QString MarginTopKey = QStringLiteral("MarginTop");
    static inline const QString MarginRightKey = QStringLiteral("MarginRight");
    static inline const QString MarginBottomKey = QStringLiteral("MarginBottom");

    // The key texts CallKeyDown receives for keys that type nothing: one control character each.
    enum KeyCodes : char16_t {
        // The codes lie outside the printable characters, so a part can tell them from typed text
        // by the character alone.
        CodeHome = 1,
        CodeEnd = 4,
        CodeBackspace = 8,
        CodePageUp = 11,
        CodePageDown = 12,
        CodeReturn = 13,
        CodeEscape = 27,
        // The arrows are consecutive, 28 to 31, in the order left, right, up, down.
        CodeLeft = 28,
        CodeRight = 29,
        CodeUp = 30,
        CodeDown = 31,
        // The one code above the printable ASCII characters: a test for values below 32 does not
        // catch it.
        CodeForwardDelete = 127,
    };
    // Makes the one-character text to pass or compare: KeyText(CodeLeft) is a string holding only
    // U+001C.
    static QString KeyText(KeyCodes code) { return QString(QChar(code)); }

    // Virtual so that a part can be deleted through a pointer to this interface.
    virtual ~claEditorPart() = default;

    // The part adds its entries to the menu passed in and returns nothing. An override must repeat
    // the spelling of the event's name.
    void CallConstructContexualMenu(claContextMenu& base, int32_t x, int32_t y) { Event_ConstructContexualMenu(base, x, y); }
    bool CallDoubleClick(int32_t x, int32_t y) { return Event_DoubleClick(x, y); }
    bool CallDragEnter(const QMimeData* obj, int32_t action) { return Event_DragEnter(obj, action); }
    void CallDragExit(const QMimeData* obj, int32_t action) { Event_DragExit(obj, action); }
    bool CallDragOver(int32_t x, int32_t y, const QMimeData* obj, int32_t action) { return Event_DragOver(x, y, obj, action); }
    // A drop brings no position. A part that needs one has to remember it from CallDragOver.
    void CallDropObject(const QMimeData* obj, int32_t action) { Event_DropObject(obj, action); }
    bool CallKeyDown(const QString& key) { return Event_KeyDown(key); }
    // Only the press gives an answer; drag, move and release report nothing back to the caller.
    bool CallMouseDown(int32_t x, int32_t y) { return Event_MouseDown(x, y); }
    void CallMouseDrag(int32_t x, int32_t y) { Event_MouseDrag(x, y); }
    void CallMouseEnter() { Event_MouseEnter(); }
    void CallMouseExit() { Event_MouseExit(); }
    void CallMouseMove(int32_t x, int32_t y) { Event_MouseMove(x, y); }
    void CallMouseUp(int32_t x, int32_t y) { Event_MouseUp(x, y); }
    // No menu is passed along: a part names the items it wants enabled through
    // EditorHost::EnableMenuItem.
    void CallEnableMenuItems() { Event_EnableMenuItems(); }
    // The answer of a menu command lets the caller tell a part that did nothing from one that
    // acted.
    bool CallMenuEditSelectAll() { return Event_MenuEditSelectAll(); }
    bool CallMenuEditCut() { return Event_MenuEditCut(); }
    bool CallMenuEditCopy() { return Event_MenuEditCopy(); }
    bool CallMenuEditClear() { return Event_MenuEditClear(); }
    bool CallMenuEditPaste() { return Event_MenuEditPaste(); }
    bool CallMenuEditDuplicate() { return Event_MenuEditDuplicate(); }
    bool CallMenuEditDeselectAll() { return Event_MenuEditDeselectAll(); }
    bool CallMenuFormatBringForward() { return Event_MenuFormatBringForward(); }
    bool CallMenuFormatBringToFront() { return Event_MenuFormatBringToFront(); }
    bool CallMenuFormatSendBackward() { return Event_MenuFormatSendBackward(); }
    bool CallMenuFormatSendToBack() { return Event_MenuFormatSendToBack(); }
    bool CallMenuFormatUnlock() { return Event_MenuFormatUnlock(); }
    bool CallMenuFormatLock() { return Event_MenuFormatLock(); }
    bool CallEditActivate(int32_t x, int32_t y) { return Event_EditActivate(x, y); }
    bool CallEditDeactivate(int32_t x, int32_t y) { return Event_EditDeactivate(x, y); }
    // Four numbers of one type: the compiler does not notice a position swapped with a delta, so
    // keep the order x, y, deltaX, deltaY.
    bool CallMouseWheel(int32_t x, int32_t y, int32_t deltaX, int32_t deltaY) { return Event_MouseWheel(x, y, deltaX, deltaY); }
    void CallBuildProperties(claProperties& inspector) { Event_BuildProperties(inspector); }
    void CallBuildTools(claTools& palette) { Event_BuildTools(palette); }

protected:
    // The defaults have bodies so that a part implements only the events it needs. Mark each
    // implementation override: with a slightly different signature it would be a separate method
    // that the dispatcher never reaches.
    virtual void Event_ConstructContexualMenu(claContextMenu&, int32_t, int32_t) {}
    virtual bool Event_DoubleClick(int32_t, int32_t) { return false; }
    virtual bool Event_DragEnter(const QMimeData*, int32_t) { return false; }
    virtual void Event_DragExit(const QMimeData*, int32_t) {}
    virtual bool Event_DragOver(int32_t, int32_t, const QMimeData*, int32_t) { return false; }
    virtual void Event_DropObject(const QMimeData*, int32_t) {}
    virtual bool Event_KeyDown(const QString&) { return false; }
    virtual bool Event_MouseDown(int32_t, int32_t) { return false; }
    virtual void Event_MouseDrag(int32_t, int32_t) {}
    virtual void Event_MouseEnter() {}
    virtual void Event_MouseExit() {}
    virtual void Event_MouseMove(int32_t, int32_t) {}
    virtual void Event_MouseUp(int32_t, int32_t) {}
    // Separate from the commands below: implementing Event_MenuEditCopy does not by itself enable
    // its menu item.
    virtual void Event_EnableMenuItems() {}
    virtual bool Event_MenuEditSelectAll() { return false; }
    virtual bool Event_MenuEditCut() { return false; }
    virtual bool Event_MenuEditCopy() { return false; }
    virtual bool Event_MenuEditClear() { return false; }
    virtual bool Event_MenuEditPaste() { return false; }
    virtual bool Event_MenuEditDuplicate() { return false; }
    virtual bool Event_MenuEditDeselectAll() { return false; }
    virtual bool Event_MenuFormatBringForward() { return false; }
    virtual bool Event_MenuFormatBringToFront() { return false; }
    virtual bool Event_MenuFormatSendBackward() { return false; }
    virtual bool Event_MenuFormatSendToBack() { return false; }
    virtual bool Event_MenuFormatUnlock() { return false; }
    virtual bool Event_MenuFormatLock() { return false; }
    virtual bool Event_EditActivate(int32_t, int32_t) { return false; }
    virtual bool Event_EditDeactivate(int32_t, int32_t) { return false; }
    virtual bool Event_MouseWheel(int32_t, int32_t, int32_t, int32_t) { return false; }
    // A part without properties leaves the inspector as it was passed in.
    virtual void Event_BuildProperties(claProperties&) {}
    virtual void Event_BuildTools(claTools&) {}
};
