/*
 * Turns one item record of the old document into one of today's page items and appends it to the
 * page's area. The record is read whole into a bag, a table maps its old type to a kind, and
 * shared keys are converted before the routine for that type writes the rest into the new item's
 * bag. The routines see just the two bags, so they can refine what the shared steps wrote. File
 * names become media ids by lookup, which needs the document's media to have been read before its
 * pages.
 */
#include "files/claOldImportThread.h"

#include "files/DocumentWindowBase.h"
#include "media/claMedia.h"
#include "model/claProject.h"
#include "pages/claItemKinds.h"
#include "pages/claItemNotSupported.h"
#include "pages/claPageArea.h"
#include "parts/claLink.h"
#include "platform/BinaryStream.h"
#include "platform/NilObjectException.h"

#include <QImage>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace {

// The old item record's type.
const QString OldTypeKey = QStringLiteral("Type");

// Keys of today's item kinds that the conversions write; the kinds own them, the import
// cannot include their headers.
const QString HasShapeKey = QStringLiteral("HasShape");
const QString ShapeKey = QStringLiteral("Shape");
const QString HasBorderKey = QStringLiteral("HasBorder");
const QString FillColorKey = QStringLiteral("FillColor");
const QString LineSizeKey = QStringLiteral("LineSize");
const QString StyleKey = QStringLiteral("Style");
const QString SizeKey = QStringLiteral("Size");
const QString FileIdKey = QStringLiteral("FileId");
const QString HasPictureKey = QStringLiteral("HasPicture");
const QString UsePictureAsLinkKey = QStringLiteral("UsePictureAsLink");
const QString OrginalWidthKey = QStringLiteral("OrginalWidth");
const QString OrginalHeightKey = QStringLiteral("OrginalHeight");
const QString LinkKey = QStringLiteral("Link");
const QString BaseFolderKey = QStringLiteral("BaseFolder");
const QString MenuTypeKey = QStringLiteral("MenuType");
const QString MarginHorizontalKey = QStringLiteral("MarginHorizontal");
const QString MarginVerticalKey = QStringLiteral("MarginVertical");
const QString SourceMediaKey = QStringLiteral("SourceMedia");
const QString IconPrefix = QStringLiteral("Icon");
const QString CodeKey = QStringLiteral("Code");
const QString HasMediaKey = QStringLiteral("HasMedia");
const QString HasControllerKey = QStringLiteral("HasController");
const QString AutoStartKey = QStringLiteral("AutoStart");
const QString MainMenuPrefix = QStringLiteral("MainMenu");
const QString SubMenuPrefix = QStringLiteral("SubMenu");

// The shape item's form for a line.
constexpr int32_t LineShape = 3;

using ItemRoutine = void (claOldImportThread::*)(claDynamicVariables&, const claDynamicVariables&);

// An old item type, the tag of today's kind it becomes and the routine for the kind's keys.
struct OldKind
{
    QString OldType;
    QString Tag;
    ItemRoutine Routine = nullptr;
};

// The whole type name must match, whatever its case. The result points into kinds, so the vector
// has to outlive it; nullptr means the type is not in the table.
const OldKind* FindKind(const std::vector<OldKind>& kinds, const QString& oldType)
{
    const auto found = std::find_if(kinds.begin(), kinds.end(), [&](const OldKind& kind) {
        return kind.OldType.compare(oldType, Qt::CaseInsensitive) == 0;
    });
    return found == kinds.end() ? nullptr : &*found;
}

// The item starts from an empty bag and keeps the old type name in it, so an item that cannot be
// converted still holds its place on the page and tells what it was.
PageItemPtr NewPlaceholder(claProject* project, const QString& oldType)
{
    PageItemPtr item = claPageItem::New<claItemNotSupported>(project, std::make_shared<claDynamicVariables>());
    item->Bag().SetValue(claItemNotSupported::TypeKey, oldType);
    return item;
}

// Old page ids count from 2: the page with the old id n has the new id n - 1.
int32_t OneLess(int32_t value)
{
    // The smallest int32 comes back unchanged because subtracting from it would overflow.
    return value == std::numeric_limits<int32_t>::min() ? value : value - 1;
}

// The picture's link record from the old link keys: page, then media file, then address.
QString PictureLink(const claDynamicVariables& oldBag, int32_t fileId)
{
    const bool newWindow = claDynamicVariables::ToBoolean(oldBag.Lookup(QStringLiteral("LinkNewWindow"), false));
    const int32_t page = claDynamicVariables::ToInteger(oldBag.Lookup(QStringLiteral("LinkInternalAddress"), 0));
    // Zero and negative numbers mean that no page is linked. Old page 5 gives the record page "4".
    if (page >= 1)
        return claLink::MakeRecord(claLink::KindPage, newWindow, QString::number(OneLess(page)), 0);
    // The old name decides here, not the id: a name that the media list does not know still gives
    // a file link, with id 0, and the address is not tried.
    if (!oldBag.Lookup(QStringLiteral("LinkFileName"), QString()).toString().isEmpty())
        return claLink::MakeRecord(claLink::KindFile, newWindow, QString::number(fileId));
    const QString address = oldBag.Lookup(QStringLiteral("LinkExternalAddress"), QString()).toString();
    if (!address.isEmpty())
        return claLink::MakeRecord(claLink::KindCustom, newWindow, address);
    return QString();
}

// These keys have the same name in both formats, so they need no renaming.
void CopyCommonKeys(claDynamicVariables& newBag, const claDynamicVariables& oldBag)
{
    for (const QString& key : {claPageItem::LeftKey, claPageItem::TopKey, claPageItem::HeightKey, claPageItem::WidthKey,
                               claPageItem::LockedKey})
        newBag.SetSave(key, oldBag, key);
}

}

void claOldImportThread::PageItem(BinaryStream& stream, claPageArea& area)
{
    // Built once, as the pointer from FindKind must stay valid until the routine is called.
    // Several old types share a tag: a rectangle and a line both become "Shape", and texts,
    // headlines and lists become "Text"; the routine makes the difference.
    static const std::vector<OldKind> kinds{
        {QStringLiteral("Rectangle"), QStringLiteral("Shape"), &claOldImportThread::ImportRectangle},
        {QStringLiteral("Counter"), QStringLiteral("Counter"), &claOldImportThread::ImportCounter},
        {QStringLiteral("Picture"), QStringLiteral("Picture"), &claOldImportThread::ImportPicture},
        {QStringLiteral("Menu_2"), QStringLiteral("Menu"), &claOldImportThread::ImportMenu_2},
        {QStringLiteral("Text"), QStringLiteral("Text"), &claOldImportThread::ImportText},
        {QStringLiteral("Headline"), QStringLiteral("Text"), &claOldImportThread::ImportHeadline},
        {QStringLiteral("List"), QStringLiteral("Text"), &claOldImportThread::ImportList},
        {QStringLiteral("Gallery"), QStringLiteral("Gallery"), &claOldImportThread::ImportGallery},
        {QStringLiteral("Code"), QStringLiteral("Code"), &claOldImportThread::ImportCode},
        {QStringLiteral("Media"), QStringLiteral("Media"), &claOldImportThread::ImportMedia},
        {QStringLiteral("Line"), QStringLiteral("Shape"), &claOldImportThread::ImportLine},
    };
    claDynamicVariables oldBag;
    // The stream is not touched after this, so an item of an unknown type takes up its own record
    // and the next one is still read from its start.
    oldBag.Load(stream);
    const QString oldType = oldBag.StringValue(OldTypeKey);
    const OldKind* kind = FindKind(kinds, oldType);
    PageItemPtr item =
        kind ? claItemKinds::Create(kind->Tag, area.Base, std::make_shared<claDynamicVariables>()) : nullptr;
    // A kind the program has not registered keeps its old type, like any unknown one.
    if (!item) {
        // Without this the placeholder's bag would be handed to the routine of a kind that could
        // not be created.
        kind = nullptr;
        item = NewPlaceholder(area.Base, oldType);
    }
    claDynamicVariables& newBag = item->Bag();
    CopyCommonKeys(newBag, oldBag);
    ImportPadding(newBag, QString(), oldBag, QString());
    // A record without the switch counts as having no background.
    const bool background =
        claDynamicVariables::ToBoolean(oldBag.Lookup(QStringLiteral("BackgroundEnabled"), false));
    ImportBackground(newBag, QString(), oldBag, QString(), background);
    ImportBorder(newBag, QString(), oldBag, QString());
    // Comes after the shared steps because routines build on them: ImportList reads the left
    // padding that ImportPadding wrote and sets it to 0, and ImportRectangle sets its border
    // switch last.
    if (kind)
        (this->*kind->Routine)(newBag, oldBag);
    // As an opened file's items: the kind reads what it keeps beside its bag (a text its runs,
    // a gallery its pictures), which the canvas, the build and the save use.
    item->CallLoad();
    // The list runs back to front: later records lie above earlier ones, as in the old file.
    area.Item.Append(item);
    claPerformThread::Yield();
}

void claOldImportThread::ImportRectangle(claDynamicVariables& newBag, const claDynamicVariables& oldBag)
{
    // The old fill switch decides whether there is a shape: with HasFillColor off, HasShape is off
    // too.
    newBag.SetSave(HasShapeKey, oldBag, QStringLiteral("HasFillColor"));
    newBag.SetSave(FillColorKey, oldBag, FillColorKey);
    // The old rectangle's outline arrives as the item's border.
    newBag.SetValue(HasBorderKey, false);
}

// Shares its kind with ImportRectangle, which leaves the Shape key as the item was created; here
// it is set to the line form, and the line's colour becomes the fill colour.
void claOldImportThread::ImportLine(claDynamicVariables& newBag, const claDynamicVariables& oldBag)
{
    newBag.SetValue(ShapeKey, LineShape);
    newBag.SetSave(LineSizeKey, oldBag, QStringLiteral("Size"));
    newBag.SetSave(FillColorKey, oldBag, QStringLiteral("LineColor"));
}

void claOldImportThread::ImportCounter(claDynamicVariables& newBag, const claDynamicVariables& oldBag)
{
    newBag.SetSave(StyleKey, oldBag, StyleKey);
    newBag.SetSave(SizeKey, oldBag, SizeKey);
    const int32_t picture = MediaIdOf(oldBag, QStringLiteral("PictureFileName"));
    newBag.SetValue(FileIdKey, picture);
    // The switch is written just for a known file. With id 0 it keeps the value the item was
    // created with.
    if (picture > 0)
        newBag.SetValue(HasPictureKey, true);
}

void claOldImportThread::ImportPicture(claDynamicVariables& newBag, const claDynamicVariables& oldBag)
{
    newBag.SetSave(UsePictureAsLinkKey, oldBag, QStringLiteral("LinkEnabled"));
    // Of the five groups just the pictures are asked for, so this writes the hover and active
    // pictures and their switches.
    ImportLinkEffects(newBag, QString(), oldBag, QString(), false, false, false, false, true);
    const int32_t picture = MediaIdOf(oldBag, QStringLiteral("PictureFileName"));
    newBag.SetValue(FileIdKey, picture);
    if (picture > 0) {
        newBag.SetValue(HasPictureKey, true);
        // The original size is taken from the picture itself, not from the old record. That works
        // because Load has stored the media before it reads the pages.
        const QImage image = Checked(Checked(Target().Project).Media).GetPicture(picture);
        newBag.SetValue(OrginalWidthKey, static_cast<int32_t>(image.width()));
        newBag.SetValue(OrginalHeightKey, static_cast<int32_t>(image.height()));
    }
    // Written even without a target, in which case the link is an empty string.
    newBag.SetValue(LinkKey, PictureLink(oldBag, MediaIdOf(oldBag, QStringLiteral("LinkFileName"))));
}

void claOldImportThread::ImportMenu_2(claDynamicVariables& newBag, const claDynamicVariables& oldBag)
{
    // A missing folder id counts as 1 and so becomes 0; old folder 4 becomes 3.
    newBag.SetValue(BaseFolderKey,
                    OneLess(claDynamicVariables::ToInteger(oldBag.Lookup(QStringLiteral("BaseFolderId"), 1))));
    newBag.SetSave(MenuTypeKey, oldBag, MenuTypeKey);
    newBag.SetSave(MarginHorizontalKey, oldBag, QStringLiteral("EntryMarginHorizontal"));
    newBag.SetSave(MarginVerticalKey, oldBag, QStringLiteral("EntryMarginVertical"));
    // Both menu levels take the same path with different prefixes: "EntryWidth" goes to
    // "MainMenuWidth" and "EntrySubMenuWidth" to "SubMenuWidth".
    ImportMenuEntry(newBag, MainMenuPrefix, oldBag, QStringLiteral("Entry"));
    ImportMenuEntry(newBag, SubMenuPrefix, oldBag, QStringLiteral("EntrySubMenu"));
}

void claOldImportThread::ImportGallery(claDynamicVariables& newBag, const claDynamicVariables& oldBag)
{
    const QString files = oldBag.StringValue(QStringLiteral("Files"));
    QStringList ids;
    // Splitting an empty string gives one empty field, so without this test a gallery with no
    // files would get the single id 0.
    if (!files.isEmpty())
        for (const QString& name : files.split(QLatin1Char('\r')))
            ids << QString::number(MediaId(name));
    // The ids keep the order of the old names. If "a.jpg" has id 3 and "b.jpg" has id 5, "a.jpg",
    // CR, "b.jpg" becomes "3 5"; a name that is not known adds a 0.
    newBag.SetValue(SourceMediaKey, ids.join(QLatin1Char(' ')));
    for (const QString& key : {QStringLiteral("IconWidth"), QStringLiteral("IconHeight"), MarginHorizontalKey,
                               MarginVerticalKey, QStringLiteral("DiashowSpeed")})
        newBag.SetSave(key, oldBag, key);
    // The old prefix already ends in "Background" and the part adds its own name, so the colour is
    // read from "IconBackgroundBackgroundColor". Padding and border prefixes below are built the
    // same way.
    ImportBackground(newBag, IconPrefix, oldBag, QStringLiteral("IconBackground"),
                     oldBag.BooleanValue(QStringLiteral("IconBackgroundEnabled")));
    ImportPadding(newBag, IconPrefix, oldBag, QStringLiteral("IconPadding"));
    ImportBorder(newBag, IconPrefix, oldBag, QStringLiteral("IconBorder"));
}

void claOldImportThread::ImportCode(claDynamicVariables& newBag, const claDynamicVariables& oldBag)
{
    newBag.SetSave(CodeKey, oldBag, CodeKey);
}

void claOldImportThread::ImportMedia(claDynamicVariables& newBag, const claDynamicVariables& oldBag)
{
    // An unknown file gives 0, which is stored while HasMedia stays as created.
    const int32_t media = MediaIdOf(oldBag, QStringLiteral("MediaFileName"));
    newBag.SetValue(FileIdKey, media);
    if (media > 0)
        newBag.SetValue(HasMediaKey, true);
    newBag.SetSave(HasControllerKey, oldBag, QStringLiteral("Controller"));
    newBag.SetSave(AutoStartKey, oldBag, AutoStartKey);
}
