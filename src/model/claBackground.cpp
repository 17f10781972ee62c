/*
 * Keeps a background's colour, picture id, repeat mode and two on/off switches in the owner's bag
 * of values, and turns them into CSS for a build or into painting on screen. Export writes the
 * picture out first and hands its address to ExportCss, which builds the text. Update fetches the
 * picture and hands it to Draw, which fills the colour, then lays copies of a prepared tile buffer
 * where Tiles places them. The buffer is the only state outside the bag and is made again when the
 * picture or the mode changes.
 */
#include "model/claBackground.h"

#include "services/ImageTypes.h"
#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claStylesheets.h"
#include "build/claTextFile.h"
#include "inspector/claPropertyEditColor.h"
#include "inspector/claPropertyEditFile.h"
#include "inspector/claPropertyEditPopup.h"
#include "inspector/claPropertyEditSection.h"
#include "model/ColorLibrary.h"
#include "services/Multilingual.h"
#include "model/EndOfLine.h"
#include "model/claProject.h"
#include "media/claMedia.h"
#include "platform/NilObjectException.h"
#include "platform/NumberUtils.h"

#include <QPainter>
#include <QStringBuilder>
#include <algorithm>

namespace {

// The stored repeat mode is the index into both arrays, and BufferSize and Tiles switch on the
// same numbers, so the order must stay as it is: 2 is repeat-x everywhere.
const char* const RepeatWords[] = {"no-repeat", "repeat", "repeat-x", "repeat-y"};
const char* const RepeatCaptions[] = {"BackgroundRepeatDontRepeat", "BackgroundRepeatRepeat", "BackgroundRepeatHorizontally",
                                      "BackgroundRepeatVertically"};

// Whole copies of a picture side that fit into 200 pixels, at least one.
int32_t Repeated(int32_t side)
{
    // Returned before the division, which a side of 0 would break.
    if (side <= 0)
        return side;
    // A side of 60 gives 3 copies, 180 pixels; a side of 300 gives 0 copies, so the side itself,
    // 300, is kept.
    return std::max(DoubleToInt32(std::floor(200.0 / side)) * side, side);
}

// Targets, sources and steps in Tiles all become whole pixels here, so they are converted alike.
int32_t Whole(double value)
{
    return DoubleToInt32(value);
}

}

claBackground::claBackground(DynPtr dyn, const QString& prefix, claProject* project, bool hasColour,
                             const QColor& colour, bool canDisableColour)
    : claItemPart(std::move(dyn), prefix, project), CanDisableBackgroundColor(canDisableColour)
{
    // The positions in this list are the indexes used for the defaults below; change both
    // together.
    static const QList<QString> names{HasBackgroundColorKey, BackgroundColorKey, HasBackgroundImageKey,
                                      BackgroundImageKey, BackgroundImageRepeatKey};
    const QList<QString> keys = Keys(names);
    claDynamicVariables& bag = Bag();
    // SetDefault adds a value only where the key is absent, so values already in the bag win over
    // the arguments.
    bag.SetDefault(keys[0], hasColour);
    // Going through rgb() drops the alpha: the stored colour is opaque.
    bag.SetDefault(keys[1], QColor(colour.rgb()));
    bag.SetDefault(keys[2], false);
    bag.SetDefault(keys[3], 0);
    bag.SetDefault(keys[4], 1);
}

// Reports the picture id even while the picture is switched off, as the switch leaves the id in
// the bag.
void claBackground::Event_UseMedia(Dictionary& used)
{
    used.SetValue(Bag().IntegerValue(Key(BackgroundImageKey)), true);
}

QString claBackground::GetRepeat() const
{
    const int32_t mode = Bag().IntegerValue(Key(BackgroundImageRepeatKey));
    if (mode < 0 || mode > 3)
        return {};
    return QLatin1String(RepeatWords[mode]);
}

QString claBackground::ExportCss(const QString& imageUrl) const
{
    // Made in one string, from keys made once: every item and area of a build writes its background.
    static const QList<QString> names{HasBackgroundColorKey, BackgroundColorKey, HasBackgroundImageKey};
    const QList<QString> keys = Keys(names);
    const claDynamicVariables& bag = Bag();
    const QString eol = EndOfLine();
    const QString color = bag.BooleanValue(keys[0])
        ? QString(QLatin1Char('#') % ColorLibrary::GetCodeOfColor(bag.ColorValue(keys[1])) % QLatin1Char(';'))
        : QStringLiteral("transparent;");
    // Without a picture, background-image is still written, as none, and the repeat declaration is
    // left out.
    if (!bag.BooleanValue(keys[2]))
        return QLatin1String("background-color:") % color % eol % QLatin1String("background-image:none;") % eol;
    return QLatin1String("background-color:") % color % eol % QLatin1String("background-image:url(") % imageUrl
        % QLatin1String(");") % eol % QLatin1String("background-repeat:") % GetRepeat() % QLatin1Char(';') % eol;
}

QString claBackground::Export(claHtmlFile& html, claCreateWebsite& build) const
{
    if (!Bag().BooleanValue(Key(HasBackgroundImageKey)))
        return ExportCss(QString());
    // The media export comes first because it yields the path from which the address is then made.
    const QString picture = Checked(Project().Media).ExportMedia(build.GetMediaFolder(),
                                                                 Bag().IntegerValue(Key(BackgroundImageKey)));
    // CSS resolves a relative url() against the style sheet that holds it, not against the page,
    // so the address is made from the sheet's output file.
    const QString styleFile = Checked(Checked(html.Style).File).OutputFile;
    // An unquoted url() ends at a blank, a quote or a bracket of the file name.
    return ExportCss(build.GetAddressToFile(styleFile, picture));
}

// Only the directions that repeat are enlarged. A picture of 60 x 40 gives 180 x 200 in mode 1,
// 180 x 40 in mode 2 and 60 x 200 in mode 3. Larger buffers mean fewer draws for small pictures.
QSize claBackground::BufferSize(const QSize& picture, int32_t mode)
{
    switch (mode) {
    case 0:
        return picture;
    case 1:
        return {Repeated(picture.width()), Repeated(picture.height())};
    case 2:
        return {Repeated(picture.width()), picture.height()};
    case 3:
        return {picture.width(), Repeated(picture.height())};
    default:
        return {200, 200};
    }
}

void claBackground::CreateBuffer(const QImage& picture, int32_t mode)
{
    const QSize size = BufferSize(picture.size(), mode);
    Buffer = QImage(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before transparent copies are drawn
    // over it.
    Buffer.fill(Qt::transparent);
    QPainter painter(&Buffer);
    // Copies keep the picture's transparency, so the buffer is transparent wherever the picture is.
    for (int32_t x = 0; picture.width() > 0 && x <= size.width(); x += picture.width())
        for (int32_t y = 0; picture.height() > 0 && y <= size.height(); y += picture.height())
            painter.drawImage(x, y, picture);
    // The cache key identifies the picture's content and changes when the image is modified.
    // Together with the mode it tells Draw whether the buffer still fits.
    BufferedPic = picture.cacheKey();
    BufferedRepeat = mode;
}

// Target rectangles are in screen pixels, source rectangles in unscaled buffer pixels. With a
// buffer 200 wide, zoom 0.5 and a rectangle 250 wide, tiles start at 0, 100 and 200; the last is
// cut to 50 on screen and takes 100 from the buffer, so the picture keeps its scale at the edge.
QList<claBackground::Tile> claBackground::Tiles(const QSize& buffer, int32_t mode, int32_t x, int32_t y,
                                                int32_t width, int32_t height, double zoom, int32_t offsetX,
                                                int32_t offsetY)
{
    const int32_t bw = buffer.width();
    const int32_t bh = buffer.height();
    // An empty buffer or a zoom of 0 or less gives no tiles; the remainders and divisions below
    // rely on this.
    if (bw <= 0 || bh <= 0 || zoom <= 0)
        return {};
    const double sx = zoom * bw;
    const double sy = zoom * bh;
    // Destination and source extents of a tile that starts at along, cut at the rectangle's far edge.
    const auto cutTarget = [](double scaled, int32_t along, int32_t extent) { return Whole(std::min(scaled, double(extent - along))); };
    const auto cutSource = [zoom](int32_t side, int32_t along, int32_t extent) { return Whole(std::min(double(side), (extent - along) / zoom)); };
    // A step of whole(position + scaled size) that cannot stall on a tiny tile.
    const auto next = [](int32_t position, double scaled) { return std::max(Whole(position + scaled), position + 1); };
    QList<Tile> tiles;
    // A picture shown once sits at the rectangle's corner and ignores the offsets.
    if (mode == 0) {
        tiles.append({QRect(x, y, cutTarget(sx, 0, width), cutTarget(sy, 0, height)),
                      QRect(0, 0, cutSource(bw, 0, width), cutSource(bh, 0, height))});
        return tiles;
    }
    // Only the remainder of the offset matters for a repeating pattern: an offset of 450 with a
    // buffer of 200 starts the first tile at -50, left of the rectangle. Target widths are not cut
    // at that near edge.
    const int32_t x0 = -(offsetX % bw);
    const int32_t y0 = -(offsetY % bh);
    if (mode == 1) {
        for (int32_t tx = x0; tx <= width; tx = next(tx, sx))
            for (int32_t ty = y0; ty <= height; ty = next(ty, sy))
                tiles.append({QRect(x + tx, y + ty, cutTarget(sx, tx, width), cutTarget(sy, ty, height)),
                              QRect(0, 0, cutSource(bw, tx, width), cutSource(bh, ty, height))});
    } else if (mode == 2) {
        // Only x repeats here, so y moves by the whole offset and the height is not cut to the
        // rectangle; mode 3 does the same with the axes swapped.
        for (int32_t tx = x0; tx <= width; tx = next(tx, sx))
            tiles.append({QRect(x + tx, y - offsetY, cutTarget(sx, tx, width), Whole(sy)),
                          QRect(0, 0, cutSource(bw, tx, width), bh)});
    } else if (mode == 3) {
        for (int32_t ty = y0; ty <= height; ty = next(ty, sy))
            tiles.append({QRect(x - offsetX, y + ty, Whole(sx), cutTarget(sy, ty, height)),
                          QRect(0, 0, bw, cutSource(bh, ty, height))});
    }
    return tiles;
}

void claBackground::Draw(QPainter& g, const QImage& picture, int32_t x, int32_t y, int32_t width,
                                int32_t height, double zoom, int32_t offsetX, int32_t offsetY)
{
    // The colour goes first so that it shows through transparent parts of the picture, and it is
    // painted even if the picture is missing or its mode is unknown.
    if (Bag().BooleanValue(Key(HasBackgroundColorKey)))
        g.fillRect(QRect(x, y, width, height), Bag().ColorValue(Key(BackgroundColorKey)));
    if (!Bag().BooleanValue(Key(HasBackgroundImageKey)) || picture.isNull())
        return;
    const int32_t mode = Bag().IntegerValue(Key(BackgroundImageRepeatKey));
    if (mode < 0 || mode > 3)
        return;
    // The zoom is not part of this test because the buffer is kept at the picture's own size and
    // scaled only when drawn.
    if (picture.cacheKey() != BufferedPic || mode != BufferedRepeat)
        CreateBuffer(picture, mode);
    // The loops in Tiles include the far edge, so a tile starting exactly there has no extent;
    // such tiles are skipped.
    for (const Tile& tile : Tiles(Buffer.size(), mode, x, y, width, height, zoom, offsetX, offsetY))
        if (!tile.Target.isEmpty() && !tile.Source.isEmpty())
            g.drawImage(tile.Target, Buffer, tile.Source);
}

void claBackground::Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom,
                           int32_t offsetX, int32_t offsetY)
{
    QImage picture;
    if (Bag().BooleanValue(Key(HasBackgroundImageKey)))
        picture = Checked(Project().Media).GetPicture(Bag().IntegerValue(Key(BackgroundImageKey)));
    Draw(g, picture, x, y, width, height, zoom, offsetX, offsetY);
}

// Reads and writes under this part's own prefixed key, so the target must use the same prefix. The
// other background values are left to the caller.
void claBackground::Duplicate(claDynamicVariables& target, claMedia* source, claMedia* destination) const
{
    const QString key = Key(BackgroundImageKey);
    target.SetValue(key, Checked(source).DuplicateMedia(Checked(destination), Bag().IntegerValue(key)));
}

void claBackground::Event_BuildProperties(claPropertyEditSection& section)
{
    const auto text = [](const char* key) { return Multilingual::GetString(QLatin1String(key)); };
    // The colour row gets a switch key only where the owner lets the colour be turned off; the
    // picture row always has one.
    section.Properties.Append(std::make_shared<claPropertyEditColor>(
        Dyn, text("BackgroundBackgroundColor"), Key(BackgroundColorKey), nullptr,
        CanDisableBackgroundColor ? Key(HasBackgroundColorKey) : QString()));
    auto file = std::make_shared<claPropertyEditFile>(
        Dyn, text("BackgroundBackgroundPicture"), Key(BackgroundImageKey), Project().Media.get(),
        ImageTypes::Image() + ImageTypes::Jpg() + ImageTypes::Png() + ImageTypes::Gif(), nullptr,
        Key(HasBackgroundImageKey));
    section.Properties.Append(file);
    auto repeat = std::make_shared<claPropertyEditPopup>(Dyn, text("BackgroundRepeat"), Key(BackgroundImageRepeatKey),
                                                         nullptr, QString());
    // The row's number is the value stored as the repeat mode, so captions follow the order of
    // RepeatCaptions.
    for (int32_t mode = 0; mode < 4; ++mode)
        repeat->AddRow(mode, text(RepeatCaptions[mode]));
    section.Properties.Append(repeat);
    // Ties the repeat row to the picture row's switch, which is why both rows are kept in
    // variables.
    file->CallAddEnableItem(repeat);
}
