/*
 * Asks the user how one file is to be imported and turns the outcome into a MediaImportAnswer. Run
 * calls Fill, which opens the dialog and sets the controls from the request, then shows it modally
 * and passes the pressed button to Answer. The controls hold the state throughout: the resize box
 * switches the size fields, Answer reads them all, and Event_Close stores the scaling settings
 * from them.
 */
#include "media/ui/winMediaImport.h"

#include "services/App.h"
#include "media/claMedia.h"
#include "platform/NumberUtils.h"
#include "media/ui/claMediaImportPreview.h"
#include "services/Multilingual.h"
#include "services/ui/claDialogButton.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

winMediaImport::winMediaImport()
    : mLayout(this, {
          {"canPreview", LayoutRow::Of<claMediaImportPreview>(), 20, 14, 160, 160},
          {"StaticText4", ControlKind::StaticText, 200, 14, 130, 20, "MediaImportName"},
          {"staName", ControlKind::StaticText, 340, 14, 401, 20},
          {"StaticText5", ControlKind::StaticText, 200, 46, 130, 20, "MediaImportDescription"},
          {"txtComment", ControlKind::EditField, 340, 45, 401, 22},
          {"cheResize", ControlKind::CheckBox, 200, 84, 541, 20, "MediaImportResize", false},
          {"txtResizeWidth", ControlKind::EditField, 220, 114, 70, 22, {}, false},
          {"staResizeWidth", ControlKind::StaticText, 298, 115, 100, 20, "MediaImportResizePixel", false},
          {"txtResizeHeight", ControlKind::EditField, 220, 144, 70, 22, {}, false},
          {"staResizeHeight", ControlKind::StaticText, 298, 145, 100, 20, "MediaImportResizePixel", false},
          {"pusStop", LayoutRow::Of<claDialogButton>(), 20, 188, 108, 22, "ButtonCancel"},
          {"cheForAll", ControlKind::CheckBox, 140, 189, 370, 20, "MediaImportForAll"},
          {"pusCancel", LayoutRow::Of<claDialogButton>(), 533, 188, 108, 22},
          {"pusOK", LayoutRow::Of<claDialogButton>(), 653, 188, 88, 22},
      })
{
    WindowLayout::SetWindowSize(this, Width, Height, false);
    mLayout.Build();
    mCanPreview = mLayout.Control<claMediaImportPreview>("canPreview");
    mStaName = mLayout.Control<QLabel>("staName");
    mTxtComment = mLayout.Control<QLineEdit>("txtComment");
    mCheResize = mLayout.Control<QCheckBox>("cheResize");
    mTxtResizeWidth = mLayout.Control<QLineEdit>("txtResizeWidth");
    mStaResizeWidth = mLayout.Control<QLabel>("staResizeWidth");
    mTxtResizeHeight = mLayout.Control<QLineEdit>("txtResizeHeight");
    mStaResizeHeight = mLayout.Control<QLabel>("staResizeHeight");
    mCheForAll = mLayout.Control<QCheckBox>("cheForAll");
    mPusStop = mLayout.Control<claDialogButton>("pusStop");
    mPusCancel = mLayout.Control<claDialogButton>("pusCancel");
    mPusOK = mLayout.Control<claDialogButton>("pusOK");
    // The batch controls stay hidden until Fill receives a request with Several set.
    cheForAll()->hide();
    pusStop()->hide();
    pusStop()->w = this;
    // Connected here, ahead of Fill, so that ticking the box from a request also enables the size
    // fields.
    connect(cheResize(), &QCheckBox::toggled, this, &winMediaImport::cheResize_Action);
}

void winMediaImport::Event_Open()
{
    setWindowTitle(Multilingual::GetString(QStringLiteral("MediaImportTitle")));
    SetActionButton(pusOK());
    SetCancelButton(pusCancel());
    mStopButton = pusStop();
}

// Qt deletes an object when it handles DeferredDelete. Reporting the event as handled without
// passing it on keeps the dialog alive, so the owner's delete stays the only one.
bool winMediaImport::event(QEvent* event)
{
    // The deletion that closing asks for is the owner's to do.
    if (event->type() == QEvent::DeferredDelete)
        return true;
    return claDialogWindow::event(event);
}

MediaImportAnswer winMediaImport::Run(const MediaImportRequest& request)
{
    Fill(request);
    return Answer(ShowModal());
}

void winMediaImport::Close()
{
    close();
}

void winMediaImport::Fill(const MediaImportRequest& request)
{
    Open();
    canPreview()->SetImage(request.Picture, 0, false, false);
    staName()->setText(request.Name);
    // The box is enabled for pictures alone, and Event_Close later relies on that enabled state to
    // tell whether the file was a picture. Setting Reduce emits toggled only if the state changes,
    // so with Reduce false on a fresh dialog the size fields stay as the layout left them.
    if (request.IsPicture) {
        cheResize()->setEnabled(true);
        cheResize()->setChecked(request.Reduce);
    }
    if (request.Several) {
        cheForAll()->show();
        pusStop()->show();
        // In a batch this button passes over the current file while the stop button ends the
        // batch, hence the different caption.
        pusCancel()->setText(Multilingual::GetString(QStringLiteral("ButtonSkip")));
    }
    // A limit of 0 or less means no limit and shows as an empty field; 800 shows as "800".
    txtResizeWidth()->setText(request.ReduceWidth > 0 ? QString::number(request.ReduceWidth) : QString());
    txtResizeHeight()->setText(request.ReduceHeight > 0 ? QString::number(request.ReduceHeight) : QString());
}

MediaImportAnswer winMediaImport::Answer(const claDialogButton* pressed) const
{
    MediaImportAnswer answer;
    // The null test matters because ActionButton and StopButton can be null too, and a dialog
    // closed without a button must not match them. For that case and for the cancel button,
    // Pressed keeps the default that MediaImportAnswer gives it.
    if (pressed && pressed == ActionButton())
        answer.Pressed = MediaImportAnswer::Button::OK;
    else if (pressed && pressed == StopButton())
        answer.Pressed = MediaImportAnswer::Button::Stop;
    // The fields are copied whichever button was pressed, so the caller has to look at Pressed
    // first. The sizes are passed on as typed, not converted to numbers.
    answer.ForAll = cheForAll()->isChecked();
    answer.Resize = cheResize()->isChecked();
    answer.ResizeWidth = txtResizeWidth()->text();
    answer.ResizeHeight = txtResizeHeight()->text();
    answer.Comment = txtComment()->text();
    return answer;
}

void winMediaImport::cheResize_Action()
{
    const bool resize = cheResize()->isChecked();
    // The fields and their unit labels switch together. Their text is kept while disabled, so
    // unticking and ticking the box again brings back the same limits.
    const QList<QWidget*> sizeControls{txtResizeWidth(), staResizeWidth(), txtResizeHeight(), staResizeHeight()};
    for (QWidget* control : sizeControls)
        control->setEnabled(resize);
}

// The settings are kept whichever button ended the dialog, but only for a picture.
void winMediaImport::Event_Close()
{
    if (!cheResize()->isEnabled())
        return;
    claPreferences& preferences = App::Preferences();
    // Read from the controls, not from the answer, so values typed before a skip or a stop become
    // the stored settings as well.
    preferences.ImportMediaReduce = cheResize()->isChecked();
    preferences.ImportMediaReduceWidth = LeadingNumber(txtResizeWidth()->text());
    preferences.ImportMediaReduceHeight = LeadingNumber(txtResizeHeight()->text());
}

