#pragma once

#include "model/claProject.h"
#include "platform/FileStamp.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class BinaryStream;
class QFile;
class QFileDevice;

// A project as the open job made it, kept as a handle on the file it was read from, where each
// of its records begins there, and what the opener set beside it. An Undo back to the opened
// state reads the project, or only the page it puts back, again from that file, so an open
// copies nothing for its first undo step, neither pages nor the file's bytes. A save puts a new
// file in the old one's place; the handle still reads the old one, whose blocks stay taken on
// the disk until the step goes.
class claOpenedProject
{
public:
    // file: the open project file, starts where its body's records begin; project: as the open left it.
    claOpenedProject(const QFileDevice& file, const claProject::RecordStarts& starts, const claProject& project,
                     bool design);
    ~claOpenedProject();

    // Reads the body from stream into a freshly constructed project, a design losing the aliases
    // that name files on its author's machine. Damage throws LoadError. starts, when given, learns
    // where each record begins.
    static void Read(claProject& project, BinaryStream& stream, bool design,
                     claProject::RecordStarts* starts = nullptr);
    // A new project equal to the opened one, bound to no window. Throws LoadError when the file
    // was written since it was opened, by another program writing into it, say.
    std::shared_ptr<claProject> Make() const;
    // A new project holding, of the opened one's pages, template pages and template areas, only
    // the one of id in the list of kind, as it was opened, with the settings and libraries; null
    // where the opened project had none. Throws LoadError as Make does.
    std::shared_ptr<claProject> MakeHolding(claProject::RecordKind kind, int32_t id) const;

private:
    // A project made as the open made its own, its body read by read from the opened file.
    std::shared_ptr<claProject> MakeBy(const std::function<bool(claProject&, BinaryStream&)>& read) const;
    static void ForgetAliases(claProject& project);

    int mHandle = -1;
    std::unique_ptr<QFile> mFile;
    claProject::RecordStarts mStarts;
    std::optional<FileStamp> mOpened;
    QString mInformation;
    QImage mPreview;
    bool mOldFonts;
    bool mDesign;
    // Drawn when the project was opened (a design's, or one its file lacked).
    int32_t mWebsiteId;
};
