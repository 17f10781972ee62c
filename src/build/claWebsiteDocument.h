#pragma once

#include <QString>
#include <memory>

class PublishDialog;
class QObject;
class claCreateWebsite;
class claPage;
class claProject;

// What the build, preview and publish jobs ask of the document window that started them.
class claWebsiteDocument
{
public:
    virtual ~claWebsiteDocument() = default;

    // The window: the progress sheet and the job's dialogs belong to it.
    virtual QObject* Window() = 0;
    virtual claProject& Project() = 0;
    // The document's name: the file's name up to its first "." or the untitled name.
    virtual QString SuggestionName() const = 0;
    // The page the canvas shows; none for a template area or nothing shown.
    virtual std::shared_ptr<claPage> ShownPage() const = 0;
    // Tells that the website was built (published false) or published, with its buttons.
    virtual void ShowWebsiteBuiltMessage(claCreateWebsite& website, bool published) = 0;
    // A new publish window.
    virtual std::unique_ptr<PublishDialog> NewPublishWindow() = 0;

    // The folder of this window's last preview; "" before the first.
    QString PreviewFolder;
};
