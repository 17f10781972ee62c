#include "ui/editor/DocumentWindowFixture.h"

#include "editor/claEditor.h"
#include "editor/claPagesList.h"
#include "editor/claToolsCanvas.h"
#include "editor/claUndoManager.h"
#include "inspector/InspectorDialogs.h"
#include "inspector/claPropertyEdit.h"
#include "inspector/ui/claPropertiesEdit.h"
#include "inspector/ui/claPropertyField.h"
#include "items/form/claFormElement.h"
#include "items/gallery/claPropertyEditButtonGallerySource.h"
#include "items/picture/claItemPicture.h"
#include "items/text/claPropertyEditDate.h"
#include "media/MediaTestDoubles.h"
#include "media/claMedia.h"
#include "pages/claItemKinds.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "pages/claTool.h"
#include "pages/claTools.h"
#include "parts/claLink.h"
#include "platform/NilObjectException.h"
#include "services/ui/winPerform.h"
#include "support/StoredBytes.h"

#include <QColorDialog>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <tuple>

namespace {

QString Text(const char* key)
{
    return Multilingual::GetString(QLatin1String(key));
}

// Where two saved projects part, for a failure message that stays short.
std::string Difference(const QByteArray& expected, const QByteArray& actual)
{
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    return QStringLiteral("%1 bytes expected, %2 saved; they part at byte %3")
        .arg(expected.size())
        .arg(actual.size())
        .arg(at)
        .toStdString();
}

// The saved project with the names of its media entries left out. A file row that imports a
// file the library holds already reuses that entry and renames it; the name belongs to the
// library, not to the page, and an entry that is back in the library keeps the name it has
// there, so page steps neither undo nor redo it. Everything else of the entries is compared.
QByteArray WithoutMediaNames(const QByteArray& project, claMedia& media)
{
    QByteArray records = Saved(media);
    if (!project.endsWith(records))
        return project;
    QByteArray unnamed;
    BinaryStream in(&records);
    BinaryStream out(&unnamed);
    const int32_t count = in.ReadInt32();
    out.WriteInt32(count);
    for (int32_t i = 0; i < count; ++i) {
        out.WriteInt32(in.ReadInt32());
        in.ReadPString();
        out.WritePString(in.ReadPString());
        out.WritePString(in.ReadPString());
        const int32_t length = in.ReadInt32();
        out.WriteInt32(length);
        out.WriteBytes(in.ReadBytes(length));
    }
    return project.left(project.size() - records.size()) + unnamed;
}

// The user's answers to every dialog an inspector row, a command or a context entry opens:
// the hooks the program offers get doubles that confirm, and the few dialogs the inspector
// opens itself (file chooser, colour dialog, pop-up menu) are answered while they run. Any
// other modal window but a job's progress sheet is noted and closed, so that nothing waits
// for ever.
class DialogAnswers
{
public:
    explicit DialogAnswers(const QString& pictureFolder) : mFolder(pictureFolder)
    {
        InspectorDialogs::EditCode = [](QString& text) {
            text += QStringLiteral("<b>sweep</b>");
            return true;
        };
        InspectorDialogs::EditMetaTags = [](QString& text) {
            text = QStringLiteral("keywords\tsweep");
            return true;
        };
        InspectorDialogs::EditFont = [](claFont&, Dictionary*) { return true; };
        InspectorDialogs::EditFontTemplates = [](const std::shared_ptr<claFontTemplates>&) {};
        claLink::SetEditor([](claLink&) { return claLink::MakeRecord(claLink::KindCustom, true, QStringLiteral("http://example.org/")); });
        claPropertyEditDate::EditDate = [](QDateTime& date) {
            date = QDateTime(QDate(2024, 5, 17), QTime(9, 30), QTimeZone::utc());
            return true;
        };
        claFormElement::SetDialog([](claFormEditFields&) { return true; });
        claPropertyEditButtonGallerySource::SetFolderChooser([this] { return mFolder; });
        claMedia::SetImportDialogFactory([] { return std::make_unique<AcceptingImportDialog>(); });
        claMedia::SetMediaEditor([](claMedia&, QList<MediaEditorRow>&) { return true; });
        QObject::connect(&mTimer, &QTimer::timeout, [this] { Answer(); });
        mTimer.start(20);
    }

    QStringList Unexpected;

private:
    void Answer()
    {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            ChooseFrom(*menu);
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            const QString red = QDir(mFolder).filePath(QStringLiteral("red.png"));
            files->selectFile(red);
            // selectFile leaves the name box as it is while the box has the focus.
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(red);
            QMetaObject::invokeMethod(files, "accept");
        } else if (auto* colours = qobject_cast<QColorDialog*>(modal)) {
            colours->setCurrentColor(QColor(12, 34, 56));
            colours->accept();
        } else if (qobject_cast<winPerform*>(modal)) {
            // A background job's progress sheet: the job closes it when it ends.
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            Unexpected << QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        }
    }

    // The first entry that is not chosen already, else the first there is.
    static void ChooseFrom(QMenu& menu)
    {
        QAction* chosen = nullptr;
        for (QAction* entry : menu.actions()) {
            if (entry->isSeparator() || !entry->isEnabled())
                continue;
            if (!chosen || (chosen->isChecked() && !entry->isChecked()))
                chosen = entry;
        }
        if (!chosen) {
            menu.close();
            return;
        }
        menu.setActiveAction(chosen);
        QTest::keyClick(&menu, Qt::Key_Return);
    }

    QString mFolder;
    QTimer mTimer;
};

// What the sweep does to the swept thing, step by step, as a user does it.
class EditingSweep : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        QImage picture(80, 60, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(Folder.filePath(QStringLiteral("red.png"))));
        Answers = std::make_unique<DialogAnswers>(Folder.path());
    }

    void TearDown() override
    {
        claTool::DragItem().reset();
        Answers.reset();
        DocumentWindowFixture::TearDown();
    }

    // A new document showing its start page, one page area dropped from the palette on it and
    // taken into area edit mode.
    void OpenDocumentWithArea()
    {
        Window = &Shell->NewFile();
        Window->show();
        QApplication::setActiveWindow(Window);
        ASSERT_TRUE(Window->lstPages->Select({PageListRow::Page, 1}));
        DropTool(1, QPoint(150, 150));
        ASSERT_EQ(Page().Area.Count(), 1);
        Page().ChangeSelection(1);
        Page().StartEdit();
    }

    claPage& Page() { return Checked(Window->canEditor->Page); }
    claPageArea& Area() { return Checked(Page().Area(1)); }
    claProperties& Inspector() { return Checked(Window->canProperties->Properties); }
    claUndoManager& Undo() { return claUndoManager::Of(Window->Project()); }
    QByteArray Bytes() { return WithoutMediaNames(Saved(Window->Project()), Checked(Window->Project().Media)); }
    // The items of the shown page's first area; 0 when no page with an area is shown.
    int ItemCount()
    {
        const PagePtr& page = Window->canEditor->Page;
        return page && !page->Area.IsEmpty() ? page->Area(1)->Item.Count() : 0;
    }

    // Drags palette tool index onto the canvas at point, as the palette's drag does.
    void DropTool(int index, const QPoint& point)
    {
        claTools& palette = Window->canTools->Tools;
        ASSERT_LE(index, palette.Tool.Count());
        const std::unique_ptr<QMimeData> data = palette.Tool(index)->MakeDragData();
        claEditor& canvas = *Window->canEditor;
        canvas.Event_DragEnter(data.get(), true, Qt::CopyAction);
        canvas.Event_DragOver(point.x(), point.y(), data.get(), true, Qt::CopyAction);
        canvas.Event_DropObject(data.get(), true, Qt::CopyAction);
    }

    // The start page shown, its area in edit mode, the area's first item alone selected (none
    // when item is false), the canvas focused and the inspector drawn.
    void Reselect(bool item = true)
    {
        if (!Window->canEditor->Page)
            Window->lstPages->Show(PageListRow::Page, 1);
        if (!Page().EditSeletedArea) {
            Page().ChangeSelection(1);
            Page().StartEdit();
        }
        claPageArea& area = Area();
        area.DeselectAll();
        if (item && !area.Item.IsEmpty())
            area.Selected.Append(area.Item(1));
        area.SelectionChanged();
        QApplication::setActiveWindow(Window);
        Window->canEditor->setFocus();
        Window->canProperties->repaint();
    }

    static void Settle()
    {
        FinishJobs();
        QCoreApplication::processEvents();
    }

    static bool Run(const QString& item) { return MainMenu::Instance().Trigger(item); }

    // One step: after Undo the project saves as before it, after Redo as after it. A step that
    // took the swept item away is undone once more, so that the steps after it find it again.
    void Step(const QString& what, const std::function<void()>& act)
    {
        SCOPED_TRACE(what.toStdString());
        const QByteArray before = Bytes();
        const int32_t position = Undo().Position;
        const int items = ItemCount();
        act();
        Settle();
        const QByteArray after = Bytes();
        if (after == before && Undo().Position == position)
            return;
        Run(QStringLiteral("EditUndo"));
        Settle();
        const QByteArray undone = Bytes();
        EXPECT_TRUE(undone == before) << "after Undo: " << Difference(before, undone);
        Run(QStringLiteral("EditRedo"));
        Settle();
        const QByteArray redone = Bytes();
        EXPECT_TRUE(redone == after) << "after Redo: " << Difference(after, redone);
        if (ItemCount() < items) {
            Run(QStringLiteral("EditUndo"));
            Settle();
        }
    }

    int SectionCount() { return Inspector().Section.Count(); }
    int RowCount(int s) { return s <= SectionCount() ? Inspector().Section(s)->Properties.Count() : 0; }

    // Every row of the sections whose titles are not in skipped: its checkbox, then its box.
    void SweepRows(const QString& kind, const QSet<QString>& skipped, bool item)
    {
        for (int s = 1; s <= SectionCount(); ++s) {
            Reselect(item);
            if (s > SectionCount() || skipped.contains(Inspector().Section(s)->Title))
                continue;
            for (int r = 1; r <= RowCount(s); ++r) {
                for (bool checkbox : {true, false}) {
                    Reselect(item);
                    if (r > RowCount(s))
                        break;
                    const SectionPtr section = Inspector().Section(s);
                    const auto* edit = dynamic_cast<const claPropertyEdit*>(section->Properties(r).get());
                    if (!edit || (checkbox && !edit->HasCheckbox))
                        continue;
                    const QString what = kind + QStringLiteral(": row \"%1\" of \"%2\"%3")
                                                    .arg(edit->Caption, section->Title,
                                                         checkbox ? QStringLiteral(", its checkbox") : QString());
                    Step(what, [&] { ClickRow(s, r, checkbox); });
                }
            }
        }
    }

    // Opens section s and clicks row r on its checkbox or its box; an inline field that opens
    // gets a value and Return.
    void ClickRow(int s, int r, bool checkbox)
    {
        claProperties& inspector = Inspector();
        if (!inspector.IsSectionOpen(s))
            inspector.ChangeSelected(s, false);
        Window->canProperties->ScrollY = 0;
        Window->canProperties->repaint();
        int32_t y = 0;
        for (int i = 1; i < s; ++i)
            y += inspector.Section(i)->GetHeight(inspector.IsSectionOpen(i));
        y += claPropertyEditSection::RowsHitTop;
        const SectionPtr section = inspector.Section(s);
        for (int i = 1; i < r; ++i)
            y += section->Properties(i)->CallGetHeight();
        y += section->Properties(r)->CallGetHeight() / 2;
        const int width = Window->canProperties->width();
        Window->canProperties->RouteClick(checkbox ? 8 : width * 3 / 4, y);
        claPropertyField* field = Window->txtProperties;
        if (field->IsEditing()) {
            field->setText(QStringLiteral("7"));
            QTest::keyClick(field, Qt::Key_Return);
        }
    }

    // Every entry of the swept item's context menu but the menu bar's own items, which run as
    // menu commands, and the help entries.
    void SweepContextMenu(const QString& kind)
    {
        QSet<QAction*> menuBar;
        for (const char* name : {"HelpInternet", "HelpPavluneHelp"})
            menuBar << MainMenu::Instance().Item(QLatin1String(name));
        for (int k = 0;; ++k) {
            Reselect();
            if (Area().Item.IsEmpty())
                return;
            claPageItem& item = *Area().Item(1);
            QMenu menu;
            const QPoint at(item.DrawX + 4, item.DrawY + 4);
            if (!Window->canEditor->ConstructContextualMenu(menu, at.x(), at.y()))
                return;
            QList<QAction*> entries;
            for (QAction* entry : menu.actions()) {
                EXPECT_NE(entry->text(), QStringLiteral("-")) << kind.toStdString() << ": a separator shown as text";
                if (!entry->isSeparator() && entry->isEnabled() && !entry->menu() && !menuBar.contains(entry)
                    && !IsMenuBarItem(entry))
                    entries << entry;
            }
            if (k >= entries.size())
                return;
            QAction* entry = entries[k];
            Step(kind + QStringLiteral(": context entry \"%1\"").arg(entry->text()), [&] { entry->trigger(); });
        }
    }

    static bool IsMenuBarItem(QAction* entry)
    {
        for (const char* name : MenuCommands)
            if (MainMenu::Instance().Item(QLatin1String(name)) == entry)
                return true;
        return false;
    }

    // The Edit and Format menus' commands on the selection, the destructive ones last. The
    // guide lock is a setting that records no undo step.
    static constexpr const char* MenuCommands[] = {
        "EditSelectAll",    "EditDeselectAll",    "EditCopy",           "EditPaste",
        "EditDuplicate",    "FormatBringForward", "FormatBringToFront", "FormatSendBackward",
        "FormatSendToBack", "FormatLock",         "FormatUnlock",       "EditClear",
        "EditCut",
    };

    void SweepMenuCommands(const QString& kind)
    {
        for (const char* name : MenuCommands) {
            Reselect();
            MainMenu::Instance().Update();
            if (!Item(name)->isEnabled())
                continue;
            Step(kind + QStringLiteral(": menu command ") + QLatin1String(name), [&] { Run(QLatin1String(name)); });
        }
    }

    void DrawAtZooms()
    {
        Reselect();
        for (double zoom : {0.5, 2.0, 1.0}) {
            Window->canEditor->SetZoom(zoom);
            Window->canEditor->grab();
        }
    }

    // Saves under a file, closes and opens it again: the opened project saves as the closed one.
    void SaveAndReopen(const QString& kind)
    {
        SCOPED_TRACE(kind.toStdString());
        SaveAnswer = Folder.filePath(QStringLiteral("sweep.pvp"));
        Window->FileSaveAs_Action();
        const QByteArray saved = Bytes();
        ASSERT_TRUE(Window->close());
        App::ReadFile(SaveAnswer, false, nullptr);
        Settle();
        ASSERT_GE(App::DocumentWindow().Count(), 1);
        Window = dynamic_cast<winDocument*>(App::DocumentWindow()(App::DocumentWindow().Count()));
        ASSERT_TRUE(Window);
        ASSERT_EQ(Window->File, SaveAnswer);
        const QByteArray reopened = Bytes();
        EXPECT_TRUE(reopened == saved) << Difference(saved, reopened);
        Window->close();
        QFile::remove(SaveAnswer);
    }

    QTemporaryDir Folder;
    std::unique_ptr<DialogAnswers> Answers;
    winDocument* Window = nullptr;
};

// Each kind of the palette in a document of its own: dropped, selected, every row, context entry
// and menu command run, drawn at two zooms, saved and opened again. The page area itself, with
// nothing selected, comes first and gives the sections that each item kind shares with it.
TEST_F(EditingSweep, EveryItemKindRowAndCommandUndoesAndRedoesAndReopens)
{
    OpenDocumentWithArea();
    Reselect(false);
    QSet<QString> shared;
    for (const SectionPtr& section : Inspector().Section)
        shared << section->Title;
    SweepRows(QStringLiteral("page area"), {}, false);
    SaveAndReopen(QStringLiteral("page area"));

    const QStringList kinds = claItemKinds::PaletteOrder();
    for (int k = 0; k < kinds.size(); ++k) {
        const QString kind = kinds[k];
        SCOPED_TRACE(kind.toStdString());
        OpenDocumentWithArea();
        Step(kind + QStringLiteral(": drop"), [&] {
            DropTool(k + 1, QPoint(Area().DrawContentX + 60, Area().DrawContentY + 60));
        });
        ASSERT_EQ(Area().Item.Count(), 1) << kind.toStdString();
        SweepRows(kind, shared, true);
        SweepContextMenu(kind);
        SweepMenuCommands(kind);
        DrawAtZooms();
        SaveAndReopen(kind);
    }
    EXPECT_TRUE(Answers->Unexpected.isEmpty()) << Answers->Unexpected.join(QStringLiteral(", ")).toStdString();
}

// A picture goes into a picture item as a new user puts it there: the "Picture file" checkbox
// switches the row on, its button takes the file.
TEST_F(EditingSweep, APictureIsPutIntoAPictureItemThroughItsCheckboxAndFileButton)
{
    OpenDocumentWithArea();
    const int picture = static_cast<int>(claItemKinds::PaletteOrder().indexOf(QStringLiteral("Picture"))) + 1;
    ASSERT_GT(picture, 0);
    DropTool(picture, QPoint(Area().DrawContentX + 60, Area().DrawContentY + 60));
    ASSERT_EQ(Area().Item.Count(), 1);
    const QString caption = Text("PicturePropertyPictureFile");
    const auto findRow = [&]() -> std::pair<int, int> {
        for (int s = 1; s <= Inspector().Section.Count(); ++s)
            for (int r = 1; r <= Inspector().Section(s)->Properties.Count(); ++r)
                if (const auto* edit = dynamic_cast<const claPropertyEdit*>(Inspector().Section(s)->Properties(r).get()))
                    if (edit->Caption == caption)
                        return {s, r};
        return {0, 0};
    };
    auto [s, r] = findRow();
    ASSERT_GT(s, 0) << "no row " << caption.toStdString();
    ClickRow(s, r, true);
    Settle();
    std::tie(s, r) = findRow();
    ASSERT_GT(s, 0);
    const auto& row = dynamic_cast<const claPropertyEdit&>(*Inspector().Section(s)->Properties(r));
    EXPECT_TRUE(row.IsLive()) << "the checkbox switches the file button on";
    ClickRow(s, r, false);
    Settle();
    const claDynamicVariables& bag = Area().Item(1)->Bag();
    EXPECT_GE(bag.IntegerValue(claItemPicture::FileIdKey), 1);
    EXPECT_EQ(bag.IntegerValue(claItemPicture::OrginalWidthKey), 80);
    EXPECT_EQ(bag.IntegerValue(claItemPicture::OrginalHeightKey), 60);
}

} // namespace
