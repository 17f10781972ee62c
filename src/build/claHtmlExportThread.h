#pragma once

#include "services/claPerformThread.h"

#include <functional>

class claWebsiteDocument;

// Asks for a target, replaces what lies there after a confirmation, builds the document's
// website into it and tells the user that it has been built.
class claHtmlExportThread : public claPerformThread
{
    Q_OBJECT
public:
    // Asks for the item to build into, suggesting a name; "" when the user cancels.
    using TargetDialog = std::function<QString(QWidget* parent, const QString& suggestedName)>;

    claHtmlExportThread(claWebsiteDocument& document, const QString& caption);

    // Puts a dialog in place of the system's save dialog (an unattended run answers it); an
    // empty one brings the system's back.
    static void SetTargetDialog(TargetDialog dialog);

protected:
    void Event_RunThread() override;

private:
    claWebsiteDocument& Website;
};
