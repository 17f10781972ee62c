/*
 * Edits a link record in a shared modal dialog. Edit shows the dialog, lets Fill spread the record
 * over the controls, waits for a button and has Record build a new one from whichever radio button
 * is checked. The radio buttons decide which controls are enabled, and the page popup decides what
 * the element popup offers. Link must be set before pages are listed or chosen, since both steps
 * reach the project through it.
 */
#include "parts/ui/winLink.h"

#include "services/MainTypes.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "parts/ui/claButtonFile.h"
#include "parts/claLink.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

namespace {

// Turns null by itself when the dialog is destroyed, so Instance cannot hand out a dangling
// pointer.
QPointer<winLink> sharedDialog;

// Indexed directly by link kind, so the order must follow claLink's kinds and their values must
// stay within 0 to 3.
const QString KindRadio[] = {QStringLiteral("RadInternal"), QStringLiteral("radEmail"), QStringLiteral("radFile"),
                             QStringLiteral("radCustom")};

}

winLink::winLink()
    : mLayout(this, {
          {QStringLiteral("pusOK"), LayoutRow::Of<claDialogButton>(), 527, 225, 80, 20, QStringLiteral("ButtonOK")},
          {QStringLiteral("pusCancel"), LayoutRow::Of<claDialogButton>(), 407, 225, 108, 20, QStringLiteral("ButtonCancel")},
          {QStringLiteral("RadInternal"), ControlKind::RadioButton, 20, 14, 245, 20, QStringLiteral("EditLinkInternal")},
          {QStringLiteral("popPage"), ControlKind::PopupMenu, 277, 13, 330, 20, {}, false},
          {QStringLiteral("popPageElement"), ControlKind::PopupMenu, 277, 45, 330, 20, {}, false},
          {QStringLiteral("radEmail"), ControlKind::RadioButton, 20, 92, 251, 20, QStringLiteral("EditLinkEMail")},
          {QStringLiteral("txtEmail"), ControlKind::EditField, 277, 91, 330, 22, {}, false},
          {QStringLiteral("radFile"), ControlKind::RadioButton, 20, 125, 251, 20, QStringLiteral("EditLinkFile")},
          {QStringLiteral("radCustom"), ControlKind::RadioButton, 20, 160, 251, 20, QStringLiteral("EditLinkCustom")},
          {QStringLiteral("txtCustom"), ControlKind::EditField, 277, 159, 330, 22, {}, false},
          {QStringLiteral("cheNewWindow"), ControlKind::CheckBox, 20, 193, 587, 20, QStringLiteral("EditLinkOpenInNewWindow")},
          {QStringLiteral("bevFile"), LayoutRow::Of<claButtonFile>(), 277, 121, 330, 26},
      })
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    mLayout.Build();
    mPusOK = mLayout.Control<claDialogButton>(QStringLiteral("pusOK"));
    mPusCancel = mLayout.Control<claDialogButton>(QStringLiteral("pusCancel"));
    mRadInternal = mLayout.Control<QRadioButton>(QStringLiteral("RadInternal"));
    mPopPage = mLayout.Control<QComboBox>(QStringLiteral("popPage"));
    mPopPageElement = mLayout.Control<QComboBox>(QStringLiteral("popPageElement"));
    mRadEmail = mLayout.Control<QRadioButton>(QStringLiteral("radEmail"));
    mTxtEmail = mLayout.Control<QLineEdit>(QStringLiteral("txtEmail"));
    mRadFile = mLayout.Control<QRadioButton>(QStringLiteral("radFile"));
    mRadCustom = mLayout.Control<QRadioButton>(QStringLiteral("radCustom"));
    mTxtCustom = mLayout.Control<QLineEdit>(QStringLiteral("txtCustom"));
    mCheNewWindow = mLayout.Control<QCheckBox>(QStringLiteral("cheNewWindow"));
    mBevFile = mLayout.Control<claButtonFile>(QStringLiteral("bevFile"));
    mLayout.ApplyCaptions();
    WindowLayout::SetWindowSize(this, 627, 265, false);
    setWindowTitle(Multilingual::GetString(QStringLiteral("EditLinkTitle")));

    bevFile()->setFocusPolicy(Qt::NoFocus);
    // Any file may be linked.
    connect(bevFile(), &claButtonFile::Open, this, [this] { bevFile()->FileTypes = MainTypes::None().Name(); });
    bevFile()->EnsureOpen();

    // A change of choice toggles two buttons, one off and one on; only the one turned on acts.
    // SelectKind relies on these connections to enable the right controls.
    for (int32_t kind = claLink::KindPage; kind <= claLink::KindCustom; ++kind) {
        connect(mLayout.Control<QRadioButton>(KindRadio[kind]), &QRadioButton::toggled, this, [this, kind](bool on) {
            if (on)
                EnableKind(kind);
        });
    }
    connect(popPage(), &QComboBox::currentIndexChanged, this, &winLink::popPage_Change);
}

winLink* winLink::Instance()
{
    if (!sharedDialog || sharedDialog->IsClosed())
        sharedDialog = new winLink;
    return sharedDialog;
}

void winLink::Event_Open()
{
    setWindowTitle(Multilingual::GetString(QStringLiteral("EditLinkTitle")));
    SetActionButton(pusOK());
    SetCancelButton(pusCancel());
}

// Expects a fresh dialog: it checks a radio button and the new-window box where the record asks
// for it but never clears them. Fields 1 to 4 are the kind, the new-window flag, the target and
// the page element.
void winLink::Fill(claLink& link)
{
    Open();
    Link = &link;
    claProject& project = Checked(link.Base);
    bevFile()->Media = project.Media.get();
    // Runs for every kind, so the page popup is ready if the user switches to a page link. It must
    // precede SelectElement, because listing the pages rebuilds the element popup.
    FillPages(claLink::NumericField(link.Link, 3));
    SelectElement(claLink::NumericField(link.Link, 4));
    // The Int32 -1 (no link) reads as kind -1: no kind is selected and the box stays clear.
    SelectKind(claLink::NumericField(link.Link, 1), claLink::Field(link.Link, 3));
    if (claLink::NumericField(link.Link, 2) == 1)
        cheNewWindow()->setChecked(true);
}

void winLink::FillPages(int32_t selectedId)
{
    const claProject& project = Checked(Checked(Link).Base);
    QComboBox* pages = popPage();
    // Clearing, adding and selecting rows would fire popPage_Change on a half-built list along the
    // way; it is blocked here and called once at the end instead.
    const QSignalBlocker quiet(pages);
    pages->clear();
    int selected = 0;
    for (const auto& page : project.Page) {
        const int32_t id = page->Id();
        // The count before adding is the row this page will get: with ids 7, 9 and 12 and
        // selectedId 9, selected becomes 1. An id that matches no page leaves row 0.
        if (id == selectedId)
            selected = pages->count();
        pages->addItem(project.GetListPageName(id), id);
    }
    pages->setCurrentIndex(pages->count() > 0 ? selected : -1);
    popPage_Change();
}

void winLink::SelectElement(int32_t element)
{
    const int row = popPageElement()->findData(element);
    // An element the page does not offer, such as 1 for a page without a news feed, leaves row 0
    // chosen.
    if (row >= 0)
        popPageElement()->setCurrentIndex(row);
}

void winLink::SelectKind(int32_t kind, const QString& target)
{
    switch (kind) {
    case claLink::KindEmail:
        txtEmail()->setText(target);
        break;
    case claLink::KindFile:
        bevFile()->SetId(claLink::NumericField(target, 1));
        break;
    case claLink::KindCustom:
        txtCustom()->setText(target);
        break;
    default:
        break;
    }
    // Guards the array index. Checking the button fires its toggled handler, which enables the
    // controls of the kind.
    if (kind >= claLink::KindPage && kind <= claLink::KindCustom)
        mLayout.Control<QRadioButton>(KindRadio[kind])->setChecked(true);
}

void winLink::EnableKind(int32_t kind)
{
    popPage()->setEnabled(kind == claLink::KindPage);
    popPageElement()->setEnabled(kind == claLink::KindPage);
    txtEmail()->setEnabled(kind == claLink::KindEmail);
    bevFile()->setEnabled(kind == claLink::KindFile);
    txtCustom()->setEnabled(kind == claLink::KindCustom);
}

void winLink::popPage_Change()
{
    QComboBox* elements = popPageElement();
    elements->clear();
    // With no page selected the tag is 0; if no page is found the element popup stays empty and
    // SelectedTag later answers 0 for it.
    const auto page = Checked(Checked(Link).Base).GetPage(SelectedTag(popPage()));
    if (page) {
        elements->addItem(Multilingual::GetString(QStringLiteral("EditLinkInternalNoSpecialElement")), 0);
        if (page->Bag().BooleanValue(claPage::HasNewsFeedKey))
            elements->addItem(Multilingual::GetString(QStringLiteral("EditLinkInternalNewsfeed")), 1);
    }
    elements->setCurrentIndex(elements->count() > 0 ? 0 : -1);
}

int32_t winLink::SelectedTag(const QComboBox* popup)
{
    return popup->currentIndex() < 0 ? 0 : popup->currentData().toInt();
}

// Reads only the controls of the checked kind, so text typed under another one is dropped.
QString winLink::Record() const
{
    const bool newWindow = cheNewWindow()->isChecked();
    if (RadInternal()->isChecked())
        return claLink::MakeRecord(claLink::KindPage, newWindow, QString::number(SelectedTag(popPage())),
                                   SelectedTag(popPageElement()));
    if (radEmail()->isChecked())
        return claLink::MakeRecord(claLink::KindEmail, newWindow, txtEmail()->text());
    if (radFile()->isChecked())
        return claLink::MakeRecord(claLink::KindFile, newWindow, QString::number(bevFile()->FileId));
    if (radCustom()->isChecked())
        return claLink::MakeRecord(claLink::KindCustom, newWindow, txtCustom()->text());
    return QString();
}

QString winLink::Edit(claLink& link)
{
    winLink* dialog = winLink::Instance();
    dialog->show();
    dialog->Fill(link);
    const claDialogButton* pressed = dialog->ShowModal();
    // Read before the dialog closes. An empty answer also comes from OK with no kind selected, so
    // the caller cannot tell that from Cancel.
    const QString record = pressed && pressed == dialog->ActionButton() ? dialog->Record() : QString();
    dialog->close();
    return record;
}
