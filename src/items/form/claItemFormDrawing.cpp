/*
 * Paints a form and measures it. Event_Update walks the rows from top to bottom, lets an element
 * draw itself, notes where it landed in DrawY, and moves down by its DrawHeight; the buttons
 * follow under the last row. The row positions stored here are what the mouse code later tests
 * against, and DragDontDraw and DragSpace, set by a drag, change which rows appear and where a gap
 * opens. The remaining draw methods paint single controls from stretched pictures, and the Display
 * methods measure with DisplayFont.
 */
#include "items/form/claItemForm.h"

#include "model/EndOfLine.h"
#include "parts/claFont.h"
#include "platform/NilObjectException.h"
#include "services/Pictures.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Holds no alpha byte: QColor built from a QRgb ignores alpha and is opaque.
constexpr QRgb kFieldFrame = 0x999999;
constexpr int32_t kBarWidth = 15;
// The picture is cut by rows: 0 to 28 are the upper end, row 29 is the track that gets stretched,
// and 30 to 73 are the lower end of 44 rows.
constexpr int32_t kBarUpperEnd = 29;
constexpr int32_t kBarLowerEnd = 44;

// Control text: the platform's system font, black, plain.
void SetSystemFont(QPainter& g, int32_t size)
{
    QFont font(QStringLiteral("System"));
    font.setStyleHint(QFont::System);
    font.setPixelSize(size);
    g.setFont(font);
    g.setPen(Qt::black);
}

QString Elided(const QPainter& g, const QString& text, int32_t width)
{
    // A narrow field can yield a negative width here, which is raised to 0.
    return QFontMetrics(g.font()).elidedText(text, Qt::ElideRight, std::max(width, 0));
}

// Upper end, stretched track and lower end of the scroll bar of a field at least as tall as it.
void DrawScrollbar(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height)
{
    const ResourceFile::Picture bar = picFormScrollbar();
    // In a field lower than the picture the two ends would overlap, so it gets no bar.
    if (!bar || bar->height() > height)
        return;
    // The 15 columns end at x + width - 2 and leave the last column to the field's frame.
    const int32_t left = x + width - 16;
    // The track is stretched over the whole inner height first; the two ends are then painted over
    // it.
    g.drawImage(QRect(left, y + 1, kBarWidth, height - 2), *bar, QRect(0, kBarUpperEnd, kBarWidth, 1));
    g.drawImage(QPoint(left, y + 1), *bar, QRect(0, 0, kBarWidth, kBarUpperEnd));
    g.drawImage(QPoint(left, y + height - 1 - kBarLowerEnd), *bar, QRect(0, kBarUpperEnd + 1, kBarWidth, kBarLowerEnd));
}

// A measuring surface shared by all measures.
QPainter& ScratchPainter()
{
    // Declared before the painter, so that it is destroyed after it: a painter must not outlive
    // its surface. One pixel is enough, as only font metrics are read.
    static QImage picture(1, 1, QImage::Format_ARGB32);
    static QPainter painter(&picture);
    return painter;
}

}

// Draws the rows with the moved one left out and a gap at DragSpace. With rows 20, 30 and 40 high,
// DragDontDraw 1 and DragSpace 3, row 2 lands at y, the gap of 20 follows, and row 3 lands at y +
// 50.
void claItemForm::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t, double zoom)
{
    int32_t s = 0;
    const int32_t last = Element.Count();
    // The gap of a move, as high as the moved element was last drawn.
    const int32_t gap = DragDontDraw >= 1 && DragDontDraw <= last ? Element(DragDontDraw)->DrawHeight : 0;
    for (int32_t i = 1; i <= last; ++i) {
        // Tested before the moved row is skipped, so a gap at the row's own place still opens.
        if (i == DragSpace)
            s += gap;
        if (i == DragDontDraw)
            continue;
        claFormElement& element = *Element(i);
        element.CallUpdate(g, x, y + s, width, zoom);
        element.DrawY = y + s;
        if (Edit) {
            const ResourceFile::Picture close = picCloseWidget();
            // The margins of 3 pixels are repeated in CloseWidgetRect; change both together or
            // clicks miss the picture.
            if (close)
                g.drawImage(QPoint(x + width - close->width() - 3, element.DrawY + 3), *close);
        }
        s += element.DrawHeight;
    }
    // Count + 1 stands for the place after the last row, which the loop never reaches. The buttons
    // move down with it.
    if (DragSpace == last + 1)
        s += gap;
    int32_t buttonX = x;
    if (Bag().BooleanValue(HasResetButtonKey))
        buttonX += DrawButton(g, buttonX, y + s, zoom, Bag().StringValue(ResetButtonCaptionKey)) + 10;
    if (Bag().BooleanValue(HasSendButtonKey))
        DrawButton(g, buttonX, y + s, zoom, Bag().StringValue(SendButtonCaptionKey));
}

// Returns the drawn width so that the caller can place the next button. The picture is 21 columns:
// 0 to 9 and 11 to 20 are the ends, and column 10 is stretched between them. A caption 43.6 wide
// gives a width of 63 and a middle of 43.
int32_t claItemForm::DrawButton(QPainter& g, int32_t x, int32_t y, double, const QString& caption)
{
    SetSystemFont(g, 12);
    const int32_t width = int32_t(QFontMetricsF(g.font()).horizontalAdvance(caption) + 20);
    const QImage& p = FormButtonPicture;
    const int32_t ph = p.height();
    g.drawImage(QRect(x, y, 10, ph), p, QRect(0, 0, 10, ph));
    g.drawImage(QRect(x + 10, y, width - 20, ph), p, QRect(10, 0, 1, ph));
    g.drawImage(QRect(x + width - 10, y, 10, ph), p, QRect(11, 0, 10, ph));
    g.drawText(x + 10, y + 13, caption);
    return width;
}

void claItemForm::DrawField(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double,
                            const QString& text, bool lineMode)
{
    // The line height and text size of the caption font that g holds now.
    const int32_t textSize = g.font().pixelSize();
    const int32_t lineHeight = QFontMetrics(g.font()).height();
    g.fillRect(x, y, width, height, Qt::white);
    g.setPen(QColor(kFieldFrame));
    // QPainter outlines a rectangle one pixel beyond its width and height, hence the - 1 to stay
    // inside the field.
    g.drawRect(x, y, width - 1, height - 1);
    DrawScrollbar(g, x, y, width, height);
    g.save();
    // The clip ends one column before the scroll bar, and the column stays reserved when no bar is
    // drawn. The text below is placed from the clip's corner.
    g.setClipRect(x + 1, y + 1, width - 17, height - 2);
    g.translate(x + 1, y + 1);
    SetSystemFont(g, 12);
    if (lineMode) {
        const QStringList lines = text.split(EndOfLine());
        // The first baseline lies textSize below the top. With textSize 12 and lineHeight 15 the
        // baselines are 12, 27 and 42.
        for (qsizetype i = 0; i < lines.size(); ++i)
            g.drawText(2, int32_t(i) * lineHeight + textSize, Elided(g, lines[i], width - 20));
    } else {
        g.drawText(QRect(2, 0, std::max(width - 20, 0), height), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    }
    g.restore();
}

void claItemForm::DrawPopupMenu(QPainter& g, int32_t x, int32_t y, int32_t width, double, const QString& text)
{
    const QImage& p = FormPopupPicture;
    const int32_t ph = p.height();
    g.drawImage(QRect(x, y, 4, ph), p, QRect(0, 0, 4, ph));
    // 22 is the sum of both ends, 4 on the left and 18 on the right.
    g.drawImage(QRect(x + 4, y, width - 22, ph), p, QRect(4, 0, 1, ph));
    g.drawImage(QRect(x + width - 18, y, 18, ph), p, QRect(6, 0, 18, ph));
    SetSystemFont(g, 10);
    g.drawText(x + 6, y + 13, Elided(g, text, width - 9));
}

void claItemForm::DrawCkeckbox(QPainter& g, int32_t x, int32_t y, double, const QString& caption, bool checked)
{
    DrawToggle(g, x, y, FormCheckboxPicture, caption, checked);
}

void claItemForm::DrawRadio(QPainter& g, int32_t x, int32_t y, double, const QString& caption, bool selected)
{
    DrawToggle(g, x, y, FormRadioPicture, caption, selected);
}

// The picture holds two states of equal height, off above on, and half of it is drawn. The display
// font stays set on g afterwards.
void claItemForm::DrawToggle(QPainter& g, int32_t x, int32_t y, const QImage& picture, const QString& caption, bool on)
{
    const int32_t half = picture.height() / 2;
    g.drawImage(QRect(x, y, picture.width(), half), picture, QRect(0, on ? half : 0, picture.width(), half));
    Checked(DisplayFont.get()).SetGraphics(g);
    // Placed by the check box's width, so radio and check-box labels line up.
    g.drawText(x + FormCheckboxPicture.width(), y + g.font().pixelSize(), QStringLiteral(" ") + caption);
}

int32_t claItemForm::DisplaySize() const
{
    return claDynamicVariables::ToInteger(Checked(DisplayFont.get()).GetAttribute(QStringLiteral("Size")));
}

double claItemForm::DisplayLineSpaceExact() const
{
    return Checked(DisplayFont.get()).GetAttribute(claFont::LineSpaceKey).toDouble();
}

// Cuts off the fraction: 1.8 becomes 1. Use DisplayLineSpaceExact where the fraction counts.
int32_t claItemForm::DisplayLineSpace() const
{
    return int32_t(DisplayLineSpaceExact());
}

int32_t claItemForm::DisplayStringWidth(const QString& text) const
{
    QPainter& g = ScratchPainter();
    // Set before each measure, because the scratch painter keeps the font of the previous caller.
    Checked(DisplayFont.get()).SetGraphics(g);
    return int32_t(QFontMetricsF(g.font()).horizontalAdvance(text));
}

// Heights add up while the widest element decides the width, never below 110. The buttons share
// one row, so their height counts once.
void claItemForm::Event_CalculateMinMax()
{
    MinHeight = 0;
    MinWidth = 110;
    for (const FormElementPtr& element : Element) {
        MinHeight += element->GetHeight();
        MinWidth = std::max(MinWidth, element->GetWidth());
    }
    if (Bag().BooleanValue(HasSendButtonKey) || Bag().BooleanValue(HasResetButtonKey))
        MinHeight += FormButtonPicture.height() + 7;
}
