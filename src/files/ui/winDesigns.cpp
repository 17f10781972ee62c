/*
 * Shows a folder's designs in a scrollable list while a load thread is still filling it, and hands
 * back the file the user picked. DesignsShow calls ChooseDesign, which runs the shared chooser
 * modally; opening it starts the load, and closing it stops the load and stores the check box. The
 * list and the scroll bar keep each other in step through signals, with the bar holding the scroll
 * position.
 */
#include "files/ui/winDesigns.h"

#include "files/claDesignsLoadThread.h"
#include "files/ui/claDesigns.h"
#include "services/App.h"
#include "services/Multilingual.h"
#include "services/ui/claDialogButton.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QUrl>

namespace {

// The QPointer turns null by itself when the window is destroyed, so Instance never tests a
// dangling pointer.
QPointer<winDesigns> sharedChooser;

// The size that the coordinates in the layout table belong to. resizeEvent repeats those
// coordinates and adds the growth over this size, so a change to one place must be made in the
// others.
constexpr int BaseWidth = 674;
constexpr int BaseHeight = 461;

QScrollBar* MakeScrollBar(QWidget* parent)
{
    return new QScrollBar(Qt::Vertical, parent);
}

QProgressBar* MakeProgressWheel(QWidget* parent)
{
    auto* wheel = new QProgressBar(parent);
    // No range: the bar only shows that something goes on.
    wheel->setRange(0, 0);
    wheel->setTextVisible(false);
    return wheel;
}

QString Text(const char* key)
{
    return Multilingual::GetString(QLatin1String(key));
}

} // namespace

winDesigns::winDesigns()
    : mLayout(this, {
          {"canDesigns", LayoutRow::Of<claDesigns>(), 20, 14, 618, 335},
          {"pusOK", LayoutRow::Of<claDialogButton>(), 574, 421, 80, 20, {}, false},
          {"pusCancel", LayoutRow::Of<claDialogButton>(), 454, 421, 108, 20},
          {"scrDesigns", &MakeScrollBar, 638, 14, 16, 335},
          {"PushButton1", ControlKind::PushButton, 20, 361, 168, 20, "ButtonMoreDesigns"},
          {"proLoad", &MakeProgressWheel, 426, 425, 16, 16},
          {"cheShowDesigns", ControlKind::CheckBox, 20, 393, 372, 20, "DesignsShowAtStartup"},
          {"StaticText1", ControlKind::StaticText, 200, 361, 362, 20, "DesignsLoadMoreDesigns"},
      })
{
    WindowLayout::SetWindowSize(this, BaseWidth, BaseHeight, true);
    setMinimumSize(550, 350);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    mLayout.Build();
    mCanDesigns = mLayout.Control<claDesigns>("canDesigns");
    mPusOK = mLayout.Control<claDialogButton>("pusOK");
    mPusCancel = mLayout.Control<claDialogButton>("pusCancel");
    mScrDesigns = mLayout.Control<QScrollBar>("scrDesigns");
    mPushButton1 = mLayout.Control<QPushButton>("PushButton1");
    mProLoad = mLayout.Control<QProgressBar>("proLoad");
    mCheShowDesigns = mLayout.Control<QCheckBox>("cheShowDesigns");

    // The maximum of 100 is a starting value, replaced as soon as the list reports its own through
    // SetScrollBar.
    mScrDesigns->setRange(0, 100);
    mScrDesigns->setSingleStep(4);
    mScrDesigns->setPageStep(20);
    // Each change of the bar, by mouse or by code, moves the list through this one connection.
    connect(mScrDesigns, &QScrollBar::valueChanged, mCanDesigns, &claDesigns::SetScrollY);
    connect(mCanDesigns, &claDesigns::SetScrollBar, mScrDesigns, [this](int32_t maximum) {
        mScrDesigns->setMaximum(maximum);
    });
    connect(mCanDesigns, &claDesigns::Scroll, this, &winDesigns::canDesigns_Scroll);
    connect(mCanDesigns, &claDesigns::DoubleClick, this, &winDesigns::canDesigns_DoubleClick);
    connect(mCanDesigns, &claDesigns::SelectionChanged, this, &winDesigns::UpdateOK);
    connect(mPushButton1, &QPushButton::clicked, this, &winDesigns::PushButton1_Action);
}

// A chooser that is closed but not yet destroyed counts as none, so a fresh one is made.
winDesigns* winDesigns::Instance()
{
    if (!sharedChooser || sharedChooser->IsClosed())
        sharedChooser = new winDesigns;
    return sharedChooser;
}

void winDesigns::Event_Open()
{
    setWindowTitle(Text("DesignsTitle"));
    SetActionButton(mPusOK);
    SetCancelButton(mPusCancel);
    mCheShowDesigns->setChecked(App::Preferences().ShowDesigns);
    LoadFolder(App::DesignsFolder());
}

// The signals are connected before Run, so no early report is missed. Each listed design redraws
// the list and rechecks OK, because entries arrive while the user can already select.
void winDesigns::LoadFolder(const QString& folder)
{
    mOpenThread = new claDesignsLoadThread(mCanDesigns->List(), folder, this);
    connect(mOpenThread, &claDesignsLoadThread::DesignListed, this, [this] {
        mCanDesigns->Refresh();
        UpdateOK();
    });
    connect(mOpenThread, &claDesignsLoadThread::Finished, this, [this] {
        mProLoad->hide();
        mCanDesigns->Refresh();
    });
    mProLoad->show();
    mOpenThread->Run();
}

// The thread is held by a QPointer, so one that has already been destroyed reads as null and is
// skipped. The check box is stored whichever way the chooser closes.
void winDesigns::Event_Close()
{
    if (mOpenThread)
        mOpenThread->Stop();
    App::Preferences().ShowDesigns = mCheShowDesigns->isChecked();
}

void winDesigns::UpdateOK()
{
    mPusOK->setEnabled(mCanDesigns->List().HasSelection());
}

void winDesigns::resizeEvent(QResizeEvent* event)
{
    claDialogWindow::resizeEvent(event);
    // Growth over the base size, negative when smaller. At 774 × 511 it is 100 and 50, so the list
    // becomes 718 × 385 and OK moves to 674, 471; at the minimum of 550 × 350 the list shrinks to
    // 494 × 224.
    const QSize grown = size() - QSize(BaseWidth, BaseHeight);
    const int dx = grown.width();
    const int dy = grown.height();
    mCanDesigns->resize(618 + dx, 335 + dy);
    mScrDesigns->setGeometry(638 + dx, 14, 16, 335 + dy);
    mPusOK->move(574 + dx, 421 + dy);
    mPusCancel->move(454 + dx, 421 + dy);
    mProLoad->move(426 + dx, 425 + dy);
    mPushButton1->move(20, 361 + dy);
    mLayout.Widget("StaticText1")->move(200, 361 + dy);
    mCheShowDesigns->move(20, 393 + dy);
}

void winDesigns::canDesigns_Scroll(int32_t delta)
{
    // setValue limits the sum to the bar's range, so scrolling past either end stops there; the
    // list follows through valueChanged.
    mScrDesigns->setValue(mScrDesigns->value() + delta);
}

void winDesigns::canDesigns_DoubleClick()
{
    // Clicking the button sends a double-click down the same path as OK, and a disabled OK makes
    // it do nothing.
    if (mPusOK->isEnabled())
        mPusOK->click();
}

// Spaces around the address are ignored. A file or mailto address fails on its scheme, and an http
// address without a host fails too.
bool winDesigns::IsWebAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void winDesigns::PushButton1_Action()
{
    const QString address = Text("DesignsMoreDesignsLink");
    if (IsWebAddress(address))
        QDesktopServices::openUrl(QUrl(address.trimmed()));
    else
        App::AddToProtocol(QStringLiteral("Not a web address: ") + address);
    // Closes whether or not the link was opened, so the modal run ends without a choice.
    close();
}

QString winDesigns::ChooseDesign()
{
    winDesigns* chooser = Instance();
    const bool chosen = chooser->ShowModal() == chooser->ActionButton();
    // The selection is read before the chooser is closed below. The link button may have closed it
    // already, hence the IsClosed test.
    const QString file = chosen ? chooser->canDesigns()->GetSelectedFile() : QString();
    if (!chooser->IsClosed())
        chooser->close();
    return file;
}

bool winDesigns::DesignsShow()
{
    const QString file = ChooseDesign();
    if (file.isEmpty())
        return false;
    App::ReadFile(file, true, nullptr);
    return true;
}
