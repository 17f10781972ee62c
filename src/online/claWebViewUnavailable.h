#pragma once

#include "online/web/claWebView.h"

class QLabel;

// The viewer of a window whose web module could not be loaded: it shows why and loads nothing,
// so the window still opens and the rest of the program goes on.
class claWebViewUnavailable : public claWebView
{
public:
    claWebViewUnavailable(const QString& reason, QWidget* parent);

    void Load(const QUrl&) override {}
    void LoadHtml(const QString&, const QUrl&) override {}

    // The text shown in place of the pages.
    QString Message() const;

private:
    QLabel* mMessage;
};
