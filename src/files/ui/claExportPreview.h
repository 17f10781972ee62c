#pragma once

#include <QImage>
#include <QWidget>

class QAction;

// The preview canvas of the design export: shows the design's preview picture in a frame (the
// default preview while there is none) and takes a picture pasted from the clipboard, fitted
// into 95 × 95 pixels. Copy, cut, paste and delete act while it has the focus, by their usual
// keys and its context menu; Backspace clears the picture.
class claExportPreview : public QWidget
{
    Q_OBJECT
public:
    explicit claExportPreview(QWidget* parent = nullptr);

    // The preview as edited; null when there is none.
    QImage Icon;

    void SetIcon(const QImage& icon);
    // Removes the picture (no redraw of its own).
    void Clear();
    // Puts the picture on the system clipboard.
    void Copy();
    // Takes the clipboard's picture, fitted; nothing when the clipboard holds none.
    void Paste();
    void Cut();

    // Copy, cut and delete need a picture, paste one on the clipboard.
    void EnableMenuItems();
    QAction* EditCopy() const { return mCopy; }
    QAction* EditCut() const { return mCut; }
    QAction* EditPaste() const { return mPaste; }
    QAction* EditClear() const { return mClear; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QAction* AddEditAction(const char* captionKey, const QKeySequence& keys, void (claExportPreview::*command)());
    void ClearAndRedraw();

    QImage mBackground;
    QImage mDefaultIcon;
    QAction* mCopy;
    QAction* mCut;
    QAction* mPaste;
    QAction* mClear;
};
