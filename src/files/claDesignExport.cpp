/*
 * Scales a picture down to a preview, measures an information text and writes a window's project
 * out as a design. The export puts the new text and preview into the live project, because Save
 * writes from there, and a guard object takes them out again on each way out that does not reach
 * Keep. The undo step and the changed mark come only after a successful save.
 */
#include "files/claDesignExport.h"

#include "files/DocumentWindowBase.h"
#include "model/claProject.h"
#include "platform/NilObjectException.h"
#include "platform/NumberUtils.h"
#include "services/MainTypes.h"
#include "services/Multilingual.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int InformationBytes = 255;

// Puts the project's information text and preview back unless the export is kept.
class ProjectInfoRestorer
{
public:
    explicit ProjectInfoRestorer(claProject& project)
        : mProject(project)
        , mInformation(project.Information)
        , mPreview(project.PreviewPicture)
    {
    }
    ~ProjectInfoRestorer()
    {
        // Runs after a failed save and also when an exception leaves Export.
        if (mKeep)
            return;
        mProject.Information = mInformation;
        mProject.PreviewPicture = mPreview;
    }
    void Keep() { mKeep = true; }

private:
    claProject& mProject;
    QString mInformation;
    QImage mPreview;
    bool mKeep = false;
};

} // namespace

QSize claDesignExport::FittedSize(const QSize& size)
{
    int width = size.width();
    int height = size.height();
    if (width > PreviewSide) {
        // A 190 x 950 picture becomes 95 x 475 here, and the height check below then makes it 19 x
        // 95.
        height = DoubleToInt32(static_cast<double>(PreviewSide) / width * height);
        width = PreviewSide;
    }
    if (height > PreviewSide) {
        width = DoubleToInt32(static_cast<double>(PreviewSide) / height * width);
        height = PreviewSide;
    }
    // A thin picture keeps at least one pixel each way.
    return QSize(std::max(width, 1), std::max(height, 1));
}

QImage claDesignExport::FitPreview(const QImage& picture)
{
    if (picture.isNull())
        return QImage();
    const QSize size = FittedSize(picture.size());
    QImage preview(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the white also shows where the picture is
    // transparent.
    preview.fill(Qt::white);
    QPainter painter(&preview);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), picture);
    return preview;
}

bool claDesignExport::InformationFits(const QString& information)
{
    // Bytes count here, not characters: 127 letters "é" take 254 bytes and fit, 128 take 256 and
    // do not.
    return information.toUtf8().size() <= InformationBytes;
}

QString claDesignExport::ProposedName(const QString& suggestionName)
{
    return Multilingual::GetString(QStringLiteral("DocumentExportDesignName"),
                                   suggestionName.section(QLatin1Char('.'), 0, 0));
}

bool claDesignExport::Export(DocumentWindowBase& window, const QString& information, const QImage& preview)
{
    claProject& project = Checked(window.Project);
    ProjectInfoRestorer restorer(project);
    // The file is written from the project, so the values go in first and come out again
    // unless it was written.
    project.Information = information;
    project.PreviewPicture = preview;
    QString file;
    // The path is still empty, so Save asks for one although its last argument is false.
    if (!window.Save(file, true, ProposedName(window.SuggestionName), MainTypes::Design(), false))
        return false;
    restorer.Keep();
    window.SaveProjectForUndo(Multilingual::GetString(QStringLiteral("DocumentUndoDesign")));
    window.SetSaveChanged();
    return true;
}
