// Draws the program's built-in pictures into resources/pictures/<id>.png.
// Run through scripts/pictures/draw (once, when the artwork changes); the PNGs are committed.
//
// Forms a picture comes in:
//  - plain: drawn with alpha;
//  - masked pair: the picture with alpha, and a grey mask picture (black opaque, white clear)
//    under its own id, which the loader draws into the picture's alpha;
//  - side by side: image (over white) in the left half, its grey mask in the right half;
//  - white clear: drawn on white; the loader makes white pixels transparent.
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>
#include <functional>

namespace {

using Draw = std::function<void(QPainter&, int w, int h)>;

// Output folder, set by main before the first picture is drawn; Save builds each path from it.
QString gOut;

// The shared palette. In two-state pictures kDimmed marks the inactive state and kInk the live
// one. Picture 261 tells its state by comparing the colour it gets with kInk, so these two must
// stay different.
const QColor kInk(0x33, 0x3a, 0x44);
const QColor kBlue(0x2f, 0x6f, 0xd0);
const QColor kLightBlue(0x9c, 0xc4, 0xf2);
const QColor kPaper(0xfb, 0xfb, 0xf8);
const QColor kGrey(0xa8, 0xae, 0xb6);
const QColor kDimmed(0xc4, 0xc8, 0xcd);
const QColor kRed(0xd6, 0x3b, 0x30);
const QColor kGreen(0x3c, 0xa0, 0x4a);
const QColor kYellow(0xf4, 0xc8, 0x42);

// Overwrites an existing file, so if two pictures used the same id only the later one would
// remain. The first failure ends the program with code 1; pictures written before it stay on disk.
void Save(int id, const QImage& image)
{
    const QString path = gOut + QStringLiteral("/%1.png").arg(id);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// Each picture form starts here: a fresh image is filled with the background and handed to the
// draw callback together with its size. With the default background, whatever the callback leaves
// untouched stays transparent.
QImage Paint(int w, int h, const Draw& draw, QColor background = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the fill is needed even for a transparent
    // background.
    image.fill(background);
    QPainter p(&image);
    // With antialiasing a 1-pixel line is sharp only when its centre lies on a half: at x = 0.5 it
    // covers 0 to 1, at x = 1 it would smear over two columns. That is why so many coordinates end
    // in .5. Callbacks that need hard pixels switch it off again.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw(p, w, h);
    return image;
}

// Grey picture of an image's alpha: black where opaque, white where clear.
QImage MaskOf(const QImage& image)
{
    QImage mask(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Alpha 255 gives 0 (black), alpha 0 gives 255 (white), and a soft edge of alpha 64
            // gives 191, so antialiased outlines stay smooth in the mask.
            const int v = 255 - qAlpha(image.pixel(x, y));
            mask.setPixel(x, y, qRgb(v, v, v));
        }
    return mask;
}

// Flattens the alpha: a pixel keeps its colour by its opacity and takes the rest from white. The
// white fill has to come first, as the RGB32 image starts undefined and has no alpha of its own.
QImage OverWhite(const QImage& image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter p(&flat);
    p.drawImage(0, 0, image);
    return flat;
}

// The alpha goes into the PNG as drawn, so no mask picture is needed.
void Plain(int id, int w, int h, const Draw& draw)
{
    Save(id, Paint(w, h, draw));
}

// For pictures that must hold no alpha: clear parts become white and soft edges turn into blends
// with white.
void Opaque(int id, int w, int h, const Draw& draw)
{
    Save(id, OverWhite(Paint(w, h, draw)));
}

// Picture and mask come from the same painted image, so they match pixel for pixel. The picture
// file keeps its alpha as well. A maskId of 0 writes no mask, for a picture that shares another
// one's.
void MaskedPair(int id, int maskId, int w, int h, const Draw& draw)
{
    const QImage image = Paint(w, h, draw);
    Save(id, image);
    if (maskId)
        Save(maskId, MaskOf(image));
}

// The file is twice as wide as the w given: a 44 x 50 tool icon becomes 88 x 50, with its mask
// starting at x = 44. The callback draws just one half and must not allow for the other.
void SideBySide(int id, int w, int h, const Draw& draw)
{
    const QImage image = Paint(w, h, draw);
    QImage both(2 * w, h, QImage::Format_RGB32);
    QPainter p(&both);
    p.drawImage(0, 0, OverWhite(image));
    p.drawImage(w, 0, MaskOf(image));
    // Painting has to be finished before the image is saved, and p would otherwise stay active
    // until the function returns.
    p.end();
    Save(id, both);
}

// Only pure white becomes clear, so an antialiased edge would leave a rim of near-white pixels.
// The callbacks used with this form therefore switch antialiasing off, and white cannot serve as a
// visible colour in them.
void WhiteClear(int id, int w, int h, const Draw& draw)
{
    Save(id, Paint(w, h, draw, Qt::white));
}

// The size is in pixels, not points, so text comes out the same whatever the resolution of the
// screen. The family is looked up by name: the font file main loads has to provide it, or Qt picks
// a substitute.
QFont Font(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// top and bottom are picture coordinates, not relative to the shape being filled. A picture with
// stacked rows must pass each row's own range, such as 23 to 46 for the second band of 23; outside
// the range the end colours simply continue.
QLinearGradient Vertical(int top, int bottom, QColor from, QColor to)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

// fillPath uses the colour given and leaves the painter's pen and brush alone, so a triangle can
// be drawn between other shapes without setting them again. The order of the corners does not
// matter.
void Triangle(QPainter& p, QPointF a, QPointF b, QPointF c, QColor color)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.fillPath(path, color);
}

// A sheet of paper with a folded corner, the shape every page-list icon shares.
QPainterPath Sheet(QRectF r)
{
    // The cut corner is 35% of the width on both axes: a sheet 11 wide loses 3.85 pixels each way.
    // DrawSheet repeats this factor for the crease, so both must change together.
    const qreal fold = r.width() * 0.35;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    return path;
}

// Draws the outline with its fill and then the two crease lines that make the cut corner look
// folded. The painter is left with this pen and fill, so a caller that wants an unfilled shape
// next has to clear the brush.
void DrawSheet(QPainter& p, QRectF r, QColor fill, QColor line = kInk)
{
    p.setPen(QPen(line, 1));
    p.setBrush(fill);
    p.drawPath(Sheet(r));
    const qreal fold = r.width() * 0.35;
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void DrawLines(QPainter& p, qreal left, qreal top, qreal width, int count, qreal gap, QColor color)
{
    p.setPen(QPen(color, 1));
    // The last line is cut to 60%, like the end of a paragraph. With top 7.5, width 7, count 3 and
    // gap 2.5 the lines lie at y 7.5, 10 and 12.5, and the last is 4.2 long. A count of 1 gives
    // just the short line.
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + i * gap), QPointF(left + width * (i == count - 1 ? 0.6 : 1.0), top + i * gap));
}

// The scene is placed by fractions of r, so the same code serves a 54 x 30 preview and a 12.5 x 10
// thumbnail. It leaves the painter with no pen and a yellow brush.
void DrawLandscape(QPainter& p, QRectF r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0xdd, 0xee, 0xff));
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    // Both radii come from the width, which keeps the sun round in a rectangle of any shape. In a
    // 54 x 30 rectangle it sits 38.88 right and 9 down, with radius 5.4.
    p.drawEllipse(QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.3), r.width() * 0.1, r.width() * 0.1);
    QPainterPath hill;
    // The hill's feet stay half a pixel inside r, because the frame's 1-pixel pen reaches that far
    // inwards.
    hill.moveTo(r.left() + 0.5, r.bottom() - 0.5);
    hill.lineTo(r.left() + r.width() * 0.38, r.top() + r.height() * 0.42);
    hill.lineTo(r.left() + r.width() * 0.62, r.top() + r.height() * 0.7);
    hill.lineTo(r.left() + r.width() * 0.78, r.top() + r.height() * 0.55);
    hill.lineTo(r.right() - 0.5, r.bottom() - 0.5);
    hill.closeSubpath();
    p.fillPath(hill, kGreen);
}

// ---------- inspector ----------

void InspectorPictures()
{
    // Arrow shapes: dark where the arrow is, white elsewhere (they serve as masks).
    // The section title starts at the arrow picture's width and has its baseline 14 below the
    // picture's top: the blank right margin keeps the title off the arrow, the lower half centres it.
    Opaque(168, 14, 14, [](QPainter& p, int, int) { Triangle(p, {3, 4.5}, {8.5, 8.5}, {3, 12.5}, Qt::black); });
    // Has the same 14-pixel width as 168, so a title placed at the picture's width starts at the
    // same x with either arrow.
    Opaque(170, 14, 14, [](QPainter& p, int, int) { Triangle(p, {1.5, 6}, {9.5, 6}, {5.5, 11.5}, Qt::black); });
    // Nothing changes from left to right, so the strip can be made wider without a visible seam.
    // The light top line and the dark bottom line go over the gradient and must be drawn after it.
    Plain(169, 8, 21, [](QPainter& p, int w, int h) {
        p.fillRect(0, 0, w, h, Vertical(0, h, QColor(0xf1, 0xf3, 0xf6), QColor(0xd5, 0xdb, 0xe3)));
        p.fillRect(0, 0, w, 1, QColor(0xff, 0xff, 0xff));
        p.fillRect(0, h - 1, w, 1, QColor(0xa9, 0xb2, 0xbe));
    });
    // Four 16 x 16 cells: the upper row is dimmed and the lower one live, the left column empty
    // and the right one ticked. The live ticked box starts at 18.5, 18.5.
    Plain(171, 32, 32, [](QPainter& p, int, int) {
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column) {
                const QColor line = row == 0 ? kDimmed : kInk;
                const QRectF box(column * 16 + 2.5, row * 16 + 2.5, 11, 11);
                p.setPen(QPen(line, 1));
                p.setBrush(row == 0 ? QColor(0xf4, 0xf4, 0xf4) : Qt::white);
                p.drawRoundedRect(box, 2, 2);
                if (column == 1) {
                    p.setPen(QPen(row == 0 ? kDimmed : kBlue, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                    // The tick is placed from the box's corner, so it moves with its cell.
                    p.drawPolyline(QPolygonF({{box.left() + 2.5, box.top() + 5.5}, {box.left() + 4.5, box.top() + 8}, {box.left() + 8.5, box.top() + 2.5}}));
                }
            }
    });
    // The letter is centred in the whole picture, the same square the disc is centred in.
    Plain(189, 16, 16, [](QPainter& p, int, int) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(Qt::white);
        p.setFont(Font(12, true));
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("i"));
    });
    // Pop-up and button rows: two 23-pixel bands (dimmed, live), caps left and right, a plain middle.
    const auto band = [](int capWidth, bool withArrow) {
        // The returned callback holds copies of both values; references would dangle, as the outer
        // call is over by the time Paint runs it.
        return [capWidth, withArrow](QPainter& p, int w, int) {
            for (int row = 0; row < 2; ++row) {
                const bool live = row == 1;
                // Each frame stays inside its own 23 rows: the upper one runs from y 1.5 to 21.5,
                // the lower one from 24.5 to 44.5, half a line width more on each side.
                const QRectF r(0.5, row * 23 + 1.5, w - 1, 20);
                p.setPen(QPen(live ? kGrey : kDimmed, 1));
                p.setBrush(Vertical(row * 23, row * 23 + 23, Qt::white, live ? QColor(0xe4, 0xe9, 0xf0) : QColor(0xf3, 0xf3, 0xf3)));
                p.drawRoundedRect(r, 4, 4);
                if (withArrow) {
                    // Measured from the right edge, so the arrow stays inside the right cap. For
                    // picture 190, 60 wide with a cap of 23, it spans x 45 to 53, and in the lower
                    // band its tip is at y 37.
                    const qreal x = w - capWidth + 8, y = row * 23 + 9;
                    Triangle(p, {x, y}, {x + 8, y}, {x + 4, y + 5}, live ? kInk : kDimmed);
                }
            }
        };
    };
    Plain(190, 60, 46, band(23, true));
    Plain(192, 40, 46, band(12, false));
    // Cells of 18 x 18: dashed empty sheet on the left, written sheet on the right, dimmed above
    // and live below. The sheet of the lower right cell starts at 21.5, 19.5.
    Plain(191, 36, 36, [](QPainter& p, int, int) {
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column) {
                const QRectF r(column * 18 + 3.5, row * 18 + 1.5, 11, 15);
                const QColor line = row == 0 ? kDimmed : kInk;
                if (column == 0) {
                    p.setPen(QPen(line, 1, Qt::DashLine));
                    // By the second row the brush still holds the fill DrawSheet set in the row
                    // before, which would otherwise colour the dashed sheet.
                    p.setBrush(Qt::NoBrush);
                    p.drawPath(Sheet(r));
                } else {
                    DrawSheet(p, r, row == 0 ? QColor(0xf4, 0xf4, 0xf4) : Qt::white, line);
                    DrawLines(p, r.left() + 2, r.top() + 7, 7, 3, 2.5, row == 0 ? kDimmed : kBlue);
                }
            }
    });
    Plain(205, 4, 18, [](QPainter& p, int w, int h) {
        p.fillRect(0, 0, w, h, Vertical(0, h, QColor(0xfa, 0xfa, 0xfa), QColor(0xe8, 0xea, 0xee)));
        p.fillRect(0, h - 1, w, 1, QColor(0xc6, 0xcc, 0xd4));
    });
    // Two states stacked: inactive above, active below.
    const auto stackedButton = [](const std::function<void(QPainter&, QRectF, QColor)>& glyph) {
        // The glyph is copied into the callback and called once for each state, with the button's
        // frame and the colour of that state. A glyph should take its position from the frame,
        // since the frame moves down for the lower state.
        return [glyph](QPainter& p, int w, int h) {
            for (int row = 0; row < 2; ++row) {
                const bool active = row == 1;
                // The height has to be even so that both states get the same share. With h = 36
                // the frames start at y 0.5 and 18.5 and are 17 high.
                const QRectF r(0.5, row * h / 2 + 0.5, w - 1, h / 2 - 1);
                p.setPen(QPen(active ? kGrey : kDimmed, 1));
                p.setBrush(Vertical(int(r.top()), int(r.bottom()), Qt::white, active ? QColor(0xe4, 0xe9, 0xf0) : QColor(0xf3, 0xf3, 0xf3)));
                p.drawRoundedRect(r, 3, 3);
                glyph(p, r, active ? kInk : kDimmed);
            }
        };
    };
    // The button's brush is still set here, but drawPolyline never fills, so the two brackets stay
    // open strokes.
    Plain(260, 18, 36, stackedButton([](QPainter& p, QRectF r, QColor c) {
        p.setPen(QPen(c, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const qreal cx = r.center().x(), cy = r.center().y();
        p.drawPolyline(QPolygonF({{cx - 2.5, cy - 4}, {cx - 6, cy}, {cx - 2.5, cy + 4}}));
        p.drawPolyline(QPolygonF({{cx + 2.5, cy - 4}, {cx + 6, cy}, {cx + 2.5, cy + 4}}));
    }));
    Plain(261, 18, 36, stackedButton([](QPainter& p, QRectF r, QColor c) {
        const QRectF page(r.left() + 3.5, r.top() + 3.5, r.width() - 7, r.height() - 6);
        p.setPen(QPen(c, 1));
        p.setBrush(Qt::white);
        p.drawRect(page);
        // The strip is red only in the active state, which the glyph can tell solely by the colour
        // it is given.
        p.fillRect(QRectF(page.left(), page.top(), page.width(), 3), c == kInk ? kRed : kDimmed);
        for (int i = 0; i < 3; ++i)
            p.fillRect(QRectF(page.left() + 2 + i * 3, page.top() + 6, 1.5, 1.5), c);
    }));
    // A flat face with one darker column at its right end. That column would blur or widen if the
    // whole picture were stretched sideways, while stretching it in height changes nothing.
    Plain(267, 32, 16, [](QPainter& p, int w, int h) {
        p.fillRect(0, 0, w, h, QColor(0xee, 0xef, 0xf2));
        p.fillRect(w - 1, 0, 1, h, QColor(0xc6, 0xcc, 0xd4));
    });
}

// ---------- editor canvas, palette, small buttons ----------

void CanvasPictures()
{
    // Each fill leaves a rim of the one below: a dark 7 x 7 square, a light 5 x 5 one and a mark 1
    // wide and 3 high. No pixel is white, so the whole square stays opaque after white is cleared.
    WhiteClear(172, 7, 7, [](QPainter& p, int, int) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(0, 0, 7, 7, kRed.darker(130));
        p.fillRect(1, 1, 5, 5, QColor(0xf2, 0x8a, 0x80));
        p.fillRect(3, 2, 1, 3, kRed.darker(160));
    });
    // Three 17 x 17 tiles on top of each other: the corner from y 0, the vertical ruler from y 17
    // and the horizontal ruler from y 34. Antialiasing is off so that no edge bleeds into the next
    // tile.
    Plain(176, 17, 51, [](QPainter& p, int, int) {
        p.setRenderHint(QPainter::Antialiasing, false);
        const QColor face(0xf2, 0xf3, 0xf5), edge(0xa9, 0xb2, 0xbe);
        p.fillRect(0, 0, 17, 51, face);
        // corner
        p.fillRect(16, 0, 1, 17, edge);
        // The corner has an edge on its right and at its bottom, where the two rulers join it.
        p.fillRect(0, 16, 17, 1, edge);
        // The ruler tiles are stretched along their rulers, so nothing may change along them:
        // the canvas draws the ticks itself. The vertical-ruler tile has its edge on the right,
        p.fillRect(16, 17, 1, 17, edge);
        // the horizontal-ruler tile at its bottom.
        p.fillRect(0, 50, 17, 1, edge);
    });
    // Two grey squares of 8 on the diagonal of a white tile of 16: repeated in both directions,
    // the squares still alternate across the joins.
    Plain(177, 16, 16, [](QPainter& p, int, int) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(0, 0, 16, 16, Qt::white);
        p.fillRect(0, 0, 8, 8, QColor(0xdd, 0xdd, 0xdd));
        p.fillRect(8, 8, 8, 8, QColor(0xdd, 0xdd, 0xdd));
    });
    // The control writes its own factor on this face, so the face holds no text.
    Plain(194, 55, 16, [](QPainter& p, int w, int h) {
        p.setPen(QPen(kDimmed, 1));
        p.setBrush(Vertical(0, h, Qt::white, QColor(0xee, 0xee, 0xee)));
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 3, 3);
        // The arrow takes x 43 to 50 at the right end and leaves the face to its left free.
        Triangle(p, {w - 12.0, 6.0}, {w - 5.0, 6.0}, {w - 8.5, 10.5}, kGrey);
    });
    // Two states of one 44 x 50 palette cell, plain above and lit below; the cell has the size
    // ToolIcon draws for.
    Plain(174, 44, 100, [](QPainter& p, int w, int) {
        for (int row = 0; row < 2; ++row) {
            const bool lit = row == 1;
            const int top = row * 50;
            // Each half gets a gradient over its own 50 rows. The right and bottom edge lines come
            // afterwards, or the fill would cover them.
            p.fillRect(0, top, w, 50, Vertical(top, top + 50, lit ? QColor(0xe3, 0xee, 0xfc) : QColor(0xfa, 0xfa, 0xfa),
                                                 lit ? QColor(0xbc, 0xd4, 0xf4) : QColor(0xe4, 0xe6, 0xea)));
            p.fillRect(w - 1, top, 1, 50, QColor(0xc6, 0xcc, 0xd4));
            p.fillRect(0, top + 49, w, 1, QColor(0xa9, 0xb2, 0xbe));
        }
    });
    // Four cells of 12 x 50: arrows pointing left in the first column and right in the second,
    // dimmed above and live below. The lower right arrow is centred at 18, 75.
    Plain(173, 24, 100, [](QPainter& p, int, int) {
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column) {
                const QColor c = row == 0 ? kDimmed : kInk;
                const qreal cx = column * 12 + 6, cy = row * 50 + 25;
                if (column == 0)
                    Triangle(p, {cx + 3, cy - 6}, {cx + 3, cy + 6}, {cx - 3, cy}, c);
                else
                    Triangle(p, {cx - 3, cy - 6}, {cx - 3, cy + 6}, {cx + 3, cy}, c);
            }
    });
    Plain(206, 22, 22, [](QPainter& p, int w, int h) {
        p.setPen(QPen(kGrey, 1));
        p.setBrush(Vertical(0, h, Qt::white, QColor(0xe4, 0xe7, 0xeb)));
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    });
    // The picture has the full 22 x 22 size of face 206 although the arrow fills only the lower
    // right corner, so the two line up when drawn at the same point.
    MaskedPair(246, 247, 22, 22, [](QPainter& p, int, int) { Triangle(p, {14.5, 15.5}, {19.5, 15.5}, {17, 18.5}, kInk); });
    MaskedPair(248, 249, 40, 13, [](QPainter& p, int w, int h) {
        p.setPen(QPen(QColor(0xc8, 0xa2, 0x2a), 1));
        p.setBrush(QColor(0xff, 0xf1, 0xb0));
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 3, 3);
    });
    MaskedPair(229, 230, 120, 120, [](QPainter& p, int, int) {
        // A page under a crescent moon.
        QRadialGradient sky(60, 50, 70);
        // The glow is centred at 60, 50 and ends at radius 70. The lower corners of the tile lie
        // farther out, about 84 away, and simply get the dark end colour.
        sky.setColorAt(0, QColor(0x3d, 0x6f, 0xc4));
        sky.setColorAt(1, QColor(0x1b, 0x2f, 0x66));
        p.setPen(Qt::NoPen);
        p.setBrush(sky);
        p.drawRoundedRect(QRectF(6, 6, 108, 108), 24, 24);
        QPainterPath moon;
        moon.addEllipse(QPointF(74, 38), 20, 20);
        QPainterPath bite;
        bite.addEllipse(QPointF(83, 31), 17, 17);
        // The crescent is what remains of a circle of radius 20 after one of radius 17, moved 9
        // right and 7 up, is cut out of it; the lit side is therefore at the lower left.
        p.fillPath(moon.subtracted(bite), QColor(0xfc, 0xe5, 0x8a));
        const QRectF page(28, 44, 44, 56);
        p.setPen(QPen(QColor(0x1b, 0x2f, 0x66), 1.5));
        p.setBrush(Qt::white);
        p.drawPath(Sheet(page));
        // The five lines lie at y 66 to 90, 6 apart, and the last is 16.8 long.
        DrawLines(p, page.left() + 7, page.top() + 22, 28, 5, 6, QColor(0x7f, 0x9c, 0xd0));
        p.fillRect(QRectF(page.left() + 7, page.top() + 9, 16, 8), QColor(0x3d, 0x6f, 0xc4));
    });
    SideBySide(243, 106, 106, [](QPainter& p, int w, int h) {
        p.setPen(Qt::NoPen);
        // The shadow goes first so that the white sheet covers most of it. Its alpha of 60 shows
        // as grey 195 in both halves: black blended over white gives 255 - 60, and so does the
        // mask.
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(QRectF(4, 5, w - 6, h - 6), 6, 6);
        p.setPen(QPen(kGrey, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(1.5, 1.5, w - 5, h - 5), 5, 5);
    });
    SideBySide(237, 95, 95, [](QPainter& p, int w, int h) {
        // This white covers the full area, so the mask half comes out black throughout and the
        // picture has no clear parts.
        p.fillRect(QRectF(0, 0, w, h), Qt::white);
        p.fillRect(QRectF(0, 0, w, 16), kBlue);
        p.fillRect(QRectF(6, 22, 22, 66), QColor(0xe4, 0xe9, 0xf0));
        DrawLandscape(p, QRectF(34.5, 22.5, 54, 30));
        DrawLines(p, 34, 60, 54, 5, 6, kGrey);
        p.setPen(QPen(kGrey, 1));
        // DrawLandscape left a yellow brush behind; without this the frame would be filled and
        // would hide the whole preview.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    });
    // Design chooser band: B = 105 (room for a 95-pixel preview and two lines of text), upper
    // half plain, lower half lit.
    constexpr int band = 105;
    const auto designBand = [](bool left, bool right) {
        // Each callback draws both states, one band height apart, and copies the two flags that
        // say which ends of the frame are closed.
        return [left, right](QPainter& p, int w, int) {
            for (int row = 0; row < 2; ++row) {
                const int top = row * band;
                const QColor fill = row == 0 ? QColor(0xf4, 0xf5, 0xf7) : QColor(0xd6, 0xe5, 0xfa);
                const QColor edge = row == 0 ? QColor(0xc6, 0xcc, 0xd4) : kBlue;
                p.setPen(QPen(edge, 1));
                p.setBrush(fill);
                // An open side runs 10 past the picture, so its rounded corner of radius 6 is cut
                // off and only the straight lines remain. The middle piece, 1 wide, spans -10 to
                // 11 and shows nothing but fill, top and bottom line.
                const qreal x0 = left ? 0.5 : -10, x1 = right ? w - 0.5 : w + 10;
                p.drawRoundedRect(QRectF(x0, top + 0.5, x1 - x0, band - 1), 6, 6);
            }
        };
    };
    // Left cap, middle and right cap of one band. The middle is a single column, made to be
    // stretched between the caps, so all three need the same height, colours and line positions.
    Plain(226, 10, 2 * band, designBand(true, false));
    Plain(225, 1, 2 * band, designBand(false, false));
    Plain(227, 10, 2 * band, designBand(false, true));
    MaskedPair(270, 269, 160, 160, [](QPainter& p, int w, int h) {
        QPainterPath frame;
        frame.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 8, 8);
        // The clip keeps the checkerboard out of the rounded corners. They stay transparent in the
        // picture and so turn white in the mask.
        p.setClipPath(frame);
        for (int y = 0; y < h; y += 10)
            for (int x = 0; x < w; x += 10)
                p.fillRect(x, y, 10, 10, ((x + y) / 10) % 2 ? QColor(0xe6, 0xe6, 0xe6) : Qt::white);
        // The outline is centred on the clip's own border, so half of its width would be cut away
        // if clipping stayed on.
        p.setClipping(false);
        p.setPen(QPen(kGrey, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(frame);
    });
}

// ---------- list and button icons (16 x 16 with masks) ----------

void ListIcons()
{
    // The folder's back with its tab is drawn first and the lighter front over it, hiding the
    // back's lower part.
    MaskedPair(178, 182, 16, 16, [](QPainter& p, int, int) {
        p.setPen(QPen(QColor(0x9a, 0x72, 0x10), 1));
        p.setBrush(QColor(0xf3, 0xc6, 0x4e));
        QPainterPath folder;
        folder.moveTo(1.5, 3.5);
        folder.lineTo(6, 3.5);
        folder.lineTo(7.5, 5);
        folder.lineTo(14.5, 5);
        folder.lineTo(14.5, 13.5);
        folder.lineTo(1.5, 13.5);
        folder.closeSubpath();
        p.drawPath(folder);
        p.setBrush(QColor(0xf8, 0xda, 0x80));
        p.drawRect(QRectF(1.5, 7, 13, 6.5));
    });
    // The mask of this icon, 183, also serves picture 180, so a change to this outline changes
    // what is visible of that one too.
    MaskedPair(179, 183, 16, 16, [](QPainter& p, int, int) {
        DrawSheet(p, QRectF(2.5, 0.5, 11, 15), Qt::white);
        DrawLines(p, 4.5, 7.5, 7, 3, 2.5, kGrey);
    });
    // Same outline as the file icon: it shares the file icon's mask.
    MaskedPair(180, 0, 16, 16, [](QPainter& p, int, int) {
        // The rectangle has to stay equal to the one of picture 179. The fills below keep inside
        // it; anything drawn outside would be lost under the shared mask.
        DrawSheet(p, QRectF(2.5, 0.5, 11, 15), QColor(0xe6, 0xee, 0xfb), kBlue);
        p.fillRect(QRectF(4.5, 6.5, 7, 2), kBlue);
        p.fillRect(QRectF(4.5, 10, 3, 3.5), kLightBlue);
        p.fillRect(QRectF(8.5, 10, 3, 3.5), kLightBlue);
    });
    MaskedPair(184, 181, 16, 16, [](QPainter& p, int, int) {
        p.setPen(QPen(QColor(0x1f, 0x55, 0xa8), 1));
        p.setBrush(QColor(0x6f, 0xa8, 0xec));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(4.5, 0.5, 7, 15));
        p.drawLine(QPointF(0.5, 8), QPointF(15.5, 8));
        p.drawLine(QPointF(8, 0.5), QPointF(8, 15.5));
        // At this height the circle, radius 7.5 around 8, 8, reaches from about x 1.4 to 14.6, so
        // a line from 2 to 14 ends just inside the rim. The same holds for the mirrored line
        // below.
        p.drawLine(QPointF(2, 4.5), QPointF(14, 4.5));
        p.drawLine(QPointF(2, 11.5), QPointF(14, 11.5));
    });
    MaskedPair(185, 186, 16, 16, [](QPainter& p, int, int) {
        p.setPen(QPen(kBlue, 1));
        p.setBrush(QColor(0xe6, 0xee, 0xfb));
        p.drawRect(QRectF(0.5, 2.5, 15, 11));
        p.setBrush(kLightBlue);
        p.drawRect(QRectF(2.5, 4.5, 5, 4));
        DrawLines(p, 9.5, 5.5, 4, 3, 2.5, kBlue);
    });
    MaskedPair(187, 188, 16, 16, [](QPainter& p, int, int) {
        DrawSheet(p, QRectF(2.5, 0.5, 11, 15), Qt::white);
        p.setPen(QPen(kBlue, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A bent stem with its arrowhead on top; the head's tip, at 12.8, stays within the sheet,
        // whose edge is at 13.5.
        p.drawPolyline(QPolygonF({{5, 12.5}, {5, 9}, {10.5, 9}}));
        Triangle(p, {9.5, 6}, {12.8, 9}, {9.5, 12}, kBlue);
    });
    MaskedPair(235, 236, 16, 16, [](QPainter& p, int, int) {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, start straight up and alternate between radius 7.4
            // and 3.2. The sine is subtracted because y grows downwards: corner 0 lands at 8, 1
            // and corner 5, an inner one, at 8, 11.6.
            const qreal r = i % 2 ? 3.2 : 7.4, a = M_PI / 2 + i * M_PI / 5;
            star << QPointF(8 + r * std::cos(a), 8.4 - r * std::sin(a));
        }
        p.setPen(QPen(QColor(0xb0, 0x82, 0x00), 1));
        p.setBrush(kYellow);
        p.drawPolygon(star);
    });
    MaskedPair(250, 251, 16, 16, [](QPainter& p, int, int) {
        p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({{13, 14}, {13, 6}, {5, 6}}));
        // The head is drawn after the stem and covers its round end, which reaches x 4.
        Triangle(p, {6.5, 1.5}, {6.5, 10.5}, {1.5, 6}, kInk);
    });
    // Two cells of 16 x 16, a dashed empty sheet and a written one. Both sheets sit at the same
    // place in their cells, 2.5 from the left, so switching between them does not make the icon
    // jump.
    MaskedPair(238, 239, 32, 16, [](QPainter& p, int, int) {
        p.setPen(QPen(kGrey, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Sheet(QRectF(2.5, 0.5, 11, 15)));
        DrawSheet(p, QRectF(18.5, 0.5, 11, 15), Qt::white);
        DrawLines(p, 20.5, 7.5, 7, 3, 2.5, kBlue);
    });
    // Mini-button icons, 14 x 14.
    const auto stroke = [](QPainter& p, QColor c) { p.setPen(QPen(c, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); };
    MaskedPair(207, 208, 14, 14, [stroke](QPainter& p, int, int) {
        stroke(p, kRed);
        p.drawLine(QPointF(2.5, 7), QPointF(11.5, 7));
    });
    // The horizontal bar is the same as in picture 207, so minus and plus line up when they stand
    // side by side.
    MaskedPair(209, 210, 14, 14, [stroke](QPainter& p, int, int) {
        stroke(p, kGreen);
        p.drawLine(QPointF(2.5, 7), QPointF(11.5, 7));
        p.drawLine(QPointF(7, 2.5), QPointF(7, 11.5));
    });
    MaskedPair(211, 212, 14, 14, [](QPainter& p, int, int) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 0.5, 8, 9));
        // The front rectangle is filled and drawn last, so it hides the corner of the one behind,
        // which is 4 to its left and 3 higher.
        p.setBrush(QColor(0xe6, 0xee, 0xfb));
        p.drawRect(QRectF(4.5, 3.5, 8, 9));
    });
    MaskedPair(213, 214, 14, 14, [](QPainter& p, int, int) {
        p.save();
        // The pencil is drawn lying flat around the origin, then turned, then moved to the centre;
        // Qt applies the last transformation first. The turn of -45 degrees brings the tip from
        // -7, 0 to about 2, 12, at the lower left. Swapping the two calls would turn the offset as
        // well.
        p.translate(7, 7);
        p.rotate(-45);
        p.setPen(QPen(kInk, 1));
        p.setBrush(kYellow);
        p.drawRect(QRectF(-4, -2, 8, 4));
        p.setBrush(QColor(0xe0, 0x8a, 0x8a));
        p.drawRect(QRectF(4, -2, 2, 4));
        Triangle(p, {-4, -2}, {-4, 2}, {-7, 0}, kInk);
        p.restore();
    });
    MaskedPair(266, 265, 13, 13, [](QPainter& p, int, int) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x55, 0x5b, 0x63));
        p.drawEllipse(QRectF(0.5, 0.5, 12, 12));
        // The cross is white but opaque, so the mask shows a plain disc without it.
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.2, 4.2), QPointF(8.8, 8.8));
        p.drawLine(QPointF(8.8, 4.2), QPointF(4.2, 8.8));
    });
    // Alignment buttons: drawn on white, white shows as clear.
    const auto alignment = [](int mode) {
        return [mode](QPainter& p, int, int) {
            p.setRenderHint(QPainter::Antialiasing, false);
            const int widths[] = {12, 8, 12, 6};
            for (int i = 0; i < 4; ++i) {
                const int w = widths[i];
                // Mode 0 starts each bar at x 2, mode 1 centres it on x 8 and mode 2 ends it at x
                // 14. The bar 8 wide therefore starts at 2, 4 or 6. Widths must be even for the
                // centred mode to be exact.
                const int x = mode == 0 ? 2 : mode == 1 ? 8 - w / 2 : 14 - w;
                p.fillRect(x, 3 + i * 3, w, 2, kInk);
            }
        };
    };
    // The ids do not follow the modes: left is 217, centred 215 and right 216.
    WhiteClear(217, 16, 16, alignment(0));
    WhiteClear(215, 16, 16, alignment(1));
    WhiteClear(216, 16, 16, alignment(2));
}

// ---------- tool icons and item placeholders (side by side) ----------

// A tool icon fills one 44 x 50 palette cell; the glyph sits in a 28 x 28 box at its centre.
void ToolIcon(int id, const std::function<void(QPainter&, QRectF)>& glyph)
{
    // The margins of 8 and 11 centre the box: (44 - 28) / 2 and (50 - 28) / 2. Glyphs place
    // themselves by the rectangle they get, so the cell size matters only here. SideBySide then
    // doubles the width for the mask.
    SideBySide(id, 44, 50, [glyph](QPainter& p, int, int) { glyph(p, QRectF(8, 11, 28, 28)); });
}

void ToolIcons()
{
    ToolIcon(175, [](QPainter& p, QRectF r) {
        p.setPen(QPen(kBlue, 1.5, Qt::DashLine));
        p.setBrush(QColor(0xe6, 0xee, 0xfb));
        // adjusted moves the right and bottom edges by its last two values, so these are negative
        // to shrink the box: here it becomes 26 x 20.
        p.drawRect(r.adjusted(1, 4, -1, -4));
    });
    ToolIcon(204, [](QPainter& p, QRectF r) {
        p.setPen(kInk);
        p.setFont(Font(24, true));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("T"));
    });
    ToolIcon(196, [](QPainter& p, QRectF r) { DrawLandscape(p, r.adjusted(0.5, 4.5, -0.5, -4.5)); });
    ToolIcon(195, [](QPainter& p, QRectF r) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kLightBlue);
        p.drawRect(r.adjusted(0.5, 6.5, -12.5, -5.5));
        p.setBrush(QColor(0xf2, 0x9a, 0x8a));
        // Shrinks the box to 17 x 17, hence a true circle. It is drawn second and covers the
        // corner of the square.
        p.drawEllipse(r.adjusted(10.5, 0.5, -0.5, -10.5));
    });
    ToolIcon(198, [](QPainter& p, QRectF r) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(r.adjusted(0.5, 2.5, -0.5, -2.5));
        // The title bar starts one pixel inside the window, so the frame line drawn before it
        // stays visible.
        p.fillRect(QRectF(r.left() + 1, r.top() + 3, r.width() - 2, 4), kGrey);
        p.setPen(QPen(kBlue, 1));
        p.drawRect(r.adjusted(4.5, 10.5, -4.5, -5.5));
    });
    ToolIcon(202, [](QPainter& p, QRectF r) {
        p.setPen(QPen(kBlue, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const qreal cx = r.center().x(), cy = r.center().y();
        // The two angle brackets mirror each other around the centre of the box, with the slanted
        // line crossing it between them.
        p.drawPolyline(QPolygonF({{cx - 5, cy - 9}, {cx - 13, cy}, {cx - 5, cy + 9}}));
        p.drawPolyline(QPolygonF({{cx + 5, cy - 9}, {cx + 13, cy}, {cx + 5, cy + 9}}));
        p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx + 3, cy - 10), QPointF(cx - 3, cy + 10));
    });
    ToolIcon(200, [](QPainter& p, QRectF r) {
        for (int i = 0; i < 4; ++i) {
            // The entries are 5 high and 7 apart. The fourth ends at 27.5 of the box's 28, so
            // there is no room for a fifth.
            const QRectF entry(r.left() + 2.5, r.top() + 1.5 + i * 7, r.width() - 5, 5);
            p.setPen(QPen(i == 0 ? kBlue : kGrey, 1));
            p.setBrush(i == 0 ? kLightBlue : Qt::white);
            p.drawRect(entry);
        }
    });
    ToolIcon(201, [](QPainter& p, QRectF r) {
        const QRectF screen = r.adjusted(0.5, 3.5, -0.5, -3.5);
        p.setPen(QPen(kInk, 1));
        p.setBrush(kInk);
        p.drawRoundedRect(screen, 3, 3);
        const qreal cx = screen.center().x(), cy = screen.center().y();
        // The triangle reaches 4 to the left of the centre but 6 to the right, because its weight
        // lies near its flat side; with equal distances it would look shifted to the left.
        Triangle(p, {cx - 4, cy - 6}, {cx - 4, cy + 6}, {cx + 6, cy}, Qt::white);
    });
    ToolIcon(203, [](QPainter& p, QRectF r) {
        for (int i = 0; i < 3; ++i) {
            // Three cells 8 wide and 9.5 apart fill the box: the last one ends at 27.5 of 28.
            const QRectF cell(r.left() + 0.5 + i * 9.5, r.top() + 6.5, 8, 15);
            // Needed on each pass, as the digit before left a white pen that would outline the
            // next cell.
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawRoundedRect(cell, 1.5, 1.5);
            p.setPen(Qt::white);
            p.setFont(Font(11, true));
            p.drawText(cell, Qt::AlignCenter, QString::number(i + 1));
        }
    });
    ToolIcon(231, [](QPainter& p, QRectF r) {
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                DrawLandscape(p, QRectF(r.left() + 0.5 + column * 14.5, r.top() + 2.5 + row * 12, 12.5, 10));
    });
    ToolIcon(234, [](QPainter& p, QRectF r) {
        p.setPen(QPen(kGrey, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(r.left() + 0.5, r.top() + 2.5, r.width() - 1, 6));
        p.drawRect(QRectF(r.left() + 0.5, r.top() + 11.5, r.width() - 1, 6));
        p.setPen(QPen(kBlue, 1));
        p.setBrush(kLightBlue);
        // Aligned to the box's right edge, level with the right ends of the two fields above apart
        // from the half pixels.
        p.drawRoundedRect(QRectF(r.right() - 13.5, r.top() + 20.5, 13, 6), 2, 2);
    });
    ToolIcon(254, [](QPainter& p, QRectF r) {
        p.setPen(QPen(kGrey, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(r.left() + 0.5, r.top() + 9.5, r.width() - 1, 9));
        p.setPen(QPen(kInk, 1));
        // An upright line near the left end stands for the text cursor. It stays 2 pixels clear of
        // the field's frame above and below.
        p.drawLine(QPointF(r.left() + 4, r.top() + 11.5), QPointF(r.left() + 4, r.top() + 16.5));
    });
    ToolIcon(264, [](QPainter& p, QRectF r) {
        p.setPen(QPen(kGrey, 1));
        p.setBrush(Qt::white);
        p.drawRect(r.adjusted(0.5, 2.5, -0.5, -2.5));
        p.fillRect(QRectF(r.right() - 5, r.top() + 3, 4, r.height() - 6), QColor(0xe4, 0xe6, 0xea));
        // The lines are 16 long from 3.5, ending at 19.5, which leaves them clear of the scroll
        // strip that begins at 23 of the box's 28.
        DrawLines(p, r.left() + 3.5, r.top() + 7.5, 16, 4, 4, kGrey);
    });
    ToolIcon(252, [](QPainter& p, QRectF r) {
        p.setPen(QPen(kGrey, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(r.left() + 0.5, r.top() + 9.5, r.width() - 1, 9), 2, 2);
        Triangle(p, {r.right() - 8, r.top() + 12.5}, {r.right() - 2, r.top() + 12.5}, {r.right() - 5, r.top() + 16}, kInk);
    });
    ToolIcon(253, [](QPainter& p, QRectF r) {
        // The box starts at a half coordinate because the centre, 22, 25, is whole and half of 15
        // is 7.5; this is what keeps its outline sharp.
        const QRectF box(r.center().x() - 7.5, r.center().y() - 7.5, 15, 15);
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(box, 2, 2);
        p.setPen(QPen(kBlue, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({{box.left() + 3.5, box.top() + 7.5}, {box.left() + 6.5, box.top() + 11}, {box.left() + 12, box.top() + 3.5}}));
    });
    // Placeholders of items: 48 x 48.
    SideBySide(197, 48, 48, [](QPainter& p, int, int) {
        p.setPen(QPen(kGrey, 1.5, Qt::DashLine));
        p.setBrush(QColor(0xf6, 0xf7, 0xf9));
        p.drawRoundedRect(QRectF(4, 8, 40, 32), 4, 4);
        // The pen's grey replaces the dashed one of the frame, as text is drawn with the pen's
        // colour.
        p.setPen(kGrey);
        p.setFont(Font(22, true));
        p.drawText(QRectF(4, 8, 40, 32), Qt::AlignCenter, QStringLiteral("?"));
    });
    SideBySide(199, 48, 48, [](QPainter& p, int, int) {
        // A picture torn in two.
        QPainterPath tear;
        // The jagged line of the tear, from top to bottom. Both halves are cut along it, so their
        // edges fit each other.
        tear.moveTo(22, 6);
        tear.lineTo(27, 16);
        tear.lineTo(21, 26);
        tear.lineTo(28, 34);
        tear.lineTo(23, 42);
        const QRectF r(4.5, 6.5, 39, 35);
        QPainterPath leftPart = tear;
        // Closes the tear around the left edge, giving the area of the left half.
        leftPart.lineTo(0, 42);
        leftPart.lineTo(0, 6);
        leftPart.closeSubpath();
        for (int side = 0; side < 2; ++side) {
            // Clip and shift belong to one half only. Without save and restore the second pass
            // would start with the first one's shift.
            p.save();
            QPainterPath clip;
            clip.addRect(0, 0, 48, 48);
            p.setClipPath(side == 0 ? leftPart : clip.subtracted(leftPart));
            // The clip is set before the shift, so it stays in place while the scene moves under
            // it. The halves end up 3 pixels apart sideways and 2 in height, which breaks the
            // scene along the tear.
            p.translate(side == 0 ? -1.5 : 1.5, side == 0 ? -1 : 1);
            DrawLandscape(p, r);
            p.restore();
        }
        p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(33, 33), QPointF(43, 43));
        p.drawLine(QPointF(43, 33), QPointF(33, 43));
    });
    SideBySide(228, 48, 48, [](QPainter& p, int, int) {
        p.setPen(QPen(kGrey, 1.5));
        p.setBrush(QColor(0xf6, 0xf7, 0xf9));
        p.drawRoundedRect(QRectF(5, 5, 38, 38), 5, 5);
        p.setPen(QPen(kRed, 2));
        p.drawEllipse(QRectF(14, 14, 20, 20));
        // The ends lie about 9.9 from the centre at 24, 24, so the stroke meets the ring of radius
        // 10 without sticking out.
        p.drawLine(QPointF(17, 31), QPointF(31, 17));
    });
}

// ---------- counters, media bars, gallery and form pictures ----------

void CounterStrips()
{
    // Ten 20-pixel digit cells and one closing column: 201 x 27.
    const QColor colours[] = {QColor(0x11, 0x11, 0x11), QColor(0x4a, 0xa8, 0xe8), QColor(0x2e, 0x9a, 0x3e),
                              QColor(0xcc, 0x22, 0x22), QColor(0xf0, 0x8a, 0x10), QColor(0xe8, 0x6a, 0xb0),
                              QColor(0x1a, 0x2e, 0x80)};
    // Style n becomes picture 218 + n, so the seven colours fill ids 218 to 224. An eighth would
    // overwrite 225, the middle piece of the design band.
    for (int style = 0; style < 7; ++style) {
        const QColor colour = colours[style];
        Plain(218 + style, 201, 27, [colour](QPainter& p, int, int h) {
            p.setFont(Font(19, true));
            for (int digit = 0; digit < 10; ++digit) {
                // The digit d takes the 20 columns from d * 20, such as 140 to 159 for 7, so a
                // digit can be cut out by its value alone.
                const QRectF cell(digit * 20, 0, 20, h);
                p.fillRect(cell, Vertical(0, h, colour.lighter(135), colour));
                p.fillRect(QRectF(cell.left(), 0, 1, h), colour.darker(160));
                // Black with alpha 50 darkens whatever colour lies below. It is drawn before the
                // digit, which therefore is not crossed by it.
                p.fillRect(QRectF(cell.left(), h / 2.0, 20, 1), QColor(0, 0, 0, 50));
                p.setPen(Qt::white);
                p.drawText(cell, Qt::AlignCenter, QString::number(digit));
            }
            // Each cell brings only its left edge, so the last one needs this extra column at x
            // 200.
            p.fillRect(QRectF(200, 0, 1, h), colour.darker(160));
        });
    }
}

void MediaBars()
{
    // 70 wide: a 57-pixel left part, the stretched column at x 57, a 12-pixel right end from x 58.
    const auto bar = [](QColor top, QColor bottom, QColor ink) {
        return [top, bottom, ink](QPainter& p, int w, int h) {
            p.fillRect(0, 0, w, h, Vertical(0, h, top, bottom));
            // The glyph size grows with the bar but stops at 7: a bar 16 high gives 4.48, while
            // those of 30 and 45 both give 7. Without the limit the play triangle of the highest
            // bar would run into the pause strokes at x 24.
            const qreal cy = h / 2.0, s = std::min(h * 0.28, 7.0);
            Triangle(p, {8, cy - s}, {8, cy + s}, {8 + 1.7 * s, cy}, ink);
            p.fillRect(QRectF(24, cy - s * 0.7, 3, s * 1.4), ink);
            p.fillRect(QRectF(29, cy - s * 0.7, 3, s * 1.4), ink);
            // The track runs from x 38 to w - 14, which is 56 in a picture 70 wide. Column 57 thus
            // holds only the background, and stretching it repeats no part of a glyph.
            p.fillRect(QRectF(38, cy - 1, w - 38 - 14, 2), ink.lighter(150));
            p.fillRect(QRectF(38, cy - 1, 10, 2), ink);
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            // The radius is at most 3.5, so the knob spans x 60 to 67 and stays within the right
            // end, which starts at 58.
            p.drawEllipse(QPointF(w - 6.5, cy), std::min(3.5, s * 0.6), std::min(3.5, s * 0.6));
        };
    };
    Plain(240, 70, 16, bar(QColor(0xf0, 0xf0, 0xf0), QColor(0xc8, 0xc8, 0xc8), kInk));
    Plain(241, 70, 45, bar(QColor(0x3a, 0x4a, 0x66), QColor(0x12, 0x1a, 0x2a), QColor(0xdd, 0xe6, 0xf4)));
    Plain(242, 70, 30, bar(QColor(0x44, 0x44, 0x44), QColor(0x18, 0x18, 0x18), QColor(0x6c, 0xb4, 0xff)));
}

void GalleryAndForm()
{
    // Three round buttons of radius 17 at x 17, 55 and 93.
    MaskedPair(233, 232, 110, 34, [](QPainter& p, int, int) {
        const qreal centres[] = {17, 55, 93};
        for (int i = 0; i < 3; ++i) {
            // The light spot lies up and to the left of each button's centre, so the gradient has
            // to be made anew for each one.
            QRadialGradient face(centres[i] - 5, 11, 22);
            face.setColorAt(0, QColor(0x6c, 0x74, 0x80));
            face.setColorAt(1, QColor(0x2c, 0x31, 0x38));
            p.setPen(Qt::NoPen);
            p.setBrush(face);
            // The radius is half a pixel less than the 17 a button takes up, which leaves room for
            // its soft edge at the picture's border.
            p.drawEllipse(QPointF(centres[i], 17), 16.5, 16.5);
            const qreal c = centres[i];
            // The first button gets an arrow to the left, the last one to the right, and the
            // middle one four squares. k % 2 picks the column and k / 2 the row: k = 3 lies at c +
            // 1, 18.
            if (i == 0)
                Triangle(p, {c + 4, 9}, {c + 4, 25}, {c - 7, 17}, Qt::white);
            else if (i == 2)
                Triangle(p, {c - 4, 9}, {c - 4, 25}, {c + 7, 17}, Qt::white);
            else
                for (int k = 0; k < 4; ++k)
                    p.fillRect(QRectF(c - 7 + (k % 2) * 8, 10 + (k / 2) * 8, 6, 6), Qt::white);
        }
    });
    SideBySide(255, 21, 22, [](QPainter& p, int w, int h) {
        p.setPen(QPen(kGrey, 1));
        p.setBrush(Vertical(0, h, Qt::white, QColor(0xdd, 0xe1, 0xe6)));
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 6, 6);
    });
    SideBySide(257, 24, 20, [](QPainter& p, int w, int h) {
        p.setPen(QPen(kGrey, 1));
        p.setBrush(Vertical(0, h, Qt::white, QColor(0xee, 0xef, 0xf1)));
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
        // The dividing line leaves out the top and bottom pixel, where the frame runs.
        p.fillRect(QRectF(6, 1, 1, h - 2), kDimmed);
        Triangle(p, {11, 8}, {19, 8}, {15, 13}, kInk);
    });
    // Two states of one 14 x 14 box, unticked above and ticked below.
    SideBySide(258, 14, 28, [](QPainter& p, int, int) {
        for (int row = 0; row < 2; ++row) {
            const QRectF box(0.5, row * 14 + 0.5, 13, 13);
            p.setPen(QPen(kGrey, 1));
            p.setBrush(Qt::white);
            p.drawRoundedRect(box, 2, 2);
            if (row == 1) {
                p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                // These are picture coordinates, not relative to box: y 17.5 to 24 lies in the
                // lower cell, which starts at 14.
                p.drawPolyline(QPolygonF({{3.5, 21}, {6, 24}, {10.5, 17.5}}));
            }
        }
    });
    // Laid out like picture 258: 14 x 14 cells with the chosen state below. The dot's centre, 7,
    // 21, is the middle of the lower cell.
    SideBySide(259, 14, 28, [](QPainter& p, int, int) {
        for (int row = 0; row < 2; ++row) {
            p.setPen(QPen(kGrey, 1));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(0.5, row * 14 + 0.5, 13, 13));
            if (row == 1) {
                p.setPen(Qt::NoPen);
                p.setBrush(kInk);
                p.drawEllipse(QPointF(7, 21), 3, 3);
            }
        }
    });
    // Rows 0-28 the upper end, row 29 the stretched track, rows 30-73 the lower end.
    Plain(256, 15, 74, [](QPainter& p, int w, int h) {
        // The lower end mirrors the upper one by y to 73 - y: the arrow at 5 to 11 returns at 62
        // to 68 and the line at 16 at 57. Row 29 holds only this fill and the left edge, so it can
        // be stretched.
        p.fillRect(0, 0, w, h, QColor(0xf0, 0xf0, 0xf0));
        p.fillRect(0, 0, 1, h, QColor(0xd0, 0xd0, 0xd0));
        Triangle(p, {3.5, 11}, {11.5, 11}, {7.5, 5}, kInk);
        p.fillRect(QRectF(1, 16, w - 1, 1), QColor(0xd0, 0xd0, 0xd0));
        p.fillRect(QRectF(1, 57, w - 1, 1), QColor(0xd0, 0xd0, 0xd0));
        Triangle(p, {3.5, 62}, {11.5, 62}, {7.5, 68}, kInk);
    });
}

} // namespace

int main(int argc, char* argv[])
{
    // Has to be set before the application exists, as Qt picks the platform then; offscreen lets
    // the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built before the arguments are counted, because Qt takes its own options out of argc and
    // argv. The check below therefore sees only the font and the folder.
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: draw_pictures <font.ttf> <output folder>\n");
        return 2;
    }
    // Must follow the application and precede the pictures that hold text, since Font asks for the
    // family by name.
    QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    gOut = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(gOut);
    // Each group writes ids of its own and keeps no state for the next, so their order is free. A
    // new picture needs an id that no group uses, mask ids included.
    InspectorPictures();
    CanvasPictures();
    ListIcons();
    ToolIcons();
    CounterStrips();
    MediaBars();
    GalleryAndForm();
    return 0;
}
