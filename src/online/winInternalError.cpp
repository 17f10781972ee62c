/*
 * Reports an exception in a modal window that can also send a feedback form.
 * ReportUnhandledException logs the exception and runs the window; Event_Open fills in the stored
 * preferences and creates the socket, pusOK_Action posts the result of FeedbackForm through it,
 * and Event_Close stores the preferences again and disconnects. The OK button turns into the
 * cancel button once sending starts, and mSending tells its two uses apart. Controls are looked up
 * by the names in LayoutRows, so a name changed there must change at its lookups too.
 */
#include "online/winInternalError.h"

#include "files/DocumentWindowBase.h"
#include "online/claOnlineServices.h"
#include "services/App.h"
#include "services/Multilingual.h"
#include "services/ui/claWindowMenuWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>

#include <cxxabi.h>
#include <exception>
#include <memory>
#include <typeinfo>

namespace {

constexpr int kWidth = 578;
constexpr int kHeight = 432;

QWidget* MakeStopIcon(QWidget* parent)
{
    auto* canvas = new QLabel(parent);
    canvas->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    return canvas;
}

QWidget* MakeMessageField(QWidget* parent)
{
    auto* field = new QPlainTextEdit(parent);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of entering a tab character in the message.
    field->setTabChangesFocus(true);
    return field;
}

QString Demangled(const char* name)
{
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free. When it fails,
    // the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && plain ? plain.get() : name);
}

// Captions come from the translation at open; the layout's own texts are the German initial ones.
std::vector<LayoutRow> LayoutRows()
{
    // The numbers are left, top, width and height in the window: pusOK ends at 453 + 101 = 554,
    // flush with groFeedback at 73 + 481.
    return {
        {"Canvas1", &MakeStopIcon, 20, 14, 32, 32},
        {"StaticText1", ControlKind::StaticText, 73, 14, 485, 37, "InternalErrorMessage"},
        {"groFeedback", ControlKind::GroupBox, 73, 58, 481, 322, "InternalErrorFeedback"},
        {"StaticText3", ControlKind::StaticText, 90, 91, 448, 37, "InternalErrorFeedbackMessage"},
        {"txtMessage", &MakeMessageField, 90, 140, 448, 95},
        {"StaticText4", ControlKind::StaticText, 90, 247, 211, 20, "InternalErrorFeedbackEmail"},
        {"txtMail", ControlKind::EditField, 90, 279, 448, 22},
        {"cheIncludeProjectFile", ControlKind::CheckBox, 90, 313, 448, 20, "InternalErrorFeedbackProject"},
        {"StaticText5", ControlKind::StaticText, 109, 338, 429, 30, "InternalErrorFeedbackProjectExplanation"},
        {"proSend", ControlKind::ProgressBar, 377, 394, 64, 20},
        {"pusOK", LayoutRow::Of<claDialogButton>(), 453, 392, 101, 20},
    };
}

// True while the modal window runs. Its event loop can raise another exception, which would
// otherwise run the same window a second time.
bool reporting = false;

} // namespace

winInternalError* winInternalError::Instance()
{
    static QPointer<winInternalError> open;
    // A closed window may still exist as an object, so the pointer alone is not enough. A new one
    // also starts with mSending false.
    if (!open || open->IsClosed())
        open = new winInternalError();
    return open;
}

void winInternalError::ReportUnhandledException(const QString& explanation)
{
    // Read while the exception is still being handled, since the name is empty afterwards.
    const QString className = CurrentExceptionClassName();
    App::AddToProtocol(className + QStringLiteral(": ") + explanation);
    if (reporting)
        return;
    reporting = true;
    QApplication::beep();
    winInternalError* window = Instance();
    // Set before the window runs, as FeedbackForm reads it when the user sends the report.
    window->Error = className;
    window->ShowModal();
    window->close();
    reporting = false;
}

QString winInternalError::CurrentExceptionClassName()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return {};
    try {
        // Throwing it again lets the handlers below sort it by type. Caught by reference, a
        // std::out_of_range keeps its own name instead of std::exception.
        std::rethrow_exception(current);
    } catch (const std::exception& error) {
        return Demangled(typeid(error).name());
    } catch (...) {
        // Reached by types outside std::exception, such as a thrown int, which offer no object to
        // ask; the C++ runtime still knows the type.
        const std::type_info* type = abi::__cxa_current_exception_type();
        return type ? Demangled(type->name()) : QString();
    }
}

winInternalError::winInternalError(QWidget* parent)
    : claDialogWindow(parent)
    , mLayout(this, LayoutRows())
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    WindowLayout::SetWindowSize(this, kWidth, kHeight, false);
    mLayout.Build();
    mLayout.ApplyCaptions();
    // The group box is drawn behind the controls it frames, which keep their window places.
    groFeedback()->lower();
    for (const char* name : {"StaticText1", "StaticText3", "StaticText5"}) {
        auto* text = mLayout.Control<QLabel>(name);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    auto* explanation = mLayout.Control<QLabel>("StaticText5");
    QFont small = explanation->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    explanation->setFont(small);
    // A range of 0 to 0 makes the bar a busy indicator without a percentage. It stays hidden until
    // sending starts.
    proSend()->setRange(0, 0);
    proSend()->hide();
    pusOK()->SetActionHandler([this] { return pusOK_Action(); });
}

QPlainTextEdit* winInternalError::txtMessage() const { return mLayout.Control<QPlainTextEdit>("txtMessage"); }
QLineEdit* winInternalError::txtMail() const { return mLayout.Control<QLineEdit>("txtMail"); }
QCheckBox* winInternalError::cheIncludeProjectFile() const { return mLayout.Control<QCheckBox>("cheIncludeProjectFile"); }
QProgressBar* winInternalError::proSend() const { return mLayout.Control<QProgressBar>("proSend"); }
QGroupBox* winInternalError::groFeedback() const { return mLayout.Control<QGroupBox>("groFeedback"); }
claDialogButton* winInternalError::pusOK() const { return mLayout.Control<claDialogButton>("pusOK"); }

void winInternalError::Event_Open()
{
    setWindowTitle(Multilingual::GetString(QStringLiteral("InternalErrorTitle")));
    SetActionButton(pusOK());
    // Null until the window opens, hence the tests before each Disconnect.
    mFeedbackSocket = new claFeedbackSocket(this, proSend());
    txtMail()->setText(App::Preferences().InternalErrorMail);
    cheIncludeProjectFile()->setChecked(App::Preferences().InternalErrorSendProject);
    txtMessage()->setFocus();
}

void winInternalError::Event_Close()
{
    // Stored at every close, whether or not a report was sent.
    App::Preferences().InternalErrorMail = txtMail()->text();
    App::Preferences().InternalErrorSendProject = cheIncludeProjectFile()->isChecked();
    if (mFeedbackSocket)
        mFeedbackSocket->Disconnect();
}

bool winInternalError::pusOK_Action()
{
    // Nothing is sent for an empty message, and a press while sending cancels: both only drop the
    // connection, if there is one.
    if (txtMessage()->toPlainText().isEmpty() || mSending) {
        if (mFeedbackSocket)
            mFeedbackSocket->Disconnect();
        return false;
    }
    mSending = true;
    pusOK()->setText(Multilingual::GetString(QStringLiteral("ButtonCancel")));
    // As the cancel button it must not stay the default, or the Return key would stop the sending.
    pusOK()->setDefault(false);
    pusOK()->setAutoDefault(false);
    SetCancelButton(pusOK());
    groFeedback()->setEnabled(false);
    // The group box only lies behind these controls, so disabling it does not reach them.
    for (const char* name : {"StaticText3", "txtMessage", "StaticText4", "txtMail", "cheIncludeProjectFile",
                             "StaticText5"})
        mLayout.Widget(name)->setEnabled(false);
    proSend()->show();
    // Draws the bar at once instead of waiting for the event loop.
    proSend()->repaint();
    mFeedbackSocket->SetFormData(FeedbackForm());
    mFeedbackSocket->Post(claOnlineServices::FeedbackUrl());
    return true;
}

QList<claFeedbackSocket::Entry> winInternalError::FeedbackForm() const
{
    QList<claFeedbackSocket::Entry> form = {
        {QStringLiteral("message"), txtMessage()->toPlainText()},
        {QStringLiteral("mail"), txtMail()->text()},
        {QStringLiteral("version"), QStringLiteral("Pavlune: ") + App::LongVersion()},
        {QStringLiteral("system"), claOnlineServices::FeedbackSystem()},
        {QStringLiteral("error"), Error},
    };
    if (cheIncludeProjectFile()->isChecked()) {
        const QString file = ProjectFileForReport();
        if (!file.isEmpty())
            form.append({QStringLiteral("file"), file, true});
    }
    return form;
}

QString winInternalError::ProjectFileForReport()
{
    auto* front = dynamic_cast<DocumentWindowBase*>(claWindowMenuWindow::FrontWindow());
    // With no document window in front, the last one in the list is taken; positions count from 1,
    // so of two windows it is At(2).
    if (!front && App::DocumentWindow().Count() > 0)
        front = App::DocumentWindow().At(App::DocumentWindow().Count());
    if (!front || front->File.isEmpty())
        return {};
    const QFileInfo file(front->File);
    // A folder or a vanished file gives "". A file of exactly 8388608 bytes still goes along, one
    // byte more does not.
    return file.isFile() && file.size() <= MaximumProjectFileSize ? file.absoluteFilePath() : QString();
}
