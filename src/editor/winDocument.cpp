/*
 * Runs the project window: it builds the page list, canvas, tool strip and inspector from one
 * table, connects their signals, and carries out the menu commands for saving, undo, building and
 * publishing. The page list chooses what the canvas shows, and changes made there or in the
 * inspector are recorded with the project's undo manager and mark the window as changed. The
 * project is shared by these controls, so replacing it means binding them again, which BindProject
 * and its undo callback do. A running job works on the same project, and closing, page operations
 * and several menu commands wait for its end.
 */
#include "editor/winDocument.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlExportThread.h"
#include "build/claHtmlPreviewThread.h"
#include "build/claHtmlPublishThread.h"
#include "build/claSitePages.h"
#include "editor/claEditor.h"
#include "editor/claPageOperations.h"
#include "editor/claPagesList.h"
#include "editor/claToolsCanvas.h"
#include "editor/claUndoManager.h"
#include "files/ui/winDesignExport.h"
#include "inspector/claProperties.h"
#include "inspector/ui/claPropertiesEdit.h"
#include "inspector/ui/claPropertyField.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "pages/claTool.h"
#include "platform/NilObjectException.h"
#include "platform/ProgramHeap.h"
#include "publish/ui/PublishDialogWindow.h"
#include "publish/ui/winPublish.h"
#include "platform/LoadError.h"
#include "services/App.h"
#include "services/FileDialogFolder.h"
#include "services/MainTypes.h"
#include "services/MessageDialog.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"
#include "services/claPerformThread.h"
#include "services/claPreferences.h"
#include "services/ui/claMiniButton.h"
#include "services/ui/FileDialogs.h"
#include "services/ui/claPercentPopup.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

namespace {


QString Text(const char* key, const QString& p1 = QString(), const QString& p2 = QString())
{
    return Multilingual::GetString(QLatin1String(key), p1, p2);
}

QImage IconOf(const ResourceFile::Picture& picture)
{
    // A picture that is missing gives an empty image, so a button without its icon still works.
    return picture ? *picture : QImage();
}

void OpenInBrowser(const QUrl& address)
{
    // An empty address is ignored here, which lets callers pass on the result of WebAddress
    // without testing it.
    if (address.isValid() && !address.isEmpty())
        QDesktopServices::openUrl(address);
}

winDocument::SaveDialog& RegisteredSaveDialog()
{
    // The static is made on first use and returned by reference, so SetSaveDialog can swap the
    // dialog for all windows while the standard one serves until then.
    static winDocument::SaveDialog dialog = &FileDialogs::SaveProject;
    return dialog;
}

} // namespace

void winDocument::SetSaveDialog(SaveDialog dialog)
{
    RegisteredSaveDialog() = std::move(dialog);
}

const QList<winDocument::ControlRow>& winDocument::ControlTable()
{
    // A row gives a control's name, its parent's name, its place in window coordinates and the
    // edges it is locked to. A parent has to stand before its children, because CreateControls
    // looks it up among the controls made so far. The names are also keys: MakeControl picks the
    // class by them, and other methods find controls through them, so a renamed row needs the same
    // change there.
    const int all = LockLeft | LockTop | LockRight | LockBottom;
    static const QList<ControlRow> table = {
        {"canPropertiesArea", "", {585, -1, 242, 431}, LockTop | LockRight | LockBottom},
        {"canProperties", "canPropertiesArea", {585, 0, 231, 414}, all},
        {"txtProperties", "canProperties", {596, 14, 80, 22}, 0},
        {"scrProperties", "canPropertiesArea", {816, -1, 10, 416}, LockTop | LockRight | LockBottom},
        {"canMainArea", "", {195, 0, 390, 430}, all},
        {"scrVertical", "canMainArea", {569, 50, 16, 365}, LockTop | LockRight | LockBottom},
        {"scrHorizotal", "canMainArea", {195, 414, 334, 16}, LockLeft | LockRight | LockBottom},
        {"canEditor", "canMainArea", {195, 50, 374, 364}, all},
        {"canTools", "canMainArea", {196, 0, 389, 50}, LockLeft | LockTop | LockRight},
        {"canHelpTag", "canTools", {196, 0, 50, 50}, 0},
        {"canPercent", "canMainArea", {529, 414, 55, 16}, LockRight | LockBottom},
        {"canProjectArea", "", {-1, -1, 198, 431}, LockLeft | LockTop | LockBottom},
        {"lstPages", "canProjectArea", {-1, -1, 197, 392}, all},
        {"canRemove", "canProjectArea", {68, 399, 22, 22}, LockLeft | LockBottom},
        {"canDuplicate", "canProjectArea", {38, 399, 22, 22}, LockLeft | LockBottom},
        {"canAddPage", "canProjectArea", {8, 399, 22, 22}, LockLeft | LockBottom},
    };
    return table;
}

winDocument::winDocument()
    : mContent(new QWidget(this))
{
    mContent->setObjectName(QStringLiteral("DocumentContent"));
    mContent->setMinimumSize(MinimumSize);
    mContent->setMaximumSize(32000, 32000);
    setCentralWidget(mContent);
    // The content gets its construction size before any control exists, so the places in the table
    // fit it and later resizes are measured from there. The window itself is made larger by the
    // menu bar.
    mContent->resize(ConstructionSize);
    resize(WithMenuBar(ConstructionSize));
    CreateControls();
    SetUpControls();
    AddMenuHandlers();
    // The closed project's memory goes back to the system once the window and what it held are
    // gone: the widget is destroyed before its children, which hold the project too.
    connect(this, &QObject::destroyed, [] { QTimer::singleShot(0, &ProgramHeap::GiveBack); });
}

winDocument::~winDocument()
{
    // The window is taken off the list here too, for one that is destroyed without Event_Close
    // having run; when it is already off, the search finds nothing and changes nothing.
    ProgramHeap::GiveBackFromNow();
    RemoveFromDocumentList();
}

winDocument* winDocument::OpenNew()
{
    auto* window = new winDocument;
    window->show();
    window->Open();
    return window;
}

const winDocument::ControlRow& winDocument::Row(const QString& name)
{
    // An unknown name throws instead of giving null, so a misspelt parent in the table shows up as
    // soon as the first window is built.
    for (const ControlRow& row : ControlTable())
        if (row.Name == name)
            return row;
    throw NilObjectException("no document window control of that name");
}

void winDocument::CreateControls()
{
    for (const ControlRow& row : ControlTable()) {
        QWidget* parent = row.Parent.isEmpty() ? mContent : Control(row.Parent);
        // Places are in window coordinates, also inside another control.
        const QPoint parentCorner = row.Parent.isEmpty() ? QPoint() : Row(row.Parent).Place.topLeft();
        QWidget* control = MakeControl(row, parent);
        control->setObjectName(row.Name);
        // Qt places a child relative to its parent, so the parent's corner is taken off.
        // scrVertical at 569, 50 in canMainArea at 195, 0 ends up at 374, 50.
        control->setGeometry(row.Place.translated(-parentCorner));
        mControls.insert(row.Name, control);
    }
    // The filters come after the controls are made and placed. Installed earlier, a resize during
    // creation could reach FollowLocks, which looks up each row of the table and would throw for a
    // control not made yet. Parents with several children are passed more than once, but Qt keeps
    // a filter object installed just once per widget.
    mContent->installEventFilter(this);
    for (const ControlRow& row : ControlTable())
        if (!row.Parent.isEmpty())
            Control(row.Parent)->installEventFilter(this);
}

QWidget* winDocument::MakeControl(const ControlRow& row, QWidget* parent)
{
    // Besides returning the control, this fills the typed member that the rest of the window uses,
    // so those members are valid once CreateControls is done. Names without a class of their own,
    // such as the three areas, become plain widgets. txtProperties takes canProperties as its
    // parent directly, which therefore has to be made first.
    const QString& name = row.Name;
    if (name == QLatin1String("canProperties"))
        return canProperties = new claPropertiesEdit(parent);
    if (name == QLatin1String("txtProperties"))
        return txtProperties = new claPropertyField(canProperties);
    if (name.startsWith(QLatin1String("scr")))
        return MakeScrollBar(name, parent);
    if (name == QLatin1String("canPercent"))
        return canPercent = new claPercentPopup(parent);
    if (name == QLatin1String("canEditor"))
        return canEditor = new claEditor(parent);
    if (name == QLatin1String("canRemove"))
        return canRemove = new claMiniButton(parent);
    if (name == QLatin1String("canDuplicate"))
        return canDuplicate = new claMiniButton(parent);
    if (name == QLatin1String("canAddPage"))
        return canAddPage = new claMiniButton(parent);
    if (name == QLatin1String("lstPages"))
        return lstPages = new claPagesList(parent);
    if (name == QLatin1String("canTools"))
        return canTools = new claToolsCanvas(parent);
    auto* place = new QWidget(parent);
    if (name == QLatin1String("canHelpTag"))
        canHelpTag = place;
    return place;
}

QScrollBar* winDocument::MakeScrollBar(const QString& name, QWidget* parent)
{
    auto* bar = new QScrollBar(name == QLatin1String("scrHorizotal") ? Qt::Horizontal : Qt::Vertical, parent);
    // The range of 0 to 100 is a start value; the canvas and the inspector set the real maximum
    // through their signals.
    bar->setRange(0, 100);
    bar->setSingleStep(1);
    bar->setPageStep(20);
    bar->setTracking(true);
    bar->setFocusPolicy(Qt::StrongFocus);
    // Any scr name other than the two canvas bars ends up as the inspector's bar, so a further
    // scroll bar in the table needs a branch of its own.
    if (name == QLatin1String("scrVertical"))
        scrVertical = bar;
    else if (name == QLatin1String("scrHorizotal"))
        scrHorizotal = bar;
    else
        scrProperties = bar;
    return bar;
}

QWidget* winDocument::Control(const QString& name) const
{
    QWidget* control = mControls.value(name);
    if (!control)
        throw NilObjectException("no document window control of that name");
    return control;
}

void winDocument::SetUpControls()
{
    txtProperties->hide();
    canEditor->Properties = canProperties;
    // The canvas and the tool strip hold plain pointers to each other's parts, so both need to
    // exist by now. They are joined before the signals are connected.
    canEditor->Tools = &canTools->Tools;
    canTools->Tools.Editor = canEditor;
    canTools->HelpTagCanvas = canHelpTag;
    // The help tag lies over the tool strip; without this attribute it would take the mouse events
    // meant for the tools under it.
    canHelpTag->setAttribute(Qt::WA_TransparentForMouseEvents);
    const std::pair<const char*, std::pair<ResourceFile::Picture, const char*>> buttons[] = {
        {"canAddPage", {picIconAdd(), "DocumentHelpTagAdd"}},
        {"canDuplicate", {picIconCopy(), "DocumentHelpTagDuplicate"}},
        {"canRemove", {picIconDelete(), "DocumentHelpTagRemove"}},
    };
    for (const auto& [name, look] : buttons) {
        auto* button = qobject_cast<claMiniButton*>(Control(QLatin1String(name)));
        button->Icon = IconOf(look.first);
        button->setToolTip(Text(look.second));
        // Only adding a page is possible at first. lstPages_Change switches the other two on once
        // the list's state allows them.
        button->setEnabled(QLatin1String(name) == QLatin1String("canAddPage"));
    }
    ConnectPageList();
    ConnectCanvas();
    ConnectInspector();
    BindCanvasMenu();
    // Tab order: the inspector column, the middle column, the page list with its buttons.
    const char* order[] = {"canProperties", "scrProperties", "scrVertical", "scrHorizotal", "canEditor",
                           "canTools",      "lstPages",      "canAddPage",  "canDuplicate", "canRemove"};
    // setTabOrder links two widgets at a time, so the chain is built from neighbouring pairs,
    // starting with the second name.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(Control(QLatin1String(order[i - 1])), Control(QLatin1String(order[i])));
}

void winDocument::ConnectPageList()
{
    // The three buttons go through RunPageOperation, which holds them back during a job, while an
    // edit within the list marks the window as changed directly.
    connect(lstPages, &claPagesList::Change, this, &winDocument::lstPages_Change);
    connect(lstPages, &claPagesList::EditItem, this, [this] { SetSaveChanged(); });
    connect(lstPages, &claPagesList::ConstructContextualMenu, this,
            [this](QMenu* menu, int, int) { lstPages_ConstructContextualMenu(menu); });
    connect(canAddPage, &claMiniButton::Action, this, [this] { RunPageOperation(&claPageOperations::Add); });
    connect(canDuplicate, &claMiniButton::Action, this, [this] { RunPageOperation(&claPageOperations::Duplicate); });
    connect(canRemove, &claMiniButton::Action, this, [this] { RunPageOperation(&claPageOperations::Remove); });
}

void winDocument::ConnectCanvas()
{
    connect(canEditor, &claEditor::SetUndoStep, this, &winDocument::SavePageForUndo);
    connect(canEditor, &claEditor::SetSaveChanges, this, [this] { SetSaveChanged(); });
    // Another item starts at its top left corner: the offsets of the one before would mean nothing
    // in it. The title follows since it names the shown page or area.
    connect(canEditor, &claEditor::ItemChanged, this, [this] {
        SetTitle();
        scrHorizotal->setValue(0);
        scrVertical->setValue(0);
    });
    connect(canEditor, &claEditor::SetScrollMaximum, this, &winDocument::canEditor_SetScrollMaximum);
    // The canvas asks for a scroll position by way of the bars, whose valueChanged then calls
    // Scroll. The bars thus stay in step with the view, and a value that is already set emits no
    // signal, which ends the round trip.
    connect(canEditor, &claEditor::ScrollTo, this, [this](int32_t x, int32_t y) {
        scrHorizotal->setValue(x);
        scrVertical->setValue(y);
    });
    connect(canEditor, &claEditor::MouseWheel, this, [this](int32_t, int32_t, int32_t deltaX, int32_t deltaY) {
        MoveBy(scrHorizotal, deltaX);
        MoveBy(scrVertical, deltaY);
    });
    connect(canEditor, &claEditor::PagesListChanged, this, [this] { lstPages->Update(0, -1); });
    // The canvas sets this flag to keep canProperties_PropertyChanged from recording steps while
    // it is locked; steps that arrive through SetUndoStep do not pass that test.
    connect(canEditor, &claEditor::LockUndo, this, [this](bool locked) { LockUndo = locked; });
    connect(canEditor, &claEditor::AppendHelpEntries, this, [](QMenu* menu) {
        menu->addSeparator();
        menu->addAction(MainMenu::Instance().Item(QStringLiteral("HelpInternet")));
        menu->addAction(MainMenu::Instance().Item(QStringLiteral("HelpPavluneHelp")));
    });
    // A bar knows just its own axis, so the other offset is taken from the canvas as it stands;
    // passing 0 there would make the view jump.
    connect(scrVertical, &QScrollBar::valueChanged, this, [this](int value) { canEditor->Scroll(canEditor->ScrollX, value); });
    connect(scrHorizotal, &QScrollBar::valueChanged, this, [this](int value) { canEditor->Scroll(value, canEditor->ScrollY); });
    connect(canPercent, &claPercentPopup::Action, this, [this] { canEditor->SetZoom(canPercent->GetValue()); });
    connect(canTools, &claToolsCanvas::PlaceTool, this, &winDocument::canTools_PlaceTool);
    // This is the way from the list to the canvas: the chosen page or area becomes the canvas's
    // item, which SavePageForUndo and SetTitle later read back from the canvas.
    connect(lstPages, &claPagesList::ShowItem, this,
            [this](const PagePtr& page, const PageAreaPtr& area) { canEditor->SetItem(page, area); });
}

void winDocument::ConnectInspector()
{
    connect(canProperties, &claPropertiesEdit::PropertyChanged, this, &winDocument::canProperties_PropertyChanged);
    connect(canProperties, &claPropertiesEdit::MouseDown, this, [this] { canEditor->setFocus(); });
    connect(canProperties, &claPropertiesEdit::SetScrollY, this, [this](int32_t maximum) { scrProperties->setMaximum(maximum); });
    connect(canProperties, &claPropertiesEdit::MouseWheel, this, [this](int32_t deltaY) { MoveBy(scrProperties, deltaY); });
    connect(canProperties, &claPropertiesEdit::ScrollTo, scrProperties, &QScrollBar::setValue);
    // The inspector does not scroll by itself: the bar's value becomes its ScrollY, and the
    // refresh then draws the rows at the new offset. Its wheel and ScrollTo signals act on the bar
    // too, so the offset is set in one place.
    connect(scrProperties, &QScrollBar::valueChanged, this, [this](int value) {
        canProperties->ScrollY = value;
        canProperties->Refresh();
    });
}

void winDocument::canTools_PlaceTool(const std::shared_ptr<claTool>& tool)
{
    // Placing a tool without dragging plays through a drag and drop at the middle of the canvas,
    // so it follows the same path as a real drop. The drop is carried out if the canvas accepts
    // the drag; otherwise the drag is ended with an exit, so that no drag state is left behind.
    // The data lives until the method returns.
    const std::unique_ptr<QMimeData> data = tool->MakeDragData();
    const QPoint middle = canEditor->rect().center();
    if (canEditor->Event_DragOver(middle.x(), middle.y(), data.get(), true, Qt::CopyAction))
        canEditor->Event_DropObject(data.get(), true, Qt::CopyAction);
    else
        canEditor->Event_DragExit(Qt::CopyAction);
}

void winDocument::MoveBy(QScrollBar* bar, int32_t delta)
{
    // QScrollBar keeps the value within its range, so no check is needed here: at 95 with a
    // maximum of 100, a delta of 20 stops at 100.
    bar->setValue(bar->value() + delta);
}

void winDocument::canEditor_SetScrollMaximum(int32_t horizontal, int32_t vertical)
{
    // Lowering a maximum below the current value moves the bar as well, and its signal scrolls the
    // canvas: at 300, a new maximum of 250 takes the view to 250.
    if (scrHorizotal->maximum() != horizontal)
        scrHorizotal->setMaximum(horizontal);
    if (scrVertical->maximum() != vertical)
        scrVertical->setMaximum(vertical);
}

void winDocument::canProperties_PropertyChanged()
{
    // A locked undo skips the recording, yet the change still counts as unsaved and the canvas is
    // redrawn. With a page or area on the canvas that object is recorded; with none there is
    // nothing for a page step to hold, so the whole project is recorded.
    if (!LockUndo) {
        if (App::Preferences().DebugMode)
            QApplication::beep();
        if (canEditor->IsShowing())
            SavePageForUndo();
        else
            SaveProjectForUndo(Text("DocumentUndoProject"));
    }
    SetSaveChanged();
    canEditor->Refresh();
}

void winDocument::BindCanvasMenu()
{
    const std::pair<const char*, bool (claEditor::*)()> handlers[] = {
        {"EditSelectAll", &claEditor::EditSelectAll_Action},
        {"EditClear", &claEditor::EditClear_Action},
        {"EditCut", &claEditor::EditCut_Action},
        {"EditCopy", &claEditor::EditCopy_Action},
        {"EditDuplicate", &claEditor::EditDuplicate_Action},
        {"EditPaste", &claEditor::EditPaste_Action},
        {"EditDeselectAll", &claEditor::EditDeselectAll_Action},
        {"FormatBringForward", &claEditor::FormatBringForward_Action},
        {"FormatSendBackward", &claEditor::FormatSendBackward_Action},
        {"FormatSendToBack", &claEditor::FormatSendToBack_Action},
        {"FormatBringToFront", &claEditor::FormatBringToFront_Action},
        {"FormatLock", &claEditor::FormatLock_Action},
        {"FormatUnlock", &claEditor::FormatUnlock_Action},
    };
    // A structured binding cannot be captured by its plain name in C++17, hence the copy in the
    // capture. The object is looked up through canEditor at the time of the call, so the canvas
    // must exist as long as the menu level is in use.
    for (const auto& [name, handler] : handlers)
        mCanvasMenu.Bind(QLatin1String(name), [this, handler = handler] { return (canEditor->*handler)(); });
    mCanvasMenu.EnableMenuItems = [this] { canEditor->EnableMenuItems(); };
}

void winDocument::lstPages_Change()
{
    canAddPage->setEnabled(true);
    // Whether a page can be duplicated or removed depends on the list's present state, so the
    // list's Change signal has to arrive after each new selection for the buttons to be right.
    canDuplicate->setEnabled(claPageOperations::CanDuplicate(*lstPages));
    canRemove->setEnabled(claPageOperations::CanRemove(*lstPages));
}

void winDocument::lstPages_ConstructContextualMenu(QMenu* menu)
{
    for (claMiniButton* button : {canAddPage, canDuplicate, canRemove})
        menu->addAction(button->GetMenu());
}

void winDocument::RunPageOperation(bool (*operation)(claPagesList&))
{
    // The job test comes first, so the operation does not even start while a job reads the
    // project. An operation that returns false leaves the window's changed mark as it was.
    if (!JobRunning() && operation(*lstPages))
        SetSaveChanged();
}

void winDocument::AddMenuHandlers()
{
    const std::pair<const char*, bool (winDocument::*)()> handlers[] = {
        {"FileBuildWebsite", &winDocument::FileBuildWebsite_Action},
        {"FormatPreview", &winDocument::FormatPreview_Action},
        {"FileSave", &winDocument::FileSave_Action},
        {"FileSaveAs", &winDocument::FileSaveAs_Action},
        {"WindowProject", &winDocument::WindowProject_Action},
        {"WindowProperties", &winDocument::WindowProperties_Action},
        {"FileRevertToSaved", &winDocument::FileRevertToSaved_Action},
        {"FormatLockAlignmentGuides", &winDocument::FormatLockAlignmentGuides_Action},
        {"FilePublishWebsite", &winDocument::FilePublishWebsite_Action},
        {"ExportDesign", &winDocument::ExportDesign_Action},
        {"EditUndo", &winDocument::EditUndo_Action},
        {"EditRedo", &winDocument::EditRedo_Action},
    };
    // The command names have to match those used in Event_EnableMenuItems, which sets the state of
    // several of the same items. FileClose is bound separately below.
    for (const auto& [name, handler] : handlers)
        mWindowMenu.Bind(QLatin1String(name), [this, handler = handler] { return (this->*handler)(); });
    mWindowMenu.Bind(QStringLiteral("FileClose"), [this] { return FileClose_Action(); });
    mWindowMenu.EnableMenuItems = [this] { Event_EnableMenuItems(); };
}

bool winDocument::eventFilter(QObject* watched, QEvent* event)
{
    // The first resize of a widget has no valid old size, so there is no difference to apply and
    // the controls keep their table places. The event is passed on in either case, so the widget
    // still handles it itself.
    if (event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->oldSize().isValid())
            FollowLocks(static_cast<QWidget*>(watched), resize->oldSize());
    }
    return claWindowMenuWindow::eventFilter(watched, event);
}

void winDocument::FollowLocks(QWidget* parent, const QSize& oldSize)
{
    // Locks to both opposite edges stretch a control, a lock to the right or bottom alone moves
    // it, and anything else stays. If the window grows by 100, canMainArea goes from 390 to 490
    // wide, canPropertiesArea moves 100 to the right and canProjectArea stays. The change is added
    // to the present geometry, not to the table's, so columns that were shown or hidden in between
    // keep their places.
    const int dx = parent->width() - oldSize.width();
    const int dy = parent->height() - oldSize.height();
    for (const ControlRow& row : ControlTable()) {
        QWidget* control = Control(row.Name);
        // Grandchildren are left out here: setGeometry on their parent causes a resize event of
        // its own, which brings the filter back with that parent.
        if (control->parentWidget() != parent)
            continue;
        QRect place = control->geometry();
        if ((row.Locks & LockLeft) && (row.Locks & LockRight))
            place.setWidth(place.width() + dx);
        else if (row.Locks & LockRight)
            place.translate(dx, 0);
        if ((row.Locks & LockTop) && (row.Locks & LockBottom))
            place.setHeight(place.height() + dy);
        else if (row.Locks & LockBottom)
            place.translate(0, dy);
        control->setGeometry(place);
    }
}

// Life cycle.

void winDocument::Event_Open()
{
    App::DocumentWindow().Append(this);
    NewProject();
    canEditor->setFocus();
    ShowProject = true;
    ShowProperties = true;
    BlankWindow = true;
}

void winDocument::Event_Activate()
{
    canEditor->setFocus();
    MainMenu::Instance().Update();
}

bool winDocument::Event_CancelClose()
{
    // The answer true means that the window stays open. Without unsaved changes there is no
    // question to ask.
    if (!SaveChanged)
        return false;
    MessageDialog dialog;
    dialog.IconKind = MessageDialog::Kind::Question;
    dialog.ActionCaption = Text("ButtonSave");
    dialog.CancelButtonVisible = true;
    dialog.CancelCaption = Text("ButtonCancel");
    dialog.AlternateButtonVisible = true;
    dialog.AlternateCaption = Text("ButtonDontSave");
    dialog.Message = Text("DocumentSaveMessage", DocumentWindowBase::SuggestionName);
    dialog.Explanation = Text("DocumentSaveExplanation");
    switch (dialog.ShowModal()) {
    case MessageDialog::Button::Action:
        // The window closes after a save that worked. A save that returns false, for whatever
        // reason, keeps it open, so the changes are not lost.
        return !Save(File, false, DocumentWindowBase::SuggestionName, MainTypes::Project(), false);
    case MessageDialog::Button::Alternate:
        return false;
    case MessageDialog::Button::Cancel:
        break;
    }
    return true;
}

void winDocument::closeEvent(QCloseEvent* event)
{
    // A running job works on this window's project until it ends.
    if (JobRunning() || Event_CancelClose()) {
        event->ignore();
        return;
    }
    claWindowMenuWindow::closeEvent(event);
}

void winDocument::Event_Close()
{
    // The window leaves the list before the menus are updated, so they no longer find it there.
    // Emptying the canvas also updates the title.
    RemoveFromDocumentList();
    ShowNothing();
    MainMenu::Instance().Update();
}

void winDocument::RemoveFromDocumentList()
{
    OneBasedList<DocumentWindowBase*>& windows = App::DocumentWindow();
    // At most one entry is removed, and returning at once means the loop does not go on over a
    // list that has just changed.
    for (int i = windows.Count(); i >= 1; --i) {
        if (windows(i) == this) {
            windows.RemoveAt(i);
            return;
        }
    }
}

void winDocument::SetModifiedMark(bool modified)
{
    // The comparison has to come before the call to the base class: afterwards the mark already
    // has the new state and no difference would be seen.
    const bool changes = modified != isWindowModified();
    claWindowMenuWindow::SetModifiedMark(modified);
    // Save and Revert follow the mark; every change after the first leaves it as it is.
    if (changes)
        MainMenu::Instance().Update();
}

void winDocument::BringToFront()
{
    ShowInFront();
}

void winDocument::CloseWindow()
{
    close();
}

void winDocument::NewProject()
{
    DocumentWindowBase::Project = std::make_shared<claProject>();
    BindProject();
}

void winDocument::BindProject()
{
    // Bound first, so that the inspector shows the new project's rows.
    canEditor->SetProject(DocumentWindowBase::Project.get());
    // The canvas is emptied before the list takes the project, so it does not go on showing a page
    // of the previous one while the list is filled.
    canEditor->SetItem(nullptr, nullptr);
    lstPages->SetProject(DocumentWindowBase::Project);
    lstPages->Update(0, -1);
    // The callback belongs to the manager, and a newly made project has a manager of its own, so
    // it is set at each binding. A copy restored by undo takes the same manager over and needs no
    // new callback. The old project is handed back instead of dropped, because the manager keeps
    // it alive until the restore is over. The page list is not bound here, since ReplaceProject
    // does that itself.
    claUndoManager::Of(Project()).ProjectReplaced = [this](const ProjectPtr& copy) {
        ProjectPtr old = DocumentWindowBase::Project;
        DocumentWindowBase::Project = copy;
        canEditor->SetProject(copy.get());
        return old;
    };
}

void winDocument::ShowNothing()
{
    canEditor->SetItem(nullptr, nullptr);
    SetTitle();
}

void winDocument::UpdatePagesList()
{
    lstPages->Update(0, -1);
    SetTitle();
}

QString winDocument::TitleFor(const QString& documentName, const claProject& project, const claPage* shownPage,
                              const claPageArea* shownArea)
{
    if (shownPage) {
        // A page the project finds under its id is titled by its title; otherwise it is taken for
        // a template page, which is titled by its name.
        const QString key = project.GetPage(shownPage->Id()) ? claPage::TitleKey : claPage::NameKey;
        return Text("DocumentTitle", documentName, shownPage->Bag().StringValue(key));
    }
    if (shownArea)
        return Text("DocumentTitle", documentName, shownArea->Bag().StringValue(claPageArea::NameKey));
    return documentName;
}

void winDocument::SetTitle()
{
    // The title reads the item from the canvas, so it has to be set after the canvas has changed.
    // The menus are updated along with it.
    claWindowMenuWindow::SetTitle(TitleFor(DocumentName(), Project(), canEditor->Page.get(), canEditor->Area.get()));
    MainMenu::Instance().Update();
}

void winDocument::SaveProjectForUndo(const QString& title)
{
    claUndoManager::Of(Project()).SaveProjectForUndo(title);
}

void winDocument::SaveOpenedForUndo(std::shared_ptr<const claOpenedProject> opened)
{
    claUndoManager::Of(Project()).SaveOpenedForUndo(std::move(opened));
}

void winDocument::SavePageForUndo()
{
    // Run 0 makes this a step of its own that is not merged with the one before. If the canvas
    // shows neither a page nor an area, the manager records nothing.
    claUndoManager::Of(Project()).SavePageForUndo(canEditor->Page.get(), canEditor->Area.get(), 0, nullptr,
                                                  canEditor->ItemEditStepNow());
}

QString winDocument::AskSaveFile(const QString& proposedName, const FileType& filter)
{
    // The dialog starts in the folder that belongs to the window's file, with the proposed name
    // filled in. Going through the registered function lets a replacement answer without a dialog
    // on screen.
    return RegisteredSaveDialog()(this, QDir(FileDialogFolder::For(File)).filePath(proposedName), filter.QtNameFilter());
}

claProject& winDocument::Project()
{
    // The function Project hides the base class's member of the same name, so the member has to be
    // written with its class here and wherever the shared pointer itself is needed.
    return Checked(DocumentWindowBase::Project);
}

std::shared_ptr<claPage> winDocument::ShownPage() const
{
    return canEditor->Page;
}

std::unique_ptr<PublishDialog> winDocument::NewPublishWindow()
{
    return std::make_unique<PublishDialogWindow>(this);
}

// Commands.

bool winDocument::JobRunning() const
{
    return claPerformThread::IsRunning(this);
}

void winDocument::StartJob(claPerformThread* job)
{
    // The menus follow the job's end: its commands come back on.
    connect(job, &QObject::destroyed, &MainMenu::Instance(), &MainMenu::Update);
    // The connection is made before the job runs, so the end of a job that finishes quickly is not
    // missed. The job's destruction is what signals its end, which means the job has to be deleted
    // for the menus to recover. The update after Run shows the commands as they are while it
    // works.
    job->Run();
    MainMenu::Instance().Update();
}

bool winDocument::FileBuildWebsite_Action()
{
    StartJob(new claHtmlExportThread(*this, Text("DocumentBuildWebsite")));
    return false;
}

bool winDocument::FormatPreview_Action()
{
    StartJob(new claHtmlPreviewThread(*this, Text("DocumentBuildWebsite")));
    return false;
}

bool winDocument::FilePublishWebsite_Action()
{
    StartJob(new claHtmlPublishThread(*this, Text("DocumentBuildWebsite")));
    return false;
}

bool winDocument::FileSave_Action()
{
    Save(File, false, DocumentWindowBase::SuggestionName, MainTypes::Project(), false);
    return false;
}

bool winDocument::FileSaveAs_Action()
{
    Save(File, false, DocumentWindowBase::SuggestionName, MainTypes::Project(), true);
    return false;
}

bool winDocument::FileRevertToSaved_Action()
{
    // The file is read into this same window, in place of the project it holds, and is offered in
    // the menu only when there is a file and something to revert.
    App::ReadFile(File, false, this);
    return false;
}

bool winDocument::WindowProject_Action()
{
    QWidget* project = Control(QStringLiteral("canProjectArea"));
    QWidget* main = Control(QStringLiteral("canMainArea"));
    const int w = project->width();
    ShowProject = !ShowProject;
    // The main area's right edge is kept and only its left edge moves. With the column 198 wide
    // and the right edge at 584, hiding puts the column at -199 and the main area at -1 with a
    // width of 586; showing puts them back at -1 and 195 with a width of 390. The 2 taken off lets
    // the column overlap the main area slightly, as in the table.
    const int mainRight = main->geometry().right();
    project->move(ShowProject ? -1 : -w - 1, project->y());
    const int mainLeft = ShowProject ? project->x() + w - 2 : -1;
    main->setGeometry(mainLeft, main->y(), mainRight - mainLeft + 1, main->height());
    project->setVisible(ShowProject);
    MainMenu::Instance().Update();
    return false;
}

bool winDocument::WindowProperties_Action()
{
    QWidget* properties = Control(QStringLiteral("canPropertiesArea"));
    QWidget* main = Control(QStringLiteral("canMainArea"));
    QWidget* scroll = Control(QStringLiteral("scrHorizotal"));
    QWidget* percent = Control(QStringLiteral("canPercent"));
    const int p = properties->width();
    const int v = mContent->width();
    ShowProperties = !ShowProperties;
    properties->move(ShowProperties ? v - p : v + 1, properties->y());
    // The main area gains the inspector's width plus 1 and gives back the same amount, so
    // switching twice restores it: with 242 it goes from 390 to 633 and back to 390.
    main->resize(main->width() + (ShowProperties ? -p - 1 : p + 1), main->height());
    properties->setVisible(ShowProperties);
    // Without the inspector the zoom pop-up stays clear of the window's resize corner.
    const int shift = ShowProperties ? 14 : -14;
    // The resize of the main area has already moved these two through their locks, so the shift
    // comes on top: the bar goes from 334 to 577 and then to 563. Showing the inspector again
    // takes off 243 and adds 14, which gives 334.
    scroll->resize(scroll->width() + shift, scroll->height());
    percent->move(percent->x() + shift, percent->y());
    MainMenu::Instance().Update();
    return false;
}

bool winDocument::ExportDesign_Action()
{
    winDesignExport::ExportDesign(*this);
    return false;
}

bool winDocument::EditUndo_Action()
{
    // The step and the side of the edit belong together: undoing leaves the text as it was before
    // the step, redoing as it was after it. Mixing them would put the editing position at the
    // wrong place.
    StepThroughHistory(&claUndoManager::Undo, &ItemEditStep::Before);
    return false;
}

bool winDocument::EditRedo_Action()
{
    StepThroughHistory(&claUndoManager::Redo, &ItemEditStep::After);
    return false;
}

void winDocument::StepThroughHistory(std::optional<ItemEditStep> (claUndoManager::*step)(),
                                     QVariant ItemEditStep::*editLeft)
{
    // Editing goes on in the restored copy of what it worked on, and the view stays. What was
    // shown is compared with the copy afterwards, so its project stays until then.
    const ProjectPtr shownProject = DocumentWindowBase::Project;
    // Both are taken before the step, which may replace the project or the shown object and with
    // it what the canvas is working on.
    const claEditor::Showing shown = canEditor->ShowingNow();
    claEditor::Editing editing = canEditor->EditingNow();
    // An edit in place that the step undid or redid goes on where the step leaves it: the same
    // offsets would now point elsewhere in the text.
    try {
        // The manager is looked up at the time of the call through the current project. An empty
        // result means that there was no step or that it carried no edit in place, and the editing
        // state then stays as it was taken.
        if (const std::optional<ItemEditStep> edit = (claUndoManager::Of(Project()).*step)())
            editing.FollowStep(*edit, (*edit).*editLeft);
    } catch (const LoadError& error) {
        App::AddToProtocol(error.Message());
        App::Error(Multilingual::GetString(QStringLiteral("DocumentUndoOpenedChanged")));
    }
    // This also runs after a failed read: the Undo has then changed nothing, and the editing that
    // was noted above is taken up again.
    canEditor->ResumeEditing(editing);
    canEditor->KeepView(shown);
    SetSaveChanged();
}

bool winDocument::FormatLockAlignmentGuides_Action()
{
    claDynamicVariables& bag = Project().Bag();
    // The setting lives in the project itself, so it is saved with it and marks it as changed. No
    // undo step is recorded for it.
    bag.SetValue(claProject::LockAlignmentGuidesKey, !bag.BooleanValue(claProject::LockAlignmentGuidesKey));
    SetSaveChanged();
    return false;
}

// Menus.

MenuLevel* winDocument::FocusedMenuLevel()
{
    // The canvas commands, such as cut and paste, are offered while the canvas has the focus.
    // During a job they are withheld, because they would change the project the job is working on.
    return canEditor->hasFocus() && !JobRunning() ? &mCanvasMenu : nullptr;
}

void winDocument::Event_EnableMenuItems()
{
    MainMenu& menu = MainMenu::Instance();
    const bool job = JobRunning();
    // This branch just switches items off and does not switch them on again; the items handled
    // below it are set both ways, with the job as part of their condition.
    if (job) {
        for (const char* name : {"FileBuildWebsite", "FormatPreview", "FilePublishWebsite", "FileSaveAs", "ExportDesign",
                                 "FormatLockAlignmentGuides"})
            menu.Item(QLatin1String(name))->setEnabled(false);
    }
    // Saving and reverting both need a file and unsaved changes. A project that has no file yet is
    // saved through FileSaveAs.
    const bool saveable = !File.isEmpty() && SaveChanged && !job;
    menu.Item(QStringLiteral("FileSave"))->setEnabled(saveable);
    menu.Item(QStringLiteral("FileRevertToSaved"))->setEnabled(saveable);
    const claUndoManager& undo = claUndoManager::Of(Project());
    // The captions carry the step's title, which changes with the history, so they are set anew
    // together with the enabled state. During a job a caption can still name a step although the
    // command is off.
    menu.Item(QStringLiteral("EditUndo"))->setText(undo.UndoCaption());
    menu.Item(QStringLiteral("EditRedo"))->setText(undo.RedoCaption());
    menu.Item(QStringLiteral("EditUndo"))->setEnabled(undo.CanUndo() && !job);
    menu.Item(QStringLiteral("EditRedo"))->setEnabled(undo.CanRedo() && !job);
    const bool guidesLocked = Project().Bag().BooleanValue(claProject::LockAlignmentGuidesKey);
    // The text names what the command will do next, so locked guides show the text for unlocking.
    menu.Item(QStringLiteral("FormatLockAlignmentGuides"))
        ->setText(guidesLocked ? Text("MenuFormatUnlockAlignmentGuides") : Text("MenuFormatLockAlignmentGuides"));
    for (const auto& [name, shown] : {std::pair{"WindowProperties", ShowProperties}, std::pair{"WindowProject", ShowProject}}) {
        QAction* item = menu.Item(QLatin1String(name));
        // A QAction has to be checkable before its check mark can show, so this comes ahead of
        // setChecked.
        item->setCheckable(true);
        item->setChecked(shown);
    }
}

// The website-built message.

QUrl winDocument::WebAddress(const QString& pageUrl)
{
    const QString trimmed = pageUrl.trimmed();
    if (trimmed.isEmpty())
        return QUrl();
    QUrl address(trimmed, QUrl::StrictMode);
    // A host with a port reads like a scheme: in localhost:8080 QUrl takes localhost for the
    // scheme. The test for :// catches this, and the text is parsed again with http in front.
    if (address.scheme().isEmpty() || !trimmed.contains(QLatin1String("://")))
        address = QUrl(QStringLiteral("http://") + trimmed, QUrl::StrictMode);
    // What is left has to be a valid http or https address with a host; anything else, such as an
    // ftp address, gives an empty QUrl, which OpenInBrowser ignores.
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return address;
}

void winDocument::ShowWebsiteBuiltMessage(claCreateWebsite& website, bool published)
{
    const QString pageUrl = Project().Bag().StringValue(claProject::PageUrlKey);
    MessageDialog dialog;
    dialog.IconKind = MessageDialog::Kind::Note;
    dialog.CancelCaption = Text("ButtonClose");
    // There are three cases. A site that was just built offers to open its local copy, and a
    // published one with an address offers to open that. A published one without an address has
    // nothing to open, so the action button becomes the close button and the cancel button is
    // hidden, which avoids two buttons that both close.
    dialog.CancelButtonVisible = !published || !pageUrl.isEmpty();
    dialog.ActionCaption = !published ? Text("ButtonOpenWebsite")
                                      : (pageUrl.isEmpty() ? Text("ButtonClose") : Text("ButtonOpenWebaddress"));
    dialog.Message = published ? Text("DocumentBuildDialogPublish") : Text("DocumentBuildDialogBuild");
    dialog.AlternateButtonVisible = true;
    dialog.AlternateCaption = Text("ButtonShowcase");
    dialog.Explanation = Text("DocumentBuildDialogExplanation");
    switch (dialog.ShowModal()) {
    case MessageDialog::Button::Action:
        // The list of pages counts from 1, so this is the project's first page. The website object
        // supplies the file written for it and must still exist while the message is open.
        if (!published)
            QDesktopServices::openUrl(QUrl::fromLocalFile(claSitePages::Of(website).GetFileOfPage(Project().Page(1))));
        else
            OpenInBrowser(WebAddress(Project().Bag().StringValue(claProject::PageUrlKey)));
        break;
    case MessageDialog::Button::Alternate:
        // The link comes from the language texts and passes through WebAddress like the one typed
        // by the user, so a text that holds no web address opens nothing.
        OpenInBrowser(WebAddress(Text("DocumentBuildShowcaseLink")));
        break;
    case MessageDialog::Button::Cancel:
        break;
    }
}
