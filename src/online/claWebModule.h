#pragma once

#include "online/web/claWebView.h"

#include <QLibrary>

// The web module, which alone links the web engine. It is loaded the first time a window asks
// for an HTML viewer, so that a start of the program does not map the engine, and never
// unloaded, as the engine cannot be.
class claWebModule
{
public:
    // fileName as QLibrary takes it: without the platform's suffix.
    explicit claWebModule(const QString& fileName);

    // The module the program ships: lib/pavlune beside the program's bin folder, in the build
    // tree as after install.
    static claWebModule& Program();
    // A new viewer of the program's module in parent.
    static claWebView* CreateView(QWidget* parent) { return Program().NewView(parent); }

    // A new viewer in parent; without the module, or where the engine cannot start, one that
    // tells why it shows no pages.
    claWebView* NewView(QWidget* parent);
    // Why the module could not be loaded; "" when it could.
    QString ErrorString();

private:
    claWebViewFactory Factory();

    QLibrary mLibrary;
};
