#pragma once

#include "media/MediaEditorRow.h"
#include "media/MediaImportDialog.h"
#include "platform/Dictionary.h"
#include "platform/FileStamp.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class BinaryStream;
class MediaFile;
class MediaOwner;

// The media library: every file a project embeds, kept under a media id (1 and up; 0 is no
// media) with its file name, description and creation date. One per project (saved with it),
// one in the clipboard and one per undo manager; entries move between libraries only through
// DuplicateMedia.
//
// Names are one plain file-name component with a non-empty base, so ExportMedia can write them
// into a website folder as they are; names that are not are corrected when they come in.
class claMedia
{
public:
    using ImportDialogFactory = std::function<std::unique_ptr<MediaImportDialog>()>;

    // project: the owner that tells which entries are in use; none for the clipboard's library.
    explicit claMedia(MediaOwner* project = nullptr);
    virtual ~claMedia();
    claMedia(const claMedia&) = delete;
    claMedia& operator=(const claMedia&) = delete;

    // Imports a file through the import dialog: the id of the new or reused entry, 0 when the
    // file was skipped (or could not be read), -1 when the user stopped the batch.
    virtual int32_t AddMedia(const QString& file, bool several);
    // The entry's file inside folder, written there only when no file of that name exists.
    // Empty for an id the library does not hold; throws MediaExportError when writing fails.
    virtual QString ExportMedia(const QString& folder, int32_t id);
    // The decoded picture of an entry (cached and shared), the damaged-file picture when its
    // bytes are no picture or the id is unknown, null for id 0.
    virtual QImage GetPicture(int32_t id);
    // Reads the media records, adding to what the library holds. Throws LoadError for damaged
    // records, and then changes nothing. The bytes of records read from a project file stay in
    // that file until they are asked for.
    virtual void Load(BinaryStream& stream);
    // Drops the entries no longer in use, then writes the media records.
    virtual void Save(BinaryStream& stream);
    // After a save put the file it wrote in place at path, stamped written before it moved: the
    // entries read from a file are read from that one from now on, so the ones they were read
    // from before can go. Nothing changes where path is no longer that file.
    void KeepInSavedFile(const QString& path, const std::optional<FileStamp>& written);
    // Whether the bytes of some entry are read from a project file when asked for.
    bool ReadsFromFiles() const { return !Stored.isEmpty(); }
    // Ends an import batch.
    virtual void AddMediaDone();
    // The entry's bytes; empty for an id the library does not hold, or bytes its file cannot give.
    virtual QByteArray GetMedia(int32_t id) const;
    virtual QString GetComment(int32_t id) const;
    virtual QString GetName(int32_t id) const;
    // A unique file name, derived from name, for a picture the build generates: each distinct
    // content asked for under one name gets its own number.
    virtual QString GetUniquePictureName(const QString& name, const QImage& picture, const QString& kind);
    // Copies entry id into target and returns its id there; 0 when this library lacks it.
    virtual int32_t DuplicateMedia(claMedia& target, int32_t id);
    virtual QDateTime GetCreationDate(int32_t id) const;
    // Stores a read entry under id as it is, its name made one the library accepts; the picture
    // is decoded at its first use.
    void AddReadEntry(int32_t id, const QByteArray& bytes, const QString& name, const QString& comment,
                      const QDateTime& created);
    // Drops the entries no longer in use, then shows the library dialog; true when the user
    // confirmed, and every row's name and description were written back.
    virtual bool ShowMediaEditor();
    // The library dialog: shows the rows, lets the user edit names and descriptions, and answers
    // whether the user confirmed. The user interface sets it; without one nothing is shown.
    using MediaEditor = std::function<bool(claMedia& media, QList<MediaEditorRow>& rows)>;
    static void SetMediaEditor(MediaEditor editor);

    // How the import asks the user: the user interface sets the media import dialog, tests set a
    // double. Importing without one throws.
    static void SetImportDialogFactory(ImportDialogFactory factory);

    // The size a picture of size is scaled to within the width and height limits (a limit of
    // 0 or less is no limit); the aspect ratio is kept and no side drops below 1.
    static QSize ReducedSize(QSize size, int32_t width, int32_t height);
    // A name that can be written as it is into a folder: one plain component, non-empty base.
    static bool IsPlainMediaName(const QString& name);

private:
    struct Record;
    // Where an entry's bytes stay in the project file they were read from, or the file a save
    // wrote them into since.
    struct InFile
    {
        std::shared_ptr<MediaFile> File;
        int64_t Offset = 0;
        int64_t Size = 0;
        // The same for the same bytes in every library and every file they move to: libraries
        // that copied the entry before a save tell it is theirs without reading either file.
        uint64_t Bytes = 0;
    };

    QString GetCorrectedFileName(const QString& base, const QString& extension) const;
    void DeleteNotUsedMedia();
    int32_t GetKey() const;

    static void ReadBytes(BinaryStream& stream, Record& record, MediaFile* file);
    // A mark no other stored bytes have.
    static uint64_t NewBytes();
    QString FreeName(const QString& base, const QString& extension, int32_t except = 0) const;
    QString AcceptableName(const QString& name, int32_t except) const;
    void SetEntry(int32_t id, const QByteArray& bytes, const QString& name, const QString& comment,
                  const QImage& picture, const QDateTime& created);
    int32_t Import(const QString& file, const QString& name, const QString& kind, QImage picture);
    int32_t FindEqualEntry(const QByteArray& bytes, const QString& comment) const;
    // The entry's bytes; throws LoadError where its file cannot give them.
    QByteArray Bytes(int32_t id) const;
    int64_t Size(int32_t id) const;
    bool HoldsSameBytes(int32_t id, const claMedia& other, int32_t otherId) const;
    void CloseImportDialog();

    Dictionary Media;    // id -> bytes, empty where they are in a file; its ids are the entries held
    QHash<int32_t, InFile> Stored;  // id -> where its bytes are, for those Media does not hold
    QHash<int32_t, int64_t> SavedAt;  // id -> where the last save wrote the bytes of a stored entry
    Dictionary Name;     // id -> file name
    Dictionary Comment;  // id -> description
    QHash<int32_t, QImage> Picture;  // id -> decoded picture, null until decoded
    MediaOwner* Project;
    bool ForAllChoosen = false;
    QHash<int32_t, QDateTime> CreationDate;
    // requested name (case folded) -> MD5 of the encoded picture -> its number
    QHash<QString, QHash<QByteArray, int32_t>> UniquePictureName;

    std::unique_ptr<MediaImportDialog> mImportDialog;
    MediaImportAnswer mImportAnswer;
};
