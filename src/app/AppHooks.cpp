/*
 * Stores functions, lambdas and factories in static hooks of other classes, and registers ten item
 * kinds together with their tool items. Control later runs the other way: a lambda stored here
 * runs when the class holding the hook calls it. None of the lambdas captures anything, so they
 * keep no object alive and work from their arguments or from MainMenu::Instance(). The hooks are
 * shared by the whole process, so Install has to come before the code that calls them.
 */
#include "app/AppHooks.h"

#include "app/MainMenu.h"
#include "app/MessageBox.h"
#include "build/claHtmlExportThread.h"
#include "build/claWebsiteExport.h"
#include "inspector/InspectorDialogs.h"
#include "inspector/ui/winEditCode.h"
#include "items/code/claItemCode.h"
#include "items/code/claToolItemCode.h"
#include "items/counter/claItemCounter.h"
#include "items/form/claItemForm.h"
#include "items/form/claToolItemForm.h"
#include "items/form/ui/winFormEdit.h"
#include "items/frame/claItemFrame.h"
#include "items/gallery/claItemGallery.h"
#include "items/gallery/claPropertyEditButtonGallerySource.h"
#include "items/gallery/claToolItemGallery.h"
#include "items/gallery/ui/GallerySourceFolderDialog.h"
#include "items/media/claItemMedia.h"
#include "items/media/claToolItemMedia.h"
#include "items/media/ui/MultimediaMovieInfo.h"
#include "items/menu/claItemMenu.h"
#include "items/menu/claToolItemMenu.h"
#include "items/counter/claToolItemCounter.h"
#include "items/frame/claItemFrame.h"
#include "items/frame/claToolItemFrame.h"
#include "items/picture/claItemPicture.h"
#include "items/picture/claToolItemPicture.h"
#include "items/shape/claItemShape.h"
#include "items/shape/claToolItemShape.h"
#include "items/text/claItemText.h"
#include "items/text/claToolItemText.h"
#include "items/text/claPropertyEditDate.h"
#include "items/text/ui/winEditDate.h"
#include "media/claMedia.h"
#include "media/ui/winEditMedia.h"
#include "media/ui/winMediaImport.h"
#include "model/claProject.h"
#include "pages/EditorHost.h"
#include "pages/claContextMenu.h"
#include "pages/claItemKinds.h"
#include "parts/claFont.h"
#include "parts/claLink.h"
#include "parts/ui/winEditFontTemplates.h"
#include "parts/ui/winEditMetaTags.h"
#include "parts/ui/winFont.h"
#include "parts/ui/winLink.h"
#include "services/App.h"
#include "services/MessageDialog.h"
#include "services/claPerformThread.h"
#include "services/ui/FileDialogs.h"
#include "services/ui/claWindowMenuWindow.h"
#include "services/ui/winBuildError.h"
#include "services/ui/winPerform.h"
#include "services/ui/winProtocol.h"
#include "text/claCursorBlinkTimer.h"

#include <QWidget>

namespace {

// The hook passes its window as a plain QObject, while the dialog takes a QWidget. For null, or
// for an object that is no widget, qobject_cast yields null and the dialog gets no parent window.
QString AskBuildTarget(QObject* window, const QString& suggestedPath)
{
    return FileDialogs::BuildTarget(qobject_cast<QWidget*>(window), suggestedPath);
}

void InstallInspectorDialogs()
{
    // These hooks are static members assigned directly, so a repeated call only stores the same
    // targets again.
    InspectorDialogs::EditCode = &winEditCode::Edit;
    InspectorDialogs::EditMetaTags = &winEditMetaTags::Edit;
    // ShowFontEditor is a member of the font being edited, so a lambda turns the hook's two
    // arguments into that call and fixes the last parameter at 0.
    InspectorDialogs::EditFont = [](claFont& font, Dictionary* changed) { return font.ShowFontEditor(changed, 0); };
    InspectorDialogs::EditFontTemplates = &winEditFontTemplates::ShowFontTemplatesEditor;
}

} // namespace

void AppHooks::Install()
{
    MessageDialog::SetRunner(&MessageBox::Run);
    App::SetProtocolListener(&winProtocol::AddLine);
    claPerformThread::SetSheetFactory(&winPerform::Show);
    // MainMenu::Instance() is called inside the lambda and not here, because its first call
    // creates widgets, which Qt allows only once the QApplication exists.
    claWindowMenuWindow::SetMenuBarMaker([](QWidget* window) { return MainMenu::Instance().NewMenuBar(window); });
    claHtmlExportThread::SetTargetDialog(&AskBuildTarget);
    claWebsiteExport::SetErrorPresenter([](const OneBasedList<QString>& errors) { winBuildError::ShowErrors(errors); });
    // Each call makes a new dialog, which the caller owns through the unique_ptr.
    claMedia::SetImportDialogFactory([] { return std::make_unique<winMediaImport>(); });
    claMedia::SetMediaEditor(&winEditMedia::Edit);
    claLink::SetEditor(&winLink::Edit);
    InstallInspectorDialogs();
    // Each kind takes a pair of lines under one name, first the item class and then its tool item
    // class. Keep the two strings of a pair identical.
    claItemKinds::Register<claItemText>(QStringLiteral("Text"));
    claItemKinds::RegisterTool<claToolItemText>(QStringLiteral("Text"));
    // A project may have no editor; the caret refresh is then skipped.
    claCursorBlinkTimer::SetEditorRefresh([](claProject& project, bool caretShown) {
        if (project.Editor)
            project.Editor->RefreshCaret(caretShown);
    });
    claPropertyEditDate::EditDate = &winEditDate::Edit;
    claItemKinds::Register<claItemShape>(QStringLiteral("Shape"));
    claItemKinds::RegisterTool<claToolItemShape>(QStringLiteral("Shape"));
    claItemKinds::Register<claItemPicture>(QStringLiteral("Picture"));
    claItemKinds::RegisterTool<claToolItemPicture>(QStringLiteral("Picture"));
    claItemKinds::Register<claItemFrame>(QStringLiteral("Frame"));
    claItemKinds::RegisterTool<claToolItemFrame>(QStringLiteral("Frame"));
    claItemKinds::Register<claItemCode>(QStringLiteral("Code"));
    claItemKinds::RegisterTool<claToolItemCode>(QStringLiteral("Code"));
    claItemKinds::Register<claItemCounter>(QStringLiteral("Counter"));
    claItemKinds::RegisterTool<claToolItemCounter>(QStringLiteral("Counter"));
    claItemKinds::Register<claItemMenu>(QStringLiteral("Menu"));
    claItemKinds::RegisterTool<claToolItemMenu>(QStringLiteral("Menu"));
    claItemKinds::Register<claItemGallery>(QStringLiteral("Gallery"));
    claItemKinds::RegisterTool<claToolItemGallery>(QStringLiteral("Gallery"));
    claPropertyEditButtonGallerySource::SetFolderChooser(&GallerySourceFolderDialog::Choose);
    MultimediaMovieInfo::Install();
    claItemKinds::Register<claItemMedia>(QStringLiteral("Media"));
    claItemKinds::RegisterTool<claToolItemMedia>(QStringLiteral("Media"));
    claContextMenu::SetMenuBarItems([](const QStringList& names) {
        // The actions returned below are the menu bar's own, not copies, so their enabled states
        // are brought up to date first. While a menu has the keyboard, Update leaves them as they
        // were.
        MainMenu::Instance().Update();
        QList<QAction*> items;
        // Keeps the order of the names: "EditCut", "EditCopy" gives those two actions in that
        // order. A name outside the menu table makes Item throw, and no list is returned.
        for (const QString& name : names)
            items << MainMenu::Instance().Item(name);
        return items;
    });
    claItemKinds::Register<claItemForm>(QStringLiteral("Form"));
    claItemKinds::RegisterTool<claToolItemForm>(QStringLiteral("Form"));
    claFormElement::SetDialog(&winFormEdit::Run);
}
