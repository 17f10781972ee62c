/*
 * Shows an online survey in a single window of fixed size and notes when it has been completed.
 * Event_Open loads the translated address, AcceptNavigation limits where its pages may lead, and a
 * page's request for a new window ends the survey through HTMLViewer1_NewWindow.
 */
#include "online/winSurvey.h"

#include "online/claOnlineServices.h"
#include "online/claWebModule.h"
#include "services/App.h"
#include "services/Multilingual.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace {

// Becomes null with the window's destruction, which lets Instance open the survey afresh.
QPointer<winSurvey> openWindow;

} // namespace

winSurvey* winSurvey::Instance()
{
    if (!openWindow)
        openWindow = new winSurvey;
    return openWindow;
}

void winSurvey::ShowSurvey()
{
    winSurvey* window = Instance();
    window->show();
    window->raise();
    window->activateWindow();
}

winSurvey::winSurvey()
    : mView(claWebModule::CreateView(this))
{
    setCentralWidget(mView);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetTitle(QStringLiteral("Pavlune Umfrage"));
    setFixedSize(WithMenuBar(QSize(700, 500)));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Web addresses load in place; a request for a new window means the survey is done.
    mView->AcceptNavigation = [](const QUrl& url, bool, bool) { return claOnlineServices::IsWebAddress(url); };
    // The answer is false because the viewer's own window is closing and has no use for the
    // requested page.
    mView->NewWindow = [this] {
        HTMLViewer1_NewWindow();
        return false;
    };
    mView->LoadFailed = [](const QString& message) {
        App::Error(Multilingual::GetString(QStringLiteral("SurveyConnectionError"), message));
    };
}

void winSurvey::Event_Open()
{
    SetTitle(Multilingual::GetString(QStringLiteral("SurveyTitle")));
    mView->Load(QUrl(Multilingual::GetString(QStringLiteral("SurveySurveyUrl"))));
}

void winSurvey::HTMLViewer1_NewWindow()
{
    // Closing the window by hand does not pass through here, so the preference then stays as it
    // was.
    App::Preferences().SurveyShown = true;
    close();
}
