/*
 * Refuses navigation to anything but http and https, frames included, and creates no page for
 * window requests.
 */
#include "online/claSurveyPage.h"

#include "online/claOnlineServices.h"

bool claSurveyPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool)
{
    return claOnlineServices::IsWebAddress(url);
}

QWebEnginePage* claSurveyPage::createWindow(WebWindowType)
{
    emit NewWindowRequested();
    return nullptr;
}
