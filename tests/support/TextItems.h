/*
 * Builds a ready text item for tests from an empty variables bag, writing the box into the bag
 * before the words go in through the text's own selection and insertion.
 */
#pragma once

#include "items/text/claItemText.h"
#include "model/claProject.h"
#include "text/claStyledText.h"

#include <QRect>
#include <memory>

// A text item of kind Text at box (page pixels) holding words, its caret at the start.
template <typename Text = claItemText>
std::shared_ptr<Text> NewTextItem(claProject& project, const QRect& box, const QString& words)
{
    auto text = claPageItem::New<Text>(&project, std::make_shared<claDynamicVariables>());
    for (const auto& [key, value] : {std::pair{claPageItem::LeftKey, box.left()}, std::pair{claPageItem::TopKey, box.top()},
                                     std::pair{claPageItem::WidthKey, box.width()},
                                     std::pair{claPageItem::HeightKey, box.height()}})
        text->Bag().SetValue(key, value);
    // Selects whatever a new item already holds, so that the words replace it instead of joining
    // it.
    text->TheText().SetSelection(0, text->TheText().GetCharCount());
    text->TheText().InsertText(words);
    text->TheText().SetSelection(0, 0);
    return text;
}
