/*
 * Collects head and body code in memory and writes it out as one XHTML document at the end.
 * Exporters may add to either buffer in any order, even head code after body code, because nothing
 * of them reaches the text file before ExportFile. That call reports element id errors, writes the
 * head with its encoding, icon, styles and collected code, then the body, and closes the file, so
 * it has to come last. Text in the buffers goes out unchanged, while the values put into tags here
 * are escaped for the place they stand in.
 */
#include "build/claHtmlFile.h"

#include "services/App.h"
#include "services/Pictures.h"
#include "build/claCreateWebsite.h"
#include "build/claStylesheets.h"
#include "build/claTextFile.h"
#include "model/EndOfLine.h"
#include "platform/NilObjectException.h"
#include "platform/SafeOutput.h"

#include <QFile>

namespace {

// A stored text of the build with its lines ending in the in-memory line end.
QString StoredText(const QString& name)
{
    QFile resource(QStringLiteral(":/templates/") + name);
    if (!resource.open(QIODevice::ReadOnly))
        throw NilObjectException("a stored build template is missing");
    QString text = QString::fromUtf8(resource.readAll());
    // Pairs go first: replacing the single line feed before them would leave a stray carriage
    // return at the end of each line.
    text.replace(QStringLiteral("\r\n"), EndOfLine());
    text.replace(QLatin1Char('\n'), EndOfLine());
    return text;
}

// The bytes made at path, once a build.
template <typename MakeBytes>
void WriteBytesOnce(claCreateWebsite& website, const QString& path, MakeBytes make)
{
    // The bytes are made only if WriteOnce runs this function. It captures by reference, so it
    // must run before the call returns. Empty bytes count as a missing file and throw.
    website.WriteOnce(path, [&] {
        const QByteArray bytes = make();
        if (bytes.isEmpty())
            throw NilObjectException("a built-in support file is missing");
        claTextFile::WriteBytes(path, bytes);
    });
}

// Any encoding but Latin-1 is announced as utf-8.
QString CharsetName(QStringConverter::Encoding encoding)
{
    return encoding == QStringConverter::Latin1 ? QStringLiteral("iso-8859-1") : QStringLiteral("utf-8");
}

}

// Style is declared before File and so is initialised first, while file still holds its pointer.
// With the members in the other order, the style sheets would receive an empty pointer.
claHtmlFile::claHtmlFile(std::shared_ptr<claStylesheetStore> store, std::shared_ptr<claTextFile> file,
                         std::shared_ptr<claPage> page, claProject* project)
    : Style(std::make_shared<claStylesheets>(std::move(store), file))
    , File(std::move(file))
    , Page(std::move(page))
    , Base(project)
{
}

void claHtmlFile::WriteLine(const QString& text) { BodyText += text + EndOfLine(); }
void claHtmlFile::Write(const QString& text) { BodyText += text; }
void claHtmlFile::WriteHeaderLine(const QString& text) { HeaderCode += text + EndOfLine(); }
void claHtmlFile::WriteHeader(const QString& text) { HeaderCode += text; }
// Appends like the other writers, despite the name: A and then B leave AB.
void claHtmlFile::WriteOnTop(const QString& text) { BodyTextTop += text; }
void claHtmlFile::WriteLineOnTop(const QString& text) { BodyTextTop += text + EndOfLine(); }
void claHtmlFile::AddBodyParams(const QString& text) { BodyParams += text; }

void claHtmlFile::WriteFeedAnchor()
{
    // Counts up before use, so the first anchor of a document ends in 1.
    // claPageExport::WritePageEntries counts the same way, and the links of the feed depend on
    // both staying in step.
    const QString name = claElementIds::FeedAnchorPrefix + QString::number(++FeedItemCounter);
    WriteLine(QStringLiteral("<a name=\"") + name + QStringLiteral("\" id=\"") + name + QStringLiteral("\"></a>"));
}

void claHtmlFile::WriteHeaderLineOnce(const QString& text)
{
    if (!HeaderCode.contains(text + EndOfLine(), Qt::CaseInsensitive))
        WriteHeaderLine(text);
}

void claHtmlFile::WriteHeaderOnce(const QString& text)
{
    // A plain substring search: text that stands inside a longer piece of head code counts as
    // present.
    if (!HeaderCode.contains(text, Qt::CaseInsensitive))
        WriteHeader(text);
}

void claHtmlFile::ExportFile(claCreateWebsite* website)
{
    claCreateWebsite& build = Checked(website);
    claTextFile& file = Checked(File);
    ReportElementIds(build);
    file.WriteLine(QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\""));
    file.WriteLine(QStringLiteral("    \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"));
    file.WriteLine(QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">"));
    ExportHead(build);
    // BodyParams is written unescaped and brings its own closing blank, so empty params still give
    // a well-formed tag with just the class.
    file.WriteLine(QStringLiteral("<body ") + BodyParams + QStringLiteral("class=\"")
                   + SafeOutput::HtmlAttribute(BodyStyle) + QStringLiteral("\">"));
    file.Write(BodyText);
    file.WriteLine(QStringLiteral("</body>"));
    file.WriteLine(QStringLiteral("</html>"));
    file.Close();
}

void claHtmlFile::ReportElementIds(claCreateWebsite& website)
{
    // Only now is it known which ids the whole page gives its menu entries and form fields.
    const QString page = !Label.isEmpty() ? Label
                                          : website.GetPathToFile(website.GetProjectFolder(), Checked(File).OutputFile);
    for (const QString& message : ElementIds.Messages(page))
        website.AddError(message);
}

void claHtmlFile::ExportHead(claCreateWebsite& website)
{
    // Not checked again here or in the helpers below, since ExportFile has checked File before it
    // calls them.
    claTextFile& file = *File;
    file.WriteLine(QStringLiteral("<head>"));
    file.WriteLine(QStringLiteral("<title>") + website.GetHtmlString(Title) + QStringLiteral("</title>"));
    file.WriteLine(QStringLiteral("<!-- Created with Pavlune ") + App::LongVersion() + QLatin1Char(' ')
                   + App::HomePageAddress() + QStringLiteral(" -->"));
    // The file's own encoding, so the head never names another one than the bytes use.
    file.WriteLine(QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html; charset=")
                   + CharsetName(file.Encoding()) + QStringLiteral("\" />"));
    ExportFavIcon(website);
    ExportStyleRules(website);
    if (App::Preferences().InternetExplorer6Fix)
        ExportPngFix(website);
    // Follows the style rules, so rules in a page's own head code win over equally specific ones
    // of the style sheet.
    file.Write(HeaderCode);
    // A preview gets neither verification nor analytics, so looking at it does not count as a
    // visit.
    if (!website.Preview)
        ExportSiteServices(website);
    file.WriteLine(QStringLiteral("</head>"));
}

void claHtmlFile::ExportFavIcon(claCreateWebsite& website)
{
    if (FavIconFile.isEmpty())
        return;
    // The address leads from this document to the icon, so it differs between documents in
    // different folders.
    const QString path = website.GetAddressToFile(File->OutputFile, FavIconFile);
    File->WriteLine(QStringLiteral("<link rel=\"shortcut icon\" href=\"") + SafeOutput::HtmlAttribute(path)
                    + QStringLiteral("\" type=\"image/png\" />"));
}

void claHtmlFile::ExportStyleRules(claCreateWebsite& website)
{
    // With internal styles the rules stand in each document's head and no link is written or
    // noted. Otherwise the document links the file of its style sheets and notes that link, named
    // by its own output file.
    if (App::Preferences().CodeFileStylesheetsInternal) {
        File->WriteLine(QStringLiteral("<style type=\"text/css\">"));
        Style->ExportLocalStyle();
        File->WriteLine(QStringLiteral("</style>"));
        return;
    }
    const QString path = website.GetAddressToFile(File->OutputFile, Checked(Style->File).OutputFile);
    File->WriteLine(QStringLiteral("<link rel=\"stylesheet\" href=\"") + SafeOutput::HtmlAttribute(path)
                    + QStringLiteral("\" type=\"text/css\" />"));
    Style->NoteLink(File->OutputFile);
}

// Called for each document, but the script and the pixel are written once a build; only the
// addresses to them are worked out anew. The conditional comment hides the block from browsers
// other than Internet Explorer before version 7.
void claHtmlFile::ExportPngFix(claCreateWebsite& website)
{
    const QString support = website.GetSupportFolder();
    const QString script = support + QLatin1Char('/') + PngFixScriptName;
    const QString pixel = support + QLatin1Char('/') + PngFixPixelName;
    website.WriteTextOnce(script, [] { return StoredText(PngFixScriptName); });
    WriteBytesOnce(website, pixel, transparentpixel);
    const QString pixelPath = website.GetAddressToFile(File->OutputFile, pixel);
    const QString scriptPath = website.GetAddressToFile(File->OutputFile, script);
    File->WriteLine(QStringLiteral("<!--[if lt IE 7]>"));
    File->WriteLine(QStringLiteral("<script type=\"text/javascript\">"));
    // The inline script sets this variable ahead of the deferred one, which runs later and can
    // read it. The path stands inside a script string here, hence another escaping than for the
    // src attribute below.
    File->WriteLine(QStringLiteral("var strGif = \"") + SafeOutput::JavaScriptString(pixelPath) + QStringLiteral("\";"));
    File->WriteLine(QStringLiteral("</script>"));
    File->WriteLine(QStringLiteral("<script defer type=\"text/javascript\" src=\"") + SafeOutput::HtmlAttribute(scriptPath)
                    + QStringLiteral("\">"));
    File->WriteLine(QStringLiteral("</script>"));
    File->WriteLine(QStringLiteral("<![endif]-->"));
}

void claHtmlFile::ExportSiteServices(claCreateWebsite& website)
{
    if (!SiteVerification.isEmpty())
        File->WriteLine(QStringLiteral("<meta name=\"verify-v1\" content=\"") + website.GetHtmlString(SiteVerification)
                        + QStringLiteral("\" />"));
    // The stored snippet is read afresh for each document, and each place holding the placeholder
    // gets the account, escaped as script text. Without an account no snippet is written.
    if (!AnalyticsAccount.isEmpty())
        File->Write(StoredText(QStringLiteral("analytics.txt"))
                        .replace(QStringLiteral("{ACCOUNT_KEY}"), SafeOutput::JavaScriptString(AnalyticsAccount)));
}
