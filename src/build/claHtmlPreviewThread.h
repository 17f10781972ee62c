#pragma once

#include "services/claPerformThread.h"

class claWebsiteDocument;

// Builds the document's website in preview mode into a new folder inside the temporary folder,
// deleting the document's previous preview meanwhile, and opens the page the canvas shows (or the
// start page) in the browser.
class claHtmlPreviewThread : public claPerformThread
{
    Q_OBJECT
public:
    claHtmlPreviewThread(claWebsiteDocument& document, const QString& caption);

protected:
    void Event_RunThread() override;

private:
    claWebsiteDocument& Website;
};
