#include "text/claStyledText.h"

#include "media/claMedia.h"
#include "model/claStyledTextMarkup.h"
#include "parts/claLink.h"
#include "platform/TextToInt32.h"

#include <QColor>
#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace {

const QChar RecordEnd = claStyledTextMarkup::RunEnd;
const QChar TokenEnd = claStyledTextMarkup::TokenEnd;
const QChar ValueStart = claStyledTextMarkup::FieldSeparator;
using Markup = claStyledTextMarkup;

// The alignment token counts from 1.
int32_t AlignmentOfToken(QStringView value)
{
    const int32_t number = TextToInt32(value);
    return number == std::numeric_limits<int32_t>::min() ? number : number - 1;
}

// A token's tilde-separated parts; a token has a handful, kept without copying its text.
using TokenParts = QVarLengthArray<QStringView, 4>;

QStringView Part(const TokenParts& parts, qsizetype index)
{
    return index < parts.size() ? parts.at(index) : QStringView();
}

// What each token name does to a new run's bag, given the token's parts.
using TokenRule = std::function<void(claDynamicVariables&, const TokenParts&)>;

TokenRule SetFlag(const QString& key)
{
    return [key](claDynamicVariables& bag, const TokenParts&) { bag.SetValue(key, true); };
}

TokenRule SetNumber(const QString& key)
{
    return [key](claDynamicVariables& bag, const TokenParts& parts) { bag.SetValue(key, TextToInt32(Part(parts, 1))); };
}

void SetTextType(claDynamicVariables& bag, const TokenParts& parts)
{
    const int32_t picture = TextToInt32(Part(parts, 3));
    bag.SetValue(claStyle::KeyTextType, TextToInt32(Part(parts, 1)));
    bag.SetValue(claStyle::KeyListPadding, TextToInt32(Part(parts, 2)));
    bag.SetValue(claStyle::KeyListPictureId, picture);
    if (picture > 0)
        bag.SetValue(claStyle::KeyListHasPicture, true);
}

void SetLink(claDynamicVariables& bag, const TokenParts& parts)
{
    bag.SetValue(claStyle::KeyHasLink, true);
    bag.SetValue(claStyle::KeyLink, Markup::UnescapeValue(Part(parts, 1).toString()));
}

struct NamedRule
{
    QLatin1String Name;
    TokenRule Rule;
};

// Token names are read as their lower case. A record holds about a dozen tokens: looking them
// up in a short list costs less than making a lower-case key for each.
const std::vector<NamedRule>& TokenRules()
{
    using S = claStyle;
    static const std::vector<NamedRule> rules{
        {QLatin1String("de"), SetFlag(S::KeyAlignmentEnabled)},
        {QLatin1String("d"),
         [](claDynamicVariables& bag, const TokenParts& parts) {
             bag.SetValue(S::KeyAlignment, AlignmentOfToken(Part(parts, 1)));
         }},
        {QLatin1String("fe"), SetFlag(S::KeyFontEnabled)},
        {QLatin1String("f"),
         [](claDynamicVariables& bag, const TokenParts& parts) {
             bag.SetValue(S::KeyFont, Markup::UnescapeValue(Part(parts, 1).toString()));
         }},
        {QLatin1String("x"), SetNumber(S::KeyTemplateFont)},
        {QLatin1String("ce"), SetFlag(S::KeyColorEnabled)},
        {QLatin1String("c"),
         [](claDynamicVariables& bag, const TokenParts& parts) {
             bag.SetValue(S::KeyColor, Markup::ColorOfDigits(Part(parts, 1).toString()));
         }},
        {QLatin1String("se"), SetFlag(S::KeySizeEnabled)},
        {QLatin1String("s"), SetNumber(S::KeySize)},
        {QLatin1String("be"), SetFlag(S::KeyStyleEnabled)},
        {QLatin1String("b"), SetFlag(S::KeyBold)},
        {QLatin1String("i"), SetFlag(S::KeyItalic)},
        {QLatin1String("u"), SetFlag(S::KeyUnderline)},
        {QLatin1String("ze"), SetFlag(S::KeyLineSpaceEnabled)},
        {QLatin1String("z"), SetNumber(S::KeyLineSpace)},
        {QLatin1String("t"), SetTextType},
        {QLatin1String("q"), SetLink},
    };
    return rules;
}

// Only ASCII letters have one of the names as their lower case.
bool IsNamed(QStringView name, QLatin1String rule)
{
    return name.size() == rule.size()
        && std::equal(name.begin(), name.end(), rule.begin(),
                      [](QChar c, char r) { return c.unicode() < 128 && QChar::toLower(c.unicode()) == char16_t(r); });
}

const TokenRule* RuleOf(QStringView name)
{
    for (const NamedRule& rule : TokenRules())
        if (IsNamed(name, rule.Name))
            return &rule.Rule;
    return nullptr;
}

TokenParts SplitToken(QStringView token)
{
    TokenParts parts;
    for (qsizetype from = 0;;) {
        const qsizetype end = token.indexOf(ValueStart, from);
        if (end < 0) {
            parts.append(token.sliced(from));
            return parts;
        }
        parts.append(token.sliced(from, end - from));
        from = end + 1;
    }
}

// Calls visit with each piece of text that end ends; whatever follows the last end is dropped.
void ForEachEndedPiece(QStringView text, QChar end, const std::function<void(QStringView)>& visit)
{
    for (qsizetype from = 0, at = text.indexOf(end); at >= 0; from = at + 1, at = text.indexOf(end, from))
        visit(text.sliced(from, at - from));
}

// The record's text: what comes before its first bar.
QStringView TextField(QStringView record)
{
    const qsizetype end = record.indexOf(TokenEnd);
    return end < 0 ? record : record.first(end);
}

// The record's tokens: what follows its text's bar.
QStringView TokenFields(QStringView record)
{
    const qsizetype end = record.indexOf(TokenEnd);
    return end < 0 ? QStringView() : record.sliced(end + 1);
}
}

QString claStyledText::GetStyledText(int32_t start, int32_t length)
{
    SeperateStyleAtSelection(start, length);
    const int32_t first = GetStyleIdOfCharPos(start) + 1;
    const int32_t last = GetStyleIdOfCharPos(start + length);
    QString text;
    for (int32_t i = first; i <= last; ++i)
        text += RunRecord(*Style.at(i));
    Optimize();
    return text;
}

QString claStyledText::RunRecord(const claStyle& run) const
{
    return Markup::EscapeText(run.GetText()) + AttributeRecord(run) + RecordEnd;
}

QString claStyledText::AttributeRecord(const claStyle& run) const
{
    const claDynamicVariables& bag = *run.Dyn;
    QString record = TokenEnd;
    const auto flag = [&](const QString& key, const char* token) {
        if (bag.BooleanValue(key))
            record += QLatin1String(token);
    };
    const auto number = [&](const char* token, int32_t value) {
        record += QLatin1String(token) + QString::number(value) + TokenEnd;
    };
    flag(claStyle::KeyAlignmentEnabled, "de~1|");
    number("d~", bag.IntegerValue(claStyle::KeyAlignment) + 1);
    flag(claStyle::KeyFontEnabled, "fe~1|");
    record += QStringLiteral("f~") + Markup::EscapeValue(bag.StringValue(claStyle::KeyFont)) + TokenEnd;
    number("x~", bag.IntegerValue(claStyle::KeyTemplateFont));
    flag(claStyle::KeyColorEnabled, "ce~1|");
    record += QStringLiteral("c~") + Markup::ColorDigits(bag.ColorValue(claStyle::KeyColor)) + TokenEnd;
    flag(claStyle::KeySizeEnabled, "se~1|");
    number("s~", bag.IntegerValue(claStyle::KeySize));
    flag(claStyle::KeyStyleEnabled, "be~1|");
    flag(claStyle::KeyBold, "b|");
    flag(claStyle::KeyItalic, "i|");
    flag(claStyle::KeyUnderline, "u|");
    flag(claStyle::KeyLineSpaceEnabled, "ze~1|");
    number("z~", bag.IntegerValue(claStyle::KeyLineSpace));
    record += QStringLiteral("t~%1~%2~%3|")
                  .arg(bag.IntegerValue(claStyle::KeyTextType))
                  .arg(bag.IntegerValue(claStyle::KeyListPadding))
                  .arg(bag.IntegerValue(claStyle::KeyListPictureId));
    if (bag.BooleanValue(claStyle::KeyHasLink))
        record += QStringLiteral("q~") + Markup::EscapeValue(bag.StringValue(claStyle::KeyLink)) + TokenEnd;
    return record;
}

// The attributes one copy read back, by the bag they were read from: bags that share their entries
// read back alike, and the runs of an opened text share a few sets, so that the first copy of a
// long text need not write and read the tokens of every run.
struct claStyledText::ReadAttributes
{
    struct Read
    {
        const claDynamicVariables* From;
        claDynamicVariables Bag;
    };
    // The sets met last, so that a text whose runs all differ looks through no more than these.
    static constexpr qsizetype Kept = 8;
    QList<Read> Recent;
    quint64 Reads = 0;

    const claDynamicVariables* Find(const claDynamicVariables& bag) const
    {
        for (const Read& read : Recent) {
            if (bag.SharesEntriesWith(*read.From))
                return &read.Bag;
        }
        return nullptr;
    }
    void Add(const claDynamicVariables& from, const claDynamicVariables& bag)
    {
        if (Recent.size() == Kept)
            Recent.removeFirst();
        Recent.append({&from, bag});
    }
};

// The run as writing its record and reading it back into this text makes it, without writing and reading its
// words: their text comes back unchanged unless it holds what the record's escapes stand for.
StylePtr claStyledText::CopyOfRun(const claStyle& run, ReadAttributes& read) const
{
    if (const auto& kept = run.LastReadBack; kept && ReadsBackAsKept(run, *kept)) {
        StylePtr copy = NewRun();
        *copy->Dyn = kept->Bag;
        copy->SetWords(kept->Words);
        copy->CopiedAs = kept;
        return copy;
    }
    // An escape lies within a word: text that holds one reads back otherwise.
    if (run.HoldsEscape())
        return ReadRecord(RunRecord(run).chopped(1));
    StylePtr copy = RunWithAttributesOf(run, read);
    // The words as read back: unmeasured and unplaced. Cleared in place, no text is counted
    // again: a copy at each key of a long paragraph goes through all of its words.
    OneBasedList<claWord> words = run.Word;
    for (claWord& word : words)
        word.Unmeasure();
    copy->SetWords(words);
    run.LastReadBack = std::make_shared<const claStyle::ReadBack>(
        claStyle::ReadBack{Base, *run.Dyn, run.TextStamp(), *copy->Dyn, copy->Word});
    copy->CopiedAs = run.LastReadBack;
    return copy;
}

StylePtr claStyledText::RunWithAttributesOf(const claStyle& run, ReadAttributes& read) const
{
    if (const claDynamicVariables* bag = read.Find(*run.Dyn)) {
        StylePtr copy = NewRun();
        *copy->Dyn = *bag;
        return copy;
    }
    ++read.Reads;
    StylePtr copy = ReadRecord(AttributeRecord(run));
    read.Add(*run.Dyn, *copy->Dyn);
    return copy;
}

// A bag that changed no entry since still shares them with the one kept, and words that did not
// change keep their stamp: telling compares neither.
bool claStyledText::ReadsBackAsKept(const claStyle& run, const claStyle::ReadBack& kept) const
{
    return kept.Project == Base && run.TextStamp() == kept.FromText && run.Dyn->SharesEntriesWith(kept.From);
}

void claStyledText::SetStyledTextInSelection(const QString& text)
{
    QList<StylePtr> runs;
    // The runs of a text mostly repeat a few sets of attributes: a record with the tokens of an
    // earlier one takes that run's attributes, sharing their entries, instead of reading them.
    QHash<QStringView, const claDynamicVariables*> attributesOf;
    // Whatever follows the last backslash is no record.
    ForEachEndedPiece(text, RecordEnd, [&](QStringView record) {
        const QStringView tokens = TokenFields(record);
        const claDynamicVariables* read = attributesOf.value(tokens);
        StylePtr run = read ? RunOfText(record) : ReadRecord(record);
        if (read)
            *run->Dyn = *read;
        else
            attributesOf.insert(tokens, run->Dyn.get());
        runs.append(run);
    });
    InsertStyles(runs);
    ActionItemEdited = true;
}

StylePtr claStyledText::ReadRecord(QStringView record) const
{
    StylePtr run = RunOfText(record);
    ReadTokens(TokenFields(record), *run->Dyn);
    return run;
}

// A new run with the record's text, its attributes not yet read.
StylePtr claStyledText::RunOfText(QStringView record) const
{
    StylePtr run = NewRun();
    run->SetText(Markup::UnescapeText(TextField(record).toString()));
    return run;
}

void claStyledText::ReadTokens(QStringView tokens, claDynamicVariables& bag)
{
    // Whatever follows the last bar is a token without its end.
    ForEachEndedPiece(tokens, TokenEnd, [&bag](QStringView token) {
        const TokenParts parts = SplitToken(token);
        if (const TokenRule* rule = RuleOf(parts.first()))
            (*rule)(bag, parts);
    });
}

void claStyledText::ForEachRunOfStyledText(const QString& text,
                                           const std::function<void(const claDynamicVariables&)>& visit)
{
    ForEachEndedPiece(text, RecordEnd, [&visit](QStringView record) {
        // A run without text is dropped when the text is read.
        if (Markup::UnescapeText(TextField(record).toString()).isEmpty())
            return;
        claDynamicVariables bag;
        claStyle::SetRunKeys(bag);
        ReadTokens(TokenFields(record), bag);
        visit(bag);
    });
}

std::optional<std::vector<std::pair<QString, StylePtr>>> claStyledText::RunsOfStyledText(const QString& styledText) const
{
    // Reading puts the runs after the new text's own empty run, drops the empty ones and joins
    // each to the one before it when that one does not end its paragraph and has the same
    // attributes. Runs that read alike share one run of their attributes.
    std::vector<std::pair<QString, StylePtr>> runs{{QString(), NewRun()}};
    QHash<QStringView, StylePtr> attributesOf;
    bool allHaveText = true;
    ForEachEndedPiece(styledText, RecordEnd, [&](QStringView record) {
        QString text = Markup::UnescapeText(TextField(record).toString());
        allHaveText = allHaveText && !text.isEmpty();
        const QStringView tokens = TokenFields(record);
        StylePtr& attributes = attributesOf[tokens];
        if (!attributes) {
            attributes = NewRun();
            ReadTokens(tokens, *attributes->Dyn);
        }
        auto& [lastText, last] = runs.back();
        if (!lastText.endsWith(u'\r') && (attributes == last || attributes->Equals(last.get())))
            lastText += text;
        else
            runs.emplace_back(std::move(text), attributes);
    });
    // Dropping a run without text brings the runs around it together, which reading may join
    // or not, as it meets them.
    if (!allHaveText)
        return std::nullopt;
    if (runs.front().first.isEmpty())
        runs.erase(runs.begin());
    return runs;
}

void claStyledText::SetStyledText(const QString& text)
{
    SetSelection(0, GetCharCount());
    DeleteSelection(false);
    SetStyledTextInSelection(text);
    ActionItemEdited = true;
}

// The runs of an earlier copy by what they were copied as: met mostly one after the other.
struct claStyledText::Takeable
{
    explicit Takeable(const claStyledText* earlier) : Runs(earlier ? &earlier->Style : nullptr) {}

    const QList<StylePtr>* Runs = nullptr;
    qsizetype Next = 1;
    std::optional<QHash<const claStyle::ReadBack*, qsizetype>> Index;

    StylePtr Find(const std::shared_ptr<const claStyle::ReadBack>& kept)
    {
        if (!Runs)
            return nullptr;
        // Past the few runs an edit made, cut or joined.
        constexpr qsizetype LookAhead = 3;
        for (qsizetype at = Next; at < std::min(Next + LookAhead, Runs->size()); ++at) {
            if (IsCopiedAs(*Runs->at(at), kept)) {
                Next = at + 1;
                return Runs->at(at);
            }
        }
        if (!Index) {
            Index.emplace();
            for (qsizetype i = 1; i < Runs->size(); ++i) {
                if (const std::shared_ptr<const claStyle::ReadBack> copied = Runs->at(i)->CopiedAs.lock())
                    Index->insert(copied.get(), i);
            }
        }
        const qsizetype found = Index->value(kept.get(), 0);
        if (found == 0 || !IsCopiedAs(*Runs->at(found), kept))
            return nullptr;
        Next = found + 1;
        return Runs->at(found);
    }

    // Told by the object they share, without taking hold of it.
    static bool IsCopiedAs(const claStyle& run, const std::shared_ptr<const claStyle::ReadBack>& kept)
    {
        return !run.CopiedAs.owner_before(kept) && !kept.owner_before(run.CopiedAs);
    }
};

std::shared_ptr<claStyledText> claStyledText::Duplicate(claProject* project, claMedia* media, claMedia* media2,
                                                        DynPtr bag, std::shared_ptr<claStyledText> earlier)
{
    auto copy = std::make_shared<claStyledText>(bag ? std::move(bag) : Dyn->Duplicate(), project, mMeasurer);
    const bool earlierGoes = earlier.use_count() == 1;
    if (!earlier || !DuplicateOver(*copy, *earlier, earlierGoes, media, media2)) {
        // What setting the copy's styled text to this text's would make: each run as its record
        // reads back, joined where they read back alike, before the copy's own empty last run and
        // with the caret at the end. Copied directly, as cutting and pasting would split every word
        // anew and this text's first run would lose its measures.
        Optimize();
        Takeable takeable(earlier.get());
        // Appended: the copy's own empty last run goes back after them.
        const StylePtr last = copy->Style.takeLast();
        copy->Style.append(CopiesOfRuns(*copy, 1, RunCount(), takeable, media, media2));
        copy->Style.append(last);
        copy->RunsSetAnew();
        copy->Optimize();
        MarkCopy(*copy, copy->GetCharCount());
    }
    const int32_t caretRun = copy->LastRunWithText();
    copy->GatherSelection(caretRun, caretRun);
    copy->ActionItemEdited = true;
    return copy;
}

QList<StylePtr> claStyledText::CopiesOfRuns(claStyledText& copy, int32_t first, int32_t last, Takeable& takeable,
                                            claMedia* media, claMedia* media2)
{
    const bool mediaMove = media && media2 && media != media2;
    QHash<int32_t, int32_t> copiedMedia;
    QList<StylePtr> runs;
    runs.reserve(last - first + 1);
    ReadAttributes read;
    for (int32_t i = first; i <= last; ++i) {
        const claStyle& run = *Style.at(i);
        ++mRunsVisitedByCopies;
        if (run.Word.IsEmpty())
            continue;
        StylePtr made = copy.TakeOver(run, takeable);
        if (!made) {
            made = copy.CopyOfRun(run, read);
            if (mediaMove)
                CopyMedia(*made->Dyn, *media, *media2, copiedMedia);
        }
        runs.append(std::move(made));
    }
    mAttributesReadByCopies += read.Reads;
    return runs;
}

bool claStyledText::DuplicateOver(claStyledText& copy, claStyledText& earlier, bool earlierGoes, claMedia* media,
                                  claMedia* media2)
{
    if (!mLastCopy || earlier.mCopyNumber != mLastCopy->Copy || earlier.mEdits != mLastCopy->CopyEdits
        || earlier.Base != copy.Base)
        return false;
    // The runs changed since, with the ones they may join.
    Optimize(mLastCopy->Kept.AtStart + 1, RunCount() - mLastCopy->Kept.AtEnd + 1);
    const int32_t keptAtEnd = mLastCopy->Kept.AtEnd;
    const int32_t runs = std::min(RunCount(), earlier.RunCount());
    // The copy's own empty last run stays with the ones taken over.
    if (keptAtEnd == 0 || keptAtEnd > runs)
        return false;
    // With nothing changed the runs kept at the start are the ones kept at the end.
    const int32_t keptAtStart = std::min(mLastCopy->Kept.AtStart, runs - keptAtEnd);
    const int32_t changedTo = RunCount() - keptAtEnd;
    const int32_t earlierTo = earlier.RunCount() - keptAtEnd;
    int32_t charCount = mLastCopy->CharCount;
    for (int32_t i = keptAtStart + 1; i <= earlierTo; ++i)
        charCount -= earlier.Style.at(i)->GetCharCount();
    if (earlierGoes)
        copy.TakeUpLinkFontOf(earlier);
    Takeable takeable(&earlier);
    takeable.Next = keptAtStart + 1;
    const QList<StylePtr> made = CopiesOfRuns(copy, keptAtStart + 1, changedTo, takeable, media, media2);
    for (const StylePtr& run : made)
        charCount += run->GetCharCount();
    // The earlier copy's runs with the copy's typing run, and the copies in place of the changed
    // ones. A list of a long text is copied at most once a key, and not at all from a copy that
    // goes: its runs then keep their counts.
    QList<StylePtr> joined = earlierGoes ? std::exchange(earlier.Style, {}) : earlier.Style;
    joined.reserve(joined.size() + made.size());
    joined.first() = copy.Style.first();
    joined.remove(keptAtStart + 1, earlierTo - keptAtStart);
    joined.insert(keptAtStart + 1, made.size(), nullptr);
    std::copy(made.cbegin(), made.cend(), joined.begin() + keptAtStart + 1);
    copy.Style = std::move(joined);
    copy.RunsSetAnew();
    // Every text has a link font of its own, over its own bag: the runs taken over point at the
    // earlier copy's, which is the copy's own when that copy goes.
    copy.Style.first()->LinkFont = copy.LinkFont;
    for (int32_t i = 1; !earlierGoes && i <= copy.RunCount(); ++i)
        copy.Style.at(i)->LinkFont = copy.LinkFont;
    copy.Optimize(keptAtStart + 1, keptAtStart + static_cast<int32_t>(made.size()) + 1);
    MarkCopy(copy, charCount);
    return true;
}

void claStyledText::MarkCopy(claStyledText& copy, int32_t charCount)
{
    static std::atomic<quint64> copies = 0;
    copy.mCopyNumber = ++copies;
    copy.SelFrom = copy.SelTo = charCount;
    if (copy.RunCount() != RunCount()) {
        mLastCopy.reset();
        return;
    }
    mLastCopy = LastCopy{copy.mCopyNumber, copy.mEdits, charCount, {RunCount(), RunCount()}};
}

StylePtr claStyledText::TakeOver(const claStyle& run, Takeable& takeable) const
{
    const std::shared_ptr<const claStyle::ReadBack>& kept = run.LastReadBack;
    if (!kept || !ReadsBackAsKept(run, *kept))
        return nullptr;
    const StylePtr taken = takeable.Find(kept);
    // Kept as it is mostly: setting a shared pointer costs its counts.
    if (taken && taken->LinkFont != LinkFont)
        taken->LinkFont = LinkFont;
    return taken;
}

// Points the bullet picture and media link of a run's bag at their copies in target; an entry
// met before keeps the copy it got then.
void claStyledText::CopyMedia(claDynamicVariables& bag, claMedia& source, claMedia& target, QHash<int32_t, int32_t>& copied)
{
    const auto copyOf = [&](int32_t id) {
        auto found = copied.constFind(id);
        if (found == copied.constEnd())
            found = copied.insert(id, source.DuplicateMedia(target, id));
        return *found;
    };
    const int32_t picture = bag.IntegerValue(claStyle::KeyListPictureId);
    if (picture > 0)
        bag.SetValue(claStyle::KeyListPictureId, copyOf(picture));
    const QVariant link = bag.Value(claStyle::KeyLink);
    QStringList fields = link.toString().split(u'\t');
    if (fields.size() < 3 || fields.first() != QString::number(claLink::KindFile))
        return;
    fields[2] = QString::number(copyOf(claLink::NumericField(link, 3)));
    bag.SetValue(claStyle::KeyLink, fields.join(u'\t'));
}
