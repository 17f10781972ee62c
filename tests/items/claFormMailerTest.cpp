/*
 * Runs the PHP mail script exported with a contact form and checks the page it prints, the mail it
 * sends and the log it keeps. Tests first change the form, then call Build, which fixes the form's
 * texts in the script, then Submit, which runs one php process for each submission. A prepended
 * PHP file fills the POST data and visitor address from the environment, and a shell script stands
 * in for sendmail. The log stays in the site between the submissions of a test, which is how
 * repeats are recognised. The last test checks the script's text without running php.
 */
#include "FormTestSupport.h"
#include "build/claCreateWebsite.h"
#include "items/form/claFormMailer.h"
#include "pages/ExportRecorders.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <unistd.h>

namespace {

// Hands the script its POST data and visitor address as a web server would.
const char* const kPrepend =
    "<?php\n"
    "$_POST = json_decode((string)getenv('FORM_POST'), true);\n"
    "$_SERVER['REMOTE_ADDR'] = (string)getenv('FORM_VISITOR');\n";

// Writes the mail it is handed to the file named by its argument.
const char* const kSendmail = "#!/bin/sh\ncat >> \"$1\"\n";

// False both when php can't be started and when it ends with an error, since waitForFinished fails
// for a process that never ran.
bool PhpIsThere()
{
    QProcess php;
    php.start(QStringLiteral("php"), {QStringLiteral("-v")});
    return php.waitForFinished(30000) && php.exitStatus() == QProcess::NormalExit && php.exitCode() == 0;
}

// What one submission brought about: the script's standard output and the raw mail text, which is
// empty when no mail was sent.
struct Answer
{
    QString Page;
    QString Mail;
};

// A contact form sent by the mailer: name, e-mail (the reply address), message, a check box
// and a list, built into site/index.htm and site/support/form_1.php.
class FormMailer : public testing::Test, protected RecordingExportContext
{
protected:
    void SetUp() override
    {
        if (!PhpIsThere()) {
            if (geteuid() == 0)
                FAIL() << "php-cli is missing: run scripts/setup";
            GTEST_SKIP() << "php-cli is missing and cannot be installed without root: run scripts/setup";
        }
        // Has to come before the form is made: its default labels and subject are taken from the
        // loaded language, and the expected mail holds them in English.
        LoadEnglish();
        mBuild.GolbalStyleSheets = mStore;
        mForm = claPageItem::New<claItemForm>(&mProject, std::make_shared<claDynamicVariables>());
        mForm->Bag().SetValue(QStringLiteral("Width"), 300);
        mForm->Bag().SetValue(claItemForm::EmailKey, QStringLiteral("owner@example.com"));
        auto agree = claFormElement::New<claFormElementCheckbox>();
        agree->Name = QStringLiteral("agree");
        agree->DisplayName = QStringLiteral("Agree");
        // The new form already has name, e-mail and message, so the check box becomes its fourth
        // element and the list its fifth.
        mForm->AppendElement(agree);
        auto size = SelectElement(QStringLiteral("size"), claFormElementSelect::ListKind,
                                  {{QStringLiteral("s"), QStringLiteral("Small"), false}, {QStringLiteral("l"), QStringLiteral("Large"), false}});
        size->DisplayName = QStringLiteral("Size");
        mForm->AppendElement(size);
        WriteFile(QStringLiteral("prepend.php"), kPrepend);
        WriteFile(QStringLiteral("sendmail.sh"), kSendmail);
        // PHP runs the sendmail command through the shell, so the file must be executable; as a
        // shell script it must be readable too.
        QFile::setPermissions(mFolder.filePath(QStringLiteral("sendmail.sh")), QFile::ReadOwner | QFile::ExeOwner);
    }

    // Replaces the whole file. Names are relative to the test's folder, so the same helper also
    // rewrites the log inside the built site.
    void WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(mFolder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Changes made to the form after this call don't reach the script, so tests set the bag and
    // the elements beforehand.
    void Build()
    {
        mForm->CallExport(mFile, mBuild, 0, 0);
        mScript = mFolder.filePath(QStringLiteral("site/support/form_1.php"));
        ASSERT_TRUE(QFileInfo(mScript).isFile());
    }
    // A log that doesn't exist reads as empty text, so tests can check for "nothing logged"
    // without caring whether the file was created.
    QString Log() const
    {
        QFile log(mFolder.filePath(QStringLiteral("site/support/saved/mailer.txt")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
    // Runs one submission; the mail sent, if any, is what the fake sendmail received.
    Answer Submit(const QJsonObject& post, const QString& visitor = QStringLiteral("192.0.2.7"),
                  const QString& sendmail = QString())
    {
        const QString mails = mFolder.filePath(QStringLiteral("mail.txt"));
        // The fake sendmail appends to its file, so a mail left by an earlier submission would
        // otherwise be taken for one of this submission.
        QFile::remove(mails);
        QProcess php;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // JSON carries lists and line breaks through a single environment variable: a line feed
        // inside a value travels as the two characters \n.
        environment.insert(QStringLiteral("FORM_POST"), QString::fromUtf8(QJsonDocument(post).toJson(QJsonDocument::Compact)));
        environment.insert(QStringLiteral("FORM_VISITOR"), visitor);
        php.setProcessEnvironment(environment);
        // With -n no php.ini is read, so the result depends on the settings given here and not on
        // the machine. The mail file's path follows the fake sendmail's name and becomes its $1.
        php.start(QStringLiteral("php"),
                  {QStringLiteral("-n"), QStringLiteral("-d"), QStringLiteral("display_errors=stderr"),
                   QStringLiteral("-d"), QStringLiteral("auto_prepend_file=") + mFolder.filePath(QStringLiteral("prepend.php")),
                   QStringLiteral("-d"), QStringLiteral("sendmail_path=") + (sendmail.isEmpty() ? mFolder.filePath(QStringLiteral("sendmail.sh")) + QLatin1Char(' ') + mails : sendmail),
                   mScript});
        EXPECT_TRUE(php.waitForFinished(30000));
        const QString errors = QString::fromUtf8(php.readAllStandardError());
        // Warnings and notices go to standard error, so even a submission that ends well fails the
        // test when PHP reports something.
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
        QFile mail(mails);
        return {QString::fromUtf8(php.readAllStandardOutput()),
                mail.open(QIODevice::ReadOnly) ? QString::fromUtf8(mail.readAll()) : QString()};
    }
    static QJsonObject GoodPost()
    {
        // The list is posted as l before s, and the expected mail shows the values in that order,
        // not the order of the form's options or their display names.
        return {{"name", "Anna Berg"}, {"email", "anna@example.org"}, {"message", "Hello there"},
                {"agree", "on"}, {"size", QJsonArray{"l", "s"}}};
    }

    std::shared_ptr<claItemForm> mForm;
    QString mScript;
};

}

// PHP ends the lines it adds itself (recipient, subject, end of headers and mail) with CR LF.
const QString kGoodMail = QStringLiteral(
    "To: owner@example.com\r\n"
    "Subject: Message from the website\r\n"
    "MIME-Version: 1.0\n"
    "Content-type: text/plain; charset=utf-8\n"
    "From: anna@example.org\n"
    "Reply-To: anna@example.org\r\n"
    "\r\n"
    "Name:\nAnna Berg\n\n"
    "E-mail address:\nanna@example.org\n\n"
    "Message:\nHello there\n\n"
    "[x] Agree\n\n"
    "Size:\nl\ns\n\n"
    "\r\n");

const QString kRefusal = QStringLiteral("Spam message protection. Please wait 30 seconds and try it again.");
const QString kErrorText = QStringLiteral("Your message could not be sent.");

TEST_F(FormMailer, AGoodSubmissionSendsOneMailAndLogsTheVisitor)
{
    Build();
    const Answer answer = Submit(GoodPost());
    // The quotes inside the onclick attribute are expected as &#039;, because the script escapes
    // the button's markup for HTML.
    EXPECT_TRUE(answer.Page.contains(QStringLiteral("Thank you. Your message has been sent.<br/><button "
                                                    "onclick=\"location=&#039;../index.htm&#039;\">Back</button>")))
        << answer.Page.toStdString();
    EXPECT_EQ(answer.Mail, kGoodMail);
    const QStringList log = Log().split(QLatin1Char('\n'));
    // One entry ending with a line feed splits into two parts, the second one empty.
    ASSERT_EQ(log.size(), 2) << Log().toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+ [0-9a-f]{64}$")).match(log[0]).hasMatch()) << log[0].toStdString();
    EXPECT_FALSE(Log().contains(QStringLiteral("192.0.2.7")));
    EXPECT_TRUE(QFileInfo(mFolder.filePath(QStringLiteral("site/support/saved/.htaccess"))).isFile());
}

TEST_F(FormMailer, ARepeatWithinThirtySecondsIsRefused)
{
    Build();
    Submit(GoodPost());
    const QString log = Log();
    const Answer repeat = Submit(GoodPost());
    // The refusal has to be the end of the page, so unlike the other messages it brings no button.
    EXPECT_TRUE(repeat.Page.endsWith(kRefusal)) << repeat.Page.toStdString();
    EXPECT_EQ(repeat.Mail, QString());
    // The refused repeat leaves the log alone, so trying again doesn't lengthen the wait.
    EXPECT_EQ(Log(), log);

    // Another visitor is let through and logged beside the first.
    EXPECT_EQ(Submit(GoodPost(), QStringLiteral("198.51.100.4")).Mail, kGoodMail);
    EXPECT_EQ(Log().count(QLatin1Char('\n')), 2);

    // Entries 30 seconds old no longer count.
    const qint64 old = QDateTime::currentSecsSinceEpoch() - 30;
    QString aged;
    // Swaps the time of each entry and keeps the rest from the space onwards, so both visitors are
    // still recognised and only their age differs.
    for (const QString& line : Log().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        aged += QString::number(old) + line.mid(line.indexOf(QLatin1Char(' '))) + QLatin1Char('\n');
    WriteFile(QStringLiteral("site/support/saved/mailer.txt"), aged.toUtf8());
    EXPECT_EQ(Submit(GoodPost()).Mail, kGoodMail);
    // Two aged entries went in and one line is left: the script dropped both and wrote the new
    // submission.
    EXPECT_EQ(Log().count(QLatin1Char('\n')), 1);
}

// Submissions the script refuses with its error text: no mail, no log entry.
struct RefusedCase
{
    // Becomes the last part of the test's name, where googletest allows only letters, digits and
    // underscores and needs each name to be unique.
    const char* Name;
    // Edits a good submission in place, so each case differs from an accepted one in a single
    // field.
    std::function<void(QJsonObject&)> Change;
};

class FormMailerRefusals : public FormMailer, public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(FormMailerRefusals, SendNothingAndLogNothing)
{
    Build();
    QJsonObject post = GoodPost();
    GetParam().Change(post);
    const Answer answer = Submit(post);
    EXPECT_TRUE(answer.Page.contains(kErrorText + QStringLiteral(" Please fill in every field marked with * and give a valid "
                                                                 "e-mail address.<br/><button onclick=\"history.back();\">Back</button>")))
        << answer.Page.toStdString();
    EXPECT_EQ(answer.Mail, QString());
    // Without a log entry no waiting time begins, so a visitor can correct the form and send it
    // again at once.
    EXPECT_EQ(Log(), QString());
}

// The address cases cover a domain without a dot, a second header line, a lone line feed at the
// end, which a pattern closing with $ would let pass in PHP, and a list where text is expected.
// The others show that a required field may be neither absent, empty, nor an empty list.
INSTANTIATE_TEST_SUITE_P(
    Mailer, FormMailerRefusals,
    testing::Values(
        RefusedCase{"BadAddress", [](QJsonObject& post) { post["email"] = "anna@example"; }},
        RefusedCase{"AddressWithALineBreak", [](QJsonObject& post) { post["email"] = "anna@example.org\nBcc: all@example.net"; }},
        RefusedCase{"AddressFollowedByALineFeed", [](QJsonObject& post) { post["email"] = "anna@example.org\n"; }},
        RefusedCase{"AddressAsAList", [](QJsonObject& post) { post["email"] = QJsonArray{"anna@example.org"}; }},
        RefusedCase{"RequiredFieldMissing", [](QJsonObject& post) { post.remove("name"); }},
        RefusedCase{"RequiredFieldEmpty", [](QJsonObject& post) { post["message"] = ""; }},
        RefusedCase{"RequiredFieldAnEmptyList", [](QJsonObject& post) { post["message"] = QJsonArray{}; }}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.Name); });

// PHP's empty() is true for the text "0", so a check built on it would refuse this name.
TEST_F(FormMailer, ZeroIsAValueOfARequiredField)
{
    Build();
    QJsonObject post = GoodPost();
    post["name"] = "0";
    EXPECT_TRUE(Submit(post).Mail.contains(QStringLiteral("Name:\n0\n")));
}

TEST_F(FormMailer, AFailingMailShowsTheErrorText)
{
    Build();
    // /bin/false reads nothing and ends with an error code, which makes PHP's mail() return false.
    const Answer answer = Submit(GoodPost(), QStringLiteral("192.0.2.7"), QStringLiteral("/bin/false"));
    EXPECT_TRUE(answer.Page.contains(kErrorText)) << answer.Page.toStdString();
    EXPECT_FALSE(answer.Page.contains(QStringLiteral("Thank you")));
}

TEST_F(FormMailer, NoValueCanAddAHeader)
{
    mForm->Bag().SetValue(claItemForm::EmailSubjectKey, QStringLiteral("Hello\r\nBcc: all@example.net"));
    Build();
    QJsonObject post = GoodPost();
    post["name"] = "Anna\r\nBcc: all@example.net";
    const QString mail = Submit(post).Mail;
    // The first empty line ends the headers, so the text before it is all that a mail program
    // would read as headers.
    const QString headers = mail.section(QStringLiteral("\r\n\r\n"), 0, 0);
    EXPECT_FALSE(headers.contains(QStringLiteral("\nBcc:"))) << mail.toStdString();
    // Line breaks are removed from the subject, which joins its two lines into one. The name
    // stands in the body, where its line break does no harm and is kept.
    EXPECT_TRUE(headers.contains(QStringLiteral("Subject: HelloBcc: all@example.net\r\n"))) << mail.toStdString();
    EXPECT_TRUE(mail.contains(QStringLiteral("Name:\nAnna\r\nBcc: all@example.net\n")));
}

TEST_F(FormMailer, CodeInValuesStaysText)
{
    // In a double-quoted PHP string {${phpinfo()}} would be executed, and the quotes, the
    // backslash and $HOME would also change their meaning. Element 4 is the check box.
    mForm->Element(4)->DisplayName = QStringLiteral("{${phpinfo()}} \"quoted\" \\back $HOME");
    mForm->Bag().SetValue(claItemForm::SendPageSentMessageKey, QStringLiteral("Sent {${phpinfo()}} <b>"));
    Build();
    QJsonObject post = GoodPost();
    post["message"] = "{${phpinfo()}}";
    const Answer answer = Submit(post);
    EXPECT_TRUE(answer.Mail.contains(QStringLiteral("[x] {${phpinfo()}} \"quoted\" \\back $HOME\n"))) << answer.Mail.toStdString();
    EXPECT_TRUE(answer.Mail.contains(QStringLiteral("Message:\n{${phpinfo()}}\n")));
    // The page shows the message with < and > escaped, while the mail, being plain text, carries
    // the label unchanged.
    EXPECT_TRUE(answer.Page.contains(QStringLiteral("Sent {${phpinfo()}} &lt;b&gt;<br/>"))) << answer.Page.toStdString();
    // "PHP Version" is part of what phpinfo() prints, so it would show that the code had been run.
    EXPECT_FALSE(answer.Page.contains(QStringLiteral("PHP Version")));
}

TEST_F(FormMailer, WithoutReplyFieldTheMailHasNoSender)
{
    // An empty key means that no field holds the visitor's address, so neither header can be
    // filled.
    mForm->Bag().SetValue(claItemForm::ReplyEmailKey, QString());
    Build();
    const QString mail = Submit(GoodPost()).Mail;
    EXPECT_FALSE(mail.contains(QStringLiteral("From:"))) << mail.toStdString();
    EXPECT_FALSE(mail.contains(QStringLiteral("Reply-To:")));
}

TEST_F(FormMailer, TheReplyFieldIsFoundWithoutRegardToLetterCase)
{
    for (const FormElementPtr& element : mForm->Element)
        if (element->Name == QStringLiteral("email"))
            element->Name = QStringLiteral("Email");
    // Makes sure that renaming the element left the form's setting at "email"; otherwise the two
    // spellings would agree and the test would show nothing.
    ASSERT_EQ(mForm->Bag().StringValue(claItemForm::ReplyEmailKey), QStringLiteral("email"));
    Build();
    QJsonObject post = GoodPost();
    // A browser posts a field under the element's own name, so the old key is taken out and the
    // new spelling is used.
    post.remove(QStringLiteral("email"));
    post["Email"] = "ann@example.org";
    const QString mail = Submit(post).Mail;
    EXPECT_TRUE(mail.contains(QStringLiteral("From: ann@example.org\n"))) << mail.toStdString();
    EXPECT_TRUE(mail.contains(QStringLiteral("Reply-To: ann@example.org\r\n"))) << mail.toStdString();
}

// Every text the form hands to the script is a PHP string without raw control characters.
TEST_F(FormMailer, ADeleteCharacterReachesTheScriptEscaped)
{
    const QStringList keys = {claItemForm::EmailKey, claItemForm::EmailSubjectKey,
                              claItemForm::SendPageSentMessageKey, claItemForm::SendPageErrorMessageKey};
    // Each text gets its own number, so a failure tells which of the four settings wasn't escaped.
    for (int k = 0; k < keys.size(); ++k)
        mForm->Bag().SetValue(keys[k], QStringLiteral("a%1").arg(k) + QChar(0x7F) + QStringLiteral("b"));
    Build();
    QFile script(mScript);
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    // The page title is markup, where the character may stand; the script's strings escape it.
    const QByteArray all = script.readAll();
    const QByteArray text = all.mid(all.indexOf("<?php"));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains('\x7f')) << text.mid(text.indexOf('\x7f') - 60, 80).constData();
    // PHP reads at most two hexadecimal digits after \x, so \x7fb is the delete character followed
    // by the letter b, as in the original text.
    for (int k = 0; k < keys.size(); ++k)
        EXPECT_TRUE(text.contains(QStringLiteral("a%1\\x7fb").arg(k).toUtf8())) << keys[k].toStdString();
}

TEST(FormMailerScript, MarkersAreReplacedInOnePass)
{
    QStringList values;
    // Each value is itself the marker of the next number, and the twelfth leads back to the first.
    // If replaced text were searched again, the first value would turn into the third marker and
    // so on, instead of staying as "#2".
    for (int k = 1; k <= claFormMailer::MarkerCount; ++k)
        values << QStringLiteral("<!%PLACEHOLDER#%1%!>").arg(k % 12 + 1);
    const QString script = claFormMailer::ScriptText(values, QStringLiteral("salt"));
    EXPECT_TRUE(script.contains(QStringLiteral("$mailer_recipient = \"<!%PLACEHOLDER#2%!>\";")));
    EXPECT_TRUE(script.contains(QStringLiteral("$mailer_reply_field = \"<!%PLACEHOLDER#1%!>\";")));
    EXPECT_TRUE(script.contains(QStringLiteral("$mailer_salt = \"salt\";")));
    EXPECT_FALSE(script.contains(QLatin1Char('\n')));
}
