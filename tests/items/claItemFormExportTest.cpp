/*
 * Exports forms and compares the markup and the files that come out. The first fixture exports a
 * single form into a recorded page body and checks the text to the letter, together with the
 * mailer page, the kept writes and the build errors. The second builds a whole site from a project
 * and checks the pages against the XHTML rules. Form settings are placed in the form's bag before
 * the export, as the export reads them from there. Paths are taken below the site folder in a
 * temporary directory.
 */
#include "FormTestSupport.h"
#include "build/BuildWriteError.h"
#include "build/claSavedFolderAccess.h"
#include "build/claWebsiteExport.h"
#include "pages/ExportRecorders.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "support/XhtmlValidation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A form with one element of each kind (the selection as list, pop-up and radio group),
// exported into site/index.htm.
class FormExport : public testing::Test, protected RecordingExportContext
{
protected:
    // Texts with quotes, ampersands and angle brackets are spread over the elements so that each
    // kind shows its escaping. Elements are appended in the order in which kFields expects them.
    void SetUp() override
    {
        LoadEnglish();
        mBuild.GolbalStyleSheets = mStore;
        mForm = claPageItem::New<claItemForm>(&mProject, std::make_shared<claDynamicVariables>());
        FixLabelFont(*mForm);
        // A new form brings its own default elements, which would otherwise come before the ones
        // added here.
        mForm->Element.Clear();
        mForm->Bag().SetValue(QStringLiteral("Width"), 300);
        mForm->Bag().SetValue(QStringLiteral("Height"), 400);
        auto name = TextElement(QStringLiteral("name"), QStringLiteral("Your \"name\""));
        name->Required = true;
        name->Value = QStringLiteral("A & B");
        mForm->AppendElement(name);
        // This element is marked as e-mail and as password at once. The markup shows it as a
        // password input, while the recorded field type is still "email".
        auto secret = TextElement(QStringLiteral("code"), QStringLiteral("Code"), true);
        secret->Password = true;
        mForm->AppendElement(secret);
        auto message = claFormElement::New<claFormElementTextarea>();
        message->Name = QStringLiteral("message");
        message->DisplayName = QStringLiteral("Message");
        message->Text = QStringLiteral("<hello>");
        mForm->AppendElement(message);
        auto agree = claFormElement::New<claFormElementCheckbox>();
        agree->Name = QStringLiteral("agree");
        agree->DisplayName = QStringLiteral("Agree");
        agree->Checked = true;
        agree->Required = true;
        mForm->AppendElement(agree);
        // The value "l & m" cannot serve as an id as it stands, which matters for the radio
        // buttons, whose ids are made from their values.
        const QList<claFormEditFields::Option> options = {{QStringLiteral("s"), QStringLiteral("Small"), true},
                                                          {QStringLiteral("l & m"), QStringLiteral("Large & more"), false}};
        auto list = SelectElement(QStringLiteral("size"), claFormElementSelect::ListKind, options);
        // Only the list allows several choices. The pop-up and the radio group must come out
        // without the multiple attribute, though all three have names ending in "[]".
        list->Multiple = true;
        mForm->AppendElement(list);
        mForm->AppendElement(SelectElement(QStringLiteral("pop"), claFormElementSelect::PopupKind, options));
        mForm->AppendElement(SelectElement(QStringLiteral("radio"), claFormElementSelect::RadioKind, options));
    }
    QString Site(const QString& path) const { return mFolder.filePath(QStringLiteral("site/") + path); }
    // The body is emptied first, so each call returns its own markup only. The build is kept
    // between calls, so numbers go on: a second export of a mailed form writes form_2.php.
    QString Export()
    {
        mFile.Body.clear();
        mForm->CallExport(mFile, mBuild, 0, 0);
        return mFile.Body;
    }

    std::shared_ptr<claItemForm> mForm;
};

}

// What the elements of SetUp write, each line closed by a carriage return. Style classes are
// numbered at first use and shared afterwards: both inputs have form_element_3, and the radio
// group takes up form_element_div_5 from the checkbox. A radio button's id is the group's name
// plus its value, with each unfit character turned into "_": "radio" and "l & m" give
// "radiol___m". The group's own label points at the first button. Required elements get " *" after
// their caption.
const QString kFields =
    QStringLiteral("<label for=\"name\" class=\"form_label_2\">Your &quot;name&quot; *</label><br/>\r"
                   "<input type=\"text\" name=\"name\" id=\"name\" value=\"A &amp; B\" class=\"form_element_3\" /><br/>\r"
                   "<label for=\"code\" class=\"form_label_2\">Code</label><br/>\r"
                   "<input type=\"password\" name=\"code\" id=\"code\" value=\"\" class=\"form_element_3\" /><br/>\r"
                   "<label for=\"message\" class=\"form_label_2\">Message</label><br/>\r"
                   "<textarea name=\"message\" id=\"message\" class=\"form_element_4\" rows=\"3\" cols=\"5\">&lt;hello&gt;</textarea><br/>\r"
                   "<div class=\"form_element_div_5\"><input type=\"checkbox\" name=\"agree\" id=\"agree\" checked=\"checked\" "
                   "class=\"form_element_6\" /><label for=\"agree\" class=\"form_label_2\"> Agree *</label></div>\r"
                   "<label for=\"size\" class=\"form_label_2\">size</label><br/>\r"
                   "<select size=\"3\" name=\"size[]\" id=\"size\" multiple=\"multiple\" class=\"form_element_7\" >\r"
                   "<option value=\"s\" selected=\"selected\">Small</option>\r"
                   "<option value=\"l &amp; m\">Large &amp; more</option>\r"
                   "</select><br/>\r"
                   "<label for=\"pop\" class=\"form_label_2\">pop</label><br/>\r"
                   "<select size=\"1\" name=\"pop[]\" id=\"pop\" class=\"form_element_8\" >\r"
                   "<option value=\"s\" selected=\"selected\">Small</option>\r"
                   "<option value=\"l &amp; m\">Large &amp; more</option>\r"
                   "</select><br/>\r"
                   "<label for=\"radios\" class=\"form_label_2\">radio</label><br/>\r"
                   "<div class=\"form_element_div_5\">\r"
                   "<input type=\"radio\" name=\"radio[]\" id=\"radios\" value=\"s\" checked=\"checked\" /><label for=\"radios\" "
                   "class=\"form_label_2\"> Small</label><br/>\r"
                   "<input type=\"radio\" name=\"radio[]\" id=\"radiol___m\" value=\"l &amp; m\" /><label for=\"radiol___m\" "
                   "class=\"form_label_2\"> Large &amp; more</label><br/>\r"
                   "</div>\r");

TEST_F(FormExport, WritesEachKindToItsAddress)
{
    mForm->Bag().SetValue(claItemForm::FormTypeKey, claItemForm::SentToAddress);
    // The ampersand between the two parameters must be written as &amp; inside the action
    // attribute.
    mForm->Bag().SetValue(claItemForm::AddressKey, QStringLiteral("https://example.com/send?a=1&b=2"));
    EXPECT_EQ(Export(), QStringLiteral("<div class=\"page_item_1\"><form method=\"post\" action=\"https://example.com/send?a=1&amp;b=2\">")
                            + kFields + QStringLiteral("<input type=\"reset\" value=\"Reset\" /> <input type=\"submit\" value=\"Send\" /></form></div>\r"));
    // The export also collects the fields as lists for the form's script. Each entry is followed
    // by a comma and a blank, the last one too. The textarea counts as "text", and list, pop-up
    // and radio group all count as "select".
    EXPECT_EQ(mForm->ExportFieldType, QStringLiteral("\"text\", \"email\", \"text\", \"checkbox\", \"select\", \"select\", \"select\", "));
    EXPECT_EQ(mForm->ExportFieldRequired, QStringLiteral("true, false, false, true, false, false, false, "));
    // Taking the part before the first separator gives the first caption. Its quotes are escaped
    // with backslashes here, not as &quot; as in the markup.
    EXPECT_EQ(mForm->ExportFieldDisplayName.section(QStringLiteral(", "), 0, 0), QStringLiteral("\"Your \\\"name\\\"\""));
    // A form sent to an address needs no mailer page, so none may be written.
    EXPECT_FALSE(QFileInfo::exists(Site(QStringLiteral("support/form_1.php"))));
    EXPECT_EQ(mBuild.Error.Count(), 0);
}

TEST_F(FormExport, TheMethodIsWrittenInLowerCase)
{
    mForm->Bag().SetValue(claItemForm::FormTypeKey, claItemForm::SentToAddress);
    // Without elements only the form tags and the buttons remain, which keeps the expected text
    // short. No address is set either, so the action is empty.
    mForm->Element.Clear();
    mForm->Bag().SetValue(claItemForm::HasResetButtonKey, false);
    EXPECT_EQ(Export(), QStringLiteral("<div class=\"page_item_1\"><form method=\"post\" action=\"\"><input type=\"submit\" value=\"Send\" /></form></div>\r"));
    // The stored method is in capitals. Only the written attribute is put in lower case; the value
    // in the bag has to stay as it was, as the last check shows.
    mForm->Bag().SetValue(claItemForm::MethodKey, QStringLiteral("GET"));
    mForm->Bag().SetValue(claItemForm::HasSendButtonKey, false);
    EXPECT_EQ(Export(), QStringLiteral("<div class=\"page_item_1\"><form method=\"get\" action=\"\"></form></div>\r"));
    EXPECT_EQ(mForm->Bag().StringValue(claItemForm::MethodKey), QStringLiteral("GET"));
}

TEST_F(FormExport, AnUnknownTypeWritesNoFormTags)
{
    // 7 is neither of the two known types. Only the form tags fall away, while the wrapping div
    // and the buttons are still written.
    mForm->Bag().SetValue(claItemForm::FormTypeKey, 7);
    mForm->Element.Clear();
    EXPECT_EQ(Export(), QStringLiteral("<div class=\"page_item_1\"><input type=\"reset\" value=\"Reset\" /> <input type=\"submit\" value=\"Send\" /></div>\r"));
}

TEST_F(FormExport, AMailedFormPostsToItsNumberedMailerPage)
{
    // The type is not set here: a new form is sent by the mailer unless told otherwise, and then
    // needs a recipient.
    mForm->Bag().SetValue(claItemForm::EmailKey, QStringLiteral("owner@example.com"));
    EXPECT_EQ(Export(), QStringLiteral("<div class=\"page_item_1\"><form method=\"post\" action=\"support/form_1.php\">") + kFields
                            + QStringLiteral("<input type=\"reset\" value=\"Reset\" /> <input type=\"submit\" value=\"Send\" /></form></div>\r"));
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("support/form_1.php"))).isFile());
    // Beside the page itself, the folder for saved data gets its access file in the same export.
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("support/saved/.htaccess"))).isFile());
    EXPECT_EQ(mBuild.Error.Count(), 0);
    // The same build hands out the next number, so the first page is not overwritten.
    Export();
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("support/form_2.php"))).isFile());
}

TEST_F(FormExport, InASiteBuildTheMailerPageIsWrittenWithTheKeptWrites)
{
    mForm->Bag().SetValue(claItemForm::EmailKey, QStringLiteral("owner@example.com"));
    mBuild.ScriptSecret = QStringLiteral("secret");
    Export();
    // The first export has written its page at once. From here on the build holds writes back, so
    // the second page has its number and its markup but is not yet on disk.
    mBuild.GeneratedFiles.KeepWrites(true);
    Export();
    const QString kept = Site(QStringLiteral("support/form_2.php"));
    EXPECT_FALSE(QFileInfo::exists(kept));
    const QList<std::function<void()>> writes = mBuild.GeneratedFiles.TakeKeptWrites();
    // Just one write was held back. Running it puts form_2.php in its place.
    ASSERT_EQ(writes.size(), 1);
    writes[0]();
    // The two pages differ only in the salt drawn for each script's name.
    const auto withoutSalt = [this](const QString& name) {
        QFile file(Site(QStringLiteral("support/") + name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return QString::fromUtf8(file.readAll()).replace(claSavedFolderAccess::Salt(mBuild, name), QStringLiteral("SALT"));
    };
    EXPECT_EQ(withoutSalt(QStringLiteral("form_2.php")), withoutSalt(QStringLiteral("form_1.php")));
    // The salt has to be present in the page. Without this check, two pages that lacked it would
    // pass the comparison above as well.
    EXPECT_TRUE(withoutSalt(QStringLiteral("form_2.php")).contains(QStringLiteral("SALT")));
}

TEST_F(FormExport, AFolderInTheMailerPagesPlaceFailsTheExportAtOnceThoughWritesAreKept)
{
    mForm->Bag().SetValue(claItemForm::EmailKey, QStringLiteral("owner@example.com"));
    // A folder with the page's name makes it impossible to write the file there.
    ASSERT_TRUE(QDir().mkpath(Site(QStringLiteral("support/form_1.php"))));
    mBuild.GeneratedFiles.KeepWrites(true);
    // The place is checked during the export, not when the kept write is run later. The error thus
    // reaches the caller at once, and no write is left waiting.
    EXPECT_THROW(Export(), BuildWriteError);
    EXPECT_TRUE(mBuild.GeneratedFiles.TakeKeptWrites().isEmpty());
}

TEST_F(FormExport, AMailedFormWithoutRecipientIsABuildError)
{
    // A new form is sent by the mailer and has no recipient yet. The export still goes through,
    // but reports one error.
    Export();
    ASSERT_EQ(mBuild.Error.Count(), 1);
    EXPECT_TRUE(mBuild.Error(1).contains(QStringLiteral("no e-mail address"))) << mBuild.Error(1).toStdString();
    // The errors collect in the build, so they are emptied before counting again. In a preview the
    // missing recipient is not reported.
    mBuild.Error.Clear();
    mBuild.Preview = true;
    Export();
    EXPECT_EQ(mBuild.Error.Count(), 0);
}

// A built one-page site with the form, sent by the mailer or to an address.
class FormSite : public testing::TestWithParam<int32_t>
{
protected:
    QString Site(const QString& path) const { return mFolder.filePath(QStringLiteral("site/") + path); }

    PreferencesGuard mPreferences;
    QTemporaryDir mFolder;
    claProject mProject;
};

TEST_P(FormSite, BuildsValidPages)
{
    if (!CanValidateXhtml())
        GTEST_SKIP() << "the XHTML DTD is missing: run scripts/setup";
    LoadEnglish();
    // The page, its area and the form are made separately and joined below, before the export
    // walks the project.
    auto page = std::make_shared<claPage>(&mProject, std::make_shared<claDynamicVariables>(), 1, 0, QString());
    auto area = std::make_shared<claPageArea>(&mProject, std::make_shared<claDynamicVariables>(), 2, QString());
    area->Bag().SetValue(QStringLiteral("Width"), 600);
    area->Bag().SetValue(QStringLiteral("Height"), 600);
    // The default elements stay in this form, so the added ones come on top of them.
    auto form = claPageItem::New<claItemForm>(&mProject, std::make_shared<claDynamicVariables>());
    form->Bag().SetValue(QStringLiteral("Width"), 400);
    form->Bag().SetValue(QStringLiteral("Height"), 500);
    form->Bag().SetValue(claItemForm::FormTypeKey, GetParam());
    form->Bag().SetValue(claItemForm::EmailKey, QStringLiteral("owner@example.com"));
    auto agree = claFormElement::New<claFormElementCheckbox>();
    agree->Name = QStringLiteral("agree");
    form->AppendElement(agree);
    form->AppendElement(SelectElement(QStringLiteral("size"), claFormElementSelect::ListKind, {{"s", "Small", true}}));
    form->AppendElement(SelectElement(QStringLiteral("pop"), claFormElementSelect::PopupKind, {{"s", "Small", true}}));
    form->AppendElement(SelectElement(QStringLiteral("radio"), claFormElementSelect::RadioKind, {{"s", "Small", true}, {"l", "Large", false}}));
    // A radio group without options has no button for its caption to point at, and the page must
    // be valid all the same.
    form->AppendElement(SelectElement(QStringLiteral("none"), claFormElementSelect::RadioKind, {}));
    // Names that are no ids, or that give the same id once mended.
    for (const char* name : {"your <name>/x", "your <name> x", "1st", "m2_1", "feed_entry_1", "name"})
        form->AppendElement(TextElement(QString::fromUtf8(name), QStringLiteral("Field")));
    auto box = claFormElement::New<claFormElementCheckbox>();
    box->Name = QStringLiteral("a b");
    form->AppendElement(box);
    form->AppendElement(SelectElement(QStringLiteral("r g"), claFormElementSelect::RadioKind, {{"a/b", "A", true}}));
    form->AppendElement(SelectElement(QStringLiteral("l/st"), claFormElementSelect::ListKind, {{"s", "Small", true}}));
    area->Item.Append(form);
    page->Area.Append(area);
    mProject.Page.Append(page);

    // The export makes the site folder's content and returns the finished build. The result is
    // checked before its errors are read, because it would be null on failure.
    auto website = claWebsiteExport::Export(mProject, mFolder.filePath(QStringLiteral("site")), false, QStringLiteral("Site"));
    ASSERT_TRUE(website);
    EXPECT_EQ(website->Error.Count(), 0);
    // An empty text means that the validator found nothing.
    EXPECT_EQ(XhtmlProblems(Site(QStringLiteral("index.htm"))), std::string());
    QFile built(Site(QStringLiteral("index.htm")));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QString markup = QString::fromUtf8(built.readAll());
    // The name attribute keeps the text as entered, only escaped, while the id is mended. In "your
    // <name>/x" the blank, both brackets and the slash each become "_", giving your__name__x;
    // "your <name> x" gives the same and so gets "-2". "1st" begins with a digit and gets an "f"
    // in front, as do m2_1 and feed_entry_1. Labels have to use the mended id, or they would point
    // at nothing.
    for (const char* field : {"name=\"your &lt;name&gt;/x\" id=\"your__name__x\"", "name=\"your &lt;name&gt; x\" id=\"your__name__x-2\"",
                              "name=\"1st\" id=\"f1st\"", "name=\"m2_1\" id=\"fm2_1\"", "id=\"ffeed_entry_1\"",
                              "<label for=\"your__name__x-2\"", "name=\"a b\" id=\"a_b\"", "<label for=\"a_b\"",
                              "id=\"r_ga_b\"", "name=\"l/st[]\" id=\"l_st\""})
        EXPECT_TRUE(markup.contains(QString::fromUtf8(field))) << field;
    // The same project is built for both types; only the mailed one may leave a mailer page
    // behind.
    const bool mailed = GetParam() == claItemForm::SentByMailer;
    EXPECT_EQ(QFileInfo(Site(QStringLiteral("support/form_1.php"))).isFile(), mailed);
    if (mailed)
        // The script stands in a processing instruction, so the mail page is well-formed XHTML too.
        EXPECT_EQ(XhtmlProblems(Site(QStringLiteral("support/form_1.php"))), std::string());
}

// The label compares with 0, the value of the mailer type. If neither type were 0, both cases
// would be called "Address", and googletest requires different names.
INSTANTIATE_TEST_SUITE_P(Types, FormSite, testing::Values(claItemForm::SentByMailer, claItemForm::SentToAddress),
                         [](const testing::TestParamInfo<int32_t>& info) { return info.param == 0 ? "Mailer" : "Address"; });
