#pragma once

#include <cstdint>

// What a row of the page list stands for: its kind and the Id of its object. The start page row
// is (Page, 1); the two group rows are (TemplatePage, 0) and (TemplateArea, 0).
struct PageListRow
{
    static constexpr int32_t Page = 0;
    static constexpr int32_t TemplatePage = 1;
    static constexpr int32_t TemplateArea = 2;

    int32_t Kind = Page;
    int32_t Id = 0;

    bool IsGroup() const { return Id == 0; }
    bool IsStartPage() const { return Kind == Page && Id == 1; }
    bool operator==(const PageListRow&) const = default;
};
