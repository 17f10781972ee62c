/*
 * Keeps a progress sheet on its document window until the job calls Finish, the one place that
 * sets mFinishing and so lets the sheet close. Events of the sheet and of its parent window do the
 * rest: they hide a busy bar during a wait and move the sheet along.
 */
#include "services/ui/winPerform.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>

winPerform::winPerform(QWidget* document)
    : QDialog(document, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , mLayout(this, {
          {"staMessage", ControlKind::StaticText, 20, 14, 344, 20},
          {"proPerform", ControlKind::ProgressBar, 20, 46, 344, 20},
      })
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    WindowLayout::SetWindowSize(this, 384, 86, false);
    mLayout.Build();
    mStaMessage = mLayout.Control<QLabel>("staMessage");
    mProPerform = mLayout.Control<QProgressBar>("proPerform");
    proPerform()->setTextVisible(false);
    ShowProgress();
    if (document)
        document->installEventFilter(this);
}

PerformSheet* winPerform::Show(QObject* document, const QString& caption)
{
    auto* sheet = new winPerform(qobject_cast<QWidget*>(document));
    sheet->show();
    sheet->setWindowTitle(QStringLiteral("Pavlune"));
    sheet->staMessage()->setText(caption);
    return sheet;
}

void winPerform::Finish()
{
    // Set before close, since closeEvent and the reject it calls refuse otherwise. Closing deletes
    // the sheet, so its pointer is dead afterwards.
    mFinishing = true;
    close();
}

void winPerform::SetProgress(int value, int maximum)
{
    mValue = value;
    mMaximum = maximum;
    ShowProgress();
}

// A busy bar animates as long as it shows, so it is hidden while the user decides.
void winPerform::ShowProgress()
{
    // The range comes first because the bar ignores a value outside it.
    proPerform()->setRange(0, mMaximum);
    proPerform()->setValue(mValue);
    proPerform()->setVisible(!(mWaiting && mMaximum == 0));
}

QPoint winPerform::WindowAnchor() const
{
    const QWidget* window = parentWidget();
    return window->pos() + QPoint(window->width() / 2, 0);
}

void winPerform::reject()
{
    // Escape arrives here without passing through closeEvent.
    if (mFinishing)
        QDialog::reject();
}

bool winPerform::event(QEvent* event)
{
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
        mWaiting = event->type() == QEvent::WindowBlocked;
        ShowProgress();
    }
    return QDialog::event(event);
}

bool winPerform::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && isVisible() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        move(WindowAnchor() + mOffset);
    return QDialog::eventFilter(watched, event);
}

void winPerform::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // With the window at x 100 and 800 wide the anchor is x 500; a sheet at 308 gets offset -192.
    // Widened to 1000, the anchor is 600 and the sheet moves to 408.
    if (parentWidget())
        mOffset = pos() - WindowAnchor();
}

void winPerform::closeEvent(QCloseEvent* event)
{
    if (mFinishing)
        QDialog::closeEvent(event);
    else
        event->ignore();
}
