/*
 * Moves groups of settings, such as paddings, borders, backgrounds and fonts, from an old bag to a
 * new one. A key is built on both sides as a prefix plus a part's name, so the same routines serve
 * an item's own settings, a gallery's icons and a menu's levels. The simple routines copy key by
 * key, while the ones for link effects and menu entries call them with longer prefixes. Picture
 * file names are not copied but replaced by media ids.
 */
#include "files/claOldImportThread.h"

#include "model/claBackground.h"
#include "model/claBorder.h"
#include "model/claPadding.h"
#include "model/claDynamicVariables.h"
#include "parts/claFont.h"

// The old format kept every part under its own long key names; these move them to the keys
// today's parts read. The new object is constructed first, so every key copied into exists.

namespace {

// Both names are without prefix; ImportFont puts the caller's prefixes in front.
struct Rename
{
    QString NewName;
    QString OldName;
};

const Rename FontNames[] = {
    {claFont::FontKey, QStringLiteral("FontFont")},
    {claFont::ColorKey, QStringLiteral("FontTextColor")},
    {claFont::SizeKey, QStringLiteral("FontTextSize")},
    {claFont::BoldKey, QStringLiteral("FontBold")},
    {claFont::ItalicKey, QStringLiteral("FontItalic")},
    {claFont::UnderlineKey, QStringLiteral("FontUnderline")},
};

// The spelling is part of the keys on both sides: it stands before "Change" in a new key and at
// the end of the part's name in an old one.
const QLatin1String EffectStates[] = {QLatin1String("Hover"), QLatin1String("Active"), QLatin1String("Visited")};

const QString& HasBackgroundColor = claBackground::HasBackgroundColorKey;
const QString& BackgroundImage = claBackground::BackgroundImageKey;
const QString& HasBackgroundImage = claBackground::HasBackgroundImageKey;

// The new key takes the old key's value when the old bag holds it.
void Copy(claDynamicVariables& newBag, const QString& newKey, const claDynamicVariables& oldBag, const QString& oldKey)
{
    newBag.SetSave(newKey, oldBag, oldKey);
}

}

// A missing key is looked up as the empty name, which the constructor has entered as 0, so callers
// can take a result above 0 as a known file.
int32_t claOldImportThread::MediaIdOf(const claDynamicVariables& oldBag, const QString& oldKey) const
{
    return MediaId(oldBag.Lookup(oldKey, QString()).toString());
}

// The names are the same in both formats and just the prefixes differ, for example "Icon" for the
// new keys and "IconPadding" for the old ones.
void claOldImportThread::ImportPadding(claDynamicVariables& newBag, const QString& newPrefix,
                                       const claDynamicVariables& oldBag, const QString& oldPrefix)
{
    for (const QString& name : claPadding::Names)
        Copy(newBag, newPrefix + name, oldBag, oldPrefix + name);
}

// Widths and colours of the four sides are copied, but no border switch; a caller that needs one
// changed sets it itself, as ImportRectangle does.
void claOldImportThread::ImportBorder(claDynamicVariables& newBag, const QString& newPrefix,
                                      const claDynamicVariables& oldBag, const QString& oldPrefix)
{
    for (int side = 0; side < 4; ++side)
        for (const QString& name : {claBorder::WidthNames[side], claBorder::ColorNames[side]})
            Copy(newBag, newPrefix + name, oldBag, oldPrefix + name);
}

void claOldImportThread::ImportBackground(claDynamicVariables& newBag, const QString& newPrefix,
                                          const claDynamicVariables& oldBag, const QString& oldPrefix, bool enabled)
{
    // Colour and repeat are copied even for a background that is off, so the old values are still
    // there if it is switched on later.
    Copy(newBag, newPrefix + claBackground::BackgroundColorKey, oldBag, oldPrefix + QLatin1String("BackgroundColor"));
    Copy(newBag, newPrefix + claBackground::BackgroundImageRepeatKey, oldBag,
         oldPrefix + QLatin1String("BackgroundRepeat"));
    // Just the colour is switched off here. The picture and its switch keep what the new object
    // was created with.
    if (!enabled) {
        newBag.SetValue(newPrefix + HasBackgroundColor, false);
        return;
    }
    Copy(newBag, newPrefix + HasBackgroundColor, oldBag, oldPrefix + QLatin1String("BackgroundColorEnabled"));
    const int32_t picture = MediaIdOf(oldBag, oldPrefix + QLatin1String("BackgroundPictureFilename"));
    // The id is stored even when it is 0, unlike the switch below.
    newBag.SetValue(newPrefix + BackgroundImage, picture);
    // An unknown picture never switches an existing picture off.
    if (picture > 0)
        newBag.SetValue(newPrefix + HasBackgroundImage, true);
}

void claOldImportThread::ImportFont(claDynamicVariables& newBag, const QString& newPrefix,
                                    const claDynamicVariables& oldBag, const QString& oldPrefix)
{
    // The switches stay as the font was made: the import runs with every font group enabled.
    for (const Rename& name : FontNames)
        Copy(newBag, newPrefix + name.NewName, oldBag, oldPrefix + name.OldName);
}

// For a wanted group, each state gets its switch and then the part's values under the state's own
// prefix. The pictures are handled apart because their old keys follow another pattern and have no
// visited state.
void claOldImportThread::ImportLinkEffects(claDynamicVariables& newBag, const QString& newPrefix,
                                           const claDynamicVariables& oldBag, const QString& oldPrefix, bool fonts,
                                           bool backgrounds, bool borders, bool paddings, bool pictures)
{
    using PartRoutine = void (claOldImportThread::*)(claDynamicVariables&, const QString&, const claDynamicVariables&,
                                                     const QString&);
    // The background's routine is null: it takes the state's switch as its enabled flag.
    const struct
    {
        bool Wanted;
        QLatin1String Group;
        PartRoutine Routine;
    } groups[] = {
        {fonts, QLatin1String("Font"), &claOldImportThread::ImportFont},
        {backgrounds, QLatin1String("Background"), nullptr},
        {borders, QLatin1String("Border"), &claOldImportThread::ImportBorder},
        {paddings, QLatin1String("Padding"), &claOldImportThread::ImportPadding},
    };
    for (const auto& group : groups) {
        if (!group.Wanted)
            continue;
        for (const QLatin1String state : EffectStates) {
            // With the prefixes "MainMenu" and "Entry", the hover font's switch goes from
            // "EntryLinkEffectsFontHoverEnabled" to "MainMenuHoverChangeFont", and its colour from
            // "EntryLinkEffectsFontHoverFontTextColor" to the colour key behind "MainMenuHover".
            const QString change = newPrefix + state + QLatin1String("Change") + group.Group;
            const QString oldPart = oldPrefix + QLatin1String("LinkEffects") + group.Group + state;
            // Has to come before the part's import, since the background reads this switch back
            // from the new bag. If the old bag lacks it, the value from the new object's creation
            // decides.
            Copy(newBag, change, oldBag, oldPart + QLatin1String("Enabled"));
            if (group.Routine)
                (this->*group.Routine)(newBag, newPrefix + state, oldBag, oldPart);
            else
                ImportBackground(newBag, newPrefix + state, oldBag, oldPart, newBag.BooleanValue(change));
        }
    }
    if (!pictures)
        return;
    Copy(newBag, newPrefix + QLatin1String("HoverChangePicture"), oldBag,
         oldPrefix + QLatin1String("PictureHoverEnabled"));
    Copy(newBag, newPrefix + QLatin1String("ActiveChangePicture"), oldBag,
         oldPrefix + QLatin1String("PictureActiveEnabled"));
    // Both ids are written whatever the switches say, with 0 for a picture that is absent or
    // unknown.
    newBag.SetValue(newPrefix + QLatin1String("HoverPicture"),
                    MediaIdOf(oldBag, oldPrefix + QLatin1String("PictureHover")));
    newBag.SetValue(newPrefix + QLatin1String("ActivePicture"),
                    MediaIdOf(oldBag, oldPrefix + QLatin1String("PictureActive")));
}

// Converts one level of a menu. The old prefix gets a part's name added before each call, so the
// font is read from keys such as "EntryLinkFontFontBold".
void claOldImportThread::ImportMenuEntry(claDynamicVariables& newBag, const QString& newPrefix,
                                         const claDynamicVariables& oldBag, const QString& oldPrefix)
{
    Copy(newBag, newPrefix + QLatin1String("Width"), oldBag, oldPrefix + QLatin1String("Width"));
    Copy(newBag, newPrefix + QLatin1String("Height"), oldBag, oldPrefix + QLatin1String("Height"));
    Copy(newBag, newPrefix + QLatin1String("Alignment"), oldBag, oldPrefix + QLatin1String("LinkAlign"));
    // As for a page item, a missing switch means no background.
    const bool background = claDynamicVariables::ToBoolean(
        oldBag.Lookup(oldPrefix + QLatin1String("BackgroundEnabled"), false));
    ImportBackground(newBag, newPrefix, oldBag, oldPrefix + QLatin1String("Background"), background);
    ImportBorder(newBag, newPrefix, oldBag, oldPrefix + QLatin1String("Border"));
    ImportPadding(newBag, newPrefix, oldBag, oldPrefix + QLatin1String("Padding"));
    ImportFont(newBag, newPrefix, oldBag, oldPrefix + QLatin1String("LinkFont"));
    // Pictures are left out, so no picture keys are written for menu entries.
    ImportLinkEffects(newBag, newPrefix, oldBag, oldPrefix + QLatin1String("LinkEffects"), true, true, true, true,
                      false);
}
