#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class claCreateWebsite;
class claHtmlFile;
class claItemForm;
class claTextFile;

// The mail page of one form sent by e-mail: "form_n.php" in the site's support folder, an
// XHTML page whose paragraph holds the form-mailer script with the form's settings and field
// lists. It is created when the form's start tag is written and completed after "</form>".
class claFormMailer
{
public:
    static inline const QString TemplateName = QStringLiteral("form_mailer.php");
    static inline const QString SaltMark = QStringLiteral("%MAILER_SALT%");
    static constexpr int MarkerCount = 12;

    // Creates the page's file, n being the build's next object number: at once, or while the
    // build keeps the writes of the files it generates, with them when completed.
    claFormMailer(claCreateWebsite& website, const QString& subject);
    ~claFormMailer();

    const QString& ScriptFile() const { return mScriptFile; }
    // Writes the page with the form's settings and lists; pageFile is the page that holds the form.
    void Complete(claItemForm& form, claCreateWebsite& website, const QString& pageFile);

    // A text for a PHP double-quoted string: backslash, double quote, "$" and every control
    // character escaped (CR as "\n"), so it can neither end the string nor interpolate.
    static QString PhpString(claCreateWebsite& website, const QString& text);
    // The template with marker k replaced by values[k - 1] and the salt put in, all in one
    // pass, so a value holding a marker's text stays as it is; lines end in the model's line end.
    static QString ScriptText(const QStringList& values, const QString& salt);

private:
    QStringList MarkerValues(claItemForm& form, claCreateWebsite& website, const QString& pageFile) const;

    QString mScriptFile;
    bool mKept = false;
    std::shared_ptr<claTextFile> mText;
    std::unique_ptr<claHtmlFile> mPage;
};
