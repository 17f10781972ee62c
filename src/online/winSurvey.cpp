#include "online/winSurvey.h"

#include "online/claSurveyPage.h"
#include "services/App.h"
#include "services/Multilingual.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

namespace {

QPointer<winSurvey> openWindow;

constexpr int kAborted = -3;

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
    : mView(new QWebEngineView(this))
    , mPage(new claSurveyPage(mView))
{
    mView->setPage(mPage);
    setCentralWidget(mView);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetTitle(QStringLiteral("Pavlune Umfrage"));
    setFixedSize(700, 500);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    connect(mPage, &claSurveyPage::NewWindowRequested, this, &winSurvey::HTMLViewer1_NewWindow);
    connect(mPage, &QWebEnginePage::loadingChanged, this, [](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && info.errorCode() != kAborted)
            App::Error(Multilingual::GetString(QStringLiteral("SurveyConnectionError"), info.errorString()));
    });
}

void winSurvey::Event_Open()
{
    SetTitle(Multilingual::GetString(QStringLiteral("SurveyTitle")));
    mView->load(QUrl(Multilingual::GetString(QStringLiteral("SurveySurveyUrl"))));
}

void winSurvey::HTMLViewer1_NewWindow()
{
    App::Preferences().SurveyShown = true;
    close();
}
