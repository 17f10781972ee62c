#pragma once

#include <algorithm>
#include <iterator>

// Puts with in place of list's values from index from up to index to, and moves the values
// after them by shift: a long list that changed in a few places is changed there, not copied.
template <typename List>
void Splice(List& list, std::ptrdiff_t from, std::ptrdiff_t to, const List& with,
            typename List::value_type shift = {})
{
    const std::ptrdiff_t replaced = to - from;
    const auto count = static_cast<std::ptrdiff_t>(std::size(with));
    if (count > replaced)
        list.insert(list.begin() + to, count - replaced, typename List::value_type{});
    else if (count < replaced)
        list.erase(list.begin() + from + count, list.begin() + to);
    const auto placed = std::copy(std::begin(with), std::end(with), list.begin() + from);
    if (shift != typename List::value_type{})
        std::for_each(placed, list.end(), [shift](auto& value) { value += shift; });
}
