#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class DocumentWindowBase;

// The design export without its dialog: the preview picture a pasted picture becomes, the
// check of the information text, and the writing of the project as a design file.
class claDesignExport
{
public:
    // The side of the square a preview picture fits into.
    static constexpr int PreviewSide = 95;

    // A picture wider than the square is scaled to its width, then one still too high to its
    // height, keeping its proportions as far as whole pixels allow; none is enlarged.
    static QSize FittedSize(const QSize& size);
    // The whole picture drawn scaled to its fitted size, 32-bit, nothing carried over of its mask.
    static QImage FitPreview(const QImage& picture);
    // Whether the text fits the file's information field (255 bytes of UTF-8).
    static bool InformationFits(const QString& information);
    // The proposed name of the design file: "DocumentExportDesignName" with the document's
    // name up to its first ".".
    static QString ProposedName(const QString& suggestionName);

    // Writes the window's project as a design file (the save dialog always asks where) with
    // the information text and preview picture. Only when the file was written do the two
    // values stay in the project, with an undo step and the document marked changed; a
    // cancelled or failed save leaves the project as it was. The window keeps its own file,
    // title and recent-files entry. Answers whether the design was written.
    static bool Export(DocumentWindowBase& window, const QString& information, const QImage& preview);
};
