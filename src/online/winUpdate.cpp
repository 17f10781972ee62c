/*
 * Runs the new-version dialog from its construction to the end of the download. The constructor
 * builds the controls from a table and connects the two buttons and the downloader's signals.
 * Pressing the download button starts the transfer, progress signals drive the bar, and the finish
 * signal shows the result and then hands one of the two buttons to Action. Address, file name,
 * checksum and target folder are read only when the download button is pressed, so they must be
 * set before that.
 */
#include "online/winUpdate.h"

#include "services/App.h"
#include "services/MessageDialog.h"
#include "services/Multilingual.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTextEdit>
#include <QUrl>

#include <algorithm>

namespace {

// The full-width rows of the layout table depend on these: kEdge on both sides of a 457 pixel row
// gives 20 + 457 + 20 = 497.
constexpr int kWidth = 497;
constexpr int kHeight = 217;
constexpr int kEdge = 20;

QWidget* MakeMessageField(QWidget* parent)
{
    auto* field = new QTextEdit(parent);
    field->setReadOnly(true);
    // A permanent scroll bar keeps the text's wrapping width the same for short and long
    // descriptions.
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return field;
}

// Returned by reference so that SetFolderOpener can replace the stored function; until then it
// opens the folder with the desktop's file manager.
winUpdate::FolderOpener& Opener()
{
    static winUpdate::FolderOpener opener = [](const QString& folder) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    };
    return opener;
}

// ConnectionError does not belong here: Download_Finished handles it first because its text takes
// a code. Outcomes without a case of their own read as a server error.
QString ErrorKey(claUpdateDownload::Outcome outcome)
{
    switch (outcome) {
    case claUpdateDownload::Outcome::ChecksumMismatch: return QStringLiteral("SearchForUpdatesChecksumError");
    case claUpdateDownload::Outcome::Refused: return QStringLiteral("SearchForUpdatesAddressRefused");
    case claUpdateDownload::Outcome::WriteError: return QStringLiteral("SearchForUpdatesWriteError");
    default: return QStringLiteral("SearchForUpdatesServerError");
    }
}

} // namespace

winUpdate* winUpdate::Instance()
{
    // QPointer turns null when the dialog is deleted, so the next call makes a new one. The
    // IsClosed test covers a dialog that is closed but still exists.
    static QPointer<winUpdate> open;
    if (!open || open->IsClosed())
        open = new winUpdate();
    return open;
}

void winUpdate::SetFolderOpener(FolderOpener opener)
{
    Opener() = std::move(opener);
}

winUpdate::winUpdate(QWidget* parent)
    : claDialogWindow(parent)
    , mLayout(this, {
          {"StaticText1", ControlKind::StaticText, 20, 14, 457, 20, "SearchForUpdatesNewVersion", true,
           QStringLiteral("Es ist eine neue Version verfügbar")},
          {"txtMessage", &MakeMessageField, 20, 46, 457, 87},
          {"proDownload", ControlKind::ProgressBar, 20, 146, 345, 20},
          {"pusCancel", LayoutRow::Of<claDialogButton>(), 236, 145, 100, 20, {}, true, QStringLiteral("Abbrechen")},
          {"pusDownload", LayoutRow::Of<claDialogButton>(), 348, 145, 129, 20, {}, true,
           QStringLiteral("Download Now")},
          {"cheCheckAtStartup", ControlKind::CheckBox, 20, 177, 457, 20, "SearchForUpdatesSearchAtStartup", true,
           QStringLiteral("Beim Start auf Updates überprüfen")},
      })
    , mDownload(new claUpdateDownload(this))
{
    // With CustomizeWindowHint only the hints named here apply, so no close button is requested
    // for the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    WindowLayout::SetWindowSize(this, kWidth, kHeight, false);
    mLayout.Build();
    mLayout.ApplyCaptions();
    // Only a default: a caller may set another folder until the download starts.
    DownloadsFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    auto* headline = mLayout.Control<QLabel>("StaticText1");
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);
    // The bar covers x 20 to 365 and would overlap the buttons at 236 and 348, so it stays hidden
    // until pusDownload_Action has cleared the space.
    proDownload()->setVisible(false);
    // A range of 0 to 0 makes QProgressBar show a busy indicator, which fits until a total size is
    // known.
    proDownload()->setRange(0, 0);
    pusDownload()->SetActionHandler([this] { return pusDownload_Action(); });
    pusCancel()->SetActionHandler([this] { return pusCancel_Action(); });
    connect(mDownload, &claUpdateDownload::Progress, this, &winUpdate::Download_Progress);
    connect(mDownload, &claUpdateDownload::Finished, this, &winUpdate::Download_Finished);
}

QTextEdit* winUpdate::txtMessage() const { return mLayout.Control<QTextEdit>("txtMessage"); }
QCheckBox* winUpdate::cheCheckAtStartup() const { return mLayout.Control<QCheckBox>("cheCheckAtStartup"); }
QProgressBar* winUpdate::proDownload() const { return mLayout.Control<QProgressBar>("proDownload"); }
claDialogButton* winUpdate::pusDownload() const { return mLayout.Control<claDialogButton>("pusDownload"); }
claDialogButton* winUpdate::pusCancel() const { return mLayout.Control<claDialogButton>("pusCancel"); }

void winUpdate::Event_Open()
{
    SetActionButton(pusDownload());
    SetCancelButton(pusCancel());
}

void winUpdate::Event_ChangeButtonCaption()
{
    pusDownload()->setText(Multilingual::GetString(QStringLiteral("ButtonDownloadNow")));
}

void winUpdate::SetMessage(const QString& title, const QString& description, const QString& fileLine)
{
    QTextEdit* field = txtMessage();
    field->clear();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCursor cursor(field->document());
    // Both parts go in as plain text, so markup in a description appears as typed. The second
    // insert names a default format, or it would take on the bold of the title.
    cursor.insertText(title + QLatin1Char('\n'), bold);
    cursor.insertText(description + QLatin1Char('\n') + fileLine + QLatin1Char('\n'), QTextCharFormat());
}

bool winUpdate::pusDownload_Action()
{
    pusDownload()->hide();
    // Moves the button clear of the bar: 497 - 20 - 100 = 377, which is 12 pixels right of the
    // bar's end at 365.
    pusCancel()->move(width() - kEdge - pusCancel()->width(), pusCancel()->y());
    proDownload()->show();
    mDownload->Start(QUrl(DownloadUrl), FileName, Sha256, DownloadsFolder);
    return true;
}

bool winUpdate::pusCancel_Action()
{
    mDownload->Cancel();
    return false;
}

void winUpdate::Download_Progress(qint64 received, qint64 total)
{
    // Large files are counted in KiB so the bar's int range holds them.
    const int shift = total > 0x7fffffff ? 10 : 0;
    // A total of 0 or less gives the range 0 to 0, the busy indicator again. A total of 3221225472
    // bytes is above the int limit and becomes 3145728 KiB; the value below uses the same shift so
    // that both stay in one unit.
    proDownload()->setRange(0, int(std::max<qint64>(total, 0) >> shift));
    proDownload()->setValue(int(std::max<qint64>(received, 0) >> shift));
}

void winUpdate::Download_Finished(claUpdateDownload::Outcome outcome, const QString& path, int code)
{
    proDownload()->setRange(0, 0);
    if (outcome == claUpdateDownload::Outcome::Saved) {
        // Taken from the saved file's path, not from DownloadsFolder, so the folder opened is the
        // one that holds the file.
        const QString folder = QFileInfo(path).absolutePath();
        Opener()(folder);
        MessageDialog note;
        note.IconKind = MessageDialog::Kind::Note;
        note.Message = Multilingual::GetString(QStringLiteral("SearchForUpdatesDownloaded"),
                                               QDir::toNativeSeparators(path));
        note.ActionCaption = Multilingual::GetString(QStringLiteral("ButtonOK"));
        note.ShowModal();
        return Action(pusDownload());
    }
    if (outcome == claUpdateDownload::Outcome::ConnectionError)
        App::Error(Multilingual::GetString(QStringLiteral("SearchForUpdatesConnectionError"), QString::number(code)));
    else
        App::Error(Multilingual::GetString(ErrorKey(outcome)));
    Action(pusCancel());
}
