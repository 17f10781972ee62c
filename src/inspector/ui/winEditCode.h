#pragma once

#include "platform/ui/WindowLayout.h"
#include "services/ui/claDialogButton.h"
#include "services/ui/claDialogWindow.h"

class QTextEdit;
class claCodeLineCounter;

// The resizable modal dialog in which one code text (HTML or CSS) is edited: a plain
// multi-line field with a line-number gutter that follows its scrolling, OK and Cancel.
class winEditCode : public claDialogWindow
{
    Q_OBJECT

public:
    explicit winEditCode(QWidget* parent = nullptr);

    claDialogButton* pusOK() const { return mPusOK; }
    claDialogButton* pusCancel() const { return mPusCancel; }
    QTextEdit* txtCode() const { return mTxtCode; }
    claCodeLineCounter* canLineNum() const { return mCanLineNum; }

    // The field's text in the program's form, with CR line ends, and back.
    QString Code() const;
    // Runs the editor on code; true when the user confirmed, and code then holds the new text.
    static bool Edit(QString& code);
    void SetCode(const QString& code);

protected:
    void Event_Open() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FollowScrolling(int position);
    void KeepEdges();

    WindowLayout mLayout;
    // The controls, found once the layout is built.
    claDialogButton* mPusOK = nullptr;
    claDialogButton* mPusCancel = nullptr;
    QTextEdit* mTxtCode = nullptr;
    claCodeLineCounter* mCanLineNum = nullptr;
    int LastScrollPosition = 0;
};
