#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>
#include <cstdint>

class QPainter;

// The preview square of the media import dialog: keeps a copy of the picture reduced to at most
// 500 x 500, shows it fitted into the canvas less a 10-pixel margin on every side (never
// enlarged), centred on the preview background, and mirrored as asked.
class claMediaImportPreview : public QWidget
{
    Q_OBJECT
public:
    explicit claMediaImportPreview(QWidget* parent = nullptr);

    // Shows picture (none shows the background alone), mirrored as the flags say.
    void SetImage(const QImage& picture, int32_t rotation, bool flipHorizontal, bool flipVertical);
    // Keeps the rotation and shows the kept copy again, unmirrored (rotation is not applied).
    void SetRotation(int32_t rotation);
    // Shows the kept copy mirrored by the flags; they are absolute, not toggles.
    void SetFlip(bool flipHorizontal, bool flipVertical);

    // What is shown: its size (0 x 0 when nothing), the picture and where it is drawn.
    QSize ShownSize() const { return {ImageWidth, ImageHeight}; }
    const QImage& ShownPicture() const { return Buffer; }
    QPoint ShownPosition() const;
    // The kept copy.
    const QImage& KeptPicture() const { return Image; }

    // Largest side of the kept copy.
    static constexpr int32_t KeptLimit = 500;
    // Free space on every side of the shown picture.
    static constexpr int32_t Margin = 10;

    // size made to fit within width x height, keeping its proportions (no side below 1); the width
    // is tested first and the height test uses the reduced width. A size that fits is kept.
    static QSize FitWithin(QSize size, int32_t width, int32_t height);

protected:
    void paintEvent(QPaintEvent* event) override;
    void Event_Paint(QPainter& g);

private:
    void MakeBuffer(bool flipHorizontal, bool flipVertical);

    int32_t Rotation = 0;
    int32_t ImageWidth = 0;
    int32_t ImageHeight = 0;
    QImage Buffer;
    QImage Image;
};
