/*
 * Holds a gallery's picture list and settings and draws its thumbnail grid on the canvas. Settings
 * live in the item's bag, which the padding, border, background and font parts share, while the
 * picture ids live in SourceId and pass through the bag as text only on load and save. Drawing,
 * minimum size and thumbnail size all ask Geometry, which reads the bag anew on each call, so a
 * changed setting takes effect without further notice. The inspector edits the same bag keys, and
 * the build is handed to claGalleryExport.
 */
#include "items/gallery/claItemGallery.h"

#include "items/gallery/claGalleryExport.h"
#include "items/gallery/claGalleryGeometry.h"
#include "items/gallery/claPropertyEditButtonGallerySource.h"
#include "items/gallery/claPropertyEditTextIconSize.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEditCheckbox.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditText.h"
#include "media/claGraphicsLibrary.h"
#include "media/claMedia.h"
#include "model/claBackground.h"
#include "model/claBorder.h"
#include "model/claPadding.h"
#include "model/claProject.h"
#include "pages/claItemContentZoom.h"
#include "parts/claFont.h"
#include "platform/Dictionary.h"
#include "platform/NilObjectException.h"
#include "platform/NumberUtils.h"
#include "services/App.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

#include <QPainter>
#include <QStringList>

claItemGallery::claItemGallery() = default;

// Defined here, where the part classes are complete, as the unique_ptr members need that to delete
// them.
claItemGallery::~claItemGallery() = default;

claGalleryGeometry claItemGallery::Geometry() const
{
    return claGalleryGeometry(Bag());
}

QSize claItemGallery::CalculeteIconSize(const QImage& picture) const
{
    return Geometry().FitPicture(picture.size());
}

QImage claItemGallery::EntryPicture(int32_t id) const
{
    if (id == 0 || !Base || !Base->Media)
        return QImage();
    return Base->Media->GetPicture(id);
}

void claItemGallery::Event_Construct()
{
    Type = TypeTag;
    // Comes before the parts are built, so the bag they share already holds the gallery's own
    // defaults.
    WriteDefaults();
    ShowBackground = std::make_unique<claBackground>(Dyn, ShowPrefix, Base, true, QColor(0, 0, 0), false);
    ShowFont = std::make_shared<claFont>(Dyn, ShowPrefix, Base, true);
    IconPadding = std::make_unique<claPadding>(Dyn, IconPrefix, Base, true);
    IconBackground = std::make_unique<claBackground>(Dyn, IconPrefix, Base, true, QColor(0, 0, 0), true);
    IconBorder = std::make_unique<claBorder>(Dyn, IconPrefix, Base, 0, 0, 0, 0, true);
    // One blue pixel with alpha 105 (255 - 150), so what lies beneath shows through. DrawEmptyLook
    // stretches it over a whole cell.
    TransculentPixel = QImage(1, 1, claGraphicsLibrary::PictureFormat);
    TransculentPixel.fill(QColor(0x00, 0x00, 0xff, 255 - 0x96));
    // Without the resource picture Icon stays null, which DrawEmptyLook checks for.
    if (const ResourceFile::Picture icon = picIconNoFile())
        Icon = App::GraphicsLibrary().GetIconWidthMask(icon);
}

// The two font switches are defaults too, so a copy, a paste or an undo keeps a switched-off value.
void claItemGallery::WriteDefaults()
{
    claDynamicVariables& bag = Bag();
    bag.SetDefault(SourceMediaKey, QString());
    bag.SetDefault(GalleryTitleKey, Multilingual::GetString(QStringLiteral("GalleryDefaultTitle")));
    // The sizes of 120 and the margins of 10 repeat the initial values of claGalleryGeometry's
    // fields; change both together.
    bag.SetDefault(IconWidthKey, int32_t(120));
    bag.SetDefault(IconHeightKey, int32_t(120));
    bag.SetDefault(MarginHorizontalKey, int32_t(10));
    bag.SetDefault(MarginVerticalKey, int32_t(10));
    bag.SetDefault(HasDiashowKey, true);
    bag.SetDefault(DiashowSpeedKey, int32_t(10));
    bag.SetDefault(ShowDescriptionKey, true);
    bag.SetDefault(ShowColorEnabledKey, true);
    bag.SetDefault(ShowColorKey, QColor(0xff, 0xff, 0xff));
    bag.SetDefault(ShowAlignmentEnabledKey, true);
    bag.SetDefault(ShowAlignmentKey, int32_t(1));
}

PageItemPtr claItemGallery::Event_Duplicate(claProject* project, claMedia* source, claMedia* target)
{
    auto copy = New<claItemGallery>(project, Bag().Duplicate());
    // Only the two backgrounds are carried over separately, as they can refer to media; these are
    // the same parts that Event_UseMedia asks.
    IconBackground->Duplicate(copy->Bag(), source, target);
    ShowBackground->Duplicate(copy->Bag(), source, target);
    // Ids belong to one media library, so each is translated to its id in the target. Order and
    // repeated entries are kept. Both libraries are checked only when there is an entry to copy.
    for (const int32_t id : SourceId)
        copy->SourceId.Append(Checked(source).DuplicateMedia(Checked(target), id));
    return copy;
}

// Each part keeps its own link to the project, so a part added to the gallery has to be passed on
// here as well.
void claItemGallery::Event_SetBase(claProject* project)
{
    IconBackground->CallSetBase(project);
    IconBorder->CallSetBase(project);
    IconPadding->CallSetBase(project);
    ShowBackground->CallSetBase(project);
    ShowFont->CallSetBase(project);
}

void claItemGallery::Event_UseMedia(Dictionary& used)
{
    // The ids are keys, so a picture shown several times is marked once.
    for (const int32_t id : SourceId)
        used.SetValue(id, true);
    IconBackground->CallUseMedia(used);
    ShowBackground->CallUseMedia(used);
}

// A field that holds no number stands for id 0; loading never fails on the list.
void claItemGallery::Event_Load()
{
    // Skipping empty parts makes an empty text an empty list and tolerates double spaces. "12 x 7"
    // gives 12, 0, 7. The ids are appended, so SourceId has to be empty beforehand.
    const QStringList fields = Bag().StringValue(SourceMediaKey).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& field : fields)
        SourceId.Append(DoubleToInt32(field.toDouble()));
}

// Until this runs, the text in the bag may lag behind SourceId. Ids 12, 7, 12 are stored as "12 7
// 12", the form Event_Load splits again.
void claItemGallery::Event_Save()
{
    QStringList ids;
    for (const int32_t id : SourceId)
        ids.append(QString::number(id));
    Bag().SetValue(SourceMediaKey, ids.join(QLatin1Char(' ')));
}

void claItemGallery::Event_CalculateMinMax()
{
    // The whole list counts, including entries whose picture is missing.
    const QSize minimum = Geometry().MinimumSize(claItemContentZoom::ContentWidth(*this), SourceId.Count());
    MinWidth = minimum.width();
    MinHeight = minimum.height();
}

void claItemGallery::Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t, int32_t,
                                  int32_t)
{
    // Rows break by width alone, so the other measures are not passed on.
    claGalleryExport(*this, file, website).Export(width);
}

// Inspector ------------------------------------------------------------------------------------

namespace {

QString Text(const char* key)
{
    return Multilingual::GetString(QLatin1String(key));
}

// The caption is a translation key, not the shown text. A checkboxKey names the bag's switch that
// belongs to the number.
std::shared_ptr<claPropertyEditText> NumberRow(const DynPtr& bag, const char* caption, const QString& key,
                                               const QString& checkboxKey = QString())
{
    return std::make_shared<claPropertyEditText>(bag, Text(caption), key, 1, nullptr, checkboxKey);
}

} // namespace

void claItemGallery::Event_BuildPropertiesSelected(claProperties& inspector)
{
    auto gallery = std::make_shared<claPropertyEditSection>(Text("GalleryPropertyGallery"));
    // shared_from_this gives the button shared ownership for the import job, so the item must
    // already be held by a shared_ptr; otherwise the call throws.
    gallery->Properties.Append(std::make_shared<claPropertyEditButtonGallerySource>(
        Dyn, Text("GalleryPropertyReadFromFolder"), Base, shared_from_this(), QString()));
    gallery->Properties.Append(
        std::make_shared<claPropertyEditText>(Dyn, Text("GalleryPropertyTitle"), GalleryTitleKey, 0, nullptr, QString()));
    inspector.Section.Append(gallery);

    auto icon = std::make_shared<claPropertyEditSection>(Text("GalleryPropertyPreviewIcon"));
    icon->Properties.Append(
        std::make_shared<claPropertyEditTextIconSize>(Dyn, Text("GalleryPropertyIconWidth"), IconWidthKey));
    icon->Properties.Append(
        std::make_shared<claPropertyEditTextIconSize>(Dyn, Text("GalleryPropertyIconHeight"), IconHeightKey));
    icon->Properties.Append(NumberRow(Dyn, "GalleryPropertyMarginHorizontal", MarginHorizontalKey));
    icon->Properties.Append(NumberRow(Dyn, "GalleryPropertyMarginVertical", MarginVerticalKey));
    icon->AddSeperator();
    IconPadding->CallBuildProperties(*icon);
    icon->AddSeperator();
    IconBackground->CallBuildProperties(*icon);
    icon->AddSeperator();
    IconBorder->CallBuildProperties(*icon);
    inspector.Section.Append(icon);

    auto show = std::make_shared<claPropertyEditSection>(Text("GalleryPropertyPresentationPage"));
    // The slide show's switch and its seconds share one row.
    show->Properties.Append(NumberRow(Dyn, "GalleryPropertyDiashowSpeed", DiashowSpeedKey, HasDiashowKey));
    show->Properties.Append(
        std::make_shared<claPropertyEditCheckbox>(Dyn, Text("GalleryPropertyShowDescription"), ShowDescriptionKey, nullptr));
    ShowFont->CallBuildProperties(*show);
    show->AddSeperator();
    ShowBackground->CallBuildProperties(*show);
    inspector.Section.Append(show);
}

// Drawing --------------------------------------------------------------------------------------

// Cells, gaps and thumbnails keep their page size at every zoom; only the parts scale their lines.
void claItemGallery::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t, double zoom)
{
    const claGalleryGeometry grid = Geometry();
    if (SourceId.IsEmpty()) {
        DrawEmptyLook(g, x, y, grid);
        return;
    }
    // The cursor is relative to the content's corner. With plain cells of 120, gaps of 10 and a
    // width of 300, cells start at 0 and 130; a third would end at 380, so it moves to the next
    // row.
    QPoint cursor(0, 0);
    for (const int32_t id : SourceId) {
        const QPoint cell = grid.Place(cursor, width);
        // The cell is drawn before its picture, as its background would otherwise cover the
        // thumbnail.
        DrawCell(g, x + cell.x(), y + cell.y(), grid, zoom);
        const QImage picture = EntryPicture(id);
        if (picture.isNull()) {
            // The cursor stays on this cell, so the next entry takes the same place and a missing
            // picture leaves no gap. A missing last picture shows as an empty cell.
            cursor = cell;
            continue;
        }
        DrawPicture(g, x + cell.x(), y + cell.y(), grid, id, picture);
        cursor = grid.Advance(cell);
    }
}

void claItemGallery::DrawCell(QPainter& g, int32_t x, int32_t y, const claGalleryGeometry& grid, double zoom)
{
    // The background fills the area inside the border, padding included; the border gets the full
    // cell.
    IconBackground->Update(g, x + grid.BorderLeft, y + grid.BorderTop,
                           grid.PaddingLeft + grid.IconWidth + grid.PaddingRight,
                           grid.PaddingTop + grid.IconHeight + grid.PaddingBottom, zoom, 0, 0);
    IconBorder->Update(g, x, y, grid.CellWidth(), grid.CellHeight(), zoom);
}

void claItemGallery::DrawPicture(QPainter& g, int32_t x, int32_t y, const claGalleryGeometry& grid, int32_t id,
                                 const QImage& picture)
{
    const QSize fitted = grid.FitPicture(picture.size());
    // The half pixels of centring are added before the conversion to whole pixels: a fitted height
    // of 61 in a box of 120 leaves 29.5 above.
    g.drawImage(DoubleToInt32(x + grid.PictureLeft(fitted.width())), DoubleToInt32(y + grid.PictureTop(fitted.height())),
                ScaledPicture(id, picture, fitted));
}

const QImage& claItemGallery::ScaledPicture(int32_t id, const QImage& picture, QSize size)
{
    // An unknown id gets an empty entry here. Its picture has size 0 by 0, which never equals a
    // fitted size of at least 1 by 1, so the first use always scales.
    ScaledEntry& entry = Scaled[id];
    // The cache key differs once the library delivers another image for the id. The aspect ratio
    // can be ignored because size is already the fitted one.
    if (entry.Source != picture.cacheKey() || entry.Picture.size() != size)
        entry = {picture.cacheKey(), picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)};
    // The reference points into the hash and holds only until Scaled changes, so it should be
    // drawn at once and not kept.
    return entry.Picture;
}

void claItemGallery::DrawEmptyLook(QPainter& g, int32_t x, int32_t y, const claGalleryGeometry& grid)
{
    const int32_t w = grid.CellWidth();
    const int32_t h = grid.CellHeight();
    g.drawImage(QRect(x, y, w, h), TransculentPixel, QRect(0, 0, 1, 1));
    // The icon is drawn at its own size or not at all: in a cell smaller than the icon only the
    // tint is shown.
    if (!Icon.isNull() && Icon.width() <= w && Icon.height() <= h)
        g.drawImage(DoubleToInt32(x + (w - Icon.width()) / 2.0), DoubleToInt32(y + (h - Icon.height()) / 2.0), Icon);
}
