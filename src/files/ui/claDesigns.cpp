/*
 * Paints the designs as a scrolling column of bands and passes mouse events on to mList, which
 * holds the entries, the scroll offset and the entry under the pointer. The widget does not scroll
 * by itself: the wheel emits Scroll, and the new offset comes back through SetScrollY. Whoever
 * changes the entries through List() has to call Refresh, which repaints and reports the new
 * scroll range. Entries count from 1.
 */
#include "files/ui/claDesigns.h"

#include "services/Pictures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace {

const QColor ListBackground(0x9D, 0x9D, 0x9D);
constexpr int BandInset = 10;
constexpr int PreviewLeft = 20;
constexpr int TextLeft = 125;
constexpr int NameBaseline = 66;
constexpr int NameSize = 16;
constexpr int InfoBaseline = 87;
constexpr int InfoSize = 12;
// The information text keeps this much of the list's width free beside it.
constexpr int InfoMargin = 145;
// Pixels one step of the wheel moves the list: three lines of the scroll bar.
constexpr int WheelStepPixels = 12;

QFont FontOfSize(int pixels, bool bold)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// One of the band pictures, upper half normal, lower half lit.
void DrawHalf(QPainter& painter, const ResourceFile::Picture& picture, const QRect& target, bool lit, int sourceWidth)
{
    if (!picture)
        return;
    // A picture 100 pixels high is read from row 0 when normal and from row 50 when lit.
    const int half = picture->height() / 2;
    painter.drawImage(target, *picture, QRect(0, lit ? half : 0, sourceWidth, half));
}

} // namespace

claDesigns::claDesigns(QWidget* parent)
    : claDoubleClickCanvas(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves would arrive only while a button is down, and no band would light up
    // under the pointer.
    setMouseTracking(true);
    // Qt no longer clears the widget before painting, so paintEvent has to fill the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void claDesigns::SetScrollY(int32_t offset)
{
    mList.ScrollY = offset;
    update();
}

void claDesigns::Refresh()
{
    update();
    emit SetScrollBar(mList.MaxScroll(height()));
}

bool claDesigns::Event_DoubleClick(int x, int y)
{
    // The mouse-up that follows selects the entry under the pointer before the window reads it.
    Event_MouseUp(x, y);
    emit DoubleClick();
    return true;
}

void claDesigns::Event_MouseUp(int, int)
{
    mList.MouseUp();
    update();
    emit SelectionChanged();
}

void claDesigns::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), ListBackground);
    const double pitch = mList.Pitch();
    if (pitch <= 0)
        return;
    const QRect visible = event->rect();
    for (int i = 1; i <= mList.Count(); ++i) {
        // The product is rounded, not the pitch, so errors do not add up: with a pitch of 100.4
        // the sixth entry starts at 502, not 500. Scrolled by 300 it is drawn at 202.
        const int top = static_cast<int>(std::lround((i - 1) * pitch)) - mList.ScrollY;
        // Tops grow with i, so no later entry can be visible either.
        if (top > visible.bottom())
            break;
        if (top + pitch >= visible.top())
            DrawEntry(painter, top, i);
    }
}

void claDesigns::DrawEntry(QPainter& painter, int top, int i)
{
    DrawBand(painter, top, mList.IsLit(i));
    const int band = static_cast<int>(mList.BandHeight());
    const QImage& preview = mList.PreviewPicture(i);
    // Centred in the band's height: a preview of 70 in a band of 90 starts 10 pixels below the
    // band's upper edge.
    painter.drawImage(PreviewLeft, top + BandInset + (band - preview.height()) / 2, preview);
    painter.setPen(Qt::black);
    painter.setFont(FontOfSize(NameSize, true));
    painter.drawText(TextLeft, top + NameBaseline, claDesignList::DisplayName(mList.File(i)));
    painter.setFont(FontOfSize(InfoSize, false));
    painter.drawText(TextLeft, top + InfoBaseline, InfoLine(i));
}

QString claDesigns::InfoLine(int i) const
{
    QString info = mList.Info(i);
    // The text is drawn as a single line; a CR LF pair becomes two blanks.
    info.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QFontMetrics metrics(FontOfSize(InfoSize, false));
    // In a list 500 pixels wide the text gets 355 and, starting at 125, ends by 480. The lower
    // bound of 0 covers a list narrower than the margin.
    return metrics.elidedText(info, Qt::ElideRight, std::max(0, width() - InfoMargin));
}

void claDesigns::DrawBand(QPainter& painter, int top, bool lit)
{
    const int band = static_cast<int>(mList.BandHeight());
    const int y = top + BandInset;
    // One pixel column is stretched over the full width first; the end pieces are then painted
    // over it, so this order matters.
    DrawHalf(painter, picDesignsMiddle(), QRect(BandInset, y, width() - 2 * BandInset, band), lit, 1);
    // Tested here although DrawHalf tests too, because the picture's width is read before that
    // call.
    const ResourceFile::Picture left = picDesignsLeft();
    if (left)
        DrawHalf(painter, left, QRect(BandInset, y, left->width(), band), lit, left->width());
    const ResourceFile::Picture right = picDesignsRight();
    if (right)
        DrawHalf(painter, right, QRect(width() - right->width() - BandInset, y, right->width(), band), lit,
                 right->width());
}

void claDesigns::resizeEvent(QResizeEvent* event)
{
    claDoubleClickCanvas::resizeEvent(event);
    emit SetScrollBar(mList.MaxScroll(height()));
}

void claDesigns::mouseMoveEvent(QMouseEvent* event)
{
    // Most moves stay within one band, so a repaint is asked for only when the entry under the
    // pointer changes.
    const int32_t before = mList.MouseOver;
    mList.MouseMove(event->position().toPoint().y());
    if (mList.MouseOver != before)
        update();
}

void claDesigns::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void claDesigns::leaveEvent(QEvent* event)
{
    claDoubleClickCanvas::leaveEvent(event);
    mList.MouseExit();
    update();
}

void claDesigns::wheelEvent(QWheelEvent* event)
{
    // Touchpads report pixels, which are used as they are. A wheel reports 120 for a usual step,
    // which gives 12 pixels; -240 gives -24.
    const int pixels = !event->pixelDelta().isNull() ? event->pixelDelta().y()
                                                      : event->angleDelta().y() * WheelStepPixels / 120;
    event->accept();
    // Turning the wheel away from the user is positive in Qt but moves the list up, hence the
    // sign.
    emit Scroll(-pixels);
    // Scrolling can bring another entry under a resting pointer. This comes after the signal, so
    // that a directly connected window has already set the new offset.
    mList.MouseMove(event->position().toPoint().y());
}
