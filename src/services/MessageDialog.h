#pragma once

#include <QString>
#include <functional>

// The program's modal message dialog: a title, an icon, a main line, an explanation below it and
// up to three buttons (action, cancel, alternate action). Showing it returns the pressed button.
class MessageDialog
{
public:
    enum class Kind { Stop, Question, Note };
    enum class Button { Action, Cancel, Alternate };
    using Runner = std::function<Button(const MessageDialog&)>;

    QString Title;
    Kind IconKind = Kind::Stop;
    QString Message;
    QString Explanation;
    QString ActionCaption;
    bool CancelButtonVisible = false;
    QString CancelCaption;
    bool AlternateButtonVisible = false;
    QString AlternateCaption;

    // Shows the dialog modally through the installed runner. Closing it any other way than by a
    // button counts as Cancel; so does a run without a runner, which shows nothing.
    Button ShowModal() const;

    // The user interface installs the real dialog; tests install a runner that answers it.
    static void SetRunner(Runner runner);
};
