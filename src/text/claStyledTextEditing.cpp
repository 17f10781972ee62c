#include "text/claStyledText.h"

#include "text/TextBoundaries.h"
#include "text/claCursorBlinkTimer.h"
#include "text/claTextMeasurer.h"

#include <QImage>
#include <QPainter>

#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

// An attribute group: the keys it carries, the keys compared when the selection is gathered,
// the key and value of its mixed form, and whether it applies to whole paragraphs.
struct AttributeGroup
{
    QString Name;
    QStringList Keys;
    QStringList Compared;
    QString MixedKey;
    QVariant MixedValue;
    bool Paragraph;
};

const QList<AttributeGroup>& Groups()
{
    using S = claStyle;
    static const QList<AttributeGroup> groups{
        {QStringLiteral("Font"), {S::KeyFontEnabled, S::KeyFont}, {S::KeyFont}, S::KeyFontEnabled, false, false},
        {QStringLiteral("Color"), {S::KeyColorEnabled, S::KeyColor}, {S::KeyColor}, S::KeyColorEnabled, false, false},
        {QStringLiteral("Size"), {S::KeySizeEnabled, S::KeySize}, {S::KeySize}, S::KeySizeEnabled, false, false},
        {QStringLiteral("Style"),
         {S::KeyStyleEnabled, S::KeyBold, S::KeyItalic, S::KeyUnderline},
         {S::KeyBold, S::KeyItalic, S::KeyUnderline},
         S::KeyStyleEnabled,
         false,
         false},
        {QStringLiteral("Link"), {S::KeyHasLink, S::KeyLink}, {S::KeyHasLink, S::KeyLink}, S::KeyHasLink, false, false},
        {QStringLiteral("TemplateFont"), {S::KeyTemplateFont}, {S::KeyTemplateFont}, S::KeyTemplateFont, 0, true},
        {S::KeyAlignment,
         {S::KeyAlignmentEnabled, S::KeyAlignment},
         {S::KeyAlignment},
         S::KeyAlignment,
         -1,
         true},
        {S::KeyLineSpace,
         {S::KeyLineSpaceEnabled, S::KeyLineSpace},
         {S::KeyLineSpace},
         S::KeyLineSpaceEnabled,
         false,
         true},
        {QStringLiteral("TextType"),
         {S::KeyTextType, S::KeyListPadding, S::KeyListHasPicture, S::KeyListPictureId},
         {S::KeyTextType, S::KeyListPadding, S::KeyListHasPicture, S::KeyListPictureId},
         S::KeyTextType,
         0,
         true},
    };
    return groups;
}

void CopyKeys(const QStringList& keys, const claDynamicVariables& from, claDynamicVariables& to)
{
    for (const QString& key : keys)
        to.SetValue(key, from.Value(key));
}

// Whether a character starts where word begins: words end after a space or a carriage return,
// and after either only a line feed (after the return), a mark or a joiner goes on with it.
bool StartsCharacter(const QString& before, const QString& word)
{
    if (word.isEmpty() || !(before.endsWith(u' ') || before.endsWith(u'\r')))
        return false;
    if (word.front().unicode() < 0x80)
        return !(before.endsWith(u'\r') && word.startsWith(u'\n'));
    return TextBoundaries::StartOfCharacter(before.back() + word.left(2), 1) == 1;
}

}

namespace {

// A word of a text's runs with the offset it starts at; past the last word, the run is one
// past the last run.
struct WordAt
{
    const QList<StylePtr>* Runs = nullptr;
    qsizetype Run = 1;
    int32_t Word = 1;
    int32_t Start = 0;

    bool AtEnd() const { return Run >= Runs->size(); }
    const QString& Text() const { return Runs->at(Run)->Word.At(Word).Text; }
    // The next word, or the end; from a run's first word when Word is 0.
    WordAt Next() const
    {
        WordAt next = *this;
        if (next.Word >= 1)
            next.Start += static_cast<int32_t>(Text().size());
        ++next.Word;
        while (!next.AtEnd() && next.Word > Runs->at(next.Run)->Word.Count()) {
            ++next.Run;
            next.Word = 1;
        }
        return next;
    }
    // The word before; none before the first.
    std::optional<WordAt> Previous() const
    {
        WordAt previous = *this;
        do {
            if (--previous.Word < 1) {
                if (--previous.Run < 1)
                    return std::nullopt;
                previous.Word = Runs->at(previous.Run)->Word.Count();
            }
        } while (previous.Word < 1);
        previous.Start -= static_cast<int32_t>(previous.Text().size());
        return previous;
    }
    // Whether a character starts where this word begins.
    bool BeginsCharacter() const
    {
        const std::optional<WordAt> before = Previous();
        return before && StartsCharacter(before->Text(), Text());
    }
};

// The first word that starts at offset or later (later only when after is true), ends telling
// where each run ends: the runs before it, and the words of its run that start before offset,
// are passed without visiting them.
WordAt FirstWordFrom(const QList<StylePtr>& runs, const std::vector<int32_t>& ends, int32_t offset, bool after)
{
    const auto passed = std::upper_bound(ends.cbegin(), ends.cend(), offset) - ends.cbegin();
    WordAt word{&runs, passed + 1, 0, passed > 0 ? ends.at(passed - 1) : 0};
    if (!word.AtEnd()) {
        // The last word starting before offset; the loop goes on from the next.
        const claStyle& run = *runs.at(word.Run);
        if (const int32_t before = run.WordsBefore(offset - word.Start))
            word = WordAt{&runs, word.Run, before, word.Start + run.WordStart(before)};
    }
    for (word = word.Next(); !word.AtEnd() && (word.Start < offset || (after && word.Start == offset));)
        word = word.Next();
    return word;
}

}

// The words around an offset from a character start before it to one after it are text enough
// to find the characters next to it; the whole text, or a long paragraph, would cost every key
// the time of its length.
QString claStyledText::TextAround(int32_t offset, int32_t& start) const
{
    WordAt from = FirstWordFrom(Style, RunEnds(), offset, false);
    while (const std::optional<WordAt> before = from.Previous()) {
        from = *before;
        if (from.BeginsCharacter())
            break;
    }
    WordAt to = FirstWordFrom(Style, RunEnds(), offset, true);
    while (!to.AtEnd() && !to.BeginsCharacter())
        to = to.Next();
    start = from.AtEnd() ? 0 : from.Start;
    QString piece;
    for (WordAt word = from; !word.AtEnd() && (word.Run != to.Run || word.Word != to.Word); word = word.Next())
        piece += word.Text();
    return piece;
}

int32_t claStyledText::NextCharacter(int32_t offset) const
{
    int32_t start = 0;
    const QString piece = TextAround(offset, start);
    return start + TextBoundaries::NextCharacter(piece, offset - start);
}

int32_t claStyledText::PreviousCharacter(int32_t offset) const
{
    int32_t start = 0;
    const QString piece = TextAround(offset, start);
    return start + TextBoundaries::PreviousCharacter(piece, offset - start);
}

// A word boundary never reaches across a paragraph's end, so the paragraphs around offset
// give what the whole text gives as long as the move stops inside them; else more are taken,
// twice as many each time.
int32_t claStyledText::NextWord(int32_t offset) const
{
    const int32_t run = GetStyleIdOfCharPos(std::clamp(offset, 0, GetCharCount()));
    if (run == 0)
        return 0;
    const int32_t first = GetParagraphStart(run);
    const int32_t start = RunStart(first);
    int32_t last = GetParagraphEnd(run);
    QString text = TextOfRuns(first, last);
    for (int32_t more = 1;; more *= 2) {
        const int32_t next = start + TextBoundaries::NextWord(text, offset - start);
        if (next < start + text.size() || last == RunCount())
            return next;
        for (int32_t k = 0; k < more && last < RunCount(); ++k) {
            const int32_t end = GetParagraphEnd(last + 1);
            text += TextOfRuns(last + 1, end);
            last = end;
        }
    }
}

int32_t claStyledText::PreviousWord(int32_t offset) const
{
    const int32_t run = GetStyleIdOfCharPos(std::clamp(offset, 0, GetCharCount()));
    if (run == 0)
        return 0;
    int32_t first = GetParagraphStart(run);
    QString text = TextOfRuns(first, GetParagraphEnd(run));
    for (int32_t more = 1;; more *= 2) {
        const int32_t start = RunStart(first);
        const int32_t previous = start + TextBoundaries::PreviousWord(text, offset - start);
        if (previous > start || first == 1)
            return previous;
        for (int32_t k = 0; k < more && first > 1; ++k) {
            const int32_t begin = GetParagraphStart(first - 1);
            text.prepend(TextOfRuns(begin, first - 1));
            first = begin;
        }
    }
}

int32_t claStyledText::StartOfCharacter(int32_t offset) const
{
    int32_t start = 0;
    const QString piece = TextAround(offset, start);
    return start + TextBoundaries::StartOfCharacter(piece, offset - start);
}

void claStyledText::SetSelection(int32_t anchor, int32_t caret)
{
    Optimize();
    PlaceSelection(anchor, caret);
}

void claStyledText::PlaceSelection(int32_t anchor, int32_t caret)
{
    SelFrom = StartOfCharacter(anchor);
    SelTo = caret == anchor ? SelFrom : StartOfCharacter(caret);
    const int32_t first = GetStyleIdOfCharPos(SelLength() > 0 ? SelStart() + 1 : SelStart());
    const int32_t last = GetStyleIdOfCharPos(SelStart() + SelLength());
    GatherSelection(first, last);
    if (SelLength() == 0 && BlinkTimer->Mode() == claCursorBlinkTimer::ModeRepeating)
        BlinkTimer->Activate();
}

// The first selected run's values, with the mixed form of every group in which a later
// selected run differs.
void claStyledText::GatherSelection(int32_t first, int32_t last)
{
    if (first == 0)
        return;
    TakeSelectionFrom(*Style.at(first)->Dyn);
    claDynamicVariables& selection = *SelectionDyn;
    for (int32_t k = first + 1; k <= last; ++k) {
        const claDynamicVariables& bag = *Style.at(k)->Dyn;
        for (const AttributeGroup& group : Groups()) {
            const bool differs = std::any_of(group.Compared.begin(), group.Compared.end(), [&](const QString& key) {
                return !claStyle::SameValue(bag.Value(key), selection.Value(key));
            });
            if (differs)
                selection.SetValue(group.MixedKey, group.MixedValue);
        }
    }
}

void claStyledText::TakeSelectionFrom(const claDynamicVariables& run)
{
    for (const AttributeGroup& group : Groups())
        CopyKeys(group.Keys, run, *SelectionDyn);
}

void claStyledText::DeleteSelection(bool forward)
{
    CountEdit();
    if (SelLength() == 0) {
        if (forward)
            SetSelection(SelTo, NextCharacter(SelTo));
        else if (SelTo > 0)
            SetSelection(PreviousCharacter(SelTo), SelTo);
    }
    if (SelLength() == 0)
        return;
    if (EditWithinRun(SelStart(), SelLength(), QString())) {
        SelFrom = SelTo = SelStart();
        ActionItemEdited = true;
        return;
    }
    SeperateStyleAtSelection(0, 0);
    const int32_t first = GetStyleIdOfCharPos(SelStart());
    const int32_t last = GetStyleIdOfCharPos(SelStart() + SelLength());
    Style.remove(first + 1, last - first);
    RunsChanged(first + 1, first);
    SelFrom = SelTo = SelStart();
    Optimize();
    ActionItemEdited = true;
}

void claStyledText::InsertStyles(const QList<StylePtr>& runs)
{
    CountEdit();
    if (SelLength() > 0)
        DeleteSelection(false);
    SeperateStyleAtSelection(0, 0);
    int32_t k = GetStyleIdOfCharPos(SelStart());
    if (k == 0)
        k = RunCount();
    int32_t inserted = 0;
    for (const StylePtr& run : runs) {
        Style.insert(++k, run);
        inserted += run->GetCharCount();
    }
    RunsChanged(k - static_cast<int32_t>(runs.size()) + 1, k);
    const int32_t caret = SelStart() + inserted;
    SetSelection(caret, caret);
    Optimize();
    ActionItemEdited = true;
}

void claStyledText::InsertText(const QString& text)
{
    if (SelLength() > 0)
        DeleteSelection(false);
    if (InsertIntoRun(text))
        return;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList pieces = text.split(lineEnd);
    QList<StylePtr> runs;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        StylePtr run = NewRun();
        run->SetText(i + 1 < pieces.size() ? pieces.at(i) + u'\r' : pieces.at(i));
        SelectionDyn->CopyValuesToDyn(*run->Dyn);
        runs.append(run);
    }
    InsertStyles(runs);
    ActionItemEdited = true;
}

void claStyledText::SetStyleOfSelection(bool)
{
    SeperateStyleAtSelection(0, 0);
    const int32_t first = GetStyleIdOfCharPos(SelStart()) + 1;
    const int32_t last = GetStyleIdOfCharPos(SelStart() + SelLength());
    if (SelLength() > 0)
        ApplyGroups(false, first, last);
    // A plain caret styles the paragraph it stands in, at a paragraph start the one that begins there.
    ApplyGroups(true, GetParagraphStart(first), GetParagraphEnd(std::max(first, last)));
    ActionItemEdited = true;
    ResetSelectionChanged();
}

// Copies the marked groups of one kind from the selection's bag into runs first to last.
void claStyledText::ApplyGroups(bool paragraph, int32_t first, int32_t last)
{
    RunsChanged(first, last);
    for (int32_t k = first; k <= last; ++k) {
        for (const AttributeGroup& group : Groups()) {
            if (group.Paragraph == paragraph && SelectionChanged.Lookup(group.Name, false).toBool())
                CopyKeys(group.Keys, *SelectionDyn, *Style.at(k)->Dyn);
        }
    }
}

// Typing that the run at the caret takes in as it is: the characters join its words where the
// caret stands, and the words around keep their measures and places, where cutting the run and
// joining it again would split and measure all its words anew. The last run is left to the
// cutting, which leaves it apart from the typed text.
bool claStyledText::InsertIntoRun(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    if (SelLength() > 0 || text.isEmpty() || text.contains(lineEnd))
        return false;
    const int32_t caret = SelTo;
    const int32_t v = GetStyleIdOfCharPos(caret);
    if (v == 0 || v == RunCount() || (Style.at(v)->EndsParagraph() && GetCharPosInStyle(caret) == Style.at(v)->GetCharCount()))
        return false;
    if (!Style.at(v)->HasAttributesOf(*SelectionFont, *SelectionDyn) || !EditWithinRun(caret, 0, text))
        return false;
    const auto after = caret + static_cast<int32_t>(text.size());
    // The runs are as joining them would leave them: no walk over all of them to join any.
    PlaceSelection(after, after);
    ActionItemEdited = true;
    return true;
}

// Replaces length characters at offset by text inside one run that is not the last, when the
// run keeps some of its text and no paragraph end is replaced: then the runs stay as cutting
// and joining would leave them. Only the words touched are cut anew and measured.
bool claStyledText::EditWithinRun(int32_t offset, int32_t length, const QString& text)
{
    const int32_t v = GetStyleIdOfCharPos(offset + length);
    if (v == 0 || v == RunCount())
        return false;
    claStyle& run = *Style.at(v);
    const int32_t at = GetCharPosInStyle(offset + length) - length;
    const int32_t runLength = run.GetCharCount();
    if (at < 0 || length >= runLength)
        return false;
    // The words from the one holding at to the one after the replaced part, cut again.
    const int32_t first = run.WordHolding(at);
    const int32_t firstStart = run.WordStart(first);
    int32_t last = first;
    int32_t lastEnd = firstStart + static_cast<int32_t>(run.Word.At(first).Text.size());
    while (last < run.Word.Count() && lastEnd <= at + length)
        lastEnd += static_cast<int32_t>(run.Word.At(++last).Text.size());
    QString touched;
    for (int32_t w = first; w <= last; ++w)
        touched += run.Word.At(w).Text;
    if (touched.mid(at - firstStart, length).contains(u'\r'))
        return false;
    touched.replace(at - firstStart, length, text);
    const StylePtr pieces = NewRun();
    pieces->SetText(touched);
    // A surface that measures as the layout does.
    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&surface);
    run.SetGraphics(g);
    const QFont font = g.font();
    // Words that come out as they were keep their places for the next layout.
    int32_t kept = last;
    int32_t piece = pieces->Word.Count();
    while (kept >= first && piece >= 1 && run.Word.At(kept).Text == pieces->Word.At(piece).Text) {
        --kept;
        --piece;
    }
    QList<claWord> made;
    for (int32_t w = 1; w <= piece; ++w) {
        claWord word = pieces->Word.At(w);
        word.DrawWidth = mMeasurer->WordWidth(font, word.Text);
        made.append(word);
    }
    run.ReplaceWords(first, kept, made);
    RunsChanged(v, v);
    return true;
}
