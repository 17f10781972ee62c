#pragma once

#include "services/ui/claWindowMenuWindow.h"

class claHelpPage;
class claWebView;

// The help window: an HTML viewer that starts on the program's loading page, which leads on
// to the online help of the chosen language. At most one is open; it keeps its own size.
class winHelp : public claWindowMenuWindow
{
    Q_OBJECT
public:
    // The open help window, or a new one.
    static winHelp* Instance();
    // Shows the window and brings it to the front; an open window is not reloaded.
    static void ShowHelp();

    // The loading page with its three markers replaced; "" when the page cannot be read.
    static QString LoadingPage();
    static QString LoadingFolder();
    // The window title for a page title: "HelpTitleLong" for a title without ":", else "".
    static QString TitleFor(const QString& pageTitle);

    claWebView* htmContent() const { return mView; }
    claHelpPage* Page() const { return mPage; }

protected:
    winHelp();
    void Event_Open() override;
    bool Event_DontRememberSize() override { return true; }

private:
    void htmContent_TitleChanged(const QString& title);
    void htmContent_Error(const QString& message);

    claWebView* mView;
    claHelpPage* mPage;
};
