/*
 * Lets the user adjust a project's information text and preview picture in a modal dialog before
 * both go into a design file. ExportDesign drives the whole run: it fills a new dialog through
 * SetValues, shows it, reads both values back and passes them to claDesignExport. The project is
 * just read here; the edits live in the dialog's controls until they are exported.
 */
#include "files/ui/winDesignExport.h"

#include "files/DocumentWindowBase.h"
#include "files/claDesignExport.h"
#include "files/ui/claExportPreview.h"
#include "model/claProject.h"
#include "platform/NilObjectException.h"
#include "services/App.h"
#include "services/Multilingual.h"
#include "services/ui/claDialogButton.h"

#include <QLabel>
#include <QPlainTextEdit>

winDesignExport::winDesignExport()
    : mLayout(this, {
          {"txtInformation", ControlKind::TextArea, 138, 66, 366, 106},
          {"pusOK", LayoutRow::Of<claDialogButton>(), 424, 184, 80, 20},
          {"pusCancel", LayoutRow::Of<claDialogButton>(), 304, 184, 108, 20},
          {"StaticText1", ControlKind::StaticText, 20, 19, 484, 36, "DesignExportMessage"},
          {"canPreview", LayoutRow::Of<claExportPreview>(), 20, 66, 106, 106},
      })
{
    WindowLayout::SetWindowSize(this, 524, 224, false);
    mLayout.Build();
    // The lookups go by the row names in the table above, so a row renamed there must be renamed
    // here too.
    mTxtInformation = mLayout.Control<QPlainTextEdit>("txtInformation");
    mCanPreview = mLayout.Control<claExportPreview>("canPreview");
    mPusOK = mLayout.Control<claDialogButton>("pusOK");
    mPusCancel = mLayout.Control<claDialogButton>("pusCancel");
    mTxtInformation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mTxtInformation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mTxtInformation->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves to the next control; the text holds no tabs.
    mTxtInformation->setTabChangesFocus(true);
    auto* message = mLayout.Control<QLabel>("StaticText1");
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mPusOK->SetActionHandler([this] { return pusOK_Action(); });
}

void winDesignExport::Event_Open()
{
    setWindowTitle(Multilingual::GetString(QStringLiteral("DesignExportTitle")));
    SetActionButton(mPusOK);
    SetCancelButton(mPusCancel);
    mTxtInformation->setFocus();
}

void winDesignExport::SetValues(const QString& information, const QImage& preview)
{
    // The model's paragraph end is CR; the field shows LF.
    mTxtInformation->setPlainText(QString(information).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    mTxtInformation->selectAll();
    mCanPreview->SetIcon(preview);
}

// Turns LF back into CR, the reverse of SetValues, so the length check and the export see the same
// text.
QString winDesignExport::Information() const
{
    return mTxtInformation->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\r'));
}

QImage winDesignExport::Preview() const
{
    return mCanPreview->Icon;
}

// Answers false to let OK end the dialog, true to keep it open with the focus back in the text.
bool winDesignExport::pusOK_Action()
{
    if (claDesignExport::InformationFits(Information()))
        return false;
    // The size shown counts UTF-8 bytes, not characters: ten letters "é" are reported as 20.
    App::Error(Multilingual::GetString(QStringLiteral("DesignExportInformationTooLong"),
                                       QString::number(Information().toUtf8().size())));
    mTxtInformation->setFocus();
    return true;
}

bool winDesignExport::ExportDesign(DocumentWindowBase& window)
{
    const claProject& project = Checked(window.Project);
    auto* dialog = new winDesignExport;
    dialog->SetValues(project.Information, project.PreviewPicture);
    const bool confirmed = dialog->ShowModalWithin(qobject_cast<QWidget*>(window.Window())) == dialog->ActionButton();
    // Both values are copied out before the dialog is handed to deleteLater, since its controls go
    // with it.
    const QString information = dialog->Information();
    const QImage preview = dialog->Preview();
    // Closing would store this fixed size as the geometry the resizable dialogs share.
    if (!dialog->IsClosed())
        dialog->deleteLater();
    // Without OK the right side is not evaluated, so no export starts.
    return confirmed && claDesignExport::Export(window, information, preview);
}
