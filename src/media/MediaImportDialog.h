#pragma once

#include <QImage>
#include <QString>

// What the import dialog shows for one file.
struct MediaImportRequest
{
    QImage Picture;          // the preview; null for a file without a picture kind
    QString Name;            // the name the file will have in the library
    bool IsPicture = false;  // the file has a picture kind: scaling is offered
    bool Several = false;    // part of a batch: for-all box, Stop and Skip are offered
    bool Reduce = false;     // the scaling settings to show
    int ReduceWidth = 0;
    int ReduceHeight = 0;
};

// How the user left the dialog and what the controls held then.
struct MediaImportAnswer
{
    enum class Button { OK, Skip, Stop };
    Button Pressed = Button::Skip;  // Skip also for Cancel and the close box
    bool ForAll = false;
    bool Resize = false;
    QString ResizeWidth;
    QString ResizeHeight;
    QString Comment;
};

// The media import dialog as the media library uses it.
class MediaImportDialog
{
public:
    virtual ~MediaImportDialog() = default;
    // Opens the dialog, fills it from the request and runs it modally; it stays open, hidden.
    virtual MediaImportAnswer Run(const MediaImportRequest& request) = 0;
    // Closes it; the dialog then keeps its scaling settings in the preferences when the file
    // was a picture.
    virtual void Close() = 0;
};
