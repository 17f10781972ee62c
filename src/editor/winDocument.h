#pragma once

#include "app/MainMenu.h"
#include "build/claWebsiteDocument.h"
#include "editor/ItemEditStep.h"
#include "files/DocumentWindowBase.h"
#include "services/ui/claWindowMenuWindow.h"

#include <QHash>
#include <QRect>
#include <QUrl>
#include <functional>
#include <optional>

class QMenu;
class QScrollBar;
class claEditor;
class claMiniButton;
class claPagesList;
class claPageArea;
class claPercentPopup;
class claPropertiesEdit;
class claPropertyField;
class claTool;
class claToolsCanvas;
class claUndoManager;

// The window of one open project: the page list with its three buttons on the left, the tool
// palette, the editing canvas with its scroll bars and the zoom pop-up in the middle, and the
// inspector on the right. It answers the document's commands (save, save as, revert, build,
// preview, publish, the two side columns, the guide lock), asks before unsaved changes are
// lost, and tells the user when a website has been built or published.
class winDocument : public claWindowMenuWindow,
                    public DocumentWindowBase,
                    public claWebsiteDocument,
                    public MenuWindow
{
    Q_OBJECT
public:
    // Size of the content at construction, and the smallest the window can be made.
    static constexpr QSize ConstructionSize{827, 429};
    static constexpr QSize MinimumSize{690, 380};

    winDocument();
    ~winDocument() override;

    // A new document window, shown; its opening lists it and gives it an empty project.
    static winDocument* OpenNew();

    // One control of the layout table: window coordinates and the edges it keeps at their
    // distance from the same edge of its parent when the parent changes size.
    enum Lock { LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };
    struct ControlRow
    {
        QString Name;
        // "" for the window.
        QString Parent;
        QRect Place;
        int Locks = 0;
    };
    static const QList<ControlRow>& ControlTable();
    static const ControlRow& Row(const QString& name);
    // A control of the table by name; throws when there is none.
    QWidget* Control(const QString& name) const;

    // The title: the document name alone, or "DocumentTitle" with the shown page's title (a
    // page of the tree), the shown template page's name or the shown template area's name.
    static QString TitleFor(const QString& documentName, const claProject& project, const claPage* shownPage,
                            const claPageArea* shownArea);
    // The address opened after a publication: http and https only, "http://" put in front of
    // an address without a scheme; an empty URL for anything else.
    static QUrl WebAddress(const QString& pageUrl);

    // The save dialog: the chosen path, "" when cancelled. Tests answer it.
    using SaveDialog = std::function<QString(QWidget* window, const QString& proposedPath, const QString& filter)>;
    static void SetSaveDialog(SaveDialog dialog);

    // The document's state.
    bool ShowProperties = true;
    bool ShowProject = true;
    // While set, inspector changes record no undo step (a text item is edited in place).
    bool LockUndo = false;

    // The document commands.
    bool FileBuildWebsite_Action();
    bool FormatPreview_Action();
    bool FilePublishWebsite_Action();
    bool FileSave_Action();
    bool FileSaveAs_Action();
    bool FileRevertToSaved_Action();
    bool WindowProject_Action();
    bool WindowProperties_Action();
    bool FormatLockAlignmentGuides_Action();
    bool ExportDesign_Action();
    bool EditUndo_Action();
    bool EditRedo_Action();

    // The menus while this window is in front.
    MenuLevel& WindowMenuLevel() override { return mWindowMenu; }
    MenuLevel* FocusedMenuLevel() override;
    void Event_EnableMenuItems();
    // Asks whether to save unsaved changes; true keeps the window open.
    bool Event_CancelClose();

    // DocumentWindowBase
    QObject* Window() override { return this; }
    void SetModifiedMark(bool modified) override;
    void BringToFront() override;
    void CloseWindow() override;
    void NewProject() override;
    void ShowNothing() override;
    void UpdatePagesList() override;
    void SetTitle() override;
    void SaveProjectForUndo(const QString& title) override;
    void SaveOpenedForUndo(std::shared_ptr<const claOpenedProject> opened) override;
    // Records the page, template page or template area the canvas shows.
    void SavePageForUndo();
    QString AskSaveFile(const QString& proposedName, const FileType& filter) override;

    // claWebsiteDocument
    claProject& Project() override;
    QString SuggestionName() const override { return DocumentWindowBase::SuggestionName; }
    std::shared_ptr<claPage> ShownPage() const override;
    void ShowWebsiteBuiltMessage(claCreateWebsite& website, bool published) override;
    std::unique_ptr<PublishDialog> NewPublishWindow() override;

    // The inspector column's controls.
    claPropertiesEdit* canProperties = nullptr;
    claPropertyField* txtProperties = nullptr;
    QScrollBar* scrProperties = nullptr;
    // The middle column's controls.
    claEditor* canEditor = nullptr;
    QScrollBar* scrVertical = nullptr;
    QScrollBar* scrHorizotal = nullptr;
    claPercentPopup* canPercent = nullptr;
    claToolsCanvas* canTools = nullptr;
    // Carries the tooltip of the palette's pointed tool; the palette moves it over that tool.
    QWidget* canHelpTag = nullptr;
    // The project column's controls.
    claPagesList* lstPages = nullptr;
    claMiniButton* canRemove = nullptr;
    claMiniButton* canDuplicate = nullptr;
    claMiniButton* canAddPage = nullptr;

protected:
    void Event_Open() override;
    void Event_Activate() override;
    void Event_Close() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    QWidget* MakeControl(const ControlRow& row, QWidget* parent);
    void SetUpControls();
    void AddMenuHandlers();
    void FollowLocks(QWidget* parent, const QSize& oldSize);
    bool JobRunning() const;
    void StartJob(class claPerformThread* job);
    void RemoveFromDocumentList();
    void ConnectPageList();
    void ConnectCanvas();
    void ConnectInspector();
    QScrollBar* MakeScrollBar(const QString& name, QWidget* parent);
    void BindCanvasMenu();
    void canProperties_PropertyChanged();
    void canEditor_SetScrollMaximum(int32_t horizontal, int32_t vertical);
    void canTools_PlaceTool(const std::shared_ptr<claTool>& tool);
    // Wheel deltas move the scroll bars unscaled: one unit is one pixel.
    static void MoveBy(QScrollBar* bar, int32_t delta);
    // The page buttons' state follows the page list's selected row.
    void lstPages_Change();
    void lstPages_ConstructContextualMenu(QMenu* menu);
    void RunPageOperation(bool (*operation)(claPagesList&));
    // Undo or Redo, with the editing of the shown page or template area carried over; editLeft
    // picks where the step leaves the item it edited in place (before or after its change).
    void StepThroughHistory(std::optional<ItemEditStep> (claUndoManager::*step)(), QVariant ItemEditStep::*editLeft);
    // Binds the page list and the undo history to the window's project.
    void BindProject();

    QWidget* mContent;
    QHash<QString, QWidget*> mControls;
    MenuLevel mWindowMenu;
    // The canvas's Edit and Format commands while it holds the focus.
    MenuLevel mCanvasMenu;
};
