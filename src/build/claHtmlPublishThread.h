#pragma once

#include "services/claPerformThread.h"

#include <memory>

class claCreateWebsite;
class claWebsiteDocument;

// Builds the document's website into a new folder inside the temporary folder and, once the
// progress sheet has gone, hands it to a publish window; the folder is deleted in every case.
class claHtmlPublishThread : public claPerformThread
{
    Q_OBJECT
public:
    claHtmlPublishThread(claWebsiteDocument& document, const QString& caption);

protected:
    void Event_RunThread() override;
    void Event_ThreadFinish() override;

private:
    void Publish();

    claWebsiteDocument& Website;
    std::shared_ptr<claCreateWebsite> c;
    QString f;
};
