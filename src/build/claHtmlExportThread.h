#pragma once

#include "services/claPerformThread.h"

#include <functional>
#include <memory>

class claCreateWebsite;
class claWebsiteDocument;

// Asks for a target, replaces what lies there after a confirmation, builds the document's
// website into it and, once the progress sheet is gone, tells the user that it has been built.
class claHtmlExportThread : public claPerformThread
{
    Q_OBJECT
public:
    // Asks for the item to build into, suggesting a name in the folder where file dialogs start;
    // "" when the user cancels. Replacing is confirmed by the build itself, naming what will be deleted.
    using TargetDialog = std::function<QString(QObject* window, const QString& suggestedPath)>;

    claHtmlExportThread(claWebsiteDocument& document, const QString& caption);

    // The user interface sets the save dialog, tests set an answer; without one nothing is built.
    static void SetTargetDialog(TargetDialog dialog);

protected:
    void Event_RunThread() override;
    void Event_ThreadFinish() override;

private:
    static bool PrepareTarget(const QString& target, const QString& projectFile);

    claWebsiteDocument& Website;
    // The website built, none when nothing was built.
    std::shared_ptr<claCreateWebsite> Built;
};
