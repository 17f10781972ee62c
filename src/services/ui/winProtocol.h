#pragma once

#include "platform/ui/WindowLayout.h"
#include "services/ui/claWindowMenuWindow.h"

class QPlainTextEdit;

// The diagnostic log of the running program: one line per App::AddToProtocol while the
// preference DebugMode is on. The log lives only in the window and goes when it closes; the next
// line opens a fresh window. It keeps its own size and place, centred at its layout size.
class winProtocol : public claWindowMenuWindow
{
    Q_OBJECT
public:
    // The open window, or a new one, shown, when none is open.
    static winProtocol* Instance();
    // Appends the text and one line end to the open (or a new) window.
    static void AddLine(const QString& text);

    QPlainTextEdit* txtProtocol() const { return mTxtProtocol; }

protected:
    bool Event_DontRememberSize() override { return true; }
    void Event_Open() override { FitField(); }
    void Event_Resized() override { FitField(); }

private:
    winProtocol();
    void FitField();

    QWidget* mContent;
    WindowLayout mLayout;
    // The controls, found once the layout is built.
    QPlainTextEdit* mTxtProtocol = nullptr;
};
