#pragma once

#include <cstdint>
#include <memory>

// One alignment guide of a page area: a line Pos pixels from the top (Alignment 0, horizontal)
// or from the left edge (Alignment 1, vertical) of the area's content. Other alignments are kept
// as read and have no effect. Pos is in page pixels like the items' positions, so guides and
// items meet at every zoom: the canvas draws a guide at Pos times the zoom, and a press, drag or
// hover turns the pointer's offset into page pixels the same way.
class claAlignmentGuide
{
public:
    claAlignmentGuide(int32_t pos, int32_t alignment) : Pos(pos), Alignment(alignment) {}

    std::shared_ptr<claAlignmentGuide> Duplicate() const { return std::make_shared<claAlignmentGuide>(Pos, Alignment); }

    int32_t Pos;
    int32_t Alignment;
};
