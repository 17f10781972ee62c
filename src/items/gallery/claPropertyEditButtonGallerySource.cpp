/*
 * Turns a press of the row's button into a folder import job for one gallery. The folder comes
 * from a single chooser function shared by all these rows, so SetFolderChooser has to run before a
 * press can do anything. The row holds its gallery weakly: a row that outlives the gallery does
 * nothing and does not keep it alive.
 */
#include "items/gallery/claPropertyEditButtonGallerySource.h"

#include "files/DocumentWindowBase.h"
#include "items/gallery/claGallerySourceThread.h"
#include "items/gallery/claItemGallery.h"
#include "services/App.h"
#include "services/Multilingual.h"

namespace {

claPropertyEditButtonGallerySource::FolderChooser& Chooser()
{
    // Built on the first call, so the chooser can be set from start-up code whatever order the
    // program's static objects are made in.
    static claPropertyEditButtonGallerySource::FolderChooser chooser;
    return chooser;
}

// The document window showing project; none when no window shows it.
QObject* WindowOf(const claProject* project)
{
    for (DocumentWindowBase* window : App::DocumentWindow())
        if (window && window->Project.get() == project)
            return window->Window();
    return nullptr;
}

} // namespace

claPropertyEditButtonGallerySource::claPropertyEditButtonGallerySource(const DynPtr& dyn, const QString& caption,
                                                                       claProject* project,
                                                                       std::shared_ptr<claItemGallery> gallery,
                                                                       const QString& checkboxKey)
    : claPropertyEditButton(dyn, caption, QString(), project, checkboxKey)
    , Gallery(gallery)
{
}

void claPropertyEditButtonGallerySource::SetFolderChooser(FolderChooser chooser)
{
    Chooser() = std::move(chooser);
}

bool claPropertyEditButtonGallerySource::Event_EditorAction(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    const std::shared_ptr<claItemGallery> gallery = Gallery.lock();
    // The locked pointer keeps the gallery alive until this call returns. Calling an empty
    // std::function throws, so the chooser is tested first.
    if (!gallery || !Chooser())
        return false;
    const QString folder = Chooser()();
    if (folder.isEmpty())
        return false;
    auto* job = new claGallerySourceThread(folder, WindowOf(gallery->Base), gallery,
                                           Multilingual::GetString(QStringLiteral("GalleryImportPictures")));
    return job->Run();
}
