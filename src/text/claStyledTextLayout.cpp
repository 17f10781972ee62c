#include "text/claStyledText.h"

#include "media/claMedia.h"
#include "model/claProject.h"
#include "parts/claFont.h"
#include "platform/DictionaryChanges.h"
#include "platform/NilObjectException.h"
#include "platform/Splice.h"
#include "text/TextBoundaries.h"
#include "text/claCursorBlinkTimer.h"
#include "text/claTextMeasurer.h"

#include <QHash>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QThread>
#include <QtMath>
#include <algorithm>
#include <deque>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The bullet's share of the text size: the stored value, not 5/12.
constexpr double BulletScale = 0.4166666;
// Gap between a picture bullet and the indented text.
constexpr int32_t PictureBulletGap = 7;

double Attribute(const claStyle& run, const QString& name)
{
    return Checked(run.Font).GetAttribute(name).toDouble();
}

int32_t TextSizeOf(const QPainter& g)
{
    return g.font().pixelSize();
}

// How far the letters reach below the baseline, as the run's font draws its highlight.
int32_t Descent(const QPainter& g)
{
    return qCeil(QFontMetricsF(g.font(), g.device()).descent());
}

// The part of the text's coordinates that can show on g's surface: within the surface and the
// part of it being painted.
struct Visible
{
    double Left = -std::numeric_limits<double>::infinity();
    double Top = -std::numeric_limits<double>::infinity();
    double Right = std::numeric_limits<double>::infinity();
    double Bottom = std::numeric_limits<double>::infinity();
};

// What each run's attributes say for its lines, read once a layout when the walk first meets the
// run: a layout after an edit meets only the runs around it, and makes no room for the others.
class RunLayouts
{
public:
    using Layout = std::optional<claStyle::LineLayout>;

    // Run index's, empty until read.
    Layout& Of(int32_t index)
    {
        if (mLayouts.empty())
            mFirst = index;
        for (; index < mFirst; --mFirst)
            mLayouts.emplace_front();
        if (index - mFirst >= std::ssize(mLayouts))
            mLayouts.resize(index - mFirst + 1);
        return mLayouts[index - mFirst];
    }
    // Run index's; empty for a run not met.
    const Layout& Met(int32_t index) const
    {
        static const Layout none;
        const int32_t at = index - mFirst;
        return at >= 0 && at < std::ssize(mLayouts) ? mLayouts[at] : none;
    }
    const std::deque<Layout>& All() const { return mLayouts; }

private:
    // Growing at either end keeps the layouts read where they are.
    std::deque<Layout> mLayouts;
    int32_t mFirst = 0;
};

Visible VisiblePart(QPainter& g)
{
    const QPaintEngine* engine = g.paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : g.device();
    QRectF visible(0, 0, device->width(), device->height());
    if (engine && !engine->systemClip().isEmpty())
        visible &= engine->systemClip().boundingRect();
    bool invertible = false;
    const QTransform back = g.deviceTransform().inverted(&invertible);
    if (!invertible)
        return {};
    visible = back.mapRect(visible);
    if (g.hasClipping())
        visible &= g.clipBoundingRect();
    return {visible.left(), visible.top(), visible.right(), visible.bottom()};
}

}

// One walk of Update: where the next word goes and what the line holds so far.
struct claStyledText::Walk
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    QPainter* Mask = nullptr;
    int32_t SelectionLength = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t H = 0;
    int32_t CharCount = 0;
    int32_t RelativeSelection = 0;
    // The band of the line that the selection highlight and the caret cover: from where the
    // line before left off (the line's top for the first) down to the descenders.
    int32_t BandTop = 0;
    int32_t BandBottom = 0;
    int32_t WordsOnLine = 0;
    bool NewLine = true;
    bool ParagraphStart = true;
    bool FirstLine = true;
    bool RunFinished = false;
    int32_t WordIndex = 1;
    // The descent of the run being placed, in the font g has for it.
    int32_t Descent = 0;
    RunLayouts Runs;
    // The runs met lie between these: checking them over goes through no other run.
    int32_t FirstRunMet = std::numeric_limits<int32_t>::max();
    int32_t LastRunMet = 0;
    // Words whose line lies wholly outside these rows are placed but not drawn.
    double VisibleTop = 0;
    double VisibleBottom = 0;
    // False for a layout that draws nothing.
    bool Draws = true;
    // Whether g is set up in the run's appearance: a drawing sets it up only for a run it draws.
    bool RunSetUp = false;
    // The descent of each font the walk met, by the stored values that decide it.
    QHash<QString, int32_t> Descents;
    int32_t TallestLine = 0;
    // The lines taken up from the last layout before the walk's first.
    qsizetype KeptLines = 0;
    // The lines the walk laid out: where each starts, its top, its ListCount and its band's top
    // below Top.
    QList<int32_t> Starts;
    QList<int32_t> Tops;
    QList<int32_t> ListCounts;
    QList<int32_t> BandTops;
};

namespace {

// A line of a layout: where it starts, its top and its list number.
struct LineValues
{
    int32_t Start = 0;
    int32_t Top = 0;
    int32_t ListCount = 0;
};

}

// What a layout after an edit takes up of the last one: the lines before the edit, and the
// lines after it once a line starts at the same text in the same place as before. The last
// layout's lines are read where they are until the walk ends; only those it replaced are kept.
struct claStyledText::Resume
{
    // The first line laid out anew (an index of DrawLineStart).
    qsizetype Line = 1;
    // Lines starting after this offset may be taken over, their starts moved by Shift.
    int32_t EditEnd = 0;
    int32_t Shift = 0;
    Drawn Old;
    // The run and word after the last word without a place (one the edit made), from which on
    // the words keep their places from the last layout.
    std::pair<int32_t, int32_t> PlacedFrom{1, 1};
    // The first line taken over, and that line's index in the last layout; none when none was.
    std::pair<qsizetype, qsizetype> TakenOver{0, 0};
    // The last layout's lines that the walk's replaced, from line ReplacedFrom on, and how many
    // lines the walk laid out beyond those.
    qsizetype ReplacedFrom = 1;
    QList<LineValues> Replaced;
    qsizetype Added = 0;

    // Line line of the last layout, as it was, read from the lines now.
    LineValues Was(qsizetype line, const QList<int32_t>& starts, const QList<int32_t>& tops,
                   const QList<int32_t>& listCounts) const
    {
        if (line >= ReplacedFrom && line - ReplacedFrom < Replaced.size())
            return Replaced.at(line - ReplacedFrom);
        // The lines after those replaced were taken over, their starts moved.
        const bool after = line >= ReplacedFrom;
        const qsizetype now = after ? line + Added : line;
        return {starts.at(now) - (after ? Shift : 0), tops.at(now - 1), listCounts.at(now - 1)};
    }
};

namespace {

// The length of run's words before its first word without a place; none when all have one.
std::optional<int32_t> PlacedLength(const claStyle& run)
{
    int32_t length = 0;
    for (const claWord& word : run.Word) {
        if (word.DrawHeight == 0)
            return length;
        length += static_cast<int32_t>(word.Text.size());
    }
    return std::nullopt;
}

// The index of run's last word without a place; 0 when all have one.
int32_t LastUnplacedWord(const claStyle& run)
{
    int32_t w = run.Word.Count();
    while (w >= 1 && run.Word.At(w).DrawHeight != 0)
        --w;
    return w;
}

// Where the words a relayout after an edit must place lie.
struct RunsAfterEdit
{
    // The offset of the first word without a place yet (one the edit made); none when all have one.
    std::optional<int32_t> FirstUnplaced;
    // The run and word after the last word without a place.
    std::pair<int32_t, int32_t> PlacedFrom{1, 1};
};

// Reads runs first to last, ends telling where each run ends. Only the runs changed since the
// last layout, which leaves every word with a place, can hold a word without one; in a long text
// each run read costs a trip to memory.
RunsAfterEdit ReadRunsAfterEdit(const QList<StylePtr>& runs, const std::vector<int32_t>& ends, int32_t first, int32_t last)
{
    RunsAfterEdit read;
    for (int32_t r = first; r <= last; ++r) {
        const claStyle& run = *runs.at(r);
        if (run.UnplacedCount() == 0)
            continue;
        const std::optional<int32_t> placed = PlacedLength(run);
        if (placed && !read.FirstUnplaced)
            read.FirstUnplaced = (r > 1 ? ends.at(r - 2) : 0) + *placed;
        if (const int32_t word = LastUnplacedWord(run); word > 0)
            read.PlacedFrom = {r, word + 1};
    }
    return read;
}

}

void claStyledText::CalculateWidth(QPainter& g)
{
    if (mRunsCheckedAt != mEdits && !RunsUnchangedSinceChecked())
        MeasureAllRuns(g);
}

void claStyledText::MeasureAllRuns(QPainter& g)
{
    const Widest widest = MeasureRuns(g, 1, RunCount());
    MaxWordWidth = widest.Width;
    mMeasured = Measured{{RunCount(), RunCount()}, widest.Run, RunCount() - widest.Run};
}

void claStyledText::MeasureChangedRuns(QPainter& g)
{
    if (!mMeasured) {
        MeasureAllRuns(g);
        return;
    }
    const Measured& before = *mMeasured;
    const Widest changed = MeasureRuns(g, before.Kept.AtStart + 1, RunCount() - before.Kept.AtEnd);
    int32_t widestRun = changed.Run;
    if (changed.Width >= MaxWordWidth)
        MaxWordWidth = changed.Width;
    else if (before.WidestFromStart <= before.Kept.AtStart)
        widestRun = before.WidestFromStart;
    else if (before.WidestFromEnd < before.Kept.AtEnd)
        widestRun = RunCount() - before.WidestFromEnd;
    else {
        // The run with the widest word changed and its words are narrower now.
        MeasureAllRuns(g);
        return;
    }
    mMeasured = Measured{{RunCount(), RunCount()}, widestRun, RunCount() - widestRun};
}

claStyledText::Widest claStyledText::MeasureRuns(QPainter& g, int32_t first, int32_t last)
{
    Widest widest;
    // Setting up a run's font walks its template chain: do it once for runs that store the same
    // values, and a run stores what the one before stores mostly.
    QHash<QString, QFont> fonts;
    QString key;
    QFont font;
    for (int32_t i = first; i <= last; ++i) {
        claStyle& run = *Style.at(i);
        ++mRunsVisitedByMeasuring;
        // A bag sharing the entries of the one before stores the same: no key to compose and compare.
        const bool storesAsBefore = i > first && run.Dyn->SharesEntriesWith(*Style.at(i - 1)->Dyn);
        if (i == first || (!storesAsBefore && run.MeasuringKey() != key)) {
            key = run.MeasuringKey();
            auto found = fonts.constFind(key);
            if (found == fonts.constEnd()) {
                run.SetGraphics(g);
                found = fonts.insert(key, KeptFont(key, g.font()));
            }
            font = *found;
        }
        run.MeasureWords(font, *mMeasurer);
        if (run.MaxWordWidth + 1 > widest.Width)
            widest = {run.MaxWordWidth + 1, i};
    }
    return widest;
}

const QFont& claStyledText::KeptFont(const QString& key, const QFont& font)
{
    QFont& kept = mMeasuredFonts[key];
    if (kept != font)
        kept = font;
    return kept;
}

const claStyledText::RunLayout& claStyledText::LayoutOf(Walk& walk, int32_t index) const
{
    std::optional<RunLayout>& layout = walk.Runs.Of(index);
    if (layout)
        return *layout;
    const claStyle& run = *Style.at(index);
    walk.FirstRunMet = std::min(walk.FirstRunMet, index);
    walk.LastRunMet = std::max(walk.LastRunMet, index);
    // Paragraphs mostly store what the one before stores: reading it again walks the font chain.
    if (index > 1 && walk.Runs.Met(index - 1) && run.LaysOutAs(*Style.at(index - 1)))
        layout = walk.Runs.Met(index - 1);
    else
        layout = RunLayout{Attribute(run, claStyle::KeySize), Attribute(run, claStyle::KeyLineSpace),
                           claDynamicVariables::ToInteger(Checked(run.Font).GetAttribute(claStyle::KeyAlignment)),
                           run.TextType(), run.ListPadding()};
    return *layout;
}

int32_t claStyledText::CalculateLineWidth(Walk& walk, int32_t available, int32_t firstRun, int32_t firstWord,
                                          int32_t& height, bool firstLine) const
{
    height = 0;
    int32_t sum = 0;
    for (int32_t r = firstRun; r < Style.size(); ++r) {
        const claStyle& run = *Style.at(r);
        const RunLayout& layout = LayoutOf(walk, r);
        const double lineHeight = firstLine ? layout.Size : layout.Size + layout.LineSpace;
        height = claTextMeasurer::Pixels(std::max(double(height), lineHeight));
        for (int32_t w = r == firstRun ? firstWord : 1; w <= run.Word.Count(); ++w) {
            const claWord& word = run.Word.At(w);
            if (sum + word.DrawWidth >= available)
                return sum;
            sum += word.DrawWidth;
            if (word.EndsParagraph())
                return sum;
        }
    }
    return sum;
}

int32_t claStyledText::Update(QPainter& g, int32_t left, int32_t top, int32_t width, QPainter* mask, int32_t selStart,
                              int32_t selLength)
{
    // A mask is filled down from every word as it is placed.
    if (!mask && LaidOutAt(left, top, width))
        return DrawLaidOut(g, selStart, selLength);
    const int32_t height = LayOut(g, left, top, width, mask, selStart, selLength, true);
    NoteRunsChecked();
    return height;
}

int32_t claStyledText::LayOut(QPainter& g, int32_t left, int32_t top, int32_t width, QPainter* mask, int32_t selStart,
                              int32_t selLength, bool draw, Resume* resume)
{
    DrawnWidth = width;
    Walk walk;
    walk.Left = left;
    walk.Top = top;
    walk.Width = width;
    walk.Mask = mask;
    walk.SelectionLength = selLength;
    walk.Y = top;
    walk.RelativeSelection = selStart;
    walk.Draws = draw;
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // A mask is filled down from every word: with one, every word is drawn.
    if (!draw)
        std::tie(walk.VisibleTop, walk.VisibleBottom) = std::pair{infinity, -infinity};
    else if (mask)
        std::tie(walk.VisibleTop, walk.VisibleBottom) = std::pair{-infinity, infinity};
    else {
        const Visible visible = VisiblePart(g);
        std::tie(walk.VisibleTop, walk.VisibleBottom) = std::pair{visible.Top, visible.Bottom};
    }
    int32_t firstRun = 0;
    int32_t firstWord = 1;
    // From the first line on, the lines after an edit, or below what a drawing can show, may
    // still be taken over.
    if (!resume || !ResumeAt(walk, *resume, firstRun, firstWord))
        ListCount = 0;
    for (int32_t i = firstRun; i < Style.size(); ++i) {
        // The typing style is laid out only in an empty text: its font may differ from a run's
        // that stores the same, so it gives no descent for one.
        if (i == 0 && Style.size() > 1)
            continue;
        claStyle& run = *Style.at(i);
        // Placing the words needs no font: only the text's height needs the last run's, and
        // a drawing each run's descent, set up once a font.
        walk.RunSetUp = i + 1 == Style.size() || mask;
        if (walk.RunSetUp) {
            run.SetGraphics(g);
            walk.Descent = Descent(g);
        } else {
            SetDescent(walk, g, run);
        }
        if (mask)
            run.SetGraphics(*mask);
        walk.WordIndex = i == firstRun ? firstWord : 1;
        walk.RunFinished = false;
        while (!walk.RunFinished) {
            if (walk.NewLine) {
                if (resume && TakeOver(walk, *resume, i))
                    return mDrawn.Height;
                StartLine(walk, g, i, walk.WordIndex);
            }
            if (walk.WordIndex > run.Word.Count())
                walk.RunFinished = true;
            while (!walk.NewLine && !walk.RunFinished)
                PlaceWord(walk, g, run, run.Word.At(walk.WordIndex));
        }
    }
    if (draw && BlinkTimer->CursorVisible && selStart == walk.CharCount)
        DrawCursor(g, walk.X, walk.BandTop, walk.Y + walk.H + walk.Descent - walk.BandTop);
    mEndCaret = QPoint(walk.X, walk.Y + walk.H + walk.Descent);
    // The last line's letters and the caret reach their descent below its baseline: past a text
    // height from its top once the line has its line space, and further for a larger font on it.
    const int32_t lettersBottom = walk.WordsOnLine > 0 ? walk.BandBottom : top;
    const int32_t height = std::max({walk.Y + TextHeight(g), mEndCaret.y(), lettersBottom}) - top;
    CommitLines(walk, resume, DrawLineStart.size());
    mDrawn = {left, top, height, walk.CharCount, walk.TallestLine, walk.H, mEdits};
    LaidOut(walk);
    return height;
}

// Takes the lines before resume's line from the last layout and sets the walk where that line
// starts: false when that line is the first or its start is no word's start.
bool claStyledText::ResumeAt(Walk& walk, const Resume& resume, int32_t& run, int32_t& word)
{
    const qsizetype line = resume.Line;
    if (line < 2 || line >= DrawLineStart.size())
        return false;
    const int32_t start = DrawLineStart.at(line);
    // Runs that end before the line starts hold none of its words.
    const std::vector<int32_t>& ends = RunEnds();
    run = static_cast<int32_t>(std::lower_bound(ends.cbegin(), ends.cend(), start) - ends.cbegin()) + 1;
    if (run > RunCount())
        return false;
    int32_t offset = RunStart(run);
    const claWord* before = nullptr;
    for (int32_t r = run - 1; r >= 1 && !before; --r) {
        if (const auto& words = Style.at(r)->Word; !words.IsEmpty())
            before = &words.At(words.Count());
    }
    for (; run <= RunCount() && offset <= start; ++run) {
        const auto& words = Style.at(run)->Word;
        for (word = 1; word <= words.Count() && offset <= start; ++word) {
            if (offset == start) {
                // The lines before were laid out as the run reads now.
                LayoutOf(walk, run);
                if (!Style.at(run)->LastLaidOut || !MetRunsAsLaidOut(walk))
                    return false;
                walk.KeptLines = line - 1;
                // The line's band starts where it started.
                walk.BandBottom = walk.Top + mLineBandTops.at(line - 1);
                ListCount = mLineListCounts.at(line - 2);
                // The tallest of the lines taken up is not known: the old tallest stands in, never less.
                walk.TallestLine = resume.Old.TallestLine;
                walk.Y += DrawLineTop.at(line - 1);
                walk.CharCount = start;
                walk.RelativeSelection -= start;
                walk.FirstLine = false;
                walk.ParagraphStart = before && before->EndsParagraph();
                return true;
            }
            before = &words.At(word);
            offset += static_cast<int32_t>(before->Text.size());
        }
    }
    return false;
}

// At the start of a line after the edit: when the last layout had a line starting at the same
// text with the same list number, and every word from here on still has its place from it, the
// rest of that layout holds and is taken over. Where the edit took or gave a line, what is taken
// over moves up or down with it: a line's words do not depend on where the line stands.
bool claStyledText::TakeOver(Walk& walk, Resume& resume, int32_t run)
{
    const int32_t start = walk.CharCount;
    const int32_t lineTop = walk.Y + walk.H;
    if (start <= resume.EditEnd)
        return false;
    // The last layout's lines are where they were until the walk's lines are committed.
    const auto found = std::lower_bound(DrawLineStart.cbegin() + 1, DrawLineStart.cend(), start - resume.Shift);
    if (found == DrawLineStart.cend() || *found != start - resume.Shift)
        return false;
    const qsizetype line = found - DrawLineStart.cbegin();
    if (line < std::max<qsizetype>(2, walk.KeptLines + 1) || mLineListCounts.at(line - 2) != ListCount)
        return false;
    if (std::pair(run, walk.WordIndex) < resume.PlacedFrom || !MetRunsAsLaidOut(walk))
        return false;
    const int32_t moved = lineTop - walk.Top - DrawLineTop.at(line - 1);
    resume.TakenOver = {walk.KeptLines + walk.Starts.size() + 1, line};
    // The first line's band hangs on the line before, which may be new.
    walk.BandTops.append(std::max(lineTop, walk.BandBottom) - walk.Top);
    ListCount = mLineListCounts.last();
    CommitLines(walk, &resume, line);
    if (moved != 0)
        MoveLinesDown(resume.TakenOver.first, {run, walk.WordIndex}, moved);
    // The tallest line of those taken over is not known: the old tallest stands in, never less.
    const int32_t tallest = std::max(walk.TallestLine, resume.Old.TallestLine);
    mDrawn = {walk.Left, walk.Top, resume.Old.Height + moved, resume.Old.CharCount + resume.Shift, tallest,
              resume.Old.LastLineHeight, mEdits};
    LaidOut(walk);
    return true;
}

void claStyledText::MoveLinesDown(qsizetype line, std::pair<int32_t, int32_t> firstWord, int32_t rows)
{
    for (qsizetype k = line - 1; k < DrawLineTop.size(); ++k)
        DrawLineTop[k] += rows;
    // The first line's band is the walk's own.
    for (qsizetype k = line; k < mLineBandTops.size(); ++k)
        mLineBandTops[k] += rows;
    for (int32_t r = firstWord.first; r <= RunCount(); ++r) {
        OneBasedList<claWord>& words = Style.at(r)->Word;
        for (int32_t w = r == firstWord.first ? firstWord.second : 1; w <= words.Count(); ++w)
            words.At(w).DrawY += rows;
    }
    mEndCaret.ry() += rows;
}

void claStyledText::CommitLines(Walk& walk, Resume* resume, qsizetype takenOver)
{
    if (!resume) {
        DrawLineStart = {0};
        DrawLineStart.append(walk.Starts);
        DrawLineTop = std::move(walk.Tops);
        mLineListCounts = std::move(walk.ListCounts);
        mLineBandTops = std::move(walk.BandTops);
        return;
    }
    const qsizetype first = walk.KeptLines + 1;
    const bool tookOver = takenOver < DrawLineStart.size();
    resume->ReplacedFrom = first;
    resume->Replaced.clear();
    for (qsizetype line = first; line < takenOver; ++line)
        resume->Replaced.append({DrawLineStart.at(line), DrawLineTop.at(line - 1), mLineListCounts.at(line - 1)});
    resume->Added = walk.Starts.size() - (takenOver - first);
    Splice(DrawLineStart, first, takenOver, walk.Starts, resume->Shift);
    Splice(DrawLineTop, first - 1, takenOver - 1, walk.Tops);
    Splice(mLineListCounts, first - 1, takenOver - 1, walk.ListCounts);
    // A line taken over has its band's top anew.
    Splice(mLineBandTops, first - 1, takenOver - (tookOver ? 0 : 1), walk.BandTops);
}

bool claStyledText::LinesKept() const
{
    const qsizetype lines = DrawLineTop.size();
    return DrawnWidth >= 0 && DrawLineStart.size() == lines + 1 && mLineListCounts.size() == lines
           && mLineBandTops.size() == lines;
}

bool claStyledText::ReadsAsLaidOut(const Walk& walk, int32_t index) const
{
    const claStyle& run = *Style.at(index);
    return !run.LastLaidOut || *run.LastLaidOut == claStyle::LaidOut{*walk.Runs.Met(index), run.Measurings()};
}

bool claStyledText::MetRunsAsLaidOut(const Walk& walk) const
{
    for (int32_t i = std::max(walk.FirstRunMet, 1); i <= walk.LastRunMet; ++i) {
        if (walk.Runs.Met(i) && !ReadsAsLaidOut(walk, i))
            return false;
    }
    return true;
}

bool claStyledText::AllRunsAsLaidOut(Walk& walk) const
{
    for (int32_t i = 1; i <= RunCount(); ++i) {
        LayoutOf(walk, i);
        if (!Style.at(i)->LastLaidOut || !ReadsAsLaidOut(walk, i))
            return false;
    }
    return true;
}

void claStyledText::LaidOut(const Walk& walk)
{
    ++mLayouts;
    RecordLaidOut(walk);
    // Every word has its place now.
    mKeptSinceLayout = {RunCount(), RunCount()};
}

void claStyledText::RecordLaidOut(const Walk& walk) const
{
    for (int32_t i = std::max(walk.FirstRunMet, 1); i <= walk.LastRunMet; ++i) {
        if (const std::optional<RunLayout>& layout = walk.Runs.Met(i))
            Style.at(i)->LastLaidOut = claStyle::LaidOut{*layout, Style.at(i)->Measurings()};
    }
}

bool claStyledText::LaidOutAt(int32_t left, int32_t top, int32_t width) const
{
    // Taken whatever this answers: the trust lasts for one paint.
    const bool checkedJustNow = std::exchange(mRunsCheckedAt, std::nullopt) == mEdits;
    if (!LinesKept() || DrawnWidth != width || mDrawn.Left != left || mDrawn.Top != top || mDrawn.Edits != mEdits
        || RunCount() < 1)
        return false;
    if (checkedJustNow || RunsUnchangedSinceChecked())
        return true;
    Walk walk;
    if (!AllRunsAsLaidOut(walk))
        return false;
    // A picture bullet's height follows the picture, which may have changed.
    const auto picture = [&](const std::optional<RunLayout>& layout) {
        return layout && layout->TextType == claStyle::TypeListPicture;
    };
    if (std::any_of(walk.Runs.All().begin(), walk.Runs.All().end(), picture))
        return false;
    NoteRunsChecked();
    return true;
}

claStyledText::RunsChecked claStyledText::RunsNow() const
{
    return RunsChecked{QThread::currentThread(), mEdits, DictionaryChanges::Count()};
}

bool claStyledText::RunsUnchangedSinceChecked() const
{
    return mRunsChecked == RunsNow();
}

void claStyledText::NoteRunsChecked() const
{
    mRunsChecked = RunsNow();
}

claStyledText::WordPlace claStyledText::FindWord(int32_t offset) const
{
    WordPlace at;
    // The first run ending after offset, the last when none does.
    const std::vector<int32_t>& ends = RunEnds();
    at.Run = static_cast<int32_t>(std::upper_bound(ends.cbegin(), ends.cend() - 1, offset) - ends.cbegin()) + 1;
    const claStyle& run = *Style.at(at.Run);
    // The first word starting at offset or later.
    const int32_t before = run.WordsBefore(offset - RunStart(at.Run));
    at.Word = before + 1;
    if (before > 0)
        at.ParagraphStart = run.Word.At(before).EndsParagraph();
    else if (at.Run > 1)
        at.ParagraphStart = Style.at(at.Run - 1)->EndsParagraph();
    return at;
}

int32_t claStyledText::DrawLaidOut(QPainter& g, int32_t selStart, int32_t selLength)
{
    const Visible visible = VisiblePart(g);
    const qsizetype lines = DrawLineTop.size();
    const auto lineTop = [&](qsizetype line) { return mDrawn.Top + DrawLineTop.at(line - 1); };
    const auto lineHeight = [&](qsizetype line) {
        return line < lines ? DrawLineTop.at(line) - DrawLineTop.at(line - 1) : mDrawn.LastLineHeight;
    };
    // A line's letters, highlight and caret reach less than a line above its top and two below,
    // and a word's less than a line beside it.
    const int32_t reach = mDrawn.TallestLine;
    const auto firstShown = std::upper_bound(DrawLineTop.cbegin(), DrawLineTop.cend(), visible.Top - mDrawn.Top - 2 * reach);
    const auto lastShown = std::upper_bound(firstShown, DrawLineTop.cend(), visible.Bottom - mDrawn.Top + reach);
    const qsizetype first = std::max<qsizetype>(firstShown - DrawLineTop.cbegin(), 1);
    const qsizetype last = lastShown - DrawLineTop.cbegin();
    const bool caret = BlinkTimer->CursorVisible;
    int32_t offset = first <= last ? DrawLineStart.at(first) : mDrawn.CharCount;
    WordPlace at = FindWord(offset);
    int32_t setUp = 0;
    for (qsizetype line = first; line <= last; ++line) {
        const int32_t end = line < lines ? DrawLineStart.at(line + 1) : mDrawn.CharCount;
        const int32_t bandTop = mDrawn.Top + mLineBandTops.at(line - 1);
        const claStyle* run = Style.at(at.Run).get();
        if (at.ParagraphStart && run->IsList()) {
            run->SetGraphics(g);
            setUp = at.Run;
            ListCount = mLineListCounts.at(line - 1);
            DrawBullet(g, mDrawn.Left, lineTop(line) + lineHeight(line), run->TextType(), run->ListPadding(), QImage());
        }
        while (offset < end && at.Run <= RunCount()) {
            run = Style.at(at.Run).get();
            if (at.Word > run->Word.Count()) {
                ++at.Run;
                at.Word = 1;
                continue;
            }
            const claWord& word = run->Word.At(at.Word);
            // A caret's blink paints a sliver of the line: shaping the words beside it costs most.
            if (word.DrawX - reach <= visible.Right && word.DrawX + word.DrawWidth + reach >= visible.Left) {
                if (setUp != at.Run) {
                    run->SetGraphics(g);
                    setUp = at.Run;
                }
                DrawWord(g, *run, word, QPoint(word.DrawX, bandTop), word.DrawY + word.DrawHeight - bandTop, nullptr,
                         caret, selStart - offset, selLength);
            }
            offset += static_cast<int32_t>(word.Text.size());
            at.ParagraphStart = word.EndsParagraph();
            ++at.Word;
        }
        // The next line starts in the next run after a paragraph's end.
        if (at.Word > Style.at(at.Run)->Word.Count() && at.Run < RunCount()) {
            ++at.Run;
            at.Word = 1;
        }
    }
    if (!mLineListCounts.isEmpty())
        ListCount = mLineListCounts.last();
    if (caret && selStart == mDrawn.CharCount) {
        const int32_t bandTop = mDrawn.Top + mLineBandTops.last();
        DrawCursor(g, mEndCaret.x(), bandTop, mEndCaret.y() - bandTop);
    }
    return mDrawn.Height;
}

void claStyledText::DrawWord(QPainter& g, const claStyle& run, const claWord& word, QPoint at, int32_t baselineOffset,
                             QPainter* mask, bool caret, int32_t selStart, int32_t selLength)
{
    const bool keptBefore = word.Shaped.Kept();
    Checked(run.Font).DrawString(g, word.Text, at.x(), at.y(), baselineOffset, mask, caret, selStart, selLength,
                                 &word.Shaped);
    // Only shapes kept count: an underline, a zoom or a build's thread keeps none.
    if (keptBefore || !word.Shaped.Kept() || ++mShapesKept <= MostShapesKept)
        return;
    for (const StylePtr& other : Style)
        for (const claWord& each : std::as_const(other->Word))
            each.Shaped.Forget();
    mShapesKept = 0;
}

std::optional<claStyledText::ChangedRows> claStyledText::RelayOutAfterEdit(int32_t editStart, int32_t editEnd)
{
    if (!LinesKept())
        return std::nullopt;
    Resume resume;
    resume.Old = mDrawn;
    resume.EditEnd = editEnd;
    const int32_t charCount = GetCharCount();
    const RunsAfterEdit runs = ReadRunsAfterEdit(Style, RunEnds(), mKeptSinceLayout.AtStart + 1,
                                                 RunCount() - mKeptSinceLayout.AtEnd);
    resume.Shift = charCount - mDrawn.CharCount;
    resume.PlacedFrom = runs.PlacedFrom;
    // The line holding the edit's start, and the one before it, which may take words of it; the
    // words an edit cut anew may start earlier.
    editStart = std::min(editStart, runs.FirstUnplaced.value_or(charCount));
    resume.Line = std::max<qsizetype>(LineOf(editStart) - 1, 1);
    const Drawn& old = resume.Old;
    const auto was = [&](qsizetype line) { return resume.Was(line, DrawLineStart, DrawLineTop, mLineListCounts); };
    const auto unchanged = [&](qsizetype now, qsizetype before, int32_t shift) {
        const int32_t start = DrawLineStart.at(now);
        const LineValues then = was(before);
        return start > editEnd && start == then.Start + shift && DrawLineTop.at(now - 1) == then.Top
               && mLineListCounts.at(now - 1) == then.ListCount;
    };
    // A surface that measures as the drawing does.
    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&surface);
    MeasureChangedRuns(g);
    LayOut(g, old.Left, old.Top, DrawnWidth, nullptr, SelStart(), SelLength(), false, &resume);
    mRunsCheckedAt = mEdits;
    // The first line changed: every line before ends where it ended, before the edit, and holds
    // the words it held. The old caret and selection lie after its start, as does the new caret.
    // The lines taken up lie before the edit's.
    const qsizetype oldLines = DrawLineStart.size() - resume.Added;
    qsizetype first = std::max<qsizetype>(resume.ReplacedFrom - 1, 1);
    while (first + 1 < DrawLineStart.size() && first + 1 < oldLines && DrawLineStart.at(first + 1) <= editStart
           && DrawLineStart.at(first + 1) == was(first + 1).Start)
        ++first;
    ChangedRows rows;
    rows.Top = ReachAbove(first);
    // Another height moves what follows the text.
    if (mDrawn.Height != old.Height)
        return rows;
    // The lines after the edit that start at the same text in the same place with the same list
    // number, from the last up.
    const int32_t shift = mDrawn.CharCount - old.CharCount;
    qsizetype now = DrawLineStart.size() - 1;
    qsizetype before = oldLines - 1;
    // The lines taken over start as they started.
    if (resume.TakenOver.first > 0)
        std::tie(now, before) = std::pair(resume.TakenOver.first - 1, resume.TakenOver.second - 1);
    for (; now >= 1 && before >= 1 && unchanged(now, before, shift); --before)
        --now;
    // The old caret and selection lie before the first line kept.
    rows.Bottom = ReachBelow(now);
    return rows;
}

int32_t claStyledText::ReachAbove(qsizetype line) const
{
    return line >= 2 ? DrawLineTop.at(line - 2) : 0;
}

int32_t claStyledText::ReachBelow(qsizetype line) const
{
    const int32_t bottom = line + 1 < DrawLineStart.size() ? DrawLineTop.at(line) : mDrawn.Height;
    return bottom + mDrawn.TallestLine;
}

void claStyledText::SetDescent(Walk& walk, QPainter& g, const claStyle& run) const
{
    const QString& key = run.MeasuringKey();
    auto descent = walk.Descents.constFind(key);
    if (descent == walk.Descents.constEnd()) {
        run.SetGraphics(g);
        descent = walk.Descents.insert(key, Descent(g));
    }
    walk.Descent = *descent;
}

void claStyledText::SetUpRun(Walk& walk, QPainter& g, const claStyle& run) const
{
    if (walk.RunSetUp)
        return;
    run.SetGraphics(g);
    walk.RunSetUp = true;
}

void claStyledText::StartLine(Walk& walk, QPainter& g, int32_t runIndex, int32_t wordIndex)
{
    const claStyle& run = *Style.at(runIndex);
    const RunLayout& layout = LayoutOf(walk, runIndex);
    ++mLinesLaidOut;
    walk.Starts.append(walk.CharCount);
    walk.WordsOnLine = 0;
    walk.Y += walk.H;
    walk.Tops.append(walk.Y - walk.Top);
    walk.BandTop = walk.FirstLine ? walk.Y : std::max(walk.Y, walk.BandBottom);
    walk.BandTops.append(walk.BandTop - walk.Top);
    const int32_t type = layout.TextType;
    const int32_t indent = layout.IsList() ? layout.ListPadding : 0;
    if (!layout.IsList())
        ListCount = 0;
    const int32_t measured = CalculateLineWidth(walk, walk.Width - indent, runIndex, wordIndex, walk.H, walk.FirstLine);
    if (walk.ParagraphStart && type == claStyle::TypeListNumbered)
        ++ListCount;
    walk.ListCounts.append(ListCount);
    switch (layout.Alignment) {
    case 1:
        walk.X = walk.Left + indent + claTextMeasurer::Pixels((walk.Width - measured) / 2.0);
        break;
    case 2:
        walk.X = walk.Left + walk.Width - measured;
        break;
    default:
        walk.X = walk.Left + indent;
        break;
    }
    if (walk.ParagraphStart && layout.IsList()) {
        QImage picture;
        if (type == claStyle::TypeListPicture) {
            picture = BulletPicture(run);
            const double lineSpace = walk.FirstLine ? 0 : Attribute(run, claStyle::KeyLineSpace);
            walk.H = std::max(walk.H, claTextMeasurer::Pixels(picture.height() + lineSpace));
        }
        if (walk.Draws) {
            SetUpRun(walk, g, run);
            DrawBullet(g, walk.Left, walk.Y + walk.H, type, indent, picture);
        }
    }
    walk.TallestLine = std::max(walk.TallestLine, walk.H);
    walk.NewLine = walk.ParagraphStart = walk.FirstLine = false;
}

void claStyledText::PlaceWord(Walk& walk, QPainter& g, claStyle& run, claWord& word)
{
    if (walk.WordsOnLine > 0 && (walk.X - walk.Left) + word.DrawWidth > walk.Width) {
        walk.NewLine = true;
        return;
    }
    const int32_t baseline = walk.Y + walk.H;
    const int32_t bottom = baseline + walk.Descent;
    // A line's letters may reach a little beyond its band: a line height of margin covers them.
    if (walk.BandTop - walk.H <= walk.VisibleBottom && bottom + walk.H >= walk.VisibleTop) {
        SetUpRun(walk, g, run);
        DrawWord(g, run, word, QPoint(walk.X, walk.BandTop), baseline - walk.BandTop, walk.Mask, BlinkTimer->CursorVisible,
                 walk.RelativeSelection, walk.SelectionLength);
    }
    walk.BandBottom = std::max(walk.WordsOnLine == 0 ? 0 : walk.BandBottom, bottom);
    run.Place(word, walk.X, walk.Y, walk.H);
    ++walk.WordsOnLine;
    const auto length = static_cast<int32_t>(word.Text.size());
    walk.CharCount += length;
    walk.RelativeSelection -= length;
    walk.X += word.DrawWidth;
    ++walk.WordIndex;
    if (word.EndsParagraph())
        walk.ParagraphStart = walk.NewLine = walk.RunFinished = true;
    else if (word.DrawWidth > walk.Width)
        walk.NewLine = true;
    else
        walk.RunFinished = walk.WordIndex > run.Word.Count();
}

QImage claStyledText::BulletPicture(const claStyle& run) const
{
    const int32_t id = run.Dyn->IntegerValue(claStyle::KeyListPictureId);
    const QImage picture = id == 0 ? QImage() : Checked(Checked(Base).Media).GetPicture(id);
    return picture.isNull() ? IconNone : picture;
}

void claStyledText::DrawBullet(QPainter& g, int32_t x, int32_t baseline, int32_t type, int32_t padding,
                               const QImage& picture)
{
    const int32_t size = TextSizeOf(g);
    const int32_t d = claTextMeasurer::Pixels(size * BulletScale);
    const int32_t top = claTextMeasurer::Pixels(baseline - size + (TextHeight(g) - d) / 2.0);
    const QColor color = g.pen().color();
    const QRect box(x, top, d, d);
    switch (type) {
    case claStyle::TypeListNumbered:
        g.drawText(QPoint(x, baseline), QString::number(ListCount) + u'.');
        break;
    case claStyle::TypeListDisc:
        g.save();
        g.setPen(Qt::NoPen);
        g.setBrush(color);
        g.drawEllipse(box);
        g.restore();
        break;
    case claStyle::TypeListCircle:
        g.setPen(QPen(color, 1));
        g.save();
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        g.restore();
        break;
    case claStyle::TypeListSquare:
        g.fillRect(box, color);
        break;
    case claStyle::TypeListPicture:
        g.drawImage(QPoint(x + padding - PictureBulletGap - picture.width(), baseline - picture.height()), picture);
        break;
    default:
        break;
    }
}

void claStyledText::DrawCursor(QPainter& g, int32_t x, int32_t y, int32_t height) const
{
    g.setPen(Qt::black);
    g.fillRect(QRect(x, y, 1, height), Qt::black);
}

int32_t claStyledText::TextHeight(const QPainter& g) const
{
    return claTextMeasurer::Pixels(mMeasurer->TextHeight(g.font()));
}

int32_t claStyledText::GetCharAtPos(int32_t x, int32_t y)
{
    struct Hit
    {
        const claStyle* Run = nullptr;
        const claWord* Word = nullptr;
        int32_t Start = 0;
    };
    // The last word placed at or above and left of the point; the first word when none is.
    Hit first;
    Hit last;
    int32_t offset = 0;
    for (int32_t i = 1; i <= RunCount(); ++i) {
        const claStyle& run = *Style.at(i);
        for (const claWord& word : run.Word) {
            if (!first.Word)
                first = {&run, &word, offset};
            if (word.DrawX <= x && word.DrawY <= y)
                last = {&run, &word, offset};
            offset += static_cast<int32_t>(word.Text.size());
        }
    }
    const Hit& hit = last.Word ? last : first;
    if (!hit.Word)
        return 0;
    // A surface that measures as the drawing does.
    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&surface);
    hit.Run->SetGraphics(g);
    const QFont font = g.font();
    const QString& text = hit.Word->Text;
    // Before the first character whose middle lies right of x; a character is a grapheme cluster.
    auto place = static_cast<int32_t>(text.size());
    while (place > 0) {
        const int32_t start = TextBoundaries::PreviousCharacter(text, place);
        const double threshold = hit.Word->DrawX + mMeasurer->StringWidth(font, text.left(start))
                                 + mMeasurer->StringWidth(font, text.mid(start, place - start)) / 2;
        if (x >= threshold)
            break;
        place = start;
    }
    return hit.Start + place;
}

std::optional<QRect> claStyledText::CaretBox(int32_t offset) const
{
    if (!LinesKept() || mDrawn.Edits != mEdits)
        return std::nullopt;
    offset = std::max(offset, 0);
    // Every blink asks again: measuring the caret's word each time costs more than the blink.
    if (!mCaretBox || mCaretBox->Offset != offset || mCaretBox->Layout != mLayouts) {
        mCaretBox = KeptCaretBox{offset, mLayouts, MeasureCaretBox(offset)};
        ++mCaretBoxesMeasured;
    }
    return mCaretBox->Box;
}

std::optional<claStyledText::ChangedRows> claStyledText::RowsOfLines(int32_t first, int32_t last) const
{
    if (!LinesKept() || mDrawn.Edits != mEdits)
        return std::nullopt;
    return ChangedRows{ReachAbove(LineOf(first)), ReachBelow(LineOf(last))};
}

qsizetype claStyledText::LineOf(int32_t offset) const
{
    const auto after = std::upper_bound(DrawLineStart.cbegin() + 1, DrawLineStart.cend(), offset);
    return std::max<qsizetype>(after - DrawLineStart.cbegin() - 1, 1);
}

QRect claStyledText::MeasureCaretBox(int32_t offset) const
{
    const qsizetype line = LineOf(offset);
    const int32_t top = mDrawn.Top + mLineBandTops.at(line - 1);
    const auto box = [top](int32_t x, int32_t bottom) { return QRect(x, top, 1, std::max(bottom - top, 1)); };
    // It stands in the word of the character after it, where the drawing of that word puts it,
    // in the first run that ends after it.
    const std::vector<int32_t>& ends = RunEnds();
    const auto first = static_cast<int32_t>(std::upper_bound(ends.cbegin(), ends.cend(), offset) - ends.cbegin()) + 1;
    if (first > RunCount())
        return box(mEndCaret.x(), mEndCaret.y());
    // That run ends after offset: one of its words holds it.
    const claStyle& run = *Style.at(first);
    const int32_t inRun = offset - RunStart(first);
    const int32_t holding = run.WordHolding(inRun);
    const claWord& word = run.Word.At(holding);
    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&surface);
    run.SetGraphics(g);
    const QFontMetricsF metrics(g.font(), g.device());
    const int32_t x = word.DrawX + qRound(metrics.horizontalAdvance(word.Text.left(inRun - run.WordStart(holding))));
    return box(x, word.DrawY + word.DrawHeight + qCeil(metrics.descent()));
}
