#include "DocumentWindowFixture.h"
#include "PaintedRegions.h"

#include "editor/claUndoManager.h"
#include "items/text/claItemText.h"
#include "text/claCursorBlinkTimer.h"
#include "text/claStyle.h"
#include "text/claStyledText.h"

#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace {

// A new document whose start page holds one text item being edited: one long paragraph of
// words with descenders, in lines of 300 pixels, its second sentence bold. The canvas is wide
// enough for the caret to show wherever the typing takes it, so the view never scrolls.
class LongTextTypingTest : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        Window = &NewWindowWithArea();
        Window->resize(1400, 800);
        claPage& page = *Window->canEditor->Page;
        auto item = claPageItem::New<claItemText>(&Window->Project(), std::make_shared<claDynamicVariables>());
        for (const auto& [key, value] : {std::pair{claPageItem::LeftKey, 20}, std::pair{claPageItem::TopKey, 10},
                                         std::pair{claPageItem::WidthKey, 300}, std::pair{claPageItem::HeightKey, 1500}})
            item->Bag().SetValue(key, value);
        claStyledText& text = item->TheText();
        QString words;
        for (int w = 0; w < 150; ++w)
            words += QStringLiteral("gypsy quip%1 jog ").arg(w);
        text.SetSelection(0, text.GetCharCount());
        text.InsertText(words);
        text.SetSelection(100, 200);
        text.SelectionDyn->SetValue(claStyle::KeyStyleEnabled, true);
        text.SelectionDyn->SetValue(claStyle::KeyBold, true);
        text.SelectionChanged.SetValue(QStringLiteral("Style"), true);
        text.SetStyleOfSelection(false);
        text.SetSelection(0, 0);
        page.Area(1)->Item.Append(item);
        page.ChangeSelection(1);
        page.StartEdit();
        page.Area(1)->Selected.Append(item);
        page.Area(1)->StartEdit(-32000, -32000);
        claUndoManager::Of(Window->Project()).SavePageForUndo(&page, nullptr);
        Window->canEditor->setFocus();
        QCoreApplication::processEvents();
    }

    claItemText& Item() { return dynamic_cast<claItemText&>(*Window->canEditor->Page->Area(1)->Item(1)); }
    claStyledText& Text() { return Item().TheText(); }
    claEditor& Canvas() { return *Window->canEditor; }
    // The offset at which the drawn line starts (1 is the first).
    int32_t LineStart(int line) { return Text().DrawLineStart.at(line); }
    // The height of a line after the first, which has no line spacing above it.
    int32_t LineHeight() { return Text().DrawLineTop.at(2) - Text().DrawLineTop.at(1); }

    winDocument* Window = nullptr;

    // Types key; returns how many pixels of the canvas differ from a whole painting of it after
    // the key once the part the key's painting took is painted over what showed before, and that part.
    std::pair<int, QRect> Type(Qt::Key key)
    {
        QImage shown = Canvas().grab().toImage();
        QRegion painted;
        {
            PaintedRegions regions(&Canvas());
            QTest::keyClick(&Canvas(), key);
            QCoreApplication::processEvents();
            painted = regions.Painted;
        }
        Canvas().render(&shown, painted.boundingRect().topLeft(), painted);
        const QImage whole = Canvas().grab().toImage();
        int stale = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                stale += shown.pixel(x, y) != whole.pixel(x, y);
        return {stale, painted.boundingRect()};
    }

    // Large words of letters that reach above the text size and far below the font's descent, in
    // lines set without line space, so that the letters of each line reach into the lines beside it.
    void MakeLettersTallUnderNoLineSpace()
    {
        claStyledText& text = Text();
        QString words;
        for (int w = 0; w < 60; ++w)
            words += QStringLiteral("\u1EAAgy q\u0327\u0328\u0325\u032D%1 ").arg(w);
        text.SetSelection(0, text.GetCharCount());
        text.InsertText(words);
        text.SetSelection(0, text.GetCharCount());
        for (const auto& [key, value] : {std::pair{claStyle::KeyLineSpaceEnabled, QVariant(true)},
                                         std::pair{claStyle::KeyLineSpace, QVariant(0)},
                                         std::pair{claStyle::KeySizeEnabled, QVariant(true)},
                                         std::pair{claStyle::KeySize, QVariant(40)}})
            text.SelectionDyn->SetValue(key, value);
        text.SelectionChanged.SetValue(claStyle::KeyLineSpace, true);
        text.SelectionChanged.SetValue(QStringLiteral("Size"), true);
        text.SetStyleOfSelection(false);
        text.SetSelection(0, 0);
        Canvas().update();
        QCoreApplication::processEvents();
    }

    void ExpectNothingStale(const QList<Qt::Key>& keys)
    {
        for (qsizetype k = 0; k < keys.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(Type(keys.at(k)).first, 0);
        }
    }
};

struct TypingCase
{
    const char* Name;
    // The line the caret starts at, and how far into it; a selection reaches Lines further.
    int Line;
    int Column;
    int Lines;
    QList<Qt::Key> Keys;
    double Zoom;
    bool TallLetters = false;
};

void PrintTo(const TypingCase& params, std::ostream* out)
{
    *out << params.Name;
}

class LongTextRepaintTest : public LongTextTypingTest, public testing::WithParamInterface<TypingCase>
{
};

// Typing repaints only a band of the canvas around what it changed: the band painted over what
// showed before is what a whole painting shows, also where words move to other lines, the text
// grows or a selection of lines goes.
TEST_P(LongTextRepaintTest, LeavesNothingStale)
{
    if (GetParam().TallLetters)
        MakeLettersTallUnderNoLineSpace();
    Canvas().SetZoom(GetParam().Zoom);
    QCoreApplication::processEvents();
    const int32_t caret = LineStart(GetParam().Line) + GetParam().Column;
    const int32_t anchor = GetParam().Lines > 0 ? LineStart(GetParam().Line + GetParam().Lines) + 3 : caret;
    Text().SetSelection(anchor, caret);
    ExpectNothingStale(GetParam().Keys);
}

const TypingCase TypingCases[] = {
    {"LettersUntilTheWordWraps", 8, 6, 0, QList<Qt::Key>(24, Qt::Key_Y), 1.0},
    {"BackspacesAtALineStart", 9, 0, 0, QList<Qt::Key>(3, Qt::Key_Backspace), 1.0},
    {"DeletesAtALineStart", 9, 0, 0, QList<Qt::Key>(3, Qt::Key_Delete), 1.0},
    {"SpacesInTheBoldWords", 5, 4, 0, QList<Qt::Key>(6, Qt::Key_Space), 1.0},
    {"ParagraphBreaks", 6, 5, 0, QList<Qt::Key>(2, Qt::Key_Return), 1.0},
    {"LetterOverASelectionOfLines", 4, 7, 3, {Qt::Key_J, Qt::Key_G}, 1.0},
    {"LettersAtAZoom", 8, 6, 0, QList<Qt::Key>(12, Qt::Key_Y), 1.5},
    {"TallLettersUnderNoLineSpace", 8, 6, 0, QList<Qt::Key>(5, Qt::Key_Y), 1.0, true},
    {"AWordGrownWiderThanTheText", 8, 6, 0, QList<Qt::Key>(12, Qt::Key_Y), 1.0, true},
    {"TallLettersBackspacedAtALineStart", 9, 0, 0, QList<Qt::Key>(3, Qt::Key_Backspace), 1.0, true},
};

INSTANTIATE_TEST_SUITE_P(Edits, LongTextRepaintTest, testing::ValuesIn(TypingCases),
                         [](const testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.Name); });

// A letter that moves no word to another line repaints the edited line and a line above and
// below it, not the lines around them, and within the text's columns and its marks.
TEST_F(LongTextTypingTest, ALetterRepaintsAboutItsLine)
{
    Text().SetSelection(LineStart(8) + 2, LineStart(8) + 2);
    const auto [stale, painted] = Type(Qt::Key_Q);
    EXPECT_EQ(stale, 0);
    EXPECT_LT(painted.height(), 4 * LineHeight());
    EXPECT_GE(painted.bottom(), Item().DrawContentY + Text().DrawLineTop.at(8));
    const QRect box = Item().DrawnBox();
    EXPECT_GE(painted.left(), box.left() - claEditor::HandleSize);
    EXPECT_LE(painted.right(), box.right() + claEditor::HandleSize);
}

// The rulers follow only the view: typing, also where words move to other lines and the text
// grows, paints none of them.
TEST_F(LongTextTypingTest, TypingLeavesTheRulersAlone)
{
    Text().SetSelection(LineStart(8) + 6, LineStart(8) + 6);
    for (const Qt::Key key : QList<Qt::Key>(24, Qt::Key_Y) + QList<Qt::Key>{Qt::Key_Return, Qt::Key_Backspace}) {
        const auto [stale, painted] = Type(key);
        EXPECT_EQ(stale, 0);
        EXPECT_GE(painted.left(), claEditor::RulerWidth);
        EXPECT_GE(painted.top(), claEditor::RulerWidth);
    }
}

// A blink shows or hides the caret and changes no line: it lays nothing out and paints only the
// caret's part of the canvas, which painted over what showed before shows what a whole painting
// shows.
TEST_F(LongTextTypingTest, ABlinkPaintsOnlyTheCaretAndLaysNothingOut)
{
    Text().SetSelection(LineStart(8) + 2, LineStart(8) + 2);
    Canvas().UpdateSelection();
    QCoreApplication::processEvents();
    const std::optional<QRect> caret = Item().CallGetCaretBox();
    ASSERT_TRUE(caret);
    claCursorBlinkTimer& blink = *Text().BlinkTimer;
    const bool visible = blink.CursorVisible;
    const QImage before = Canvas().grab().toImage();
    const quint64 laidOut = Text().LinesLaidOut();
    PaintedRegions regions(&Canvas());
    ASSERT_TRUE(QTest::qWaitFor([&] { return blink.CursorVisible != visible; }, 10000)) << "the caret did not blink";
    // No blink after this one: the caret stays as it left it.
    blink.Deactivate();
    blink.CursorVisible = !visible;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !regions.Painted.isEmpty(); }, 10000)) << "the blink painted nothing";
    EXPECT_EQ(Text().LinesLaidOut(), laidOut);
    EXPECT_TRUE(caret->contains(regions.Painted.boundingRect()))
        << "painted " << regions.Painted.boundingRect().width() << " by " << regions.Painted.boundingRect().height();
    QImage shown = before;
    Canvas().render(&shown, regions.Painted.boundingRect().topLeft(), regions.Painted);
    const QImage whole = Canvas().grab().toImage();
    EXPECT_NE(whole, before) << "the blink changed nothing that shows";
    EXPECT_EQ(shown, whole);
}

// Once the caret's box was painted whole with the caret shown and hidden, blinks show it from
// kept pictures of both and paint no item; what shows is what a whole painting shows. Anything
// else painted (here the caret's word coloured, the caret where it was) has the next blink
// paint the box whole again.
TEST_F(LongTextTypingTest, BlinksShowTheCaretFromKeptPicturesUntilAnythingElsePaints)
{
    const int32_t caret = LineStart(8) + 2;
    const auto placeCaret = [&] {
        Text().SetSelection(caret, caret);
        Canvas().UpdateSelection();
    };
    placeCaret();
    claCursorBlinkTimer& blink = *Text().BlinkTimer;
    blink.Deactivate();
    QCoreApplication::processEvents();
    // What the screen shows of the canvas, read without painting it.
    const auto shown = [&] {
        const QPoint at = Canvas().mapTo(Window, QPoint());
        return Canvas().screen()->grabWindow(Window->winId(), at.x(), at.y(), Canvas().width(), Canvas().height()).toImage();
    };
    const auto blinkTo = [&](bool caretShown) {
        blink.CursorVisible = caretShown;
        Canvas().RefreshCaret(caretShown);
        QCoreApplication::processEvents();
    };
    const auto paintedWhole = [&] {
        Canvas().update();
        QCoreApplication::processEvents();
        return shown();
    };
    QImage whole[2];
    for (bool caretShown : {true, false}) {
        blinkTo(caretShown);
        whole[caretShown] = shown();
    }
    ASSERT_NE(whole[false], whole[true]) << "the blink changed nothing that shows";
    const quint64 paints = Canvas().WholePaints();
    for (bool caretShown : {true, false, true}) {
        blinkTo(caretShown);
        EXPECT_EQ(shown(), whole[caretShown]) << "caret shown: " << caretShown;
    }
    EXPECT_EQ(Canvas().WholePaints(), paints);
    EXPECT_EQ(paintedWhole(), whole[true]);
    Text().SetSelection(caret - 2, caret + 3);
    Text().SelectionDyn->SetValue(claStyle::KeyColorEnabled, true);
    Text().SelectionDyn->SetValue(claStyle::KeyColor, QColor(Qt::red));
    Text().SelectionChanged.SetValue(QStringLiteral("Color"), true);
    Text().SetStyleOfSelection(false);
    placeCaret();
    Canvas().Refresh();
    QCoreApplication::processEvents();
    const quint64 coloured = Canvas().WholePaints();
    blinkTo(false);
    EXPECT_GT(Canvas().WholePaints(), coloured);
    const QImage blinked = shown();
    EXPECT_NE(blinked, whole[false]);
    EXPECT_EQ(blinked, paintedWhole());
}

// The paint that shows a key takes the runs as the key's relayout left them; the paint after it
// checks them again, so a run's size changed without an edit of the text shows there.
TEST_F(LongTextTypingTest, ThePaintAfterAKeysPaintChecksTheRunsAgain)
{
    Text().SetSelection(LineStart(3) + 2, LineStart(3) + 2);
    Canvas().UpdateSelection();
    QCoreApplication::processEvents();
    QTest::keyClick(&Canvas(), Qt::Key_X);
    QCoreApplication::processEvents();
    const int32_t height = LineHeight();
    for (const StylePtr& run : Text().Style) {
        run->Dyn->SetValue(claStyle::KeySizeEnabled, true);
        run->Dyn->SetValue(claStyle::KeySize, 30);
    }
    Canvas().update();
    QCoreApplication::processEvents();
    EXPECT_GT(LineHeight(), height);
}

// A scroll moves what shows and paints only the strip it uncovers: the strip shows what a whole
// painting shows, also where tall letters under no line space reach into it from lines beside it.
TEST_F(LongTextTypingTest, AScrolledStripShowsWhatAWholePaintingShows)
{
    MakeLettersTallUnderNoLineSpace();
    // A selection instead of a caret, which blinks.
    Text().SetSelection(0, 3);
    Canvas().UpdateSelection();
    QCoreApplication::processEvents();
    const QRect view(claEditor::RulerWidth, claEditor::RulerWidth,
                     Canvas().width() - claEditor::RulerWidth - claEditor::FocusFrameMargin,
                     Canvas().height() - claEditor::RulerWidth - claEditor::FocusFrameMargin);
    Window->scrVertical->setValue(200);
    QCoreApplication::processEvents();
    // Strips of 3 rows, down and up again, meet every row of a line.
    QList<int> steps(20, 3);
    steps << QList<int>(20, -3);
    for (qsizetype k = 0; k < steps.size(); ++k) {
        const int by = steps.at(k);
        SCOPED_TRACE(k);
        const QImage before = Canvas().grab().toImage();
        Window->scrVertical->setValue(Window->scrVertical->value() + by);
        QCoreApplication::processEvents();
        QImage shown = before;
        {
            QPainter g(&shown);
            g.setClipRect(view);
            g.drawImage(view.topLeft() - QPoint(0, by), before.copy(view));
        }
        const QRect strip = by > 0 ? QRect(view.left(), view.bottom() + 1 - by, view.width(), by)
                                   : QRect(view.left(), view.top(), view.width(), -by);
        Canvas().render(&shown, strip.topLeft(), QRegion(strip));
        EXPECT_EQ(shown.copy(view), Canvas().grab().toImage().copy(view));
    }
}

// A band of the canvas painted on its own shows the marks around the edited text as a whole
// painting shows them: at 200 %, on a screen of two device pixels a pixel, and with both.
TEST_F(LongTextTypingTest, ABandPaintedAloneShowsTheSelectionMarksAsAWholePainting)
{
    for (const auto& [zoom, ratio] : {std::pair{2.0, 1.0}, std::pair{1.0, 2.0}, std::pair{2.0, 2.0}}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", device pixel ratio " << ratio);
        Canvas().SetZoom(zoom);
        QCoreApplication::processEvents();
        QImage whole(Canvas().size() * ratio, QImage::Format_ARGB32_Premultiplied);
        whole.setDevicePixelRatio(ratio);
        whole.fill(Qt::magenta);
        Canvas().render(&whole);
        // Across the text's top edge, its marks left and right of it and the rulers.
        const QRect band(0, Item().DrawY - 9, Canvas().width(), 40);
        ASSERT_GT(band.top(), claEditor::RulerWidth);
        QImage part = whole;
        QPainter(&part).fillRect(band, Qt::magenta);
        Canvas().render(&part, band.topLeft(), QRegion(band));
        EXPECT_EQ(part, whole);
    }
}

// Counts the events of one type an object receives.
class EventCounter : public QObject
{
public:
    EventCounter(QObject* watched, QEvent::Type type) : mType(type) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        Count += event->type() == mType;
        return false;
    }
    int Count = 0;

private:
    QEvent::Type mType;
};

// The first key marks the window changed; the keys after it leave the mark, and the title the
// window system shows, as they are.
TEST_F(LongTextTypingTest, TypingMarksTheWindowChangedOnce)
{
    EventCounter marks(Window, QEvent::ModifiedChange);
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_Backspace})
        QTest::keyClick(&Canvas(), key);
    EXPECT_TRUE(Window->isWindowModified());
    EXPECT_EQ(marks.Count, 1);
}

// Undo takes back the typing into the long paragraph as one step and the deleting as another,
// and puts back the text with its runs exactly; Redo brings both back.
TEST_F(LongTextTypingTest, UndoAfterTypingRestoresTheTextExactly)
{
    const auto styled = [this] { return Text().GetStyledText(0, Text().GetCharCount()); };
    const QString original = styled();
    Text().SetSelection(LineStart(5) + 3, LineStart(5) + 3);
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_Y, Qt::Key_Space, Qt::Key_Z})
        QTest::keyClick(&Canvas(), key);
    const QString typed = styled();
    QTest::keyClick(&Canvas(), Qt::Key_Backspace);
    const QString deleted = styled();
    ASSERT_NE(typed, original);
    const std::pair<const char*, QString> steps[] = {
        {"EditUndo", typed}, {"EditUndo", original}, {"EditRedo", typed}, {"EditRedo", deleted}};
    for (const auto& [command, expected] : steps) {
        MainMenu::Instance().Trigger(QLatin1String(command));
        EXPECT_EQ(styled(), expected) << command;
    }
}

} // namespace
