#pragma once

#include "online/claFeedbackSocket.h"
#include "platform/ui/WindowLayout.h"
#include "services/ui/claDialogWindow.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;

// The window every unhandled exception opens: it says that an internal error occurred and that
// OK continues the program, and it can send a report (the user's description, an address for
// queries, optionally the front project's file) to the feedback service. Only what the user
// sees goes out, besides the program's version, the platform and the exception's class name.
class winInternalError : public claDialogWindow
{
    Q_OBJECT
public:
    // Project files above this size stay out of the report.
    static constexpr qint64 MaximumProjectFileSize = 8388608;

    static winInternalError* Instance();
    // The application's handling of an unhandled exception: beep, the window run modally, then
    // closed. While the window already shows, a further exception is only logged.
    static void ReportUnhandledException(const QString& explanation);
    // The class name of the exception being handled, "" outside a handler.
    static QString CurrentExceptionClassName();

    // The class name of the exception being reported.
    QString Error;

    QPlainTextEdit* txtMessage() const;
    QLineEdit* txtMail() const;
    QCheckBox* cheIncludeProjectFile() const;
    QProgressBar* proSend() const;
    QGroupBox* groFeedback() const;
    claDialogButton* pusOK() const;
    claFeedbackSocket& FeedbackSocket() const { return *mFeedbackSocket; }
    const WindowLayout& Layout() const { return mLayout; }

    // The form the report sends; the project file when one qualifies and the box is ticked.
    QList<claFeedbackSocket::Entry> FeedbackForm() const;
    // The file of the front document window when it qualifies for the report, else "".
    static QString ProjectFileForReport();

protected:
    explicit winInternalError(QWidget* parent = nullptr);
    void Event_Open() override;
    void Event_Close() override;

private:
    bool pusOK_Action();

    WindowLayout mLayout;
    claFeedbackSocket* mFeedbackSocket = nullptr;
    bool mSending = false;
};
