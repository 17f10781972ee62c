/*
 * Checks that the English and the German strings.txt give the program the texts it asks for, in a
 * form it can use. Multilingual::LoadLanguageFile fills one table for the whole process, and
 * GetString and StringName read what was loaded last, so each test loads its file before it asks
 * for anything. The parametrized tests look at one language at a time: texts that are empty,
 * default names that break the naming rules, and saving texts that use another verb than the menu.
 * The last test loads both languages one after the other and compares their sets of keys.
 */
#include "services/App.h"
#include "services/Multilingual.h"

#include "support/CaseNames.h"
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Keys the application services, the document model core and the publish window ask for, beside
// the menu captions.
const char* const kKeys[] = {
    "ChooseString", "ChoosePlease", "ButtonOK", "ButtonCancel",
    "PreferencesTitle", "PreferencesTabGeneral", "PreferencesTabCreateWebsite", "PreferencesSearchForUpdates",
    "PreferencesShowDesigns", "PreferencesUseAlignmentGuides", "PreferencesShowAlignmentGuidesOnAllPages",
    "PreferencesSnapAlignmentGuidesIn", "PreferencesSnapAlignmentGuidesInExplanationTrue",
    "PreferencesSnapAlignmentGuidesInExplanationFalse", "PreferencesAlignmentGuideMagnetic",
    "PreferencesAlignmentGuidePrecisionLow", "PreferencesAlignmentGuidePrecisionHigh",
    "PreferencesUseSoundEffects", "PreferencesPropertiesClose", "PreferencesNameOfIndesFile",
    "PreferencesNameOfMediaFolder", "PreferencesNameOfSupportFolder", "PreferencesCodeFileSuffix",
    "PreferencesTextEncoding", "PreferencesTextEncodingUTF8", "PreferencesTextEncodingISOLatin1",
    "PreferencesJpegExportQuality", "PreferencesJpegExportQualityLow", "PreferencesJpegExportQualityNormal",
    "PreferencesJpegExportQualityHigh", "PreferencesJpegExportQualityMaximum",
    "PreferencesSaveStyleSheetsExternally", "PreferencesRenameStyleSheetsAtUpades",
    "PreferencesRenameStyleSheetsAtUpadesExplanation", "PreferencesIE6Bugs", "PreferencesIE6BugsExplanation",
    "ProjectBuildErrorTitle", "ProjectBuildError", "ProjectError", "ProjectErrorMissingPageUrl",
    "ProjectDeafultPageName", "ProjectGetDefaultPageTemplateName", "ProjectGetDefaultAreaTemplateName",
    "ProjectListPageNameStartPage", "ProjectListPageNameUnderStartPage", "ProjectListPageNameUnderPage",
    "ProjectPropertyProject", "ProjectPropertyPageUrl", "ProjectPropertyFavicon", "ProjectPropertyEmbeddedMedia",
    "ProjectPropertyGoogleAnalyticsExplanation", "ProjectPropertyGoogleWebmasterToolsExplanation",
    "MetaTagsPropertyMetaTags", "FontTemplatesPropertyFontTemplates",
    "DocumentBuildWebsite", "DocumentListStartPage", "DocumentUndoProject",
    "PaddingLeft", "PaddingRight", "PaddingTop", "PaddingBottom",
    "BorderBorderLeftWidth", "BorderBorderLeftColor", "BorderBorderRightWidth", "BorderBorderRightColor",
    "BorderBorderTopWidth", "BorderBorderTopColor", "BorderBorderBottomWidth", "BorderBorderBottomColor",
    "BackgroundBackgroundColor", "BackgroundBackgroundPicture", "BackgroundRepeat",
    "BackgroundRepeatDontRepeat", "BackgroundRepeatRepeat", "BackgroundRepeatHorizontally",
    "BackgroundRepeatVertically",
    "PublishTitle", "PublishPublishWebsite", "PublishServer", "PublishUsername", "PublishPassword",
    "PublishRememberPassword", "PublishUsePassiveFtp", "ButtonConnect", "ButtonPublish", "ButtonUpdate",
    "PublishStatusNotConnected", "PublishStatusConnecting", "PublishStatusConnectedPublish",
    "PublishStatusConnectedUpdate", "PublishStatusClearingUp", "PublishStatusUploading", "PublishStatusFinishing",
    "PublishErrorUserPasswordIncorrect", "PublishErrorServerNotFound", "PublishInternetConnectionError",
    "PublishErrorConnectionLost", "PublishErrorTimeout", "PublishErrorServerReply", "PublishErrorTooManyRepeats",
    "PublishErrorNotFinished", "PublishErrorUnsafeText", "PublishErrorUnknown", "PublishWebsiteOverwriteMessage",
    "PublishWebsiteOverwriteExplanation",
};

// The language is given as the name of its folder, so "German" leads to /German/strings.txt below
// the language folder, although that file calls its own language "Deutsch".
QString LanguageFile(const QString& language)
{
    return App::LanguageFolder() + "/" + language + "/strings.txt";
}

// Copies the keys of the table loaded at this moment, so the set stays as it is when another
// language is loaded. Case is folded: two files that spell a key with different capitals still
// share it.
QSet<QString> LoadedKeys()
{
    QSet<QString> keys;
    for (const QString& key : Multilingual::StringName())
        keys.insert(key.toCaseFolded());
    return keys;
}

// The parameter is the folder name of one language. The fixture holds no state of its own, as the
// table lives in Multilingual.
class TranslationFiles : public testing::TestWithParam<const char*>
{
};

TEST_P(TranslationFiles, EveryKeyHasAText)
{
    Multilingual::LoadLanguageFile(LanguageFile(GetParam()));
    // Placeholders filled, so a text that is a bare placeholder counts as a text.
    for (const char* key : kKeys)
        EXPECT_FALSE(Multilingual::GetString(key, "1", "2").isEmpty()) << key;
    // The menu keys come from the program's own caption list, so a caption added there is checked
    // here without a change to kKeys.
    for (const Multilingual::MenuCaption& row : Multilingual::MenuCaptions())
        EXPECT_FALSE(Multilingual::GetString(row.Key).isEmpty()) << row.Key.toStdString();
}

TEST_P(TranslationFiles, DefaultNamesFollowTheNamingRules)
{
    Multilingual::LoadLanguageFile(LanguageFile(GetParam()));
    const QString page = Multilingual::GetString("ProjectDeafultPageName");
    // Only ASCII letters, digits and underscores pass, and at least one of them: an umlaut, a
    // space or an empty text fails.
    EXPECT_TRUE(QRegularExpression("^[a-zA-Z0-9_]+$").match(page).hasMatch()) << page.toStdString();
    // The suffix "_99.html" has 8 characters, so 18 of the 26 are left for the name itself.
    EXPECT_LE((page + "_99.html").size(), 26);
    for (const char* key : {"ProjectGetDefaultPageTemplateName", "ProjectGetDefaultAreaTemplateName"}) {
        const QString name = Multilingual::GetString(key);
        EXPECT_TRUE(QRegularExpression("^[a-zA-Z0-9_]+$").match(name).hasMatch()) << key;
        // A space and two digits take 3 of the 50 characters, so a template name may have 47.
        EXPECT_LE((name + " 99").size(), 50) << key;
    }
}

// The save question, its buttons and the Save As dialog use the verb of the File menu's Save.
TEST_P(TranslationFiles, SavingIsCalledAsInTheMenu)
{
    Multilingual::LoadLanguageFile(LanguageFile(GetParam()));
    // The ampersand marks the shortcut letter of a menu caption and can stand inside the word, so
    // it is taken out here and in the texts searched below.
    const QString verb = Multilingual::GetString("MenuFileSave").remove('&');
    // Every text contains the empty string, so without this stop a missing verb would let the
    // whole loop pass.
    ASSERT_FALSE(verb.isEmpty());
    for (const char* key : {"ButtonSave", "ButtonDontSave", "DocumentSaveMessage", "DocumentSaveExplanation",
                            "FileDialogSaveProject", "MenuFileSaveAs"})
        EXPECT_TRUE(Multilingual::GetString(key, "1").remove('&').contains(verb, Qt::CaseInsensitive))
            << key << ": " << Multilingual::GetString(key, "1").toStdString();
}

// Three parametrized tests over two languages give six cases; another language joins them by its
// folder name here.
INSTANTIATE_TEST_SUITE_P(Languages, TranslationFiles, testing::Values("English", "German"),
                         CaseNames<const char*>([](const char* c) {
                             return QString::fromUtf8(c);
                         }));

TEST(TranslationFilesTogether, LanguagesNameThemselvesAndShareTheirKeys)
{
    Multilingual::LoadLanguageFile(LanguageFile("English"));
    EXPECT_EQ(Multilingual::GetString("ChooseString"), "English");
    // Has to be taken before German is loaded, since LoadedKeys reads the current table.
    const QSet<QString> english = LoadedKeys();
    Multilingual::LoadLanguageFile(LanguageFile("German"));
    EXPECT_EQ(Multilingual::GetString("ChooseString"), "Deutsch");
    const QSet<QString> german = LoadedKeys();
    // ADD_FAILURE goes on after a hit, so one run names each missing key, in its case-folded
    // spelling.
    for (const QString& key : english - german)
        ADD_FAILURE() << "no German text for " << key.toStdString();
    for (const QString& key : german - english)
        ADD_FAILURE() << "no English text for " << key.toStdString();
}

}
