#include "TextTestSupport.h"

#include "parts/claFontTemplates.h"
#include "support/MediaEntries.h"
#include "text/claCursorBlinkTimer.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPalette>

#include <functional>

namespace {
// Paragraphs of pattern joined by CR, count of them, each pattern's %1 its number from first on.
QString Paragraphs(int count, const char* pattern, int first = 0)
{
    QStringList paragraphs;
    for (int p = first; p < first + count; ++p)
        paragraphs << QString::fromUtf8(pattern).arg(p);
    return paragraphs.join(u'\r');
}

// A surface that only counts the pieces of text drawn on it.
class TextCountingSurface : public QPaintDevice
{
public:
    int TextPieces() const { return mEngine.Pieces; }

    QPaintEngine* paintEngine() const override { return &mEngine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 2000;
        case PdmHeight:
            return 100;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        int Pieces = 0;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem&) override { ++Pieces; }
        Type type() const override { return User; }
    };
    mutable Engine mEngine;
};

struct RunSetup
{
    QString Text;
    int Size = 12;
    int Alignment = 0;
    int Type = 0;
    int Padding = 20;
};

struct LayoutCase
{
    const char* Name;
    int Width;
    QList<RunSetup> Runs;
    QHash<QString, double> Widths;
    QList<QPoint> Boxes; // DrawX and DrawY of every word in text order
    QList<int32_t> LineStarts;
};

class StyledTextLayoutTest : public StyledTextFixture
{
protected:
    void SetRunSetups(const QList<RunSetup>& setups)
    {
        QStringList pieces;
        for (const RunSetup& setup : setups)
            pieces << setup.Text;
        SetRuns(pieces);
        for (int i = 0; i < setups.size(); ++i) {
            claDynamicVariables& run = *Run(i + 1).Dyn;
            run.SetValue("SizeEnabled", true);
            run.SetValue("Size", setups.at(i).Size);
            run.SetValue("AlignmentEnabled", true);
            run.SetValue("Alignment", setups.at(i).Alignment);
            run.SetValue("TextType", setups.at(i).Type);
            run.SetValue("ListPadding", setups.at(i).Padding);
        }
    }
    QList<QPoint> Boxes() const
    {
        QList<QPoint> boxes;
        for (int i = 1; i < text.Style.size(); ++i) {
            for (const claWord& word : text.Style.at(i)->Word)
                boxes << QPoint(word.DrawX, word.DrawY);
        }
        return boxes;
    }
};

class LineLayoutTest : public StyledTextLayoutTest, public testing::WithParamInterface<LayoutCase>
{
};

TEST_P(LineLayoutTest, PlacesWordsAndLines)
{
    measurer->Widths = GetParam().Widths;
    SetRunSetups(GetParam().Runs);
    Draw(GetParam().Width);
    EXPECT_EQ(Boxes(), GetParam().Boxes);
    EXPECT_EQ(text.DrawLineStart, GetParam().LineStarts);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineLayoutTest,
    testing::Values(
        LayoutCase{"WordsFillTheLineExactly", 100, {{"aaaaa bbb c"}}, {}, {{0, 0}, {60, 0}, {0, 12}}, {0, 0, 10}},
        LayoutCase{"CentredLine", 100, {{"aa bbb", 12, 1}}, {}, {{20, 0}, {50, 0}}, {0, 0}},
        LayoutCase{"CentredListLineShiftsByHalfItsIndent", 100, {{"aa bbb", 12, 1, 7}}, {}, {{40, 0}, {70, 0}}, {0, 0}},
        LayoutCase{"CentredListLineWrapsWhatItCounted",
                   100,
                   {{"w1 w2", 12, 1, 7}},
                   {{"w1 ", 40}, {"w2", 36}},
                   {{32, 0}, {52, 12}},
                   {0, 0, 3}},
        LayoutCase{"RightAlignedListIgnoresItsIndent", 100, {{"aaaaa", 12, 2, 7}}, {}, {{50, 0}}, {0, 0}},
        LayoutCase{"ListIndent", 100, {{"ab cd", 12, 0, 9, 30}}, {}, {{30, 0}, {60, 0}}, {0, 0}},
        LayoutCase{"EachListParagraphAtItsOwnIndent",
                   100,
                   {{"ab\r", 12, 0, 9, 20}, {"cd\r", 12, 0, 9, 40}, {"ef", 12, 0, 9, 20}},
                   {},
                   {{20, 0}, {40, 12}, {20, 29}},
                   {0, 0, 3, 6}},
        LayoutCase{"OverWideWordStandsAlone", 100, {{"aaaaaaaaaaaaaa b"}}, {}, {{0, 0}, {0, 12}}, {0, 0, 15}},
        LayoutCase{"ParagraphEndStartsALine", 100, {{"ab\r"}, {"cd"}}, {}, {{0, 0}, {0, 12}}, {0, 0, 3}},
        LayoutCase{"MixedSizesSetTheLineHeight",
                   100,
                   {{"aaa ", 12}, {"bbb ccc ddd eee fff", 24}},
                   {},
                   {{0, 0}, {40, 0}, {0, 24}, {40, 24}, {0, 53}, {40, 53}},
                   {0, 0, 8, 16}},
        LayoutCase{"EmptyRunOpensTheLastLine", 100, {{"ab\r", 12}, {"", 20}}, {}, {{0, 0}}, {0, 0, 3}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.Name); });

// Paragraphs that store what the one before stores share what it reads for its lines; one
// that stores another size, line space or list type reads its own.
TEST_F(StyledTextLayoutTest, EachParagraphLaysOutByWhatItStores)
{
    SetRuns({"one\r", "two\r", "big\r", "three\r", "spaced\r", "listed\r", "four"});
    Run(3).Dyn->SetValue("SizeEnabled", true);
    Run(3).Dyn->SetValue("Size", 30);
    Run(5).Dyn->SetValue("LineSpaceEnabled", true);
    Run(5).Dyn->SetValue("LineSpace", 20);
    Run(6).Dyn->SetValue("TextType", int(claStyle::TypeListPlain));
    Run(6).Dyn->SetValue("ListPadding", 40);
    Draw(300);
    ASSERT_EQ(text.DrawLineTop.size(), 7);
    // A line's height reaches from its top to the next line's.
    const auto heightOf = [&](int line) { return text.DrawLineTop.at(line) - text.DrawLineTop.at(line - 1); };
    const int space = heightOf(2) - 12;
    EXPECT_GT(space, 0);
    EXPECT_EQ(heightOf(3), 30 + space);
    EXPECT_EQ(heightOf(4), 12 + space);
    EXPECT_EQ(heightOf(5), 12 + 20);
    EXPECT_EQ(heightOf(6), 12 + space);
    EXPECT_EQ(Run(6).Word.At(1).DrawX, 40) << "the list indents";
    EXPECT_EQ(Run(7).Word.At(1).DrawX, 0);
}

// A paragraph whose bag changed since the last drawing reads it anew, also where it stored what
// the paragraph before stores.
TEST_F(StyledTextLayoutTest, AParagraphChangedSinceTheLastDrawingLaysOutByWhatItStoresNow)
{
    SetRuns({"one\r", "two\r", "spaced\r", "indented\r", "four"});
    Draw(300);
    const auto heightOf = [&](int line) { return text.DrawLineTop.at(line) - text.DrawLineTop.at(line - 1); };
    const int space = heightOf(2) - 12;
    ASSERT_EQ(heightOf(3), 12 + space);
    Run(3).Dyn->SetValue("LineSpaceEnabled", true);
    Run(3).Dyn->SetValue("LineSpace", 20);
    Run(4).Dyn->SetValue("TextType", int(claStyle::TypeListPlain));
    Run(4).Dyn->SetValue("ListPadding", 40);
    Draw(300);
    EXPECT_EQ(heightOf(3), 12 + 20);
    EXPECT_EQ(Run(4).Word.At(1).DrawX, 40);
}

// A run changed where the text cannot see it, as through its templates, is laid out anew by the
// next drawing even where its lines cannot show.
TEST_F(StyledTextLayoutTest, ADrawingLaysOutAnewARunThatReadsOtherwise)
{
    QStringList pieces;
    for (int p = 0; p < 60; ++p)
        pieces << QStringLiteral("paragraph %1\r").arg(p);
    SetRuns(pieces);
    Draw(300, 5, 7);
    ASSERT_GT(text.DrawLineTop.at(50), image.height()) << "the changed run lies below what shows";
    Run(51).Dyn->SetValue("LineSpaceEnabled", true);
    Run(51).Dyn->SetValue("LineSpace", 20);
    Draw(300, 5, 7);
    const QList<int32_t> tops = text.DrawLineTop;
    // Drawn elsewhere first, the drawing lays out every line anew.
    Draw(300, 6, 7);
    Draw(300, 5, 7);
    EXPECT_EQ(tops, text.DrawLineTop);
}

// A drawing after a change of the template the runs follow lays the text out anew, though
// nothing in the text changed: a value of the template, and the template taken away.
TEST_F(StyledTextLayoutTest, ADrawingAfterAChangeOfTheRunsTemplateLaysOutAnew)
{
    const struct
    {
        const char* Name;
        std::function<void(claFontTemplates&, int32_t)> Change;
    } changes[] = {
        {"size changed", [](claFontTemplates& templates, int32_t id) { templates.GetFont(id)->Dyn->SetValue("Size", 40); }},
        {"template removed", [](claFontTemplates& templates, int32_t id) { templates.RemoveFont(id); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.Name);
        auto font = std::make_shared<claFont>(std::make_shared<claDynamicVariables>(), QString(), &project, true);
        font->Dyn->SetValue("SizeEnabled", true);
        font->Dyn->SetValue("Size", 24);
        const int32_t id = project.FontTemplates->AddFont(font, QStringLiteral("Large"));
        SetRuns({"one\r", "two"});
        for (int r = 1; r <= 2; ++r)
            Run(r).Dyn->SetValue("TemplateFont", id);
        Draw(300);
        const QList<int32_t> tops = text.DrawLineTop;
        Draw(300);
        change.Change(*project.FontTemplates, id);
        Draw(300);
        EXPECT_NE(text.DrawLineTop, tops);
    }
}

// With nothing changed since the last drawing but the caret, the next drawing measures no run:
// a caret moving through a long text costs what the lines in view cost.
TEST_F(StyledTextLayoutTest, ADrawingAfterACaretMoveMeasuresNoRun)
{
    text.InsertText(Paragraphs(40, "Paragraph %1 with some words"));
    Draw(230, 5, 7);
    text.SetSelection(10, 10);
    const quint64 visited = text.RunsVisitedByMeasuring();
    Draw(230, 5, 7);
    EXPECT_EQ(text.RunsVisitedByMeasuring(), visited);
}

TEST_F(StyledTextLayoutTest, AnEmptyTextIsATextHeightHigh)
{
    SetRuns({""});
    EXPECT_EQ(Draw(100), 15);
    EXPECT_EQ(text.DrawLineStart, (QList<int32_t>{0, 0}));
}

// The text item's box is as high as the text says: the last line's descenders and the caret
// after it lie inside, with no more than a pixel or two of room below them.
TEST_F(StyledTextLayoutTest, TheHeightHoldsTheLastLineAndTheCaret)
{
    const struct
    {
        const char* Name;
        QList<RunSetup> Runs;
    } cases[] = {
        {"OneLine", {{"gg"}}},
        {"WrappedLines", {{"gg gg gg"}}},
        {"EmptyLastParagraph", {{"gg\r"}, {"", 20}}},
        {"LargerFontBeforeTheLastRun", {{"gg\r"}, {"gg ", 24}, {"a"}}},
    };
    constexpr int top = 7;
    for (const auto& [name, runs] : cases) {
        SCOPED_TRACE(name);
        SetRunSetups(runs);
        text.BlinkTimer->CursorVisible = true;
        text.SetSelection(text.GetCharCount(), text.GetCharCount());
        image.fill(Qt::white);
        const int height = Draw(50, 5, top);
        int lowestDrawn = -1;
        for (int row = 0; row < image.height(); ++row)
            for (int column = 0; column < image.width(); ++column)
                if (image.pixelColor(column, row) != QColor(Qt::white))
                    lowestDrawn = row;
        EXPECT_LT(lowestDrawn, top + height);
        EXPECT_GE(lowestDrawn, top + height - 3);
    }
}

TEST_F(StyledTextLayoutTest, MaxWordWidthIsWidestWordPlusOne)
{
    measurer->Widths = {{"aaa ", 40}, {"bbb", 55}};
    SetRuns({"aaa ", "bbb"});
    Draw(100);
    EXPECT_EQ(text.MaxWordWidth, 56);
}

TEST_F(StyledTextLayoutTest, NumberedItemsCountUntilAPlainParagraph)
{
    SetRunSetups({{"a\r", 12, 0, 8}, {"b\r", 12, 0, 9}, {"c\r", 12, 0, 8}});
    Draw(100);
    EXPECT_EQ(text.ListCount, 2);
    SetRunSetups({{"a\r", 12, 0, 8}, {"b\r"}, {"c", 12, 0, 8}});
    Draw(100);
    EXPECT_EQ(text.ListCount, 1);
}

TEST_F(StyledTextLayoutTest, BulletPictureRaisesTheLine)
{
    SetRunSetups({{"ab", 12, 0, 12}});
    Draw(100);
    EXPECT_EQ(Run(1).Word(1).DrawHeight, std::max(12, text.IconNone.height()));
}

TEST_F(StyledTextLayoutTest, SelectionAndCaretAreDrawn)
{
    SetRuns({"ab cd"});
    text.SetSelection(1, 4);
    Draw(100, 0, 0);
    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight).toRgb();
    EXPECT_EQ(image.pixelColor(12, 1), highlight) << "second character of the first word";
    EXPECT_EQ(image.pixelColor(32, 1), highlight) << "first character of the second word";
    EXPECT_NE(image.pixelColor(45, 1), highlight);

    image.fill(Qt::white);
    text.BlinkTimer->CursorVisible = true;
    text.SetSelection(5, 5);
    Draw(100, 0, 0);
    EXPECT_EQ(image.pixelColor(50, 5), QColor(Qt::black)) << "caret after the last word";
}

TEST_F(StyledTextLayoutTest, TheSelectionCoversTheDescendersOfEveryLine)
{
    measurer->Widths = {{"gg ", 40}};
    SetRunSetups({{"gg gg ", 12}});
    text.SetSelection(0, 6);
    Draw(50);
    const claWord& first = Run(1).Word(1);
    const claWord& second = Run(1).Word(2);
    ASSERT_GT(second.DrawY, first.DrawY) << "two lines";
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&probe);
    Run(1).SetGraphics(g);
    const int letters = qRound(QFontMetricsF(g.font(), g.device()).horizontalAdvance("gg"));
    g.end();

    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight).toRgb();
    for (const claWord* word : {&first, &second}) {
        const int baseline = word->DrawY + word->DrawHeight;
        EXPECT_EQ(image.pixelColor(word->DrawX + letters + 1, baseline + 1), highlight) << "below the baseline";
    }
    // The second line's highlight leaves the first line's descenders standing.
    int descenderPixels = 0;
    const int firstBaseline = first.DrawY + first.DrawHeight;
    for (int row = firstBaseline + 1; row <= firstBaseline + 2; ++row) {
        for (int column = first.DrawX; column < first.DrawX + letters; ++column) {
            const QColor pixel = image.pixelColor(column, row);
            descenderPixels += pixel != highlight && pixel != QColor(Qt::white);
        }
    }
    EXPECT_GT(descenderPixels, 0);
}

TEST_F(StyledTextLayoutTest, LayoutIsTheSameAtEveryZoom)
{
    claStyledText real(std::make_shared<claDynamicVariables>(), &project, std::make_shared<claTextMeasurer>());
    real.InsertText("The quick brown fox jumps over the lazy dog\rand runs away");
    const auto boxesAt = [&](double zoom) {
        QPainter g(&image);
        g.scale(zoom, zoom);
        real.CalculateWidth(g);
        real.Update(g, 3, 4, 120, nullptr, 0, 0);
        QList<QPoint> boxes;
        for (int i = 1; i < real.Style.size(); ++i) {
            for (const claWord& word : real.Style.at(i)->Word)
                boxes << QPoint(word.DrawX, word.DrawY);
        }
        return boxes;
    };
    EXPECT_EQ(boxesAt(1.0), boxesAt(2.5));
}

// A painter that shows only part of a long text draws that part as a drawing of the whole text does,
// and still places every word.
TEST_F(StyledTextLayoutTest, APartlyShownTextDrawsWhatShowsAsTheWholeDrawingDoes)
{
    claStyledText real(std::make_shared<claDynamicVariables>(), &project, std::make_shared<claTextMeasurer>());
    real.InsertText(Paragraphs(40, "Paragraph %1 gjpqy with some words that wrap over several lines of the text"));
    real.SetSelection(300, 420);
    const auto draw = [&](QImage& surface, const QTransform& transform, const QRect& clip) {
        surface.fill(Qt::white);
        QPainter g(&surface);
        if (!clip.isNull())
            g.setClipRect(clip);
        g.setTransform(transform);
        real.CalculateWidth(g);
        real.Update(g, 5, 7, 230, nullptr, real.SelStart(), real.SelLength());
    };
    const auto boxes = [&] {
        QList<QPoint> placed;
        for (int i = 1; i < real.Style.size(); ++i)
            for (const claWord& word : real.Style.at(i)->Word)
                placed << QPoint(word.DrawX, word.DrawY);
        return placed;
    };
    QImage whole(250, 4000, QImage::Format_ARGB32_Premultiplied);
    draw(whole, QTransform(), QRect());
    const QList<QPoint> wholeBoxes = boxes();
    const QList<int32_t> wholeLines = real.DrawLineStart;
    ASSERT_GT(wholeLines.size(), 60);

    struct View
    {
        const char* Name;
        int Scroll;
        QRect Clip;
    };
    for (const View& view : {View{"top", 0, {}}, View{"scrolled", 333, {}}, View{"clipped", 611, {0, 47, 250, 61}},
                             View{"below the end", 3850, {}}}) {
        QImage part(250, 150, QImage::Format_ARGB32_Premultiplied);
        draw(part, QTransform::fromTranslate(0, -view.Scroll), view.Clip);
        QImage expected = whole.copy(0, view.Scroll, 250, 150);
        if (!view.Clip.isNull()) {
            QImage unclipped = expected;
            expected.fill(Qt::white);
            QPainter(&expected).drawImage(view.Clip.topLeft(), unclipped.copy(view.Clip));
        }
        EXPECT_EQ(part, expected) << view.Name;
        EXPECT_EQ(boxes(), wholeBoxes) << view.Name;
        EXPECT_EQ(real.DrawLineStart, wholeLines) << view.Name;
    }

    // A surface of two device pixels a pixel shows the same rows.
    QImage sharpWhole(500, 8000, QImage::Format_ARGB32_Premultiplied);
    sharpWhole.setDevicePixelRatio(2);
    draw(sharpWhole, QTransform(), QRect());
    QImage sharpPart(500, 300, QImage::Format_ARGB32_Premultiplied);
    sharpPart.setDevicePixelRatio(2);
    draw(sharpPart, QTransform::fromTranslate(0, -333), QRect());
    QImage sharpExpected = sharpWhole.copy(0, 666, 500, 300);
    sharpExpected.setDevicePixelRatio(2);
    EXPECT_EQ(sharpPart, sharpExpected);
}

// A drawing of the top of a long text lays out anew what changed below it since the last layout:
// another font family, another bullet picture, or an edit not laid out since. Its lines are those
// of the same text read afresh.
TEST_F(StyledTextLayoutTest, APartlyShownTextLaysOutWhatChangedBelowWhatShows)
{
    AddMediaEntries(*project.Media, {{5, RedPng(8, 4)}, {6, RedPng(8, 60)}});
    constexpr int Changed = 30;
    const struct
    {
        const char* Name;
        std::function<void(claStyledText&)> Change;
    } changes[] = {
        {"font family",
         [](claStyledText& text) {
             text.Style.at(Changed)->Dyn->SetValue("FontEnabled", true);
             text.Style.at(Changed)->Dyn->SetValue("Font", "DejaVu Sans Mono");
         }},
        {"bullet picture", [](claStyledText& text) { text.Style.at(Changed)->Dyn->SetValue("ListPictureId", 6); }},
        {"edit",
         [](claStyledText& text) {
             int32_t at = 3;
             for (int k = 1; k < Changed; ++k)
                 at += text.Style.at(k)->GetCharCount();
             text.SetSelection(at, at);
             text.InsertText(QStringLiteral("many more words typed into the paragraph"));
         }},
    };
    const auto drawTop = [](claStyledText& text) {
        QImage top(250, 150, QImage::Format_ARGB32_Premultiplied);
        QPainter g(&top);
        text.CalculateWidth(g);
        return text.Update(g, 5, 7, 230, nullptr, text.SelStart(), text.SelLength());
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        claStyledText shown(std::make_shared<claDynamicVariables>(), &project, std::make_shared<claTextMeasurer>());
        shown.InsertText(Paragraphs(40, "Paragraph %1 with some words that wrap over lines", 1));
        claDynamicVariables& listed = *shown.Style.at(Changed)->Dyn;
        listed.SetValue("TextType", int(claStyle::TypeListPicture));
        listed.SetValue("ListHasPicture", true);
        listed.SetValue("ListPictureId", 5);
        drawTop(shown);
        ASSERT_GT(shown.DrawLineTop.last(), 150) << "the changed paragraph lies below what shows";
        change(shown);
        const int height = drawTop(shown);
        const QList<int32_t> starts = shown.DrawLineStart;
        const QList<int32_t> tops = shown.DrawLineTop;

        claStyledText fresh(std::make_shared<claDynamicVariables>(), &project, std::make_shared<claTextMeasurer>());
        fresh.SetStyledText(shown.GetStyledText(0, shown.GetCharCount()));
        EXPECT_EQ(height, drawTop(fresh));
        EXPECT_EQ(starts, fresh.DrawLineStart);
        EXPECT_EQ(tops, fresh.DrawLineTop);
    }
}

// After a key, a drawing of part of a long text takes the lines above and below that part from the
// layout after the key: it shows what a fresh drawing shows, and leaves the words elsewhere alone.
TEST_F(StyledTextLayoutTest, ADrawingAfterAKeyLaysOutOnlyTheLinesThatCanShow)
{
    const QString paragraphs = Paragraphs(40, "Paragraph %1 gjpqy with some words that wrap over several lines of the text");
    const auto draw = [](claStyledText& text, QImage& surface, int scroll) {
        surface.fill(Qt::white);
        QPainter g(&surface);
        g.setTransform(QTransform::fromTranslate(0, -scroll));
        text.CalculateWidth(g);
        text.Update(g, 5, 7, 230, nullptr, text.SelStart(), text.SelLength());
    };
    const auto realText = [&] {
        return std::make_shared<claStyledText>(std::make_shared<claDynamicVariables>(), &project,
                                               std::make_shared<claTextMeasurer>());
    };
    constexpr int Scroll = 1333;
    QImage whole(250, 4000, QImage::Format_ARGB32_Premultiplied);
    QImage part(250, 150, QImage::Format_ARGB32_Premultiplied);

    auto typed = realText();
    typed->InsertText(paragraphs);
    draw(*typed, whole, 0);
    typed->SetSelection(1500, 1500);
    typed->InsertText(QStringLiteral("q"));
    ASSERT_TRUE(typed->RelayOutAfterEdit(1500, typed->SelTo));
    claWord& first = typed->Style.at(1)->Word.At(1);
    claWord& last = typed->Style.at(40)->Word.At(1);
    first.DrawY = last.DrawY = -12345;
    draw(*typed, part, Scroll);
    EXPECT_EQ(first.DrawY, -12345);
    EXPECT_EQ(last.DrawY, -12345);

    auto fresh = realText();
    fresh->InsertText(QString(paragraphs).insert(1500, u'q'));
    fresh->SetSelection(1501, 1501);
    draw(*fresh, whole, 0);
    EXPECT_EQ(part, whole.copy(0, Scroll, 250, 150));
    EXPECT_EQ(typed->DrawLineStart, fresh->DrawLineStart);
    EXPECT_EQ(typed->DrawLineTop, fresh->DrawLineTop);
}

// A key that leaves a long text as many lines changes its line tables where they are: a key costs
// no copy of every line.
TEST_F(StyledTextLayoutTest, AKeyChangesTheLinesOfALongTextWhereTheyAre)
{
    text.InsertText(Paragraphs(40, "Paragraph %1 with some words that wrap over several lines of the text"));
    Draw(230, 5, 7);
    const qsizetype lines = text.DrawLineStart.size();
    const int32_t* starts = text.DrawLineStart.constData();
    const int32_t* tops = text.DrawLineTop.constData();
    const int32_t at = text.DrawLineStart.at(lines / 2) + 2;
    text.SetSelection(at, at);
    text.InsertText(QStringLiteral("q"));
    ASSERT_TRUE(text.RelayOutAfterEdit(at, text.SelTo));
    ASSERT_EQ(text.DrawLineStart.size(), lines);
    EXPECT_EQ(text.DrawLineStart.constData(), starts);
    EXPECT_EQ(text.DrawLineTop.constData(), tops);
}

// A key in the first lines of a long text lays out its paragraph again, not the paragraphs after
// it: their lines start as before and are taken over, and their words keep their places.
TEST_F(StyledTextLayoutTest, AKeyInTheFirstLinesLeavesTheParagraphsAfterAlone)
{
    text.InsertText(Paragraphs(20, "Paragraph %1 with some words that wrap over several lines of the text"));
    Draw(230, 5, 7);
    claWord& last = text.Style.at(20)->Word.At(1);
    for (const int32_t at : {3, text.DrawLineStart.at(1) + 2}) {
        SCOPED_TRACE(at);
        last.DrawY = -12345;
        text.SetSelection(at, at);
        text.InsertText(QStringLiteral("q"));
        ASSERT_TRUE(text.RelayOutAfterEdit(at, text.SelTo));
        EXPECT_EQ(last.DrawY, -12345);
    }
}

// The relayout after a key measures the runs the key changed, not every run of a long text; a
// word the key widened past all others is the text's widest at once.
TEST_F(StyledTextLayoutTest, AKeyMeasuresOnlyTheRunsItChanged)
{
    text.InsertText(Paragraphs(40, "Paragraph %1 with some words"));
    Draw(230, 5, 7);
    const int32_t widest = text.MaxWordWidth;
    const int32_t at = text.GetCharCount() / 2;
    text.SetSelection(at, at);
    const quint64 visited = text.RunsVisitedByMeasuring();
    text.InsertText(QStringLiteral("qqqqqqqqqqqqqqqqqqqq"));
    ASSERT_TRUE(text.RelayOutAfterEdit(at, text.SelTo));
    EXPECT_LE(text.RunsVisitedByMeasuring() - visited, 3u);
    EXPECT_GT(text.MaxWordWidth, widest);
}

// After a key the text's widest word is the one a measuring of the whole text finds: a wide word
// the key split no longer counts, one in a paragraph the key left alone still does.
TEST_F(StyledTextLayoutTest, AKeyLeavesTheWidestWordThatMeasuringAllFinds)
{
    const QString content = Paragraphs(20, "Paragraph %1 with some words") + QStringLiteral("\rWidestwordofthemall end");
    const auto measured = [&](const QString& words) {
        auto made = std::make_shared<claStyledText>(std::make_shared<claDynamicVariables>(), &project, measurer);
        made->InsertText(words);
        QPainter g(&image);
        made->CalculateWidth(g);
        made->Update(g, 0, 0, 230, nullptr, made->SelStart(), made->SelLength());
        return made;
    };
    const struct
    {
        const char* Name;
        int32_t At;
        QString Typed;
    } keys[] = {{"splitting the widest word", static_cast<int32_t>(content.size()) - 10, " "},
                {"elsewhere", 3, "q"},
                {"widening a word past it", 3, "qqqqqqqqqqqqqqqqqqqqqqqqq"}};
    for (const auto& key : keys) {
        SCOPED_TRACE(key.Name);
        const auto typed = measured(content);
        typed->SetSelection(key.At, key.At);
        typed->InsertText(key.Typed);
        ASSERT_TRUE(typed->RelayOutAfterEdit(key.At, typed->SelTo));
        EXPECT_EQ(typed->MaxWordWidth, measured(typed->PlainText())->MaxWordWidth);
    }
}

// Every word is drawn in its own run's colour and style, never in those of the run drawn before it:
// each word of a text mixing two appearances looks as in a text of its appearance alone.
TEST_F(StyledTextLayoutTest, EachWordIsDrawnInItsOwnRunsAppearance)
{
    struct Appearance
    {
        const char* Name;
        QList<std::pair<QString, QVariant>> Values;
    };
    const Appearance appearances[] = {{"red", {{"ColorEnabled", true}, {"Color", QColor(Qt::red)}}},
                                      {"bold", {{"StyleEnabled", true}, {"Bold", true}}}};
    // The last run is set up for the text's height whether it draws or not: the words lie before it.
    const QStringList pieces{"ab ", "ab ", "ab ", "end"};
    // The first word's pictures as the runs given the appearance draw it.
    const auto drawn = [&](const Appearance& appearance, const QList<int>& runs) {
        image.fill(Qt::white);
        SetRuns(pieces);
        for (const int run : runs)
            for (const auto& [key, value] : appearance.Values)
                Run(run).Dyn->SetValue(key, value);
        Draw(300);
        QList<QImage> words;
        for (int run = 1; run < pieces.size(); ++run) {
            const claWord& word = Run(run).Word(1);
            words << image.copy(word.DrawX, word.DrawY, word.DrawWidth, word.DrawHeight + 5);
        }
        return words;
    };
    for (const Appearance& appearance : appearances) {
        SCOPED_TRACE(appearance.Name);
        const QList<QImage> plain = drawn(appearance, {});
        const QList<QImage> styled = drawn(appearance, {1, 2, 3});
        EXPECT_NE(plain.at(0), styled.at(0)) << "the appearance shows";
        for (const QList<int>& middle : {QList<int>{2}, QList<int>{1, 3}}) {
            const QList<QImage> mixed = drawn(appearance, middle);
            for (int run = 1; run < pieces.size(); ++run)
                EXPECT_EQ(mixed.at(run - 1), (middle.contains(run) ? styled : plain).at(run - 1)) << "run " << run;
        }
    }
}

// Typing into a run measures the words it makes in the run's font: the widths are those a fresh
// reading of the same text measures, not those of the painter's default font.
TEST_F(StyledTextLayoutTest, TypedWordsAreMeasuredInTheirRunsFont)
{
    const auto real = [this] {
        return std::make_shared<claStyledText>(std::make_shared<claDynamicVariables>(), &project,
                                               std::make_shared<claTextMeasurer>());
    };
    const auto widths = [](const claStyledText& measured) {
        QList<int32_t> all;
        for (int i = 1; i < measured.Style.size(); ++i)
            for (const claWord& word : measured.Style.at(i)->Word)
                all << word.DrawWidth;
        return all;
    };
    const auto draw = [this](claStyledText& drawn) {
        QPainter g(&image);
        drawn.CalculateWidth(g);
        drawn.Update(g, 0, 0, 500, nullptr, drawn.SelStart(), drawn.SelLength());
    };
    auto typed = real();
    typed->InsertText("Wide words here\rlast");
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"SizeEnabled", true}, {"Size", 30}, {"StyleEnabled", true}, {"Bold", true}})
        typed->Style.at(1)->Dyn->SetValue(key, value);
    draw(*typed);
    typed->SetSelection(3, 3);
    typed->InsertText("mm");
    typed->SetSelection(9, 9);
    typed->InsertText(" W");
    typed->SetSelection(12, 12);
    typed->DeleteSelection(false);
    draw(*typed);
    const QList<int32_t> typedWidths = widths(*typed);

    auto fresh = real();
    fresh->SetStyledText(typed->GetStyledText(0, typed->GetCharCount()));
    draw(*fresh);
    EXPECT_EQ(fresh->PlainText(), "Widmme wo Wds here\rlast");
    EXPECT_EQ(typedWidths, widths(*fresh));
}

TEST_F(StyledTextLayoutTest, HitTestingFindsEveryOffsetItsDrawingPlaced)
{
    text.InsertText("one two three\rfour five\r\rsix seven eight nine");
    Draw(90, 10, 20);
    int32_t offset = 0;
    for (int i = 1; i < text.Style.size(); ++i) {
        for (const claWord& word : text.Style.at(i)->Word) {
            for (int k = 0; k < word.Text.size(); ++k)
                EXPECT_EQ(text.GetCharAtPos(word.DrawX + 10 * k + 2, word.DrawY + 2), offset + k) << offset + k;
            offset += static_cast<int32_t>(word.Text.size());
        }
    }
    EXPECT_EQ(text.GetCharAtPos(500, 500), text.GetCharCount());
    EXPECT_EQ(text.GetCharAtPos(0, 0), 0) << "left of and above everything";
    EXPECT_EQ(text.GetCharAtPos(0, 20 + 13), 0) << "left of every word of a later line";
    EXPECT_EQ(text.GetCharAtPos(10 + 5, 21), 1) << "the middle of a character puts the caret after it";
}

TEST_F(StyledTextLayoutTest, ReLayoutMeasuresOnlyChangedWords)
{
    QStringList words;
    for (int i = 0; i < 300; ++i)
        words << QStringLiteral("word%1").arg(i);
    text.InsertText(words.join(' '));
    Draw(200);
    EXPECT_EQ(measurer->Calls, 300);
    measurer->Calls = 0;
    Draw(200);
    EXPECT_EQ(measurer->Calls, 0);

    measurer->Measured.clear();
    text.SetSelection(11, 11);
    text.InsertText("x");
    Draw(200);
    EXPECT_EQ(measurer->Measured, QStringList{"word1x "});
}

TEST_F(StyledTextLayoutTest, RunsAreMeasuredInTheirOwnFonts)
{
    SetRunSetups({{"aa ", 12}, {"aa ", 20}, {"bb ", 12}, {"aa ", 12}, {"aa"}});
    Run(4).Dyn->SetValue("HasLink", true);
    Run(5).Dyn->SetValue("Bold", true);
    Run(5).Dyn->SetValue("StyleEnabled", true);
    QPainter g(&image);
    text.CalculateWidth(g);
    EXPECT_EQ(measurer->Measured, (QStringList{"aa ", "aa ", "bb ", "aa ", "aa"}));
    measurer->Calls = 0;
    text.CalculateWidth(g);
    EXPECT_EQ(measurer->Calls, 0);
    Run(1).Dyn->SetValue("Size", 30);
    text.CalculateWidth(g);
    EXPECT_EQ(measurer->Calls, 1) << "a run whose font changed is measured anew";
}

TEST(claTextMeasurerTest, WordWidthsAreRoundedAndKeptPerFont)
{
    FixedMeasurer measurer;
    measurer.Widths = {{"a", 4.5}, {"b", 4.49}};
    QFont small;
    small.setPixelSize(10);
    QFont large;
    large.setPixelSize(20);
    EXPECT_EQ(measurer.WordWidth(small, "a"), 5);
    EXPECT_EQ(measurer.WordWidth(small, "b"), 4);
    EXPECT_EQ(measurer.WordWidth(small, "a"), 5);
    EXPECT_EQ(measurer.Calls, 2);
    measurer.WordWidth(large, "a");
    EXPECT_EQ(measurer.Calls, 3);
}

}

namespace {

// What a layout leaves for the editing and the drawing: lines, their tops, the list number and
// every word's box.
struct LayoutState
{
    QList<int32_t> Lines;
    QList<int32_t> Tops;
    int32_t ListCount = 0;
    QList<QList<int32_t>> Boxes;
    int32_t Height = 0;
    // The caret's box at each line's start and at the end: where the lines' bands start.
    QList<QList<int32_t>> Carets;
};

// Where two layouts part: the first line, top or box that differs.
template <typename T>
std::string FirstDifference(const char* what, const QList<T>& a, const QList<T>& b)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || a.at(i) != b.at(i))
            return std::string(what) + " " + std::to_string(i) + ": " + testing::PrintToString(a.mid(i, 3)) + " against "
                   + testing::PrintToString(b.mid(i, 3));
    return std::string();
}

std::string Difference(const LayoutState& a, const LayoutState& b)
{
    std::string difference = FirstDifference("line", a.Lines, b.Lines) + FirstDifference("top", a.Tops, b.Tops)
                             + FirstDifference("box", a.Boxes, b.Boxes) + FirstDifference("caret", a.Carets, b.Carets);
    if (a.ListCount != b.ListCount)
        difference += "list count " + std::to_string(a.ListCount) + " against " + std::to_string(b.ListCount);
    if (a.Height != b.Height)
        difference += "height " + std::to_string(a.Height) + " against " + std::to_string(b.Height);
    return difference;
}

enum class Edit { Insert, InsertWord, Delete, ParagraphBreak, Style, ColouredInsert, InsertLine, DeleteLine };

// More than a line's width of words, and more than a line's characters: inserted or deleted,
// the paragraph gets a line more, or one fewer.
const QString LineOfWords = QStringLiteral("qqqq ").repeated(10);
constexpr int32_t LineOfCharacters = 50;
enum class Where { Start, Middle, End };

struct EditCase
{
    std::string Name;
    // Words in each paragraph; 0 for one paragraph of all words.
    int WordsPerParagraph;
    Where At;
    Edit Kind;
};

class IncrementalLayoutTest : public StyledTextLayoutTest, public testing::WithParamInterface<EditCase>
{
protected:
    static constexpr int Width = 230;
    static constexpr int Words = 400;

    void SetUp() override
    {
        const QStringList sentence = QStringLiteral("Lorem ipsum dolor sit amet consectetur adipiscing elit").split(' ');
        QStringList pieces{QString()};
        for (int w = 0; w < Words; ++w) {
            if (GetParam().WordsPerParagraph > 0 && w > 0 && w % GetParam().WordsPerParagraph == 0)
                pieces.back() += '\r', pieces << QString();
            else if (w > 0)
                pieces.back() += ' ';
            pieces.back() += sentence.at(w % sentence.size());
        }
        QList<RunSetup> setups;
        for (const QString& piece : pieces)
            setups.append({piece, 12, 0, GetParam().WordsPerParagraph > 0 ? int(claStyle::TypeListNumbered) : 0});
        SetRunSetups(setups);
        Draw(Width, 5, 7);
    }

    int32_t Offset() const
    {
        switch (GetParam().At) {
        case Where::Start: return 3;
        case Where::Middle: return text.GetCharCount() / 2;
        case Where::End: return text.GetCharCount() - 3;
        }
        return 0;
    }

    // Makes the edit at the caret; returns where it started.
    int32_t MakeEdit(int32_t at)
    {
        text.SetSelection(at, at);
        switch (GetParam().Kind) {
        case Edit::Insert: text.InsertText("q"); return at;
        case Edit::InsertWord: text.InsertText("q "); return at;
        case Edit::Delete: {
            const int32_t start = text.PreviousCharacter(at);
            text.DeleteSelection(false);
            return start;
        }
        case Edit::ParagraphBreak: text.InsertText("\r"); return at;
        case Edit::InsertLine: text.InsertText(LineOfWords); return at;
        case Edit::DeleteLine: {
            const int32_t start = std::max(at - LineOfCharacters, 0);
            text.SetSelection(start, at);
            text.DeleteSelection(false);
            return start;
        }
        case Edit::Style:
            text.SetSelection(at, at + 5);
            text.SelectionDyn->SetValue("SizeEnabled", true);
            text.SelectionDyn->SetValue("Size", 20);
            text.SelectionChanged.SetValue("Size", true);
            text.SetStyleOfSelection(false);
            return at;
        // Typed in a colour of its own, the text cuts its run at the caret: the words after the
        // caret are cut anew, while the lines a little further on start as before.
        case Edit::ColouredInsert:
            text.SetSelection(at, at);
            text.SelectionDyn->SetValue("ColorEnabled", true);
            text.SelectionDyn->SetValue("Color", QColor(Qt::red));
            text.InsertText("q");
            return at;
        }
        return at;
    }

    LayoutState State() const
    {
        LayoutState state{text.DrawLineStart, text.DrawLineTop, text.ListCount, {}, text.LaidOutHeight(), {}};
        for (int i = 1; i < text.Style.size(); ++i)
            for (const claWord& word : text.Style.at(i)->Word)
                state.Boxes.append({word.DrawX, word.DrawY, word.DrawHeight});
        for (const int32_t start : text.DrawLineStart.mid(1) + QList<int32_t>{text.GetCharCount()}) {
            const QRect caret = text.CaretBox(start).value_or(QRect());
            state.Carets.append({caret.x(), caret.y(), caret.width(), caret.height()});
        }
        return state;
    }
};

TEST_P(IncrementalLayoutTest, LaysOutAsAWholeLayoutDoes)
{
    // One edit after a whole layout, then three, each laid out after the one before.
    for (const int edits : {1, 3}) {
        SCOPED_TRACE(edits);
        for (int edit = 1; edit <= edits; ++edit) {
            const int32_t start = MakeEdit(Offset());
            text.RelayOutAfterEdit(start, text.SelTo);
        }
        const LayoutState incremental = State();
        // Drawn elsewhere first, the drawing lays out every line anew.
        Draw(Width, 6, 7);
        Draw(Width, 5, 7);
        EXPECT_EQ(Difference(incremental, State()), "");
    }
}

std::vector<EditCase> EditCases()
{
    const std::pair<const char*, int> texts[] = {{"OneParagraph", 0}, {"Paragraphs", 30}};
    const std::pair<const char*, Where> places[] = {{"AtTheStart", Where::Start}, {"InTheMiddle", Where::Middle}, {"AtTheEnd", Where::End}};
    const std::pair<const char*, Edit> edits[] = {{"Insert", Edit::Insert}, {"InsertWord", Edit::InsertWord},
                                                  {"Delete", Edit::Delete}, {"ParagraphBreak", Edit::ParagraphBreak},
                                                  {"Style", Edit::Style}, {"ColouredInsert", Edit::ColouredInsert},
                                                  {"InsertLine", Edit::InsertLine}, {"DeleteLine", Edit::DeleteLine}};
    std::vector<EditCase> cases;
    for (const auto& [textName, perParagraph] : texts)
        for (const auto& [placeName, place] : places)
            for (const auto& [editName, edit] : edits)
                cases.push_back({std::string(editName) + placeName + "Of" + textName, perParagraph, place, edit});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Edits, IncrementalLayoutTest, testing::ValuesIn(EditCases()),
                         [](const testing::TestParamInfo<EditCase>& info) { return info.param.Name; });

// An edit that gives its paragraph a line more, or takes one, lays out the lines of that
// paragraph only: the lines after it move with it.
TEST_F(StyledTextLayoutTest, AnEditThatAddsOrTakesALineLaysOutOnlyItsParagraph)
{
    const char* pattern = "Paragraph %1 of words that wrap over more than one line";
    text.InsertText(Paragraphs(40, pattern));
    Draw(230, 5, 7);
    const qsizetype linesBefore = text.DrawLineStart.size();
    const auto at = static_cast<int32_t>(Paragraphs(1, pattern).size() + 4);
    const std::function<void()> edits[] = {[&] { text.InsertText(LineOfWords); },
                                           [&] {
                                               text.SetSelection(at, at + LineOfCharacters);
                                               text.DeleteSelection(false);
                                           }};
    for (const auto& edit : edits) {
        const qsizetype lines = text.DrawLineStart.size();
        const quint64 laidOut = text.LinesLaidOut();
        text.SetSelection(at, at);
        edit();
        ASSERT_TRUE(text.RelayOutAfterEdit(at, text.SelTo));
        EXPECT_NE(text.DrawLineStart.size(), lines);
        EXPECT_LT(text.LinesLaidOut() - laidOut, 8u);
    }
    EXPECT_EQ(text.DrawLineStart.size(), linesBefore);
}

// A drawing of a text whose last layout is of it as it is, where and as wide, lays out no line: it
// draws each line as that layout placed it, the list markers, the selection and the caret
// included, as a drawing that lays the text out does, in whole or in part.
TEST_F(StyledTextLayoutTest, ADrawingOfAnUnchangedLayoutLaysNothingOut)
{
    claStyledText real(std::make_shared<claDynamicVariables>(), &project, std::make_shared<claTextMeasurer>());
    real.InsertText(Paragraphs(14, "Item %1 gjpqy with words that wrap over more than one line") + u'\r');
    const int types[] = {0, 8, 8, 9, 10, 11, 7, 0, 8, 8, 0, 0, 9, 8, 8};
    for (int i = 1; i < real.Style.size(); ++i) {
        claDynamicVariables& run = *real.Style.at(i)->Dyn;
        run.SetValue("TextType", types[i - 1]);
        run.SetValue("AlignmentEnabled", true);
        run.SetValue("Alignment", i % 3);
    }
    real.BlinkTimer->CursorVisible = true;
    const auto draw = [&](QImage& surface, int top, const QRect& clip) {
        surface.fill(Qt::white);
        QPainter g(&surface);
        if (!clip.isNull())
            g.setClipRect(clip);
        real.CalculateWidth(g);
        return real.Update(g, 5, top, 230, nullptr, real.SelStart(), real.SelLength());
    };
    const int32_t end = real.GetCharCount();
    const struct
    {
        const char* Name;
        int32_t From;
        int32_t To;
    } selections[] = {{"caret in a word", 130, 130}, {"caret at a line's start", 0, 0},
                      {"caret at the end", end, end}, {"selection over lines", 40, 260}};
    for (const auto& selection : selections) {
        SCOPED_TRACE(selection.Name);
        real.SetSelection(selection.From, selection.To);
        QImage laidOut(250, 1200, QImage::Format_ARGB32_Premultiplied);
        // Another top lays the text out anew.
        draw(laidOut, 3, QRect());
        const int height = draw(laidOut, 7, QRect());
        const quint64 lines = real.LinesLaidOut();
        QImage again(250, 1200, QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(draw(again, 7, QRect()), height);
        EXPECT_EQ(again, laidOut);
        // A band of lines, and a caret's sliver of a few of them.
        for (const QRect& clip : {QRect(0, 300, 250, 45), QRect(117, 300, 3, 45)}) {
            draw(again, 7, clip);
            QImage expected(250, 1200, QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::white);
            QPainter(&expected).drawImage(clip.topLeft(), laidOut.copy(clip));
            EXPECT_EQ(again, expected);
        }
        EXPECT_EQ(real.LinesLaidOut(), lines);
    }
}

// The caret's box comes from the last layout, which must be of the text as it is.
TEST_F(StyledTextLayoutTest, CaretBoxFollowsTheLastLayout)
{
    SetRuns({QStringLiteral("ab cd\r"), QStringLiteral("ef")});
    Draw(200, 5, 7);
    const std::optional<QRect> start = text.CaretBox(0);
    const std::optional<QRect> secondLine = text.CaretBox(6);
    ASSERT_TRUE(start && secondLine);
    EXPECT_EQ(start->topLeft(), QPoint(5, 7)) << "where the layout started";
    EXPECT_EQ(start->width(), 1);
    EXPECT_EQ(secondLine->left(), 5);
    EXPECT_EQ(secondLine->top(), start->bottom() + 1) << "the second line's band starts where the first's ends";
    EXPECT_EQ(text.CaretBox(text.GetCharCount())->top(), secondLine->top()) << "the end of the text";
    text.SetSelection(8, 8);
    text.InsertText(QStringLiteral("\r"));
    EXPECT_EQ(text.CaretBox(9), std::nullopt) << "the text changed since its layout";
    Draw(200, 5, 7);
    EXPECT_GT(text.CaretBox(9)->top(), secondLine->bottom()) << "after a paragraph end at the end, on a line of its own";
    EXPECT_EQ(text.CaretBox(9)->left(), 5);
}

// A blinking caret asks for its box at every blink: the box is measured once for a caret place
// of a layout, and again after the caret moves or the text is laid out anew.
TEST_F(StyledTextLayoutTest, CaretBoxIsMeasuredOnceForACaretPlaceOfALayout)
{
    SetRuns({QStringLiteral("ab cd\r"), QStringLiteral("ef")});
    Draw(200, 5, 7);
    const QRect box = text.CaretBox(4).value();
    const quint64 measured = text.CaretBoxesMeasured();
    for (int blink = 0; blink < 3; ++blink)
        EXPECT_EQ(text.CaretBox(4), box);
    EXPECT_EQ(text.CaretBoxesMeasured(), measured) << "the same place of the same layout";
    EXPECT_NE(text.CaretBox(1), box);
    EXPECT_EQ(text.CaretBox(4), box);
    EXPECT_EQ(text.CaretBoxesMeasured(), measured + 2) << "another place, then this one again";
    Draw(200, 25, 7);
    EXPECT_EQ(text.CaretBox(4), box.translated(20, 0)) << "a layout elsewhere moves the box";
}

// A blink repaints the caret's sliver of its line: only the words beside it are drawn again.
TEST_F(StyledTextLayoutTest, ADrawingClippedToTheCaretDrawsOnlyTheWordsBesideIt)
{
    SetRuns({QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen")});
    text.BlinkTimer->CursorVisible = true;
    text.SetSelection(20, 20);
    Draw(2000, 5, 7);
    const QRect caret = text.CaretBox(20).value();
    const auto pieces = [&](const QRect& clip) {
        TextCountingSurface surface;
        QPainter g(&surface);
        if (!clip.isNull())
            g.setClipRect(clip);
        text.CalculateWidth(g);
        text.Update(g, 5, 7, 2000, nullptr, text.SelStart(), text.SelLength());
        return surface.TextPieces();
    };
    EXPECT_GE(pieces(QRect()), 13) << "every word when nothing is clipped";
    EXPECT_LE(pieces(caret), 3) << "the caret's word and its neighbours at most";
}

// A text of twice as many words as keep their shapes, drawn 300 pixels wide.
class LongTextShapesTest : public StyledTextLayoutTest
{
protected:
    LongTextShapesTest()
    {
        QStringList paragraphs;
        for (int p = 0; p < 2 * claStyledText::MostShapesKept / 100; ++p)
            paragraphs << QStringLiteral("word ").repeated(99) + QStringLiteral("end\r");
        SetRuns(paragraphs);
        Height = Draw(300);
    }
    // Draws the text from top to bottom, a screen at a time, at zoom.
    void ScrollThrough(double zoom)
    {
        for (int top = 0; top < Height * zoom; top += image.height()) {
            QPainter g(&image);
            g.translate(0, -top);
            g.scale(zoom, zoom);
            text.Update(g, 0, 0, 300, nullptr, 0, 0);
        }
    }
    int KeptShapes()
    {
        int kept = 0;
        for (int r = 1; r < text.Style.size(); ++r)
            for (const claWord& word : std::as_const(Run(r).Word))
                kept += word.Shaped.Kept();
        return kept;
    }

    int Height = 0;
};

// Each word drawn keeps its shape for the next drawing; a long text scrolled through from top
// to bottom keeps them for no more than a few screens of words, the ones last in view among them.
TEST_F(LongTextShapesTest, ScrolledThroughItKeepsTheShapesOfAFewScreensOfWords)
{
    ScrollThrough(1);
    EXPECT_GT(KeptShapes(), image.height() / 20) << "at least the words of the last screen";
    EXPECT_LE(KeptShapes(), claStyledText::MostShapesKept);
    const claStyle& last = Run(static_cast<int>(text.Style.size()) - 1);
    EXPECT_TRUE(last.Word.At(last.Word.Count()).Shaped.Kept()) << "the last word drawn";
}

// Drawn at a zoom, words keep no shape: however often the text is drawn so, the shapes its first
// screen kept stay.
TEST_F(LongTextShapesTest, DrawingsThatKeepNoShapeLeaveTheKeptOnes)
{
    const int kept = KeptShapes();
    ASSERT_GT(kept, 0);
    for (int time = 0; time < 3; ++time)
        ScrollThrough(1.5);
    EXPECT_EQ(KeptShapes(), kept);
}

} // namespace

