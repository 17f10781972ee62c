#include "text/claStyledText.h"

#include "services/App.h"
#include "services/Pictures.h"
#include "media/claGraphicsLibrary.h"
#include "parts/claEffects.h"
#include "parts/claFont.h"
#include "parts/claLink.h"
#include "platform/DictionaryChanges.h"
#include "platform/NilObjectException.h"
#include "platform/Splice.h"
#include "text/claCursorBlinkTimer.h"
#include "text/FontDefaultsOnce.h"
#include "text/claTextMeasurer.h"
#include "model/claProject.h"

#include <QColor>
#include <algorithm>
#include <iterator>

namespace {

// The measurer texts share unless they are given their own: words seen in one text are
// known to all.
std::shared_ptr<claTextMeasurer> SharedMeasurer()
{
    static const auto measurer = std::make_shared<claTextMeasurer>();
    return measurer;
}

// The mask drawn for a list picture that is missing: one for all texts.
const QImage& NoPictureMask()
{
    static const QImage mask = App::GraphicsLibrary().GetPictureWidthMask(Checked(picIconNoFile()));
    return mask;
}

// Link-style keys a new text writes into its item's bag before the parts write their own.
void SetLinkDefaults(claDynamicVariables& bag)
{
    bag.SetDefault(QStringLiteral("LinkColorEnabled"), true);
    bag.SetDefault(QStringLiteral("LinkColor"), QColor(0x00, 0x00, 0xFF));
    bag.SetDefault(QStringLiteral("LinkStyleEnabled"), true);
    bag.SetDefault(QStringLiteral("LinkUnderline"), true);
}

// How many characters the two texts have alike at their starts.
int32_t AlikeAtStart(const QString& one, const QString& two)
{
    const auto mismatch = std::mismatch(one.begin(), one.end(), two.begin(), two.end());
    return static_cast<int32_t>(mismatch.first - one.begin());
}

// How many characters the two texts have alike at their ends, limit at most.
int32_t AlikeAtEnd(const QString& one, const QString& two, int32_t limit)
{
    const auto mismatch = std::mismatch(one.rbegin(), one.rend(), two.rbegin(), two.rend());
    return std::min(static_cast<int32_t>(mismatch.first - one.rbegin()), limit);
}

void SetEffectDefaults(claDynamicVariables& bag)
{
    bag.SetDefault(claStyledText::KeyHoverChangeFont, true);
    bag.SetDefault(QStringLiteral("HoverColorEnabled"), true);
    bag.SetDefault(QStringLiteral("HoverColor"), QColor(0x00, 0x96, 0xFF));
    bag.SetDefault(QStringLiteral("HoverUnderline"), true);
    bag.SetDefault(claStyledText::KeyActiveChangeFont, true);
    bag.SetDefault(QStringLiteral("ActiveColorEnabled"), true);
    bag.SetDefault(QStringLiteral("ActiveColor"), QColor(0xFF, 0x00, 0x00));
    bag.SetDefault(QStringLiteral("ActiveUnderline"), true);
    bag.SetDefault(QStringLiteral("VisitedColorEnabled"), true);
    bag.SetDefault(QStringLiteral("VisitedColor"), QColor(0x57, 0x3C, 0x97));
    bag.SetDefault(QStringLiteral("VisitedUnderline"), true);
}

claDynamicVariables GatherItemDefaults(claProject* project)
{
    auto scratch = std::make_shared<claDynamicVariables>();
    // The table's values go in first, so they win over the parts' own defaults.
    SetLinkDefaults(*scratch);
    claFont(scratch, QStringLiteral("Link"), project, false);
    SetEffectDefaults(*scratch);
    claEffects(scratch, QString(), project);
    for (const char* state : {"Hover", "Active", "Visited"})
        claFont(scratch, QString::fromLatin1(state), project, false);
    return *scratch;
}

}

const QStringList& claStyledText::AttributeGroups()
{
    static const QStringList groups{QStringLiteral("Font"),      QStringLiteral("Color"),        QStringLiteral("Size"),
                                    QStringLiteral("Style"),     QStringLiteral("Link"),         QStringLiteral("TemplateFont"),
                                    claStyle::KeyAlignment,      claStyle::KeyLineSpace,    QStringLiteral("TextType")};
    return groups;
}

claStyledText::claStyledText(DynPtr bag, claProject* project, std::shared_ptr<claTextMeasurer> measurer)
    : Base(project)
    , Dyn(std::move(bag))
    , mMeasurer(measurer ? std::move(measurer) : SharedMeasurer())
{
    SetItemDefaults(Checked(Dyn), Base);
    SelectionDyn = std::make_shared<claDynamicVariables>();
    BlinkTimer = std::make_shared<claCursorBlinkTimer>(Base);
    SelectionFont = std::make_shared<claFont>(SelectionDyn, QString(), Base, true);
    SelectionLink = std::make_shared<claLink>(Base);
    claStyle::SetRunKeys(*SelectionDyn);
    ResetSelectionChanged();
    IconNone = NoPictureMask();

    LinkFont = std::make_shared<claFont>(Dyn, QStringLiteral("Link"), Base, false);
    Effects = std::make_shared<claEffects>(Dyn, QString(), Base);
    const auto stateFont = [this](const char* prefix) {
        return std::make_shared<claFont>(Dyn, QString::fromLatin1(prefix), Base, false);
    };
    Effects->HoverFont = stateFont("Hover");
    Effects->ActiveFont = stateFont("Active");
    Effects->VisitedFont = stateFont("Visited");
    ChainLinkFont();

    StylePtr typing = NewRun();
    typing->Font = SelectionFont;
    Style = {typing, NewRun()};
}

claStyledText::~claStyledText() = default;

void claStyledText::ChainLinkFont()
{
    LinkFont->ParentFont = SelectionFont;
    for (claFont* font : {Effects->HoverFont.get(), Effects->ActiveFont.get(), Effects->VisitedFont.get()})
        font->ParentFont = LinkFont;
}

void claStyledText::TakeUpLinkFontOf(const claStyledText& earlier)
{
    LinkFont = earlier.LinkFont;
    LinkFont->Dyn = Dyn;
    LinkFont->Base = Base;
    ChainLinkFont();
}

void claStyledText::SetItemDefaults(claDynamicVariables& bag, claProject* project)
{
    const claDynamicVariables& defaults = FontDefaultsOnce<GatherItemDefaults>(project);
    // A copied bag holds them already: making room again would only move its values.
    if (!bag.HasKey(defaults.Key(0)))
        bag.Reserve(bag.Count() + defaults.Count());
    for (int i = 0; i < defaults.Count(); ++i)
        bag.AddIfAbsent(defaults.Key(i), defaults.ValueAt(i));
}

StylePtr claStyledText::NewRun() const
{
    return std::make_shared<claStyle>(Base, LinkFont);
}

void claStyledText::ResetSelectionChanged()
{
    for (const QString& group : AttributeGroups())
        SelectionChanged.SetValue(group, false);
}

void claStyledText::SetBase(claProject* project)
{
    Base = project;
    CountEdit();
    // Runs read back for another project: the last copy's are not this text's any more, and
    // the project's fonts measure them anew.
    mLastCopy.reset();
    mMeasured.reset();
    Checked(BlinkTimer).Base = project;
    Checked(SelectionFont).CallSetBase(project);
    Checked(SelectionLink).SetBase(project);
    Checked(LinkFont).CallSetBase(project);
    Checked(Effects).CallSetBase(project);
    for (int32_t i = 1; i <= RunCount(); ++i)
        Checked(Style.at(i)->Font).CallSetBase(project);
}

// Positions.

int32_t claStyledText::GetCharCount() const
{
    const std::vector<int32_t>& ends = RunEnds();
    return ends.empty() ? 0 : ends.back();
}

int32_t claStyledText::GetStyleIdOfCharPos(int32_t offset) const
{
    const std::vector<int32_t>& ends = RunEnds();
    const auto found = std::lower_bound(ends.cbegin(), ends.cend(), offset);
    return found == ends.cend() ? 0 : static_cast<int32_t>(found - ends.cbegin()) + 1;
}

const std::vector<int32_t>& claStyledText::RunEnds() const
{
    const int32_t runs = RunCount();
    if (mRunEnds && mRunEnds->Kept.AtStart >= runs && mRunEnds->Kept.AtEnd >= runs
        && std::ssize(mRunEnds->Ends) == runs)
        return mRunEnds->Ends;
    // The runs kept at the start end where they did, those kept at the end as far on as the runs
    // between moved them; only the runs between are read, and the ends change where they are.
    if (!mRunEnds)
        mRunEnds = KnownRunEnds{};
    std::vector<int32_t>& ends = mRunEnds->Ends;
    const auto known = static_cast<int32_t>(ends.size());
    const KeptRuns kept = mRunEnds->Kept;
    const int32_t atEnd = std::min({kept.AtEnd, known, runs});
    const int32_t atStart = std::min({kept.AtStart, known - atEnd, runs - atEnd});
    std::vector<int32_t> between;
    int32_t end = atStart > 0 ? ends.at(atStart - 1) : 0;
    for (int32_t i = atStart + 1; i <= runs - atEnd; ++i)
        between.push_back(end += Style.at(i)->GetCharCount());
    mRunsReadForPositions += runs - atEnd - atStart;
    const int32_t movedBy = end - (known > atEnd ? ends.at(known - atEnd - 1) : 0);
    Splice(ends, atStart, known - atEnd, between, movedBy);
    mRunEnds->Kept = {runs, runs};
    return ends;
}

int32_t claStyledText::RunStart(int32_t run) const
{
    return run > 1 ? RunEnds().at(run - 2) : 0;
}

QString claStyledText::PlainText() const
{
    return TextOfRuns(1, RunCount());
}

QString claStyledText::TextOfRuns(int32_t first, int32_t last) const
{
    QString text;
    for (int32_t i = first; i <= last; ++i)
        text += Style.at(i)->GetText();
    return text;
}

QChar claStyledText::CharAt(int32_t offset) const
{
    const int32_t run = GetStyleIdOfCharPos(offset + 1);
    if (run == 0 || offset < 0)
        return QChar();
    // Read from its word: a run of a long paragraph is not put together for one character.
    qsizetype at = offset - RunStart(run);
    for (const claWord& word : Style.at(run)->Word) {
        if (at < word.Text.size())
            return word.Text.at(at);
        at -= word.Text.size();
    }
    return QChar();
}


int32_t claStyledText::GetCharPosInStyle(int32_t offset) const
{
    const int32_t run = GetStyleIdOfCharPos(offset);
    return run == 0 ? 0 : offset - RunStart(run);
}

int32_t claStyledText::SelStart() const
{
    return std::min(SelFrom, SelTo);
}

int32_t claStyledText::SelLength() const
{
    return std::abs(SelFrom - SelTo);
}

int32_t claStyledText::GetParagraphStart(int32_t run) const
{
    for (int32_t k = run; k >= 1; --k) {
        if (k >= 2 && Style.at(k - 1)->EndsParagraph())
            return k;
    }
    return 1;
}

int32_t claStyledText::GetParagraphEnd(int32_t run) const
{
    if (run >= 1) {
        for (int32_t k = run; k <= RunCount(); ++k) {
            if (Style.at(k)->EndsParagraph())
                return k;
        }
    }
    return RunCount();
}

// Cutting and joining.

void claStyledText::SeperateStyleAtSelection(int32_t start, int32_t length)
{
    if (length == 0) {
        start = SelStart();
        length = SelLength();
    }
    CutAt(start);
    CutAt(start + length);
}

// Splits the run holding offset so that it ends there; the rest follows in a copy.
void claStyledText::CutAt(int32_t offset)
{
    const int32_t v = GetStyleIdOfCharPos(offset);
    if (v == 0)
        return;
    const int32_t position = GetCharPosInStyle(offset);
    claStyle& run = *Style.at(v);
    const QString text = run.GetText();
    StylePtr rest = run.Duplicate();
    run.SetText(text.left(position));
    rest->SetText(text.mid(position));
    Style.insert(v + 1, rest);
    RunsChanged(v, v + 1);
}

void claStyledText::Optimize()
{
    // Every caret move asks for this: in a long text, going through every run each time costs
    // what the text's length costs.
    if (mOptimized == RunsNow())
        return;
    Optimize(1, RunCount() - 1);
    mOptimized = RunsNow();
}

void claStyledText::Optimize(int32_t first, int32_t last)
{
    for (int32_t m = std::min(last, RunCount() - 1); m >= std::max(first, 1); --m) {
        ++mRunsVisitedByJoining;
        claStyle& run = *Style.at(m);
        if (run.Word.IsEmpty()) {
            Style.removeAt(m);
            RunsChanged(m, m - 1);
            continue;
        }
        if (m < 2)
            continue;
        claStyle& previous = *Style.at(m - 1);
        // Paragraph ends first: comparing the attributes costs far more.
        if (!previous.EndsParagraph() && run.Equals(&previous)) {
            previous.SetText(previous.GetText() + run.GetText());
            Style.removeAt(m);
            RunsChanged(m - 1, m - 1);
        }
    }
}

void claStyledText::RunsSetAnew()
{
    RunsChanged(1, RunCount());
}

void claStyledText::CountEdit()
{
    ++mEdits;
    DictionaryChanges::Add();
}

void claStyledText::RunsChanged(int32_t first, int32_t last)
{
    CountEdit();
    if (mLastCopy)
        mLastCopy->Kept.Narrow(first, last, RunCount());
    if (mMeasured)
        mMeasured->Kept.Narrow(first, last, RunCount());
    if (mRunEnds)
        mRunEnds->Kept.Narrow(first, last, RunCount());
    mKeptSinceLayout.Narrow(first, last, RunCount());
}

void claStyledText::KeptRuns::Narrow(int32_t first, int32_t last, int32_t runCount)
{
    AtStart = std::max(0, std::min(AtStart, first - 1));
    AtEnd = std::max(0, std::min(AtEnd, runCount - last));
}

int32_t claStyledText::LastRunWithText() const
{
    int32_t run = RunCount();
    while (run > 1 && Style.at(run)->GetCharCount() == 0)
        --run;
    return run;
}

QString claStyledText::GetText(int32_t start, int32_t length)
{
    if (start == 0 && length == 0)
        length = GetCharCount();
    SeperateStyleAtSelection(start, length);
    const int32_t first = GetStyleIdOfCharPos(start);
    const int32_t last = GetStyleIdOfCharPos(start + length);
    QString text;
    for (int32_t i = first + 1; i <= last; ++i)
        text += Style.at(i)->GetText();
    Optimize();
    return text;
}

std::optional<std::pair<int32_t, int32_t>> claStyledText::DifferenceFrom(const claStyledText& other) const
{
    const int32_t count = RunCount();
    const int32_t otherCount = other.RunCount();
    const auto mine = [this](int32_t index) -> const claStyle& { return *Style.at(index); };
    const auto theirs = [&other](int32_t index) -> const claStyle& { return *other.Style.at(index); };
    const auto alike = [](const claStyle& one, const claStyle& two) {
        return &one == &two || (one.Equals(&two) && one.GetText() == two.GetText());
    };
    // The runs alike from the start, then those alike from the end among the rest.
    int32_t first = 1;
    int32_t from = 0;
    for (; first <= count && first <= otherCount && alike(mine(first), theirs(first)); ++first)
        from += mine(first).GetCharCount();
    if (first > count && first > otherCount)
        return std::nullopt;
    int32_t last = count;
    int32_t otherLast = otherCount;
    int32_t to = GetCharCount();
    for (; last >= first && otherLast >= first && alike(mine(last), theirs(otherLast)); --last, --otherLast)
        to -= mine(last).GetCharCount();
    // Runs of the same attributes differ only where their characters do.
    if (last >= first && otherLast >= first) {
        const QString firstText = mine(first).GetText();
        const QString theirFirst = theirs(first).GetText();
        const int32_t start = mine(first).Equals(&theirs(first)) ? AlikeAtStart(firstText, theirFirst) : 0;
        from += start;
        if (mine(last).Equals(&theirs(otherLast))) {
            const QString lastText = mine(last).GetText();
            const QString theirLast = theirs(otherLast).GetText();
            // Within one run each, the characters alike at the start are not counted again at the end.
            const int32_t limit = last == first && otherLast == first
                ? static_cast<int32_t>(std::min(lastText.size(), theirLast.size())) - start
                : static_cast<int32_t>(lastText.size());
            to -= AlikeAtEnd(lastText, theirLast, limit);
        }
    }
    return std::pair{from, std::max(from, to)};
}
