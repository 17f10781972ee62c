#include "online/winHelp.h"

#include "online/claHelpPage.h"
#include "platform/SafeOutput.h"
#include "services/App.h"
#include "services/Multilingual.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

namespace {

QPointer<winHelp> openWindow;

// Chromium's code for a navigation that was stopped, as our own refusals are.
constexpr int kAborted = -3;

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
    : mView(new QWebEngineView(this))
    , mPage(new claHelpPage(Multilingual::GetString(QStringLiteral("HelpHelpUrl")), mView))
{
    mView->setPage(mPage);
    setCentralWidget(mView);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    SetTitle(QStringLiteral("Pavlune Hilfe"));
    setMinimumSize(500, 64);
    setMaximumSize(1000, 32000);
    resize(700, 500);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    connect(mPage, &QWebEnginePage::titleChanged, this, &winHelp::htmContent_TitleChanged);
    connect(mPage, &QWebEnginePage::loadingChanged, this, &winHelp::htmContent_LoadingChanged);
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
    for (int i = 0; i < 3; ++i)
        page.replace(QStringLiteral("<!%PLACEHOLDER#%1%!>").arg(i + 1), SafeOutput::HtmlAttribute(markers[i]));
    return page;
}

QString winHelp::TitleFor(const QString& pageTitle)
{
    if (pageTitle.isEmpty() || pageTitle.contains(QLatin1Char(':')))
        return {};
    return Multilingual::GetString(QStringLiteral("HelpTitleLong"), pageTitle);
}

void winHelp::Event_Open()
{
    SetTitle(Multilingual::GetString(QStringLiteral("HelpTitle")));
    mPage->LoadOwnPage(LoadingPage(), QUrl::fromLocalFile(LoadingFolder() + QLatin1Char('/')));
}

void winHelp::htmContent_TitleChanged(const QString& title)
{
    const QString windowTitle = TitleFor(title);
    if (!windowTitle.isEmpty())
        SetTitle(windowTitle);
}

void winHelp::htmContent_LoadingChanged(const QWebEngineLoadingInfo& info)
{
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || info.errorCode() == kAborted)
        return;
    App::Error(Multilingual::GetString(QStringLiteral("HelpConnectionError"), info.errorString()));
}
