/*
 * Passes the publish job's calls on to the winPublish made in the constructor. The calls go
 * through Checked, which throws once the window is gone, except for Close, which then does
 * nothing.
 */
#include "publish/ui/PublishDialogWindow.h"

#include "platform/NilObjectException.h"
#include "publish/ui/winPublish.h"

PublishDialogWindow::PublishDialogWindow(QWidget* parent)
    : mWindow(new winPublish(parent))
{
}

PublishDialogWindow::~PublishDialogWindow()
{
    Close();
}

winPublish& PublishDialogWindow::Checked() const
{
    if (!mWindow)
        throw NilObjectException("the publish window is closed");
    return *mWindow;
}

void PublishDialogWindow::SetPublishFolder(const QString& folder, claCreateWebsite& website, const QString& siteFolder)
{
    Checked().SetPublishFolder(folder, website, siteFolder);
}

void PublishDialogWindow::SetPavluneInfoFile(std::shared_ptr<claPavluneInfoFile> info)
{
    Checked().tcpServer.PavluneInfoFile = std::move(info);
}

void PublishDialogWindow::ShowNote(const QString& note)
{
    Checked().ShowNote(note);
}

bool PublishDialogWindow::ShowModal()
{
    winPublish& window = Checked();
    // True only when the result is the window's action button, which winPublish sets to pusOK when
    // it opens.
    return window.claDialogWindow::ShowModal() == window.ActionButton();
}

void PublishDialogWindow::Close()
{
    if (mWindow && !mWindow->IsClosed())
        mWindow->close();
}
