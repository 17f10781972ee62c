#pragma once

#include "model/claDynamicVariables.h"
#include "platform/OneBasedList.h"
#include "text/claWord.h"

#include <QFont>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class claFont;
class claProject;
class claTextMeasurer;

// A run of a styled text: words that share one set of attributes, kept in the run's own bag.
// The bag holds the font keys of a paragraph font (no prefix) and the run's link and
// paragraph-type keys; the run's text is its words joined.
class claStyle
{
public:
    // Keys of a run's bag, and of the selection's bag that mirrors it.
    static inline const QString KeyFontEnabled = QStringLiteral("FontEnabled");
    static inline const QString KeyFont = QStringLiteral("Font");
    static inline const QString KeyColorEnabled = QStringLiteral("ColorEnabled");
    static inline const QString KeyColor = QStringLiteral("Color");
    static inline const QString KeySizeEnabled = QStringLiteral("SizeEnabled");
    static inline const QString KeySize = QStringLiteral("Size");
    static inline const QString KeyStyleEnabled = QStringLiteral("StyleEnabled");
    static inline const QString KeyBold = QStringLiteral("Bold");
    static inline const QString KeyItalic = QStringLiteral("Italic");
    static inline const QString KeyUnderline = QStringLiteral("Underline");
    static inline const QString KeyTemplateFont = QStringLiteral("TemplateFont");
    static inline const QString KeyAlignmentEnabled = QStringLiteral("AlignmentEnabled");
    static inline const QString KeyAlignment = QStringLiteral("Alignment");
    static inline const QString KeyLineSpaceEnabled = QStringLiteral("LineSpaceEnabled");
    static inline const QString KeyLineSpace = QStringLiteral("LineSpace");
    static inline const QString KeyHasLink = QStringLiteral("HasLink");
    static inline const QString KeyLink = QStringLiteral("Link");
    static inline const QString KeyTextType = QStringLiteral("TextType");
    static inline const QString KeyListPadding = QStringLiteral("ListPadding");
    static inline const QString KeyListHasPicture = QStringLiteral("ListHasPicture");
    static inline const QString KeyListPictureId = QStringLiteral("ListPictureId");

    // Values of TextType: a paragraph, headlines 1 to 6, then the list kinds.
    enum TextTypes : int32_t {
        TypeParagraph = 0,
        TypeHeadline6 = 6,
        TypeListPlain = 7,
        TypeListNumbered = 8,
        TypeListDisc = 9,
        TypeListCircle = 10,
        TypeListSquare = 11,
        TypeListPicture = 12,
    };

    // Writes the link and paragraph-type keys of a plain run.
    static void SetRunKeys(claDynamicVariables& bag);

    // project: the styled text's project, for the run's font; linkFont: the text's link font.
    claStyle(claProject* project, std::shared_ptr<claFont> linkFont);

    // Measures every word in the run's appearance on g and keeps the widest.
    void CalculateWidth(QPainter& g, claTextMeasurer& measurer);
    // Measures every word in font and keeps the widest; words measured in that font already keep their widths.
    void MeasureWords(const QFont& font, claTextMeasurer& measurer);
    // The stored values that decide the font the run is measured in: while the templates and
    // the link style stay as they are, runs with equal keys measure alike.
    const QString& MeasuringKey() const;
    // Whether other stores the same values that decide its lines' size, spacing, alignment
    // and list indent, over the same font chain: then the two lay out alike.
    bool LaysOutAs(const claStyle& other) const;
    // The characters of the words.
    int32_t GetCharCount() const { return mCharCount; }
    // An independent copy: own bag with the same values, own font part, the same link font.
    std::shared_ptr<claStyle> Duplicate() const;
    // Cuts text into words, each ending after a space or a carriage return.
    void SetText(const QString& text);
    // Takes words as the run's words.
    void SetWords(const OneBasedList<claWord>& words);
    // Puts words in place of words first to last (none when last is first - 1), measured; the
    // widest word follows them.
    void ReplaceWords(int32_t first, int32_t last, const QList<claWord>& words);
    // A number that stands for the words' texts as they are: no other run has it, and the run
    // gets a new one whenever its words change.
    quint64 TextStamp() const { return mTextStamp; }
    // Where word (1 to the word count) starts in the run. An offset in the run finds its word
    // without a walk over the words before it: the starts are made once a change of the words.
    int32_t WordStart(int32_t word) const;
    // The word holding offset (0 to the run's length less one): the last one starting at or before it.
    int32_t WordHolding(int32_t offset) const;
    // How many words start before offset.
    int32_t WordsBefore(int32_t offset) const;
    // The words a layout has not placed yet (new words have no place).
    int32_t UnplacedCount() const { return mUnplaced; }
    // Whether a word holds what reads back as a bar or a backslash. Counted once, then kept up
    // by each edit: a copy at each key of a long paragraph would read all of its words.
    bool HoldsEscape() const;
    // Gives word, one of the run's, the place a layout put it at.
    void Place(claWord& word, int32_t x, int32_t y, int32_t height);
    QString GetText() const;
    // Same font settings and the same link and paragraph-type values.
    bool Equals(const claStyle* other) const;
    // Whether the run has the font settings of font and the link and paragraph-type values of
    // bag, as a run over a copy of bag would.
    bool HasAttributesOf(const claFont& font, const claDynamicVariables& bag) const;
    // Sets up g in the run's appearance: the link font over the run's font for a link.
    void SetGraphics(QPainter& g) const;

    // Bag values compared as values: text without regard to letter case, colours by RGB.
    static bool SameValue(const QVariant& a, const QVariant& b);

    bool IsLink() const;
    int32_t TextType() const;
    int32_t ListPadding() const;
    bool IsList() const { return TextType() >= TypeListPlain; }
    // The run's text ends with a carriage return: it closes a paragraph. Kept with the words:
    // joining runs asks it of every run at every key.
    bool EndsParagraph() const { return mEndsParagraph; }

    // What a copy of the run read back as, with what it was read from: the next copy takes it
    // up while the run keeps that bag and those words, so that an undo step at every key
    // reads back only the run typed into.
    struct ReadBack
    {
        claProject* Project = nullptr;
        claDynamicVariables From;
        quint64 FromText = 0;
        claDynamicVariables Bag;
        OneBasedList<claWord> Words;
    };

    // What a layout reads of the run for its lines: size, line space, alignment and list indent.
    struct LineLayout
    {
        double Size = 0;
        double LineSpace = 0;
        int32_t Alignment = 0;
        int32_t TextType = 0;
        int32_t ListPadding = 0;

        bool IsList() const { return TextType >= TypeListPlain; }
        bool operator==(const LineLayout&) const = default;
    };
    // What the last layout read of the run, and how often the words had been measured then:
    // while both hold, the lines it made of the run hold too.
    struct LaidOut
    {
        LineLayout Lines;
        quint64 Measurings = 0;

        bool operator==(const LaidOut&) const = default;
    };

    // How often the words were measured anew since the run was made.
    quint64 Measurings() const { return mMeasurings; }

    // The words. Their texts change only through SetText, SetWords and ReplaceWords, which keep
    // the run's length, stamp and unplaced words; a layout sets their widths and, through
    // Place, their boxes.
    OneBasedList<claWord> Word;
    int32_t MaxWordWidth = 0;
    mutable std::shared_ptr<const ReadBack> LastReadBack;
    // For a run of a copy of a text: what it was copied as. A later copy of the same text may
    // take the run over while the text's run still reads back so.
    std::weak_ptr<const ReadBack> CopiedAs;
    mutable std::optional<LaidOut> LastLaidOut;
    std::shared_ptr<claFont> Font;
    DynPtr Dyn;
    std::shared_ptr<claFont> LinkFont;

private:
    // What the run's bag says for measuring and laying out, with the bag it was read from: it
    // holds while the run's bag shares that one's entries, so a key in a long text reads anew
    // only the run typed into.
    struct Reading
    {
        claDynamicVariables Bag;
        QString MeasuringKey;
        // The stored values LaysOutAs compares, in its order.
        QList<QVariant> LayoutValues;
    };
    const Reading& ReadBag() const;
    QString ComposeMeasuringKey() const;
    QList<QVariant> ReadLayoutValues() const;

    // After every change of the words: a new stamp, the length and the words without a place.
    void WordsChanged();
    bool LastWordEndsParagraph() const;
    // A word added to (sign 1) or taken from (-1) the run's counts; answers its width.
    int32_t CountWord(const claWord& word, int32_t sign);
    int32_t WidestWord() const;
    const std::vector<int32_t>& WordStarts() const;

    mutable std::optional<Reading> mReading;
    int32_t mCharCount = 0;
    bool mEndsParagraph = false;
    quint64 mTextStamp = 0;
    mutable std::vector<int32_t> mWordStarts;
    // The stamp the starts were made for; none yet.
    mutable quint64 mWordStartsStamp = 0;
    int32_t mUnplaced = 0;
    // The words holding an escape; none while unknown since the words were set.
    mutable std::optional<int32_t> mEscapedWords;
    // The font the words' widths were last measured in; none since the words were set.
    std::optional<QFont> mMeasuredIn;
    quint64 mMeasurings = 0;
};

using StylePtr = std::shared_ptr<claStyle>;
