/*
 * Gives tests a document window without a screen, a fixture that catches dialogs, and helpers that
 * fill a project and read or write whole files. A TestWindow is in the program's window list while
 * it lives, and records or counts what it is asked to do. WindowsFixture installs a window factory
 * and a message runner before each test: new windows land in Created, messages in Shown, and
 * QuestionAnswer is the reply. Afterwards the hooks are removed before the windows are destroyed,
 * and the preferences are put back.
 */
#pragma once

#include "services/App.h"
#include "services/FileType.h"
#include "services/MessageDialog.h"
#include "files/DocumentWindowBase.h"
#include "files/claOpenedProject.h"
#include "media/claMedia.h"
#include "model/claProject.h"
#include "pages/claItemNotSupported.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "parts/claFont.h"
#include "parts/claFontTemplates.h"
#include "platform/BinaryStream.h"
#include "services/Multilingual.h"
#include "support/MediaEntries.h"
#include "services/claPerformThread.h"
#include "support/Languages.h"
#include "support/WindowJobs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

inline DynPtr NewBag()
{
    return std::make_shared<claDynamicVariables>();
}

// A project with a page tree, a template page and area, an item, a font template, used
// media, an information text and a preview picture.
inline void FillProject(claProject& project)
{
    // Both ids are used below: FavIconId refers to 1 and BackgroundImage to 2. They have to be
    // changed together, or a bag would point to other media.
    AddMediaEntries(*project.Media, {{1, "favicon"}, {2, "area picture"}});
    project.Bag().SetValue(QStringLiteral("FavIconId"), 1);
    project.Bag().SetValue(QStringLiteral("PageUrl"), QStringLiteral("http://example.org"));
    project.Information = QStringLiteral("Blue sky design");
    QImage preview(4, 3, QImage::Format_ARGB32_Premultiplied);
    preview.fill(QColor(10, 120, 200));
    // One pixel of another colour, so that a preview filled with a single colour would not pass
    // for this one.
    preview.setPixelColor(1, 1, QColor(255, 0, 0));
    project.PreviewPicture = preview;

    auto start = std::make_shared<claPage>(&project, NewBag(), 1, 0, QString());
    start->Bag().SetValue(QStringLiteral("HasSubPages"), true);
    project.Page.Append(start);
    auto about = std::make_shared<claPage>(&project, NewBag(), 2, 1, QStringLiteral("about.htm"));
    auto area = std::make_shared<claPageArea>(&project, NewBag(), 3, QString());
    area->Bag().SetValue(QStringLiteral("BackgroundImage"), 2);
    auto item = claPageItem::New<claItemNotSupported>(&project, NewBag());
    item->Bag().SetValue(QStringLiteral("Type"), QStringLiteral("Video"));
    area->Item.Append(item);
    about->Area.Append(area);
    project.Page.Append(about);
    project.TemplatePage.Append(std::make_shared<claPage>(&project, NewBag(), 4, 0, QStringLiteral("Layout")));
    project.TemplateArea.Append(std::make_shared<claPageArea>(&project, NewBag(), 5, QStringLiteral("Header")));
    project.FontTemplates->AddFont(std::make_shared<claFont>(NewBag(), QString(), &project, true), QStringLiteral("Title"));
}

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // The marker tells a file that cannot be opened from an empty one, which would give no bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failure here leaves only this function, and the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed when the function returns, so the bytes are handed to the system before a
    // caller takes a stamp or reads them back.
    file.write(bytes);
}

// A document window for the file handling: a plain project and a record of what was asked of it.
class TestWindow : public DocumentWindowBase
{
public:
    TestWindow()
    {
        Project = std::make_shared<claProject>();
        // The list receives a bare pointer, so the window has to take itself off again before it
        // is destroyed.
        App::DocumentWindow().Append(this);
    }
    ~TestWindow() override
    {
        const int index = App::DocumentWindow().IndexOf(this);
        // Positions count from 1. Anything below means the window is no longer in the list and
        // there is nothing to remove.
        if (index > 0)
            App::DocumentWindow().RemoveAt(index);
    }

    QObject* Window() override { return &WindowObject; }
    void SetModifiedMark(bool modified) override { Modified = modified; }
    void BringToFront() override { ++BroughtToFront; }
    void CloseWindow() override { Closed = true; }
    void NewProject() override
    {
        Project = std::make_shared<claProject>();
        ++NewProjects;
    }
    void ShowNothing() override { ++ShownNothing; }
    void UpdatePagesList() override { ++PageListUpdates; }
    void SetTitle() override { Titles << (File.isEmpty() ? SuggestionName : QFileInfo(File).fileName()); }
    void SaveProjectForUndo(const QString& title) override { UndoSteps << title; }
    void SaveOpenedForUndo(std::shared_ptr<const claOpenedProject> opened) override
    {
        // An opened project brings no title, so an empty one keeps its place in the order of the
        // steps.
        UndoSteps << QString();
        Opened = std::move(opened);
    }
    QString AskSaveFile(const QString& proposedName, const FileType& filter) override
    {
        // Tests compare this joined form, such as Untitled 1.pvp | Pavlune Project, so its
        // separator is part of what they expect.
        Proposed << proposedName + QStringLiteral(" | ") + filter.Name();
        return Answer;
    }

    QObject WindowObject;
    bool Modified = false;
    int BroughtToFront = 0;
    bool Closed = false;
    int NewProjects = 0;
    int ShownNothing = 0;
    int PageListUpdates = 0;
    QStringList Titles;
    QStringList UndoSteps;
    // How the first step of an opened project makes it again.
    std::shared_ptr<const claOpenedProject> Opened;
    QStringList Proposed;
    // What the save dialog answers; "" is Cancel.
    QString Answer;
};

// Makes test windows for the opener and answers its messages.
class WindowsFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        // Copied before the list of recent files is cleared, so that TearDown can bring the old
        // entries back.
        mSavedPreferences = App::Preferences();
        App::Preferences().RecentFiles.Clear();
        DocumentWindowBase::SetFactory([this] {
            Created.push_back(std::make_unique<TestWindow>());
            // Created owns the window and the caller only borrows it. The pointer stays good when
            // the vector grows, because just the owning pointers move.
            return Created.back().get();
        });
        MessageDialog::SetRunner([this](const MessageDialog& dialog) {
            Shown << dialog.Message + QStringLiteral(" / ") + dialog.Explanation;
            return QuestionAnswer;
        });
    }

    void TearDown() override
    {
        // Both hooks hold a pointer to this fixture, so they must be gone before it is destroyed.
        MessageDialog::SetRunner({});
        DocumentWindowBase::SetFactory({});
        Created.clear();
        App::Preferences() = mSavedPreferences;
    }

    // Lets the open jobs of every window run to their end.
    static void FinishJobs() { FinishWindowJobs(); }

    std::vector<std::unique_ptr<TestWindow>> Created;
    QStringList Shown;
    // The reply to every message unless a test sets another before the call.
    MessageDialog::Button QuestionAnswer = MessageDialog::Button::Action;

private:
    claPreferences mSavedPreferences;
};
