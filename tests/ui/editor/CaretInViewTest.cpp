#include "DocumentWindowFixture.h"

#include "editor/claUndoManager.h"
#include "items/text/claItemText.h"
#include "text/claCursorBlinkTimer.h"
#include "text/claStyledText.h"

#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace {

// A document window of 900 by 600 pixels whose start page holds, in a page area wider than the
// canvas, a text item being edited with the caret at its start: 150 paragraphs of one short
// line each, several times as tall as the view. The canvas shows it at the zoom of the test.
class CaretInViewTest : public DocumentWindowFixture, public testing::WithParamInterface<double>
{
protected:
    static constexpr int32_t Lines = 150;
    // Where the text stands in its area; the area is wider than the canvas.
    static constexpr int32_t TextLeft = 20;
    static constexpr int32_t AreaWidth = 1600;

    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        Window = &NewWindowWithArea();
        Window->resize(900, 600);
        claPage& page = *Canvas().Page;
        page.GeometryPage().Bag().SetValue(claPage::WidthKey, AreaWidth);
        claPageArea& area = *page.Area(1);
        area.Bag().SetValue(claPageArea::WidthKey, AreaWidth);
        auto item = claPageItem::New<claItemText>(&Window->Project(), std::make_shared<claDynamicVariables>());
        for (const auto& [key, value] : {std::pair{claPageItem::LeftKey, TextLeft}, std::pair{claPageItem::TopKey, 10},
                                         std::pair{claPageItem::WidthKey, 400}, std::pair{claPageItem::HeightKey, 20}})
            item->Bag().SetValue(key, value);
        QString lines;
        for (int32_t line = 1; line <= Lines; ++line)
            lines += QStringLiteral("line %1\n").arg(line);
        claStyledText& text = item->TheText();
        text.SetSelection(0, text.GetCharCount());
        text.InsertText(lines.chopped(1));
        text.SetSelection(0, 0);
        area.Item.Append(item);
        page.ChangeSelection(1);
        page.StartEdit();
        area.Selected.Append(item);
        area.StartEdit(-32000, -32000);
        claUndoManager::Of(Window->Project()).SavePageForUndo(&page, nullptr);
        Canvas().setFocus();
        Canvas().SetZoom(GetParam());
        QCoreApplication::processEvents();
        // The item and its area take the height of the text in the paintings after its first.
        Canvas().repaint();
        Canvas().repaint();
        // How tall the caret shows whole, in the first line, which has no line spacing above it,
        // and in the others.
        FirstLineCaretHeight = CaretOnCanvas().height();
        const int32_t second = Text().DrawLineStart.at(2);
        Text().SetSelection(second, second);
        FullCaretHeight = CaretOnCanvas().height();
        Text().SetSelection(0, 0);
    }

    void TearDown() override
    {
        // A key without modifiers, so that none stays held for the tests after this one.
        QTest::keyClick(&Canvas(), Qt::Key_Escape);
        DocumentWindowFixture::TearDown();
    }

    claEditor& Canvas() { return *Window->canEditor; }
    claItemText& Item() { return dynamic_cast<claItemText&>(*Canvas().Page->Area(1)->Item(1)); }
    claStyledText& Text() { return Item().TheText(); }
    int32_t Caret() { return Text().SelTo; }

    // The part of the canvas that shows the page: between the rulers and the focus frame.
    QRect View()
    {
        const int32_t frame = claEditor::FocusFrameMargin;
        return QRect(claEditor::RulerWidth, claEditor::RulerWidth, Canvas().width() - claEditor::RulerWidth - frame,
                     Canvas().height() - claEditor::RulerWidth - frame);
    }

    // The pixels of the canvas the caret takes: those the canvas shows otherwise when the caret
    // is hidden.
    QRect CaretOnCanvas()
    {
        claCursorBlinkTimer& blink = *Text().BlinkTimer;
        blink.CursorVisible = false;
        const QImage hidden = Canvas().grab().toImage();
        blink.CursorVisible = true;
        const QImage shown = Canvas().grab().toImage();
        QRect caret;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != hidden.pixel(x, y))
                    caret |= QRect(x, y, 1, 1);
        return caret;
    }

    // How many pixels of the view the screen shows otherwise than a whole painting of the canvas.
    int StalePixels()
    {
        const QPoint at = Canvas().mapTo(Window, View().topLeft());
        const QImage shown = QGuiApplication::primaryScreen()
                                 ->grabWindow(Window->winId(), at.x(), at.y(), View().width(), View().height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage whole = Canvas().grab(View()).toImage().convertToFormat(QImage::Format_RGB32);
        int stale = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                stale += shown.pixel(x, y) != whole.pixel(x, y);
        return stale;
    }

    QPoint Scrolled() { return QPoint(Canvas().ScrollX, Canvas().ScrollY); }

    // Presses key and checks that the caret then shows whole, and that a view that moved for it
    // moved only until the caret reached its edge and shows what a whole painting shows.
    void PressAndSeeTheCaret(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint before = Scrolled();
        QTest::keyClick(&Canvas(), key, modifiers);
        QCoreApplication::processEvents();
        EXPECT_EQ(StalePixels(), 0) << "parts of the view still show what they showed before the key";
        const QRect caret = CaretOnCanvas();
        ASSERT_FALSE(caret.isEmpty()) << "the caret does not show";
        EXPECT_TRUE(View().contains(caret)) << "the caret is cut off by the view's edge";
        EXPECT_EQ(caret.height(), LineAt(Caret()) == 1 ? FirstLineCaretHeight : FullCaretHeight)
            << "the caret shows only in part";
        const QPoint moved = Scrolled() - before;
        // The caret may stand a pixel short of the edge: the canvas rounds the zoomed layout outward.
        constexpr int32_t Rounding = 1;
        if (moved.y() > 0)
            EXPECT_LE(View().bottom() - caret.bottom(), Rounding) << "scrolled further down than the caret needs";
        if (moved.y() < 0)
            EXPECT_LE(caret.top() - View().top(), Rounding) << "scrolled further up than the caret needs";
        if (moved.x() > 0)
            EXPECT_LE(View().right() - caret.right(), Rounding) << "scrolled further right than the caret needs";
        if (moved.x() < 0)
            EXPECT_LE(caret.left() - View().left(), Rounding) << "scrolled further left than the caret needs";
    }

    // The drawn line that holds offset (1 is the first).
    qsizetype LineAt(int32_t offset)
    {
        const QList<int32_t>& starts = Text().DrawLineStart;
        return std::upper_bound(starts.begin() + 1, starts.end(), offset) - starts.begin() - 1;
    }

    // The canvas rows of a drawn line, from its top to the next line's.
    std::pair<int32_t, int32_t> RowsOfLine(qsizetype line)
    {
        const claStyledText& text = Text();
        const auto row = [&](int32_t top) { return Item().DrawContentY + qRound(top * GetParam()); };
        return {row(text.DrawLineTop.at(line - 1)), row(text.DrawLineTop.value(line, text.LaidOutHeight()))};
    }

    void ScrollToTheTop()
    {
        Window->scrVertical->setValue(0);
        QCoreApplication::processEvents();
        ASSERT_EQ(Canvas().ScrollY, 0);
    }

    static void Run(const char* command) { MainMenu::Instance().Trigger(QLatin1String(command)); }

    winDocument* Window = nullptr;
    int32_t FirstLineCaretHeight = 0;
    int32_t FullCaretHeight = 0;
};

TEST_P(CaretInViewTest, TypingPastTheBottomOfTheViewScrollsAlongLineByLine)
{
    ASSERT_GT(FullCaretHeight, FirstLineCaretHeight) << "a line's spacing adds to its caret";
    ASSERT_GT(FirstLineCaretHeight, 0);
    // The caret at the end of the last line that shows whole, before its paragraph end.
    qsizetype line = 1;
    while (RowsOfLine(line + 1).second <= View().bottom())
        ++line;
    const int32_t end = Text().DrawLineStart.at(line + 1) - 1;
    Text().SetSelection(end, end);
    // The screen shows the caret where it stands now.
    Canvas().repaint();
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        PressAndSeeTheCaret(k % 2 == 0 ? Qt::Key_Return : Qt::Key_W);
    }
    EXPECT_GT(Canvas().ScrollY, 0);
    EXPECT_EQ(Text().GetText(end, 4), "\rw\rw");
}

TEST_P(CaretInViewTest, ControlEndShowsTheEndOfTheText)
{
    PressAndSeeTheCaret(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Caret(), Text().GetCharCount());
    PressAndSeeTheCaret(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Caret(), 0);
}

// New lines at the end of the text make the page taller at once, so the view can follow them.
TEST_P(CaretInViewTest, TypingAtTheEndOfTheTextScrollsAsThePageGrows)
{
    QTest::keyClick(&Canvas(), Qt::Key_End, Qt::ControlModifier);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        PressAndSeeTheCaret(k % 2 == 0 ? Qt::Key_Return : Qt::Key_W);
    }
    EXPECT_TRUE(Text().GetText(0, 0).endsWith("\rw\rw\rw\rw"));
}

TEST_P(CaretInViewTest, PageDownAndPageUpMoveTheCaretByTheViewsHeight)
{
    // The caret's line top on the whole page, wherever the view stands.
    const auto caretTop = [this] { return RowsOfLine(LineAt(Caret())).first + Canvas().ScrollY; };
    const int32_t start = caretTop();
    PressAndSeeTheCaret(Qt::Key_PageDown);
    EXPECT_GT(caretTop() - start, View().height() - 2 * FullCaretHeight) << "the caret went less than a view's height down";
    EXPECT_LE(caretTop() - start, View().height() + 1);
    EXPECT_EQ(Caret(), Text().DrawLineStart.at(LineAt(Caret()))) << "the caret stays at the start of a line";
    PressAndSeeTheCaret(Qt::Key_PageDown);
    const int32_t second = Caret();
    PressAndSeeTheCaret(Qt::Key_PageUp);
    EXPECT_LT(Caret(), second);
    // A selection shows no caret; the view follows its moving end all the same.
    const int32_t anchor = Caret();
    const int32_t scrolled = Canvas().ScrollY;
    QTest::keyClick(&Canvas(), Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_GT(Caret(), anchor);
    EXPECT_EQ(Text().SelFrom, anchor) << "Shift keeps the anchor";
    EXPECT_GT(Canvas().ScrollY, scrolled);
}

TEST_P(CaretInViewTest, ArrowUpFromBelowTheViewBringsTheCaretBack)
{
    QTest::keyClick(&Canvas(), Qt::Key_End, Qt::ControlModifier);
    ScrollToTheTop();
    PressAndSeeTheCaret(Qt::Key_Up);
    PressAndSeeTheCaret(Qt::Key_Up);
    PressAndSeeTheCaret(Qt::Key_Right);
    EXPECT_EQ(Caret(), Text().DrawLineStart.at(Lines - 1));
}

TEST_P(CaretInViewTest, TheViewFollowsTheCaretAcrossAPageWiderThanTheView)
{
    Item().Bag().SetValue(claPageItem::LeftKey, AreaWidth - 420);
    Canvas().Refresh();
    QCoreApplication::processEvents();
    PressAndSeeTheCaret(Qt::Key_End);
    EXPECT_GT(Canvas().ScrollX, 0);
    PressAndSeeTheCaret(Qt::Key_X);
    Window->scrHorizotal->setValue(0);
    PressAndSeeTheCaret(Qt::Key_Left);
    EXPECT_GT(Canvas().ScrollX, 0);
}

// Undo and Redo keep the view when the change they make shows in it.
TEST_P(CaretInViewTest, UndoAndRedoKeepTheViewOverAChangeThatShows)
{
    QTest::keyClick(&Canvas(), Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    for (int k = 0; k < 10; ++k)
        QTest::keyClick(&Canvas(), Qt::Key_Up);
    Window->scrVertical->setValue(Canvas().ScrollY - 30);
    QTest::keyClick(&Canvas(), Qt::Key_Q);
    QCoreApplication::processEvents();
    const QPoint view = Scrolled();
    ASSERT_GT(view.y(), 0);
    const QString typed = Text().GetText(0, 0);
    for (const char* command : {"EditUndo", "EditRedo"}) {
        SCOPED_TRACE(command);
        Run(command);
        QCoreApplication::processEvents();
        EXPECT_EQ(Scrolled(), view);
    }
    EXPECT_EQ(Text().GetText(0, 0), typed);
}

// Undo and Redo move the view as far as it takes to show a change that lies below it.
TEST_P(CaretInViewTest, UndoAndRedoScrollToAChangeOutOfView)
{
    QTest::keyClick(&Canvas(), Qt::Key_End, Qt::ControlModifier);
    for (int k = 0; k < 10; ++k)
        QTest::keyClick(&Canvas(), Qt::Key_Up);
    const int32_t changed = Caret();
    QTest::keyClick(&Canvas(), Qt::Key_Q);
    for (const char* command : {"EditUndo", "EditRedo"}) {
        SCOPED_TRACE(command);
        ScrollToTheTop();
        Run(command);
        QCoreApplication::processEvents();
        const auto [top, bottom] = RowsOfLine(LineAt(changed));
        EXPECT_GE(top, View().top()) << "the changed line does not show";
        EXPECT_LE(bottom, View().bottom() + 1) << "the changed line does not show";
        EXPECT_LT(View().bottom() - bottom, bottom - top) << "scrolled further than the change needs";
    }
    EXPECT_EQ(Text().GetText(changed, 1), "q");
}

INSTANTIATE_TEST_SUITE_P(Zooms, CaretInViewTest, testing::Values(1.0, 2.0),
                         [](const testing::TestParamInfo<double>& info) { return std::to_string(qRound(info.param * 100)) + "Percent"; });

} // namespace
