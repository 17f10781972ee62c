/*
 * Keeps the media entries of a project under integer ids: bytes, name, comment, date and, once
 * asked for, the decoded picture. An entry's bytes are either in Media or, when Stored has the id,
 * at a place in a held file; Bytes hides the difference from the rest. Load fills the library from
 * a stream and can leave the bytes where they lie. Save writes the block and notes the new places
 * in SavedAt, which a following KeepInSavedFile uses to move the stored entries over to the file
 * just written. AddMedia takes in files through a dialog whose answer can serve a whole batch,
 * ended by AddMediaDone. ExportMedia writes entries out under their names.
 */
#include "media/claMedia.h"

#include "services/App.h"
#include "services/ImageTypes.h"
#include "services/Pictures.h"
#include "media/MediaExportError.h"
#include "media/MediaFile.h"
#include "media/MediaOwner.h"
#include "media/claGraphicsLibrary.h"
#include "platform/BinaryStream.h"
#include "platform/DurableSaveFile.h"
#include "platform/LoadError.h"
#include "platform/NilObjectException.h"
#include "platform/NumberUtils.h"
#include "platform/SaveFileCommit.h"
#include "services/Multilingual.h"
#include "services/claPerformThread.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <atomic>

namespace {

// The smallest stored record: id, three empty PStrings, length 0.
constexpr int64_t SmallestRecord = 4 + 1 + 1 + 1 + 4;
// A name is at most this long before numbering: base, "." and extension.
constexpr int LongestBasePlusExtension = 19;

claMedia::MediaEditor& Editor()
{
    // Made at the first call, so SetMediaEditor does not depend on the order in which statics are
    // set up. Until then it is empty, and ShowMediaEditor returns false.
    static claMedia::MediaEditor editor;
    return editor;
}

claMedia::ImportDialogFactory& DialogFactory()
{
    static claMedia::ImportDialogFactory factory;
    return factory;
}

QString SqlDateTime(const QDateTime& date)
{
    // Parts below a second are lost, and an invalid date becomes an empty text, which
    // ParseSqlDateTime reads back as invalid.
    return date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The date of an SQL date-time text; an invalid date when the text is not one.
QDateTime ParseSqlDateTime(const QString& text)
{
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
    // left and mid accept a text of any length, but at(10) does not, so the length is tested
    // first. In "2024-03-05 14:07:09" the blank is at index 10 and the time starts at 11.
    if (text.size() != 19 || text.at(10) != QLatin1Char(' ') || !date.isValid() || !time.isValid())
        return {};
    // The text is local time; a time that local time skips is taken as it stands in UTC.
    const QDateTime local(date, time);
    return local.isValid() ? local : QDateTime(date, time, QTimeZone::utc());
}

// Base (before the first ".") and extension (after the last "."), as an imported file is split.
std::pair<QString, QString> SplitFileName(const QString& name)
{
    // "my.photo.jpg" gives "my" and "jpg": what lies between the two dots is dropped. ".profile"
    // gives an empty base, which IsPlainMediaName refuses.
    const int first = name.indexOf(QLatin1Char('.'));
    if (first < 0)
        return {name, QString()};
    return {name.left(first), name.mid(name.lastIndexOf(QLatin1Char('.')) + 1)};
}

QString Joined(const QString& base, const QString& extension)
{
    return extension.isEmpty() ? base : base + QLatin1Char('.') + extension;
}

bool IsPathBreaking(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
}

// The extension without what would make the name more than one path component.
QString PlainExtension(const QString& extension)
{
    QString plain = extension;
    plain.removeIf(IsPathBreaking);
    return plain;
}

// "jpg" or "png" for a JPEG or PNG file, empty for every other file.
QString PictureKindOf(const QString& file)
{
    // The result serves twice: as the extension of the stored name in AddMedia and as the kind
    // that PictureToBin encodes to in Import.
    if (FileType::IsOfType(file, ImageTypes::Jpg().Name()))
        return QStringLiteral("jpg");
    if (FileType::IsOfType(file, ImageTypes::Png().Name()))
        return QStringLiteral("png");
    return {};
}

QImage DamagedFilePicture()
{
    return App::GraphicsLibrary().GetIconWidthMask(picIconFileDamaged());
}

}

// One entry as read from the stream, before it reaches the library. ReadBytes fills either bytes
// or offset and size, depending on whether the bytes stay in the file.
struct claMedia::Record
{
    int32_t id;
    QString name;
    QString comment;
    QDateTime created;
    QByteArray bytes;
    int64_t offset = 0;
    int64_t size = 0;
};

claMedia::claMedia(MediaOwner* project)
    : Project(project)
{
}

claMedia::~claMedia()
{
    // After an answer for all files the dialog stays open until AddMediaDone, so it can still be
    // there when the library goes.
    CloseImportDialog();
}

bool claMedia::ShowMediaEditor()
{
    // Unused entries go first so that the rows show what a save would keep. They are gone even
    // when no editor is set or the editor returns false.
    DeleteNotUsedMedia();
    if (!Editor())
        return false;
    QList<MediaEditorRow> rows;
    for (int i = 0; i < Media.Count(); ++i) {
        const int32_t id = Media.Key(i).toInt();
        rows.append({id, GetName(id), App::FormatByteString(static_cast<int32_t>(Size(id))), GetComment(id)});
    }
    if (!Editor()(*this, rows))
        return false;
    // The editor works on copies, so nothing needs undoing when it returns false.
    for (const MediaEditorRow& row : rows) {
        Comment.SetValue(row.Id, row.Description);
        Name.SetValue(row.Id, row.Name);
    }
    return true;
}

void claMedia::SetMediaEditor(MediaEditor editor)
{
    Editor() = std::move(editor);
}

void claMedia::SetImportDialogFactory(ImportDialogFactory factory)
{
    DialogFactory() = std::move(factory);
}

QByteArray claMedia::GetMedia(int32_t id) const
{
    // Turns a failed read into an empty array and a line in the protocol. Callers that must tell a
    // failure from an empty entry, such as Save and ExportMedia, use Bytes, which lets the
    // LoadError through.
    try {
        return Bytes(id);
    } catch (const LoadError& error) {
        App::AddToProtocol(QString::fromUtf8(error.what()));
        return {};
    }
}

QByteArray claMedia::Bytes(int32_t id) const
{
    // Stored has to be asked first: for an entry left in a file, Media holds the key with an empty
    // array, so that counting and HasKey cover both sorts of entry.
    const auto stored = Stored.constFind(id);
    if (stored != Stored.cend())
        return stored->File->Read(stored->Offset, stored->Size);
    return Media.Lookup(id, QByteArray()).toByteArray();
}

int64_t claMedia::Size(int32_t id) const
{
    // The size of a stored entry is known without reading the file, which lets comparisons rule
    // out most work early.
    const auto stored = Stored.constFind(id);
    return stored != Stored.cend() ? stored->Size : Media.Lookup(id, QByteArray()).toByteArray().size();
}

bool claMedia::HoldsSameBytes(int32_t id, const claMedia& other, int32_t otherId) const
{
    // The tests run from cheap to dear. Equal Bytes numbers mean that one entry was copied from
    // the other, so nothing is read; then the sizes are compared, and the contents only when these
    // agree.
    const auto mine = Stored.constFind(id);
    const auto theirs = other.Stored.constFind(otherId);
    if (mine != Stored.cend() && theirs != other.Stored.cend() && mine->Bytes == theirs->Bytes)
        return true;
    if (Size(id) != other.Size(otherId))
        return false;
    const QByteArray bytes = GetMedia(id);
    const QByteArray held = other.GetMedia(otherId);
    // Two arrays sharing one buffer are equal without looking at a byte; entries duplicated in
    // memory can share theirs.
    return held.isSharedWith(bytes) || held == bytes;
}

QString claMedia::GetName(int32_t id) const
{
    // DeleteNotUsedMedia leaves the name and comment of a removed id behind, so Media decides
    // whether the entry exists.
    return Media.HasKey(id) ? Name.Lookup(id, QString()).toString() : QString();
}

QString claMedia::GetComment(int32_t id) const
{
    return Media.HasKey(id) ? Comment.Lookup(id, QString()).toString() : QString();
}

QDateTime claMedia::GetCreationDate(int32_t id) const
{
    return CreationDate.value(id);
}

int32_t claMedia::GetKey() const
{
    // The smallest free id: with 1, 2 and 4 held the result is 3. The id of a removed entry can
    // thus come back, and SetEntry then overwrites what was left under it. 0 is not given out, as
    // it stands for "no entry".
    int32_t id = 1;
    while (Media.HasKey(id))
        ++id;
    return id;
}

void claMedia::SetEntry(int32_t id, const QByteArray& bytes, const QString& name, const QString& comment,
                        const QImage& picture, const QDateTime& created)
{
    Media.SetValue(id, bytes);
    // Without this, Bytes would go on reading the former content from the file instead of the
    // bytes just set.
    Stored.remove(id);
    Name.SetValue(id, name);
    Comment.SetValue(id, comment);
    // A null picture means "not decoded yet"; GetPicture decodes it when first asked.
    Picture.insert(id, picture);
    CreationDate.insert(id, created);
}

void claMedia::DeleteNotUsedMedia()
{
    // Only a project knows what is in use; other libraries keep everything.
    if (!Project)
        return;
    Dictionary used;
    Project->UseMedia(used);
    // Runs backwards because removing an entry moves the later ones down; a forward loop would
    // pass over the one after each removal.
    for (int i = Media.Count() - 1; i >= 0; --i) {
        const QVariant id = Media.Key(i);
        if (!used.HasKey(id)) {
            Media.Remove(id);
            Stored.remove(id.toInt());
        }
    }
}

void claMedia::Save(BinaryStream& stream)
{
    // Must come before the count is written, or the count would not match the records that follow.
    DeleteNotUsedMedia();
    // Places from an earlier save belong to another file and must not reach KeepInSavedFile.
    SavedAt.clear();
    stream.WriteInt32(Media.Count());
    for (int i = 0; i < Media.Count(); ++i) {
        const int32_t id = Media.Key(i).toInt();
        // Read before any part of the record is written. A failing read throws and ends the save,
        // where GetMedia would have let an empty entry be written in place of the real one.
        const QByteArray bytes = Bytes(id);
        stream.WriteInt32(id);
        stream.WritePString(GetName(id));
        stream.WritePString(GetComment(id));
        stream.WritePString(SqlDateTime(CreationDate.value(id)));
        stream.WriteInt32(static_cast<int32_t>(bytes.size()));
        const auto stored = Stored.constFind(id);
        // The place is taken after the length and before the bytes, the same point that ReadBytes
        // notes as the offset. Entries held in memory get no place and stay in memory.
        if (stored != Stored.cend())
            SavedAt.insert(id, stream.Position());
        stream.WriteBytes(bytes);
        if (stored != Stored.cend())
            stored->File->LetGo(stored->Offset, stored->Size);
    }
}

void claMedia::KeepInSavedFile(const QString& path, const std::optional<FileStamp>& written)
{
    // Emptied here whatever happens next, so the places serve one call only. On an early return
    // the entries keep reading from the files they used before.
    const QHash<int32_t, int64_t> savedAt = std::exchange(SavedAt, {});
    QFile file(path);
    if (savedAt.isEmpty() || !written || !file.open(QIODevice::ReadOnly))
        return;
    const BinaryStream stream(&file);
    const std::shared_ptr<MediaFile> saved = MediaFile::Hold(stream);
    // Checked under the lease: from now on nobody writes into it unnoticed.
    if (!saved || FileStamp::Of(file) != written)
        return;
    for (auto entry = savedAt.cbegin(); entry != savedAt.cend(); ++entry) {
        // An entry removed or given new bytes since the save has no Stored record any more and is
        // passed over.
        const auto stored = Stored.find(entry.key());
        if (stored == Stored.end())
            continue;
        saved->Add(entry.value(), stored->Size);
        // The Bytes number stays, since the content is the same. HoldsSameBytes therefore still
        // matches copies in other libraries that read from the former file, and those copies keep
        // that file alive through their own shared pointer.
        stored->File = saved;
        stored->Offset = entry.value();
    }
}

void claMedia::Load(BinaryStream& stream)
{
    const int32_t count = stream.ReadInt32();
    // A record takes at least 11 bytes, so 110 bytes left allow at most 10 entries. A damaged
    // count is thus refused before the loop starts, and dividing instead of multiplying cannot
    // overflow.
    if (count < 0 || count > stream.BytesLeft() / SmallestRecord)
        throw LoadError(QStringLiteral("The media block claims %1 entries.").arg(count));
    // Only a project file's pictures stay where they are.
    const std::shared_ptr<MediaFile> file = count > 0 ? MediaFile::Hold(stream) : nullptr;
    QList<Record> records;
    for (int32_t i = 0; i < count; ++i) {
        Record record;
        record.id = stream.ReadInt32();
        record.name = stream.ReadPString();
        record.comment = stream.ReadPString();
        const QString date = stream.ReadPString();
        record.created = ParseSqlDateTime(date);
        // Must run before the id is judged: it moves the stream past the bytes, so the next record
        // is read from its start even when this one is dropped.
        ReadBytes(stream, record, file.get());
        // One damaged entry must not make the whole project unopenable.
        if (record.id < 1) {
            App::AddToProtocol(QStringLiteral("The media entry \"%1\" with the id %2 was dropped.").arg(record.name).arg(record.id));
            continue;
        }
        if (!record.created.isValid()) {
            App::AddToProtocol(QStringLiteral("The media entry \"%1\" has the damaged date \"%2\"; it is dated now.").arg(record.name, date));
            record.created = QDateTime::currentDateTime();
        }
        records.append(record);
        claPerformThread::Yield();
    }
    // Only a block read whole changes the library.
    for (const Record& record : records) {
        // Comes before the insert into Stored, because SetEntry removes the id from there. Entries
        // already in the library stay unless a record has their id.
        AddReadEntry(record.id, record.bytes, record.name, record.comment, record.created);
        if (file)
            Stored.insert(record.id, {file, record.offset, record.size, NewBytes()});
        claPerformThread::Yield();
    }
}

uint64_t claMedia::NewBytes()
{
    // Numbers start at 1 and are not repeated while the program runs. One is drawn for each
    // content left in a file; copies made by DuplicateMedia carry the number along, which is what
    // makes it a quick test for equality.
    static std::atomic<uint64_t> last = 0;
    return ++last;
}

// The record's bytes, or where they are in file.
void claMedia::ReadBytes(BinaryStream& stream, Record& record, MediaFile* file)
{
    const int32_t size = stream.ReadInt32();
    if (!file) {
        record.bytes = stream.ReadBytes(size);
        return;
    }
    // The stream stands just behind the length here, so the position has to be taken before Skip
    // moves on.
    record.offset = stream.Position();
    record.size = size;
    stream.Skip(size);
    file->Add(record.offset, record.size);
}

void claMedia::AddReadEntry(int32_t id, const QByteArray& bytes, const QString& name, const QString& comment,
                            const QDateTime& created)
{
    // A loaded name that another entry already has gets a number: a second "a.png" becomes
    // "a_1.png". Passing the id keeps an entry from clashing with its own former name.
    SetEntry(id, bytes, AcceptableName(name, id), comment, QImage(), created);
}

QImage claMedia::GetPicture(int32_t id)
{
    if (id == 0)
        return {};
    // An id without an entry shows the damaged-file icon, unlike id 0, which means that no picture
    // was chosen and gives a null one.
    const auto cached = Picture.find(id);
    if (cached == Picture.end())
        return DamagedFilePicture();
    // A picture that cannot be decoded stays null in the cache, so the next call tries again; the
    // icon itself is not cached.
    if (cached->isNull())
        *cached = App::GraphicsLibrary().BinToPicture(GetMedia(id));
    return cached->isNull() ? DamagedFilePicture() : *cached;
}

QString claMedia::ExportMedia(const QString& folder, int32_t id)
{
    if (!Media.HasKey(id))
        return {};
    const QString name = Name.Value(id).toString();
    // Tested again here because ShowMediaEditor stores names as the editor returns them, and a
    // name with a path separator could lead out of the folder.
    if (!IsPlainMediaName(name))
        throw MediaExportError(Multilingual::GetString(QStringLiteral("BuildErrorUnsafeName"), name));
    const QString path = QDir(folder).filePath(name);
    const QFileInfo existing(path);
    // exists() follows a link and is false when its target is missing; isSymLink() catches that
    // case. Whatever already has the name is left as it is and counts as exported.
    if (existing.exists() || existing.isSymLink())
        return path;
    // Written whole or not at all: a half-written file would later count as already there.
    QByteArray bytes;
    try {
        bytes = Bytes(id);
    } catch (const LoadError& error) {
        throw MediaExportError(Multilingual::GetString(QStringLiteral("BuildErrorFileWrite"), path, error.Message()));
    }
    DurableSaveFile file(path);
    // failure holds the first error and makes the later steps pass, so the file is committed only
    // after a complete write.
    QString failure = file.open(QIODevice::WriteOnly) ? QString() : file.errorString();
    if (failure.isEmpty() && file.write(bytes) != bytes.size())
        failure = file.errorString();
    if (failure.isEmpty())
        failure = CommitSaveFile(file);
    if (!failure.isEmpty())
        throw MediaExportError(Multilingual::GetString(QStringLiteral("BuildErrorFileWrite"), path, failure));
    // The time is set on the finished file, after the commit. This step is optional: when the file
    // cannot be opened again, the export still counts as done.
    QFile written(path);
    if (written.open(QIODevice::ReadOnly))
        written.setFileTime(CreationDate.value(id), QFileDevice::FileModificationTime);
    return path;
}

QString claMedia::GetUniquePictureName(const QString& name, const QImage& picture, const QString& kind)
{
    if (picture.isNull())
        return {};
    // Pictures are told apart by their encoded bytes, so the same picture in another kind counts
    // as a different one.
    const QByteArray digest = QCryptographicHash::hash(App::GraphicsLibrary().PictureToBin(picture, kind),
                                                       QCryptographicHash::Md5);
    QHash<QByteArray, int32_t>& numbers = UniquePictureName[name.toCaseFolded()];
    // The count before the insert is the next number. The first picture named "logo.png" gets 0
    // and stays "logo.png", a different one gets 1 and becomes "logo_1.png", and the first one
    // asked for again is "logo.png" once more. Letter case of the name does not matter.
    if (!numbers.contains(digest))
        numbers.insert(digest, static_cast<int32_t>(numbers.size()));
    const int32_t n = numbers.value(digest);
    QString unique = name.section(QLatin1Char('.'), 0, 0);
    if (n > 0)
        unique += QLatin1Char('_') + QString::number(n);
    return unique + QLatin1Char('.') + kind;
}

int32_t claMedia::DuplicateMedia(claMedia& target, int32_t id)
{
    if (!Media.HasKey(id))
        return 0;
    // Each whole-project undo step duplicates every entry again: shared bytes need no compare.
    if (target.Media.HasKey(id) && HoldsSameBytes(id, target, id))
        return id;
    // The id in the target can differ from the one here, so the caller has to go on with the
    // returned id.
    const int32_t newId = target.GetKey();
    target.SetEntry(newId, Media.Value(id).toByteArray(), target.AcceptableName(GetName(id), newId), GetComment(id),
                    QImage(), CreationDate.value(id));
    // Follows SetEntry, which clears the target's Stored record. The copy points to the same place
    // in the same file, so duplicating a stored entry reads nothing.
    if (const auto stored = Stored.constFind(id); stored != Stored.cend())
        target.Stored.insert(newId, *stored);
    return newId;
}

bool claMedia::IsPlainMediaName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (std::any_of(name.begin(), name.end(), IsPathBreaking))
        return false;
    // A name that starts with a dot has no base and is refused, although it would be a single path
    // component.
    return !SplitFileName(name).first.isEmpty();
}

// A name for entry except that can be written as it is and that no other entry has.
QString claMedia::AcceptableName(const QString& name, int32_t except) const
{
    // A plain name keeps its characters and length and at most gets a number. Others are rebuilt:
    // "img/x.png" becomes "imgx.png".
    if (!IsPlainMediaName(name)) {
        const auto [base, extension] = SplitFileName(name);
        return GetCorrectedFileName(base, extension);
    }
    // The number goes before the last dot, so a taken "photo.v2.png" becomes "photo.v2_1.png";
    // SplitFileName would lose the "v2".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? FreeName(name, QString(), except) : FreeName(name.left(dot), name.mid(dot + 1), except);
}

QString claMedia::GetCorrectedFileName(const QString& base, const QString& extension) const
{
    static const QRegularExpression notPlain(QStringLiteral("[^a-zA-Z0-9_]+"));
    const QString plainExtension = PlainExtension(extension);
    // Form C joins a letter and its separate accent into one character, which the pattern then
    // removes whole. Without it, the two ways of writing "Café" would give "Cafe" and "Caf".
    QString plainBase = base.normalized(QString::NormalizationForm_C);
    plainBase.remove(notPlain);
    // The extension "png" leaves 16 characters for the base; the dot is not counted. The lower
    // limit of 0 matters for a very long extension, since left() returns the whole text for a
    // negative length.
    plainBase = plainBase.left(std::max(0, LongestBasePlusExtension - static_cast<int>(plainExtension.size())));
    if (plainBase.isEmpty())
        plainBase = QStringLiteral("file");
    return FreeName(plainBase, plainExtension);
}

// base.extension, or base_n.extension with the smallest n that passes over every held name
// without a match; the name of entry except does not count.
QString claMedia::FreeName(const QString& base, const QString& extension, int32_t except) const
{
    // Every new candidate needs another full pass, as names already passed may equal it. With
    // "a_1.png" and "a.png" held in this order, "a.png" matches second and becomes "a_1.png", the
    // next pass makes it "a_2.png", and a third finds no match. Letter case is ignored because
    // some file systems treat such names as one file.
    QString candidate = Joined(base, extension);
    int n = 0;
    bool matched = true;
    while (matched) {
        matched = false;
        for (int i = 0; i < Name.Count(); ++i) {
            if (Name.Key(i).toInt() == except)
                continue;
            if (Name.ValueAt(i).toString().compare(candidate, Qt::CaseInsensitive) == 0) {
                ++n;
                candidate = Joined(base + QLatin1Char('_') + QString::number(n), extension);
                matched = true;
            }
        }
    }
    return candidate;
}

QSize claMedia::ReducedSize(QSize size, int32_t width, int32_t height)
{
    // Only shrinks and keeps the proportions; a limit of 0 or less does not count. 4000 x 3000
    // with the limits 800 and 300 becomes 800 x 600 by width, then 400 x 300 by height. The height
    // test has to use the height already reduced.
    int32_t w = size.width();
    int32_t h = size.height();
    if (width > 0 && width < w) {
        // A side does not fall below one pixel: 5000 x 2 reduced to a width of 100 would have a
        // height of 0.04, and ResizePicture makes nothing of a size below 1.
        h = DoubleToInt32(std::max(h * (static_cast<double>(width) / w), 1.0));
        w = width;
    }
    if (height > 0 && height < h) {
        w = DoubleToInt32(std::max(w * (static_cast<double>(height) / h), 1.0));
        h = height;
    }
    return {w, h};
}

int32_t claMedia::AddMedia(const QString& file, bool several)
{
    auto [base, extension] = SplitFileName(QFileInfo(file).fileName());
    const QString kind = PictureKindOf(file);
    // The recognised type decides the extension, so "photo.jpeg" is stored as "photo.jpg".
    if (!kind.isEmpty())
        extension = kind;
    const QString name = GetCorrectedFileName(base, extension);
    const QImage picture = kind.isEmpty() ? QImage() : App::GraphicsLibrary().OpenAsPicture(file);

    // After an answer for all files this part is skipped, and Import works with the mImportAnswer
    // of the earlier file.
    if (!ForAllChoosen) {
        if (!DialogFactory())
            throw NilObjectException("no media import dialog");
        mImportDialog = DialogFactory()();
        Checked(mImportDialog.get());
        MediaImportRequest request;
        request.Picture = picture;
        request.Name = name;
        request.IsPicture = !kind.isEmpty();
        request.Several = several;
        request.Reduce = App::Preferences().ImportMediaReduce;
        request.ReduceWidth = App::Preferences().ImportMediaReduceWidth;
        request.ReduceHeight = App::Preferences().ImportMediaReduceHeight;
        mImportAnswer = mImportDialog->Run(request);
        if (mImportAnswer.Pressed != MediaImportAnswer::Button::OK) {
            CloseImportDialog();
            // The caller must tell the results apart: -1 ends the whole batch, 0 means that this
            // file gave no entry, and a positive number is the entry's id.
            return mImportAnswer.Pressed == MediaImportAnswer::Button::Stop ? -1 : 0;
        }
        ForAllChoosen = mImportAnswer.ForAll;
    }
    const int32_t result = Import(file, name, kind, picture);
    if (!ForAllChoosen)
        CloseImportDialog();
    return result;
}

// Stores the accepted file as a new entry or reuses an equal one; 0 when the file cannot be
// read, or its picture cannot be opened or scaled: the library then stays as it was.
int32_t claMedia::Import(const QString& file, const QString& name, const QString& kind, QImage picture)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return 0;
    QByteArray bytes = in.readAll();
    // readAll returns what it got even when reading broke off, so only the error state shows that
    // the bytes are incomplete.
    if (in.error() != QFileDevice::NoError)
        return 0;
    in.close();

    if (!kind.isEmpty() && mImportAnswer.Resize) {
        if (picture.isNull())
            return 0;
        const QSize size = ReducedSize(picture.size(), LeadingNumber(mImportAnswer.ResizeWidth),
                                       LeadingNumber(mImportAnswer.ResizeHeight));
        // A zoom of 0 draws the whole source and not a crop of it.
        picture = App::GraphicsLibrary().ResizePicture(picture, size.width(), size.height(), 0, 0, 0, 0);
        if (picture.isNull())
            return 0;
        // Only a file imported with resizing is encoded anew; otherwise the entry holds the file's
        // own bytes unchanged.
        bytes = App::GraphicsLibrary().PictureToBin(picture, kind);
    }

    const QString& comment = mImportAnswer.Comment;
    // Compared after scaling, so a file imported again with the same reduction can find its
    // earlier entry.
    const int32_t equal = FindEqualEntry(bytes, comment);
    if (equal > 0) {
        Name.SetValue(equal, name);
        if (!comment.isEmpty())
            Comment.SetValue(equal, comment);
        return equal;
    }
    const int32_t id = GetKey();
    // The picture is already decoded and goes straight into the cache. For a file that is no
    // picture it is null.
    SetEntry(id, bytes, name, comment, picture, QDateTime::currentDateTime());
    return id;
}

int32_t claMedia::FindEqualEntry(const QByteArray& bytes, const QString& comment) const
{
    for (int i = 0; i < Media.Count(); ++i) {
        const int32_t id = Media.Key(i).toInt();
        // Comment and size are tested first so that a stored entry is read from its file only when
        // both agree. Equal bytes with a different comment make a separate entry.
        if (GetComment(id).compare(comment, Qt::CaseInsensitive) == 0 && Size(id) == bytes.size() && GetMedia(id) == bytes)
            return id;
    }
    return 0;
}

void claMedia::AddMediaDone()
{
    // To be called at the end of a batch: while ForAllChoosen is set, AddMedia takes files in
    // without asking, so a later batch would silently reuse the old answer.
    if (!ForAllChoosen)
        return;
    CloseImportDialog();
    ForAllChoosen = false;
}

void claMedia::CloseImportDialog()
{
    // May be called with no dialog open. mImportAnswer outlives the dialog, which AddMedia relies
    // on when it looks at the pressed button after closing.
    if (!mImportDialog)
        return;
    mImportDialog->Close();
    mImportDialog.reset();
}
