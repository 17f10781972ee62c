/*
 * Works out the effective values of a text style and turns them into CSS, painter settings and
 * drawn text. GetAttribute walks from this font to its parent or template until one has the
 * attribute's group switched on, and the master ends the walk. The exports and SetGraphics use
 * these effective values, whereas Equals and ExportsAs look at what is stored. Drawing takes two
 * steps: SetGraphics puts face and colour on the painter, then DrawString measures and paints with
 * whatever font and pen the painter holds.
 */
#include "parts/claFont.h"

#include "inspector/claPropertyEditButtonFont.h"

#include "services/App.h"
#include "model/ColorLibrary.h"
#include "model/EndOfLine.h"
#include "model/claProject.h"
#include "parts/claFontTemplates.h"
#include "platform/NilObjectException.h"
#include "platform/SafeOutput.h"
#include "platform/ShapedText.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QtMath>
#include <algorithm>
#include <iterator>

namespace {

// A family list is stored as one text, so "Arial", CR, "sans-serif" splits into two families, the
// preferred one first.
const QChar FamilySeparator(u'\r');

// SetDefaults puts these keys in front of the attribute names and takes their number as the border
// between the two.
const QStringList& EnabledKeys()
{
    static const QStringList keys{QStringLiteral("FontEnabled"),      QStringLiteral("ColorEnabled"),
                                  QStringLiteral("SizeEnabled"),      QStringLiteral("StyleEnabled"),
                                  QStringLiteral("LineSpaceEnabled"), QStringLiteral("AlignmentEnabled")};
    return keys;
}

// CSS's generic families: never quoted, and always available because the platform maps them.
bool IsGenericFamily(const QString& family)
{
    static const QStringList generic{QStringLiteral("serif"), QStringLiteral("sans-serif"), QStringLiteral("cursive"),
                                     QStringLiteral("fantasy"), QStringLiteral("monospace")};
    return generic.contains(family, Qt::CaseInsensitive);
}

// Bold, italic and underline share the one switch "StyleEnabled", so a font takes all three from
// itself or none of them. Every other attribute has its own, as "Size" has "SizeEnabled".
QString FlagOf(const QString& name)
{
    static const QStringList style{claFont::BoldKey, claFont::ItalicKey, claFont::UnderlineKey};
    return style.contains(name, Qt::CaseInsensitive) ? QStringLiteral("StyleEnabled") : name + QStringLiteral("Enabled");
}

QString EnabledKeyOf(const QString& name)
{
    // The attributes' own flags made once: every attribute read asks for one.
    static const QHash<QString, QString> known = [] {
        QHash<QString, QString> flags;
        for (const QString& attribute : {claFont::FontKey, claFont::ColorKey, claFont::SizeKey, claFont::BoldKey,
                                         claFont::ItalicKey, claFont::UnderlineKey, claFont::LineSpaceKey,
                                         claFont::AlignmentKey})
            flags.insert(attribute, FlagOf(attribute));
        return flags;
    }();
    // The table matches letter case exactly. A name in another case, or an unknown one, still gets
    // its flag from FlagOf, only more slowly.
    const auto flag = known.constFind(name);
    return flag != known.constEnd() ? *flag : FlagOf(name);
}

// Bag values compare as typed values; text ignores letter case, as everywhere in the model.
bool SameValue(const QVariant& a, const QVariant& b)
{
    // One text value is enough to compare both as text, so the text "12" equals the number 12, and
    // "Arial" equals "ARIAL".
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    // rgb() leaves out the alpha channel, so two colours that differ only in transparency count as
    // the same.
    if (a.typeId() == QMetaType::QColor && b.typeId() == QMetaType::QColor)
        return a.value<QColor>().rgb() == b.value<QColor>().rgb();
    return a == b;
}

int TextSizeOf(const QPainter& g)
{
    // Qt answers -1 here for a font whose size was set in points; QFontInfo then gives the pixel
    // size really used.
    const int pixels = g.font().pixelSize();
    return pixels > 0 ? pixels : QFontInfo(g.font()).pixelSize();
}

}

claFont::claFont(DynPtr dyn, const QString& prefix, claProject* project, bool hasParagraph, Defaults defaults)
    : claItemPart(std::move(dyn), prefix, project)
    , mHasParagraph(hasParagraph)
{
    if (defaults == Defaults::Set)
        SetDefaults(hasParagraph);
}

QString claFont::DefaultFontList()
{
    // The list ends in a generic family, which GetFont accepts without looking at the installed
    // fonts, so a font with this list always finds a family.
    static const QString list = QStringList{QStringLiteral("Lucida Grande"), QStringLiteral("Lucida Sans"),
                                            QStringLiteral("Arial"), QStringLiteral("sans-serif")}
                                    .join(FamilySeparator);
    return list;
}

void claFont::SetDefaults(bool hasParagraph)
{
    // The switches first, then the attributes; the paragraph's two last.
    static const QList<QString> names = EnabledKeys()
        + QList<QString>{FontKey, ColorKey, SizeKey, BoldKey, ItalicKey, UnderlineKey, QStringLiteral("TemplateFont"),
                         LineSpaceKey, AlignmentKey};
    const QList<QString> keys = Keys(names);
    const qsizetype switches = EnabledKeys().size();
    claDynamicVariables& bag = Bag();
    // With OpenOldFontHack set, all switches default to on and the font counts on its own values.
    // Otherwise, and also without a project, they default to off and the values come from the
    // chain.
    const bool oldFile = Base && Base->OpenOldFontHack;
    for (qsizetype i = 0; i < switches; ++i)
        bag.SetDefault(keys[i], oldFile);
    // Matched by position to the names after the switches: family list, colour, size, bold,
    // italic, underline, template, line space, alignment. Both lists must change together.
    const QVariant attributes[] = {DefaultFontList(), QColor(0, 0, 0), 12, false, false, false, 0, 5, 0};
    // Without a paragraph only the first 7 of the 9 values are used, so the "LineSpace" and
    // "Alignment" keys get no default. Export and Equals depend on that, as they ask whether the
    // keys exist.
    const auto used = static_cast<qsizetype>(std::size(attributes)) - (hasParagraph ? 0 : 2);
    for (qsizetype i = 0; i < used; ++i)
        bag.SetDefault(keys[switches + i], attributes[i]);
}

QVariant claFont::GetAttribute(const QString& name) const
{
    Chain visited;
    return AttributeAlongChain(name, visited);
}

QVariant claFont::AttributeAlongChain(const QString& name, Chain& visited) const
{
    // Entered before the source is chosen, so a font that names itself as its template is already
    // known and is not walked again. Since each further step adds a font that was not yet on the
    // chain, the walk must end.
    visited.push_back(this);
    // For example, a font with "ColorEnabled" off and template 3 passes the question to template
    // 3, which answers with its own colour if its switch is on and otherwise asks further. Each
    // attribute is resolved separately, so size and colour may come from different fonts.
    if (Bag().BooleanValue(Key(EnabledKeyOf(name))))
        return Bag().Value(Key(name));
    const claFont* source = SourceFont(visited);
    // Only the master comes back here; on a damaged chain its own value ends the walk.
    if (visited.contains(source))
        return source->Bag().Value(source->Key(name));
    return source->AttributeAlongChain(name, visited);
}

// The parent font, else the named template, else the master; a font already on the
// chain is never walked again, the master answers instead.
const claFont* claFont::SourceFont(const Chain& visited) const
{
    if (ParentFont && !visited.contains(ParentFont.get()))
        return ParentFont.get();
    const claFontTemplates& templates = Checked(Checked(Base).FontTemplates);
    // A parent rules out the template even when the parent has already been walked; the master
    // then answers.
    if (!ParentFont) {
        // The plain pointer outlives the temporary shared pointer because the templates keep the
        // font. A missing id gives null and falls through to the master; id 0 names the master
        // directly.
        const claFont* named = templates.GetFont(Bag().IntegerValue(Key(QStringLiteral("TemplateFont")))).get();
        if (named && !visited.contains(named))
            return named;
    }
    return &Checked(templates.GetFont(0));
}

QString claFont::GetFont() const
{
    const Dictionary& installed = App::Fonts();
    const QStringList families = GetAttribute(QStringLiteral("Font")).toString().split(FamilySeparator);
    for (const QString& family : families) {
        if (installed.HasKey(family) || IsGenericFamily(family))
            return family;
    }
    return {};
}

bool claFont::Equals(const claFont* other) const
{
    // Stored values count even under a switch that is off: two fonts with "SizeEnabled" off but
    // sizes 12 and 14 are not equal. ParentFont is not compared.
    const claFont& that = Checked(other);
    static const QString keys[] = {
        QStringLiteral("FontEnabled"),  QStringLiteral("Font"),   QStringLiteral("ColorEnabled"),
        QStringLiteral("Color"),        QStringLiteral("SizeEnabled"), QStringLiteral("Size"),
        QStringLiteral("StyleEnabled"), QStringLiteral("Bold"),   QStringLiteral("Italic"),
        QStringLiteral("Underline"),    QStringLiteral("TemplateFont")};
    static const QString paragraphKeys[][2] = {{LineSpaceKey + QStringLiteral("Enabled"), LineSpaceKey},
                                               {AlignmentKey + QStringLiteral("Enabled"), AlignmentKey}};
    // Runs compare fonts without a prefix, many times over: their keys are used as they are.
    const auto valueOf = [](const claFont& font, const QString& name) {
        return font.Prefix.isEmpty() ? font.Bag().Value(name) : font.Bag().Value(font.Key(name));
    };
    const auto hasKey = [](const claFont& font, const QString& name) {
        return font.Prefix.isEmpty() ? font.Bag().HasKey(name) : font.Bag().HasKey(font.Key(name));
    };
    const auto same = [&](const QString& name) { return SameValue(valueOf(*this, name), valueOf(that, name)); };
    if (!std::all_of(std::begin(keys), std::end(keys), same))
        return false;
    // Line space and alignment are compared only where both fonts have the key, so a paragraph
    // font can equal a font without paragraph settings.
    for (const auto& [enabled, group] : paragraphKeys) {
        if (hasKey(*this, group) && hasKey(that, group) && !(same(enabled) && same(group)))
            return false;
    }
    return true;
}

QString claFont::Export() const
{
    const QString eol = EndOfLine();
    const auto choose = [this](const QString& name, QLatin1String on, QLatin1String off) {
        return claDynamicVariables::ToBoolean(GetAttribute(name)) ? on : off;
    };
    // Size 12 with line space 5 gives a line height of 17px; without a line-space key of its own
    // the font gives 12px.
    const int size = claDynamicVariables::ToInteger(GetAttribute(SizeKey));
    // Only a font with line-space keys of its own adds line space, whatever its group says.
    const int lineHeight = Bag().HasKey(Key(LineSpaceKey))
                               ? size + claDynamicVariables::ToInteger(GetAttribute(LineSpaceKey))
                               : size;
    QString css;
    css.reserve(256);
    css += QLatin1String("font-family:");
    const QStringList families = GetAttribute(FontKey).toString().split(FamilySeparator);
    for (qsizetype i = 0; i < families.size(); ++i) {
        if (i > 0)
            css += u',';
        // CSS reads a quoted generic name as the name of a real face, so these stay bare. The
        // default list becomes 'Lucida Grande','Lucida Sans','Arial',sans-serif.
        if (IsGenericFamily(families[i]))
            css += families[i];
        else
            css += u'\'' + SafeOutput::CssString(families[i]) + u'\'';
    }
    css += u';' + eol + QLatin1String("font-size:") + QString::number(size) + QLatin1String("px;") + eol;
    css += QLatin1String("color:#") + ColorLibrary::GetCodeOfColor(claDynamicVariables::ToColor(GetAttribute(ColorKey)))
           + u';' + eol;
    css += QLatin1String("line-height:") + QString::number(lineHeight) + QLatin1String("px;") + eol;
    css += QLatin1String("font-weight:") + choose(BoldKey, QLatin1String("bold"), QLatin1String("normal")) + u';' + eol;
    css += QLatin1String("font-style:") + choose(ItalicKey, QLatin1String("italic"), QLatin1String("normal")) + u';' + eol;
    css += QLatin1String("text-decoration:") + choose(UnderlineKey, QLatin1String("underline"), QLatin1String("none"))
           + u';' + eol;
    return css;
}

QString claFont::ExportParagraph() const
{
    static const QStringList alignments{QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
    // 0 is left, 1 is center and 2 is right. Any other number exports nothing, which leaves the
    // alignment to the surrounding rules.
    const int alignment = claDynamicVariables::ToInteger(GetAttribute(AlignmentKey));
    if (alignment < 0 || alignment >= alignments.size())
        return {};
    return QStringLiteral("text-align:") + alignments.at(alignment) + u';' + EndOfLine();
}

bool claFont::ExportsAs(const claFont& other) const
{
    // A false answer does not prove a difference: fonts with equal values in separate bags may
    // still export the same text. The prefix must match because it decides which entries are read.
    return Base == other.Base && ParentFont == other.ParentFont && Prefix == other.Prefix
           && Bag().SharesEntriesWith(other.Bag());
}

void claFont::SetGraphics(QPainter& g) const
{
    const QString family = GetFont();
    QFont font;
    // With no family of the list available, sans-serif stands in for the surface's own face.
    font.setFamily(family.isEmpty() ? QStringLiteral("sans-serif") : family);
    font.setStyleHint(QFont::SansSerif);
    // QFont refuses a pixel size of 0 or less, so 1 is the smallest passed on.
    font.setPixelSize(std::max(1, claDynamicVariables::ToInteger(GetAttribute(QStringLiteral("Size")))));
    font.setBold(claDynamicVariables::ToBoolean(GetAttribute(QStringLiteral("Bold"))));
    font.setItalic(claDynamicVariables::ToBoolean(GetAttribute(QStringLiteral("Italic"))));
    font.setUnderline(claDynamicVariables::ToBoolean(GetAttribute(QStringLiteral("Underline"))));
    g.setFont(font);
    g.setPen(claDynamicVariables::ToColor(GetAttribute(QStringLiteral("Color"))));
}

void claFont::DrawString(QPainter& g, const QString& text, int x, int top, int baselineOffset, QPainter* mask,
                         bool showCaret, int selectionStart, int selectionLength, ShapedText* shaped) const
{
    // Kept because DrawCursor leaves the pen black; the caller gets its colour back at the end.
    const QColor textColor = g.pen().color();
    // The selection may start before the run or end beyond it: only its part inside counts.
    const qsizetype length = text.size();
    // Without a selection both start and end lie at the text's end, so before holds the whole text
    // and the other two parts are empty. In a run of 10 characters, a selection from -2 with
    // length 5 gives start 0 and end 3.
    const qsizetype start = selectionLength > 0 ? std::clamp<qsizetype>(selectionStart, 0, length) : length;
    const qsizetype end = selectionLength > 0
                              ? std::clamp<qsizetype>(qsizetype(selectionStart) + selectionLength, 0, length)
                              : length;
    const QString before = text.left(start);
    const QString selected = text.mid(start, end - start);
    const QString after = text.mid(end);
    const int baseline = top + baselineOffset;
    const QFontMetricsF metrics(g.font(), g.device());
    // The highlight and the caret reach down to the descenders.
    const int bottom = baseline + qCeil(metrics.descent());
    // Answers a position that already includes x, so a width needs x taken off again. Measuring
    // the whole text up to a point, instead of adding up rounded parts, keeps rounding errors from
    // piling up.
    const auto rightOf = [&](const QString& part) { return x + qRound(metrics.horizontalAdvance(part)); };

    // With a mask, the surface gets only a block in the text colour, and the letters go to the
    // mask in black.
    if (mask) {
        g.fillRect(QRect(x, baseline - TextSizeOf(g), rightOf(text) - x, g.device()->height()), textColor);
        mask->setPen(Qt::black);
        mask->drawText(QPoint(x, baseline), before);
    } else if (shaped && start == length) {
        shaped->Draw(g, text, QPoint(x, baseline), metrics.ascent());
    } else {
        g.drawText(QPoint(x, baseline), before);
    }
    if (!selected.isEmpty()) {
        const int left = rightOf(before);
        g.fillRect(QRect(left, top, rightOf(selected) - x + 1, bottom - top),
                   QGuiApplication::palette().color(QPalette::Highlight));
        g.setPen(textColor);
        g.drawText(QPoint(left, baseline), selected);
    }
    if (!after.isEmpty())
        g.drawText(QPoint(rightOf(before + selected), baseline), after);
    // The caret is drawn only in front of a character: in "abc" at 0, 1 or 2. Position 3 and an
    // empty text draw none here.
    if (showCaret && selectionStart >= 0 && selectionStart < text.size() && selectionLength <= 0) {
        DrawCursor(g, rightOf(text.left(selectionStart)), top, bottom - top);
        g.setPen(textColor);
    }
}

void claFont::DrawCursor(QPainter& g, int x, int top, int height) const
{
    g.setPen(Qt::black);
    g.fillRect(QRect(x, top, 1, height), Qt::black);
}

void claFont::Event_BuildProperties(claPropertyEditSection& section)
{
    // shared_from_this throws unless a shared pointer already owns the font, so a font shown in
    // the inspector cannot live on the stack.
    claPropertyEditButtonFont::AppendTo(section, shared_from_this());
}
