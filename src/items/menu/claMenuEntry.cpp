/*
 * Turns the stored settings of one menu level into CSS for its links. The constructor writes the
 * defaults and makes the plain parts and three state variants. LookOf picks the plain part or the
 * variant aspect by aspect, PartsOf turns the pick into declarations, and RuleBody sets the
 * background between them. PrepareRules can make everything but the backgrounds ahead, and Export
 * and ExportActive then reuse that text while the size asked for matches. The prepared text
 * doesn't follow later edits, so a changed value needs ForgetRules or a new PrepareRules.
 */
#include "items/menu/claMenuEntry.h"

#include "build/claHtmlFile.h"
#include "build/claStyleSheet.h"
#include "build/claStylesheets.h"
#include "inspector/claPropertyEditPopupAlignment.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditText.h"
#include "model/EndOfLine.h"
#include "model/claBackground.h"
#include "model/claBorder.h"
#include "model/claPadding.h"
#include "parts/claEffects.h"
#include "parts/claFont.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

#include <QColor>
#include <iterator>

namespace {

const QString Hover = QStringLiteral("Hover");
const QString& Active = claMenuEntry::ActiveState;
const QString Visited = QStringLiteral("Visited");

// The pseudo-classes of the link rules with the effects state each one shows, in the order the
// rules must stand for the later ones to win: link, visited, hover, active.
const std::pair<const char*, const QString*> LinkStates[] = {
    {"link", nullptr}, {"visited", &Visited}, {"hover", &Hover}, {"active", &Active}};
// The current entry shows the active look, the last of the link states.
constexpr qsizetype ActiveLook = std::size(LinkStates) - 1;

// The plain link has no effects state and gives an empty string, which LookOf takes as "no
// variant". k must be a row of LinkStates, 0 to 3, as nothing checks it here.
QString StateOf(qsizetype k)
{
    return LinkStates[k].second ? *LinkStates[k].second : QString();
}

// The switches that give a state ("Hover", "Active", "Visited") a look of its own, after the
// prefix: of its background, padding, border and font. Made once: every level of every menu of
// a build asks for them.
const QList<QString>& ChangeNames(const QString& state)
{
    // Hover gives HoverChangeBackground, HoverChangePadding, HoverChangeBorder and
    // HoverChangeFont. LookOf reads the switches by position, so the order of the aspects must
    // match its tests.
    const auto namesOf = [](const QString& of) {
        QList<QString> names;
        for (const char* aspect : {"Background", "Padding", "Border", "Font"})
            names.append(of + QStringLiteral("Change") + QLatin1String(aspect));
        return names;
    };
    // The language runs these initialisers once even if several threads get here together, which
    // matters because many menus may prepare their rules at the same time.
    static const QList<QString> hover = namesOf(Hover);
    static const QList<QString> active = namesOf(Active);
    static const QList<QString> visited = namesOf(Visited);
    // Whatever is neither Hover nor Active gets the visited names, so the plain link's empty state
    // has to be sorted out before the call, as LookOf does.
    return state == Hover ? hover : state == Active ? active : visited;
}

// Indexed by the stored alignment, 0 to 2. PartsOf checks the range before it reads the table.
const char* const TextAligns[] = {"text-align:left;", "text-align:center;", "text-align:right;"};

QString Line(const QString& declaration)
{
    return declaration + EndOfLine();
}

}

claMenuEntry::claMenuEntry(DynPtr dyn, const QString& prefix, claProject* project)
    : claItemPart(std::move(dyn), prefix, project)
{
    // The padding's top and the two switches are written before the padding and effects parts,
    // so these win over their defaults.
    static const QList<QString> names{WidthKey, HeightKey, PaddingTopKey, AlignmentKey, HoverChangeBackgroundKey,
                                      ActiveChangeBackgroundKey};
    // Matched to names by position: top padding 8, alignment 1 (centre in TextAligns) and both
    // background switches on. The loop below runs over the keys and doesn't check this array, so
    // both lists must grow together.
    const QVariant defaults[] = {DefaultWidth, DefaultHeight, 8, 1, true, true};
    const QList<QString> keys = Keys(names);
    claDynamicVariables& bag = Bag();
    for (qsizetype i = 0; i < keys.size(); ++i)
        bag.SetDefault(keys[i], defaults[i]);
    Background = std::make_shared<claBackground>(Dyn, Prefix, project, true, QColor(0xC8C8C8), true);
    Border = std::make_shared<claBorder>(Dyn, Prefix, project, 0, 0, 0, 0, false);
    Padding = std::make_shared<claPadding>(Dyn, Prefix, project, false);
    Font = std::make_shared<claFont>(Dyn, Prefix, project, false);
    // Effects and Font must exist before the MakeVariant calls: each call stores its parts in
    // Effects and makes Font the parent of the variant's font.
    Effects = std::make_shared<claEffects>(Dyn, Prefix, project);
    static const QList<QString> states{Hover, Active, Visited};
    const QList<QString> prefixes = Keys(states);
    MakeVariant(Hover, prefixes[0], QColor(0x969696));
    MakeVariant(Active, prefixes[1], QColor(0x4E71F2));
    MakeVariant(Visited, prefixes[2], QColor(0x7800FF));
}

claMenuEntry::~claMenuEntry() = default;

// Makes the four parts of one state on the same variables as the entry but under the state's own
// prefix, then hands them to the matching members of Effects. A state that is neither Hover nor
// Active is stored as visited.
void claMenuEntry::MakeVariant(const QString& state, const QString& prefix, const QColor& colour)
{
    auto background = std::make_shared<claBackground>(Dyn, prefix, Base, true, colour, true);
    auto border = std::make_shared<claBorder>(Dyn, prefix, Base, 0, 0, 0, 0, false);
    auto padding = std::make_shared<claPadding>(Dyn, prefix, Base, false);
    auto font = std::make_shared<claFont>(Dyn, prefix, Base, false);
    // A variant font shows the entry's font wherever its own attributes are off.
    font->ParentFont = Font;
    claEffects& effects = *Effects;
    if (state == Hover) {
        effects.HoverBackground = background;
        effects.HoverBorder = border;
        effects.HoverPadding = padding;
        effects.HoverFont = font;
    } else if (state == Active) {
        effects.ActiveBackground = background;
        effects.ActiveBorder = border;
        effects.ActivePadding = padding;
        effects.ActiveFont = font;
    } else {
        effects.VisitedBackground = background;
        effects.VisitedBorder = border;
        effects.VisitedPadding = padding;
        effects.VisitedFont = font;
    }
}

int32_t claMenuEntry::Width() const
{
    return Bag().IntegerValue(Key(WidthKey));
}

int32_t claMenuEntry::Height() const
{
    return Bag().IntegerValue(Key(HeightKey));
}

int32_t claMenuEntry::Alignment() const
{
    return Bag().IntegerValue(Key(AlignmentKey));
}

// Starts from the entry's own parts and swaps in a variant for each switch that is on. With
// HoverChangeBackground on and the other three hover switches off, the hover look is the hover
// background with the plain padding, border and font. The pointers are borrowed from the entry and
// its Effects, so a Look must not outlive them or be kept while the parts are replaced.
claMenuEntry::Look claMenuEntry::LookOf(const QString& state) const
{
    Look look{Background.get(), Padding.get(), Border.get(), Font.get()};
    if (state.isEmpty())
        return look;
    const claEffects& effects = Checked(Effects);
    const QList<QString> switches = Keys(ChangeNames(state));
    const claDynamicVariables& bag = Bag();
    const bool hover = state == Hover;
    const bool active = state == Active;
    if (bag.BooleanValue(switches[0]))
        look.Background = (hover ? effects.HoverBackground : active ? effects.ActiveBackground : effects.VisitedBackground).get();
    if (bag.BooleanValue(switches[1]))
        look.Padding = (hover ? effects.HoverPadding : active ? effects.ActivePadding : effects.VisitedPadding).get();
    if (bag.BooleanValue(switches[2]))
        look.Border = (hover ? effects.HoverBorder : active ? effects.ActiveBorder : effects.VisitedBorder).get();
    if (bag.BooleanValue(switches[3]))
        look.Font = (hover ? effects.HoverFont : active ? effects.ActiveFont : effects.VisitedFont).get();
    return look;
}

// The name gets the prefix of part, but the value is read from the entry's own variables. So the
// same name gives the hover border's width for a hover border and the plain one for the plain
// border.
int32_t claMenuEntry::Measure(const claItemPart& part, const QString& key) const
{
    return Bag().IntegerValue(part.Key(key));
}

// Width and height are the outer size of the box, while the CSS width and height written here
// cover the content alone, so borders and paddings come off first. With height 30, a top padding
// of 8, a bottom padding of 4 and no borders, the rule says 18px.
claMenuEntry::RuleParts claMenuEntry::PartsOf(const Look& look, int32_t width, int32_t height) const
{
    const claBorder& border = Checked(look.Border);
    const claPadding& padding = Checked(look.Padding);
    const auto measure = [this](const claItemPart& part, const char* key) { return Measure(part, QLatin1String(key)); };
    // Measured from the look's own border and padding, so a hover look with a wider border gets a
    // narrower content and the entry keeps its outer size when the mouse enters.
    const int32_t innerWidth = width - measure(border, "BorderLeftWidth") - measure(padding, "PaddingLeft")
        - measure(padding, "PaddingRight") - measure(border, "BorderRightWidth");
    const int32_t innerHeight = height - measure(border, "BorderTopWidth") - measure(padding, "PaddingTop")
        - measure(padding, "PaddingBottom") - measure(border, "BorderBottomWidth");
    RuleParts parts;
    // Links are inline by default, and CSS ignores width and height on inline text, so
    // display:block is needed for the size to count.
    parts.BeforeBackground = Line(QStringLiteral("display:block;")) + Line(QStringLiteral("margin:0px;"))
        + Line(QStringLiteral("width:%1px;").arg(innerWidth)) + Line(QStringLiteral("height:%1px;").arg(innerHeight))
        + padding.Export() + border.Export();
    parts.AfterBackground = Checked(look.Font).Export();
    const int32_t alignment = Alignment();
    // Any other stored number writes no text-align, which leaves the text to the alignment it
    // inherits.
    if (alignment >= 0 && alignment <= 2)
        parts.AfterBackground += QLatin1String(TextAligns[alignment]);
    return parts;
}

QString claMenuEntry::RuleBody(qsizetype k, claHtmlFile& file, claCreateWebsite& website, int32_t width,
                               int32_t height) const
{
    // Needed even when the rules are prepared, because the background is exported anew on each
    // call.
    const Look look = LookOf(StateOf(k));
    // Both measures must match. If the entry was prepared at 200 x 30 and a caller asks for 180 x
    // 30, the parts are worked out afresh for that call and the prepared ones stay as they are.
    const bool prepared = Prepared && Prepared->Width == width && Prepared->Height == height;
    const RuleParts parts = prepared ? Prepared->Looks[k] : PartsOf(look, width, height);
    return parts.BeforeBackground + Checked(look.Background).Export(file, website) + parts.AfterBackground;
}

// Prepares for the size stored in the entry, so callers of Export gain from it only when they pass
// that same size. The rules are gathered in a local value and moved in at the end, replacing
// earlier ones as a whole.
void claMenuEntry::PrepareRules()
{
    const int32_t width = Width();
    const int32_t height = Height();
    PreparedRules rules{width, height, {}};
    // Looks is read with the row number of LinkStates, so this stops the build when a link state
    // is added without a place for it in the array.
    static_assert(std::tuple_size_v<decltype(rules.Looks)> == std::size(LinkStates));
    for (qsizetype k = 0; k < qsizetype(rules.Looks.size()); ++k)
        rules.Looks[k] = PartsOf(LookOf(StateOf(k)), width, height);
    Prepared = std::move(rules);
}

void claMenuEntry::ForgetRules()
{
    Prepared.reset();
}

// Gathers the four rules in one sheet and hands it over as a unit, so that one class name,
// returned to the caller, covers all the link states.
QString claMenuEntry::Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height) const
{
    auto sheet = std::make_shared<claStyleSheet>();
    for (qsizetype k = 0; k < qsizetype(std::size(LinkStates)); ++k)
        sheet->AddStyle(RuleBody(k, file, website, width, height), QLatin1String(LinkStates[k].first));
    return Checked(file.Style).AddPseudoStyle(QStringLiteral("menu_link"), sheet);
}

// Uses row 4 - 1 = 3 of LinkStates, the active one, but without a pseudo-class, so the current
// entry shows that look all the time and not just while it is pressed.
QString claMenuEntry::ExportActive(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height) const
{
    return Checked(file.Style).AddStyle(QStringLiteral("menu_active"),
                                        RuleBody(ActiveLook, file, website, width, height));
}

// Visits the same two parts as Event_UseMedia. If another part starts to hold pictures, it must be
// added to both, or its pictures are neither counted as used nor carried over.
void claMenuEntry::Duplicate(claDynamicVariables& target, claMedia* source, claMedia* destination) const
{
    Checked(Background).Duplicate(target, source, destination);
    Checked(Effects).Duplicate(target, source, destination);
}

// The editors get keys with the entry's prefix already on them, so they work on the very values
// that Width, Height and Alignment read.
void claMenuEntry::Event_BuildProperties(claPropertyEditSection& section)
{
    const auto number = [this](const char* caption, const QString& key) {
        return std::make_shared<claPropertyEditText>(Dyn, Multilingual::GetString(QLatin1String(caption)), Key(key),
                                                     claPropertyEditText::TypeInteger, nullptr, QString());
    };
    section.Properties.Append(number("MenuPropertyEntryWidth", WidthKey));
    section.Properties.Append(number("MenuPropertyEntryHeight", HeightKey));
    section.Properties.Append(std::make_shared<claPropertyEditPopupAlignment>(
        Dyn, Multilingual::GetString(QStringLiteral("MenuPropertyAlignment")), Key(AlignmentKey), nullptr, QString()));
    Font->CallBuildProperties(section);
    section.AddSeperator();
    Padding->CallBuildProperties(section);
    section.AddSeperator();
    Background->CallBuildProperties(section);
    section.AddSeperator();
    Border->CallBuildProperties(section);
    Effects->CallBuildProperties(section);
}

// The variants get no call of their own here, since the entry holds them only through Effects.
void claMenuEntry::Event_SetBase(claProject* project)
{
    Background->CallSetBase(project);
    Border->CallSetBase(project);
    Effects->CallSetBase(project);
    Font->CallSetBase(project);
    Padding->CallSetBase(project);
}

void claMenuEntry::Event_UseMedia(Dictionary& used)
{
    Background->CallUseMedia(used);
    Effects->CallUseMedia(used);
}
