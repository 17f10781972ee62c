#pragma once

#include "pages/claPageItem.h"

#include <QImage>
#include <QList>
#include <functional>
#include <qnamespace.h>

class QAction;
class QObject;
class claEffects;
class claLink;

// A media-library picture cut to a crop rectangle and zoomed into the content box; it may be a
// link and swap to other library pictures under the mouse in the built site. Its item edit mode
// is the crop mode: the picture is panned with the hand and zoomed with a slider drawn below.
class claItemPicture : public claPageItem
{
public:
    static inline const QString FileIdKey = QStringLiteral("FileId");
    static inline const QString CalculatePictureKey = QStringLiteral("CalculatePicture");
    static inline const QString HasPictureKey = QStringLiteral("HasPicture");
    static inline const QString OrginalWidthKey = QStringLiteral("OrginalWidth");
    static inline const QString OrginalHeightKey = QStringLiteral("OrginalHeight");
    static inline const QString SourceLeftKey = QStringLiteral("SourceLeft");
    static inline const QString SourceTopKey = QStringLiteral("SourceTop");
    static inline const QString SourceScalKey = QStringLiteral("SourceScal");
    static inline const QString UsePictureAsLinkKey = QStringLiteral("UsePictureAsLink");
    static inline const QString LinkKey = QStringLiteral("Link");
    static inline const QString HasReflectionKey = QStringLiteral("HasReflection");
    static inline const QString ReflectionSizeKey = QStringLiteral("ReflectionSize");
    static inline const QString FlipHorizontalKey = QStringLiteral("FlipHorizontal");
    static inline const QString FlipVerticalKey = QStringLiteral("FlipVertical");
    static inline const QString HasShadowKey = QStringLiteral("HasShadow");
    static inline const QString ShadowColorKey = QStringLiteral("ShadowColor");
    static inline const QString ShadowAngleKey = QStringLiteral("ShadowAngle");
    static inline const QString ShadowOffsetKey = QStringLiteral("ShadowOffset");
    static inline const QString ShadowBlurKey = QStringLiteral("ShadowBlur");
    static inline const QString ShadowOpacityKey = QStringLiteral("ShadowOpacity");
    static inline const QString HoverPictureKey = QStringLiteral("HoverPicture");
    static inline const QString ActivePictureKey = QStringLiteral("ActivePicture");
    static inline const QString HoverChangePictureKey = QStringLiteral("HoverChangePicture");
    static inline const QString ActiveChangePictureKey = QStringLiteral("ActiveChangePicture");
    // The roll-over script of the support folder.
    static inline const QString ScriptName = QStringLiteral("picture.js");

    claItemPicture();
    ~claItemPicture() override;

    // The picture's entries of the context menu: the original-size command and, for an item
    // that is not editable, a separator; children of parent.
    QList<QAction*> ContexualMenuEntries(QObject* parent);
    // Whether the inspector offers the button that starts crop mode.
    bool OffersEditButton() const;
    // The text of the roll-over script, lines ending with the in-memory line end.
    static QString ScriptText();
    // The decoded library picture of FileId; null without a project or picture.
    QImage LibraryPicture() const;

    QImage Icon;
    QImage TransculentPixel;
    int32_t ActionStartX = 0;
    int32_t ActionStartY = 0;
    int32_t ActionStartScal = 0;
    int32_t ActionStartLeft = 0;
    int32_t ActionStartTop = 0;
    bool ActionResize = false;
    bool ActionMove = false;
    bool Edit = false;
    int32_t ScalerLeft = 0;
    int32_t ScalerWidth = 0;
    std::shared_ptr<claLink> Link;
    std::unique_ptr<claEffects> Effects;
    bool ActionItemEdited = false;
    // The picture as shown in the content box; null until drawn or after a change of picture
    // or crop, which must drop it.
    QImage BufferPicture;
    QImage BufferReflection;
    QImage BufferShaddow;
    // The cursor the canvas shows over the item in crop mode.
    Qt::CursorShape MouseCursor = Qt::ArrowCursor;

protected:
    void Event_BuildItemProperties(claProperties& inspector) override;
    void Event_Construct() override;
    PageItemPtr Event_Duplicate(claProject* project, claMedia* source, claMedia* target) override;
    void Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) override;
    void Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t left,
                      int32_t top) override;
    bool Event_EditActivate(int32_t x, int32_t y) override;
    bool Event_MouseDown(int32_t x, int32_t y) override;
    void Event_MouseDrag(int32_t x, int32_t y) override;
    void Event_MouseMove(int32_t x, int32_t y) override;
    void Event_MouseUp(int32_t x, int32_t y) override;
    bool Event_EditDeactivate(int32_t x, int32_t y) override;
    void Event_BuildPropertiesSelected(claProperties& inspector) override;
    void Event_UseMedia(Dictionary& used) override;
    void Event_SetBase(claProject* project) override;
    void Event_UpdateTop(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) override;
    void Event_ConstructContexualMenu(claContextMenu& menu, int32_t x, int32_t y) override;
    bool Event_IsEditable() override;

private:
    void CheckPos(int32_t x, int32_t y);
    void DrawSlider(QPainter& g, int32_t left, int32_t top, int32_t width);
    void RebuildBuffer(int32_t width, int32_t height);
    void DrawEmptyLook(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height);
    void Pan(int32_t x, int32_t y, const QSize& picture);
    void Zoom(int32_t x);
    void ClampCrop(const QSize& picture);
    void Refresh();
    claMedia& Library() const;
};
