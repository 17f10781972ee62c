#pragma once

#include "platform/FileStamp.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class BinaryStream;
class QFile;
class QFileDevice;
class claProject;

// A project as the open job made it, kept as a handle on the file it was read from and what the
// opener set beside it. An Undo back to the opened state reads the project again from that file,
// so an open copies nothing for its first undo step, neither pages nor the file's bytes. A save
// puts a new file in the old one's place; the handle still reads the old one, whose blocks stay
// taken on the disk until the step goes.
class claOpenedProject
{
public:
    // file: the open project file, bodyStart where its body begins; project: as the open left it.
    claOpenedProject(const QFileDevice& file, int64_t bodyStart, const claProject& project, bool design);
    ~claOpenedProject();

    // Reads the body from stream into a freshly constructed project, a design losing the aliases
    // that name files on its author's machine. Damage throws LoadError.
    static void Read(claProject& project, BinaryStream& stream, bool design);
    // A new project equal to the opened one, bound to no window. Throws LoadError when the file
    // was written since it was opened, by another program writing into it, say.
    std::shared_ptr<claProject> Make() const;

private:
    int mHandle = -1;
    std::unique_ptr<QFile> mFile;
    int64_t mBodyStart;
    std::optional<FileStamp> mOpened;
    QString mInformation;
    QImage mPreview;
    bool mOldFonts;
    bool mDesign;
    // Drawn when the project was opened (a design's, or one its file lacked).
    int32_t mWebsiteId;
};
