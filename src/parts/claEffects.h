#pragma once

#include "model/claItemPart.h"

#include <memory>

class claBackground;
class claBorder;
class claFont;
class claMedia;
class claPadding;

// How an element changes while the mouse is over it (hover), while it is pressed (active) and
// after its link was visited: one switch per aspect under the owner's prefix, and the sub-parts
// the owner made for the aspects it offers. The owner exports the look; this part supplies the
// switches, their inspector rows, the media in use and the remapping of picture ids on copies.
// An owner that offers hover and active pictures keeps their media ids under the prefix plus
// "HoverPicture" and "ActivePicture".
class claEffects : public claItemPart
{
public:
    claEffects(DynPtr dyn, const QString& prefix, claProject* project);

    // Writes into target the ids that the pictures get when copied from source into destination.
    void Duplicate(claDynamicVariables& target, claMedia* source, claMedia* destination) const;

    std::shared_ptr<claFont> HoverFont;
    std::shared_ptr<claBorder> HoverBorder;
    std::shared_ptr<claBackground> HoverBackground;
    std::shared_ptr<claPadding> HoverPadding;
    std::shared_ptr<claBackground> ActiveBackground;
    std::shared_ptr<claBorder> ActiveBorder;
    std::shared_ptr<claFont> ActiveFont;
    std::shared_ptr<claPadding> ActivePadding;
    std::shared_ptr<claBackground> VisitedBackground;
    std::shared_ptr<claBorder> VisitedBorder;
    std::shared_ptr<claFont> VisitedFont;
    std::shared_ptr<claPadding> VisitedPadding;

protected:
    void Event_BuildProperties(claPropertyEditSection& section) override;
    void Event_SetBase(claProject* project) override;
    void Event_UseMedia(Dictionary& used) override;

private:
    struct Group
    {
        QString Name;
        const char* TitleKey;
        claItemPart* Font;
        claItemPart* Background;
        claItemPart* Border;
        claItemPart* Padding;
        bool HasPicture;
    };

    void BuildGroup(claPropertyEditSection& section, const Group& group);
    bool HasPicture(const QString& group) const;
    QList<claItemPart*> SubParts() const;
};
