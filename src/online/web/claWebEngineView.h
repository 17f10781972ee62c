#pragma once

#include "online/web/claWebView.h"

class QWebEngineView;

// The viewer of the web module: the web engine's view filling the widget, with a page that asks
// the owner.
class claWebEngineView : public claWebView
{
public:
    explicit claWebEngineView(QWidget* parent);
    ~claWebEngineView() override;

    void Load(const QUrl& url) override;
    void LoadHtml(const QString& html, const QUrl& base) override;

private:
    QWebEngineView* mView;
};

extern "C" Q_DECL_EXPORT claWebView* pavlune_CreateWebView(QWidget* parent);
