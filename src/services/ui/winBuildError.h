#pragma once

#include "platform/OneBasedList.h"
#include "platform/ui/WindowLayout.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// Tells the user that a website build ended with errors and lists them; OK or the close box
// ends it, and closing destroys it, so the lists of two builds never mix.
class winBuildError : public QDialog
{
    Q_OBJECT
public:
    // The open window, or a new one when none is open.
    static winBuildError* Instance();

    // The end of a build: for a non-empty list beeps, fills a window with the count and the
    // numbered errors and shows it modally. Answers whether a window was shown.
    static bool ShowErrors(const OneBasedList<QString>& errors);
    // The count line ("ProjectBuildError") and the numbered lines ("ProjectError"), each line
    // ended by the program's line end.
    static QString CountText(int count);
    static QString ErrorLines(const OneBasedList<QString>& errors);

    QLabel* staError() const { return mStaError; }
    QPlainTextEdit* txtError() const { return mTxtError; }

private:
    explicit winBuildError(QWidget* parent = nullptr);

    WindowLayout mLayout;
    // The controls, found once the layout is built.
    QLabel* mStaError = nullptr;
    QPlainTextEdit* mTxtError = nullptr;
};
