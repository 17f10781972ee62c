#pragma once

#include "services/claPerformThread.h"

#include <memory>

class claCreateWebsite;
class claPublishFolder;
class claWebsiteDocument;

// Builds the document's website into its publish folder (claPublishFolder), over the last
// publish build, and, once the progress sheet has gone, hands it to a publish window. The
// folder stays for the next publish, which then sends only what changed.
class claHtmlPublishThread : public claPerformThread
{
    Q_OBJECT
public:
    claHtmlPublishThread(claWebsiteDocument& document, const QString& caption);
    ~claHtmlPublishThread() override;

protected:
    void Event_RunThread() override;
    void Event_ThreadFinish() override;

private:
    void Publish();

    claWebsiteDocument& Website;
    std::unique_ptr<claPublishFolder> Folder;
    std::shared_ptr<claCreateWebsite> c;
};
