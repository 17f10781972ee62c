/*
 * Writes a styled text into a web page as spans, paragraphs, headlines and lists. Preparing turns
 * each run into markup and font rules without writing to the page; Export then walks the prepared
 * runs, registers their rules as classes and writes the tags. Between the two the runs wait in
 * Prepared, stamped with the build number and the edit count. Export uses them once if both stamps
 * still match, and otherwise prepares the object's own runs first. A paragraph may span several
 * runs, so its closing tag is kept until the run that ends it.
 */
#include "text/claStyledText.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claSitePages.h"
#include "build/claStyleSheet.h"
#include "build/claStylesheets.h"
#include "build/claTextFile.h"
#include "media/claMedia.h"
#include "model/EndOfLine.h"
#include "model/claProject.h"
#include "parts/claEffects.h"
#include "parts/claFont.h"
#include "parts/claLink.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

#include <optional>
#include <utility>
#include <vector>


namespace {

// How a list container of one kind opens and closes.
struct ListKind
{
    // Begins with the bracket that ends the wrapper's start tag, so ExportList can put one quoted
    // class name before it and another after it.
    const char* Opening;
    const char* OpeningEnd;
    const char* Declaration;
    const char* Closing;
};

// The type less TypeListPlain is the row, so TypeListPlain itself gives row 0. Callers must keep
// to the list types up to TypeListPicture, which Export does by going through ExportType first.
// The rows have to stay in the order of the type constants.
const ListKind& ListKindOf(int32_t type)
{
    static const ListKind kinds[] = {
        {"><ul class=", " >", "list-style-type:none;", "</ul></div>"},
        {"><ol class=", ">", "list-style-type:decimal;", "</ol></div>"},
        {"><ul class=", ">", "list-style-type:disc;", "</ul></div>"},
        {"><ul class=", ">", "list-style-type:circle;", "</ul></div>"},
        {"><ul class=", ">", "list-style-type:square;", "</ul></div>"},
        // A picture list whose picture is missing shows plain bullets.
        {"><ul class=", ">", "list-style-type:disc;", "</ul></div>"},
    };
    return kinds[type - claStyle::TypeListPlain];
}

QString Quoted(const QString& className)
{
    return u'"' + className + u'"';
}

// opening + className + closing in one allocation: a text writes one for each run and paragraph.
QString Joined(QStringView opening, QStringView className, QStringView closing)
{
    QString joined;
    joined.reserve(opening.size() + className.size() + closing.size());
    return joined.append(opening).append(className).append(closing);
}

// Types no editor sets are written as plain paragraphs.
int32_t ExportType(const claStyle& run)
{
    const int32_t type = run.TextType();
    return type < claStyle::TypeParagraph || type > claStyle::TypeListPicture ? claStyle::TypeParagraph : type;
}

// The bullet picture written into the media folder; a missing one is reported and gives nothing.
QString ExportListPicture(claProject& project, claHtmlFile& file, claCreateWebsite& site, const claStyle& run)
{
    const QString picture = Checked(project.Media).ExportMedia(site.GetMediaFolder(),
                                                               run.Dyn->IntegerValue(claStyle::KeyListPictureId));
    // The export goes on after the error, and the empty name makes ExportList fall back to the
    // declaration of the list kind.
    if (picture.isEmpty())
        site.AddError(Multilingual::GetString(QStringLiteral("BuildErrorListPictureMissing"),
                                              file.Page ? claSitePages::Of(site).PageLabel(*file.Page) : QString()));
    return picture;
}

QString ParagraphRules(const claFont& font)
{
    return QStringLiteral("margin:0px;") + EndOfLine() + QStringLiteral("padding:0px;") + EndOfLine()
           + font.ExportParagraph();
}

}

// The rules of the fonts a text's runs export, kept while the text is exported: runs read with
// the same attributes share them, so the runs of a text mostly export a few fonts.
class claStyledText::ExportedFonts
{
public:
    // The reference points into mFonts and holds only until another font is added, because a
    // growing vector moves its entries; callers copy the text at once.
    const QString& FontRulesOf(const claFont& font)
    {
        Exported& exported = Of(font);
        if (!exported.FontRules)
            exported.FontRules = font.Export();
        return *exported.FontRules;
    }

    const QString& ParagraphRulesOf(const claFont& font)
    {
        Exported& exported = Of(font);
        if (!exported.ParagraphRules)
            exported.ParagraphRules = ParagraphRules(font);
        return *exported.ParagraphRules;
    }

private:
    struct Exported
    {
        // Not owned: the font belongs to a run, and the list of runs given to PrepareRuns outlives
        // this cache.
        const claFont* Font;
        // Unset means not exported yet, which differs from rules that came out empty. A font used
        // only by link runs never gets its font rules worked out.
        std::optional<QString> FontRules;
        std::optional<QString> ParagraphRules;
    };

    Exported& Of(const claFont& font)
    {
        // Fonts are matched by what they export and not by address, so separate font objects with
        // the same output share one entry and one rule text.
        for (Exported& exported : mFonts)
            if (font.ExportsAs(*exported.Font))
                return exported;
        return mFonts.emplace_back(Exported{&font, {}, {}});
    }

    std::vector<Exported> mFonts;
};

// The class names one export asks the page's styles for. A text's runs mostly repeat a few rule
// sets, which the styles name alike every time: a rule set is told by its text's shared data,
// which the names keep, so no other text can take its place meanwhile.
class claStyledText::ClassNames
{
public:
    explicit ClassNames(claStylesheets& styles) : mStyles(styles) {}

    QString Of(const QString& prefix, const QString& rules)
    {
        // Rules are compared by buffer and length, not by their characters. Copies of one QString
        // share a buffer, so runs served from the same ExportedFonts entry match at once, while
        // equal text in another buffer just costs a further AddStyle. The prefix must match too,
        // as one rule set can be asked for under both paragraph and list.
        for (const Named& named : mNamed)
            if (named.Rules.constData() == rules.constData() && named.Rules.size() == rules.size() && named.Prefix == prefix)
                return named.Name;
        const QString name = mStyles.AddStyle(prefix, rules);
        // Runs of ever new rule sets are not looked for long.
        constexpr size_t MaxNamed = 16;
        // Once 16 names are kept, a further rule set goes to AddStyle each time it comes up, which
        // bounds the search above.
        if (mNamed.size() < MaxNamed)
            mNamed.push_back({prefix, rules, name});
        return name;
    }

    claStylesheets& Styles() const { return mStyles; }

private:
    struct Named
    {
        QString Prefix;
        QString Rules;
        QString Name;
    };
    claStylesheets& mStyles;
    std::vector<Named> mNamed;
};

void claStyledText::Export(claHtmlFile& file, claCreateWebsite& site, int32_t, int32_t)
{
    if (!PreparedFor(site))
        PrepareExport(site);
    // Taking the runs leaves Prepared empty, so the stamp is cleared with it; otherwise a second
    // Export in the same build would find the stamps matching and write nothing.
    const std::vector<PreparedRun> prepared = std::exchange(Prepared, {});
    PreparedBuild = 0;
    ClassNames names(Checked(file.Style));
    bool atParagraphStart = true;
    int32_t previousType = claStyle::TypeParagraph;
    QString pendingParagraph;
    // The closing of the list now open, empty when none is. At most one list is open at a time.
    QString pendingList;
    for (const PreparedRun& parts : prepared) {
        const claStyle& run = *parts.Attributes;
        // A paragraph's first run decides its type, so every element closes where it opened.
        if (atParagraphStart) {
            // Type and paragraph rules are filled in only for a paragraph's first run. This loop
            // and PrepareRuns both start at a paragraph start and follow EndsParagraph, so they
            // agree on which runs those are.
            const int32_t type = parts.Type;
            // For paragraphs of types disc, disc and plain, the first opens a list and an item,
            // the second only an item, and the third closes the list before its own opening. A
            // change from one list kind to another closes the old list here and opens the new one
            // below.
            if (!pendingList.isEmpty() && type != previousType) {
                file.Write(pendingList);
                pendingList.clear();
            }
            if (type >= claStyle::TypeListPlain && type != previousType)
                ExportList(file, site, run, pendingList);
            pendingParagraph = OpenParagraph(file, names, type, parts.ParagraphRules);
            atParagraphStart = false;
            previousType = type;
        }
        ExportRun(file, site, names, run, parts);
        if (parts.EndsParagraph) {
            file.Write(pendingParagraph);
            atParagraphStart = true;
        }
    }
    // The last paragraph need not end in a carriage return, so its closing may still be due, and
    // it has to come before that of the list around it.
    if (!atParagraphStart)
        file.Write(pendingParagraph);
    if (!pendingList.isEmpty())
        file.Write(pendingList);
}

// Runs count from 1 to RunCount inclusive; the entry at index 0 is not one of them.
void claStyledText::PrepareExport(claCreateWebsite& site)
{
    std::vector<std::pair<QString, StylePtr>> runs;
    runs.reserve(RunCount());
    for (int32_t i = 1; i <= RunCount(); ++i)
        runs.emplace_back(Style.at(i)->GetText(), Style.at(i));
    PrepareRuns(site, runs);
}

// Prepares the given text without making it this object's text when RunsOfStyledText can read it;
// otherwise the text is set first and its runs are prepared as usual.
void claStyledText::PrepareExportOf(const QString& styledText, claCreateWebsite& site)
{
    std::optional<std::vector<std::pair<QString, StylePtr>>> runs = RunsOfStyledText(styledText);
    if (!runs) {
        SetStyledText(styledText);
        PrepareExport(site);
        return;
    }
    // Reading leaves the caret at the end of the text, before the empty run it keeps last.
    runs->emplace_back(QString(), NewRun());
    // Takes the last run that was read, not the empty one just added: with three runs read the
    // list holds four, and index 2 is the third. If none was read, the added run itself serves.
    TakeSelectionFrom(*runs->at(runs->size() > 1 ? runs->size() - 2 : 0).second->Dyn);
    PrepareRuns(site, *runs);
}

void claStyledText::PrepareRuns(claCreateWebsite& site, const std::vector<std::pair<QString, StylePtr>>& runs)
{
    Prepared.clear();
    Prepared.reserve(runs.size());
    ExportedFonts fonts;
    bool atParagraphStart = true;
    for (const auto& [text, attributes] : runs) {
        Prepared.push_back(PrepareRun(site, attributes, text, atParagraphStart, fonts));
        atParagraphStart = Prepared.back().EndsParagraph;
    }
    // Stamped once all runs are ready; a change of either number makes Export prepare again.
    PreparedBuild = site.BuildNumber;
    PreparedEdits = mEdits;
}

bool claStyledText::PreparedFor(const claCreateWebsite& site) const
{
    return PreparedBuild == site.BuildNumber && PreparedEdits == mEdits;
}

claStyledText::PreparedRun claStyledText::PrepareRun(claCreateWebsite& site, const StylePtr& attributes,
                                                     const QString& text, bool paragraphStart, ExportedFonts& fonts)
{
    PreparedRun parts;
    parts.Attributes = attributes;
    parts.EndsParagraph = !text.isEmpty() && text.back() == u'\r';
    parts.IsLink = attributes->IsLink();
    // Returns are replaced after the conversion to HTML, so the inserted break tag does not go
    // through that conversion itself.
    parts.Markup = site.GetHtmlString(text).replace(u'\r', QStringLiteral("<br/>"));
    const claFont& font = Checked(attributes->Font);
    // A link run takes its look from the link style in ExportRun, so font rules would go unread.
    if (!parts.IsLink)
        parts.FontRules = fonts.FontRulesOf(font);
    if (paragraphStart) {
        parts.Type = ExportType(*attributes);
        parts.ParagraphRules = fonts.ParagraphRulesOf(font);
    }
    return parts;
}

// Writes the opening of a paragraph, headline or list item; returns its closing.
QString claStyledText::OpenParagraph(claHtmlFile& file, ClassNames& names, int32_t type, const QString& rules) const
{
    if (type == claStyle::TypeParagraph) {
        file.Write(Joined(u"<p class=\"", names.Of(QStringLiteral("paragraph"), rules), u"\">"));
        return QStringLiteral("</p>");
    }
    // The type's number is written as the heading level, so type 2 opens and closes an h2. Plain
    // paragraphs must be dealt with before this test, and whatever passes it is a list item.
    if (type <= claStyle::TypeHeadline6) {
        file.Write(Joined(QStringLiteral("<h%1 class=\"").arg(type), names.Of(QStringLiteral("headline"), rules), u"\">"));
        return QStringLiteral("</h%1>").arg(type);
    }
    file.Write(Joined(u"<li class=\"", names.Of(QStringLiteral("list"), rules), u"\">"));
    return QStringLiteral("</li>");
}

// Opens the list container of the run's list kind.
void claStyledText::ExportList(claHtmlFile& file, claCreateWebsite& site, const claStyle& run, QString& pendingList) const
{
    claStylesheets& styles = Checked(file.Style);
    const int32_t type = run.TextType();
    const ListKind& kind = ListKindOf(type);
    // The wrapper carries the indent as left padding, the last of the four values, while the list
    // inside has its own margin and padding set to zero.
    const QString wrapperRules = QStringLiteral("margin:0px;") + EndOfLine()
                                 + QStringLiteral("padding: 0px 0px 0px %1px;").arg(run.ListPadding()) + EndOfLine();
    QString listRules = QStringLiteral("margin:0px;") + EndOfLine() + QStringLiteral("padding:0px;") + EndOfLine()
                        + Checked(run.Font).Export() + EndOfLine();
    const QString picture = type == claStyle::TypeListPicture ? ExportListPicture(Checked(Base), file, site, run) : QString();
    // Kinds other than the picture list arrive here with an empty name as well, so this branch
    // serves them and the missing picture alike.
    if (picture.isEmpty())
        listRules += QLatin1String(kind.Declaration);
    else
        listRules += QStringLiteral("list-style-image:url('") + site.GetAddressToFile(Checked(styles.File).OutputFile, picture)
                     + QStringLiteral("');");
    // Asked of the styles directly: these rule texts are built anew on each call, so ClassNames,
    // which compares buffers, would not find them again.
    const QString wrapper = styles.AddStyle(QStringLiteral("list"), wrapperRules);
    const QString list = styles.AddStyle(QStringLiteral("list"), listRules);
    file.Write(QStringLiteral("<div class=") + Quoted(wrapper) + QLatin1String(kind.Opening) + Quoted(list)
               + QLatin1String(kind.OpeningEnd));
    pendingList = QLatin1String(kind.Closing);
}

void claStyledText::ExportRun(claHtmlFile& file, claCreateWebsite& site, ClassNames& names, const claStyle& run,
                              const PreparedRun& parts) const
{
    if (parts.IsLink) {
        claLink link(Base);
        link.Link = run.Dyn->Value(claStyle::KeyLink);
        const QString address = link.GetAdress(file, site);
        const QString className = names.Styles().AddPseudoStyle(QStringLiteral("link_style"), ExportLinkStyle());
        file.Write(QStringLiteral("<a href=\"") + address + u'"' + link.GetParams() + QStringLiteral(" class=")
                   + Quoted(className) + u'>');
        file.Write(parts.Markup);
        file.Write(QStringLiteral("</a>"));
        return;
    }
    const QString className = names.Of(QStringLiteral("font_style"), parts.FontRules);
    QString span;
    // The fixed parts of the span take 22 characters, so 24 leaves room for everything in one
    // allocation.
    span.reserve(className.size() + parts.Markup.size() + 24);
    file.Write(span.append(QLatin1String("<span class=\""))
                   .append(className)
                   .append(QLatin1String("\">"))
                   .append(parts.Markup)
                   .append(QLatin1String("</span>")));
}

// Builds a new sheet on each call. Although const, it changes the parent of the shared LinkFont,
// which has to happen before the first Export below reads that font.
std::shared_ptr<claStyleSheet> claStyledText::ExportLinkStyle() const
{
    // Drawing points the link font at the last linked run's font; the link style follows the selection font.
    claFont& link = Checked(LinkFont);
    link.ParentFont = SelectionFont;
    const claEffects& effects = Checked(Effects);
    const auto fontOf = [&](const QString& flag, const std::shared_ptr<claFont>& font) -> const claFont& {
        // A state whose flag is off exports the link font itself, so it looks like the plain link.
        return Dyn->BooleanValue(flag) ? Checked(font) : link;
    };
    auto sheet = std::make_shared<claStyleSheet>();
    // The order matters in CSS, where the later of equally specific rules wins: a visited link
    // under the pointer matches both visited and hover, and hover must come later to show.
    sheet->AddStyle(link.Export(), QStringLiteral("link"));
    sheet->AddStyle(fontOf(KeyVisitedChangeFont, effects.VisitedFont).Export(), QStringLiteral("visited"));
    sheet->AddStyle(fontOf(KeyHoverChangeFont, effects.HoverFont).Export(), QStringLiteral("hover"));
    sheet->AddStyle(fontOf(KeyActiveChangeFont, effects.ActiveFont).Export(), QStringLiteral("active"));
    return sheet;
}
