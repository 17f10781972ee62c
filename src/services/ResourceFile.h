#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

// The program's built-in pictures, sounds and raw resources, kept in the Qt resource system
// under their numeric id (":/pictures/206.png", ":/sounds/169.wav"). Each getter reads the
// resource anew and gives nothing when it is missing; the accessors in Pictures and Sounds
// keep what they got.
class ResourceFile
{
public:
    using Picture = std::shared_ptr<const QImage>;

    static QString PicturePath(int id);
    static QString SoundPath(int id);
    // A raw resource of a four-letter kind ("TEXT") and an id, kept under pictures/text/.
    static QString ResourcePath(const QString& kind, int id);

    static Picture GetPicture(int id);
    // The bytes of a raw resource; empty when it is missing.
    static QByteArray GetResource(const QString& kind, int id);

    // The picture with the grey mask drawn into its transparency at (0, 0), at the mask's own
    // size: black opaque, white clear, grey in between. Pixels beyond the mask stay as they are.
    static QImage WithMask(const QImage& picture, const QImage& mask);
    // The picture with its pure white pixels made transparent.
    static QImage WithWhiteClear(const QImage& picture);
};
