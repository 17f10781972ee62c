#pragma once

#include "platform/ui/WindowLayout.h"
#include "services/ui/claDialogWindow.h"

class DocumentWindowBase;
class QPlainTextEdit;
class claExportPreview;

// The design export dialog: asks for the design's information text and preview picture. The
// export command fills it from the project, runs it and, on OK, writes the design file.
class winDesignExport : public claDialogWindow
{
    Q_OBJECT
public:
    winDesignExport();

    // The Export Design command of a document window: runs the dialog over the window's
    // project and writes the design file (claDesignExport::Export). Answers whether a design
    // was written; Cancel, the close box or a cancelled save change nothing.
    static bool ExportDesign(DocumentWindowBase& window);

    // Fills the dialog: the text all selected, the picture in the preview.
    void SetValues(const QString& information, const QImage& preview);
    // The information text as the model keeps it (CR line ends).
    QString Information() const;
    QImage Preview() const;

    QPlainTextEdit* txtInformation() const { return mTxtInformation; }
    claExportPreview* canPreview() const { return mCanPreview; }
    claDialogButton* pusOK() const { return mPusOK; }
    claDialogButton* pusCancel() const { return mPusCancel; }

protected:
    void Event_Open() override;

private:
    // A text too long for the file is refused here, and the dialog stays open.
    bool pusOK_Action();

    WindowLayout mLayout;
    QPlainTextEdit* mTxtInformation = nullptr;
    claExportPreview* mCanPreview = nullptr;
    claDialogButton* mPusOK = nullptr;
    claDialogButton* mPusCancel = nullptr;
};
