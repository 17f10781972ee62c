#pragma once

#include <QAction>
#include <QPointer>

class claWindowMenuWindow;

// The Window-menu entry of one open Window-menu window: shows its title, is checked while it
// is the front window, and brings it to the front when chosen.
class claWindowMenuItem : public QAction
{
    Q_OBJECT
public:
    explicit claWindowMenuItem(claWindowMenuWindow* window);

    // Brings the entry up to date before the menu shows.
    void EnableMenu();
    claWindowMenuWindow* Window() const { return w; }

private:
    void ShowWindow();

    QPointer<claWindowMenuWindow> w;
};
