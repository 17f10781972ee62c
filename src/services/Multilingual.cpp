/*
 * Loads the translation table from a text file and serves its texts by key. LoadLanguageFile
 * empties the table, feeds the file line by line to ParseLine and then loads Qt's own translation;
 * until it has run, GetString finds nothing. All state is static and shared by the whole program.
 * The menu functions map item names to keys and fetch their captions through GetString.
 */
#include "services/Multilingual.h"

#include "platform/LoadError.h"
#include "services/QtTranslation.h"

#include <QAction>
#include <QFile>

// The two lists run in parallel: position n holds a key and its text. The hash leads from a
// case-folded key to its position, so AddEntry and Clear must change all three together.
OneBasedList<QString> Multilingual::sStringName;
OneBasedList<QString> Multilingual::sStringValue;
QHash<QString, int> Multilingual::sFirstIndex;

namespace {
const QString kEndOfLine = QStringLiteral("\r");
const QString kSeparator = QStringLiteral(": ");
const QString kPlatformWord = QStringLiteral("MAC");

// Replaces the first occurrence of marker (letter case ignored) only.
void ReplaceFirst(QString& text, const QString& marker, const QString& replacement)
{
    const qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.replace(at, marker.size(), replacement);
}
}

QString Multilingual::GetString(const QString& key, const QString& p1, const QString& p2, const QString& p3,
                                const QString& p4)
{
    // Positions start at 1, so 0 is free to mean "not found". The key is folded as in AddEntry,
    // which makes the lookup ignore letter case.
    const int index = sFirstIndex.value(key.toCaseFolded(), 0);
    if (index == 0)
        return QString();
    QString text = sStringValue(index);
    // Most texts have neither placeholders nor line ends, and item defaults ask for them by the
    // thousand when a large project opens.
    if (text.contains(QLatin1String("<!%"))) {
        const QString placeholders[] = {p1, p2, p3, p4};
        // Only "%1" is a slot for arg(), since no digit follows the other percent signs; n = 2
        // gives "<!%PLACEHOLDER#2%!>". Each marker is replaced once, at its first place in the
        // text.
        for (int n = 1; n <= 4; ++n)
            ReplaceFirst(text, QStringLiteral("<!%PLACEHOLDER#%1%!>").arg(n), placeholders[n - 1]);
    }
    // An entry takes one line of the file, so line ends within a text are written there as a
    // backslash and an "n".
    if (text.contains(QLatin1String("\\n")))
        text.replace(QStringLiteral("\\n"), kEndOfLine);
    return text;
}

void Multilingual::LoadLanguageFile(const QString& filePath)
{
    // Cleared before the file is opened: when opening fails, the old language is gone too, and
    // every lookup gives an empty text.
    Clear();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw LoadError(QStringLiteral("The translation file \"%1\" could not be opened: %2")
                            .arg(filePath, file.errorString()));
    QByteArray bytes = file.readAll();
    // A UTF-8 byte order mark would otherwise stick to the first line and spoil its key or its
    // comment mark.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Kept outside ParseLine, which sees one line at a time, so that a comment can span several
    // lines.
    bool inComment = false;
    for (const QByteArray& raw : bytes.split('\n')) {
        // A file saved with CR LF ends its lines the same way.
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        ParseLine(QString::fromUtf8(line), inComment);
    }
    // Qt's own texts follow the table's language.
    QtTranslation::Load(GetString(QStringLiteral("LanguageCode")));
}

void Multilingual::ParseLine(const QString& line, bool& inComment)
{
    // A comment mark counts only when it is the whole line; with blanks or text beside it, the
    // line is read like any other.
    if (line == QLatin1String("/*")) {
        inComment = true;
        return;
    }
    if (line == QLatin1String("*/")) {
        inComment = false;
        return;
    }
    if (inComment || line.isEmpty() || line.startsWith(QLatin1String("//")))
        return;
    // Splits at the first separator, so a text may contain ": " itself: "Hint: Note: save first"
    // gives the key "Hint" and the text "Note: save first".
    const qsizetype at = line.indexOf(kSeparator);
    // A line without a separator defines nothing.
    if (at < 0)
        return;
    const QString key = line.left(at);
    const QString value = line.mid(at + kSeparator.size());
    if (!key.contains(QLatin1Char(' '))) {
        AddEntry(key, value);
        return;
    }
    // "MAC Key" is ours; keys for other platforms, or indented lines, are skipped.
    const QStringList words = key.split(QLatin1Char(' '));
    // "MAC Quit: End" is stored under "Quit". A key with a blank splits into at least two words,
    // so at(1) exists. As the first entry of a key wins, such a line takes effect only when it
    // stands before a plain "Quit" line.
    if (words.at(0).compare(kPlatformWord, Qt::CaseInsensitive) == 0)
        AddEntry(words.at(1), value);
}

void Multilingual::AddEntry(const QString& key, const QString& value)
{
    sStringName.Append(key);
    sStringValue.Append(value);
    // The first entry of a key wins; later duplicates stay in the lists but are never found.
    const QString folded = key.toCaseFolded();
    // The key was appended just above, so Count() is its position.
    if (!sFirstIndex.contains(folded))
        sFirstIndex.insert(folded, sStringName.Count());
}

void Multilingual::Clear()
{
    sStringName.Clear();
    sStringValue.Clear();
    sFirstIndex.clear();
}

const OneBasedList<QString>& Multilingual::StringName()
{
    return sStringName;
}

const OneBasedList<QString>& Multilingual::StringValue()
{
    return sStringValue;
}

// Pairs the object names of menus and actions with translation keys. Keys must be spelled exactly
// as in the language file, letter case aside, so "MenuEditDublicate" can change only together with
// the file's entry. Item names must equal the object names, here with letter case.
const QList<Multilingual::MenuCaption>& Multilingual::MenuCaptions()
{
    static const QList<MenuCaption> table = {
        {"HelpAboutPavlune", "MenuAppAbout"},
        {"FileMenu", "MenuFile"},
        {"FileNew", "MenuFileNew"},
        {"FileDesigns", "MenuFileDesigns"},
        {"FileOpen", "MenuFileOpen"},
        {"FileOpenRecent", "MenuFileOpenRecent"},
        {"OpenRecentClearMenu", "MenuOpenRecentClearMenu"},
        {"FileClose", "MenuFileClose"},
        {"FileSave", "MenuFileSave"},
        {"FileSaveAs", "MenuFileSaveAs"},
        {"FileRevertToSaved", "MenuFileRevertToSaved"},
        {"FileExport", "MenuFileExport"},
        {"ExportDesign", "MenuExportDesign"},
        {"FileBuildWebsite", "MenuFileBuildWebsite"},
        {"FilePublishWebsite", "MenuFilePublishWebsite"},
        {"FilePageSetup", "MenuFilePageSetup"},
        {"FilePrint", "MenuFilePrint"},
        {"FileQuit", "MenuFileQuit"},
        {"EditMenu", "MenuEdit"},
        {"EditCut", "MenuEditCut"},
        {"EditCopy", "MenuEditCopy"},
        {"EditPaste", "MenuEditPaste"},
        {"EditClear", "MenuEditDelete"},
        {"EditDuplicate", "MenuEditDublicate"},
        {"EditSelectAll", "MenuEditSelectAll"},
        {"EditDeselectAll", "MenuEditDeSelectAll"},
        {"EditPreferences", "MenuAppPreferences"},
        {"FormatMenu", "MenuFormat"},
        {"FormatPreview", "MenuPreviewInBrowser"},
        {"FormatLockAlignmentGuides", "MenuFormatLockAlignmentGuides"},
        {"FormatBringForward", "MenuBringForward"},
        {"FormatBringToFront", "MenuBringToFront"},
        {"FormatSendBackward", "MenuSendBackward"},
        {"FormatSendToBack", "MenuSendToBack"},
        {"FormatLock", "MenuFormatLock"},
        {"FormatUnlock", "MenuFormatUnlock"},
        {"WindowMenu", "MenuWindow"},
        {"WindowProject", "MenuWindowProject"},
        {"WindowProperties", "MenuWindowProperties"},
        {"HelpMenu", "MenuHelp"},
        {"HelpPavluneHelp", "MenuHelpPavluneHelp"},
        {"HelpLookForUpdates", "MenuHelpSearchForUpdates"},
        {"HelpInternet", "MenuHelpInternet"},
        {"HelpSurvey", "MenuHelpPavluneSurvey"},
    };
    return table;
}

// Gives an empty text both for an item without a row and for a key the language file lacks.
QString Multilingual::MenuItemCaption(const QString& item)
{
    for (const MenuCaption& row : MenuCaptions()) {
        if (row.Item == item)
            return GetString(row.Key);
    }
    return QString();
}

// Sets the captions on all objects below root, at any depth; root itself is not searched. The
// texts are copied at this moment, so the language file must be loaded first, and a change of
// language needs another call.
void Multilingual::LocalizeMenu(QObject* root)
{
    if (!root)
        return;
    for (const MenuCaption& row : MenuCaptions()) {
        const QString caption = GetString(row.Key);
        // A menu is reached through its title property, so the table needs no widget types.
        for (QObject* item : root->findChildren<QObject*>(row.Item)) {
            // An action carries its caption in its text and has no title property, so it is
            // handled first. Objects that are neither actions nor have a title are left alone.
            if (auto* action = qobject_cast<QAction*>(item))
                action->setText(caption);
            else if (item->metaObject()->indexOfProperty("title") >= 0)
                item->setProperty("title", caption);
        }
    }
}
