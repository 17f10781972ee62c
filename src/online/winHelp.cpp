/*
 * Runs the single help window, whose viewer starts on a local page with filled-in texts. ShowHelp
 * takes the window from Instance and raises it, while Event_Open gives the page the text from
 * LoadingPage. The viewer's callbacks bring page titles and load errors back, and TitleFor decides
 * which titles reach the window.
 */
#include "online/winHelp.h"

#include "online/claHelpPage.h"
#include "online/claWebModule.h"
#include "platform/SafeOutput.h"
#include "services/App.h"
#include "services/Multilingual.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace {

// Turns null when the window is destroyed, so Instance then makes a new one instead of returning a
// dangling pointer.
QPointer<winHelp> openWindow;

} // namespace

winHelp* winHelp::Instance()
{
    if (!openWindow)
        openWindow = new winHelp;
    return openWindow;
}

void winHelp::ShowHelp()
{
    winHelp* window = Instance();
    window->show();
    window->raise();
    window->activateWindow();
}

winHelp::winHelp()
    : mView(claWebModule::CreateView(this))
    , mPage(new claHelpPage(Multilingual::GetString(QStringLiteral("HelpHelpUrl")), mView))
{
    setCentralWidget(mView);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    SetTitle(QStringLiteral("Pavlune Hilfe"));
    setMinimumSize(WithMenuBar(QSize(500, 64)));
    setMaximumSize(1000, 32000);
    resize(WithMenuBar(QSize(700, 500)));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    mView->TitleChanged = [this](const QString& title) { htmContent_TitleChanged(title); };
    mView->LoadFailed = [this](const QString& message) { htmContent_Error(message); };
}

QString winHelp::LoadingFolder()
{
    return App::DataFolder() + QStringLiteral("/Loading");
}

QString winHelp::LoadingPage()
{
    QFile file(LoadingFolder() + QStringLiteral("/index.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString page = QString::fromUtf8(file.readAll());
    const QString markers[] = {
        Multilingual::GetString(QStringLiteral("HelpHelpUrl")),
        Multilingual::GetString(QStringLiteral("HelpConnectionError"), QStringLiteral("103")),
        Multilingual::GetString(QStringLiteral("ButtonReload")),
    };
    // Markers count from 1 and the array from 0: markers[0] replaces "<!%PLACEHOLDER#1%!>".
    for (int i = 0; i < 3; ++i)
        page.replace(QStringLiteral("<!%PLACEHOLDER#%1%!>").arg(i + 1), SafeOutput::HtmlAttribute(markers[i]));
    return page;
}

QString winHelp::TitleFor(const QString& pageTitle)
{
    // The empty result makes htmContent_TitleChanged keep the present title, so "FAQ: Printing"
    // changes nothing.
    if (pageTitle.isEmpty() || pageTitle.contains(QLatin1Char(':')))
        return {};
    return Multilingual::GetString(QStringLiteral("HelpTitleLong"), pageTitle);
}

void winHelp::Event_Open()
{
    SetTitle(Multilingual::GetString(QStringLiteral("HelpTitle")));
    // The slash at the end makes relative references resolve inside the folder; without it they
    // would resolve beside it.
    mPage->LoadOwnPage(LoadingPage(), QUrl::fromLocalFile(LoadingFolder() + QLatin1Char('/')));
}

void winHelp::htmContent_TitleChanged(const QString& title)
{
    const QString windowTitle = TitleFor(title);
    if (!windowTitle.isEmpty())
        SetTitle(windowTitle);
}

void winHelp::htmContent_Error(const QString& message)
{
    App::Error(Multilingual::GetString(QStringLiteral("HelpConnectionError"), message));
}
