/*
 * Holds a run's words together with figures derived from them, and answers read from its bag.
 * SetText, SetWords and ReplaceWords give the run a new stamp and update its counts; the word
 * starts are rebuilt when that stamp has moved on. Readings of the bag are kept until the bag
 * stops sharing entries with the copy they were made from. Widths come from MeasureWords, whose
 * count of measurings tells a layout whether its lines still hold.
 */
#include "text/claStyle.h"

#include "model/claProject.h"
#include "model/claStyledTextMarkup.h"
#include "parts/claFont.h"
#include "platform/NilObjectException.h"
#include "text/FontDefaultsOnce.h"
#include "text/claTextMeasurer.h"

#include <QHash>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <iterator>
#include <utility>

// One string is enough to compare both as text, so the number 12 equals "12". Colours that differ
// only in alpha count as equal, because rgb() drops it.
bool claStyle::SameValue(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    if (a.typeId() == QMetaType::QColor && b.typeId() == QMetaType::QColor)
        return a.value<QColor>().rgb() == b.value<QColor>().rgb();
    return a == b;
}

namespace {

claDynamicVariables GatherRunDefaults(claProject* project)
{
    // The temporary font is built only for the defaults it leaves in this bag. The run keys follow
    // and are set outright.
    auto scratch = std::make_shared<claDynamicVariables>();
    claFont(scratch, QString(), project, true);
    claStyle::SetRunKeys(*scratch);
    return *scratch;
}

// Builds read texts on several threads.
quint64 NewTextStamp()
{
    // The first stamp is 1, which leaves 0 free to mean that no word starts were made yet. Relaxed
    // order is enough, since only uniqueness matters.
    static std::atomic<quint64> last = 0;
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// A text that tells the values apart from all others; none when one of them is of a kind whose
// text may not.
std::optional<QString> SharingKey(const QList<QVariant>& values)
{
    static const QList<int> told{QMetaType::UnknownType, QMetaType::Bool,   QMetaType::Int,    QMetaType::UInt,
                                 QMetaType::LongLong,    QMetaType::Double, QMetaType::QString};
    QString key;
    for (const QVariant& value : values) {
        if (!told.contains(value.typeId()))
            return std::nullopt;
        // The type id keeps a number apart from its text: the Int 12 gives "2:12", the string "12"
        // gives "10:12".
        key += QString::number(value.typeId()) + u':' + value.toString() + u'\x1f';
    }
    return key;
}

// Equal values read on one thread share one list, so that telling they are equal compares none.
QList<QVariant> Shared(const QList<QVariant>& values)
{
    const std::optional<QString> key = SharingKey(values);
    if (!key)
        return values;
    // Layouts are few: a table that grows past this is started afresh.
    constexpr qsizetype MaxShared = 1000;
    // One table per thread needs no lock. Clearing it leaves lists already handed out intact;
    // equal lists from before and after are then told equal by value.
    thread_local QHash<QString, QList<QVariant>> shared;
    if (shared.size() >= MaxShared)
        shared.clear();
    auto found = shared.find(*key);
    if (found == shared.end())
        found = shared.insert(*key, values);
    return *found;
}

int32_t LengthOf(const claWord& word)
{
    return static_cast<int32_t>(word.Text.size());
}

bool IsEscaped(const claWord& word)
{
    return claStyledTextMarkup::HoldsEscape(word.Text);
}

// Height 0 is the mark for a word without a place, so a layout that gives a word height 0 leaves
// it counted as unplaced.
bool IsUnplaced(const claWord& word)
{
    return word.DrawHeight == 0;
}

}

claStyle::claStyle(claProject* project, std::shared_ptr<claFont> linkFont)
    : Dyn(std::make_shared<claDynamicVariables>(FontDefaultsOnce<GatherRunDefaults>(project)))
    , LinkFont(std::move(linkFont))
    , mTextStamp(NewTextStamp())
{
    // The run defaults were gathered over such a font.
    Font = std::make_shared<claFont>(Dyn, QString(), project, true, claFont::Defaults::Kept);
}

// These are the six keys HasAttributesOf compares. A key added here has to be added there too, or
// claStyledText::Optimize would join runs that differ only in it.
void claStyle::SetRunKeys(claDynamicVariables& bag)
{
    bag.SetValue(KeyHasLink, false);
    bag.SetValue(KeyLink, QString());
    bag.SetValue(KeyTextType, 0);
    bag.SetValue(KeyListPadding, 20);
    bag.SetValue(KeyListHasPicture, false);
    bag.SetValue(KeyListPictureId, 0);
}

void claStyle::CalculateWidth(QPainter& g, claTextMeasurer& measurer)
{
    // Has to come first: it puts the run's font, or the link font over it, on the painter, and
    // g.font() is what the words are measured in.
    SetGraphics(g);
    MeasureWords(g.font(), measurer);
}

void claStyle::MeasureWords(const QFont& font, claTextMeasurer& measurer)
{
    if (mMeasuredIn == font)
        return;
    mMeasuredIn = font;
    ++mMeasurings;
    for (claWord& word : Word)
        word.DrawWidth = measurer.WordWidth(font, word.Text);
    MaxWordWidth = WidestWord();
}

const claStyle::Reading& claStyle::ReadBag() const
{
    // The kept copy of the bag serves as the mark of what was read. References handed out from the
    // reading change when a later call reads the bag again.
    if (!mReading || !Dyn->SharesEntriesWith(mReading->Bag))
        mReading = Reading{*Dyn, ComposeMeasuringKey(), ReadLayoutValues()};
    return *mReading;
}

const QString& claStyle::MeasuringKey() const
{
    return ReadBag().MeasuringKey;
}

QString claStyle::ComposeMeasuringKey() const
{
    // A group's own values count only while it is enabled; otherwise the templates supply them.
    static const QList<QPair<QString, QStringList>> groups{
        {KeyFontEnabled, {KeyFont}}, {KeySizeEnabled, {KeySize}}, {KeyStyleEnabled, {KeyBold, KeyItalic, KeyUnderline}}};
    const QChar separator(u'\x1f');
    QString key = Dyn->Value(KeyTemplateFont).toString() + separator + Dyn->Value(KeyHasLink).toString();
    for (const auto& [flag, values] : groups) {
        // Added for a disabled group too, so each group keeps its position. With "|" for the
        // separator, template "Body", no link and only size 12 enabled give "Body|false||=12|".
        key += separator;
        if (!Dyn->BooleanValue(flag))
            continue;
        for (const QString& value : values)
            key += u'=' + Dyn->Value(value).toString();
    }
    return key;
}

QList<QVariant> claStyle::ReadLayoutValues() const
{
    static const QString* const keys[] = {&KeyTemplateFont,     &KeySizeEnabled, &KeySize,     &KeyLineSpaceEnabled, &KeyLineSpace,
                                          &KeyAlignmentEnabled, &KeyAlignment,   &KeyTextType, &KeyListPadding};
    QList<QVariant> values;
    values.reserve(std::size(keys));
    for (const QString* key : keys)
        values.append(Dyn->Lookup(*key, QVariant()));
    return Shared(values);
}

bool claStyle::LaysOutAs(const claStyle& other) const
{
    const claFont& font = Checked(Font);
    const claFont& otherFont = Checked(other.Font);
    if (font.ParentFont != otherFont.ParentFont || font.Base != otherFont.Base)
        return false;
    // Bags sharing their entries store the same: nothing to read.
    if (Dyn->SharesEntriesWith(*other.Dyn))
        return true;
    // As stored: a number and its text differ.
    const QList<QVariant>& values = ReadBag().LayoutValues;
    const QList<QVariant>& others = other.ReadBag().LayoutValues;
    // Lists from the same thread's table have one address. Lists made on different threads, or
    // holding values that cannot be shared, are compared value by value.
    return values.constData() == others.constData() || values == others;
}

std::shared_ptr<claStyle> claStyle::Duplicate() const
{
    // The new run starts with the defaults in its bag, which this run's values then overwrite. It
    // has no measured font yet, so its first MeasureWords measures every word.
    auto copy = std::make_shared<claStyle>(Checked(Font).Base, LinkFont);
    Dyn->CopyValuesToDyn(*copy->Dyn);
    OneBasedList<claWord> words;
    for (const claWord& word : Word)
        words.Append(word.Duplicate());
    copy->SetWords(words);
    return copy;
}

void claStyle::SetText(const QString& text)
{
    // Without this, MeasureWords would skip the new words when called with the same font.
    // MaxWordWidth keeps its old value until then.
    mMeasuredIn.reset();
    Word.Clear();
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = from;
        while (end < text.size() && text.at(end) != u' ' && text.at(end) != u'\r')
            ++end;
        // Takes the separator into the word, and stops at the text's end when the last word has
        // none. "ab cd\r" gives "ab " and "cd\r"; a second blank in a row becomes a word of its
        // own.
        end = std::min(end + 1, text.size());
        Word.Append(claWord(text.mid(from, end - from)));
        from = end;
    }
    WordsChanged();
}

void claStyle::SetWords(const OneBasedList<claWord>& words)
{
    Word = words;
    WordsChanged();
}

void claStyle::WordsChanged()
{
    mTextStamp = NewTextStamp();
    CopiedAs.reset();
    mCharCount = 0;
    mUnplaced = 0;
    // Counted again only when HoldsEscape asks.
    mEscapedWords.reset();
    // Read only: the words may share their list with a copy's.
    for (const claWord& word : std::as_const(Word)) {
        mCharCount += LengthOf(word);
        mUnplaced += IsUnplaced(word);
    }
    mEndsParagraph = LastWordEndsParagraph();
}

// The new words must already be measured in the run's font, since MeasureWords skips a run whose
// font has not changed.
void claStyle::ReplaceWords(int32_t first, int32_t last, const QList<claWord>& words)
{
    bool widestGoes = false;
    // The old words are counted off before Replace removes them. The |= calls CountWord for every
    // word, where a short-circuiting || would stop counting after the first hit.
    for (int32_t w = first; w <= last; ++w)
        widestGoes |= CountWord(std::as_const(Word).At(w), -1) >= MaxWordWidth;
    int32_t widestAdded = 0;
    for (const claWord& word : words)
        widestAdded = std::max(widestAdded, CountWord(word, 1));
    Word.Replace(first, last, words);
    // With widths 30, 50 and 20, replacing the 20 by 40 keeps 50 without a scan. Replacing the 50
    // needs a walk over all words, as the next widest is not known.
    MaxWordWidth = widestGoes ? WidestWord() : std::max(MaxWordWidth, widestAdded);
    mEndsParagraph = LastWordEndsParagraph();
    mTextStamp = NewTextStamp();
    CopiedAs.reset();
}

int32_t claStyle::CountWord(const claWord& word, int32_t sign)
{
    mCharCount += sign * LengthOf(word);
    mUnplaced += sign * IsUnplaced(word);
    // An unknown count stays unknown; HoldsEscape makes it from the words as they are then.
    if (mEscapedWords)
        *mEscapedWords += sign * IsEscaped(word);
    return word.DrawWidth;
}

int32_t claStyle::WidestWord() const
{
    int32_t widest = 0;
    for (const claWord& word : Word)
        widest = std::max(widest, word.DrawWidth);
    return widest;
}

const std::vector<int32_t>& claStyle::WordStarts() const
{
    // For the words "ab " and "cd\r" the starts are 0 and 3.
    if (mWordStartsStamp != mTextStamp) {
        mWordStarts.clear();
        int32_t start = 0;
        for (const claWord& word : Word) {
            mWordStarts.push_back(start);
            start += LengthOf(word);
        }
        mWordStartsStamp = mTextStamp;
    }
    return mWordStarts;
}

int32_t claStyle::WordStart(int32_t word) const
{
    // Words count from 1, the vector from 0. A number outside the run's words makes at() throw.
    return WordStarts().at(static_cast<size_t>(word - 1));
}

int32_t claStyle::WordHolding(int32_t offset) const
{
    const std::vector<int32_t>& starts = WordStarts();
    // With starts 0 and 3, offset 2 gives word 1 and offset 3 gives word 2. The number of starts
    // at or before the offset is the word's own number.
    return static_cast<int32_t>(std::upper_bound(starts.cbegin(), starts.cend(), offset) - starts.cbegin());
}

int32_t claStyle::WordsBefore(int32_t offset) const
{
    const std::vector<int32_t>& starts = WordStarts();
    // Unlike WordHolding, a word starting exactly at offset is not counted: with starts 0 and 3,
    // offset 3 gives 1 and offset 4 gives 2.
    return static_cast<int32_t>(std::lower_bound(starts.cbegin(), starts.cend(), offset) - starts.cbegin());
}

bool claStyle::HoldsEscape() const
{
    if (!mEscapedWords) {
        const auto& words = std::as_const(Word);
        mEscapedWords = static_cast<int32_t>(std::count_if(words.begin(), words.end(), IsEscaped));
    }
    return *mEscapedWords > 0;
}

void claStyle::Place(claWord& word, int32_t x, int32_t y, int32_t height)
{
    // Must read the old height before it is overwritten. Going from 0 to 12 lowers the count by
    // one; going from 12 to 14 leaves it.
    mUnplaced += int32_t(height == 0) - int32_t(IsUnplaced(word));
    word.DrawX = x;
    word.DrawY = y;
    word.DrawHeight = height;
}

QString claStyle::GetText() const
{
    qsizetype size = 0;
    for (const claWord& word : Word)
        size += word.Text.size();
    QString text;
    text.reserve(size);
    for (const claWord& word : Word)
        text += word.Text;
    return text;
}

bool claStyle::Equals(const claStyle* other) const
{
    return Checked(other).HasAttributesOf(Checked(Font), *Dyn);
}

bool claStyle::HasAttributesOf(const claFont& font, const claDynamicVariables& bag) const
{
    // The words play no part, so runs with different texts can be equal. Values go through
    // SameValue, so links that differ only in letter case match.
    if (!font.Equals(Font.get()))
        return false;
    static const QStringList keys{KeyHasLink, KeyLink, KeyTextType, KeyListPadding, KeyListHasPicture, KeyListPictureId};
    return std::all_of(keys.begin(), keys.end(),
                       [&](const QString& key) { return SameValue(bag.Value(key), Dyn->Value(key)); });
}

void claStyle::SetGraphics(QPainter& g) const
{
    if (IsLink()) {
        claFont& link = Checked(LinkFont);
        // The text's runs share one link font, so it is set over this run's font before each use
        // and stays there until another link run sets it.
        link.ParentFont = Font;
        link.SetGraphics(g);
    } else {
        Checked(Font).SetGraphics(g);
    }
}

bool claStyle::IsLink() const
{
    return Dyn->BooleanValue(KeyHasLink);
}

int32_t claStyle::TextType() const
{
    return Dyn->IntegerValue(KeyTextType);
}

int32_t claStyle::ListPadding() const
{
    return Dyn->IntegerValue(KeyListPadding);
}

bool claStyle::LastWordEndsParagraph() const
{
    // The emptiness test comes first because words count from 1 and an empty run has no last word.
    // Such a run ends no paragraph.
    return !Word.IsEmpty() && Word.At(Word.Count()).EndsParagraph();
}
