#pragma once

#include "platform/ui/WindowLayout.h"

#include <QWidget>

// The about box: logo, name, version and copyright, and the link to the maker's home page.
// A modeless window; at most one is open at a time.
class winAbout : public QWidget
{
    Q_OBJECT
public:
    // The open about box, or a new one when none is open.
    static winAbout* Instance();
    // Shows the window and brings it to the front.
    void Show();

    const WindowLayout& Layout() const { return mLayout; }

protected:
    explicit winAbout(QWidget* parent = nullptr);
    // Sets the title and the version and copyright text; runs once, when the box is made.
    virtual void Event_Open();

private:
    static std::vector<LayoutRow> LayoutRows();

    WindowLayout mLayout;
};
