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
    proPerform()->setRange(0, 0);
    proPerform()->setValue(0);
    proPerform()->setTextVisible(false);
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
    mFinishing = true;
    close();
}

void winPerform::SetProgress(int value, int maximum)
{
    proPerform()->setRange(0, maximum);
    proPerform()->setValue(value);
}

void winPerform::reject()
{
    if (mFinishing)
        QDialog::reject();
}

void winPerform::closeEvent(QCloseEvent* event)
{
    if (mFinishing)
        QDialog::closeEvent(event);
    else
        event->ignore();
}
