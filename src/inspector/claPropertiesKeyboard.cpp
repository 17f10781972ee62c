/*
 * Moves a keyboard position through the inspector and activates it by making up a mouse click, so
 * keys and mouse share claProperties::Click. The places are worked out anew from the content at
 * each call, so a position that has vanished is noticed.
 */
#include "inspector/claPropertiesKeyboard.h"

#include "inspector/claPropertyEdit.h"

#include <algorithm>

// Row 0 stands for the section header. An open section with editable rows 1 and 3, then a closed
// one, gives {1,0}, {1,1}, {1,3}, {2,0}.
QList<claPropertiesKeyboard::Place> claPropertiesKeyboard::Places(const claProperties& content)
{
    QList<Place> places;
    for (int i = 1; i <= content.Section.Count(); ++i) {
        places.append({i, 0});
        if (!content.IsSectionOpen(i))
            continue;
        // Separators and messages take no click.
        const SectionPtr& section = content.Section(i);
        for (int j = 1; j <= section->Properties.Count(); ++j)
            if (std::dynamic_pointer_cast<claPropertyEdit>(section->Properties(j)))
                places.append({i, j});
    }
    return places;
}

void claPropertiesKeyboard::Move(const claProperties& content, int32_t step)
{
    const QList<Place> places = Places(content);
    if (places.isEmpty()) {
        Current = {};
        return;
    }
    // A position no longer present, for instance in a section closed since, restarts at the first
    // place whatever the step.
    const qsizetype at = places.indexOf(Current);
    if (at < 0) {
        Current = places.first();
        return;
    }
    // Stops at the ends without wrapping: from the last of four places, index 3, a step of 1 stays
    // at 3.
    Current = places.at(std::clamp<qsizetype>(at + step, 0, places.size() - 1));
}

QRect claPropertiesKeyboard::CurrentPlace(const claProperties& content, int32_t width, int32_t scrollY) const
{
    if (!Places(content).contains(Current))
        return {};
    int32_t top = -scrollY;
    for (int i = 1; i < Current.Section; ++i)
        top += content.Section(i)->GetHeight(content.IsSectionOpen(i));
    if (Current.Row == 0)
        return {0, top, width, claPropertyEditSection::HeaderHeight};
    const SectionPtr& section = content.Section(Current.Section);
    top += claPropertyEditSection::RowsHitTop;
    // Counts separators and messages too, since they take up height although they are not places.
    for (int j = 1; j < Current.Row; ++j)
        top += section->Properties(j)->CallGetHeight();
    return {0, top, width, section->Properties(Current.Row)->CallGetHeight()};
}

claProperties::ClickResult claPropertiesKeyboard::Activate(claProperties& content, int32_t width, int32_t scrollY,
                                                           bool onCheckbox, bool propertiesClose) const
{
    // The rectangle is empty when the position is gone, and then nothing is clicked. Otherwise the
    // click lands at half its height; at width 200 an editor box is hit at x 150.
    const QRect place = CurrentPlace(content, width, scrollY);
    if (place.isEmpty())
        return claProperties::ClickResult::Nothing;
    // A row's checkbox lies at its left end, its editor box in its right half.
    const int32_t x = Current.Row == 0 || onCheckbox ? claPropertyEditSection::RowLeft + 4 : width * 3 / 4;
    return content.Click(x, place.top() + place.height() / 2, width, scrollY, propertiesClose);
}
