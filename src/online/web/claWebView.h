#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

// An HTML viewer. The web module, which alone links the web engine, makes it; this header is all
// the module and the program share, so it holds Qt and inline code only. The owner answers the
// viewer's questions and hears its news through the functions below; an unset one keeps the
// engine's own default.
class claWebView : public QWidget
{
public:
    using QWidget::QWidget;

    virtual void Load(const QUrl& url) = 0;
    // Shows html as a page whose relative references resolve against base.
    virtual void LoadHtml(const QString& html, const QUrl& base) = 0;

    // Whether the viewer may go to url: isReload for a reload of the shown page, isMainFrame
    // false for a frame inside it.
    std::function<bool(const QUrl& url, bool isReload, bool isMainFrame)> AcceptNavigation;
    // A page asks for a new window: true opens it in this viewer, false opens none.
    std::function<bool()> NewWindow;
    std::function<void(const QString& title)> TitleChanged;
    // A page could not be loaded: the engine's message. A load the viewer stopped is no failure.
    std::function<void(const QString& message)> LoadFailed;
};

// The module's one entry point, found by this name: a new viewer in parent.
using claWebViewFactory = claWebView* (*)(QWidget* parent);
inline constexpr char kWebViewFactoryName[] = "pavlune_CreateWebView";
