/*
 * Loads a current-format file into the window's project and hands the window a first undo step
 * that refers back to the file instead of copying the project. Load has to run before
 * RecordFirstStep, since it fills mStarts, which that step is built from.
 */
#include "files/claFileOpenThread.h"

#include "services/App.h"
#include "files/DocumentWindowBase.h"
#include "model/claProject.h"
#include "files/claOpenedProject.h"
#include "platform/BinaryStream.h"
#include "platform/NilObjectException.h"

#include <QFileDevice>
#include <QRandomGenerator>
#include <cmath>

claFileOpenThread::claFileOpenThread(std::unique_ptr<QIODevice> file, bool design, DocumentWindowBase& window,
                                     const QString& caption)
    : claDocumentLoadJob(std::move(file), window, caption)
    , Design(design)
{
}

claFileOpenThread::~claFileOpenThread() = default;

void claFileOpenThread::Load(DocumentWindowBase& window)
{
    claProject& project = Checked(window.Project);
    // The first undo step reads the project, or a record of it, again from where the open found them.
    claOpenedProject::Read(project, *Stream, Design, &mStarts);
    if (Design)
        MakeNewWebsite(window, project);
    else
        window.SuggestionName = DocumentWindowBase::SuggestionFor(window.File);
}

void claFileOpenThread::MakeNewWebsite(DocumentWindowBase& window, claProject& project)
{
    // generateDouble stays below 1, so the id lies between 0 and 999999.
    project.Bag().SetValue(claProject::WebsiteIdKey,
                           static_cast<int32_t>(std::lround(QRandomGenerator::global()->generateDouble() * 999999)));
    window.SuggestionName = App::GetNewFilenameSuggestion();
    // Without a file the document counts as untitled, so a save asks for a path instead of writing
    // over the design.
    window.File.clear();
    project.FilePath.clear();
}

void claFileOpenThread::RecordFirstStep(DocumentWindowBase& window)
{
    auto opened = std::make_shared<const claOpenedProject>(Checked(qobject_cast<const QFileDevice*>(File())),
                                                            mStarts, Checked(window.Project), Design);
    window.SaveOpenedForUndo(std::move(opened));
}
