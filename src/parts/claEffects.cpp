/*
 * Supplies the inspector rows, the list of media in use and the remapping of picture ids for an
 * element's hover, active and visited looks. The constructor gives every switch a default of off;
 * after that, what is offered depends on the sub-parts the owner has assigned and on the picture
 * keys in the bag, so both must be in place before the rows are built. A null sub-part means that
 * the aspect is not offered, and it is skipped everywhere. Sub-parts add their own rows and media
 * through the calls passed on to them.
 */
#include "parts/claEffects.h"

#include "services/ImageTypes.h"
#include "inspector/claPropertyEditCheckbox.h"
#include "inspector/claPropertyEditFile.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertySeperator.h"
#include "media/claMedia.h"
#include "model/claBackground.h"
#include "model/claBorder.h"
#include "model/claPadding.h"
#include "model/claProject.h"
#include "parts/claFont.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

namespace {

// BuildGroup composes these same names from group, "Change" and aspect, such as "Hover" + "Change"
// + "Font". A name spelled differently here would leave its checkbox without a default. Visited
// has no picture switch because that group never shows a picture.
const QList<QString> Switches{
    QStringLiteral("HoverChangeFont"),     QStringLiteral("HoverChangeBackground"),
    QStringLiteral("HoverChangeBorder"),   QStringLiteral("HoverChangePadding"),
    QStringLiteral("HoverChangePicture"),  QStringLiteral("ActiveChangeFont"),
    QStringLiteral("ActiveChangeBackground"), QStringLiteral("ActiveChangeBorder"),
    QStringLiteral("ActiveChangePadding"), QStringLiteral("ActiveChangePicture"),
    QStringLiteral("VisitedChangeFont"),   QStringLiteral("VisitedChangeBackground"),
    QStringLiteral("VisitedChangeBorder"), QStringLiteral("VisitedChangePadding"),
};

const QString Hover = QStringLiteral("Hover");
const QString Active = QStringLiteral("Active");
const QString Visited = QStringLiteral("Visited");

// "Hover" gives "HoverPicture", the key of the media id. The switch beside it is a separate key,
// "HoverChangePicture".
QString PictureName(const QString& group)
{
    return group + QStringLiteral("Picture");
}

}

claEffects::claEffects(DynPtr dyn, const QString& prefix, claProject* project)
    : claItemPart(std::move(dyn), prefix, project)
{
    claDynamicVariables& bag = Bag();
    const QList<QString> keys = Keys(Switches);
    for (const QString& key : keys)
        bag.SetDefault(key, false);
}

bool claEffects::HasPicture(const QString& group) const
{
    // Tests that the key is there, not what it holds, so a picture that has not been chosen yet
    // still gets its row. The constructor sets no default for this key; adding one would offer
    // pictures for every owner.
    return Bag().HasKey(Key(PictureName(group)));
}

QList<claItemPart*> claEffects::SubParts() const
{
    const QList<claItemPart*> all{HoverFont.get(),         HoverBorder.get(),   HoverBackground.get(),
                                  HoverPadding.get(),      ActiveBackground.get(), ActiveBorder.get(),
                                  ActiveFont.get(),        ActivePadding.get(), VisitedBackground.get(),
                                  VisitedBorder.get(),     VisitedFont.get(),   VisitedPadding.get()};
    QList<claItemPart*> present;
    for (claItemPart* part : all)
        if (part)
            present << part;
    return present;
}

void claEffects::Event_BuildProperties(claPropertyEditSection& section)
{
    BuildGroup(section, {Hover, "LinkEffectsEffectMouseMove", HoverFont.get(), HoverBackground.get(),
                         HoverBorder.get(), HoverPadding.get(), HasPicture(Hover)});
    BuildGroup(section, {Active, "LinkEffectsEffectMouseClick", ActiveFont.get(), ActiveBackground.get(),
                         ActiveBorder.get(), ActivePadding.get(), HasPicture(Active)});
    // The visited group passes false instead of asking the bag, so it gets no picture row even if
    // a "VisitedPicture" key exists.
    BuildGroup(section, {Visited, "LinkEffectsEffectVisited", VisitedFont.get(), VisitedBackground.get(),
                         VisitedBorder.get(), VisitedPadding.get(), false});
}

void claEffects::BuildGroup(claPropertyEditSection& section, const Group& group)
{
    const std::pair<QString, claItemPart*> aspects[] = {{QStringLiteral("Font"), group.Font},
                                                        {QStringLiteral("Background"), group.Background},
                                                        {QStringLiteral("Border"), group.Border},
                                                        {QStringLiteral("Padding"), group.Padding}};
    // The title is added only when at least one row will follow it, so an unused group leaves no
    // empty heading.
    const bool present = group.HasPicture || std::any_of(std::begin(aspects), std::end(aspects),
                                                         [](const auto& aspect) { return aspect.second; });
    if (!present)
        return;
    section.Properties.Append(std::make_shared<claPropertySeperator>(Multilingual::GetString(QLatin1String(group.TitleKey))));
    bool first = true;
    // Puts a divider before every row but the first, which already stands under the title. With
    // only Font and Border present the order is title, Font, divider, Border.
    const auto separate = [&section, &first] {
        if (!first)
            section.AddSeperator();
        first = false;
    };
    for (const auto& [aspect, part] : aspects) {
        if (!part)
            continue;
        separate();
        const QString key = Key(group.Name + QStringLiteral("Change") + aspect);
        section.Properties.Append(std::make_shared<claPropertyEditCheckbox>(
            Dyn, Multilingual::GetString(QStringLiteral("LinkEffectsChange") + aspect), key, Base));
        // The sub-part's own rows follow its checkbox only if the switch is on at the time of
        // building, so a changed switch shows once the section is built again.
        if (Bag().BooleanValue(key))
            part->CallBuildProperties(section);
    }
    if (group.HasPicture) {
        separate();
        const QString pictureTypes = ImageTypes::Image() + ImageTypes::Jpg() + ImageTypes::Png() + ImageTypes::Gif();
        section.Properties.Append(std::make_shared<claPropertyEditFile>(
            Dyn, Multilingual::GetString(QStringLiteral("LinkEffectsChangePicture")), Key(PictureName(group.Name)),
            Project().Media.get(), pictureTypes, nullptr, Key(group.Name + QStringLiteral("ChangePicture"))));
    }
}

void claEffects::Event_SetBase(claProject* project)
{
    for (claItemPart* part : SubParts())
        part->CallSetBase(project);
}

void claEffects::Event_UseMedia(Dictionary& used)
{
    // The switches are not read here: a picture counts as used even while its "ChangePicture"
    // switch is off.
    for (const QString& group : {Hover, Active})
        if (HasPicture(group))
            used.SetValue(Bag().IntegerValue(Key(PictureName(group))), true);
    for (claBackground* background : {ActiveBackground.get(), HoverBackground.get(), VisitedBackground.get()})
        if (background)
            background->CallUseMedia(used);
}

void claEffects::Duplicate(claDynamicVariables& target, claMedia* source, claMedia* destination) const
{
    // The ids are read from this part's bag and written to target under the same keys, so target
    // must belong to an owner with the same prefix. Switches and other values are not copied here.
    for (claBackground* background : {ActiveBackground.get(), HoverBackground.get(), VisitedBackground.get()})
        if (background)
            background->Duplicate(target, source, destination);
    for (const QString& group : {Hover, Active}) {
        if (!HasPicture(group))
            continue;
        const QString key = Key(PictureName(group));
        target.SetValue(key, Checked(source).DuplicateMedia(Checked(destination), Bag().IntegerValue(key)));
    }
}
