#pragma once

#include "platform/Dictionary.h"
#include "platform/OneBasedList.h"
#include "services/claPreferences.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

class BinaryStream;
class DocumentWindowBase;
class QImage;

class claGraphicsLibrary;

// The application object's global services. One per run; tests use it too.
// Folders are absolute paths.
class App
{
public:
    // The program's Data folder: $PAVLUNE_DATA, else share/pavlune/Data beside the program.
    static QString DataFolder();
    // "Multilingual" inside the Data folder: one folder per language.
    static QString LanguageFolder();
    // A private temporary folder made on first use and removed when the program ends.
    static QString TempFolder();
    // The user's Designs folder, created when missing.
    static QString DesignsFolder();
    // The program's version text, shown in the about box and written into every built page.
    static QString LongVersion();
    // The maker's home page: the about box's link and the generator comment of built pages.
    static QString HomePageAddress();

    // Settings of the run.
    // The one settings object of the run, made with its defaults on first use.
    static claPreferences& Preferences();

    // The installed font families as keys (letter case ignored), each with the value true;
    // filled from the system's font list on first use.
    static Dictionary& Fonts();

    // Messages, questions and small utilities.
    // Beeps and tells the user that an operation failed; the explanation says why.
    static void Error(const QString& explanation);
    // Asks for a confirmation; true only when the user pressed the action button.
    static bool Question(const QString& message, const QString& explanation);
    // Deletes a folder with everything in it. A symbolic link is removed as a link, never
    // followed. A missing folder is no error; entries that cannot be deleted stay silently.
    static void DeleteFolder(const QString& folder);
    // Copies a file or a whole folder into the folder target, under newName when it is not
    // empty. A folder copied to a target that does not exist becomes that target (or its sibling
    // newName). The copy goes straight to its final name and never replaces an existing file;
    // links inside a copied folder are copied as links. False when anything was not copied,
    // or when the folder would contain its own copy.
    static bool CopyFile(const QString& source, const QString& target, const QString& newName);
    // The name of the next untitled project: "AppUntitledProject" with the count of the run.
    static QString GetNewFilenameSuggestion();
    static inline int32_t NewFileCounter = 0;
    // "AppBytes", "AppKB" or "AppMB" with the size in whole units, rounded half up.
    static QString FormatByteString(int32_t size);
    // Offers to install the program's fonts (the Data folder's "Fonts") into the user's font folder.
    static void InstallFonts();
    // Where InstallFonts takes the fonts from and puts them.
    static QString FontsFolder();
    static QString UserFontsFolder();

    // Documents.
    // The open document windows, oldest first; a window lists itself when it opens.
    static OneBasedList<DocumentWindowBase*>& DocumentWindow();
    // The first document window other than except whose file file names, however it is spelled;
    // none when no such window is open.
    static DocumentWindowBase* WindowShowing(const QString& file, const DocumentWindowBase* except = nullptr);
    // Opens a project or design file: into window when one is given (Revert to Saved), else
    // into the first blank window or a new one. A file already open only brings its window
    // to the front. design opens the file as a new untitled website; a design file opened
    // from elsewhere is offered for installing into the Designs folder first. Files that
    // cannot be read, are damaged or come from a newer program are refused with a message,
    // and no window is changed.
    static void ReadFile(const QString& file, bool design, DocumentWindowBase* window);
    // Reads the information block (preview picture and information text) from the stream's
    // position; no preview gives a null picture. Damage throws LoadError.
    static void LoadInfo(BinaryStream& stream, QString& information, QImage& preview);
    // Puts the file first in the recent-files list of the preferences, which keeps 10 files.
    static void AddToOpenRecentMenu(const QString& file);

    // Picture processing.
    // The one picture processor of the run, made on first use.
    static claGraphicsLibrary& GraphicsLibrary();

    // Internal errors: an exception that reached a slot, a timer callback or the event loop is
    // told to the user through the installed reporter (App::Error until one is set); the
    // program goes on.
    static void ReportException(std::exception_ptr exception);
    static void SetExceptionReporter(std::function<void(const QString& explanation)> reporter);
    // What the user is told about an exception: its own message, or a general text.
    static QString ExceptionText(std::exception_ptr exception);

    // Protocol and logging.
    // Keeps a diagnostic line for the protocol window while the preference DebugMode is on.
    static void AddToProtocol(const QString& line);
    // Every line kept this run, oldest first.
    static const QStringList& ProtocolLines();
    // Called with each line as it is kept; the protocol window shows itself through it.
    static void SetProtocolListener(std::function<void(const QString& line)> listener);
};
