#pragma once

#include "app/MainMenu.h"
#include "app/claApplication.h"
#include "editor/claEditor.h"
#include "editor/claPagesList.h"
#include "editor/winDocument.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "services/App.h"
#include "services/MessageDialog.h"
#include "services/claPerformThread.h"
#include "services/ui/claWindowMenuWindow.h"
#include "support/Languages.h"
#include "support/WindowJobs.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// The application object with its menus, document windows made through it, and the user's
// answers to messages and save dialogs given by the test.
class DocumentWindowFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        mSavedPreferences = App::Preferences();
        App::Preferences().RecentFiles.Clear();
        claWindowMenuWindow::SetStoredGeometry(QRect());
        Shell = std::make_unique<claApplication>();
        Multilingual::LocalizeMenu(MainMenu::Instance().Root());
        MessageDialog::SetRunner([this](const MessageDialog& dialog) {
            Messages << dialog.Message;
            Explanations << dialog.Explanation;
            return Answers.isEmpty() ? MessageDialog::Button::Cancel : Answers.takeFirst();
        });
        winDocument::SetSaveDialog([this](QWidget*, const QString& proposed, const QString&) {
            Proposed << proposed;
            return SaveAnswer;
        });
    }

    void TearDown() override
    {
        FinishJobs();
        const OneBasedList<DocumentWindowBase*> windows = App::DocumentWindow();
        for (DocumentWindowBase* window : windows) {
            window->SaveChanged = false;
            window->CloseWindow();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Shell.reset();
        MessageDialog::SetRunner({});
        winDocument::SetSaveDialog([](QWidget*, const QString&, const QString&) { return QString(); });
        App::Preferences() = mSavedPreferences;
    }

    // Lets every running job of the document windows end.
    static void FinishJobs() { FinishWindowJobs(); }

    static QAction* Item(const char* name) { return MainMenu::Instance().Item(QLatin1String(name)); }

    // A new document window in front showing its start page, which holds at least one area.
    winDocument& NewWindowWithArea()
    {
        winDocument& window = Shell->NewFile();
        window.show();
        QApplication::setActiveWindow(&window);
        if (!window.lstPages->Select({PageListRow::Page, 1})) {
            ADD_FAILURE() << "no start page";
            return window;
        }
        claPage& page = *window.canEditor->Page;
        if (page.Area.IsEmpty())
            page.Area.Append(std::make_shared<claPageArea>(&window.Project(), std::make_shared<claDynamicVariables>(),
                                                           window.Project().GetId(), QString()));
        return window;
    }
    static DocumentWindowBase& Base(winDocument& window) { return window; }

    // path opened as File > Open does, its job ended: the newest window, null when it is no document window.
    static winDocument* Opened(const QString& path)
    {
        App::ReadFile(path, false, nullptr);
        FinishJobs();
        return dynamic_cast<winDocument*>(App::DocumentWindow()(App::DocumentWindow().Count()));
    }
    // source saved as path and closed, then path opened again.
    winDocument* SavedAndReopened(winDocument& source, const QString& path)
    {
        SaveAnswer = path;
        source.FileSaveAs_Action();
        source.close();
        return Opened(path);
    }

    std::unique_ptr<claApplication> Shell;
    QList<MessageDialog::Button> Answers;
    QStringList Messages;
    QStringList Explanations;
    QStringList Proposed;
    // What the save dialog answers; "" is Cancel.
    QString SaveAnswer;

private:
    claPreferences mSavedPreferences;
};
