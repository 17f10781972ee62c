/*
 * Shows a picture from the project's media library in an item box, lets the user crop it with the
 * mouse and leaves its export to claPictureExport. The settings live in the variable bag, while
 * the scaled picture, its shadow and its reflection are cached images that Event_Update makes when
 * needed. Dragging changes the crop values and empties the picture cache, so the next drawing
 * builds it anew. The slider can be hit only after Event_UpdateTop has run in edit mode, since
 * that stores the place CheckPos tests.
 */
#include "items/picture/claItemPicture.h"

#include "inspector/claProperties.h"
#include "inspector/claPropertyEditButtonLink.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyMessage.h"
#include "items/picture/claMenuPictureSetToOrginalSize.h"
#include "items/picture/claPictureExport.h"
#include "items/picture/claPropertyEditCheckboxPicture.h"
#include "items/picture/claPropertyEditFilePicture.h"
#include "media/claGraphicsLibrary.h"
#include "media/claMedia.h"
#include "model/claProject.h"
#include "pages/EditorHost.h"
#include "pages/claContextMenu.h"
#include "parts/claEffects.h"
#include "parts/claLink.h"
#include "platform/Dictionary.h"
#include "platform/NilObjectException.h"
#include "services/App.h"
#include "services/ImageTypes.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

QString Text(const char* key)
{
    return Multilingual::GetString(QLatin1String(key));
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t RoundToInt(double value)
{
    return static_cast<int32_t>(std::lround(value));
}

} // namespace

claItemPicture::claItemPicture() = default;

claItemPicture::~claItemPicture() = default;

claMedia& claItemPicture::Library() const
{
    return Checked(Checked(Base).Media);
}

// Without a project or library this gives a null image, where Library insists on both. Callers
// take a null image as "no picture".
QImage claItemPicture::LibraryPicture() const
{
    if (!Base || !Base->Media)
        return QImage();
    return Base->Media->GetPicture(Bag().IntegerValue(FileIdKey));
}

void claItemPicture::Event_Construct()
{
    Type = QStringLiteral("Picture");
    claDynamicVariables& bag = Bag();
    // Id 0 means that no picture is chosen; the item counts as editable only with an id above 0.
    bag.SetDefault(FileIdKey, int32_t(0));
    bag.SetDefault(CalculatePictureKey, true);
    bag.SetDefault(HasPictureKey, false);
    bag.SetDefault(OrginalWidthKey, int32_t(0));
    bag.SetDefault(OrginalHeightKey, int32_t(0));
    bag.SetDefault(SourceLeftKey, int32_t(0));
    bag.SetDefault(SourceTopKey, int32_t(0));
    // At 1.0 the whole picture fills the box. Zoom keeps the value between 1 and 4.
    bag.SetDefault(SourceScalKey, 1.0);
    bag.SetDefault(UsePictureAsLinkKey, false);
    bag.SetDefault(LinkKey, QString());
    Link = std::make_shared<claLink>(Base);
    bag.SetDefault(HasReflectionKey, false);
    bag.SetDefault(ReflectionSizeKey, int32_t(80));
    bag.SetDefault(FlipHorizontalKey, false);
    bag.SetDefault(FlipVerticalKey, false);
    bag.SetDefault(HasShadowKey, false);
    bag.SetDefault(ShadowColorKey, QColor(0, 0, 0));
    bag.SetDefault(ShadowAngleKey, int32_t(90));
    bag.SetDefault(ShadowOffsetKey, int32_t(6));
    bag.SetDefault(ShadowBlurKey, int32_t(1));
    bag.SetDefault(ShadowOpacityKey, int32_t(75));
    bag.SetDefault(HoverPictureKey, int32_t(0));
    bag.SetDefault(ActivePictureKey, int32_t(0));
    Effects = std::make_unique<claEffects>(Dyn, QString(), Base);
    TransculentPixel = QImage(1, 1, claGraphicsLibrary::PictureFormat);
    // The alpha is 255 - 150 = 105, a see-through blue. One pixel is enough, because DrawEmptyLook
    // stretches it over the whole box.
    TransculentPixel.fill(QColor(0x00, 0x00, 0xff, 255 - 0x96));
    if (const ResourceFile::Picture icon = picIconNoFile())
        Icon = App::GraphicsLibrary().GetIconWidthMask(icon);
}

PageItemPtr claItemPicture::Event_Duplicate(claProject* project, claMedia* source, claMedia* target)
{
    auto copy = New<claItemPicture>(project, Bag().Duplicate());
    // The duplicated variables still hold the id from the source library, so it is replaced by the
    // one DuplicateMedia gives for the target.
    copy->Bag().SetValue(FileIdKey, Checked(source).DuplicateMedia(Checked(target), Bag().IntegerValue(FileIdKey)));
    Effects->Duplicate(copy->Bag(), source, target);
    return copy;
}

void claItemPicture::Event_UseMedia(Dictionary& used)
{
    used.SetValue(Bag().IntegerValue(FileIdKey), true);
    Effects->CallUseMedia(used);
    // Link keeps a value of its own, so the stored one is copied in first; otherwise UseMedia
    // would work from an outdated link.
    Link->Link = Bag().Value(LinkKey);
    Link->UseMedia(used);
}

void claItemPicture::Event_SetBase(claProject* project)
{
    Link->SetBase(project);
    Effects->CallSetBase(project);
}

bool claItemPicture::Event_IsEditable()
{
    return Bag().IntegerValue(FileIdKey) > 0;
}

// Drawing --------------------------------------------------------------------------------------

void claItemPicture::RebuildBuffer(int32_t width, int32_t height)
{
    claGraphicsLibrary& graphics = App::GraphicsLibrary();
    // FlipPicture changes the image it is given, so it gets a duplicate and the library's picture
    // stays as it is.
    QImage copy = graphics.DuplicatePicture(LibraryPicture());
    // The flips count only while CalculatePictureKey is on; the crop position and scale are passed
    // on either way.
    if (Bag().BooleanValue(CalculatePictureKey))
        graphics.FlipPicture(copy, Bag().BooleanValue(FlipHorizontalKey), Bag().BooleanValue(FlipVerticalKey));
    BufferPicture = graphics.ResizePicture(copy, width, height, Bag().IntegerValue(SourceLeftKey),
                                           Bag().IntegerValue(SourceTopKey), Bag().DoubleValue(SourceScalKey), 0.0);
    // Both were made from the old picture, so they go with it. Event_Update makes them again if
    // their switches are on.
    BufferReflection = QImage();
    BufferShaddow = QImage();
}

// Rebuilds the picture only when it is missing or the box has another size. If the buffer is still
// null after that, the empty look is drawn, without shadow or reflection.
void claItemPicture::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t w, int32_t h, double)
{
    if (BufferPicture.isNull() || BufferPicture.width() != w || BufferPicture.height() != h)
        RebuildBuffer(w, h);
    claGraphicsLibrary& graphics = App::GraphicsLibrary();
    // Drawn before the picture and the reflection, so that both lie on top of it.
    if (Bag().BooleanValue(HasShadowKey) && !BufferPicture.isNull()) {
        // Made once and then kept, so code that changes a shadow setting must empty this buffer or
        // BufferPicture for the change to show. The same goes for the reflection and its size.
        if (BufferShaddow.isNull())
            BufferShaddow = graphics.GetShadow(BufferPicture, Bag().ColorValue(ShadowColorKey),
                                               Bag().IntegerValue(ShadowBlurKey), Bag().IntegerValue(ShadowOpacityKey));
        g.drawImage(x, y + h + 2, BufferShaddow);
    }
    if (!BufferPicture.isNull())
        g.drawImage(x, y, BufferPicture);
    else
        DrawEmptyLook(g, x, y, w, h);
    if (Bag().BooleanValue(HasReflectionKey) && !BufferPicture.isNull()) {
        if (BufferReflection.isNull())
            BufferReflection = graphics.GetReflection(BufferPicture, Bag().IntegerValue(ReflectionSizeKey));
        g.drawImage(x, y + h + 1, BufferReflection);
    }
}

// The icon is left out unless it fits the box in both directions. It is centred: an icon 32 wide
// in a box 100 wide starts (100 - 32) / 2 = 34 pixels from the left edge.
void claItemPicture::DrawEmptyLook(QPainter& g, int32_t x, int32_t y, int32_t w, int32_t h)
{
    g.drawImage(QRect(x, y, w, h), TransculentPixel, QRect(0, 0, 1, 1));
    if (!Icon.isNull() && Icon.width() <= w && Icon.height() <= h)
        g.drawImage(static_cast<int32_t>(x + (w - Icon.width()) / 2.0), static_cast<int32_t>(y + (h - Icon.height()) / 2.0), Icon);
}

// Crop mode ------------------------------------------------------------------------------------

bool claItemPicture::Event_EditActivate(int32_t, int32_t)
{
    // Without a picture, or with CalculatePictureKey off, there is nothing to crop, so edit mode
    // is refused and Edit stays as it was.
    if (!Bag().BooleanValue(CalculatePictureKey) || LibraryPicture().isNull())
        return false;
    Edit = true;
    ActionItemEdited = false;
    return true;
}

bool claItemPicture::Event_EditDeactivate(int32_t, int32_t)
{
    // A press on the slider lies outside the item's box; refusing keeps it for the item.
    if (ActionResize)
        return true;
    Edit = false;
    // One undo step covers the whole crop session, and only if a pan or zoom took place since
    // Event_EditActivate cleared the flag.
    if (ActionItemEdited && Base && Base->Editor)
        Base->Editor->CallSetUndoStep();
    return false;
}

// Decides what a drag starting here would do: pan inside the content box, zoom on the slider
// strip. The strip starts 10 pixels below the content and is 10 high, so with the content ending
// at 200 it covers 210 to 219. These numbers must stay in step with the place where
// Event_UpdateTop draws the slider.
void claItemPicture::CheckPos(int32_t x, int32_t y)
{
    ActionMove = x >= DrawContentX && x < DrawContentX + DrawContentWidth && y >= DrawContentY
        && y < DrawContentY + DrawContentHeight;
    const int32_t sliderTop = DrawContentY + DrawContentHeight + 10;
    ActionResize = x >= ScalerLeft && x < ScalerLeft + ScalerWidth && y >= sliderTop && y < sliderTop + 10;
    MouseCursor = ActionMove ? Qt::OpenHandCursor : Qt::ArrowCursor;
}

// Keeps the pointer and crop position of the press. Pan works from these and not from the previous
// drag step, so rounding errors don't add up during a long drag.
bool claItemPicture::Event_MouseDown(int32_t x, int32_t y)
{
    CheckPos(x, y);
    ActionStartX = x;
    ActionStartY = y;
    ActionStartLeft = Bag().IntegerValue(SourceLeftKey);
    ActionStartTop = Bag().IntegerValue(SourceTopKey);
    ActionStartScal = Bag().IntegerValue(SourceScalKey);
    return true;
}

void claItemPicture::Event_MouseDrag(int32_t x, int32_t y)
{
    const QImage picture = LibraryPicture();
    if (picture.isNull())
        return;
    if (ActionMove)
        Pan(x, y, picture.size());
    if (ActionResize)
        Zoom(x);
    // Needed after zooming as well as panning: a lower zoom shows more of the picture, which
    // leaves less room to shift the crop.
    ClampCrop(picture.size());
    Refresh();
}

// The factor divides by the drawn box, borders and paddings included.
void claItemPicture::Pan(int32_t x, int32_t y, const QSize& picture)
{
    // The factors below divide by both sizes, so a box without a size can't be panned.
    if (DrawWidth <= 0 || DrawHeight <= 0)
        return;
    // The visible part is the picture's size divided by the zoom. A picture 1000 wide at zoom 2
    // shows 500 pixels; in a box 250 wide each mouse pixel stands for 2 of them, so dragging 30 to
    // the right lowers the left edge by 60.
    const double zoom = Bag().DoubleValue(SourceScalKey);
    Bag().SetValue(SourceLeftKey, double(RoundToInt(ActionStartLeft + (ActionStartX - x) * ((picture.width() / zoom) / DrawWidth))));
    Bag().SetValue(SourceTopKey, double(RoundToInt(ActionStartTop + (ActionStartY - y) * ((picture.height() / zoom) / DrawHeight))));
    BufferPicture = QImage();
    ActionItemEdited = true;
}

void claItemPicture::Zoom(int32_t x)
{
    // The track spans 300 steps of 0.01 above 1. Halfway along it gives 150 steps, or 150 / 100 +
    // 1 = 2.5, and a pointer beyond either end is held at 1 or 4. CheckPos sets ActionResize only
    // when ScalerWidth is above 0, so the division has a width to work with.
    const int32_t steps = static_cast<int32_t>((double(x - ScalerLeft) / ScalerWidth) * 300);
    Bag().SetValue(SourceScalKey, std::clamp(steps / 100.0 + 1, 1.0, 4.0));
    BufferPicture = QImage();
    ActionItemEdited = true;
}

// Keeps the visible part inside the picture. It is size / zoom long, so its start may go up to the
// rest: for 800 pixels at zoom 2 that is 800 - 400 = 400. At zoom 1 the limit is 0, which puts the
// crop back in the corner.
void claItemPicture::ClampCrop(const QSize& picture)
{
    const double zoom = Bag().DoubleValue(SourceScalKey);
    const auto clamp = [this, zoom](const QString& key, int32_t size) {
        if (Bag().IntegerValue(key) < 0) {
            Bag().SetValue(key, int32_t(0));
            return;
        }
        const int32_t most = RoundToInt(size - size / zoom);
        if (most < Bag().IntegerValue(key))
            Bag().SetValue(key, double(most));
    };
    clamp(SourceLeftKey, picture.width());
    clamp(SourceTopKey, picture.height());
}

void claItemPicture::Event_MouseMove(int32_t x, int32_t y)
{
    CheckPos(x, y);
}

void claItemPicture::Event_MouseUp(int32_t x, int32_t y)
{
    CheckPos(x, y);
    // Reports the change at the release, not at every drag step. The flag stays set, because
    // Event_EditDeactivate still needs it for the undo step.
    if (ActionItemEdited && Base && Base->Editor)
        Base->Editor->CallSetSaveChanges();
}

void claItemPicture::Refresh()
{
    if (Base && Base->Editor)
        Base->Editor->Refresh();
}

void claItemPicture::Event_UpdateTop(QPainter& g, int32_t x, int32_t y, int32_t w, int32_t h, double)
{
    if (!Edit)
        return;
    // The slider is at least 100 pixels wide and centred on the item, so it stays usable under
    // small ones. An item 60 wide at x 200 gets a slider starting at 200 + 30 - 50 = 180.
    ScalerLeft = static_cast<int32_t>(x + w / 2.0 - std::max(w, 100) / 2.0);
    ScalerWidth = std::max(w, 100);
    DrawSlider(g, ScalerLeft, y + h + 10, ScalerWidth);
}

void claItemPicture::DrawSlider(QPainter& g, int32_t left, int32_t top, int32_t width)
{
    // The painter belongs to the caller, so the pen, brush and render hint changed here are put
    // back at the end.
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    track.addRoundedRect(QRectF(left, top + 2, width, 6), 2, 2);
    g.fillPath(track, QColor(0, 0, 0, 255 - 0x33));
    g.setPen(QColor(0xff, 0xff, 0xff));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(QRectF(left, top + 2, width, 6), 2, 2);
    // Turns the zoom back into a place on the track. The knob is 10 wide and travels the remaining
    // width over a zoom range of 3: with width 100 and zoom 2.5 it stands 90 / 3 * 1.5 = 45 pixels
    // from the left.
    const double knob = left + ((width - 10) / 3.0) * (Bag().DoubleValue(SourceScalKey) - 1);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0, 0, 0));
    g.drawEllipse(QRectF(static_cast<int32_t>(knob + 1), top + 1, 8, 8));
    g.setPen(QColor(0xff, 0xff, 0xff));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QRectF(static_cast<int32_t>(knob), top, 10, 10));
    g.restore();
}

// Inspector and context menu -------------------------------------------------------------------

void claItemPicture::Event_BuildPropertiesSelected(claProperties& inspector)
{
    auto picture = std::make_shared<claPropertyEditSection>(Text("PicturePropertyPicture"));
    const QString types = ImageTypes::Gif() + ImageTypes::Png() + ImageTypes::Image() + ImageTypes::Jpg();
    picture->Properties.Append(std::make_shared<claPropertyEditFilePicture>(
        Dyn, HasPictureKey, Text("PicturePropertyPictureFile"), FileIdKey, &Library(), types, Base, this));
    picture->Properties.Append(std::make_shared<claPropertyEditCheckboxPicture>(
        Dyn, Text("PicturePropertyCalculatePicture"), CalculatePictureKey, this, Base));
    if (OffersEditButton() && EditStartButton)
        picture->Properties.Append(EditStartButton);
    inspector.Section.Append(picture);

    auto link = std::make_shared<claPropertyEditSection>(Text("PicturePropertyLink"));
    link->Properties.Append(std::make_shared<claPropertyEditButtonLink>(Dyn, Text("PicturePropertyUseAsLink"), Link,
                                                                       QString(), nullptr, UsePictureAsLinkKey));
    // The effects are offered only while the picture serves as a link.
    if (Bag().BooleanValue(UsePictureAsLinkKey))
        Effects->CallBuildProperties(*link);
    inspector.Section.Append(link);
}

// Looks at the stored values without loading the picture; Event_EditActivate checks the picture
// itself when editing starts.
bool claItemPicture::OffersEditButton() const
{
    return Bag().IntegerValue(FileIdKey) >= 1 && Bag().BooleanValue(CalculatePictureKey);
}

void claItemPicture::Event_BuildItemProperties(claProperties& inspector)
{
    auto section = std::make_shared<claPropertyEditSection>(Text("PicturePropertyEditPicture"));
    section->Properties.Append(std::make_shared<claPropertyMessage>(Text("PicturePropertyEditPictureMessage")));
    inspector.Section.Append(section);
}

// The first entry names the original size in its text, or is greyed out with a general text if no
// picture is chosen. A separator follows only when the item isn't editable.
QList<QAction*> claItemPicture::ContexualMenuEntries(QObject* parent)
{
    auto* entry = new claMenuPictureSetToOrginalSize(parent);
    entry->Parent = this;
    if (Bag().IntegerValue(FileIdKey) < 1) {
        entry->setText(Text("PictureContexualMenuResetPicture"));
        entry->setEnabled(false);
    } else {
        entry->setText(Multilingual::GetString(QStringLiteral("PictureContexualMenuResetPictureSize"),
                                               QString::number(Bag().IntegerValue(OrginalWidthKey)),
                                               QString::number(Bag().IntegerValue(OrginalHeightKey))));
        entry->setEnabled(true);
    }
    QList<QAction*> entries{entry};
    if (!CallIsEditable()) {
        auto* separator = new QAction(parent);
        separator->setSeparator(true);
        entries.append(separator);
    }
    return entries;
}

void claItemPicture::Event_ConstructContexualMenu(claContextMenu& menu, int32_t, int32_t)
{
    for (QAction* entry : ContexualMenuEntries(nullptr))
        menu.Append(entry);
}

// Export ---------------------------------------------------------------------------------------

void claItemPicture::Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t,
                                  int32_t)
{
    // The exporter lives for this one call and gets just the box size; the last two arguments
    // aren't used.
    claPictureExport(*this, file, website).Export(width, height);
}

QString claItemPicture::ScriptText()
{
    return claPictureExport::ScriptText();
}
