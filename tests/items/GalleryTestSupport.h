#pragma once

#include "items/gallery/claItemGallery.h"
#include "model/claProject.h"

#include <initializer_list>
#include <memory>

// A gallery of project holding the media ids in order.
inline std::shared_ptr<claItemGallery> NewGallery(claProject* project, std::initializer_list<int32_t> ids = {})
{
    auto gallery = claPageItem::New<claItemGallery>(project, std::make_shared<claDynamicVariables>());
    for (const int32_t id : ids)
        gallery->SourceId.Append(id);
    return gallery;
}
