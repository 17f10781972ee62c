/*
 * Loads the built-in pictures on demand and keeps each one in a static variable inside its own
 * accessor. The three macros generate the accessors, and each accessor hands its cache and
 * resource id to one of the loaders, which read through ResourceFile and, where asked, apply a
 * mask or clear the white. A masked accessor gets its mask by calling another accessor, so the
 * mask ends up cached as well.
 */
#include "services/Pictures.h"

namespace {

using Picture = ResourceFile::Picture;
using Accessor = Picture (*)();

// The cache is the accessor's own static, passed by reference so that what is filled in here
// outlasts the call. A null cache stands for both "not loaded yet" and "not found".
Picture LoadPlain(Picture& cache, int id)
{
    if (!cache)
        cache = ResourceFile::GetPicture(id);
    return cache;
}

// The mask is drawn into the picture once, when the picture is loaded.
Picture LoadMasked(Picture& cache, int id, Accessor maskAccessor)
{
    if (!cache) {
        Picture picture = ResourceFile::GetPicture(id);
        // The mask comes through its accessor rather than by id, so one loaded mask can serve
        // several pictures: picIconFile and picIconTemplateFile both use picIconFileMask.
        const Picture mask = maskAccessor();
        // WithMask returns a new image, so the picture from GetPicture stays unchanged. When only
        // the mask is missing, the picture is cached without it, and later calls do not look for
        // the mask again.
        if (picture && mask)
            picture = std::make_shared<const QImage>(ResourceFile::WithMask(*picture, *mask));
        cache = picture;
    }
    return cache;
}

Picture LoadWhiteClear(Picture& cache, int id)
{
    if (!cache) {
        const Picture picture = ResourceFile::GetPicture(id);
        // A missing resource leaves the cache null; without this test the null pointer would be
        // dereferenced.
        if (picture)
            cache = std::make_shared<const QImage>(ResourceFile::WithWhiteClear(*picture));
    }
    return cache;
}

} // namespace

// Each accessor loads its picture once and shares it.
#define PLAIN_PICTURE(name, id) \
    Picture name() { static Picture cache; return LoadPlain(cache, id); }
// The static inside each generated function gives every accessor a cache of its own. The mask is
// passed as a function address, so it must already be declared here, though it may be defined
// further down.
#define MASKED_PICTURE(name, id, mask) \
    Picture name() { static Picture cache; return LoadMasked(cache, id, &mask); }
#define WHITE_CLEAR_PICTURE(name, id) \
    Picture name() { static Picture cache; return LoadWhiteClear(cache, id); }

// The id picks the resource, so picRuler with 176 reads ":/pictures/176.png". The order of the
// entries is free because Pictures.h declares the accessors first: picIconFolder can name
// picIconFolderMask, which is defined after it.
PLAIN_PICTURE(picPropertiesSection, 168)
PLAIN_PICTURE(picPropertiesSectionBack, 169)
PLAIN_PICTURE(picPropertiesSectionSelected, 170)
PLAIN_PICTURE(picPropertyCheckbox, 171)
WHITE_CLEAR_PICTURE(picLockedSelection, 172)
PLAIN_PICTURE(picToolsNavigation, 173)
PLAIN_PICTURE(picTools, 174)
PLAIN_PICTURE(picToolIconArea, 175)
PLAIN_PICTURE(picRuler, 176)
PLAIN_PICTURE(picTransparentBackground, 177)
MASKED_PICTURE(picIconFolder, 178, picIconFolderMask)
MASKED_PICTURE(picIconFile, 179, picIconFileMask)
MASKED_PICTURE(picIconTemplateFile, 180, picIconFileMask)
PLAIN_PICTURE(picIconWebMask, 181)
PLAIN_PICTURE(picIconFolderMask, 182)
PLAIN_PICTURE(picIconFileMask, 183)
MASKED_PICTURE(picIconWeb, 184, picIconWebMask)
MASKED_PICTURE(picIconTemplateArea, 185, picIconTemplateAreaMask)
PLAIN_PICTURE(picIconTemplateAreaMask, 186)
MASKED_PICTURE(picIconAlias, 187, picIconAliasMask)
PLAIN_PICTURE(picIconAliasMask, 188)
PLAIN_PICTURE(picPropertyMessage, 189)
PLAIN_PICTURE(picPropertyPopupmenu, 190)
PLAIN_PICTURE(picPropertyFile, 191)
PLAIN_PICTURE(picPropertyButton, 192)
PLAIN_PICTURE(picPercentPopupDisabled, 194)
PLAIN_PICTURE(picToolIconShape, 195)
PLAIN_PICTURE(picToolIconPicture, 196)
PLAIN_PICTURE(picIconNoFile, 197)
PLAIN_PICTURE(picToolIconFrame, 198)
PLAIN_PICTURE(picIconFileDamaged, 199)
PLAIN_PICTURE(picToolIconMenu, 200)
PLAIN_PICTURE(picToolIconMedia, 201)
PLAIN_PICTURE(picToolIconCode, 202)
PLAIN_PICTURE(picToolIconCounter, 203)
PLAIN_PICTURE(picToolIconText, 204)
PLAIN_PICTURE(picPropertiesSeperatorBack, 205)
PLAIN_PICTURE(picMiniButton, 206)
MASKED_PICTURE(picIconDelete, 207, picIconDeleteMask)
PLAIN_PICTURE(picIconDeleteMask, 208)
MASKED_PICTURE(picIconAdd, 209, picIconAddMask)
PLAIN_PICTURE(picIconAddMask, 210)
MASKED_PICTURE(picIconCopy, 211, picIconCopyMask)
PLAIN_PICTURE(picIconCopyMask, 212)
MASKED_PICTURE(picIconEdit, 213, picIconEditMask)
PLAIN_PICTURE(picIconEditMask, 214)
WHITE_CLEAR_PICTURE(picIconAlignmentCenter, 215)
WHITE_CLEAR_PICTURE(picIconAlignmentRight, 216)
WHITE_CLEAR_PICTURE(picIconAlignmentLeft, 217)
PLAIN_PICTURE(picCounter1, 218)
PLAIN_PICTURE(picCounter2, 219)
PLAIN_PICTURE(picCounter3, 220)
PLAIN_PICTURE(picCounter4, 221)
PLAIN_PICTURE(picCounter5, 222)
PLAIN_PICTURE(picCounter6, 223)
PLAIN_PICTURE(picCounter7, 224)
PLAIN_PICTURE(picDesignsMiddle, 225)
PLAIN_PICTURE(picDesignsLeft, 226)
PLAIN_PICTURE(picDesignsRight, 227)
PLAIN_PICTURE(picItemNotSupported, 228)
MASKED_PICTURE(picLogo, 229, picLogoMask)
PLAIN_PICTURE(picLogoMask, 230)
PLAIN_PICTURE(picToolIconGallery, 231)
PLAIN_PICTURE(picGalleryNavigationMask, 232)
MASKED_PICTURE(picGalleryNavigation, 233, picGalleryNavigationMask)
PLAIN_PICTURE(picToolIconForm, 234)
MASKED_PICTURE(picIconFavorit, 235, picIconFavoritMask)
PLAIN_PICTURE(picIconFavoritMask, 236)
PLAIN_PICTURE(picDefaultDesign, 237)
MASKED_PICTURE(picIconButtonFile, 238, picIconButtonFileMask)
PLAIN_PICTURE(picIconButtonFileMask, 239)
PLAIN_PICTURE(picMediaControllerQuicktime, 240)
PLAIN_PICTURE(picMediaControllerWindowsMedia, 241)
PLAIN_PICTURE(picMediaControllerRealPlayer, 242)
PLAIN_PICTURE(picDesignExportPreviewBack, 243)
MASKED_PICTURE(picMiniButtonMenu, 246, picMiniButtonMenuMask)
PLAIN_PICTURE(picMiniButtonMenuMask, 247)
MASKED_PICTURE(picAlignmentGuidePos, 248, picAlignmentGuidePosMask)
PLAIN_PICTURE(picAlignmentGuidePosMask, 249)
MASKED_PICTURE(picIconBack, 250, picIconBackMask)
PLAIN_PICTURE(picIconBackMask, 251)
PLAIN_PICTURE(picToolIconFormSelect, 252)
PLAIN_PICTURE(picToolIconFormCheckbox, 253)
PLAIN_PICTURE(picToolIconFormText, 254)
PLAIN_PICTURE(picFormButton, 255)
PLAIN_PICTURE(picFormScrollbar, 256)
PLAIN_PICTURE(picFormPopup, 257)
PLAIN_PICTURE(picFormCheckbox, 258)
PLAIN_PICTURE(picFormRadio, 259)
PLAIN_PICTURE(picPropertyButtonCode, 260)
PLAIN_PICTURE(picPropertyButtonDate, 261)
PLAIN_PICTURE(picToolIconFormTextarea, 264)
PLAIN_PICTURE(picCloseWidgetMask, 265)
MASKED_PICTURE(picCloseWidget, 266, picCloseWidgetMask)
PLAIN_PICTURE(picCodeLineNumberWidth, 267)
PLAIN_PICTURE(picMediaImportPreviewMask, 269)
MASKED_PICTURE(picMediaImportPreview, 270, picMediaImportPreviewMask)

QByteArray transparentpixel()
{
    // Read at most once, also when the resource is missing.
    static const QByteArray bytes = ResourceFile::GetResource(QStringLiteral("TEXT"), 168);
    // The returned copy shares these bytes until a caller changes its own copy.
    return bytes;
}
