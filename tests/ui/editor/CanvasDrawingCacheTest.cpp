#include "DocumentWindowFixture.h"
#include "PaintedRegions.h"

#include "editor/claEditor.h"
#include "items/text/claItemText.h"
#include "media/claMedia.h"
#include "model/claBackground.h"
#include "parts/claFont.h"
#include "parts/claFontTemplates.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "support/MediaEntries.h"
#include "support/TextItems.h"
#include "text/claStyledText.h"

#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A text item that counts its drawings.
class CountingText : public claItemText
{
public:
    int Drawings = 0;

protected:
    void Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) override
    {
        ++Drawings;
        claItemText::Event_Update(g, x, y, width, height, zoom);
    }
};

constexpr int32_t PictureId = 77;

// Where two paintings differ by more than the rounding of a picture drawn over transparency
// and laid on the canvas (a letter's smoothed edge may come out one or two steps apart).
QString Differences(const QImage& a, const QImage& b)
{
    constexpr int Rounding = 3;
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    QRect where;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (most > Rounding) {
                ++count;
                where |= QRect(x, y, 1, 1);
            }
        }
    }
    if (count == 0)
        return QString();
    return QStringLiteral("%1 pixels within %2,%3 %4x%5").arg(count).arg(where.x()).arg(where.y()).arg(where.width()).arg(where.height());
}

// A new document whose start page is in area edit mode on one area holding two texts, the
// first asking for a background picture the media library does not hold yet.
class CanvasDrawingCacheTest : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        Window = &NewWindowWithArea();
        claPage& page = *Window->canEditor->Page;
        AddText(QStringLiteral("Hello there"), 10);
        AddText(QStringLiteral("Second"), 100);
        First().Bag().SetValue(claBackground::HasBackgroundImageKey, true);
        First().Bag().SetValue(claBackground::BackgroundImageKey, PictureId);
        page.ChangeSelection(1);
        page.StartEdit();
        Window->canEditor->setFocus();
        Window->canEditor->resize(600, 400);
    }

    void AddText(const QString& words, int32_t top)
    {
        Area().Item.Append(NewTextItem<CountingText>(Window->Project(), QRect(30, top, 200, 60), words));
    }

    claPageArea& Area() { return *Window->canEditor->Page->Area(1); }
    CountingText& Text(int32_t index) { return dynamic_cast<CountingText&>(*Area().Item(index)); }
    CountingText& First() { return Text(1); }
    int Drawings() { return Text(1).Drawings + Text(2).Drawings; }

    // The canvas as the editor paints it onto a surface of that pixel ratio.
    QImage Paint(qreal ratio = 1)
    {
        claEditor& editor = *Window->canEditor;
        QImage canvas(editor.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(ratio);
        canvas.fill(Qt::white);
        QPainter g(&canvas);
        editor.Update(g, editor.Scal);
        return canvas;
    }

    // The same painting with every item drawn directly.
    QImage Fresh(qreal ratio = 1)
    {
        for (const PageItemPtr& item : Area().Item)
            item->DrawingFromModel = false;
        QImage canvas = Paint(ratio);
        for (const PageItemPtr& item : Area().Item)
            item->DrawingFromModel = true;
        return canvas;
    }

    void StartEditing()
    {
        Area().Selected.Clear();
        Area().Selected.Append(Area().Item(1));
        Area().StartEdit(-32000, -32000);
    }

    void Type(const QString& keys)
    {
        for (const QChar key : keys)
            QTest::keyClick(Window->canEditor, key.toLatin1());
    }

    // Pictures of both texts, as after a pause.
    void KeepPictures()
    {
        for (int painting = 0; painting < 3; ++painting) {
            Window->canEditor->repaint();
            QCoreApplication::processEvents();
        }
    }

    // Where what the screen shows of the canvas differs from a fresh drawing of it, leaving out
    // where another control of the window lies over the canvas.
    QString ShownAgainstFresh()
    {
        claEditor& editor = *Window->canEditor;
        const QPoint at = editor.mapTo(Window, QPoint(0, 0));
        const QRect shownPart = editor.rect().intersected(Window->rect().translated(-at));
        QImage shown = Window->screen()->grabWindow(Window->winId(), at.x(), at.y(), shownPart.width(), shownPart.height()).toImage();
        QImage whole = editor.grab(shownPart).toImage();
        QRegion covered;
        for (const QWidget* other : Window->findChildren<QWidget*>()) {
            if (other->isVisible() && other != &editor && !other->isAncestorOf(&editor) && !editor.isAncestorOf(other))
                covered += QRect(editor.mapFrom(Window, other->mapTo(Window, QPoint(0, 0))), other->size());
        }
        for (QImage* image : {&shown, &whole}) {
            QPainter g(image);
            g.setClipRegion(covered);
            g.fillRect(shownPart, Qt::black);
        }
        return Differences(shown, whole);
    }

    winDocument* Window = nullptr;
};

TEST_F(CanvasDrawingCacheTest, AnUnchangedItemIsShownFromItsLastDrawingAtEveryPixelRatio)
{
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        // A first painting fills what drawing fills once; then a direct drawing, a drawing
        // kept as a picture, and from then on the picture alone.
        const QImage first = Paint(ratio);
        Paint(ratio);
        Paint(ratio);
        const int drawings = Drawings();
        EXPECT_EQ(Differences(Paint(ratio), first), "");
        EXPECT_EQ(Drawings(), drawings);
        EXPECT_EQ(Differences(first, Fresh(ratio)), "");
    }
}

TEST_F(CanvasDrawingCacheTest, EachChangeThatMattersDrawsTheItemAnew)
{
    struct Change
    {
        const char* Name;
        std::function<void()> Make;
    };
    const Change changes[] = {
        {"background colour",
         [&] {
             First().Bag().SetValue(claBackground::HasBackgroundColorKey, true);
             First().Bag().SetValue(claBackground::BackgroundColorKey, QColor(200, 220, 0));
         }},
        {"size", [&] { First().Bag().SetValue(claPageItem::WidthKey, 60); }},
        {"text set outside editing",
         [&] {
             claStyledText& text = First().TheText();
             text.SetSelection(0, text.GetCharCount());
             text.InsertText(QStringLiteral("Other words"));
             text.SetSelection(0, 0);
         }},
        {"typing", [&] {
             StartEditing();
             Type(QStringLiteral("Typed "));
             QTest::keyClick(Window->canEditor, Qt::Key_Escape);
         }},
        {"selection", [&] { Area().Selected.Append(Area().Item(2)); }},
        {"font template",
         [&] {
             claFont& master = *Window->Project().FontTemplates->GetFont(0);
             master.Bag().SetValue(master.Key(claFont::ColorKey), QColor(0, 0, 255));
         }},
        {"media",
         [&] {
             Window->Project().Media->AddReadEntry(PictureId, RedPng(8, 8), QStringLiteral("red.png"), QString(),
                                                   QDateTime::currentDateTimeUtc());
         }},
        // Last, as the zoomed page may leave the canvas.
        {"zoom", [&] { Window->canEditor->SetZoom(2.0); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        for (int painting = 0; painting < 3; ++painting)
            Paint();
        const QImage before = Paint();
        change.Make();
        // Directly drawn, kept, then shown from the picture: each as a fresh drawing is.
        const QImage after[] = {Paint(), Paint(), Paint()};
        EXPECT_NE(Differences(after[0], before), "");
        const QImage fresh = Fresh();
        for (const QImage& painting : after)
            EXPECT_EQ(Differences(painting, fresh), "");
    }
}

TEST_F(CanvasDrawingCacheTest, AnEditedTextIsDrawnAtEveryPainting)
{
    StartEditing();
    Paint();
    const int drawings = First().Drawings;
    Paint();
    EXPECT_EQ(First().Drawings, drawings + 1);
    Type(QStringLiteral("x"));
    EXPECT_EQ(Differences(Paint(), Fresh()), "");
}

TEST_F(CanvasDrawingCacheTest, AReturnToAnEarlierZoomDrawsNoItemAnew)
{
    for (const double zoom : {1.0, 1.25}) {
        Window->canEditor->SetZoom(zoom);
        for (int painting = 0; painting < 3; ++painting)
            Paint();
    }
    Window->canEditor->SetZoom(1.0);
    const int drawings = Drawings();
    const QImage back = Paint();
    EXPECT_EQ(Drawings(), drawings);
    EXPECT_EQ(Differences(back, Fresh()), "");
}

TEST_F(CanvasDrawingCacheTest, AScrollPaintsOnlyTheStripItUncovers)
{
    claEditor& editor = *Window->canEditor;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
    KeepPictures();
    // Down so far that the second text is cut at the top, then back by part of it.
    for (const int32_t scrolled : {150, 120}) {
        SCOPED_TRACE(scrolled);
        const int drawings = Drawings();
        editor.Scroll(0, scrolled);
        QCoreApplication::processEvents();
        EXPECT_EQ(Drawings(), drawings);
        EXPECT_EQ(ShownAgainstFresh(), "");
    }
}

TEST_F(CanvasDrawingCacheTest, AnItemLargerThanTheCanvasIsShownWhereItStandsWhenScrolledPartlyOut)
{
    First().Bag().SetValue(claPageItem::WidthKey, 1500);
    First().Bag().SetValue(claPageItem::HeightKey, 1200);
    claEditor& editor = *Window->canEditor;
    // A first painting fills what drawing fills once.
    Paint();
    for (const QPoint scrolled : {QPoint(0, 0), QPoint(200, 150), QPoint(260, 90)}) {
        SCOPED_TRACE(scrolled.x());
        editor.ScrollX = scrolled.x();
        editor.ScrollY = scrolled.y();
        // Directly drawn, kept, then shown from the picture: each as a fresh drawing is.
        const QImage painted[] = {Paint(), Paint()};
        const int drawings = First().Drawings;
        const QImage shown = Paint();
        EXPECT_EQ(First().Drawings, drawings) << "shown from its picture";
        const QImage fresh = Fresh();
        for (const QImage& painting : {painted[0], painted[1], shown})
            EXPECT_EQ(Differences(painting, fresh), "");
    }
}

// Qt moves a scrolled canvas's pixels only on a real window system: these cases run under Xvfb
// (CanvasScroll.UnderXvfb) and see what the canvas is asked to paint.
class CanvasScrollTest : public CanvasDrawingCacheTest
{
protected:
    void SetUp() override
    {
        CanvasDrawingCacheTest::SetUp();
        if (QGuiApplication::platformName() == "offscreen")
            GTEST_SKIP() << "needs a display (CanvasScroll.UnderXvfb runs it)";
        // The canvas back in its own place, where no other control lies over it: Qt moves the
        // pixels only of a canvas that nothing overlaps.
        claEditor& editor = *Window->canEditor;
        editor.resize(Window->scrVertical->x() - editor.x(), Window->scrHorizotal->y() - editor.y());
        mPainted = std::make_unique<PaintedRegions>(&editor);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
        ASSERT_EQ(editor.visibleRegion(), QRegion(editor.rect()));
        KeepPictures();
    }

    // What the canvas is asked to paint after change, within the page's view (without the
    // rulers and the focus frame).
    QRegion PaintedAfter(const std::function<void()>& change)
    {
        mPainted->Painted = QRegion();
        change();
        // One update request paints all that the change asked for.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !mPainted->Painted.isEmpty(); }));
        QCoreApplication::processEvents();
        return mPainted->Painted & View();
    }

    QRegion ScrollTo(int32_t top)
    {
        return PaintedAfter([this, top] { Window->canEditor->Scroll(0, top); });
    }

    QRect View() const
    {
        const claEditor& editor = *Window->canEditor;
        return {claEditor::RulerWidth, claEditor::RulerWidth,
                editor.width() - claEditor::RulerWidth - claEditor::FocusFrameMargin,
                editor.height() - claEditor::RulerWidth - claEditor::FocusFrameMargin};
    }

private:
    std::unique_ptr<PaintedRegions> mPainted;
};

TEST_F(CanvasScrollTest, AScrollPaintsOnlyTheStripItUncoversOnTheSideItUncovers)
{
    const QRect view = View();
    struct Step
    {
        int32_t Top;
        QRect Uncovered;
    };
    // Down: the view's content moves up and the bottom strip is new; back up: the top strip.
    for (const Step& step : {Step{40, QRect(view.left(), view.bottom() - 39, view.width(), 40)},
                             Step{10, QRect(view.left(), view.top(), view.width(), 30)}}) {
        SCOPED_TRACE(step.Top);
        const int drawings = Drawings();
        EXPECT_EQ(ScrollTo(step.Top), QRegion(step.Uncovered));
        EXPECT_EQ(Drawings(), drawings);
        EXPECT_EQ(ShownAgainstFresh(), "");
    }
}

// A page's background picture stays where the canvas puts it while the page scrolls over it.
TEST_F(CanvasScrollTest, APageBackgroundPictureStaysWhereItIsWhenThePageScrolls)
{
    constexpr int32_t Backdrop = 78;
    QImage picture(View().size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, ((x / 16 + y / 16) % 2) * 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    Window->Project().Media->AddReadEntry(Backdrop, png, QStringLiteral("backdrop.png"), QString(),
                                          QDateTime::currentDateTimeUtc());
    claDynamicVariables& background = Window->canEditor->Page->GeometryPage().Background->Bag();
    background.SetValue(claBackground::HasBackgroundImageKey, true);
    background.SetValue(claBackground::BackgroundImageKey, Backdrop);
    background.SetValue(claBackground::BackgroundImageRepeatKey, 0);
    PaintedAfter([this] { Window->canEditor->Refresh(); });
    for (const int32_t top : {40, 10}) {
        SCOPED_TRACE(top);
        EXPECT_EQ(ScrollTo(top), QRegion(View()));
        EXPECT_EQ(ShownAgainstFresh(), "");
    }
}

} // namespace
