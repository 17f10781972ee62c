#pragma once

#include "services/ui/claWindowMenuWindow.h"

class claWebView;

// The survey window: the online survey of the chosen language in an HTML viewer, at a fixed
// size. When the survey asks for a new window it is done: the window notes that in the
// preferences and closes.
class winSurvey : public claWindowMenuWindow
{
    Q_OBJECT
public:
    static winSurvey* Instance();
    // Shows the window and brings it to the front; an open window is not reloaded.
    static void ShowSurvey();

    claWebView* HTMLViewer1() const { return mView; }

protected:
    winSurvey();
    void Event_Open() override;
    bool Event_DontRememberSize() override { return true; }

private:
    void HTMLViewer1_NewWindow();

    claWebView* mView;
};
