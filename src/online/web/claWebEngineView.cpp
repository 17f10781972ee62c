#include "online/web/claWebEngineView.h"

#include "online/web/claWebEnginePage.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Chromium's code for a navigation that was stopped, as the owner's refusals are.
constexpr int kAborted = -3;

QLoggingCategory::CategoryFilter earlierFilter = nullptr;

// The engine's report of how it draws reads the format of a shared GL context that the program
// does not have, so it stays off whatever the logging rules say. While the filter is installed,
// the categories that exist keep what the earlier filter set.
void KeepEngineReportOff(QLoggingCategory* category)
{
    if (earlierFilter)
        earlierFilter(category);
    if (qstrcmp(category->categoryName(), "qt.webenginecontext") == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

// Without a GL context shared by all windows, which would have to be made with the application
// and would load the GL driver at every start, the engine draws pages in software; the view
// shows them the same way, so a viewer's window needs no GL context of its own either.
void DrawPagesWithoutOpenGl()
{
    static const bool set = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        earlierFilter = QLoggingCategory::installFilter(KeepEngineReportOff);
        return true;
    }();
    Q_UNUSED(set);
}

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
    DrawPagesWithoutOpenGl();
    return new claWebEngineView(parent);
}
