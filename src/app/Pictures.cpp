/*
 * Hands out the built-in pictures by accessor, each loaded from the resource file on first use and
 * then kept. An accessor owns a static cache and passes it with a resource id to one of three
 * loaders: plain, masked, or with white made clear. Masked pictures name another accessor as their
 * mask, so that mask is loaded and cached on the way. Callers share one image through the returned
 * pointer and get null while the resource is missing. The caches are filled without a lock, so the
 * accessors belong on one thread.
 */
#include "app/Pictures.h"

namespace {

using Picture = ResourceFile::Picture;
using Accessor = Picture (*)();

// Fills the cache on the first call and returns it from then on. The cache does not remember its
// id, so one cache must serve one id: after a load of 168, a call with 169 and the same cache
// would still return picture 168. A missing picture leaves the cache null, and the next call asks
// the resource file again.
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
        // The mask comes as a function, not as a picture, so it is fetched only during a load and
        // not on calls that find the cache filled.
        const Picture mask = maskAccessor();
        // Without the mask the unmasked picture goes into the cache and stays there; without the
        // picture the cache stays null and the next call tries again. The masked result is a new
        // image, so the loaded one is left as it was.
        if (picture && mask)
            picture = std::make_shared<const QImage>(ResourceFile::WithMask(*picture, *mask));
        cache = picture;
    }
    return cache;
}

// Needs no second resource: the transparency comes from the picture's own white. The converted
// image is what gets cached, so the conversion runs once per picture.
Picture LoadWhiteClear(Picture& cache, int id)
{
    if (!cache) {
        const Picture picture = ResourceFile::GetPicture(id);
        // A null picture must not be dereferenced; the cache then stays null and the next call
        // tries again.
        if (picture)
            cache = std::make_shared<const QImage>(ResourceFile::WithWhiteClear(*picture));
    }
    return cache;
}

} // namespace

Picture picPropertiesSection()
{
    // Each accessor needs a static of its own, because the loaders look only at whether the cache
    // is filled.
    static Picture cache;
    return LoadPlain(cache, 168);
}

Picture picPropertiesSectionBack()
{
    static Picture cache;
    return LoadPlain(cache, 169);
}

Picture picPropertiesSectionSelected()
{
    static Picture cache;
    return LoadPlain(cache, 170);
}

Picture picPropertyCheckbox()
{
    static Picture cache;
    return LoadPlain(cache, 171);
}

Picture picLockedSelection()
{
    static Picture cache;
    // Made clear by colour, so white inside this picture cannot be shown as white.
    return LoadWhiteClear(cache, 172);
}

Picture picToolsNavigation()
{
    static Picture cache;
    return LoadPlain(cache, 173);
}

Picture picTools()
{
    static Picture cache;
    return LoadPlain(cache, 174);
}

Picture picToolIconArea()
{
    static Picture cache;
    return LoadPlain(cache, 175);
}

Picture picRuler()
{
    static Picture cache;
    return LoadPlain(cache, 176);
}

Picture picTransparentBackground()
{
    static Picture cache;
    return LoadPlain(cache, 177);
}

Picture picIconFolder()
{
    static Picture cache;
    // On the first call 178 is loaded, picIconFolderMask() loads 182 into its own cache, and the
    // combined image goes into this one. The second call returns that image without touching
    // either resource.
    return LoadMasked(cache, 178, &picIconFolderMask);
}

Picture picIconFile()
{
    static Picture cache;
    return LoadMasked(cache, 179, &picIconFileMask);
}

Picture picIconTemplateFile()
{
    static Picture cache;
    // Shares mask 183 with picIconFile. Whichever of the two is called first loads it and the
    // other finds it cached, so a changed mask changes both icons.
    return LoadMasked(cache, 180, &picIconFileMask);
}

Picture picIconWebMask()
{
    static Picture cache;
    return LoadPlain(cache, 181);
}

Picture picIconFolderMask()
{
    static Picture cache;
    return LoadPlain(cache, 182);
}

Picture picIconFileMask()
{
    static Picture cache;
    return LoadPlain(cache, 183);
}

Picture picIconWeb()
{
    static Picture cache;
    // There is no fixed distance between a picture and its mask: here 184 goes with 181, while
    // picIconFolder pairs 178 with 182. Each pair has to be written out.
    return LoadMasked(cache, 184, &picIconWebMask);
}

Picture picIconTemplateArea()
{
    static Picture cache;
    return LoadMasked(cache, 185, &picIconTemplateAreaMask);
}

Picture picIconTemplateAreaMask()
{
    static Picture cache;
    return LoadPlain(cache, 186);
}

Picture picIconAlias()
{
    static Picture cache;
    return LoadMasked(cache, 187, &picIconAliasMask);
}

Picture picIconAliasMask()
{
    static Picture cache;
    return LoadPlain(cache, 188);
}

Picture picPropertyMessage()
{
    static Picture cache;
    return LoadPlain(cache, 189);
}

Picture picPropertyPopupmenu()
{
    static Picture cache;
    return LoadPlain(cache, 190);
}

Picture picPropertyFile()
{
    static Picture cache;
    return LoadPlain(cache, 191);
}

Picture picPropertyButton()
{
    static Picture cache;
    return LoadPlain(cache, 192);
}

Picture picPercentPopupDisabled()
{
    static Picture cache;
    // The ids have gaps; 193 has no accessor here, so an id cannot be worked out from an
    // accessor's position.
    return LoadPlain(cache, 194);
}

Picture picToolIconShape()
{
    static Picture cache;
    return LoadPlain(cache, 195);
}

Picture picToolIconPicture()
{
    static Picture cache;
    return LoadPlain(cache, 196);
}

Picture picIconNoFile()
{
    static Picture cache;
    return LoadPlain(cache, 197);
}

Picture picToolIconFrame()
{
    static Picture cache;
    return LoadPlain(cache, 198);
}

Picture picIconFileDamaged()
{
    static Picture cache;
    return LoadPlain(cache, 199);
}

Picture picToolIconMenu()
{
    static Picture cache;
    return LoadPlain(cache, 200);
}

Picture picToolIconMedia()
{
    static Picture cache;
    return LoadPlain(cache, 201);
}

Picture picToolIconCode()
{
    static Picture cache;
    return LoadPlain(cache, 202);
}

Picture picToolIconCounter()
{
    static Picture cache;
    return LoadPlain(cache, 203);
}

Picture picToolIconText()
{
    static Picture cache;
    return LoadPlain(cache, 204);
}

Picture picPropertiesSeperatorBack()
{
    static Picture cache;
    return LoadPlain(cache, 205);
}

Picture picMiniButton()
{
    static Picture cache;
    return LoadPlain(cache, 206);
}

Picture picIconDelete()
{
    static Picture cache;
    return LoadMasked(cache, 207, &picIconDeleteMask);
}

Picture picIconDeleteMask()
{
    static Picture cache;
    return LoadPlain(cache, 208);
}

Picture picIconAdd()
{
    static Picture cache;
    return LoadMasked(cache, 209, &picIconAddMask);
}

Picture picIconAddMask()
{
    static Picture cache;
    return LoadPlain(cache, 210);
}

Picture picIconCopy()
{
    static Picture cache;
    return LoadMasked(cache, 211, &picIconCopyMask);
}

Picture picIconCopyMask()
{
    static Picture cache;
    return LoadPlain(cache, 212);
}

Picture picIconEdit()
{
    static Picture cache;
    return LoadMasked(cache, 213, &picIconEditMask);
}

Picture picIconEditMask()
{
    static Picture cache;
    return LoadPlain(cache, 214);
}

Picture picIconAlignmentCenter()
{
    static Picture cache;
    // The alignment icons run center 215, right 216, left 217, not left to right.
    return LoadWhiteClear(cache, 215);
}

Picture picIconAlignmentRight()
{
    static Picture cache;
    return LoadWhiteClear(cache, 216);
}

Picture picIconAlignmentLeft()
{
    static Picture cache;
    return LoadWhiteClear(cache, 217);
}

Picture picCounter1()
{
    static Picture cache;
    // The counter pictures run without a gap from 218 to 224, so counter n has id 217 + n: counter
    // 3 is 220.
    return LoadPlain(cache, 218);
}

Picture picCounter2()
{
    static Picture cache;
    return LoadPlain(cache, 219);
}

Picture picCounter3()
{
    static Picture cache;
    return LoadPlain(cache, 220);
}

Picture picCounter4()
{
    static Picture cache;
    return LoadPlain(cache, 221);
}

Picture picCounter5()
{
    static Picture cache;
    return LoadPlain(cache, 222);
}

Picture picCounter6()
{
    static Picture cache;
    return LoadPlain(cache, 223);
}

Picture picCounter7()
{
    static Picture cache;
    return LoadPlain(cache, 224);
}

Picture picDesignsMiddle()
{
    static Picture cache;
    // The middle part comes first here: middle 225, left 226, right 227.
    return LoadPlain(cache, 225);
}

Picture picDesignsLeft()
{
    static Picture cache;
    return LoadPlain(cache, 226);
}

Picture picDesignsRight()
{
    static Picture cache;
    return LoadPlain(cache, 227);
}

Picture picItemNotSupported()
{
    static Picture cache;
    return LoadPlain(cache, 228);
}

Picture picLogo()
{
    static Picture cache;
    return LoadMasked(cache, 229, &picLogoMask);
}

Picture picLogoMask()
{
    static Picture cache;
    return LoadPlain(cache, 230);
}

Picture picToolIconGallery()
{
    static Picture cache;
    return LoadPlain(cache, 231);
}

Picture picGalleryNavigationMask()
{
    static Picture cache;
    return LoadPlain(cache, 232);
}

Picture picGalleryNavigation()
{
    static Picture cache;
    // The mask has the lower id, 232 for picture 233, the reverse of picLogo with 229 and mask
    // 230.
    return LoadMasked(cache, 233, &picGalleryNavigationMask);
}

Picture picToolIconForm()
{
    static Picture cache;
    return LoadPlain(cache, 234);
}

Picture picIconFavorit()
{
    static Picture cache;
    return LoadMasked(cache, 235, &picIconFavoritMask);
}

Picture picIconFavoritMask()
{
    static Picture cache;
    return LoadPlain(cache, 236);
}

Picture picDefaultDesign()
{
    static Picture cache;
    return LoadPlain(cache, 237);
}

Picture picIconButtonFile()
{
    static Picture cache;
    return LoadMasked(cache, 238, &picIconButtonFileMask);
}

Picture picIconButtonFileMask()
{
    static Picture cache;
    return LoadPlain(cache, 239);
}

Picture picMediaControllerQuicktime()
{
    static Picture cache;
    return LoadPlain(cache, 240);
}

Picture picMediaControllerWindowsMedia()
{
    static Picture cache;
    return LoadPlain(cache, 241);
}

Picture picMediaControllerRealPlayer()
{
    static Picture cache;
    return LoadPlain(cache, 242);
}

Picture picDesignExportPreviewBack()
{
    static Picture cache;
    return LoadPlain(cache, 243);
}

Picture picMiniButtonMenu()
{
    static Picture cache;
    return LoadMasked(cache, 246, &picMiniButtonMenuMask);
}

Picture picMiniButtonMenuMask()
{
    static Picture cache;
    return LoadPlain(cache, 247);
}

Picture picAlignmentGuidePos()
{
    static Picture cache;
    return LoadMasked(cache, 248, &picAlignmentGuidePosMask);
}

Picture picAlignmentGuidePosMask()
{
    static Picture cache;
    return LoadPlain(cache, 249);
}

Picture picIconBack()
{
    static Picture cache;
    return LoadMasked(cache, 250, &picIconBackMask);
}

Picture picIconBackMask()
{
    static Picture cache;
    return LoadPlain(cache, 251);
}

Picture picToolIconFormSelect()
{
    static Picture cache;
    return LoadPlain(cache, 252);
}

Picture picToolIconFormCheckbox()
{
    static Picture cache;
    return LoadPlain(cache, 253);
}

Picture picToolIconFormText()
{
    static Picture cache;
    return LoadPlain(cache, 254);
}

Picture picFormButton()
{
    static Picture cache;
    return LoadPlain(cache, 255);
}

Picture picFormScrollbar()
{
    static Picture cache;
    return LoadPlain(cache, 256);
}

Picture picFormPopup()
{
    static Picture cache;
    return LoadPlain(cache, 257);
}

Picture picFormCheckbox()
{
    static Picture cache;
    return LoadPlain(cache, 258);
}

Picture picFormRadio()
{
    static Picture cache;
    return LoadPlain(cache, 259);
}

Picture picPropertyButtonCode()
{
    static Picture cache;
    return LoadPlain(cache, 260);
}

Picture picPropertyButtonDate()
{
    static Picture cache;
    return LoadPlain(cache, 261);
}

Picture picToolIconFormTextarea()
{
    static Picture cache;
    return LoadPlain(cache, 264);
}

Picture picCloseWidgetMask()
{
    static Picture cache;
    return LoadPlain(cache, 265);
}

Picture picCloseWidget()
{
    static Picture cache;
    // Mask first again: 265 belongs to picture 266, and swapping the two would draw the picture
    // into its mask.
    return LoadMasked(cache, 266, &picCloseWidgetMask);
}

Picture picCodeLineNumberWidth()
{
    static Picture cache;
    return LoadPlain(cache, 267);
}

Picture picMediaImportPreviewMask()
{
    static Picture cache;
    return LoadPlain(cache, 269);
}

Picture picMediaImportPreview()
{
    static Picture cache;
    return LoadMasked(cache, 270, &picMediaImportPreviewMask);
}

// Returns the resource's raw bytes, not an image. The id 168 does not clash with
// picPropertiesSection, since this one is looked up under the type TEXT.
QByteArray transparentpixel()
{
    // Read at most once, also when the resource is missing.
    static const QByteArray bytes = ResourceFile::GetResource(QStringLiteral("TEXT"), 168);
    return bytes;
}
