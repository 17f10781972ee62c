#pragma once

#include "model/claDynamicVariables.h"
#include "platform/Dictionary.h"
#include "text/claStyle.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QThread;
class claCreateWebsite;
class claCursorBlinkTimer;
class claEffects;
class claFont;
class claHtmlFile;
class claLink;
class claMedia;
class claProject;
class claStyleSheet;
class claTextMeasurer;

// The rich text of a text item: runs of words with their attributes, the selection (anchor
// SelFrom, caret SelTo, as character offsets) with the bag SelectionDyn that describes it,
// the link font and link effects kept in the item's bag, and what the last drawing placed.
//
// Style[0] is the typing style, never part of the text; the runs are Style[1] to the last.
// DrawLineStart[0] is 0; DrawLineStart[k] is the offset at which the k-th drawn line starts.
class claStyledText
{
public:
    // Attribute groups of SelectionChanged, in the order they are reset.
    static const QStringList& AttributeGroups();

    // Keys the text adds to the item's bag for its link style.
    static inline const QString KeyVisitedChangeFont = QStringLiteral("VisitedChangeFont");
    static inline const QString KeyHoverChangeFont = QStringLiteral("HoverChangeFont");
    static inline const QString KeyActiveChangeFont = QStringLiteral("ActiveChangeFont");

    // bag: the text item's own bag; measurer: how words are measured (the platform's fonts
    // when none is given).
    claStyledText(DynPtr bag, claProject* project, std::shared_ptr<claTextMeasurer> measurer = nullptr);
    virtual ~claStyledText();
    // Writes the link-style keys a text keeps in its item's bag, as a text over that bag would:
    // an item whose text is made later has its bag as complete as one made at once.
    static void SetItemDefaults(claDynamicVariables& bag, claProject* project);
    claStyledText(const claStyledText&) = delete;
    claStyledText& operator=(const claStyledText&) = delete;

    // Lays the text out at left and top within width and draws it (the letters' shapes into
    // mask as well when one is given); returns the height used. The lines that cannot show are
    // taken from the last layout while it is of the text as it is, there and as wide.
    virtual int32_t Update(QPainter& g, int32_t left, int32_t top, int32_t width, QPainter* mask, int32_t selStart,
                           int32_t selLength);
    // The rows of the last drawing, from its top, that an edit changed: from Top down to Bottom,
    // or down to whatever follows the text when Bottom is none.
    struct ChangedRows
    {
        int32_t Top = 0;
        std::optional<int32_t> Bottom;
    };
    // Lays the text out again where and as wide as the last drawing, drawing nothing, after an
    // edit of the text from editStart that left the caret at editEnd: from the line before the
    // edit's until the lines start as they did before. Returns the rows of that drawing the edit
    // changed; none when there was no drawing to lay out again.
    std::optional<ChangedRows> RelayOutAfterEdit(int32_t editStart, int32_t editEnd);
    // The height the last layout took.
    int32_t LaidOutHeight() const { return mDrawn.Height; }
    // How many lines the layouts of this text have laid out so far.
    quint64 LinesLaidOut() const { return mLinesLaidOut; }
    // The words of a text that keep their shape from one drawing to the next, at most: a few screens.
    static constexpr int32_t MostShapesKept = 4000;
    // Where the last layout draws a caret at offset, in the coordinates it placed the words in:
    // one pixel wide, from the top of its line's band down to the descenders. None when the
    // text changed since.
    std::optional<QRect> CaretBox(int32_t offset) const;
    // The rows of the last drawing, from its top, of the lines from the one holding first to the
    // one holding last, and what the letters, highlight and caret of the lines around reach into
    // them; none when the text changed since.
    std::optional<ChangedRows> RowsOfLines(int32_t first, int32_t last) const;
    // How many caret boxes CaretBox measured so far: it asks again only for another offset or layout.
    quint64 CaretBoxesMeasured() const { return mCaretBoxesMeasured; }
    // How many runs of this text its copies have visited so far: a copy over the last one
    // visits only the runs changed since.
    quint64 RunsVisitedByCopies() const { return mRunsVisitedByCopies; }
    // How many runs' attributes this text's copies have read back so far: runs sharing their
    // attributes are read once a copy.
    quint64 AttributesReadByCopies() const { return mAttributesReadByCopies; }
    // How many runs this text's measuring has visited so far: a relayout after an edit visits
    // only the runs changed since the runs were last measured.
    quint64 RunsVisitedByMeasuring() const { return mRunsVisitedByMeasuring; }
    // How many runs this text has read to find where runs end: after an edit only the runs it
    // changed are read again.
    quint64 RunsReadForPositions() const { return mRunsReadForPositions; }
    // How many runs Optimize has looked at so far: a caret moved in a text that did not change
    // since looks at none.
    quint64 RunsVisitedByJoining() const { return mRunsVisitedByJoining; }
    // The characters in which this text differs from other (as it was at another time): from
    // the first that differs to the end of the last, as offsets of this text; none when the
    // two read alike.
    std::optional<std::pair<int32_t, int32_t>> DifferenceFrom(const claStyledText& other) const;
    // Measures every word of the runs and sets MaxWordWidth to the widest plus 1.
    virtual void CalculateWidth(QPainter& g);
    // The run holding an offset (a boundary belongs to the run ending there); 0 for none.
    virtual int32_t GetStyleIdOfCharPos(int32_t offset) const;
    virtual int32_t GetCharCount() const;
    // Deletes the selection, or with a plain caret the character before (or after) it.
    virtual void DeleteSelection(bool forward);
    // The offset under a point of the last drawing.
    virtual int32_t GetCharAtPos(int32_t x, int32_t y);
    // The styled text string of a range.
    virtual QString GetStyledText(int32_t start, int32_t length);
    // Replaces the selection by plain text in the selection's attributes; a line end (CR,
    // LF or CR LF) becomes a carriage return ending a run of its own.
    virtual void InsertText(const QString& text);
    // Sets anchor and caret (kept within the text and never inside a character) and gathers
    // the selection's attributes.
    virtual void SetSelection(int32_t anchor, int32_t caret);
    virtual void SetStyledText(const QString& text);
    // The bag of each run a styled text string holds, read without making a text of it.
    static void ForEachRunOfStyledText(const QString& text, const std::function<void(const claDynamicVariables&)>& visit);
    virtual void SetStyledTextInSelection(const QString& text);
    // Copies the attribute groups marked in SelectionChanged from SelectionDyn into the runs.
    virtual void SetStyleOfSelection(bool flag);
    virtual void SetBase(claProject* project);
    // Writes the text's XHTML into the page body.
    virtual void Export(claHtmlFile& file, claCreateWebsite& site, int32_t width, int32_t height);
    // Works out ahead what Export of the same build needs of each run and numbers nothing: the
    // markup of its text, its font rules and its paragraph rules. Safe off the GUI thread while
    // other texts are prepared elsewhere; the next Export uses and drops it.
    void PrepareExport(claCreateWebsite& site);
    // PrepareExport for the text styledText holds, as SetStyledText would make it of this new
    // text, mostly without making its runs and words: the next Export of the same build writes
    // that text. Only the selection's attributes are taken over, as reading leaves them.
    void PrepareExportOf(const QString& styledText, claCreateWebsite& site);
    // Whether the next Export writes what was worked out for site's build.
    bool PreparedFor(const claCreateWebsite& site) const;
    // Plain text of a range; (0, 0) is the whole text.
    virtual QString GetText(int32_t start, int32_t length);
    // The link, visited, hover and active rules of the text's links.
    virtual std::shared_ptr<claStyleSheet> ExportLinkStyle() const;
    // An independent copy bound to project, over bag (the copied item's own bag, so the copy's
    // link style is kept with that item; a copy of this text's bag when none). Bullet pictures
    // and media links are copied from media into media2 when the two differ. earlier, a copy
    // of this text made the same way that is dropped after this one, gives up the runs that
    // this text's runs still read back as: an undo step at every key makes only the run typed
    // into anew. Handed over as its last holder, earlier gives up its list of runs too.
    virtual std::shared_ptr<claStyledText> Duplicate(claProject* project, claMedia* media, claMedia* media2,
                                                     DynPtr bag = nullptr, std::shared_ptr<claStyledText> earlier = nullptr);
    virtual int32_t SelStart() const;
    virtual int32_t SelLength() const;
    // The characters of runs 1 to n; paragraphs end with CR.
    QString PlainText() const;
    // The offsets one whole character (grapheme cluster) after and before offset.
    int32_t NextCharacter(int32_t offset) const;
    int32_t PreviousCharacter(int32_t offset) const;
    // Where Ctrl+Right and Ctrl+Left move the caret from offset, as TextBoundaries finds it in
    // the whole text, read from the paragraphs around offset only.
    int32_t NextWord(int32_t offset) const;
    int32_t PreviousWord(int32_t offset) const;
    // The character at offset; a null character outside the text.
    QChar CharAt(int32_t offset) const;

    // Runs of the text and the typing style at index 0. Whoever sets them directly calls
    // RunsSetAnew: what the text keeps about its runs, their positions among it, holds no more.
    QList<StylePtr> Style;
    void RunsSetAnew();
    int32_t MaxWordWidth = 0;
    int32_t ListCount = 0;
    std::shared_ptr<claCursorBlinkTimer> BlinkTimer;
    int32_t DragStartPos = 0;
    DynPtr SelectionDyn;
    std::shared_ptr<claFont> SelectionFont;
    std::shared_ptr<claLink> SelectionLink;
    claProject* Base = nullptr;
    std::shared_ptr<claFont> LinkFont;
    std::shared_ptr<claEffects> Effects;
    DynPtr Dyn;
    bool ActionItemEdited = false;
    QImage IconNone;
    int32_t SelFrom = 0;
    int32_t SelTo = 0;
    QList<int32_t> DrawLineStart{0};
    // The top of every drawn line (DrawLineTop[k - 1] for DrawLineStart[k]) below the top the last
    // drawing started at, and the width it was laid out in.
    QList<int32_t> DrawLineTop;
    int32_t DrawnWidth = -1;
    Dictionary SelectionChanged;

private:
    using RunLayout = claStyle::LineLayout;
    struct Walk;
    struct Resume;
    // What the last layout started from and came to.
    struct Drawn
    {
        int32_t Left = 0;
        int32_t Top = 0;
        int32_t Height = 0;
        int32_t CharCount = 0;
        int32_t TallestLine = 0;
        int32_t LastLineHeight = 0;
        // The edits of the text it followed.
        quint64 Edits = 0;
    };

    StylePtr NewRun() const;
    int32_t RunCount() const { return static_cast<int32_t>(Style.size()) - 1; }
    void ResetSelectionChanged();

    // Layout and drawing; draw false places the words only, and may take up the last layout as
    // resume says.
    int32_t LayOut(QPainter& g, int32_t left, int32_t top, int32_t width, QPainter* mask, int32_t selStart,
                   int32_t selLength, bool draw, Resume* resume = nullptr);
    bool ResumeAt(Walk& walk, const Resume& resume, int32_t& run, int32_t& word);
    bool TakeOver(Walk& walk, Resume& resume, int32_t run);
    // Moves the lines from line on, and the words from run and word firstWord on, rows lower.
    void MoveLinesDown(qsizetype line, std::pair<int32_t, int32_t> firstWord, int32_t rows);
    // Puts the lines the walk laid out in place of the last layout's, from the line after those
    // it took up to line takenOver, the first it took over (past the last when none).
    void CommitLines(Walk& walk, Resume* resume, qsizetype takenOver);
    // Whether the run reads as the layout that made its lines read it; a run no layout read yet
    // does.
    bool ReadsAsLaidOut(const Walk& walk, int32_t index) const;
    // Whether the runs the walk read so far read as the layouts that made their lines read them.
    bool MetRunsAsLaidOut(const Walk& walk) const;
    // Whether every run reads as the layout that made its lines read it.
    bool AllRunsAsLaidOut(Walk& walk) const;
    // Whether the last layout is of this text as it is, at the same place and width.
    bool LaidOutAt(int32_t left, int32_t top, int32_t width) const;
    // Whether nothing counted among the bag changes happened since every run was last found
    // measured and laid out as it reads: a run reads its words and bags (its own, its fonts',
    // the templates' and the media's), and the words and the template table count there too.
    bool RunsUnchangedSinceChecked() const;
    void NoteRunsChecked() const;
    // Counts a change to the runs or their words, also among the changes to bags (DictionaryChanges):
    // words are no bag values, and what is kept of the text's drawings holds until either changes.
    void CountEdit();
    // Draws the lines of the last layout that can show on g, as it placed them.
    int32_t DrawLaidOut(QPainter& g, int32_t selStart, int32_t selLength);
    // The run and word at offset, and whether the word before it ends a paragraph; past the last
    // word of the last run at the end.
    struct WordPlace
    {
        int32_t Run = 1;
        int32_t Word = 1;
        bool ParagraphStart = true;
    };
    WordPlace FindWord(int32_t offset) const;
    // Draws word of run as claFont::DrawString does, and keeps its shape for the next drawing.
    // A text scrolled through would keep one for every word: past MostShapesKept new ones,
    // every word's is dropped.
    void DrawWord(QPainter& g, const claStyle& run, const claWord& word, QPoint at, int32_t baselineOffset,
                  QPainter* mask, bool caret, int32_t selStart, int32_t selLength);
    // Whether the last layout left every line's start, top, list number and band.
    bool LinesKept() const;
    // Keeps with every run the layout read what it read: the lines of the others are as before.
    void RecordLaidOut(const Walk& walk) const;
    // Counts the layout that walk ended, and records what it laid out.
    void LaidOut(const Walk& walk);
    // What the run's attributes say for its lines, read when the walk first needs it.
    const RunLayout& LayoutOf(Walk& walk, int32_t index) const;
    int32_t CalculateLineWidth(Walk& walk, int32_t available, int32_t firstRun, int32_t firstWord,
                               int32_t& height, bool firstLine) const;
    // The font of a measuring key as set up again: the one kept for the key when it is the same
    // font, so that the runs measured in it find it the same at once.
    const QFont& KeptFont(const QString& key, const QFont& font);
    // The widest word's width plus 1 among some runs (0 for none), and its run.
    struct Widest
    {
        int32_t Width = 0;
        int32_t Run = 0;
    };
    Widest MeasureRuns(QPainter& g, int32_t first, int32_t last);
    void MeasureAllRuns(QPainter& g);
    // Measures the runs changed since the runs were last measured, or all of them where that is
    // not known or the widest word may have narrowed. A run the edit left alone keeps its
    // measures: a long text's runs are not visited at every key.
    void MeasureChangedRuns(QPainter& g);
    // The run's descent from the fonts the walk met; sets g up for a font not met yet.
    void SetDescent(Walk& walk, QPainter& g, const claStyle& run) const;
    // Sets g up in the run's appearance for drawing, once a run.
    void SetUpRun(Walk& walk, QPainter& g, const claStyle& run) const;
    void StartLine(Walk& walk, QPainter& g, int32_t run, int32_t wordIndex);
    void PlaceWord(Walk& walk, QPainter& g, claStyle& run, claWord& word);
    void DrawBullet(QPainter& g, int32_t x, int32_t baseline, int32_t type, int32_t padding, const QImage& picture);
    void DrawCursor(QPainter& g, int32_t x, int32_t y, int32_t height) const;
    QImage BulletPicture(const claStyle& run) const;
    int32_t TextHeight(const QPainter& g) const;
    // CaretBox at offset of the last layout, measured.
    QRect MeasureCaretBox(int32_t offset) const;
    // The line of the last layout that offset stands on: the last that starts at or before it.
    qsizetype LineOf(int32_t offset) const;
    // The first and the last row (from the last drawing's top) that what a line of the last
    // layout draws reaches: its letters reach at most a line above its top, and with its
    // highlight and caret down into the next line by less than a line.
    int32_t ReachAbove(qsizetype line) const;
    int32_t ReachBelow(qsizetype line) const;

    // Positions.
    int32_t GetCharPosInStyle(int32_t offset) const;
    // Where each run ends, as an offset of the text: element i - 1 for run i.
    const std::vector<int32_t>& RunEnds() const;
    // Where run starts, as an offset of the text.
    int32_t RunStart(int32_t run) const;
    int32_t GetParagraphStart(int32_t run) const;
    int32_t GetParagraphEnd(int32_t run) const;

    // Characters around an offset without the whole text: the text from a paragraph start
    // before offset to one after it, and where it starts.
    QString TextAround(int32_t offset, int32_t& start) const;
    // The characters of runs first to last.
    QString TextOfRuns(int32_t first, int32_t last) const;
    int32_t StartOfCharacter(int32_t offset) const;

    // Cutting and joining. Optimize joins the runs first to last with the runs before them; without
    // them, every run but the last, unless no run changed since it last did.
    void Optimize();
    void Optimize(int32_t first, int32_t last);
    // Runs first to last (as they are now) changed, came or went (last is first - 1 where a run
    // went): the runs before and after are as before.
    void RunsChanged(int32_t first, int32_t last);
    // The last run with characters: the run holding the end.
    int32_t LastRunWithText() const;
    void SeperateStyleAtSelection(int32_t start, int32_t length);
    void CutAt(int32_t offset);

    void InsertStyles(const QList<StylePtr>& runs);
    bool InsertIntoRun(const QString& text);
    bool EditWithinRun(int32_t offset, int32_t length, const QString& text);
    // SetSelection without joining the runs first.
    void PlaceSelection(int32_t anchor, int32_t caret);
    void GatherSelection(int32_t first, int32_t last);
    // The selection's attributes as those of the one run with bag run.
    void TakeSelectionFrom(const claDynamicVariables& run);
    void ApplyGroups(bool paragraph, int32_t first, int32_t last);

    // Styled text string.
    QString RunRecord(const claStyle& run) const;
    // The record's tokens after its text.
    QString AttributeRecord(const claStyle& run) const;
    struct ReadAttributes;
    StylePtr CopyOfRun(const claStyle& run, ReadAttributes& read) const;
    // A new run with run's attributes as its record's tokens read back, taken from read where a
    // run of the same entries was read already.
    StylePtr RunWithAttributesOf(const claStyle& run, ReadAttributes& read) const;
    // Whether the run, copied into this text, reads back as kept.
    bool ReadsBackAsKept(const claStyle& run, const claStyle::ReadBack& kept) const;
    struct Takeable;
    // The run of takeable copied as the run still reads back, made a run of this copy; none
    // when there is none.
    StylePtr TakeOver(const claStyle& run, Takeable& takeable) const;
    // A copy of the runs first to last, into copy, as Duplicate makes them.
    QList<StylePtr> CopiesOfRuns(claStyledText& copy, int32_t first, int32_t last, Takeable& takeable,
                                 claMedia* media, claMedia* media2);
    // Duplicate over earlier, the last copy of this text and unchanged since: earlier's runs
    // but for the ones this text changed since. None when earlier is not that copy. An earlier
    // copy that goes gives up its list of runs, which the copy then changes in place.
    bool DuplicateOver(claStyledText& copy, claStyledText& earlier, bool earlierGoes, claMedia* media, claMedia* media2);
    // Sets the link font over the selection font and the state fonts over the link font.
    void ChainLinkFont();
    // Makes the link font of earlier, a copy about to go, this text's own, over this text's bag:
    // the runs taken over from earlier point at it already.
    void TakeUpLinkFontOf(const claStyledText& earlier);
    // Remembers copy as this text's last copy when its runs are this text's one for one.
    void MarkCopy(claStyledText& copy, int32_t charCount);
    StylePtr ReadRecord(QStringView record) const;
    StylePtr RunOfText(QStringView record) const;
    // The tokens after a record's text.
    static void ReadTokens(QStringView tokens, claDynamicVariables& bag);
    static void CopyMedia(claDynamicVariables& bag, claMedia& source, claMedia& target, QHash<int32_t, int32_t>& copied);

    // HTML export.
    struct PreparedRun
    {
        // The run whose attributes the run has: its words may not be the run's text.
        StylePtr Attributes;
        bool EndsParagraph = false;
        bool IsLink = false;
        // Only for the first run of a paragraph: the paragraph's element type.
        int32_t Type = 0;
        QString Markup;
        QString FontRules;
        // Only for the first run of a paragraph.
        QString ParagraphRules;
    };
    class ExportedFonts;
    void PrepareRuns(claCreateWebsite& site, const std::vector<std::pair<QString, StylePtr>>& runs);
    static PreparedRun PrepareRun(claCreateWebsite& site, const StylePtr& attributes, const QString& text,
                                  bool paragraphStart, ExportedFonts& fonts);
    // The runs SetStyledText would make of styledText in this new text, each as its text and
    // a run of its attributes; none when a record without text would make reading join them otherwise.
    std::optional<std::vector<std::pair<QString, StylePtr>>> RunsOfStyledText(const QString& styledText) const;
    class ClassNames;
    QString OpenParagraph(claHtmlFile& file, ClassNames& names, int32_t type, const QString& rules) const;
    void ExportList(claHtmlFile& file, claCreateWebsite& site, const claStyle& run, QString& pendingList) const;
    void ExportRun(claHtmlFile& file, claCreateWebsite& site, ClassNames& names, const claStyle& run,
                   const PreparedRun& parts) const;

    // PrepareExport's runs, for the build numbered PreparedBuild and the runs as of PreparedEdits.
    std::vector<PreparedRun> Prepared;
    quint64 PreparedBuild = 0;
    quint64 PreparedEdits = 0;

    std::shared_ptr<claTextMeasurer> mMeasurer;
    QHash<QString, QFont> mMeasuredFonts;
    Drawn mDrawn;
    // ListCount as of each line of the last layout, and the top of each line's band below its top.
    QList<int32_t> mLineListCounts;
    QList<int32_t> mLineBandTops;
    // Where the last layout draws a caret after the last character: its x and the bottom of its
    // band. The lines a layout takes over from the one before keep them.
    QPoint mEndCaret;
    // Counts the changes to the runs and their words.
    quint64 mEdits = 0;
    // How many runs at the start and at the end stayed as they were since some moment.
    struct KeptRuns
    {
        int32_t AtStart = 0;
        int32_t AtEnd = 0;
        // After runs first to last of the runCount there are now changed, as RunsChanged says.
        void Narrow(int32_t first, int32_t last, int32_t runCount);
    };
    // Since every run was last measured: the runs kept as they were, and where the run with the
    // widest word, MaxWordWidth's, lay then, counted from the start and from the end; none when
    // that is not known.
    struct Measured
    {
        KeptRuns Kept;
        int32_t WidestFromStart = 0;
        int32_t WidestFromEnd = 0;
    };
    std::optional<Measured> mMeasured;
    quint64 mRunsVisitedByMeasuring = 0;
    // What RunEnds answers, and the runs kept since; none when not known. A key looks up
    // positions several times, and a long text's runs lie all over memory.
    struct KnownRunEnds
    {
        std::vector<int32_t> Ends;
        KeptRuns Kept;
    };
    mutable std::optional<KnownRunEnds> mRunEnds;
    // The runs kept since the last layout, which left every word with a place.
    KeptRuns mKeptSinceLayout;
    mutable quint64 mRunsReadForPositions = 0;
    // The edit count at which an edit's relayout last measured the runs it changed and laid out
    // the runs, until the paint that shows it: that paint need not check every run again.
    mutable std::optional<quint64> mRunsCheckedAt;
    // The edit count and the count of bag changes when every run was last found measured and
    // laid out as it reads; bag changes are counted thread by thread, so a count holds only on
    // the thread that took it.
    struct RunsChecked
    {
        const QThread* Thread = nullptr;
        quint64 Edits = 0;
        quint64 BagChanges = 0;
        bool operator==(const RunsChecked&) const = default;
    };
    RunsChecked RunsNow() const;
    mutable std::optional<RunsChecked> mRunsChecked;
    // RunsNow when every run was last joined with the ones like it.
    std::optional<RunsChecked> mOptimized;
    quint64 mRunsVisitedByJoining = 0;
    quint64 mLinesLaidOut = 0;
    // The words shaped since every word's shape was last dropped.
    int32_t mShapesKept = 0;
    // Counts the layouts.
    quint64 mLayouts = 0;
    // The last caret box CaretBox gave, at offset after layout number Layout.
    struct KeptCaretBox
    {
        int32_t Offset = 0;
        quint64 Layout = 0;
        QRect Box;
    };
    mutable std::optional<KeptCaretBox> mCaretBox;
    mutable quint64 mCaretBoxesMeasured = 0;
    // The last copy of this text, by its number and the edits it had when made, with how many
    // runs at the start and at the end this text kept as they were then, one for one with it.
    struct LastCopy
    {
        quint64 Copy = 0;
        quint64 CopyEdits = 0;
        int32_t CharCount = 0;
        KeptRuns Kept;
    };
    std::optional<LastCopy> mLastCopy;
    // Numbers the copies, never 0.
    quint64 mCopyNumber = 0;
    quint64 mRunsVisitedByCopies = 0;
    quint64 mAttributesReadByCopies = 0;
};
