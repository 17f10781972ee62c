#pragma once

#include "media/MediaImportDialog.h"
#include "media/MediaOwner.h"
#include "platform/Dictionary.h"

#include <QList>
#include <memory>

// A project that uses exactly the ids it is given.
class FakeMediaOwner : public MediaOwner
{
public:
    QList<int> used;
    void UseMedia(Dictionary& set) override
    {
        for (int id : used)
            set.SetValue(id, true);
    }
};

// The user's side of the import dialog: answers in order, and what the dialog was shown.
struct ImportScript
{
    QList<MediaImportAnswer> answers;
    QList<MediaImportRequest> requests;
    int closed = 0;
};

class ScriptedImportDialog : public MediaImportDialog
{
public:
    explicit ScriptedImportDialog(ImportScript& script) : mScript(script) {}
    MediaImportAnswer Run(const MediaImportRequest& request) override
    {
        mScript.requests.append(request);
        return mScript.answers.isEmpty() ? MediaImportAnswer() : mScript.answers.takeFirst();
    }
    void Close() override { ++mScript.closed; }

private:
    ImportScript& mScript;
};

// The import dialog answered with OK, as a user would.
class AcceptingImportDialog : public MediaImportDialog
{
public:
    MediaImportAnswer Run(const MediaImportRequest&) override
    {
        MediaImportAnswer answer;
        answer.Pressed = MediaImportAnswer::Button::OK;
        return answer;
    }
    void Close() override {}
};
