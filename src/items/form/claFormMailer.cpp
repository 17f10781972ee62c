/*
 * Builds the PHP page that mails one form. The constructor settles the script's path and opens its
 * writer early, so that the form's page can link it. Complete has to follow once the form's export
 * lists are filled: it writes the styles, a paragraph and the script text, which is the template's
 * pieces joined with the form's values. Whether the text goes out directly or through the build's
 * kept writes is settled in the constructor and acted on in Complete.
 */
#include "items/form/claFormMailer.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claSavedFolderAccess.h"
#include "build/claSitePages.h"
#include "build/claStylesheets.h"
#include "build/claTextFile.h"
#include "items/form/claItemForm.h"
#include "model/EndOfLine.h"
#include "model/claBackground.h"
#include "parts/claFont.h"
#include "platform/NilObjectException.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringConverter>

namespace {

// The list without its final ", ".
QString WithoutLastSeparator(const QString& list)
{
    // "a, b, " becomes "a, b"; an empty list stays empty.
    return list.endsWith(QStringLiteral(", ")) ? list.chopped(2) : list;
}

QString TemplateText()
{
    QFile resource(QStringLiteral(":/templates/") + claFormMailer::TemplateName);
    // Throws, so that no mail page is written without its script.
    if (!resource.open(QIODevice::ReadOnly))
        throw NilObjectException("the form mailer template is missing");
    QString text = QString::fromUtf8(resource.readAll());
    text.replace(QStringLiteral("\r\n"), EndOfLine());
    return text.replace(QLatin1Char('\n'), EndOfLine());
}

// A piece of the template up to a marker: the salt's, or a value's by its number (0 and numbers
// past the values stand for none, as after the last piece).
struct TemplatePiece
{
    QString Text;
    bool Salt = false;
    int Number = 0;
};

// The template cut at its markers, read and cut once: every form of a site writes it.
const QList<TemplatePiece>& TemplatePieces()
{
    // A local static is initialised once, even with several threads calling; if reading the
    // template throws, it stays uninitialised and the next call tries again.
    static const QList<TemplatePiece> pieces = [] {
        // Only the first alternative has a capture group, so an empty captured(1) below means that
        // the salt mark was matched.
        static const QRegularExpression marker(QStringLiteral("<!%PLACEHOLDER#(\\d+)%!>|")
                                               + QRegularExpression::escape(claFormMailer::SaltMark));
        const QString text = TemplateText();
        QList<TemplatePiece> cut;
        qsizetype done = 0;
        for (const QRegularExpressionMatch& match : marker.globalMatch(text)) {
            const QString number = match.captured(1);
            // For the text "a", marker 3, "b" this appends {"a", false, 3}; for a salt mark the
            // number is 0 and Salt is true.
            cut.append({text.mid(done, match.capturedStart() - done), number.isEmpty(), number.toInt()});
            done = match.capturedEnd();
        }
        // The rest after the last marker, with Number 0, so ScriptText adds nothing behind it.
        cut.append({text.mid(done)});
        return cut;
    }();
    return pieces;
}

}

claFormMailer::claFormMailer(claCreateWebsite& website, const QString& subject)
{
    claSavedFolderAccess::Install(website);
    mScriptFile = website.GetSupportFolder() + QStringLiteral("/form_%1.php").arg(website.ObjectCounterIncrese());
    // In a site build the page is written with the form's page, on the build's writers; anything
    // but a plain file standing in its place is refused at once.
    mKept = website.GeneratedFiles.KeepsWrites() && claSitePages::Of(website).NothingButAFileAt(mScriptFile);
    const auto writing = mKept ? claTextFile::Writing::Kept : claTextFile::Writing::AtOnce;
    mText = std::make_shared<claTextFile>(mScriptFile, writing);
    // The form's page links it before it is written.
    website.NoteWrittenFile(mScriptFile);
    mPage = std::make_unique<claHtmlFile>(website.GolbalStyleSheets, mText, nullptr, website.GetProject());
    mPage->Title = subject;
}

// Defined here because the header only forward-declares claHtmlFile, and unique_ptr needs the
// complete type to delete it.
claFormMailer::~claFormMailer() = default;

QString claFormMailer::PhpString(claCreateWebsite& website, const QString& text)
{
    const QString quoted = website.GetPhpArgumentString(text);
    QString result;
    result.reserve(quoted.size());
    for (const QChar c : quoted) {
        // Control characters left after GetPhpArgumentString become hex escapes, a tab "\x09". The
        // padding to two digits matters: PHP reads up to two hex digits, so a digit that follows
        // in the text is not drawn into the escape.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

QString claFormMailer::ScriptText(const QStringList& values, const QString& salt)
{
    QString result;
    // Marker 1 takes values[0] and marker 12 takes values[11], the last of a full list.
    for (const TemplatePiece& piece : TemplatePieces()) {
        result += piece.Text;
        if (piece.Salt)
            result += salt;
        else if (piece.Number >= 1 && piece.Number <= values.size())
            result += values[piece.Number - 1];
    }
    return result;
}

QStringList claFormMailer::MarkerValues(claItemForm& form, claCreateWebsite& website, const QString& pageFile) const
{
    // The order of the returned list is the template's marker numbering, from the e-mail address
    // as 1 to the reply field as 12. An entry put in the middle would shift the markers after it.
    const claDynamicVariables& bag = form.Bag();
    auto php = [&website](const QString& text) { return PhpString(website, text); };
    // HTML escaping is the inner layer and PHP quoting the outer one: PHP undoes its own quoting
    // when it reads the string, which leaves HTML text.
    auto html = [&website](const QString& text) { return PhpString(website, website.GetHtmlString(text)); };
    return {
        php(bag.StringValue(claItemForm::EmailKey)),
        php(bag.StringValue(claItemForm::EmailSubjectKey)),
        WithoutLastSeparator(form.ExportFieldType),
        WithoutLastSeparator(form.ExportFieldName),
        WithoutLastSeparator(form.ExportFieldDisplayName),
        WithoutLastSeparator(form.ExportFieldRequired),
        html(bag.StringValue(claItemForm::SendPageSentMessageKey)),
        html(bag.StringValue(claItemForm::SendPageErrorMessageKey)),
        html(bag.StringValue(claItemForm::SendPageButtonCaptionKey)),
        php(website.GetPathToFile(mScriptFile, pageFile)),
        php(QString::fromLatin1(QStringConverter::nameForEncoding(mText->Encoding())).toLower()),
        php(form.ReplyEmailField()),
    };
}

void claFormMailer::Complete(claItemForm& form, claCreateWebsite& website, const QString& pageFile)
{
    claStylesheets& style = Checked(mPage->Style);
    mPage->BodyStyle = style.AddStyle(
        QStringLiteral("form_body"), QStringLiteral("margin:15px 15px 0px 15px;") + EndOfLine() + QStringLiteral("padding:0px;")
                                         + EndOfLine() + Checked(form.SendPageBackground.get()).Export(*mPage, website));
    const claFont& font = Checked(form.SendPageFont.get());
    const QString paragraph = style.AddStyle(QStringLiteral("form_p"), QStringLiteral("margin:0px;") + EndOfLine()
                                                                            + QStringLiteral("padding:0px 0px 15px 0px;")
                                                                            + EndOfLine() + font.Export()
                                                                            + font.ExportParagraph());
    mPage->WriteLine(QStringLiteral("<p class=\"") + paragraph + QStringLiteral("\">"));
    // The salt is asked for by the script's bare file name, without the support folder.
    mPage->WriteLine(ScriptText(MarkerValues(form, website, pageFile),
                                claSavedFolderAccess::Salt(website, QFileInfo(mScriptFile).fileName())));
    mPage->WriteLine(QStringLiteral("</p>"));
    mPage->ExportFile(&website);
    // Comes after ExportFile, when the page's text is complete. The lambda holds its own reference
    // to the writer, so the text outlives this mailer if the build writes it later.
    if (mKept)
        website.GeneratedFiles.WriteOrKeep([text = mText] { text->WriteKept(); });
}
