#include "online/web/claWebEngineView.h"

#include "online/web/claWebEnginePage.h"

#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Chromium's code for a navigation that was stopped, as the owner's refusals are.
constexpr int kAborted = -3;

} // namespace

claWebEngineView::claWebEngineView(QWidget* parent)
    : claWebView(parent)
    , mView(new QWebEngineView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
    setFocusProxy(mView);
    auto* page = new claWebEnginePage(*this, mView);
    mView->setPage(page);
    // A page the owner shows from its own text has a local base, and may still lead on to the web.
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    connect(page, &QWebEnginePage::titleChanged, this, [this](const QString& title) {
        if (TitleChanged)
            TitleChanged(title);
    });
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && info.errorCode() != kAborted && LoadFailed)
            LoadFailed(info.errorString());
    });
}

// The engine's view and page go first, while the owner's functions they may call still exist.
claWebEngineView::~claWebEngineView()
{
    delete mView;
}

void claWebEngineView::Load(const QUrl& url)
{
    mView->load(url);
}

void claWebEngineView::LoadHtml(const QString& html, const QUrl& base)
{
    mView->setHtml(html, base);
}

claWebView* pavlune_CreateWebView(QWidget* parent)
{
    return new claWebEngineView(parent);
}
